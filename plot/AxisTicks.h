#pragma once

#include <vector>

// Numbered axes: the range of values an axis spans, round steps between its
// ticks, and how many numbers its room holds. Arithmetic only.

struct AxisRange
{
    double low = 0;
    double high = 1;
    double span() const { return high - low; }
};

// A round step, factor × 10^exponent: a tick is the whole number k × factor
// scaled by an exact power of ten, so that 0.3 comes out as 0.3, not as
// 3 × 0.1. `fits` is false where no round step gives at most the ticks asked.
struct AxisStep
{
    double factor = 1;
    int exponent = 0;
    double size = 1;
    bool fits = false;

    // k steps from zero, exactly as written in decimals where it can be.
    double multiple(double k) const;
};

namespace AxisTicks {

// The smallest of 1, 2, 2.5 and 5 × 10^k giving `range` at most `wanted`
// ticks (2.5 only below 25, where 5 × 10^k would leave a single step); with
// none, the smallest with at most `wanted` + 1 ticks inside the range.
AxisStep stepFor(AxisRange range, int wanted);
// The ticks of a range at the step `wanted` asks for: never more than
// `wanted` + 1, whatever the range.
std::vector<double> ticks(AxisRange range, int wanted);
// The ticks of a range at a step chosen elsewhere (a coarser one, say).
std::vector<double> ticksAt(AxisRange range, const AxisStep &step);
// `values` (low to high) widened out to whole steps of the ticks that
// `wanted` asks for; as it is where no round step fits.
AxisRange roundedOut(AxisRange values, int wanted);
// How many numbers of `extent` pixels fit along an axis `length` pixels
// long, with at least `gap` between each two; at least 1.
int ticksThatFit(double length, double extent, double gap);
// The ticks numbered along an axis that also names both its ends: a tick
// closer than `room` pixels to the far end gives way to it.
std::vector<double> numberedWithEnds(const std::vector<double> &ticks, AxisRange range,
                                     double pixelsPerUnit, double room);

} // namespace AxisTicks
