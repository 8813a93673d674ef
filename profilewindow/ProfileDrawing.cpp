#include "ProfileDrawing.h"

#include "NumberPatterns.h"
#include "PlotPainting.h"
#include "ProfileLabels.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace ProfileDrawing {

namespace {

using PlotPainting::Mirror;
using PlotPainting::Pixels;
using PlotPainting::widestNumber;

bool darkTheme(const QPalette &palette)
{
    return palette.color(QPalette::Base).lightness() < 128;
}

QString title(const ProfileRun &run, const NumberSymbols &symbols)
{
    // No-break spaces keep each value beside its name when the title wraps.
    return QStringLiteral("Stress below the centre of the footing: q\u00A0=\u00A0%1\u00A0kPa, "
                          "B\u00A0=\u00A0%2\u00A0m")
        .arg(axisNumber(run.q, symbols), axisNumber(run.B, symbols));
}

QString methodName()
{
    return QStringLiteral("Dravik: qz = q·K(B/z)");
}

QString elasticName()
{
    return QStringLiteral("Exact elastic solution (centre)");
}

// How many times crowded labels may be set a tenth smaller.
constexpr int LabelShrinks = 4;

// The depths where the exact elastic qz falls to these fractions of q.
constexpr double InfluenceFractions[] = {0.2, 0.1};

QString percentOfQ(double fraction, const NumberSymbols &symbols)
{
    return QStringLiteral("%1\u00A0%").arg(axisNumber(fraction * 100, symbols));
}

// The legend's words for the dotted lines, with their depths.
QString influenceName(const ProfileRun &run, const NumberSymbols &symbols)
{
    QStringList depths;
    for (const double fraction : InfluenceFractions)
        depths << QStringLiteral("%1 of\u00A0q at\u00A0%2\u00A0m")
                      .arg(percentOfQ(fraction, symbols),
                           formatNumber(ProfilePlot::influenceDepth(run.B, fraction),
                                        NumberPattern::Fixed2, symbols));
    return QStringLiteral("Depth of influence (elastic): ") + depths.join(QStringLiteral(", "));
}

// Words laid out in lines no wider than `width`: a word that is wider alone
// is shortened at its end, the rest is never cut. `widest`, where asked, is
// the widest line's width.
QStringList wrapped(const QString &text, const QFontMetricsF &metrics, double width,
                    double *widest = nullptr)
{
    // Most often it fits whole: one measure. Otherwise each word is measured
    // once, and the lines are made of words and spaces.
    if (const double whole = metrics.horizontalAdvance(text); whole <= width) {
        if (widest)
            *widest = whole;
        return {text};
    }
    const double space = metrics.horizontalAdvance(QLatin1Char(' '));
    QStringList lines;
    std::vector<double> widths;
    QString current;
    double currentWidth = 0;
    for (const QString &word : text.split(u' ', Qt::SkipEmptyParts)) {
        const double wordWidth = metrics.horizontalAdvance(word);
        if (!current.isEmpty() && currentWidth + space + wordWidth <= width) {
            current += u' ' + word;
            currentWidth += space + wordWidth;
            continue;
        }
        if (!current.isEmpty()) {
            lines << current;
            widths.push_back(currentWidth);
        }
        current = word;
        currentWidth = wordWidth;
    }
    if (!current.isEmpty()) {
        lines << current;
        widths.push_back(currentWidth);
    }
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (widths[size_t(i)] > width)
            lines[i] = metrics.elidedText(lines[i], Qt::ElideRight, width);
        if (widest)
            *widest = std::max(*widest, std::min(widths[size_t(i)], width));
    }
    return lines;
}

struct LegendEntry
{
    QStringList lines; // the name, wrapped by words
    QPointF at;        // the top left of the sample line's row
};

struct Layout
{
    double unit = 1;
    double line = 0;
    double radius = 0;
    double tickLength = 0;
    QRectF plot;
    QStringList title;
    QPointF titleAt;
    double pressureNamesTop = 0;
    double pressureNumbersBottom = 0;
    double depthNumbersRight = 0;
    AxisRange pressure;
    AxisRange depth;
    std::vector<double> pressureTicks;
    std::vector<double> depthTicks;
    std::vector<double> depthNumbers; // ticks numbered, with both ends
    std::vector<LegendEntry> legend;
    double sample = 0;
};

std::vector<double> numberedDepths(const std::vector<double> &ticks, AxisRange depth,
                                   double pixelsPerMetre, double room)
{
    // Both ends of the axis say where it starts and stops; a tick too close
    // to the bottom one gives way to it.
    std::vector<double> numbered;
    for (const double z : ticks) {
        if ((depth.high - z) * pixelsPerMetre >= room || z >= depth.high)
            numbered.push_back(z);
    }
    if (numbered.empty() || numbered.front() > depth.low)
        numbered.insert(numbered.begin(), depth.low);
    if (numbered.back() < depth.high)
        numbered.push_back(depth.high);
    return numbered;
}

Layout layoutOf(const QRectF &bounds, const ProfileRun &run, const ProfileLook &look)
{
    using namespace ProfilePlot;
    const QFontMetricsF metrics(look.font, look.device);
    Layout layout;
    const double u = layout.unit = look.unit;
    const double line = layout.line = metrics.lineSpacing();
    const double margin = 8 * u;
    const double gap = 3 * u;
    layout.radius = 4 * u;
    layout.tickLength = 4 * u;
    const double inner = std::max(bounds.width() - 2 * margin, 1.0);

    layout.title = wrapped(title(run, look.symbols), metrics, inner);
    layout.titleAt = bounds.topLeft() + QPointF(margin, margin);
    layout.pressureNamesTop = layout.titleAt.y() + layout.title.size() * line;
    // The qz numbers clear both a disc on the top edge and the first depth
    // number, which is centred on that edge.
    const double aboveTop = std::max(layout.tickLength, layout.radius + u) + gap;
    const double numbersClear = std::max(aboveTop, line / 2 + gap);
    const double top = layout.pressureNamesTop + line + line + numbersClear;

    // The legend flows into as many rows as its width needs.
    layout.sample = 28 * u;
    const double entryRoom = std::max(inner - layout.sample - 6 * u, 1.0);
    std::vector<QStringList> names;
    std::vector<double> widths;
    for (const QString &name : {methodName(), elasticName(), influenceName(run, look.symbols)}) {
        double widest = 0;
        names.push_back(wrapped(name, metrics, entryRoom, &widest));
        widths.push_back(widest);
    }
    double legendHeight = 0;
    {
        double x = 0;
        double rowHeight = 0;
        for (size_t i = 0; i < names.size(); ++i) {
            const QStringList &name = names[i];
            const double width = layout.sample + 6 * u + widths[i];
            if (x > 0 && x + width > inner) {
                legendHeight += rowHeight;
                x = 0;
                rowHeight = 0;
            }
            layout.legend.push_back({name, QPointF(x, legendHeight)});
            x += width + 20 * u;
            rowHeight = std::max(rowHeight, name.size() * line);
        }
        legendHeight += rowHeight;
    }
    const double bottomClear = std::max(layout.radius + u, line / 2) + margin;
    const double bottom = bounds.bottom() - margin - legendHeight - bottomClear;
    for (LegendEntry &entry : layout.legend)
        entry.at += QPointF(bounds.left() + margin, bottom + bottomClear);

    // The numbers decide the margins, and the room decides how many numbers:
    // twice round is enough, as the widest number hardly changes.
    layout.depth = depthRange(run);
    const double height = std::max(bottom - top, 1.0);
    // Numbers a line and a half apart: a grid to read by, not to count.
    layout.depthTicks = ticks(layout.depth, ticksThatFit(height, line, 1.5 * line));
    layout.depthNumbers =
        numberedDepths(layout.depthTicks, layout.depth, height / layout.depth.span(), line + gap);
    const double depthWidth = widestNumber(layout.depthNumbers, metrics, look.symbols);
    const double left = bounds.left() + margin + line + gap + depthWidth + gap + layout.tickLength;
    layout.depthNumbersRight = left - layout.tickLength - gap;
    const double em = metrics.horizontalAdvance(QStringLiteral("0"));
    double right = bounds.right() - margin - std::max(layout.radius, 2 * em);
    int wanted = ticksThatFit(right - left, 4 * em, 3 * em);
    for (int round = 0; round < 2; ++round) {
        layout.pressure = pressureRange(run, wanted);
        layout.pressureTicks = ticks(layout.pressure, wanted);
        const double widest = widestNumber(layout.pressureTicks, metrics, look.symbols);
        right = bounds.right() - margin - std::max(layout.radius, widest / 2);
        wanted = ticksThatFit(std::max(right - left, 1.0), widest, 3 * em);
    }
    layout.pressure = pressureRange(run, wanted);
    layout.pressureTicks = ticks(layout.pressure, wanted);
    layout.pressureNumbersBottom = top - numbersClear;

    const Pixels pixels(look.device, u);
    layout.plot = QRectF(
        QPointF(pixels.edge(left), pixels.edge(top)),
        QPointF(pixels.edge(std::max(right, left + 1)), pixels.edge(std::max(bottom, top + 1))));
    return layout;
}

// A label's leader line, as a polygon to mirror.
QPolygonF leaderOf(const ProfileLabels::Placed &placed, QPointF point, double radius)
{
    const std::vector<QPointF> line = ProfileLabels::leaderLine(placed, point, radius);
    return QPolygonF(line.begin(), line.end());
}

// A curve of qz against depth as a line within `tolerance` of the true one
// on the device: even steps to start, so that no bend hides between two,
// then halved only where the middle strays from the chord. Straight stretches
// cost few points, and the bends stay smooth on a screen of any density.
template <typename Pressure>
QPolygonF curveOn(const ProfileRun &run, const ProfilePlot::Mapping &mapping, AxisRange depth,
                  double tolerance, Pressure pressure)
{
    const auto at = [&](double z) { return mapping.pixel(pressure(run.q, run.B, z), z); };
    const auto strays = [&](QPointF from, QPointF to, QPointF middle) {
        const QPointF chord = to - from;
        const double length = std::hypot(chord.x(), chord.y());
        const QPointF off = middle - from;
        const double distance = length > 0
                                    ? std::abs(chord.x() * off.y() - chord.y() * off.x()) / length
                                    : std::hypot(off.x(), off.y());
        return distance > tolerance;
    };
    constexpr int Steps = 16;
    constexpr int Halvings = 8;
    QPolygonF points;
    const auto follow = [&](auto &self, double z0, QPointF p0, double z1, QPointF p1,
                            int halvings) -> void {
        const double z = (z0 + z1) / 2;
        const QPointF middle = at(z);
        if (halvings > 0 && strays(p0, p1, middle)) {
            self(self, z0, p0, z, middle, halvings - 1);
            self(self, z, middle, z1, p1, halvings - 1);
        } else {
            points << p1;
        }
    };
    double z0 = depth.low;
    QPointF p0 = at(z0);
    points << p0;
    for (int i = 1; i <= Steps; ++i) {
        const double z1 = depth.low + depth.span() * i / Steps;
        const QPointF p1 = at(z1);
        follow(follow, z0, p0, z1, p1, Halvings);
        z0 = z1;
        p0 = p1;
    }
    return points;
}

struct Marks
{
    std::vector<int> depths; // indexes in run.depths of the drawn points
    std::vector<QPointF> points;
    std::vector<QString> labels;
    std::vector<ProfileLabels::Placed> placed;
    struct Influence
    {
        double fraction = 0;
        double z = 0;
        QRectF box;
        QString text;
    };
    std::vector<Influence> influence;
    QRectF shadingLabel;
    QString shadingText;
    QFont labelFont; // smaller than the plot's where crowded labels need the room
};

// Everything inside the plot that carries text, placed apart.
Marks marksOf(const Layout &layout, const ProfileRun &run, const ProfileLook &look)
{
    using namespace ProfilePlot;
    const QFontMetricsF metrics(look.font, look.device);
    const Mapping mapping(layout.plot, layout.pressure, layout.depth);
    const QRectF &plot = layout.plot;
    const double u = layout.unit;
    const double gap = 2 * u;
    Marks marks;
    std::vector<QRectF> keepClear;

    for (size_t i = 0; i < run.depths.size(); ++i) {
        const ProfileDepth &depth = run.depths[i];
        if (depth.place != ProfileDepth::Place::Drawn)
            continue;
        marks.depths.push_back(int(i));
        marks.points.push_back(mapping.pixel(depth.row.qz, depth.z));
        marks.labels.push_back(formatNumber(depth.row.qz, NumberPattern::Fixed2, look.symbols));
    }
    const auto clearOfPoints = [&](const QRectF &box) {
        for (const QPointF &point : marks.points) {
            const QRectF disc(point - QPointF(layout.radius + gap, layout.radius + gap),
                              QSizeF(2 * (layout.radius + gap), 2 * (layout.radius + gap)));
            if (disc.intersects(box))
                return false;
        }
        for (const QRectF &other : keepClear) {
            if (other.adjusted(-gap, -gap, gap, gap).intersects(box))
                return false;
        }
        return plot.adjusted(gap, gap, -gap, -gap).contains(box);
    };
    // A short tag on a depth's line, at its right end or else its left.
    const auto onLine = [&](double y, const QString &text) {
        const QSizeF size(metrics.horizontalAdvance(text) + 2 * u, layout.line);
        for (const double x : {plot.right() - 4 * u - size.width(), plot.left() + 4 * u}) {
            const QRectF box(QPointF(x, y - size.height() / 2), size);
            if (clearOfPoints(box))
                return box;
        }
        return QRectF();
    };

    // Below 2·B the method is not to be used: named at the foot of the range.
    const double unusable = UsableTo * run.B;
    if (unusable < layout.depth.high) {
        marks.shadingText = QStringLiteral("below 2·B: not for use");
        const QSizeF size(metrics.horizontalAdvance(marks.shadingText) + 2 * u, layout.line);
        const QRectF box(
            QPointF(plot.right() - 4 * u - size.width(), plot.bottom() - 3 * u - size.height()),
            size);
        if (box.top() > mapping.y(std::max(unusable, layout.depth.low)) && clearOfPoints(box)) {
            marks.shadingLabel = box;
            keepClear.push_back(box);
        }
    }
    for (const double fraction : InfluenceFractions) {
        Marks::Influence mark;
        mark.fraction = fraction;
        mark.z = influenceDepth(run.B, fraction);
        if (!(mark.z > layout.depth.low && mark.z < layout.depth.high))
            continue;
        mark.text = percentOfQ(fraction, look.symbols);
        mark.box = onLine(mapping.y(mark.z), mark.text);
        if (!mark.box.isEmpty())
            keepClear.push_back(mark.box);
        marks.influence.push_back(mark);
    }

    // Where some label finds no room at all, or none where its leader line
    // stays clear, all of them are set smaller, down to two thirds of the
    // plot's font, so that every depth keeps one.
    marks.labelFont = look.font;
    for (int smaller = 0;; ++smaller) {
        const QFontMetricsF labelMetrics(marks.labelFont, look.device);
        std::vector<QSizeF> sizes;
        for (const QString &label : marks.labels)
            sizes.emplace_back(labelMetrics.horizontalAdvance(label) + 2 * u,
                               labelMetrics.lineSpacing());
        // Smaller labels before leader lines that cross other labels.
        const auto tangles =
            smaller < LabelShrinks ? ProfileLabels::Tangles::Refuse : ProfileLabels::Tangles::Allow;
        marks.placed =
            ProfileLabels::place(marks.points, sizes, plot, layout.radius, gap, keepClear, tangles);
        const bool allPlaced = std::none_of(marks.placed.begin(), marks.placed.end(),
                                            [](const auto &p) { return p.box.isEmpty(); });
        if (allPlaced || smaller == LabelShrinks)
            break;
        const double scale = std::pow(0.9, smaller + 1);
        if (look.font.pointSizeF() > 0)
            marks.labelFont.setPointSizeF(look.font.pointSizeF() * scale);
        else
            marks.labelFont.setPixelSize(std::max(1, int(look.font.pixelSize() * scale)));
    }
    return marks;
}

} // namespace

struct Placement
{
    QRectF bounds;
    Layout layout;
    Marks marks;
};

QString axisNumber(double value, const NumberSymbols &symbols)
{
    if (value == std::round(value)) {
        const QString whole = formatNumber(value, NumberPattern::Whole, symbols);
        // "###" leaves zero empty; an axis says 0 in the region's digit.
        return whole.isEmpty() ? symbols.zeroDigit : whole;
    }
    return formatNumber(value, NumberPattern::Fixed2, symbols);
}

std::shared_ptr<const Placement> placementOf(const QRectF &bounds, const ProfileRun &run,
                                             const ProfileLook &look)
{
    auto placement = std::make_shared<Placement>();
    placement->bounds = bounds;
    placement->layout = layoutOf(bounds, run, look);
    placement->marks = marksOf(placement->layout, run, look);
    return placement;
}

ProfilePlot::Mapping mappingIn(const Placement &placement)
{
    const Layout &layout = placement.layout;
    return ProfilePlot::Mapping(layout.plot, layout.pressure, layout.depth);
}

ProfilePlot::Mapping mappingIn(const QRectF &bounds, const ProfileRun &run, const ProfileLook &look)
{
    const Layout layout = layoutOf(bounds, run, look);
    return ProfilePlot::Mapping(layout.plot, layout.pressure, layout.depth);
}

std::vector<PointAt> pointsIn(const Placement &placement, const ProfileRun &run,
                              const ProfileLook &look)
{
    const ProfilePlot::Mapping mapping = mappingIn(placement);
    const Mirror mirror(placement.bounds, look.direction == Qt::RightToLeft);
    std::vector<PointAt> points;
    for (size_t i = 0; i < run.depths.size(); ++i) {
        const ProfileDepth &depth = run.depths[i];
        if (depth.place == ProfileDepth::Place::Drawn)
            points.push_back(
                {int(i), mirror.transform().map(mapping.pixel(depth.row.qz, depth.z))});
    }
    return points;
}

std::vector<PointAt> pointsIn(const QRectF &bounds, const ProfileRun &run, const ProfileLook &look)
{
    Placement placement;
    placement.bounds = bounds;
    placement.layout = layoutOf(bounds, run, look);
    return pointsIn(placement, run, look);
}

std::vector<LabelAt> labelsIn(const Placement &placement, const ProfileLook &look)
{
    const Marks &marks = placement.marks;
    const Mirror mirror(placement.bounds, look.direction == Qt::RightToLeft);
    std::vector<LabelAt> labels;
    for (size_t i = 0; i < marks.placed.size(); ++i) {
        if (marks.placed[i].box.isEmpty())
            continue;
        QPolygonF leader;
        if (marks.placed[i].leader)
            leader = mirror.transform().map(
                leaderOf(marks.placed[i], marks.points[i], placement.layout.radius));
        labels.push_back({marks.depths[i], marks.labels[i], mirror.rect(marks.placed[i].box),
                          marks.labelFont, leader});
    }
    return labels;
}

std::vector<LabelAt> labelsIn(const QRectF &bounds, const ProfileRun &run, const ProfileLook &look)
{
    return labelsIn(*placementOf(bounds, run, look), look);
}

std::vector<Influence> influenceIn(const ProfileRun &run)
{
    std::vector<Influence> depths;
    for (const double fraction : InfluenceFractions)
        depths.push_back({fraction, ProfilePlot::influenceDepth(run.B, fraction)});
    return depths;
}

QColor methodColour(const QPalette &palette)
{
    return darkTheme(palette) ? QColor(0x6c, 0xb4, 0xff) : QColor(0x00, 0x4f, 0xb0);
}

QColor elasticColour(const QPalette &palette)
{
    return darkTheme(palette) ? QColor(0xff, 0x8a, 0x65) : QColor(0xc0, 0x30, 0x10);
}

void draw(QPainter &painter, const QRectF &bounds, const ProfileRun &run, const ProfileLook &look,
          const std::vector<int> &highlighted)
{
    draw(painter, *placementOf(bounds, run, look), run, look, highlighted);
}

void draw(QPainter &painter, const Placement &placement, const ProfileRun &run,
          const ProfileLook &look, const std::vector<int> &highlighted)
{
    using namespace ProfilePlot;
    const QRectF &bounds = placement.bounds;
    const Layout &layout = placement.layout;
    const Marks &marks = placement.marks;
    const Mapping mapping(layout.plot, layout.pressure, layout.depth);
    const QRectF &plot = layout.plot;
    const double u = layout.unit;
    const double line = layout.line;
    // Straight lines on whole pixels, crisp without smoothing; only the
    // curves and the points are smoothed.
    const PlotPainting::Page page(painter, bounds, look);
    const QColor text = page.text();
    const QColor base = page.base();
    const Pixels &pixels = page.pixels();

    painter.setPen(text);
    page.writeTitle(layout.title, layout.titleAt);

    // Below 2·B, where the README says not to use the method: shaded and named.
    const double unusable = UsableTo * run.B;
    if (unusable < layout.depth.high)
        page.shadeBelow(plot, mapping.y(std::max(unusable, layout.depth.low)));

    // The grid and the numbers on both axes.
    const QPen grid = page.grid();
    const QPen ink = page.ink();
    for (const double qz : layout.pressureTicks) {
        const double x = pixels.line(mapping.x(qz));
        painter.setPen(grid);
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        painter.setPen(ink);
        page.tickAbove(plot, mapping.x(qz), layout.tickLength);
        page.numberAbove(qz, mapping.x(qz), layout.pressureNumbersBottom);
    }
    for (const double z : layout.depthTicks) {
        const double y = pixels.line(mapping.y(z));
        painter.setPen(grid);
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(ink);
        page.tickBeside(plot, mapping.y(z), layout.tickLength);
    }
    painter.setPen(text);
    for (const double z : layout.depthNumbers)
        page.numberBeside(z, mapping.y(z), layout.depthNumbersRight);
    page.drawFrame(plot);
    // qz = 0, where the method's stress turns negative.
    if (layout.pressure.low < 0) {
        const double x = pixels.line(mapping.x(0));
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
    }
    painter.setPen(text);
    page.nameAbove(plot, layout.pressureNamesTop, QStringLiteral("qz (kN/m²)"));
    // The depth axis's name, read upwards, beside its numbers.
    page.nameUpwards(QRectF(bounds.left() + 8 * u, plot.top(), line, plot.height()),
                     QStringLiteral("z (m) below the base"));

    // The depths of influence: dotted across the plot, tagged at one end.
    const QPen dotted(elasticColour(look.palette), pixels.pen(), Qt::DotLine, Qt::FlatCap);
    for (const Marks::Influence &mark : marks.influence) {
        const double y = pixels.line(mapping.y(mark.z));
        painter.setPen(dotted);
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        if (!mark.box.isEmpty()) {
            painter.fillRect(mark.box, base);
            painter.setPen(text);
            page.write(mark.box, Qt::AlignCenter, mark.text);
        }
    }
    if (!marks.shadingLabel.isEmpty()) {
        painter.setPen(text);
        page.write(marks.shadingLabel, Qt::AlignCenter, marks.shadingText);
    }

    // Both curves, clipped to the plot.
    painter.save();
    painter.setClipRect(plot.adjusted(-u, -u, u, u));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(elasticColour(look.palette), 2 * u, Qt::DashLine, Qt::FlatCap));
    // A fifth of a device pixel: no bend shows.
    const double tolerance = 0.2 * pixels.pixel();
    painter.drawPolyline(curveOn(run, mapping, layout.depth, tolerance, elasticPressure));
    painter.setPen(QPen(methodColour(look.palette), 2 * u, Qt::SolidLine, Qt::RoundCap));
    painter.drawPolyline(curveOn(run, mapping, layout.depth, tolerance, methodPressure));
    painter.restore();

    // The run's depths, whole even on the plot's edge, each with its qz as
    // Output.txt writes it, beside it or aside with a leader line.
    painter.setRenderHint(QPainter::Antialiasing);
    page.drawLeaders(marks.points, marks.placed, layout.radius);
    page.drawDiscs(marks.points, marks.depths, highlighted, layout.radius);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setFont(marks.labelFont);
    for (size_t i = 0; i < marks.points.size(); ++i) {
        if (!marks.placed[i].box.isEmpty())
            page.writeOnPatch(marks.placed[i].box, marks.labels[i]);
    }
    painter.setFont(look.font);

    // The legend, below the plot.
    painter.setRenderHint(QPainter::Antialiasing);
    const QPen pens[] = {QPen(methodColour(look.palette), 2 * u, Qt::SolidLine, Qt::FlatCap),
                         QPen(elasticColour(look.palette), 2 * u, Qt::DashLine, Qt::FlatCap),
                         dotted};
    for (size_t i = 0; i < layout.legend.size(); ++i) {
        const LegendEntry &entry = layout.legend[i];
        const double y = entry.at.y() + line / 2;
        painter.setPen(pens[i]);
        painter.drawLine(QPointF(entry.at.x(), y), QPointF(entry.at.x() + layout.sample, y));
        painter.setPen(text);
        for (int l = 0; l < entry.lines.size(); ++l) {
            const double x = entry.at.x() + layout.sample + 6 * u;
            page.write(QRectF(x, entry.at.y() + l * line, bounds.right() - x, line),
                       Qt::AlignLeft | Qt::AlignVCenter, entry.lines[l]);
        }
    }
}

} // namespace ProfileDrawing
