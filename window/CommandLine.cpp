#include "CommandLine.h"

#include "ProgramInfo.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <cstdio>

namespace CommandLine {

bool answered(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("%1 %2 (%3): the stress factor K and the soil pressure qz under a rigid "
                       "square footing.")
            .arg(ProgramInfo::Title, ProgramInfo::Version, ProgramInfo::AppId));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Displays version information."));
    parser.addOption(version);
    // Qt's own options (-platform, -style, ...) are not ours to refuse.
    parser.parse(arguments);

    if (parser.isSet(version)) {
        std::printf("%s %s\n%s\n", qPrintable(ProgramInfo::Title), qPrintable(ProgramInfo::Version),
                    qPrintable(ProgramInfo::AppId));
        return true;
    }
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        // Asked before there is an application object, which would name the program.
        const QString program = arguments.isEmpty() ? ProgramInfo::Title.toLower()
                                                    : QFileInfo(arguments.first()).fileName();
        std::fputs(
            qPrintable(parser.helpText().replace(QStringLiteral("<executable_name>"), program)),
            stdout);
        return true;
    }
    return false;
}

} // namespace CommandLine
