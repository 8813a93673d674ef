/*
 * Writes axis and isobar numbers in the region's symbols through formatNumber, and measures the
 * widest so that an axis can leave room for its numbers.
 */
#include "AxisNumbers.h"

#include "NumberPatterns.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

namespace AxisNumbers {

QString text(double value, const NumberSymbols &symbols)
{
    // A whole value such as 3.0 goes through Whole, while 2.5 goes through Fixed2 and gives 2.50
    // with the region's decimal separator.
    if (value == std::round(value)) {
        const QString whole = formatNumber(value, NumberPattern::Whole, symbols);
        // "###" leaves zero empty; an axis says 0 in the region's digit.
        return whole.isEmpty() ? symbols.zeroDigit : whole;
    }
    return formatNumber(value, NumberPattern::Fixed2, symbols);
}

double widest(const std::vector<double> &values, const QFontMetricsF &metrics,
              const NumberSymbols &symbols)
{
    double widest = 0;
    for (const double value : values)
        widest = std::max(widest, metrics.horizontalAdvance(text(value, symbols)));
    return widest;
}

QString tenths(double value, const NumberSymbols &symbols)
{
    // Rounds to a count of tenths and writes its whole part, then the last digit as an offset from
    // the region's zero. For 0.5 the count is 5, the whole part 0 (the zero digit), and the digit
    // is zero + 5.
    const long count = std::lround(value * 10);
    const QChar zero = symbols.zeroDigit.isEmpty() ? QChar(u'0') : symbols.zeroDigit.front();
    const QString whole = text(double(count / 10), symbols);
    return whole + symbols.decimalPoint + QChar(char16_t(zero.unicode() + count % 10));
}

} // namespace AxisNumbers
