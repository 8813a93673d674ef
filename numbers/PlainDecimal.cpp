/*
 * Reads the plain notation with std::from_chars in general format, keeping the value, how many
 * characters it took and its error.
 */
#include "PlainDecimal.h"

#include <charconv>

PlainDecimal readPlainDecimal(std::string_view plain)
{
    PlainDecimal read;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), read.value,
                                              std::chars_format::general);
    read.used = std::size_t(end - plain.data());
    read.error = error;
    return read;
}
