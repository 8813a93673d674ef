/*
 * Writes the text in the local 8-bit encoding to standard output or error and flushes, so any
 * short write or failed flush gives false.
 */
#include "Console_p.h"

#include <QByteArray>
#include <cstdio>

namespace Console {

bool writeStream(Kind kind, const QString &text)
{
    std::FILE *stream = kind == Kind::Answer ? stdout : stderr;
    const QByteArray bytes = text.toLocal8Bit();
    return std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream) ==
               size_t(bytes.size()) &&
           std::fflush(stream) == 0;
}

} // namespace Console
