#pragma once

#include <cmath>

// The fitted stress factor K = qz/q under the centre of a rigid square footing,
// as a function of B/z:  K = 1.002 - 1.33 * exp(-(B/z) / 1.379), at most 1.
namespace StressConstants {
inline constexpr double RatioDivisor = 1.379;  // 0x3FF610624DD2F1AA
inline constexpr double ConstantTerm = 1.002;  // 0x3FF0083126E978D5
inline constexpr double ExpCoefficient = 1.33; // 0x3FF547AE147AE148
inline constexpr double UpperLimit = 1.0;
} // namespace StressConstants

// K for the ratio B/z. There is no lower limit: K is negative for B/z < 0.3905.
// A negative ratio can drive exp beyond the range of a double; K is then -inf,
// which the factor stage of a row reports. Inline because it sits in the
// innermost loop; the calculation and everything that includes it build
// without floating-point contraction, so every step below is rounded on its
// own, in exactly this order.
inline double StressFactor(double ratio) noexcept
{
    using namespace StressConstants;
    const double x = (-ratio) / RatioDivisor;
    const double e = std::exp(x);
    double K = ConstantTerm - (ExpCoefficient * e);
    if (K > UpperLimit)
        K = UpperLimit;
    return K;
}
