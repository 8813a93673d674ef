// Any text in any of the regions: the reader gives a finite number or nothing.
// And any number the program writes in a region reads back there as itself,
// within half a unit of the last place shown.
#include "FuzzInput.h"
#include "NumberPatterns.h"
#include "NumberReading_p.h"
#include "ResultsFile.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzInput input(data, size);
    const NumberSymbols symbols = NumberSymbols::of(input.locale());
    const QString text = input.text(64);
    const std::optional<double> value = readNumber(text, symbols);
    if (value)
        FUZZ_ASSERT(std::isfinite(*value));

    const double number = input.anyDouble();
    const auto pattern = static_cast<NumberPattern>(input.byte() % 3);
    const bool inFile = input.byte() & 1;
    if (!std::isfinite(number))
        return 0;
    const QString written =
        formatNumber(number, pattern, inFile ? resultsFileSymbols(symbols) : symbols);
    if (written.isEmpty()) {
        FUZZ_ASSERT(pattern == NumberPattern::Whole && std::fabs(number) < 0.5 + 1e-15);
        return 0;
    }
    const std::optional<double> back = readNumber(written, symbols);
    FUZZ_ASSERT(back);
    const double half = pattern == NumberPattern::Whole ? 0.5 : 0.005;
    FUZZ_ASSERT(std::fabs(*back - number) <= half + std::fabs(number) * 4e-16);
    return 0;
}
