#pragma once

#include <cstddef>
#include <string_view>
#include <system_error>

// A number in the plain notation NumberReading builds ("-1234.5e3": digits, a
// '.', an 'e' and signs, nothing else), read as std::from_chars reads it in
// its general format: the value, how many characters it took, and
// result_out_of_range where a double holds no value that near (too large, or
// so close to zero that it would read as 0).
struct PlainDecimal
{
    double value = 0;
    std::size_t used = 0;
    std::errc error = std::errc();
};

PlainDecimal readPlainDecimal(std::string_view plain);
