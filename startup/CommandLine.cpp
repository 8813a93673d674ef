#include "CommandLine.h"

#include "Console.h"
#include "ProgramInfo.h"
#include "QtStartArguments.h"
#include "UnicodeText.h"

#include <QCommandLineParser>
#include <QFileInfo>

namespace CommandLine {

namespace {

// The options that QApplication and its platforms take, with the name of
// their value where they have one. Each may be written with one dash or two.
struct QtOption
{
    const char *name;
    const char *value;
    const char *description;
};
constexpr QtOption QtOptions[] = {
    {"platform", "platformName[:options]", "The Qt platform plugin (xcb, wayland, ...)."},
    {"platformpluginpath", "path", "Where to look for platform plugins."},
    {"platformtheme", "platformTheme", "The platform theme."},
    {"plugin", "plugin", "An additional input plugin."},
    {"qwindowgeometry", "geometry", "The main window's geometry."},
    {"geometry", "geometry", "The same, on X11."},
    {"qwindowtitle", "title", "The main window's title."},
    {"title", "title", "The same, on X11."},
    {"qwindowicon", "icon", "The main window's icon."},
    {"icon", "icon", "The same, on X11."},
    {"reverse", nullptr, "Lays the window out from right to left."},
    {"session", "session", "Restores a session."},
    {"style", "style", "The widget style (Fusion, ...)."},
    {"stylesheet", "stylesheet", "A style sheet file."},
    {"widgetcount", nullptr, "Counts the widgets left at the end."},
    {"display", "display", "The X11 display to use."},
    {"name", "name", "The X11 instance name."},
    {"visual", "visual", "The X11 visual id."},
    {"nograb", nullptr, "Never grabs the mouse or keyboard."},
    {"dograb", nullptr, "Grabs even under a debugger."},
    {"testability", nullptr, "Loads the testability plugin."},
    {"qmljsdebugger", "port", "The QML debugger."},
};

// Files Qt reads before the window opens: a pipe or a device there would
// keep the window from ever opening.
constexpr qint64 LargestFile = 1024 * 1024;

// Arguments are quoted in messages cut to a length a person can read.
constexpr qsizetype Longest = 200;

QString quoted(const QString &argument)
{
    return u'\'' + UnicodeText::shortened(argument, Longest) + u'\'';
}

// Why the file an option names cannot be read at start, or "".
QString unreadableFile(const QString &option, const QString &name)
{
    const QFileInfo file(name);
    if (!file.exists())
        return QStringLiteral("The file %1 given to -%2 does not exist.").arg(quoted(name), option);
    if (!file.isFile())
        return QStringLiteral("The file %1 given to -%2 is not a regular file.")
            .arg(quoted(name), option);
    if (file.size() > LargestFile)
        return QStringLiteral("The file %1 given to -%2 is larger than 1 MiB.")
            .arg(quoted(name), option);
    return {};
}

// The argument as the parser may quote it: the parser names an option by
// what stands between its dashes and any "=value", so that is what is cut.
QString cutForQuoting(const QString &argument)
{
    const qsizetype dashes = argument.startsWith(u"--") ? 2 : argument.startsWith(u'-') ? 1 : 0;
    qsizetype end = argument.indexOf(u'=', dashes);
    if (end < 0)
        end = argument.size();
    return argument.first(dashes) +
           UnicodeText::shortened(QStringView(argument).sliced(dashes, end - dashes), Longest) +
           argument.sliced(end);
}

// The parser of Dravik's options and Qt's; Qt's are listed only when asked.
void describe(QCommandLineParser &parser, bool listQtOptions)
{
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("%1 %2 (%3): the stress factor K and the soil pressure qz under a rigid "
                       "square footing.")
            .arg(ProgramInfo::Title, ProgramInfo::Version, ProgramInfo::AppId));
    parser.addHelpOption();
    parser.addOption({{QStringLiteral("v"), QStringLiteral("version")},
                      QStringLiteral("Displays version information.")});
    for (const QtOption &qt : QtOptions) {
        QCommandLineOption option(QLatin1String(qt.name), QLatin1String(qt.description));
        if (qt.value)
            option.setValueName(QLatin1String(qt.value));
        if (!listQtOptions)
            option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

} // namespace

std::optional<int> answer(const QStringList &arguments)
{
    // Asked before there is an application object, which would name the program.
    const QString program = arguments.isEmpty() ? ProgramInfo::Title.toLower()
                                                : QFileInfo(arguments.first()).fileName();
    QCommandLineParser parser;
    describe(parser, false);
    const bool parsed = parser.parse(arguments);
    const QStringList extra = parser.positionalArguments();
    QString error;
    if (!parsed) {
        // The parser words its own message, in more than one form: it is
        // given the arguments cut, so that whatever it quotes is short. A
        // name cut is no option's, as it was not before, so the same faults
        // are found.
        QStringList cut;
        for (const QString &argument : arguments)
            cut << cutForQuoting(argument);
        QCommandLineParser quoting;
        describe(quoting, false);
        // Never nothing: a parse that failed always says why, and short.
        error = quoting.parse(cut) ? UnicodeText::shortened(parser.errorText(), Longest)
                                   : quoting.errorText();
    } else if (!extra.isEmpty()) {
        error = QStringLiteral("Unexpected argument %1.").arg(quoted(extra.first()));
    } else if (parser.isSet(QStringLiteral("stylesheet"))) {
        error = unreadableFile(QStringLiteral("stylesheet"),
                               parser.value(QStringLiteral("stylesheet")));
    }
    if (error.isEmpty()) {
        if (const std::optional<QtStartArguments::IconFile> icon =
                QtStartArguments::iconFile(arguments))
            error = unreadableFile(icon->option, icon->path);
    }
    if (!error.isEmpty()) {
        Console::tell(
            Console::Kind::Error,
            QStringLiteral("%1: %2\nTry '%1 --help' for more information.\n").arg(program, error));
        return 1;
    }

    QString text;
    if (parser.isSet(QStringLiteral("version"))) {
        text = QStringLiteral("%1 %2\n%3\n")
                   .arg(ProgramInfo::Title, ProgramInfo::Version, ProgramInfo::AppId);
    } else if (parser.isSet(QStringLiteral("help-all"))) {
        QCommandLineParser all;
        describe(all, true);
        text = all.helpText();
    } else if (parser.isSet(QStringLiteral("help"))) {
        text = parser.helpText();
    } else {
        return std::nullopt;
    }
    return Console::tell(Console::Kind::Answer,
                         text.replace(QStringLiteral("<executable_name>"), program))
               ? 0
               : 1;
}

} // namespace CommandLine
