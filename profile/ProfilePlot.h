#pragma once

#include "DepthTable.h"
#include "NumberSymbols.h"

#include <QPointF>
#include <QRectF>
#include <vector>

// The profile of qz against depth as numbers: which depths of the last run
// are drawn, the ranges of the two axes, the points of both curves, and where
// a value lands in pixels. No widget here: the window draws what this gives.

// One depth of the last finished run.
struct ProfileDepth
{
    enum class Place {
        Drawn,       // on the plot, marked and labelled
        NotPositive, // zero or above the footing base: no depth to draw
        BelowPlot,   // deeper than the plot reaches
    };

    DepthRow row; // as the run left it: the depth as typed, B/z, K, qz
    double z = 0; // metres, read from the depth as typed
    Place place = Place::Drawn;
};

// What the profile shows: the footing and the depths of the last finished
// run, none before the first.
struct ProfileRun
{
    double q = 100; // kPa
    double B = 10;  // m
    std::vector<ProfileDepth> depths;
};

struct AxisRange
{
    double low = 0;
    double high = 1;
    double span() const { return high - low; }
};

namespace ProfilePlot {

// Depths in multiples of B.
inline constexpr double AlwaysShown = 4;   // the plot always reaches 4·B
inline constexpr double DeepestShown = 10; // and never goes below 10·B
inline constexpr double UsableTo = 2;      // the method is not to be used below 2·B
// Points along each curve, the top one included: a few pixels apart on a
// plot a screen high, and each costs its share of the first drawing.
inline constexpr int CurvePoints = 121;

// Rows 1 to n of a finished run, with the q and B texts it read. Raises
// CalculationError only where a text cannot be read, which a finished run
// has already ruled out.
ProfileRun runOf(const DepthTable &table, int n, const QString &qText, const QString &bText,
                 const NumberSymbols &symbols);

// qz of Dravik's method (K held at 1 near the base) and of the exact elastic
// solution under the centre, at depth z >= 0 (z = 0 gives q for both).
double methodPressure(double q, double B, double z);
double elasticPressure(double q, double B, double z);

// From the base (0) down to 4·B, or to the deepest drawn depth up to 10·B.
AxisRange depthRange(const ProfileRun &run);
// Every value drawn, curves and points, and zero, out to whole steps of
// the ticks that `wanted` asks for.
AxisRange pressureRange(const ProfileRun &run, int wanted = 6);
// Round steps (1, 2 or 5 times a power of ten) giving at most `wanted`
// ticks, as many as that allows, and the ticks of a range at that step.
// Never more than `wanted` + 1 ticks, whatever the range.
double tickStep(AxisRange range, int wanted);
std::vector<double> ticks(AxisRange range, int wanted);
// How many numbers of `extent` pixels fit along an axis `length` pixels
// long, with at least `gap` between each two; at least 1.
int ticksThatFit(double length, double extent, double gap);

// The depth below the base (m) where the exact elastic qz under the centre
// falls to `fraction` of q (0 < fraction < 1): solved, not looked up.
double influenceDepth(double B, double fraction);

// (qz, z) pairs from the base down to the bottom of the depth range.
std::vector<QPointF> methodCurve(const ProfileRun &run);
std::vector<QPointF> elasticCurve(const ProfileRun &run);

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
