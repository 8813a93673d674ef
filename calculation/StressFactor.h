#pragma once

// The fitted stress factor K = qz/q under the centre of a rigid square footing,
// as a function of B/z:  K = 1.002 - 1.33 * exp(-(B/z) / 1.379), at most 1.
namespace StressConstants {
inline constexpr double RatioDivisor = 1.379;  // 0x3FF610624DD2F1AA
inline constexpr double ConstantTerm = 1.002;  // 0x3FF0083126E978D5
inline constexpr double ExpCoefficient = 1.33; // 0x3FF547AE147AE148
inline constexpr double UpperLimit = 1.0;
} // namespace StressConstants

// K for the ratio B/z. There is no lower limit: K is negative for B/z < 0.3905.
// Raises CalculationError (Overflow) when a negative ratio drives exp beyond
// the range of a double.
double StressFactor(double ratio);
