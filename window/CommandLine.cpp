#include "CommandLine.h"

#include "ProgramInfo.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <cstdio>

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

// Prints to a stream and says whether all of it was written.
bool print(std::FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    return std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream) ==
               size_t(bytes.size()) &&
           std::fflush(stream) == 0;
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
    if (!parsed || !extra.isEmpty()) {
        const QString error = parsed
                                  ? QStringLiteral("Unexpected argument '%1'.").arg(extra.first())
                                  : parser.errorText();
        print(
            stderr,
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
    return print(stdout, text.replace(QStringLiteral("<executable_name>"), program)) ? 0 : 1;
}

} // namespace CommandLine
