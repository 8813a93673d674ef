/*
 * Computes qz by the method and by the exact elastic solution at a depth, samples both over the
 * drawn depth range, and finds the two axes' ranges. pressureRange takes in both curves and every
 * drawn depth, so nothing drawn falls outside it. Mapping turns qz into x and z into y.
 */
#include "ProfilePlot.h"

#include "Boussinesq.h"
#include "StressFactor.h"

#include <algorithm>
#include <cmath>

namespace ProfilePlot {

namespace {

// Takes CurvePoints depths evenly spaced from the range's top to its foot inclusive, each point
// holding (qz, z). With three points over 0 to 20 m, the depths are 0, 10 and 20.
template <typename Pressure> std::vector<QPointF> curve(const FinishedRun &run, Pressure pressure)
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

double methodPressure(double q, double B, double z)
{
    // At the base B/z is infinite, and K is held at 1 there as near it.
    const double ratio = z > 0 ? B / z : INFINITY;
    return StressFactor(ratio) * q;
}

double elasticPressure(double q, double B, double z)
{
    // At the base the elastic qz is q itself, so the factor is never asked at z = 0.
    return z > 0 ? exactCentreFactor(z / B) * q : q;
}

AxisRange depthRange(const FinishedRun &run)
{
    const double B = drawnSideOf(run);
    // The plot reaches at least this deep, even with no drawn depth.
    double bottom = AlwaysShownInB * B;
    // Only as deep as something is drawn: a depth below 10·B is left off
    // the plot, and takes it no deeper.
    for (const RunDepth &depth : run.depths) {
        if (depth.place == RunDepth::Place::Drawn)
            bottom = std::max(bottom, depth.z);
    }
    return {0, std::min(bottom, RunReach::DeepestDrawn * B)};
}

AxisRange pressureRange(const FinishedRun &run, int wanted)
{
    // Both ends start at 0, so the range always takes in qz = 0. Values that are not finite are
    // left out.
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
    for (const RunDepth &depth : run.depths) {
        if (depth.place == RunDepth::Place::Drawn)
            take(depth.row.qz);
    }
    // The ends are equal only when every value was 0. Making the range 0 to 1 keeps its span from
    // being zero.
    if (low == high)
        high = low + 1;
    return AxisTicks::roundedOut({low, high}, wanted);
}

std::vector<QPointF> methodCurve(const FinishedRun &run)
{
    return curve(run, methodPressure);
}

std::vector<QPointF> elasticCurve(const FinishedRun &run)
{
    return curve(run, elasticPressure);
}

Mapping::Mapping(const QRectF &area, AxisRange pressure, AxisRange depth)
    : m_area(area), m_pressure(pressure), m_depth(depth)
{
}

double Mapping::x(double qz) const
{
    // Linear: pressure.low lands on the area's left edge and pressure.high on its right.
    return m_area.left() + (qz - m_pressure.low) / m_pressure.span() * m_area.width();
}

double Mapping::y(double z) const
{
    // Depth grows downward. With the area's top at 10, a height of 200 and a range of 0 to 20 m, z
    // = 5 lands at 60.
    return m_area.top() + (z - m_depth.low) / m_depth.span() * m_area.height();
}

} // namespace ProfilePlot
