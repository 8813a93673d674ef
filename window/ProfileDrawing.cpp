/*
 * Paints the stress profile under a footing into any rectangle: a title, a grid with numbered
 * axes, a shaded zone below UsableTo·B, the two curves, each drawn depth with its qz label, and a
 * legend. layoutOf places the plot from the font's measures and the widest depth label. mappingIn,
 * pointsIn and draw each rebuild that layout the same way, so the pixels pointsIn gives match the
 * ones draw paints for the same bounds, run and look. Colours come from the palette and switch for
 * dark themes by the base colour's lightness.
 */
#include "ProfileDrawing.h"

#include "NumberPatterns.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace ProfileDrawing {

namespace {

// How many ticks to ask ProfilePlot::ticks for on each axis.
constexpr int PressureTicks = 6;
constexpr int DepthTicks = 8;

bool darkTheme(const QPalette &palette)
{
    // Lightness runs 0..255, so a base darker than mid-grey counts as dark: #202020 has lightness
    // 32.
    return palette.color(QPalette::Base).lightness() < 128;
}

QString title(const ProfileRun &run, const NumberSymbols &symbols)
{
    return QStringLiteral("Stress below the centre of the footing: q = %1 kPa, B = %2 m")
        .arg(axisNumber(run.q, symbols), axisNumber(run.B, symbols));
}

struct Layout
{
    QRectF plot;
    QRectF title;
    double tickLength = 0;
    double legendTop = 0;
};

Layout layoutOf(const QRectF &bounds, const ProfileRun &run, const ProfileLook &look)
{
    const QFontMetricsF metrics(look.font, look.device);
    const double line = metrics.lineSpacing();
    const double margin = 8 * look.unit;
    double widestDepth = 0;
    for (const double z : ProfilePlot::ticks(ProfilePlot::depthRange(run), DepthTicks))
        widestDepth = std::max(widestDepth, metrics.horizontalAdvance(axisNumber(z, look.symbols)));
    Layout layout;
    layout.tickLength = 4 * look.unit;
    layout.title =
        QRectF(bounds.left() + margin, bounds.top() + margin, bounds.width() - 2 * margin, line);
    const double left = bounds.left() + margin + line + widestDepth + layout.tickLength + margin;
    // Above the plot: the title, the qz axis's name and its numbers.
    const double top = layout.title.bottom() + 2 * line + layout.tickLength + margin;
    // Four zeros' width is kept right of the plot, for the last qz number centred on its tick.
    const double right =
        bounds.right() - margin - metrics.horizontalAdvance(QStringLiteral("0000"));
    // Below it: the legend.
    layout.legendTop = bounds.bottom() - margin - line;
    const double bottom = layout.legendTop - margin;
    // The max keeps the plot at least 1 px wide and tall when the bounds are smaller than the
    // margins, so the mapping never gets an empty rectangle.
    layout.plot =
        QRectF(QPointF(left, top), QPointF(std::max(right, left + 1), std::max(bottom, top + 1)));
    return layout;
}

QPolygonF polygonOf(const std::vector<QPointF> &values, const ProfilePlot::Mapping &mapping)
{
    QPolygonF points;
    for (const QPointF &value : values)
        points << mapping.pixel(value.x(), value.y());
    return points;
}

} // namespace

QString axisNumber(double value, const NumberSymbols &symbols)
{
    // Whole values go through the Whole pattern, so 3.0 shows as 3; all others go through Fixed2.
    if (value == std::round(value)) {
        const QString whole = formatNumber(value, NumberPattern::Whole, symbols);
        // "###" leaves zero empty; an axis says 0 in the region's digit.
        return whole.isEmpty() ? symbols.zeroDigit : whole;
    }
    return formatNumber(value, NumberPattern::Fixed2, symbols);
}

// Built from the same layout as draw, so callers map values to the very pixels painted.
ProfilePlot::Mapping mappingIn(const QRectF &bounds, const ProfileRun &run, const ProfileLook &look)
{
    return ProfilePlot::Mapping(layoutOf(bounds, run, look).plot, ProfilePlot::pressureRange(run),
                                ProfilePlot::depthRange(run));
}

// A lighter blue on dark bases and a darker one on light bases keep the curve's contrast with the
// background.
QColor methodColour(const QPalette &palette)
{
    return darkTheme(palette) ? QColor(0x6c, 0xb4, 0xff) : QColor(0x00, 0x4f, 0xb0);
}

QColor elasticColour(const QPalette &palette)
{
    return darkTheme(palette) ? QColor(0xff, 0x8a, 0x65) : QColor(0xc0, 0x30, 0x10);
}

std::vector<PointAt> pointsIn(const QRectF &bounds, const ProfileRun &run, const ProfileLook &look)
{
    const ProfilePlot::Mapping mapping = mappingIn(bounds, run, look);
    std::vector<PointAt> points;
    // Only depths placed as Drawn are returned, each with its index in run.depths, so a pixel can
    // be traced back to its row of the run.
    for (size_t i = 0; i < run.depths.size(); ++i) {
        const ProfileDepth &depth = run.depths[i];
        if (depth.place == ProfileDepth::Place::Drawn)
            points.push_back({int(i), mapping.pixel(depth.row.qz, depth.z)});
    }
    return points;
}

void draw(QPainter &painter, const QRectF &bounds, const ProfileRun &run, const ProfileLook &look,
          const std::vector<int> &highlighted)
{
    Q_UNUSED(highlighted);
    using namespace ProfilePlot;
    const Layout layout = layoutOf(bounds, run, look);
    const AxisRange pressure = pressureRange(run);
    const AxisRange depth = depthRange(run);
    const Mapping mapping(layout.plot, pressure, depth);
    const QRectF &plot = layout.plot;
    const QColor text = look.palette.color(QPalette::Text);
    const QFontMetricsF metrics(look.font, look.device);
    const double u = look.unit;

    // This outer save is closed at the very end, giving the caller back its pen, brush, font and
    // hints.
    painter.save();
    // Straight lines on whole pixels, crisp without smoothing; only the
    // curves and the points are smoothed.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setFont(look.font);
    // The bounds are filled first, so the translucent shade and the grid blend with Base and not
    // with whatever lay beneath.
    painter.fillRect(bounds, look.palette.color(QPalette::Base));

    painter.setPen(text);
    painter.drawText(layout.title, Qt::AlignLeft | Qt::AlignVCenter, title(run, look.symbols));

    // Below 2·B, where the README says not to use the method: shaded and named.
    const double unusable = UsableTo * run.B;
    // Shaded only when UsableTo·B lies above the deepest depth on the axis. The top edge is
    // clamped to depth.low, so a limit above the axis shades the whole plot.
    if (unusable < depth.high) {
        const QRectF shaded(QPointF(plot.left(), mapping.y(std::max(unusable, depth.low))),
                            plot.bottomRight());
        // A translucent text colour darkens a light base and lightens a dark one, so one rule
        // serves both themes.
        QColor shade = text;
        shade.setAlphaF(0.12f);
        painter.fillRect(shaded, shade);
        painter.drawText(shaded.adjusted(6 * u, 4 * u, -6 * u, -4 * u),
                         Qt::AlignRight | Qt::AlignTop, QStringLiteral("below 2·B: not for use"));
    }

    // The grid and the numbers on both axes.
    QColor gridColour = text;
    gridColour.setAlphaF(0.25f);
    // Each qz tick gets a faint grid line across the plot, a solid tick above its top edge, and
    // its number centred over the tick with 2 units to spare on each side.
    for (const double qz : ticks(pressure, PressureTicks)) {
        const double x = mapping.x(qz);
        painter.setPen(QPen(gridColour, u));
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        painter.setPen(QPen(text, u));
        painter.drawLine(QPointF(x, plot.top() - layout.tickLength), QPointF(x, plot.top()));
        const QString label = axisNumber(qz, look.symbols);
        const double width = metrics.horizontalAdvance(label);
        painter.drawText(QRectF(x - width / 2 - 2 * u,
                                plot.top() - layout.tickLength - metrics.lineSpacing(),
                                width + 4 * u, metrics.lineSpacing()),
                         Qt::AlignCenter, label);
    }
    // Depth ticks mirror this on the left edge. Labels are right-aligned in the strip from
    // bounds.left() to just short of the tick, which layoutOf sized to the widest label.
    for (const double z : ticks(depth, DepthTicks)) {
        const double y = mapping.y(z);
        painter.setPen(QPen(gridColour, u));
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(QPen(text, u));
        painter.drawLine(QPointF(plot.left() - layout.tickLength, y), QPointF(plot.left(), y));
        painter.drawText(QRectF(bounds.left(), y - metrics.lineSpacing() / 2,
                                plot.left() - layout.tickLength - 3 * u - bounds.left(),
                                metrics.lineSpacing()),
                         Qt::AlignRight | Qt::AlignVCenter, axisNumber(z, look.symbols));
    }
    painter.setPen(QPen(text, u));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(plot);
    // qz = 0, where the method's stress turns negative.
    if (pressure.low < 0)
        painter.drawLine(QPointF(mapping.x(0), plot.top()), QPointF(mapping.x(0), plot.bottom()));
    painter.drawText(
        QRectF(plot.left(), layout.title.bottom(), plot.width(), metrics.lineSpacing()),
        Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("qz (kN/m²)"));
    painter.save();
    // Moved to the left margin and turned a quarter turn anticlockwise, so the z name reads bottom
    // to top, centred on the plot's height.
    painter.translate(bounds.left() + 8 * u, plot.center().y());
    painter.rotate(-90);
    painter.drawText(QRectF(-plot.height() / 2, 0, plot.height(), metrics.lineSpacing()),
                     Qt::AlignCenter, QStringLiteral("z (m) below the base"));
    painter.restore();

    // Both curves, clipped to the plot.
    painter.save();
    // The clip reaches one unit past the frame, so a 2-unit pen lying on the edge is not cut in
    // half.
    painter.setClipRect(plot.adjusted(-u, -u, u, u));
    painter.setRenderHint(QPainter::Antialiasing);
    // The elastic curve is drawn first, so the solid method curve lies over it where they meet.
    painter.setPen(QPen(elasticColour(look.palette), 2 * u, Qt::DashLine, Qt::FlatCap));
    painter.drawPolyline(polygonOf(elasticCurve(run), mapping));
    painter.setPen(QPen(methodColour(look.palette), 2 * u, Qt::SolidLine, Qt::RoundCap));
    painter.drawPolyline(polygonOf(methodCurve(run), mapping));

    // The run's depths, each with its qz as Output.txt writes it.
    const double radius = 4 * u;
    for (const ProfileDepth &point : run.depths) {
        if (point.place != ProfileDepth::Place::Drawn)
            continue;
        painter.setPen(QPen(text, u));
        painter.setBrush(methodColour(look.palette));
        painter.drawEllipse(mapping.pixel(point.row.qz, point.z), radius, radius);
    }
    // Labels come in a second pass, once all dots are painted and the clip lifted, so no later dot
    // covers an earlier label.
    painter.restore();
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const ProfileDepth &point : run.depths) {
        if (point.place != ProfileDepth::Place::Drawn)
            continue;
        const QPointF at = mapping.pixel(point.row.qz, point.z);
        const QString label = formatNumber(point.row.qz, NumberPattern::Fixed2, look.symbols);
        const double width = metrics.horizontalAdvance(label);
        // Right of the point, unless that would leave the plot.
        // Above it, unless that would leave the plot at the top.
        const bool left = at.x() + radius + 4 * u + width > plot.right();
        // When below, the box's top sits at the point's centre, so the label hangs under the dot.
        const bool below = at.y() - metrics.lineSpacing() < plot.top();
        const QRectF box(left ? at.x() - radius - 4 * u - width : at.x() + radius + 4 * u,
                         below ? at.y() : at.y() - metrics.lineSpacing(), width,
                         metrics.lineSpacing());
        // On a patch of the background, so that a curve under it does not cross it.
        QColor patch = look.palette.color(QPalette::Base);
        patch.setAlphaF(0.8f);
        // The patch is one unit wider than the text on each side and 80% opaque, so a crossing
        // curve still shows faintly.
        painter.fillRect(box.adjusted(-u, 0, u, 0), patch);
        painter.setPen(text);
        painter.drawText(box, Qt::AlignCenter, label);
    }

    // The legend, below the plot.
    painter.setRenderHint(QPainter::Antialiasing);
    const double line = metrics.lineSpacing();
    const double sample = 28 * u;
    double x = plot.left();
    const double y = layout.legendTop + line / 2;
    // Each entry draws a pen sample, then its name, and moves x past both plus a 20-unit gap; with
    // unit 1 and a name 100 wide, x advances 28+6+100+20 = 154.
    const auto entry = [&](const QPen &pen, const QString &name) {
        painter.setPen(pen);
        painter.drawLine(QPointF(x, y), QPointF(x + sample, y));
        x += sample + 6 * u;
        painter.setPen(text);
        const double width = metrics.horizontalAdvance(name);
        painter.drawText(QRectF(x, layout.legendTop, width + 2 * u, line),
                         Qt::AlignLeft | Qt::AlignVCenter, name);
        x += width + 20 * u;
    };
    entry(QPen(methodColour(look.palette), 2 * u, Qt::SolidLine, Qt::FlatCap),
          QStringLiteral("Dravik: qz = q·K(B/z)"));
    entry(QPen(elasticColour(look.palette), 2 * u, Qt::DashLine, Qt::FlatCap),
          QStringLiteral("Exact elastic solution (centre)"));
    // Closes the save made at the start; the nested saves for the z name and the curves were
    // closed earlier.
    painter.restore();
}

} // namespace ProfileDrawing
