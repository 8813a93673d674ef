#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

// The exact elastic (Boussinesq) factor qz/q under the centre of a uniformly
// loaded square of side B at depth z: four corners of B/2 x B/2 squares, each
// by Newmark's corner formula with m = n = B/(2z). Used to document how far the
// program's fitted K can be trusted, and drawn beside it in the profile.
inline double newmarkCornerFactor(double m, double n)
{
    const double s = m * m + n * n + 1;
    const double a = 2 * m * n * std::sqrt(s);
    return (a / (s + m * m * n * n) * (s + 1) / s + std::atan2(a, s - m * m * n * n)) /
           (4 * std::numbers::pi);
}

inline double exactCentreFactor(double zOverB)
{
    const double m = 1 / (2 * zOverB);
    return 4 * newmarkCornerFactor(m, m);
}
