#pragma once

#include "NumberSymbols.h"

#include <QString>
#include <QStringView>

// Reads a typed number the way the user's regional settings write it: spaces
// around it are ignored, a sign and an exponent with E are accepted, the decimal
// separator marks the fraction and the thousands separator is dropped between
// digits ("2,5" reads as 25 where the decimal separator is a point). Digits may
// be those of any script (Arabic-Indic, Devanagari, fullwidth, ...), and the
// separators as people type them (see NumberSymbols). Anything that is not a
// finite number (empty text, "inf", "nan", 1e999) raises CalculationError
// (Unreadable) naming the quantity, e.g. "The depth z(m)", and quoting the
// text, shortened if long.
double readNumberOf(QStringView text, const QString &what, const NumberSymbols &symbols);
