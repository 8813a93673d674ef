#include "NumberReading.h"

#include "CalculationError.h"

#include <cmath>

namespace {

// Thousands separators are only ever ignored between two digits, so a stray
// separator at either end ("5,", ",5") keeps the text unreadable.
QString withoutGroupSeparators(QStringView text, const QString &group)
{
    if (group.isEmpty())
        return text.toString();
    QString result;
    result.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        if (text.mid(i).startsWith(group) && i > 0 && text[i - 1].isDigit() &&
            i + group.size() < text.size() && text[i + group.size()].isDigit()) {
            i += group.size();
            continue;
        }
        result += text[i];
        ++i;
    }
    return result;
}

} // namespace

std::optional<double> readNumber(QStringView text, const QLocale &locale)
{
    const QStringView trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;

    QLocale reader = locale;
    reader.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value =
        reader.toDouble(withoutGroupSeparators(trimmed, locale.groupSeparator()), &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

double readNumberOf(QStringView text, const QString &what, const QLocale &locale)
{
    if (const auto value = readNumber(text, locale))
        return *value;
    const QString message =
        text.trimmed().isEmpty()
            ? QStringLiteral("%1 is empty: type a number.").arg(what)
            : QStringLiteral("%1 is not a number: \"%2\".").arg(what, text.toString());
    throw CalculationError(CalculationError::Kind::Unreadable, message);
}
