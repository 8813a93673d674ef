#include "NumberPatterns.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace {

int decimalsOf(NumberPattern pattern)
{
    return pattern == NumberPattern::Whole ? 0 : 2;
}

std::string fixedDigits(double magnitude, int decimals)
{
    char buffer[400]; // DBL_MAX has 309 digits before the point
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                 std::chars_format::fixed, decimals);
    return std::string(buffer, r.ptr);
}

// |value| rounded to `decimals` places as an exact digit string with '.' as
// the separator, e.g. "0.36", "100".
std::string roundedMagnitude(double magnitude, int decimals)
{
    // Correctly rounded from the exact binary value, but an exact tie goes to even.
    std::string digits = fixedDigits(magnitude, decimals);

    // A value exactly halfway at `decimals` places is an odd multiple of
    // 2^-(decimals+1): only then can it be a tie, and only then is the printout
    // with one more place exact, so its last digit tells.
    const double shifted = std::ldexp(magnitude, decimals + 1);
    if (shifted != std::floor(shifted))
        return digits;
    const std::string longer = fixedDigits(magnitude, decimals + 1);
    // It went down to even: take it away from zero. Its last digit is even,
    // so one more in the last place never carries.
    if (longer.back() == '5' && longer.compare(0, digits.size(), digits) == 0)
        ++digits.back();
    return digits;
}

// Latin digits written with the region's own, whose 1 to 9 follow its 0.
void appendDigits(QString &text, std::string_view latin, const QString &zero)
{
    if (zero == u"0" || zero.isEmpty()) {
        text += QLatin1String(latin.data(), qsizetype(latin.size()));
        return;
    }
    const char32_t base =
        zero.size() == 2 ? QChar::surrogateToUcs4(zero[0], zero[1]) : zero[0].unicode();
    for (const char d : latin) {
        const char32_t digit = base + char32_t(d - '0');
        text += QStringView(QChar::fromUcs4(digit));
    }
}

} // namespace

QString formatNumber(double value, NumberPattern pattern, const NumberSymbols &symbols)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");

    const int decimals = decimalsOf(pattern);
    std::string digits = roundedMagnitude(std::fabs(value), decimals);

    const bool zero = digits.find_first_not_of("0.") == std::string::npos;
    if (zero && pattern == NumberPattern::Whole)
        return QString();
    if (pattern == NumberPattern::Fraction2 && digits.starts_with("0."))
        digits.erase(0, 1);

    QString text;
    if (value < 0 && !zero)
        text += symbols.negativeSign;
    const auto point = digits.find('.');
    appendDigits(text, std::string_view(digits).substr(0, point), symbols.zeroDigit);
    if (point != std::string::npos) {
        text += symbols.decimalPoint;
        appendDigits(text, std::string_view(digits).substr(point + 1), symbols.zeroDigit);
    }
    return text;
}
