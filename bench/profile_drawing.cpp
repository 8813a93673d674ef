// The first drawing of the Stress Profile, as work: the main window is
// shown and drawn first, a three-depth run handed to it, and then only
// firstProfileDrawing() is counted, from File → Show Profile to the
// profile's first painted frame. With `bulb`, the profile is drawn first and
// firstBulbDrawing() counted: from View → Pressure Bulb to the bulb's first
// painting. bench/startup-work runs both under callgrind.
#include "BulbView.h"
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

Q_NEVER_INLINE bool firstBulbDrawing(frmProfile &profile)
{
    profile.showPage(1);
    auto *bulb = profile.findChild<BulbView *>();
    // The section is worked out as the page is first painted.
    QElapsedTimer waited;
    waited.start();
    while (bulb && !bulb->hasSection()) {
        if (waited.elapsed() > 20000)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return bulb != nullptr;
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
    if (!firstProfileDrawing(window))
        return 1;
    if (argc > 1 && QLatin1String(argv[1]) == QLatin1String("bulb")) {
        auto *profile = window.findChild<frmProfile *>();
        return profile && firstBulbDrawing(*profile) ? 0 : 1;
    }
    return 0;
}
