// Any double in any pattern: plain text that reads back as the value rounded.
#include "FuzzInput.h"
#include "NumberPatterns.h"

#include <charconv>
#include <cmath>
#include <string>

// Formats a fuzzed double in a fuzzed pattern with either de_DE or C symbols, then checks the
// text. Non-finite values must come out as one of three fixed words. Finite ones may hold only a
// leading minus, Latin digits and the locale's separator, and must parse back close to the value.
// A failed check aborts through FUZZ_ASSERT.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzInput input(data, size);
    const double value = input.anyDouble();
    const auto pattern = static_cast<NumberPattern>(input.byte() % 3);
    const bool german = input.byte() & 1;
    const QLocale locale = german ? QLocale(QStringLiteral("de_DE")) : QLocale::c();
    const QString text = formatNumber(value, pattern, NumberSymbols::of(locale));

    if (!std::isfinite(value)) {
        FUZZ_ASSERT(text == "NaN" || text == "Infinity" || text == "-Infinity");
        return 0;
    }

    // Only a leading minus, digits and at most one separator, with two places after it.
    std::string plain;
    int separators = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'-') {
            FUZZ_ASSERT(i == 0);
            plain += '-';
        } else if (c == (german ? u',' : u'.')) {
            ++separators;
            // The separator must be third from the end, leaving exactly two digits after it:
            // "-1,25" has size 5 and its comma at index 2.
            FUZZ_ASSERT(i == text.size() - 3);
            plain += '.';
        } else {
            FUZZ_ASSERT(c >= u'0' && c <= u'9');
            plain += char(c.unicode());
        }
    }
    FUZZ_ASSERT(separators == (pattern == NumberPattern::Whole ? 0 : 1));
    if (pattern == NumberPattern::Fixed2)
        FUZZ_ASSERT(text.indexOf(german ? u',' : u'.') > (text.startsWith(u'-') ? 1 : 0));

    // Reads back within half a unit of the last place of the value.
    const double half = pattern == NumberPattern::Whole ? 0.5 : 0.005;
    double shown = 0;
    // A Whole pattern may give empty text; then shown stays 0, which passes only while the value
    // is within 0.5 of zero.
    if (!(pattern == NumberPattern::Whole && text.isEmpty())) {
        std::string digits = plain == "-" ? std::string("0") : plain;
        if (digits.starts_with("-."))
            digits.insert(1, "0");
        else if (digits.starts_with("."))
            digits.insert(0, "0");
        const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), shown);
        FUZZ_ASSERT(result.ec == std::errc() && result.ptr == digits.data() + digits.size());
    }
    // The slack grows with the value to cover double rounding: for 1e20 it adds about 40000.
    const double slack = half + std::fabs(value) * 4e-16;
    FUZZ_ASSERT(std::fabs(shown - value) <= slack);
    if (text.startsWith(u'-'))
        FUZZ_ASSERT(value < 0 && shown != 0);
    return 0;
}
