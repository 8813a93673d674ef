#pragma once

#include <QString>
#include <QStringView>

// The few facts about Unicode text that both reading numbers and writing the
// results file need, so that the two agree on every character.
namespace UnicodeText {

// One character of a text: a surrogate pair counts as one.
struct CodePoint
{
    char32_t value = 0;
    qsizetype length = 0; // in UTF-16 units; 0 past the end
};
CodePoint codePointAt(QStringView text, qsizetype i);

// Characters with no look of their own that a copy from a web page, a
// right-to-left document or another program leaves in a number: direction
// marks, isolates and embeddings, zero-width spaces and joiners, the soft
// hyphen, invisible operators, the byte-order mark (every format character).
// The signs that stand visibly before a number (U+0600..U+0605, U+06DD, ...)
// are not among them.
bool isInvisible(char32_t c);

// A full-width, half-width, small, styled or spacing form stands for a plain
// character: "２", "．", "ｅ", "－", U+2009. Gives what it stands for, or
// nothing when `c` is not such a form. Superscripts, subscripts, fractions and
// circled forms are not plain characters: "10²" is not 102.
QString compatibilityForm(char32_t c);

// The text cut to at most `length` UTF-16 units and an ellipsis, where it is
// longer, without splitting a surrogate pair: a long text quoted in a message.
QString shortened(QStringView text, qsizetype length);

// The text as a person reads it in a message: invisible and control
// characters as \uXXXX, so that what cannot be read can be seen.
QString visible(QStringView text);

} // namespace UnicodeText
