#include "NumberReading.h"

#include "CalculationError.h"

#include <charconv>
#include <cmath>
#include <string>

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool startsWithAt(QStringView text, qsizetype at, const QString &symbol)
{
    return !symbol.isEmpty() && text.sliced(at).startsWith(symbol);
}

// The text in the notation that std::from_chars reads ("-1234.5e3"), or
// nothing when a character has no place in a number. Thousands separators are
// only dropped between two digits, so "5," and ",5" stay unreadable.
std::optional<std::string> plainNotation(QStringView text, const NumberSymbols &symbols)
{
    std::string plain;
    plain.reserve(std::size_t(text.size()));
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        const bool signPlace = plain.empty() || plain.back() == 'e';
        if (isAsciiDigit(c)) {
            plain += char(c.unicode());
            ++i;
        } else if (startsWithAt(text, i, symbols.decimalPoint)) {
            plain += '.';
            i += symbols.decimalPoint.size();
        } else if (startsWithAt(text, i, symbols.groupSeparator) && i > 0 &&
                   isAsciiDigit(text[i - 1]) && i + symbols.groupSeparator.size() < text.size() &&
                   isAsciiDigit(text[i + symbols.groupSeparator.size()])) {
            i += symbols.groupSeparator.size();
        } else if (c == u'e' || c == u'E') {
            plain += 'e';
            ++i;
        } else if (signPlace && (c == u'-' || startsWithAt(text, i, symbols.negativeSign))) {
            plain += '-';
            i += c == u'-' ? 1 : symbols.negativeSign.size();
        } else if (signPlace && (c == u'+' || startsWithAt(text, i, symbols.positiveSign))) {
            plain += '+';
            i += c == u'+' ? 1 : symbols.positiveSign.size();
        } else {
            return std::nullopt;
        }
    }
    return plain;
}

} // namespace

std::optional<double> readNumber(QStringView text, const NumberSymbols &symbols)
{
    std::optional<std::string> plain = plainNotation(text.trimmed(), symbols);
    if (!plain || plain->empty())
        return std::nullopt;
    // from_chars takes no plus sign in front of the number, only in the exponent.
    std::string_view digits = *plain;
    if (digits.front() == '+') {
        digits.remove_prefix(1);
        if (digits.empty() || digits.front() == '-')
            return std::nullopt;
    }

    double value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value,
                                              std::chars_format::general);
    if (error != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> readNumber(QStringView text, const QLocale &locale)
{
    return readNumber(text, NumberSymbols::of(locale));
}

double readNumberOf(QStringView text, const QString &what, const NumberSymbols &symbols)
{
    if (const auto value = readNumber(text, symbols))
        return *value;
    const QString message =
        text.trimmed().isEmpty()
            ? QStringLiteral("%1 is empty: type a number.").arg(what)
            : QStringLiteral("%1 is not a number: \"%2\".").arg(what, text.toString());
    throw CalculationError(CalculationError::Kind::Unreadable, message);
}
