#include "AxisTicks.h"

#include <algorithm>
#include <cmath>

double AxisStep::multiple(double k) const
{
    if (k == 0)
        return 0; // never a -0 label
    if (exponent >= 0)
        return k * factor * std::pow(10.0, exponent);
    if (exponent >= -22) // 10^22 is the last power of ten a double holds exactly
        return k * factor / std::pow(10.0, -exponent);
    return k * size;
}

namespace AxisTicks {

namespace {

// Ticks count whole steps; a step a billionth short still counts.
constexpr double Slack = 1e-9;

// Beyond 2^52 steps from zero, doubles no longer tell two ticks apart.
bool countable(double k)
{
    return std::abs(k) <= 0x1p52;
}

} // namespace

// The smallest of 1, 2, 2.5 and 5 × 10^k such that the range, widened out
// to whole steps, has at most `wanted` of them, both ends finite. 2.5 gives
// ticks like 2.5 or 0.25 below 25: there only where 5 × 10^k would leave
// the range a single step. With none at all, the smallest step with at most
// `wanted` + 1 ticks inside the range. Bounded: a few decades at most.
AxisStep stepFor(AxisRange range, int wanted)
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
    AxisStep fallback{1, 308, 1e308, false};
    bool haveFallback = false;
    for (int exponent = int(std::floor(std::log10(half) + std::log10(2.0))) - 1; exponent <= 308;
         ++exponent) {
        const double power = std::pow(10.0, exponent);
        for (const double factor : {1.0, 2.0, 2.5, 5.0}) {
            const AxisStep step{factor, exponent, factor * power, true};
            if (!std::isfinite(step.size))
                return haveFallback ? fallback : AxisStep{};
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
    return haveFallback ? fallback : AxisStep{};
}

std::vector<double> ticks(AxisRange range, int wanted)
{
    wanted = std::max(wanted, 1);
    if (!std::isfinite(range.low) || !std::isfinite(range.high))
        return {};
    const AxisStep step = stepFor(range, wanted);
    const double first = std::ceil(range.low / step.size - Slack);
    const double last = std::floor(range.high / step.size + Slack);
    // Only a range no round step fits gets here with too many: no ticks then.
    if (!(last >= first) || last - first > wanted)
        return {};
    return ticksAt(range, step);
}

std::vector<double> ticksAt(AxisRange range, const AxisStep &step)
{
    std::vector<double> values;
    if (!std::isfinite(range.low) || !std::isfinite(range.high) || !(step.size > 0))
        return values;
    const double first = std::ceil(range.low / step.size - Slack);
    const double last = std::floor(range.high / step.size + Slack);
    // A step far too fine for its range draws no ticks rather than a wall of them.
    constexpr double MostTicks = 100000;
    if (!(last >= first) || last - first > MostTicks || !countable(first) || !countable(last))
        return values;
    values.reserve(std::size_t(last - first) + 1);
    for (double k = first; k <= last; ++k)
        values.push_back(step.multiple(k));
    return values;
}

AxisRange roundedOut(AxisRange values, int wanted)
{
    const AxisStep step = stepFor(values, wanted);
    if (!step.fits)
        return values;
    return {step.multiple(std::floor(values.low / step.size + Slack)),
            step.multiple(std::ceil(values.high / step.size - Slack))};
}

int ticksThatFit(double length, double extent, double gap)
{
    const double each = extent + gap;
    return each > 0 && length > each ? int(std::min(length / each, 1000.0)) : 1;
}

std::vector<double> numberedWithEnds(const std::vector<double> &ticks, AxisRange range,
                                     double pixelsPerUnit, double room)
{
    std::vector<double> numbered;
    for (const double value : ticks) {
        if ((range.high - value) * pixelsPerUnit >= room || value >= range.high)
            numbered.push_back(value);
    }
    if (numbered.empty() || numbered.front() > range.low)
        numbered.insert(numbered.begin(), range.low);
    if (numbered.back() < range.high)
        numbered.push_back(range.high);
    return numbered;
}

} // namespace AxisTicks
