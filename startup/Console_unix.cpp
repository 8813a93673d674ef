#include "Console_p.h"

namespace Console {

// A POSIX program always has its streams, whoever started it.
bool tell(Kind kind, const QString &text)
{
    return writeStream(kind, text);
}

QString pluginFailedAdvice(const std::optional<QString> &)
{
    return QStringLiteral("Dravik could not open its window with that window system; start it "
                          "from a desktop session, or choose another with -platform (xcb, "
                          "wayland).\n");
}

} // namespace Console
