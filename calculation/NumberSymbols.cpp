/*
 * Copies the decimal point, group separator and signs of a locale.
 */
#include "NumberSymbols.h"

NumberSymbols NumberSymbols::of(const QLocale &locale)
{
    return {locale.decimalPoint(), locale.groupSeparator(), locale.negativeSign(),
            locale.positiveSign()};
}
