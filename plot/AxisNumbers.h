#pragma once

#include "NumberSymbols.h"

#include <QString>
#include <vector>

class QFontMetricsF;

// Numbers as the axes and the titles write them, in the region's digits and
// signs.
namespace AxisNumbers {

// Whole where it is whole, otherwise with two decimals.
QString text(double value, const NumberSymbols &symbols);
// The widest of `values` so written.
double widest(const std::vector<double> &values, const QFontMetricsF &metrics,
              const NumberSymbols &symbols);
// A value with one decimal, as an isobar is named: "0,5", "٠٫٥".
QString tenths(double value, const NumberSymbols &symbols);

} // namespace AxisNumbers
