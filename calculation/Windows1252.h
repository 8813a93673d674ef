#pragma once

#include <QByteArray>
#include <QStringView>

// Encodes text as Windows-1252, one byte per character. A character that the
// code page lacks, and any control character (it would break the line and
// column layout of a text file), becomes "?". A surrogate pair is one character.
QByteArray toWindows1252(QStringView text);
