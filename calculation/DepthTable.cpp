/*
 * Checks and fills the rows of a depth table. slot turns a 1-based depth number into its row and
 * throws NoSuchSlot outside 1..MaxDepths. computeRatio, computeFactor and computePressure each
 * fill one stage of a row, and they must run in that order: each reads what the previous one
 * stored. Each stage throws a CalculationError rather than store a result that is not finite.
 */
#include "DepthTable.h"

#include "CalculationError.h"
#include "NumberReading.h"
#include "StressFactor.h"

#include <cmath>

namespace {

const DepthRow &checkedSlot(const std::array<DepthRow, MaxDepths> &rows, int number)
{
    if (number < 1 || number > MaxDepths)
        throw CalculationError(CalculationError::Kind::NoSuchSlot,
                               QStringLiteral("There is no depth %1: at most %2 depths fit.")
                                   .arg(number)
                                   .arg(MaxDepths));
    // Numbers start at 1, so depth 1 is rows[0].
    return rows[static_cast<std::size_t>(number - 1)];
}

// Overflow of any stage: a result beyond the range of a double.
void requireFinite(double value, const QString &message)
{
    if (!std::isfinite(value))
        throw CalculationError(CalculationError::Kind::Overflow, message);
}

} // namespace

DepthRow &DepthTable::slot(int number)
{
    // One bounds check serves both overloads, and this overload reaches m_rows through a non-const
    // table.
    return const_cast<DepthRow &>(checkedSlot(m_rows, number));
}

const DepthRow &DepthTable::slot(int number) const
{
    return checkedSlot(m_rows, number);
}

void computeRatio(DepthRow &row, const QString &bText, const QString &depthName,
                  const NumberSymbols &symbols)
{
    const double B = readNumberOf(bText, QStringLiteral("The footing side B(m)"), symbols);
    const double z = readNumberOf(row.depthText, depthName, symbols);
    // Only exactly zero is rejected. A tiny depth such as z = 1e-310 with B = 10 makes B/z
    // infinite, which is caught next as Overflow.
    if (z == 0)
        throw CalculationError(CalculationError::Kind::ZeroDepth,
                               QStringLiteral("%1 must not be zero.").arg(depthName));
    const double ratio = B / z;
    requireFinite(ratio, QStringLiteral("The ratio B/z is beyond the range of numbers."));
    row.ratio = ratio;
}

void computeFactor(DepthRow &row)
{
    // Reads the ratio that computeRatio stored.
    const double K = StressFactor(row.ratio);
    requireFinite(K, QStringLiteral("The factor K is beyond the range of numbers: the depth is "
                                    "too close to zero."));
    row.K = K;
}

void computePressure(DepthRow &row, const QString &qText, const NumberSymbols &symbols)
{
    const double q = readNumberOf(qText, QStringLiteral("The footing pressure q(kPa)"), symbols);
    // Reads the K that computeFactor stored.
    const double qz = row.K * q;
    requireFinite(qz, QStringLiteral("The soil pressure qz is beyond the range of numbers."));
    row.qz = qz;
}
