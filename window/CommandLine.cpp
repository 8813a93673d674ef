#include "CommandLine.h"

#include "Console.h"
#include "ProgramInfo.h"
#include "UnicodeText.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QRegularExpression>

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

// Options of Qt's that name a file Qt reads before the window opens: a pipe
// or a device there would keep the window from ever opening.
constexpr const char *FileOptions[] = {"stylesheet", "qwindowicon", "icon"};
constexpr qint64 LargestFile = 1024 * 1024;

// Why the file an option names cannot be read at start, or "".
QString unreadableFile(const QString &option, const QString &name)
{
    const QFileInfo file(name);
    if (!file.exists())
        return QStringLiteral("The file '%1' given to -%2 does not exist.").arg(name, option);
    if (!file.isFile())
        return QStringLiteral("The file '%1' given to -%2 is not a regular file.")
            .arg(name, option);
    if (file.size() > LargestFile)
        return QStringLiteral("The file '%1' given to -%2 is larger than 1 MiB.").arg(name, option);
    return {};
}

// Arguments quoted in a message are cut to a length a person can read.
QString withShortQuotes(QString message)
{
    constexpr qsizetype Longest = 200;
    static const QRegularExpression quoted(QStringLiteral("'([^']{%1,})'").arg(Longest + 1));
    for (QRegularExpressionMatch match = quoted.match(message); match.hasMatch();
         match = quoted.match(message, match.capturedStart() + Longest + 3)) {
        message.replace(match.capturedStart(1), match.capturedLength(1),
                        UnicodeText::shortened(match.capturedView(1), Longest));
    }
    return message;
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
    if (!parsed)
        error = parser.errorText();
    else if (!extra.isEmpty())
        error = QStringLiteral("Unexpected argument '%1'.").arg(extra.first());
    for (const char *option : FileOptions) {
        if (error.isEmpty() && parser.isSet(QLatin1String(option)))
            error = unreadableFile(QLatin1String(option), parser.value(QLatin1String(option)));
    }
    if (!error.isEmpty()) {
        Console::tell(Console::Kind::Error,
                      QStringLiteral("%1: %2\nTry '%1 --help' for more information.\n")
                          .arg(program, withShortQuotes(error)));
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
