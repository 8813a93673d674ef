#include "ProfilePlot.h"

#include "Boussinesq.h"
#include "NumberReading.h"
#include "StressFactor.h"

#include <algorithm>
#include <cmath>

namespace ProfilePlot {

namespace {

// A footing side that makes no sense still gives axes to draw.
double sideOf(const ProfileRun &run)
{
    return run.B > 0 && std::isfinite(run.B) ? run.B : 1;
}

template <typename Pressure> std::vector<QPointF> curve(const ProfileRun &run, Pressure pressure)
{
    const AxisRange depth = depthRange(run);
    std::vector<QPointF> points;
    points.reserve(CurvePoints);
    for (int i = 0; i < CurvePoints; ++i) {
        const double z = depth.low + depth.span() * i / (CurvePoints - 1);
        points.emplace_back(pressure(run.q, run.B, z), z);
    }
    return points;
}

} // namespace

ProfileRun runOf(const DepthTable &table, int n, const QString &qText, const QString &bText,
                 const NumberSymbols &symbols)
{
    ProfileRun run;
    run.q = readNumberOf(qText, QStringLiteral("The footing pressure q(kPa)"), symbols);
    run.B = readNumberOf(bText, QStringLiteral("The footing side B(m)"), symbols);
    for (int i = 1; i <= n; ++i) {
        ProfileDepth depth;
        depth.row = table.slot(i);
        depth.z = readNumberOf(depth.row.depthText, QStringLiteral("The depth z(m)"), symbols);
        run.depths.push_back(depth);
    }
    const double deepest = DeepestShown * sideOf(run);
    for (ProfileDepth &depth : run.depths) {
        if (!(depth.z > 0))
            depth.place = ProfileDepth::Place::NotPositive;
        else if (depth.z > deepest)
            depth.place = ProfileDepth::Place::BelowPlot;
    }
    return run;
}

double methodPressure(double q, double B, double z)
{
    // At the base B/z is infinite, and K is held at 1 there as near it.
    const double ratio = z > 0 ? B / z : INFINITY;
    return StressFactor(ratio) * q;
}

double elasticPressure(double q, double B, double z)
{
    return z > 0 ? exactCentreFactor(z / B) * q : q;
}

AxisRange depthRange(const ProfileRun &run)
{
    const double B = sideOf(run);
    double bottom = AlwaysShown * B;
    // A depth below 10·B takes the plot down to 10·B, and is left off it.
    for (const ProfileDepth &depth : run.depths) {
        if (depth.place != ProfileDepth::Place::NotPositive)
            bottom = std::max(bottom, depth.z);
    }
    return {0, std::min(bottom, DeepestShown * B)};
}

double tickStep(AxisRange range, int wanted)
{
    const double raw = range.span() / std::max(wanted, 1);
    if (!(raw > 0) || !std::isfinite(raw))
        return 1;
    const double power = std::pow(10, std::floor(std::log10(raw)));
    for (const double factor : {1.0, 2.0, 5.0}) {
        if (factor * power >= raw * (1 - 1e-9))
            return factor * power;
    }
    return 10 * power;
}

AxisRange pressureRange(const ProfileRun &run, int wanted)
{
    double low = 0, high = 0;
    auto take = [&](double qz) {
        if (std::isfinite(qz)) {
            low = std::min(low, qz);
            high = std::max(high, qz);
        }
    };
    for (const std::vector<QPointF> &points : {methodCurve(run), elasticCurve(run)}) {
        for (const QPointF &point : points)
            take(point.x());
    }
    for (const ProfileDepth &depth : run.depths) {
        if (depth.place == ProfileDepth::Place::Drawn)
            take(depth.row.qz);
    }
    if (low == high)
        high = low + 1;
    const double step = tickStep({low, high}, wanted);
    return {std::floor(low / step) * step, std::ceil(high / step) * step};
}

std::vector<double> ticks(AxisRange range, int wanted)
{
    const double step = tickStep(range, wanted);
    std::vector<double> values;
    for (double k = std::ceil(range.low / step - 1e-9); k * step <= range.high + step * 1e-9; ++k)
        values.push_back(k * step == 0 ? 0 : k * step); // never a -0 label
    return values;
}

int ticksThatFit(double length, double extent, double gap)
{
    const double each = extent + gap;
    return each > 0 && length > each ? int(std::min(length / each, 1000.0)) : 1;
}

double influenceDepth(double B, double fraction)
{
    // qz/q falls steadily with depth: halve the bracket until it is exact.
    double shallow = 0, deep = B;
    while (exactCentreFactor(deep / B) > fraction && deep < 1e6 * B)
        deep *= 2;
    for (int i = 0; i < 200; ++i) {
        const double mid = (shallow + deep) / 2;
        (exactCentreFactor(mid / B) > fraction ? shallow : deep) = mid;
    }
    return (shallow + deep) / 2;
}

std::vector<QPointF> methodCurve(const ProfileRun &run)
{
    return curve(run, methodPressure);
}

std::vector<QPointF> elasticCurve(const ProfileRun &run)
{
    return curve(run, elasticPressure);
}

Mapping::Mapping(const QRectF &area, AxisRange pressure, AxisRange depth)
    : m_area(area), m_pressure(pressure), m_depth(depth)
{
}

double Mapping::x(double qz) const
{
    return m_area.left() + (qz - m_pressure.low) / m_pressure.span() * m_area.width();
}

double Mapping::y(double z) const
{
    return m_area.top() + (z - m_depth.low) / m_depth.span() * m_area.height();
}

} // namespace ProfilePlot
