#pragma once

#include "NumberSymbols.h"

#include <QString>

// The three ways the program writes a number. All write it as the region
// does, with its digits, its decimal separator and its minus sign in front of
// negative values, and without digit grouping. The results file writes with
// resultsFileSymbols() (ResultsFile.h).
//
// Rounding is to the nearest, halves away from zero, judged on the exact
// binary value of the double (0.125 gives 0.13, 2.5 gives 3, while 1.005, stored
// as 1.00499999..., gives 1.00). A value that rounds to zero never carries a minus
// sign. Values that are not finite come out as "NaN", "Infinity" or "-Infinity".
enum class NumberPattern {
    Fixed2,    // "#0.00": 0.69, 69.01, 0.00, -4.24
    Fraction2, // "##.00": .36, 1.00, .00, -.04
    Whole,     // "###":   36, 100, -4, and "" for a value that rounds to zero
};

QString formatNumber(double value, NumberPattern pattern, const NumberSymbols &symbols);
