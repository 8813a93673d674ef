#include "PageFields.h"
#include "PageSetup.h"

#include <QApplication>
#include <QFontDatabase>
#include <QTimer>
#include <QWidget>
#include <emscripten/emscripten.h>

namespace PageSetup {

void beforeWindow()
{
    // The fields' monospace face as on Linux; the rest is drawn in the sans
    // face Qt for WebAssembly carries.
    QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/Inconsolata.otf"));
}

void afterWindow(QWidget &window)
{
    // Qt for WebAssembly fills the page with a main window; Dravik's keeps
    // its design's size, where main() placed it.
    window.setWindowState(Qt::WindowNoState);
    PageFields::follow(window);
    // Qt for WebAssembly's event loop never returns to main, and emscripten
    // keeps a program's run-time alive after it: the program ends here when
    // its last window closes, as on the desktop, so the page hears of it.
    QObject::connect(qApp, &QGuiApplication::lastWindowClosed, qApp,
                     [] { QTimer::singleShot(0, [] { emscripten_force_exit(0); }); });
}

} // namespace PageSetup
