#include "PlainDecimal.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

// Emscripten's C++ library has no std::from_chars for double. Its C library's
// strtod reads the same plain notation the same way (a '.' in every region),
// and says ERANGE where from_chars says result_out_of_range: beyond the
// largest double, or so near zero that the value would be 0. A denormal
// number it also marks is a value from_chars gives.
PlainDecimal readPlainDecimal(std::string_view plain)
{
    PlainDecimal read;
    const std::string text(plain); // strtod reads up to a terminating 0
    char *end = nullptr;
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    read.used = std::size_t(end - text.c_str());
    if (read.used == 0)
        read.error = std::errc::invalid_argument;
    else if (errno == ERANGE && (value == 0 || std::isinf(value)))
        read.error = std::errc::result_out_of_range;
    else
        read.value = value;
    return read;
}
