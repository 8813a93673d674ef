#pragma once

#include "AxisTicks.h"
#include "FinishedRun.h"

#include <QPointF>
#include <QRectF>
#include <vector>

// The profile of qz against depth as numbers: the ranges of its two axes,
// both curves, and where a value lands in pixels.
// No widget here: the profile's picture draws what this gives.
namespace ProfilePlot {

// The profile always reaches 4·B down.
inline constexpr double AlwaysShownInB = 4;
// Values along each curve, the top one included, from which the qz axis
// takes its range: the drawn curves are sampled where they bend instead.
inline constexpr int CurvePoints = 121;

// qz of Dravik's method (K held at 1 near the base) and of the exact elastic
// solution under the centre, at depth z >= 0 (z = 0 gives q for both).
double methodPressure(double q, double B, double z);
double elasticPressure(double q, double B, double z);

// From the base (0) down to 4·B, or to the deepest drawn depth up to 10·B.
AxisRange depthRange(const FinishedRun &run);
// Every value drawn, curves and points, and zero, out to whole steps of
// the ticks that `wanted` asks for.
AxisRange pressureRange(const FinishedRun &run, int wanted = 6);

// (qz, z) pairs from the base down to the bottom of the depth range.
std::vector<QPointF> methodCurve(const FinishedRun &run);
std::vector<QPointF> elasticCurve(const FinishedRun &run);

// Values to pixels: qz across from the left edge of `area`, depth down from
// its top edge.
class Mapping
{
public:
    Mapping(const QRectF &area, AxisRange pressure, AxisRange depth);
    double x(double qz) const;
    double y(double z) const;
    QPointF pixel(double qz, double z) const { return {x(qz), y(z)}; }

private:
    QRectF m_area;
    AxisRange m_pressure;
    AxisRange m_depth;
};

} // namespace ProfilePlot
