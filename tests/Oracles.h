#pragma once

// The stresses as the tests expect them, from the published formulas and
// written here, never from the program's code.

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Oracles {

// K by the README's formula from B/z: 1.002 - 1.33 exp(-(B/z)/1.379), at most 1.
inline double fittedK(double ratio)
{
    return std::min(1.0, 1.002 - 1.33 * std::exp(-ratio / 1.379));
}

// Newmark's factor under a corner of a uniformly loaded a x b rectangle at
// depth z, with m = a/z and n = b/z. Past m²n² = m² + n² + 1 the arctangent
// is taken in its second quadrant.
inline double newmarkCorner(double m, double n)
{
    const double m2 = m * m, n2 = n * n, s = m2 + n2 + 1;
    const double mn = m * n, root = std::sqrt(s);
    double angle = std::atan(2 * mn * root / (s - m2 * n2));
    if (s - m2 * n2 < 0)
        angle += std::numbers::pi;
    return (2 * mn * root / (s + m2 * n2) * (s + 1) / s + angle) / (4 * std::numbers::pi);
}

// The exact elastic qz/q under the centre of a B x B square at depth z: four
// corners of B/2 x B/2.
inline double centreShare(double B, double z)
{
    return 4 * newmarkCorner(B / 2 / z, B / 2 / z);
}

// The exact elastic qz/q at (x, z) in the section through the centre of the
// B x B square, parallel to a side: two halves of B/2 either side of the
// section, each the rectangle to the far edge with, or without, the one to
// the near edge.
inline double sectionShare(double B, double x, double z)
{
    x = std::abs(x);
    const double half = B / 2;
    const double farSide = newmarkCorner((half + x) / z, half / z);
    const double nearSide = newmarkCorner(std::abs(half - x) / z, half / z);
    return 2 * (x <= half ? farSide + nearSide : farSide - nearSide);
}

} // namespace Oracles
