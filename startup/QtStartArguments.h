#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// What Qt takes from the command line and the environment as it starts its
// window system, found before Qt runs and the way Qt 6.4 finds it: Qt walks
// the arguments in order, each of its options taking the argument after it
// (one dash or two, never "=value"), and takes -icon, -title and -geometry
// only while the window system in force at that point is X11's.
namespace QtStartArguments {

// The window-system plug-ins asked for with -platform (the last one) or else
// QT_QPA_PLATFORM: "name[:options]", several separated by ';'. Nothing when
// neither names one, and Qt starts the system's own.
std::optional<QString> platformAsked(const QStringList &arguments);

// The window icon Qt reads from a file before the window opens.
struct IconFile
{
    QString option; // "qwindowicon" or "icon"
    QString path;
};

// The last icon Qt takes, -qwindowicon anywhere or -icon where X11 is in
// force, when it is an absolute path: Qt reads that file. A name that is not
// an absolute path is an icon theme's, looked up among the theme's own files.
std::optional<IconFile> iconFile(const QStringList &arguments);

} // namespace QtStartArguments
