#include "CommandLine.h"
#include "PageSetup.h"
#include "ProgramInfo.h"
#include "QtStartArguments.h"
#include "StartupMessages.h"
#include "frmIO.h"

#include <QApplication>
#include <QScreen>
#include <optional>

int main(int argc, char *argv[])
{
    // Help, the version and arguments Dravik does not take are answered
    // before any window system is reached, so they work without a display too.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (const std::optional<int> status = CommandLine::answer(arguments))
        return *status;

    std::optional<StartupMessages> startup(std::in_place,
                                           QtStartArguments::platformAsked(arguments));
    QApplication app(argc, argv);
    startup.reset();
    QApplication::setApplicationName(ProgramInfo::Title);
    QApplication::setDesktopFileName(ProgramInfo::AppId);
    PageSetup::beforeWindow();

    frmIO window;
    if (const QScreen *screen = window.screen())
        window.move(screen->availableGeometry().center() - window.rect().center());
    window.show();
    PageSetup::afterWindow(window);
    return app.exec();
}
