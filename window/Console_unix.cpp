/*
 * Writes text to the terminal in the locale's encoding: answers go to standard output and
 * everything else to standard error.
 */
#include "Console.h"

#include <QByteArray>
#include <cstdio>

namespace Console {

bool tell(Kind kind, const QString &text)
{
    std::FILE *stream = kind == Kind::Answer ? stdout : stderr;
    const QByteArray bytes = text.toLocal8Bit();
    // True only when every byte was written and the stream flushed; a failed write or flush gives
    // false.
    return std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream) ==
               size_t(bytes.size()) &&
           std::fflush(stream) == 0;
}

QString pluginFailedAdvice()
{
    return QStringLiteral("Dravik could not open its window with that window system; start it "
                          "from a desktop session, or choose another with -platform (xcb, "
                          "wayland).\n");
}

} // namespace Console
