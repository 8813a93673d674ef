#include "CalculationError.h"
#include "NumberReading_p.h"
#include "PlainDecimal.h"
#include "UnicodeText.h"

#include <cmath>
#include <limits>
#include <string>
#include <variant>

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

// One piece of a typed number: the character it adds to the notation that
// std::from_chars reads (none for a group separator or a mark), its length in
// the text, and whether it is a digit. A length of 0: no place in a number.
struct Piece
{
    char plain = 0;
    qsizetype length = 0;
    bool digit = false;
};

Piece pieceAt(QStringView text, qsizetype i, const NumberSymbols &symbols, bool signPlace,
              bool afterDigit)
{
    static const QStringList minusSigns{QStringLiteral("-"), QStringLiteral("\u2212")};
    static const QStringList plusSigns{QStringLiteral("+")};

    if (const Digit digit = digitAt(text, i); digit.value >= 0)
        return {char('0' + digit.value), digit.length, true};
    if (const qsizetype point = symbolAt(text, i, symbols.decimalPoint, symbols.otherDecimalPoints))
        return {'.', point};
    // Thousands separators only count between two digits, so "5," and ",5" stay unreadable.
    const qsizetype group = symbolAt(text, i, symbols.groupSeparator, symbols.otherGroupSeparators);
    if (afterDigit && group > 0 && digitAt(text, i + group).value >= 0)
        return {0, group};
    if (text[i] == u'e' || text[i] == u'E')
        return {'e', 1};
    if (!signPlace)
        return {};
    const qsizetype minus = symbolAt(text, i, symbols.negativeSign, minusSigns);
    if (minus > 0)
        return {'-', minus};
    const qsizetype plus = symbolAt(text, i, symbols.positiveSign, plusSigns);
    if (plus > 0)
        return {'+', plus};
    return {};
}

// The text in the notation that std::from_chars reads ("-1234.5e3"), or
// nothing when a character has no place in a number.
std::optional<std::string> plainNotation(QStringView text, const NumberSymbols &symbols)
{
    std::string plain;
    bool afterDigit = false;
    for (qsizetype i = 0; i < text.size();) {
        const bool signPlace = plain.empty() || plain.back() == 'e';
        const Piece piece = pieceAt(text, i, symbols, signPlace, afterDigit);
        if (piece.length == 0)
            return std::nullopt;
        if (piece.plain != 0)
            plain += piece.plain;
        afterDigit = piece.digit;
        i += piece.length;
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

// Why a text gives no number.
enum class Unreadable {
    NotANumber,
    TooLarge,       // beyond the range of a double: 1e400
    TooCloseToZero, // a number, but too small for a double: 1e-400
};

std::variant<double, Unreadable> interpretNumber(QStringView text, const NumberSymbols &symbols)
{
    const std::optional<std::string> plain =
        plainNotation(QStringView(plainCharacters(text)).trimmed(), symbols);
    if (!plain || plain->empty())
        return Unreadable::NotANumber;
    // from_chars takes no plus sign in front of the number, only in the exponent.
    std::string_view digits = *plain;
    if (digits.front() == '+') {
        digits.remove_prefix(1);
        if (digits.empty() || digits.front() == '-')
            return Unreadable::NotANumber;
    }

    const PlainDecimal read = readPlainDecimal(digits);
    if (read.used != digits.size())
        return Unreadable::NotANumber;
    if (read.error == std::errc::result_out_of_range)
        return beyondLargest(digits) ? Unreadable::TooLarge : Unreadable::TooCloseToZero;
    if (read.error != std::errc() || !std::isfinite(read.value))
        return Unreadable::NotANumber;
    return read.value;
}

} // namespace

std::optional<double> readNumber(QStringView text, const NumberSymbols &symbols)
{
    const auto read = interpretNumber(text, symbols);
    if (const double *value = std::get_if<double>(&read))
        return *value;
    return std::nullopt;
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
                      .arg(what, QLatin1String(problem),
                           UnicodeText::visible(UnicodeText::shortened(text, QuotedLength)));
    }
    throw CalculationError(CalculationError::Kind::Unreadable, message);
}
