#include "PageFields.h"
#include "PageSetup.h"

#include <QFontDatabase>
#include <QWidget>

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
}

} // namespace PageSetup
