#include "QtStartArguments.h"

#include <QDir>
#include <QtGlobal>

namespace QtStartArguments {

namespace {

// The window system Qt starts when none is asked for: Windows' own there; on
// Linux X11's, unless the session is Wayland's, which Qt then tries first.
QString systemPlatform()
{
#ifdef Q_OS_WIN
    return QStringLiteral("windows");
#else
    if (qEnvironmentVariableIsSet("WAYLAND_DISPLAY") || qgetenv("XDG_SESSION_TYPE") == "wayland")
        return QStringLiteral("wayland;xcb");
    return QStringLiteral("xcb");
#endif
}

struct Taken
{
    std::optional<QString> platformAsked;
    std::optional<IconFile> icon; // the last icon taken, path or theme name
};

// Qt's own walk over the arguments as it starts the window system.
Taken walk(const QStringList &arguments)
{
    Taken taken;
    if (const QString variable = qEnvironmentVariable("QT_QPA_PLATFORM"); !variable.isEmpty())
        taken.platformAsked = variable;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        QStringView option = arguments[i];
        if (!option.startsWith(u'-'))
            continue;
        if (option.startsWith(u"--"))
            option = option.sliced(1);
        const bool x11 = taken.platformAsked.value_or(systemPlatform()).startsWith(u"xcb");
        const bool withValue = i + 1 < arguments.size();
        if (option == u"-platform") {
            if (withValue)
                taken.platformAsked = arguments[++i];
        } else if (option == u"-qwindowicon" || (x11 && option == u"-icon")) {
            if (withValue)
                taken.icon = IconFile{option.sliced(1).toString(), arguments[++i]};
        } else if (option == u"-platformpluginpath" || option == u"-platformtheme" ||
                   option == u"-qwindowgeometry" || option == u"-qwindowtitle" ||
                   (x11 && (option == u"-geometry" || option == u"-title"))) {
            // Qt takes the argument after these as their value, whatever it is.
            ++i;
        }
    }
    return taken;
}

} // namespace

std::optional<QString> platformAsked(const QStringList &arguments)
{
    return walk(arguments).platformAsked;
}

std::optional<IconFile> iconFile(const QStringList &arguments)
{
    std::optional<IconFile> icon = walk(arguments).icon;
    if (icon && !QDir::isAbsolutePath(icon->path))
        return std::nullopt;
    return icon;
}

} // namespace QtStartArguments
