#include "BulbPicture.h"

#include "AxisNumbers.h"
#include "AxisTicks.h"
#include "Boussinesq.h"
#include "Canvas.h"
#include "NumberPatterns.h"
#include "Polylines.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

// The section reaches 1.5·B either side and at least 3·B down.
constexpr double HalfWidthInB = 1.5;
constexpr double DepthInB = 3;
// The isobars' grid: its points lie on the isobars, and the chords between
// them stray less than a quarter pixel from the true lines on a frame 1000
// pixels high (a tenth with 60 x 80), at a sixth of the default grid's cost.
constexpr PressureBulb::Grid SectionGrid{40, 60};
// The isobar drawn stronger: where qz falls to a tenth of q, the depth of
// influence.
constexpr double InfluenceValue = 0.1;
// Where isobar labels are sought first: along this angle from straight down.
constexpr double Slant = 0.8;

// The legend tells the isobars' values, qz/q of the elastic solution, from
// the run's labels, Dravik's qz.
std::vector<PlotLegend::Entry> legendEntries(const FinishedRun &run)
{
    using Sample = PlotLegend::Sample;
    std::vector<PlotLegend::Entry> entries{
        {Sample{Sample::Colour::Elastic, false, Qt::SolidLine, 0},
         QStringLiteral("Isobars: qz/q, exact elastic solution")}};
    const bool drawn = std::any_of(run.depths.begin(), run.depths.end(), [](const RunDepth &d) {
        return d.place == RunDepth::Place::Drawn;
    });
    if (drawn)
        entries.push_back({Sample{Sample::Colour::Method, true},
                           QStringLiteral("Dravik: qz (kN/m²) at the run's depths")});
    return entries;
}

// A load arrow pointing down at `tip`.
void arrow(QPainter &painter, QPointF tip, double length, double head)
{
    painter.drawLine(tip - QPointF(0, length), tip - QPointF(0, head / 2));
    const QPointF wing(head / 2, head);
    painter.drawPolygon(QPolygonF({tip, tip - wing, tip - QPointF(-wing.x(), wing.y())}));
}

} // namespace

BulbPicture::Section BulbPicture::extentOf(const FinishedRun &run)
{
    Section section;
    const double B = drawnSideOf(run);
    section.B = B;
    section.halfWidth = HalfWidthInB * B;
    double deepest = DepthInB * B;
    for (const RunDepth &depth : run.depths) {
        if (depth.place == RunDepth::Place::Drawn && std::isfinite(depth.z))
            deepest = std::max(deepest, depth.z);
    }
    section.depth = std::min(deepest, RunReach::DeepestDrawn * B);
    return section;
}

std::shared_ptr<const BulbPicture::Section> BulbPicture::sectionOf(const FinishedRun &run)
{
    auto section = std::make_shared<Section>(extentOf(run));
    section->isobars = PressureBulb::isobars(section->B, 2 * section->halfWidth, section->depth,
                                             PressureBulb::tenths(), SectionGrid);
    return section;
}

QString BulbPicture::description(const Section &section, const NumberSymbols &symbols)
{
    const auto metres = [&](double m) { return formatNumber(m, NumberPattern::Fixed2, symbols); };
    QStringList isobars;
    for (const PressureBulb::Isobar &isobar : section.isobars.isobars) {
        QString said =
            QStringLiteral("qz/q = %1: ").arg(AxisNumbers::tenths(isobar.value, symbols));
        if (isobar.centreDepth)
            said += QStringLiteral("%1 m below the centre").arg(metres(*isobar.centreDepth));
        else
            said += QStringLiteral("%1 m below the centre, below the section")
                        .arg(metres(exactCentreDepth(isobar.value, section.B)));
        // The points lie on the isobar, close enough where it is widest to
        // give its width to the hundredth.
        said += QStringLiteral(", %1 m wide each side").arg(metres(isobar.halfWidth));
        isobars << said;
    }
    return QStringLiteral("The isobars of the exact elastic qz/q in the section through the "
                          "centre of the footing, the %1 one as the depth of influence: ")
               .arg(AxisNumbers::tenths(InfluenceValue, symbols)) +
           isobars.join(QStringLiteral("; ")) + u'.';
}

std::shared_ptr<const BulbPicture> BulbPicture::laidOut(const QRectF &bounds,
                                                        const FinishedRun &run,
                                                        std::shared_ptr<const Section> section,
                                                        const PlotLook &look,
                                                        const std::vector<int> &labelledFirst)
{
    return std::shared_ptr<const BulbPicture>(
        new BulbPicture(bounds, run, std::move(section), look, labelledFirst));
}

BulbPicture::BulbPicture(const QRectF &bounds, const FinishedRun &run,
                         std::shared_ptr<const Section> section, const PlotLook &look,
                         const std::vector<int> &labelledFirst)
    : PagePicture(bounds, look), m_section(std::move(section))
{
    m_frame =
        PlotFrame::begun(bounds, look, QStringLiteral("Pressure bulb below the footing"), run);
    layOutLegend(bounds, run, look);
    // Everything inside the frame that carries text, placed apart and off
    // the isobars: each isobar's value (on its own line, clear of the
    // footing's corners, where the isobars meet), the shading's name, then
    // the run's labels, which give way to all of those.
    m_marks =
        RunMarks(run, look, m_frame, [&](const RunDepth &depth) { return pixel(0, depth.z); });
    const std::vector<PressureBulb::Isobar> &isobars = m_section->isobars.isobars;
    for (size_t i = 0; i < isobars.size(); ++i) {
        std::vector<QPolygonF> lines;
        for (const auto &points : isobars[i].lines) {
            QPolygonF line;
            for (const QPointF &p : points)
                line << pixel(p.x(), p.y());
            lines.push_back(line);
        }
        m_marks.keepOff(lines, int(i));
    }
    const QRectF footing = this->footing(DevicePixels(look.device, m_frame.unit));
    const double line = m_frame.line;
    for (const QPointF &corner : {footing.bottomLeft(), footing.bottomRight()})
        m_marks.keepClear(QRectF(corner - QPointF(line, line) / 2, QSizeF(line, line)));
    labelIsobars(look);
    if (const double unusable = RunReach::UsableTo * m_section->B; unusable < m_section->depth)
        markUnusableFrom(pixel(0, unusable).y(), look);
    m_marks.placeLabels(look, labelledFirst);
}

QRectF BulbPicture::footing(const DevicePixels &pixels) const
{
    const double half = m_section->B / 2;
    const QRectF &rect = m_frame.rect;
    return QRectF(QPointF(pixels.edge(pixel(-half, 0).x()), rect.top() - m_footing),
                  QPointF(pixels.edge(pixel(half, 0).x()), rect.top()));
}

void BulbPicture::layOutLegend(const QRectF &bounds, const FinishedRun &run, const PlotLook &look)
{
    // The section keeps its size where the room it leaves, under it or
    // beside it, holds the legend; otherwise it gives up the legend's height.
    const std::vector<PlotLegend::Entry> entries = legendEntries(run);
    const QFontMetricsF metrics(look.font, look.device);
    const PlotFrame &f = m_frame;
    const double underClear = std::max(f.line / 2, f.radius + f.unit) + f.margin;
    const double foot = bounds.bottom() - f.margin;
    const double overhang = layOutAxes(bounds, look, foot);
    PlotLegend under(entries, metrics, f, f.inner);
    if (f.rect.bottom() + underClear + under.height() <= foot) {
        m_legend = under;
        m_legend.moveTo(QPointF(bounds.left() + f.margin, f.rect.bottom() + underClear));
        return;
    }
    const double besideLeft = f.rect.right() + overhang + 2 * f.margin;
    const double besideWidth = bounds.right() - f.margin - besideLeft;
    PlotLegend beside(entries, metrics, f, besideWidth);
    if (besideWidth >= 10 * metrics.horizontalAdvance(QStringLiteral("0")) &&
        beside.height() <= f.rect.height()) {
        m_legend = beside;
        m_legend.moveTo(QPointF(besideLeft, f.rect.top()));
        return;
    }
    layOutAxes(bounds, look, foot - under.height() - underClear);
    m_legend = under;
    m_legend.moveTo(QPointF(bounds.left() + f.margin, f.rect.bottom() + underClear));
}

double BulbPicture::layOutAxes(const QRectF &bounds, const PlotLook &look, double foot)
{
    using namespace AxisTicks;
    const QFontMetricsF metrics(look.font, look.device);
    const Section &section = *m_section;
    PlotFrame &f = m_frame;
    const double u = f.unit;
    const double line = f.line;
    m_footing = 6 * u;
    m_arrows = 14 * u;
    // Below the x numbers, the load arrows and the footing stand on the base.
    const double aboveBase = m_footing + u + m_arrows + f.gap;
    const double top = f.topBelowNumbers(aboveBase);
    // The legend under the frame, clear of a disc or label on its bottom edge.
    const double bottom = foot - std::max(line / 2, f.radius + u);

    // The depth numbers' width decides the room across, the room the scale,
    // the scale how many numbers: twice round is enough.
    const double em = metrics.horizontalAdvance(QStringLiteral("0"));
    const AxisRange across{-section.halfWidth, section.halfWidth};
    const AxisRange down{0, section.depth};
    const double span = across.span();
    double depthWidth = 2 * em;
    AxisStep step;
    std::vector<double> zTicks, zNumbers;
    double left = 0, right = 0, pixelsPerMetre = 1;
    const double xWidest = AxisNumbers::widest({across.low, across.high}, metrics, look.symbols);
    for (int round = 0; round < 2; ++round) {
        left = f.leftBeside(bounds.left() + f.margin, depthWidth);
        right = bounds.right() - f.margin - std::max(xWidest / 2, f.radius);
        pixelsPerMetre = std::max(
            std::min((right - left) / span, (bottom - top) / std::max(section.depth, 1e-9)), 1e-6);
        // One step both ways, the coarser of what the numbers across and
        // down each leave room for.
        const AxisStep acrossStep =
            stepFor(across, ticksThatFit(span * pixelsPerMetre, xWidest, 3 * em));
        const AxisStep downStep =
            stepFor(down, ticksThatFit(section.depth * pixelsPerMetre, line, 1.5 * line));
        step = acrossStep.size >= downStep.size ? acrossStep : downStep;
        zTicks = ticksAt(down, step);
        zNumbers = numberedWithEnds(zTicks, down, pixelsPerMetre, line + f.gap);
        depthWidth = AxisNumbers::widest(zNumbers, metrics, look.symbols);
    }

    // The frame at one scale, centred in the room; the depth numbers and
    // their name stay beside it.
    const DevicePixels pixels(look.device, u);
    const QSizeF size(span * pixelsPerMetre, section.depth * pixelsPerMetre);
    const QPointF corner((left + right - size.width()) / 2, (top + bottom - size.height()) / 2);
    f.rect = QRectF(
        QPointF(pixels.edge(corner.x()), pixels.edge(corner.y())),
        QPointF(pixels.edge(corner.x() + size.width()), pixels.edge(corner.y() + size.height())));
    m_pixelsPerMetre = pixelsPerMetre;
    f.downNumbersRight = f.rect.left() - f.tickLength - f.gap;
    f.downNameLeft = f.downNumbersRight - depthWidth - f.gap - line;
    f.acrossNumbersBottom = f.rect.top() - aboveBase;
    // The x numbers' name just above them, where the frame is centred lower.
    f.acrossNameTop = f.acrossNumbersBottom - 2 * line;

    // One step both ways, from the centre line across and from the base down.
    const auto downAt = [this](double z) { return pixel(0, z).y(); };
    m_axes = {placedAlong(ticksAt(across, step), [this](double x) { return pixel(x, 0).x(); }),
              placedAlong(zTicks, downAt), placedAlong(zNumbers, downAt), QStringLiteral("x (m)"),
              QStringLiteral("z (m) below the base")};
    return std::max(xWidest / 2, f.radius);
}

void BulbPicture::labelIsobars(const PlotLook &look)
{
    // Each isobar's value on its line: the first point, right half first,
    // whose box is free and in the frame.
    const QFontMetricsF metrics(look.font, look.device);
    const double u = m_frame.unit;
    const double gap = 2 * u;
    const std::vector<PressureBulb::Isobar> &isobars = m_section->isobars.isobars;
    for (size_t i = 0; i < isobars.size(); ++i) {
        const PressureBulb::Isobar &isobar = isobars[i];
        IsobarLabel label;
        label.value = isobar.value;
        label.text = AxisNumbers::tenths(isobar.value, look.symbols);
        const QSizeF size(metrics.horizontalAdvance(label.text) + 4 * u, m_frame.line);
        // Along a slant from the centre of the base the isobars stand apart,
        // where at their widest, by the footing's edge, they crowd.
        std::vector<std::pair<double, QPointF>> candidates;
        for (const auto &points : isobar.lines) {
            for (const QPointF &p : points) {
                const double slant = std::abs(std::atan2(std::abs(p.x()), p.y()) - Slant);
                candidates.emplace_back(p.x() >= 0 ? slant : slant + 10, p);
            }
        }
        std::sort(candidates.begin(), candidates.end(),
                  [](const auto &a, const auto &b) { return a.first < b.first; });
        // On its line clear of the others where there is room; on a small
        // page, where the lines crowd, beside it on the side away from the
        // centre line, just below or above it, or beside it towards the
        // centre line; only then across the other lines. A line's height from the run's points
        // first, which leaves their labels room beside them.
        enum class Where { On, Beside, Below, Above, Inside };
        const std::pair<int, double> tries[] = {
            {int(i), m_frame.line}, {LineIndex::AnyOwner, m_frame.line}, {LineIndex::AnyOwner, 0}};
        for (const auto &[standsOn, aroundPoints] : tries) {
            for (const Where where :
                 {Where::On, Where::Beside, Where::Below, Where::Above, Where::Inside}) {
                std::vector<QRectF> boxes;
                for (const auto &[slant, at] : candidates) {
                    const double away = at.x() < 0 ? -1 : 1;
                    const double aside = size.width() / 2 + m_frame.radius + gap;
                    const double below = size.height() / 2 + gap;
                    const QPointF shift = where == Where::Beside   ? QPointF(away * aside, 0)
                                          : where == Where::Inside ? QPointF(-away * aside, 0)
                                          : where == Where::Below  ? QPointF(0, below)
                                          : where == Where::Above  ? QPointF(0, -below)
                                                                   : QPointF();
                    boxes.emplace_back(pixel(at.x(), at.y()) + shift -
                                           QPointF(size.width() / 2, size.height() / 2),
                                       size);
                }
                label.box = m_marks.claimFirstFree(boxes, standsOn, aroundPoints);
                if (!label.box.isEmpty())
                    break;
            }
            if (!label.box.isEmpty())
                break;
        }
        m_isobarLabels.push_back(label);
    }
}

QPointF BulbPicture::pixel(double x, double z) const
{
    const QRectF &rect = m_frame.rect;
    return {rect.center().x() + x * m_pixelsPerMetre, rect.top() + z * m_pixelsPerMetre};
}

std::vector<BulbPicture::IsobarLabel> BulbPicture::isobarLabels() const
{
    std::vector<IsobarLabel> labels = m_isobarLabels;
    const Mirror mirror = this->mirror();
    for (IsobarLabel &label : labels)
        label.box = label.box.isEmpty() ? label.box : mirror.rect(label.box);
    return labels;
}

void BulbPicture::drawContent(const Canvas &canvas, const PlotLook &look) const
{
    // The centre line, faint, and the isobars; the frame over their ends.
    const QRectF &rect = m_frame.rect;
    QPainter &painter = canvas.painter();
    const DevicePixels &pixels = canvas.pixels();
    painter.setPen(canvas.grid());
    const double centre = pixels.line(pixel(0, 0).x());
    painter.drawLine(QPointF(centre, rect.top()), QPointF(centre, rect.bottom()));
    drawIsobars(painter, look, pixels);
    canvas.drawFrame(rect);
    drawFooting(canvas);
}

void BulbPicture::drawOverMarks(const Canvas &canvas, const PlotLook &) const
{
    for (const IsobarLabel &label : m_isobarLabels) {
        if (!label.box.isEmpty())
            canvas.writeOnPatch(label.box, label.text);
    }
    m_marks.drawShadingName(canvas);
    m_legend.draw(canvas);
}

void BulbPicture::drawIsobars(QPainter &painter, const PlotLook &look,
                              const DevicePixels &pixels) const
{
    // Smoothed; they end on the frame. One pixel wide, which Qt strokes
    // directly, where a wider pen is filled as a shape at many times the
    // cost; only the depth of influence is wider.
    const QColor colour = PlotColours::elastic(look.palette);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (const PressureBulb::Isobar &isobar : m_section->isobars.isobars) {
        const bool influence = std::abs(isobar.value - InfluenceValue) < 1e-9;
        painter.setPen(QPen(colour, influence ? 2 * m_frame.unit : pixels.pen(), Qt::SolidLine,
                            Qt::FlatCap, Qt::BevelJoin));
        for (const auto &points : isobar.lines) {
            QPolygonF polyline;
            polyline.reserve(qsizetype(points.size()));
            for (const QPointF &p : points)
                polyline << pixel(p.x(), p.y());
            painter.drawPolyline(Polylines::simplified(polyline, 0.25 * pixels.pixel()));
        }
    }
    painter.restore();
}

void BulbPicture::drawFooting(const Canvas &canvas) const
{
    // The footing on the base, its load coming down on it.
    QPainter &painter = canvas.painter();
    const double u = m_frame.unit;
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF footing = this->footing(canvas.pixels());
    QColor concrete = canvas.text();
    concrete.setAlphaF(0.45f);
    painter.fillRect(footing, concrete);
    painter.setPen(QPen(canvas.text(), u));
    painter.setBrush(canvas.text());
    constexpr int Arrows = 5;
    for (int i = 0; i < Arrows; ++i) {
        const double x = footing.left() + footing.width() * (i + 0.5) / Arrows;
        arrow(painter, QPointF(x, footing.top() - u), m_arrows, 5 * u);
    }
    painter.setBrush(Qt::NoBrush);
}
