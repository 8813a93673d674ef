/*
 * Computes the stress factor K from B/z and caps it at UpperLimit.
 */
#include "StressFactor.h"

#include "CalculationError.h"

#include <cmath>

using namespace StressConstants;

double StressFactor(double ratio)
{
    // Kept in exactly this order, each step rounded on its own.
    const double x = (-ratio) / RatioDivisor;
    const double e = std::exp(x);
    double K = ConstantTerm - (ExpCoefficient * e);
    if (K > UpperLimit)
        K = UpperLimit;
    // A NaN ratio or an overflowing exp leaves K non-finite even after the cap, so this raises; a
    // ratio of 1.379 instead gives exp(-1) and K ≈ 0.513.
    if (!std::isfinite(K)) [[unlikely]]
        throw CalculationError(CalculationError::Kind::Overflow,
                               QStringLiteral("The factor K is beyond the range of numbers: the "
                                              "depth z(m) is too close to zero."));
    return K;
}
