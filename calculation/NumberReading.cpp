#include "NumberReading.h"

#include "CalculationError.h"
#include "UnicodeText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

// A message quotes at most this many characters of what was typed.
constexpr qsizetype QuotedLength = 40;

struct Digit
{
    int value = -1; // -1: not a digit
    qsizetype length = 1;
};

// The decimal digit of any script at text[i], which may be a surrogate pair.
Digit digitAt(QStringView text, qsizetype i)
{
    const UnicodeText::CodePoint c = UnicodeText::codePointAt(text, i);
    if (c.length == 0 || QChar::category(c.value) != QChar::Number_DecimalDigit)
        return {};
    return {QChar::digitValue(c.value), c.length};
}

// The text with every compatibility form as the character it stands for, and
// without invisible characters: "１０\u200B" is "10".
QString plainCharacters(QStringView text)
{
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const UnicodeText::CodePoint c = UnicodeText::codePointAt(text, i);
        if (const QString form = UnicodeText::compatibilityForm(c.value); !form.isEmpty())
            plain += form;
        else if (!UnicodeText::isInvisible(c.value))
            plain += text.sliced(i, c.length);
        i += c.length;
    }
    return plain;
}

// The length of whichever symbol stands at text[i], or 0.
qsizetype symbolAt(QStringView text, qsizetype i, const QString &own, const QStringList &others)
{
    const QStringView rest = text.sliced(i);
    if (!own.isEmpty() && rest.startsWith(own))
        return own.size();
    for (const QString &other : others) {
        if (rest.startsWith(other))
            return other.size();
    }
    return 0;
}

// The text in the notation that std::from_chars reads ("-1234.5e3"), or
// nothing when a character has no place in a number. Thousands separators are
// only dropped between two digits, so "5," and ",5" stay unreadable.
std::optional<std::string> plainNotation(QStringView text, const NumberSymbols &symbols)
{
    static const QStringList minusSigns{QStringLiteral("-"), QStringLiteral("\u2212")};
    static const QStringList plusSigns{QStringLiteral("+")};

    std::string plain;
    bool afterDigit = false;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        const bool signPlace = plain.empty() || plain.back() == 'e';
        qsizetype length = 0;
        if (const Digit digit = digitAt(text, i); digit.value >= 0) {
            plain += char('0' + digit.value);
            i += digit.length;
            afterDigit = true;
            continue;
        }
        if ((length = symbolAt(text, i, symbols.decimalPoint, symbols.otherDecimalPoints))) {
            plain += '.';
        } else if (afterDigit &&
                   (length =
                        symbolAt(text, i, symbols.groupSeparator, symbols.otherGroupSeparators)) &&
                   digitAt(text, i + length).value >= 0) {
            // dropped
        } else if (c == u'e' || c == u'E') {
            plain += 'e';
            length = 1;
        } else if (signPlace && (length = symbolAt(text, i, symbols.negativeSign, minusSigns))) {
            plain += '-';
        } else if (signPlace && (length = symbolAt(text, i, symbols.positiveSign, plusSigns))) {
            plain += '+';
        } else if (signPlace && UnicodeText::isDirectionMark(c.unicode()) && i + 1 < text.size() &&
                   (symbolAt(text, i + 1, symbols.negativeSign, minusSigns) ||
                    symbolAt(text, i + 1, symbols.positiveSign, plusSigns))) {
            length = 1; // an invisible mark that keeps the sign to the left of the digits
        } else {
            return std::nullopt;
        }
        i += length;
        afterDigit = false;
    }
    return plain;
}

// For a number that a double cannot hold: whether it is too large rather
// than too close to zero, from the place of its first significant digit.
bool beyondLargest(std::string_view plain)
{
    const auto e = plain.find('e');
    const std::string_view mantissa = plain.substr(0, e);
    long long exponent = 0;
    if (e != std::string_view::npos) {
        std::string_view digits = plain.substr(e + 1);
        const bool negative = !digits.empty() && digits.front() == '-';
        if (!digits.empty() && (digits.front() == '-' || digits.front() == '+'))
            digits.remove_prefix(1);
        for (const char d : digits)
            exponent = std::min(exponent * 10 + (d - '0'), 1'000'000'000LL);
        if (negative)
            exponent = -exponent;
    }
    const auto point = mantissa.find('.');
    const auto wholeEnd = point == std::string_view::npos ? mantissa.size() : point;
    const auto first = mantissa.find_first_of("123456789");
    // The power of ten of the first significant digit.
    const long long place =
        first < wholeEnd ? (long long)(wholeEnd - first) - 1 : -(long long)(first - wholeEnd);
    return place + exponent > 0;
}

QString quoted(QStringView text)
{
    if (text.size() <= QuotedLength)
        return text.toString();
    qsizetype cut = QuotedLength;
    if (text[cut - 1].isHighSurrogate())
        --cut;
    return text.first(cut).toString() + QChar(u'\u2026');
}

} // namespace

std::variant<double, Unreadable> interpretNumber(QStringView text, const NumberSymbols &symbols)
{
    const std::optional<std::string> plain =
        plainNotation(QStringView(plainCharacters(text.trimmed())).trimmed(), symbols);
    if (!plain || plain->empty())
        return Unreadable::NotANumber;
    // from_chars takes no plus sign in front of the number, only in the exponent.
    std::string_view digits = *plain;
    if (digits.front() == '+') {
        digits.remove_prefix(1);
        if (digits.empty() || digits.front() == '-')
            return Unreadable::NotANumber;
    }

    double value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value,
                                              std::chars_format::general);
    if (end != digits.data() + digits.size())
        return Unreadable::NotANumber;
    if (error == std::errc::result_out_of_range)
        return beyondLargest(digits) ? Unreadable::TooLarge : Unreadable::TooCloseToZero;
    if (error != std::errc() || !std::isfinite(value))
        return Unreadable::NotANumber;
    return value;
}

std::optional<double> readNumber(QStringView text, const NumberSymbols &symbols)
{
    const auto read = interpretNumber(text, symbols);
    if (const double *value = std::get_if<double>(&read))
        return *value;
    return std::nullopt;
}

std::optional<double> readNumber(QStringView text, const QLocale &locale)
{
    return readNumber(text, NumberSymbols::of(locale));
}

double readNumberOf(QStringView text, const QString &what, const NumberSymbols &symbols)
{
    const auto read = interpretNumber(text, symbols);
    if (const double *value = std::get_if<double>(&read))
        return *value;

    QString message;
    if (plainCharacters(text).trimmed().isEmpty()) {
        message = QStringLiteral("%1 is empty: type a number.").arg(what);
    } else {
        const char *problem = "is not a number";
        switch (std::get<Unreadable>(read)) {
        case Unreadable::TooLarge:
            problem = "is too large";
            break;
        case Unreadable::TooCloseToZero:
            problem = "is too close to zero";
            break;
        case Unreadable::NotANumber:
            break;
        }
        message = QStringLiteral("%1 %2: \"%3\".")
                      .arg(what, QLatin1String(problem), UnicodeText::visible(quoted(text)));
    }
    throw CalculationError(CalculationError::Kind::Unreadable, message);
}
