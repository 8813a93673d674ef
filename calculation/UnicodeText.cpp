/*
 * Reads text one code point at a time, a valid surrogate pair counting as one, and sorts
 * characters into direction marks, invisible ones and compatibility forms of a plain character.
 * visible() walks the text with codePointAt and escapes what cannot be seen.
 */
#include "UnicodeText.h"

namespace UnicodeText {

CodePoint codePointAt(QStringView text, qsizetype i)
{
    if (i >= text.size())
        return {};
    // A lone or reversed surrogate is taken as a single unit of length 1.
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
        return {QChar::surrogateToUcs4(text[i], text[i + 1]), 2};
    return {text[i].unicode(), 1};
}

bool isDirectionMark(char32_t c)
{
    return c == U'\u200E' || c == U'\u200F' || c == U'\u061C';
}

bool isInvisible(char32_t c)
{
    switch (c) {
    case U'\u200B': // zero-width space
    case U'\u200C': // zero-width non-joiner
    case U'\u200D': // zero-width joiner
    case U'\u2060': // word joiner
    case U'\uFEFF': // byte-order mark, or zero-width no-break space
        return true;
    default:
        return false;
    }
}

QString compatibilityForm(char32_t c)
{
    switch (QChar::decompositionTag(c)) {
    case QChar::Wide:
    case QChar::Narrow:
    case QChar::Small:
    case QChar::Font:
    case QChar::NoBreak:
    case QChar::Compat:
        // Only these decomposition tags count; the one character is NFKC-normalized into what it
        // stands for.
        return QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_KC);
    default:
        return {};
    }
}

QString visible(QStringView text)
{
    QString shown;
    for (qsizetype i = 0; i < text.size();) {
        const CodePoint c = codePointAt(text, i);
        const QChar::Category category = QChar::category(c.value);
        if (category == QChar::Other_Format || category == QChar::Other_Control) {
            const bool wide = c.value > 0xFFFF;
            shown +=
                (wide ? QStringLiteral("\\U") : QStringLiteral("\\u")) +
                QString::number(uint(c.value), 16).toUpper().rightJustified(wide ? 8 : 4, u'0');
        } else {
            shown += text.sliced(i, c.length);
        }
        i += c.length;
    }
    return shown;
}

} // namespace UnicodeText
