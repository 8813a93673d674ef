#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

// The exact elastic (Boussinesq) factor qz/q under the centre of a uniformly
// loaded square of side B at depth z: four corners of B/2 x B/2 squares, each
// by Newmark's corner formula with m = n = B/(2z). Used to document how far the
// program's fitted K can be trusted, and drawn beside it in the profile.
//
// Written as atan(w) + w (1/(1 + m²) + 1/(1 + n²)), w = mn/√(1 + m² + n²),
// the same value as Newmark's form, but with no product that overflows: m and
// n grow without bound towards the base, where the factor tends to 1/4.
inline double newmarkCornerFactor(double m, double n)
{
    // Past 1e300 a side moves the factor by less than its last bit; an infinite
    // one (the base itself) then gives the limit.
    m = std::min(m, 1e300);
    n = std::min(n, 1e300);
    const double h = std::hypot(1.0, m, n);
    // m/(1 + m²) without squaring a large m.
    auto share = [](double side) {
        return side <= 1 ? side / (1 + side * side) : 1 / (side + 1 / side);
    };
    const double w = m * (n / h);
    // Rounding lifts the sum a bit past 1/4 near the base, where no stress can be.
    return std::min(0.25, ((n / h) * share(m) + (m / h) * share(n) + std::atan(w)) /
                              (2 * std::numbers::pi));
}

inline double exactCentreFactor(double zOverB)
{
    const double m = 1 / (2 * zOverB);
    return 4 * newmarkCornerFactor(m, m);
}
