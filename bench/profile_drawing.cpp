// The first drawing of the Stress Profile, as work: the main window is
// shown and drawn first, a three-depth run handed to it, and then only
// firstProfileDrawing() is counted, from File → Show Profile to the
// profile's first painted frame. bench/startup-work runs it under callgrind.
#include "DepthTable.h"
#include "frmIO.h"
#include "frmProfile.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWindow>

namespace {

// Until the window is on the screen: it is drawn there as it is first exposed.
bool drawn(QWidget *window)
{
    QElapsedTimer waited;
    waited.start();
    while (!(window->windowHandle() && window->windowHandle()->isExposed())) {
        if (waited.elapsed() > 20000)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return true;
}

} // namespace

// Counted by name (callgrind --toggle-collect), so never inlined.
Q_NEVER_INLINE bool firstProfileDrawing(frmIO &window)
{
    window.showProfile();
    auto *profile = window.findChild<frmProfile *>();
    return profile && drawn(profile);
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    frmIO window;
    window.show();
    if (!drawn(&window))
        return 1;
    const NumberSymbols symbols = NumberSymbols::of(window.regionalSettings());
    const DepthTable table =
        tableOfRun({QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("20")},
                   QStringLiteral("100"), QStringLiteral("10"), symbols);
    window.finished(table, 3);
    return firstProfileDrawing(window) ? 0 : 1;
}
