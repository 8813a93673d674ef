// Any text in any of the locales: the reader gives a finite number or nothing.
#include "FuzzInput.h"
#include "NumberReading.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzInput input(data, size);
    const QLocale locale = input.locale();
    const QString text = input.text(64);
    const std::optional<double> value = readNumber(text, locale);
    if (value)
        FUZZ_ASSERT(std::isfinite(*value));
    return 0;
}
