#pragma once

#include <QByteArray>
#include <QStringView>
#include <optional>

// The Windows-1252 byte of a character, if the code page has it. Control
// characters have none: they would break the line and column layout of a
// text file.
std::optional<char> windows1252Byte(char32_t c);

// Encodes text as Windows-1252, one byte per character. Numbers typed in
// another script keep their meaning: decimal digits of any script become
// Latin digits, the Arabic decimal and thousands signs become "." and ",",
// U+2212 becomes "-", full-width and other plain forms become the character
// they stand for, and invisible marks are left out. A space the code page
// lacks becomes a space (0xA0 for the no-break kinds), and a tab stays a tab.
// Any other character that the code page lacks becomes "?". A surrogate pair
// is one character.
QByteArray toWindows1252(QStringView text);
