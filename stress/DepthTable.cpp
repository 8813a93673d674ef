/*
 * Fills a fixed table of up to MaxDepths rows from text: each row's depth gives the ratio B/z,
 * then K from StressFactor, then qz = K·q. Rows are numbered from 1, and slot refuses any number
 * outside 1..MaxDepths with NoSuchSlot. Each stage runs over all rows before the next begins, so a
 * bad entry in an earlier stage is reported before any later stage touches a row. Every stage
 * throws CalculationError rather than store an infinite or NaN result.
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
    // The const_cast only removes the const that checkedSlot adds; m_rows is not const in this
    // overload.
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
    // Zero is refused before dividing; a tiny nonzero z can still overflow, as B = 1e300 and z =
    // 1e-10 give 1e310, which requireFinite catches.
    if (z == 0)
        throw CalculationError(CalculationError::Kind::ZeroDepth,
                               QStringLiteral("%1 must not be zero.").arg(depthName));
    const double ratio = B / z;
    requireFinite(ratio, QStringLiteral("The ratio B/z is beyond the range of numbers."));
    row.ratio = ratio;
}

void computeFactor(DepthRow &row)
{
    const double K = StressFactor(row.ratio);
    requireFinite(K, QStringLiteral("The factor K is beyond the range of numbers: the depth is "
                                    "too close to zero."));
    row.K = K;
}

void computePressure(DepthRow &row, const QString &qText, const NumberSymbols &symbols)
{
    const double q = readNumberOf(qText, QStringLiteral("The footing pressure q(kPa)"), symbols);
    // For example K = 0.5 and q = 100 kPa give qz = 50 kPa.
    const double qz = row.K * q;
    requireFinite(qz, QStringLiteral("The soil pressure qz is beyond the range of numbers."));
    row.qz = qz;
}

void computeRows(DepthTable &table, int n, const QString &qText, const QString &bText,
                 const QString &depthName, const NumberSymbols &symbols)
{
    // B is read again for each row, so a B that cannot be read fails at row 1's ratio.
    for (int i = 1; i <= n; ++i)
        computeRatio(table.slot(i), bText, depthName, symbols);
    for (int i = 1; i <= n; ++i)
        computeFactor(table.slot(i));
    for (int i = 1; i <= n; ++i)
        computePressure(table.slot(i), qText, symbols);
}

DepthTable tableOfRun(const QStringList &depths, const QString &qText, const QString &bText,
                      const NumberSymbols &symbols)
{
    DepthTable table;
    // A list longer than MaxDepths makes slot throw here, before any row is computed.
    for (int i = 1; i <= depths.size(); ++i)
        table.slot(i).depthText = depths[i - 1];
    // Only the first n rows are computed; the others keep their default values.
    computeRows(table, int(depths.size()), qText, bText, QStringLiteral("The depth z(m)"), symbols);
    return table;
}
