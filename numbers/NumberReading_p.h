#pragma once

// For tests: number reading without an error to raise.

#include "NumberReading.h"

#include <optional>

// What readNumberOf reads, or nothing where it would raise an error.
std::optional<double> readNumber(QStringView text, const NumberSymbols &symbols);
