#include "UnicodeText.h"

namespace UnicodeText {

CodePoint codePointAt(QStringView text, qsizetype i)
{
    if (i >= text.size())
        return {};
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
        return {QChar::surrogateToUcs4(text[i], text[i + 1]), 2};
    return {text[i].unicode(), 1};
}

bool isInvisible(char32_t c)
{
    switch (c) {
    // Format characters drawn as signs that enclose or precede a number.
    case U'\u0600':     // Arabic number sign
    case U'\u0601':     // Arabic sign sanah
    case U'\u0602':     // Arabic footnote marker
    case U'\u0603':     // Arabic sign safha
    case U'\u0604':     // Arabic sign samvat
    case U'\u0605':     // Arabic number mark above
    case U'\u06DD':     // Arabic end of ayah
    case U'\u070F':     // Syriac abbreviation mark
    case U'\u0890':     // Arabic pound mark above
    case U'\u0891':     // Arabic piastre mark above
    case U'\u08E2':     // Arabic disputed end of ayah
    case U'\U000110BD': // Kaithi number sign
    case U'\U000110CD': // Kaithi number sign above
        return false;
    default:
        return QChar::category(c) == QChar::Other_Format;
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
        return QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_KC);
    default:
        return {};
    }
}

QString shortened(QStringView text, qsizetype length)
{
    if (text.size() <= length)
        return text.toString();
    qsizetype cut = length;
    if (text[cut - 1].isHighSurrogate())
        --cut;
    return text.first(cut).toString() + QChar(u'\u2026');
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
