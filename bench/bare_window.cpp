// The yardstick for Dravik's start-up: a bare main window with the same menu
// bar and client size, and nothing else.
#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>

// Builds a main window with a File menu of three actions, a Run action on the menu bar and a Help
// menu of two. It sizes the window, centres it on its screen and runs the event loop until the
// window is closed.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    QMenu *file = window.menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(new QAction(QStringLiteral("&Show File"), &window));
    file->addAction(new QAction(QStringLiteral("Show &Profile"), &window));
    file->addAction(new QAction(QStringLiteral("&Exit"), &window));
    window.menuBar()->addAction(new QAction(QStringLiteral("&Run"), &window));
    QMenu *help = window.menuBar()->addMenu(QStringLiteral("&Help"));
    help->addAction(new QAction(QStringLiteral("&Contents"), &window));
    help->addAction(new QAction(QStringLiteral("&About"), &window));
    // The menu bar sits inside the window's own size, so adding its height leaves 705 by 385 below
    // it.
    window.resize(705, 385 + window.menuBar()->sizeHint().height());
    // With no screen the window stays where it was placed; otherwise its centre goes to the middle
    // of the available area.
    if (const QScreen *screen = window.screen())
        window.move(screen->availableGeometry().center() - window.rect().center());
    window.show();
    return app.exec();
}
