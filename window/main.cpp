#include "CommandLine.h"
#include "ProgramInfo.h"
#include "frmIO.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char *argv[])
{
    // Help and the version are answered before any window system is reached,
    // so they work without a display too.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (CommandLine::answered(arguments))
        return 0;

    QApplication app(argc, argv);
    QApplication::setApplicationName(ProgramInfo::Title);
    QApplication::setDesktopFileName(ProgramInfo::AppId);

    frmIO window;
    if (const QScreen *screen = window.screen())
        window.move(screen->availableGeometry().center() - window.rect().center());
    window.show();
    return app.exec();
}
