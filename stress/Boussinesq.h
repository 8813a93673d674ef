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

// The depth under the centre where the exact elastic qz/q falls to `fraction`
// (0 < fraction < 1), in metres for a square of side B, in multiples of B by
// default: solved, not looked up. NaN for a fraction outside (0, 1) or a B
// that is not a positive finite size.
inline double exactCentreDepth(double fraction, double B = 1)
{
    if (!(B > 0) || !std::isfinite(B) || !(fraction > 0 && fraction < 1))
        return NAN;
    // In multiples of B: qz/q under the centre falls steadily with depth, to 0
    // where it underflows. Bracket the depth, then halve the bracket until no
    // double lies inside it.
    double shallow = 0, deep = 1;
    while (exactCentreFactor(deep) > fraction && deep < 1e300)
        deep *= 2;
    for (;;) {
        const double mid = shallow + (deep - shallow) / 2;
        if (!(mid > shallow && mid < deep))
            break;
        (exactCentreFactor(mid) > fraction ? shallow : deep) = mid;
    }
    return deep * B;
}
