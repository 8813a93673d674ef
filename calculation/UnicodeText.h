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

// The invisible marks that set the direction of the text around signs and
// numbers: left-to-right, right-to-left and the Arabic letter mark.
bool isDirectionMark(char32_t c);

// Invisible characters that a copy from a web page or another program leaves
// in a number: zero-width space, joiners, word joiner, byte-order mark.
bool isInvisible(char32_t c);

// A full-width, half-width, small, styled or spacing form stands for a plain
// character: "２", "．", "ｅ", "－", U+2009. Gives what it stands for, or
// nothing when `c` is not such a form. Superscripts, subscripts, fractions and
// circled forms are not plain characters: "10²" is not 102.
QString compatibilityForm(char32_t c);

// The text as a person reads it in a message: invisible and control
// characters as \uXXXX, so that what cannot be read can be seen.
QString visible(QStringView text);

} // namespace UnicodeText
