#include "Windows1252.h"

#include "UnicodeText.h"

#include <QChar>
#include <array>

namespace {

// Code points of bytes 0x80..0x9F; 0 where the code page leaves the byte unused.
constexpr std::array<char16_t, 32> HighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

bool isNoBreakSpace(char32_t c)
{
    return c == U'\u2007' || c == U'\u202F'; // figure space, narrow no-break space
}

// What stands in for a character that the code page lacks; 0 for nothing.
char standIn(char32_t c)
{
    if (QChar::category(c) == QChar::Number_DecimalDigit)
        return char('0' + QChar::digitValue(c));
    if (UnicodeText::isInvisible(c))
        return 0;
    if (QChar::category(c) == QChar::Separator_Space)
        return isNoBreakSpace(c) ? '\xA0' : ' ';
    switch (c) {
    case U'\t':
        return '\t';
    case U'\u066B': // Arabic decimal separator
        return '.';
    case U'\u066C': // Arabic thousands separator
        return ',';
    case U'\u2212': // minus sign
        return '-';
    default:
        break;
    }
    // A full-width or other plain form, as the one character it stands for.
    if (const QString form = UnicodeText::compatibilityForm(c); form.size() == 1) {
        if (const std::optional<char> byte = windows1252Byte(form[0].unicode()))
            return *byte;
    }
    return '?';
}

} // namespace

std::optional<char> windows1252Byte(char32_t c)
{
    if ((c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (std::size_t i = 0; i < HighControls.size(); ++i) {
        if (HighControls[i] != 0 && HighControls[i] == c)
            return static_cast<char>(0x80 + i);
    }
    return std::nullopt;
}

QByteArray toWindows1252(QStringView text)
{
    QByteArray bytes;
    for (qsizetype i = 0; i < text.size();) {
        const UnicodeText::CodePoint c = UnicodeText::codePointAt(text, i);
        if (const std::optional<char> byte = windows1252Byte(c.value))
            bytes += *byte;
        else if (const char other = standIn(c.value))
            bytes += other;
        i += c.length;
    }
    return bytes;
}
