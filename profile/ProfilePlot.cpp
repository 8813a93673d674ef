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

// Ticks count whole steps; a step a billionth short still counts.
constexpr double Slack = 1e-9;

// Beyond 2^52 steps from zero, doubles no longer tell two ticks apart.
bool countable(double k)
{
    return std::abs(k) <= 0x1p52;
}

// A round step, factor × 10^exponent: a tick is the whole number k × factor
// scaled by an exact power of ten, so that 0.3 comes out as 0.3, not as
// 3 × 0.1. `fits` is false where no round step gives at most the ticks asked.
struct Step
{
    double factor = 1;
    int exponent = 0;
    double size = 1;
    bool fits = false;

    double multiple(double k) const
    {
        if (k == 0)
            return 0; // never a -0 label
        if (exponent >= 0)
            return k * factor * std::pow(10.0, exponent);
        if (exponent >= -22) // 10^22 is the last power of ten a double holds exactly
            return k * factor / std::pow(10.0, -exponent);
        return k * size;
    }
};

// The smallest of 1, 2, 2.5 and 5 × 10^k such that the range, widened out
// to whole steps, has at most `wanted` of them, both ends finite. 2.5 gives
// ticks like 2.5 or 0.25 below 25: there only where 5 × 10^k would leave
// the range a single step. With none at all, the smallest step with at most
// `wanted` + 1 ticks inside the range. Bounded: a few decades at most.
Step stepOf(AxisRange range, int wanted)
{
    wanted = std::max(wanted, 1);
    const double low = range.low, high = range.high;
    if (!std::isfinite(low) || !std::isfinite(high) || !(high > low))
        return {};
    // The span over `wanted`, halved so that it cannot overflow.
    const double half = high / (2.0 * wanted) - low / (2.0 * wanted);
    // A span too small for a double to halve has no step to give.
    if (!(half > 0))
        return {};
    const double farthest = std::max(std::abs(low), std::abs(high));
    Step fallback{1, 308, 1e308, false};
    bool haveFallback = false;
    for (int exponent = int(std::floor(std::log10(half) + std::log10(2.0))) - 1; exponent <= 308;
         ++exponent) {
        const double power = std::pow(10.0, exponent);
        for (const double factor : {1.0, 2.0, 2.5, 5.0}) {
            const Step step{factor, exponent, factor * power, true};
            if (!std::isfinite(step.size))
                return haveFallback ? fallback : Step{};
            if (!(step.size > 0))
                continue;
            const double lo = std::floor(low / step.size + Slack);
            const double hi = std::ceil(high / step.size - Slack);
            if (!countable(lo) || !countable(hi))
                continue;
            if (factor == 2.5 && exponent < 1) {
                const double five = 5 * power;
                if (std::ceil(high / five - Slack) - std::floor(low / five + Slack) > 1)
                    continue;
            }
            if (hi - lo <= wanted && std::isfinite(step.multiple(lo)) &&
                std::isfinite(step.multiple(hi)))
                return step;
            if (!haveFallback &&
                std::floor(high / step.size + Slack) - std::ceil(low / step.size - Slack) <=
                    wanted) {
                fallback = {factor, exponent, step.size, false};
                haveFallback = true;
            }
        }
        // A step past the farthest end leaves at most one step either side
        // of zero, as every larger step does: none of those fits better.
        if (power > farthest)
            break;
    }
    return haveFallback ? fallback : Step{};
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
    return stepOf(range, wanted).size;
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
    const Step step = stepOf({low, high}, wanted);
    if (!step.fits)
        return {low, high};
    return {step.multiple(std::floor(low / step.size + Slack)),
            step.multiple(std::ceil(high / step.size - Slack))};
}

std::vector<double> ticks(AxisRange range, int wanted)
{
    wanted = std::max(wanted, 1);
    std::vector<double> values;
    if (!std::isfinite(range.low) || !std::isfinite(range.high))
        return values;
    const Step step = stepOf(range, wanted);
    const double first = std::ceil(range.low / step.size - Slack);
    const double last = std::floor(range.high / step.size + Slack);
    // Only a range no round step fits gets here with too many: no ticks then.
    if (!(last >= first) || last - first > wanted || !countable(first) || !countable(last))
        return values;
    values.reserve(std::size_t(last - first) + 1);
    for (double k = first; k <= last; ++k)
        values.push_back(step.multiple(k));
    return values;
}

int ticksThatFit(double length, double extent, double gap)
{
    const double each = extent + gap;
    return each > 0 && length > each ? int(std::min(length / each, 1000.0)) : 1;
}

double influenceDepth(double B, double fraction)
{
    if (!(B > 0) || !std::isfinite(B) || !(fraction > 0 && fraction < 1))
        return NAN;
    // qz/q falls steadily with depth, to 0 where it underflows: bracket the
    // depth, then halve the bracket until no double lies inside it.
    double shallow = 0, deep = B;
    while (exactCentreFactor(deep / B) > fraction && deep < 1e300)
        deep *= 2;
    for (;;) {
        const double mid = shallow + (deep - shallow) / 2;
        if (!(mid > shallow && mid < deep))
            break;
        (exactCentreFactor(mid / B) > fraction ? shallow : deep) = mid;
    }
    return deep;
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
