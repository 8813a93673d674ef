#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

// The regional symbols that numbers are read and written with, taken from a
// locale once: asking the system locale for them on every number is slow.
struct NumberSymbols
{
    QString decimalPoint;
    QString groupSeparator;
    QString negativeSign;
    QString positiveSign;
    QString zeroDigit; // the region's own 0; its 1 to 9 follow it in Unicode

    // What a person types besides the region's own symbols: "." where the
    // region's decimal sign is not ASCII; a plain space, U+00A0 and U+202F
    // where the region groups digits with a space of any kind; "'" where it
    // groups them with U+2019.
    QStringList otherDecimalPoints;
    QStringList otherGroupSeparators;

    static NumberSymbols of(const QLocale &locale);
};
