/*
 * Builds the symbols for one locale: it copies the locale's five symbols, then adds the alternates
 * people type. That means an ASCII point beside a non-ASCII decimal sign, and other spaces or an
 * apostrophe beside a space or U+2019 group separator.
 */
#include "NumberSymbols.h"

namespace {

bool isAscii(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() > 0x7F)
            return false;
    }
    return true;
}

} // namespace

NumberSymbols NumberSymbols::of(const QLocale &locale)
{
    NumberSymbols symbols{locale.decimalPoint(),
                          locale.groupSeparator(),
                          locale.negativeSign(),
                          locale.positiveSign(),
                          locale.zeroDigit(),
                          {},
                          {}};

    // A region that groups digits with "." gets no alternate point, so "." is never both a group
    // separator and a decimal point.
    if (!isAscii(symbols.decimalPoint) && symbols.groupSeparator != QLatin1String("."))
        symbols.otherDecimalPoints << QStringLiteral(".");

    const QString &group = symbols.groupSeparator;
    if (group.size() == 1 && group[0].isSpace()) {
        symbols.otherGroupSeparators << QStringLiteral(" ") << QStringLiteral("\u00A0")
                                     << QStringLiteral("\u202F");
    } else if (group == QStringLiteral("\u2019")) {
        symbols.otherGroupSeparators << QStringLiteral("'");
    }
    return symbols;
}
