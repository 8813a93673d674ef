#include "ProfilePicture.h"

#include "AxisNumbers.h"
#include "Boussinesq.h"
#include "Canvas.h"
#include "NumberPatterns.h"
#include "Polylines.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

// The depths where the exact elastic qz falls to these fractions of q.
constexpr double InfluenceFractions[] = {0.2, 0.1};

// The depths of influence: dotted, a device pixel wide.
constexpr PlotLegend::Sample InfluenceSample{PlotLegend::Sample::Colour::Elastic, false,
                                             Qt::DotLine, 0};

QString percentOfQ(double fraction, const NumberSymbols &symbols)
{
    return QStringLiteral("%1\u00A0%").arg(AxisNumbers::text(fraction * 100, symbols));
}

// The legend's entries: the method, the elastic solution, and the dotted
// lines with their depths.
std::vector<PlotLegend::Entry> legendEntries(const FinishedRun &run, const NumberSymbols &symbols)
{
    using Sample = PlotLegend::Sample;
    QStringList depths;
    for (const ProfilePicture::Influence &depth : ProfilePicture::influenceOf(run.B))
        depths << QStringLiteral("%1 of\u00A0q at\u00A0%2\u00A0m")
                      .arg(percentOfQ(depth.fraction, symbols),
                           formatNumber(depth.z, NumberPattern::Fixed2, symbols));
    return {{Sample{}, QStringLiteral("Dravik: qz = q·K(B/z)")},
            {Sample{Sample::Colour::Elastic, false, Qt::DashLine},
             QStringLiteral("Exact elastic solution (centre)")},
            {InfluenceSample,
             QStringLiteral("Depth of influence (elastic): ") + depths.join(QStringLiteral(", "))}};
}

} // namespace

std::vector<ProfilePicture::Influence> ProfilePicture::influenceOf(double B)
{
    std::vector<Influence> depths;
    for (const double fraction : InfluenceFractions)
        depths.push_back({fraction, exactCentreDepth(fraction, B)});
    return depths;
}

std::shared_ptr<const ProfilePicture> ProfilePicture::laidOut(const QRectF &bounds,
                                                              const FinishedRun &run,
                                                              const PlotLook &look,
                                                              const std::vector<int> &labelledFirst)
{
    return std::shared_ptr<const ProfilePicture>(
        new ProfilePicture(bounds, run, look, labelledFirst));
}

ProfilePicture::ProfilePicture(const QRectF &bounds, const FinishedRun &run, const PlotLook &look,
                               const std::vector<int> &labelledFirst)
    : PagePicture(bounds, look), m_q(run.q), m_B(run.B)
{
    m_frame = PlotFrame::begun(bounds, look,
                               QStringLiteral("Stress below the centre of the footing"), run);
    const PlotFrame &f = m_frame;
    m_legend = PlotLegend(legendEntries(run, look.symbols), QFontMetricsF(look.font, look.device),
                          f, f.inner);
    const double bottomClear = std::max(f.radius + f.unit, f.line / 2) + f.margin;
    const double bottom = bounds.bottom() - f.margin - m_legend.height() - bottomClear;
    m_legend.moveTo(QPointF(bounds.left() + f.margin, bottom + bottomClear));
    layOutAxes(bounds, run, look, bottom);

    const ProfilePlot::Mapping mapping = this->mapping();
    m_marks = RunMarks(run, look, m_frame,
                       [&](const RunDepth &depth) { return mapping.pixel(depth.row.qz, depth.z); });
    // Nothing written on the plot hides a curve or the line of qz = 0.
    traceCurves(look);
    m_marks.keepOff({m_elastic, m_method});
    if (m_pressure.low < 0) {
        const double x = mapping.x(0);
        m_marks.keepOff(
            {QPolygonF({QPointF(x, m_frame.rect.top()), QPointF(x, m_frame.rect.bottom())})});
    }
    // The depths of influence before the shading's name, which keeps off
    // them and their tags: they are the elastic solution's, and hold there.
    markInfluence(look);
    if (const double unusable = RunReach::UsableTo * run.B; unusable < m_depth.high)
        markUnusableFrom(mapping.y(std::max(unusable, m_depth.low)), look);
    m_marks.placeLabels(look, labelledFirst);
}

void ProfilePicture::traceCurves(const PlotLook &look)
{
    // A fifth of a device pixel from the true curves: no bend shows.
    const double tolerance = 0.2 * DevicePixels(look.device, m_frame.unit).pixel();
    const ProfilePlot::Mapping mapping = this->mapping();
    const auto curve = [&](auto pressure) {
        return Polylines::sampled([&](double z) { return mapping.pixel(pressure(m_q, m_B, z), z); },
                                  m_depth.low, m_depth.high, tolerance);
    };
    m_elastic = curve(ProfilePlot::elasticPressure);
    m_method = curve(ProfilePlot::methodPressure);
}

void ProfilePicture::layOutAxes(const QRectF &bounds, const FinishedRun &run, const PlotLook &look,
                                double bottom)
{
    using namespace AxisTicks;
    const QFontMetricsF metrics(look.font, look.device);
    PlotFrame &f = m_frame;
    const double line = f.line;
    // The qz numbers clear both a disc on the top edge and the first depth
    // number, which is centred on that edge.
    const double aboveTop = std::max(f.tickLength, f.radius + f.unit) + f.gap;
    const double numbersClear = std::max(aboveTop, line / 2 + f.gap);
    const double top = f.topBelowNumbers(numbersClear);

    // The numbers decide the margins, and the room decides how many numbers:
    // twice round is enough, as the widest number hardly changes.
    m_depth = ProfilePlot::depthRange(run);
    const double height = std::max(bottom - top, 1.0);
    // Numbers a line and a half apart: a grid to read by, not to count.
    const std::vector<double> depthTicks = ticks(m_depth, ticksThatFit(height, line, 1.5 * line));
    const std::vector<double> depthNumbers =
        numberedWithEnds(depthTicks, m_depth, height / m_depth.span(), line + f.gap);
    const double depthWidth = AxisNumbers::widest(depthNumbers, metrics, look.symbols);
    f.downNameLeft = bounds.left() + f.margin;
    const double left = f.leftBeside(f.downNameLeft, depthWidth);
    f.downNumbersRight = left - f.tickLength - f.gap;
    const double em = metrics.horizontalAdvance(QStringLiteral("0"));
    double right = bounds.right() - f.margin - std::max(f.radius, 2 * em);
    int wanted = ticksThatFit(right - left, 4 * em, 3 * em);
    std::vector<double> pressureTicks;
    for (int round = 0; round < 2; ++round) {
        m_pressure = ProfilePlot::pressureRange(run, wanted);
        pressureTicks = ticks(m_pressure, wanted);
        const double widest = AxisNumbers::widest(pressureTicks, metrics, look.symbols);
        right = bounds.right() - f.margin - std::max(f.radius, widest / 2);
        wanted = ticksThatFit(std::max(right - left, 1.0), widest, 3 * em);
    }
    m_pressure = ProfilePlot::pressureRange(run, wanted);
    pressureTicks = ticks(m_pressure, wanted);
    f.acrossNumbersBottom = top - numbersClear;

    const DevicePixels pixels(look.device, f.unit);
    f.rect = QRectF(
        QPointF(pixels.edge(left), pixels.edge(top)),
        QPointF(pixels.edge(std::max(right, left + 1)), pixels.edge(std::max(bottom, top + 1))));

    const ProfilePlot::Mapping mapping = this->mapping();
    const auto y = [&](double z) { return mapping.y(z); };
    m_axes.across = placedAlong(pressureTicks, [&](double qz) { return mapping.x(qz); });
    m_axes.down = placedAlong(depthTicks, y);
    m_axes.downNumbers = placedAlong(depthNumbers, y);
    m_axes.acrossName = QStringLiteral("qz (kN/m²)");
    m_axes.downName = QStringLiteral("z (m) below the base");
    m_axes.grid = true;
}

void ProfilePicture::markInfluence(const PlotLook &look)
{
    // A short tag on each depth's line, at its right end or else its left.
    const QFontMetricsF metrics(look.font, look.device);
    const ProfilePlot::Mapping mapping = this->mapping();
    const QRectF &plot = m_frame.rect;
    const double u = m_frame.unit;
    for (const Influence &depth : influenceOf(m_B)) {
        if (!(depth.z > m_depth.low && depth.z < m_depth.high))
            continue;
        InfluenceMark mark{depth, {}, percentOfQ(depth.fraction, look.symbols)};
        const QSizeF size(metrics.horizontalAdvance(mark.text) + 2 * u, m_frame.line);
        const double top = mapping.y(depth.z) - size.height() / 2;
        mark.box =
            m_marks.claimFirstFree({QRectF(QPointF(plot.right() - 4 * u - size.width(), top), size),
                                    QRectF(QPointF(plot.left() + 4 * u, top), size)});
        m_influence.push_back(mark);
        // The run's labels keep off the line; its tag stands on it.
        m_marks.keepOff({QPolygonF({QPointF(plot.left(), top + size.height() / 2),
                                    QPointF(plot.right(), top + size.height() / 2)})});
    }
}

ProfilePlot::Mapping ProfilePicture::mapping() const
{
    return ProfilePlot::Mapping(m_frame.rect, m_pressure, m_depth);
}

void ProfilePicture::drawContent(const Canvas &canvas, const PlotLook &look) const
{
    const ProfilePlot::Mapping mapping = this->mapping();
    const QRectF &plot = m_frame.rect;
    QPainter &painter = canvas.painter();
    const DevicePixels &pixels = canvas.pixels();
    canvas.drawFrame(plot);
    // qz = 0, where the method's stress turns negative.
    if (m_pressure.low < 0) {
        const double x = pixels.line(mapping.x(0));
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
    }

    // The depths of influence: dotted across the plot, tagged at one end.
    const QPen dotted = PlotLegend::penOf(InfluenceSample, canvas);
    for (const InfluenceMark &mark : m_influence) {
        const double y = pixels.line(mapping.y(mark.depth.z));
        painter.setPen(dotted);
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        if (!mark.box.isEmpty()) {
            painter.fillRect(mark.box, canvas.base());
            painter.setPen(canvas.text());
            canvas.write(mark.box, Qt::AlignCenter, mark.text);
        }
    }
    m_marks.drawShadingName(canvas);
    drawCurves(painter, look);
}

void ProfilePicture::drawCurves(QPainter &painter, const PlotLook &look) const
{
    // Both curves, clipped to the plot.
    const double u = m_frame.unit;
    painter.save();
    painter.setClipRect(m_frame.rect.adjusted(-u, -u, u, u));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(PlotColours::elastic(look.palette), 2 * u, Qt::DashLine, Qt::FlatCap));
    painter.drawPolyline(m_elastic);
    painter.setPen(QPen(PlotColours::method(look.palette), 2 * u, Qt::SolidLine, Qt::RoundCap));
    painter.drawPolyline(m_method);
    painter.restore();
}

void ProfilePicture::drawOverMarks(const Canvas &canvas, const PlotLook &) const
{
    m_legend.draw(canvas);
}
