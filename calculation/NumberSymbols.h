#pragma once

#include <QLocale>
#include <QString>

// The regional symbols that numbers are read and written with, taken from a
// locale once: asking the system locale for them on every number is slow.
struct NumberSymbols
{
    QString decimalPoint;
    QString groupSeparator;
    QString negativeSign;
    QString positiveSign;

    static NumberSymbols of(const QLocale &locale);
};
