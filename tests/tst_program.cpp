// The built program itself, started as a person starts it, on a real X
// server: its window appears centred with its caption, the desktop can tell
// which program it is, and closing the window ends it with status 0; killed
// while it asks for a depth, it leaves only the emptied Output.txt behind.
//   tst_program PROGRAM        (under xvfb-run: needs DISPLAY)
#include "BuiltProgram.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <chrono>
#include <csignal>
#include <memory>
#include <poll.h>

namespace {

QString program;

struct DisplayCloser
{
    void operator()(Display *display) const { XCloseDisplay(display); }
};

// A text property of a window, as the window system stores it.
QByteArray windowText(Display *display, Window window, const char *name)
{
    const Atom atom = XInternAtom(display, name, False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    if (XGetWindowProperty(display, window, atom, 0, 1024, False, AnyPropertyType, &type, &format,
                           &count, &after, &data) != Success ||
        !data)
        return {};
    const QByteArray value(reinterpret_cast<const char *>(data), int(count * (format / 8)));
    XFree(data);
    return value;
}

// The next top-level window mapped on the screen; 0 when none comes in time.
Window nextMappedWindow(Display *display)
{
    const Window root = DefaultRootWindow(display);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && event.xmap.event == root)
                return event.xmap.window;
        }
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        poll(&fd, 1, 10);
    }
    return 0;
}

// Presses and releases a key, with Alt held when asked, as a keyboard would.
void press(Display *display, KeySym key, bool alt = false)
{
    const KeyCode altCode = XKeysymToKeycode(display, XK_Alt_L);
    const KeyCode code = XKeysymToKeycode(display, key);
    if (alt)
        XTestFakeKeyEvent(display, altCode, True, CurrentTime);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    if (alt)
        XTestFakeKeyEvent(display, altCode, False, CurrentTime);
    XFlush(display);
}

std::unique_ptr<Display, DisplayCloser> watchedDisplay()
{
    std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
    if (display) {
        XSelectInput(display.get(), DefaultRootWindow(display.get()), SubstructureNotifyMask);
        XSync(display.get(), False);
    }
    return display;
}

} // namespace

class TestProgram : public QObject
{
    Q_OBJECT

private slots:
    void startsCentredAndEndsWhenClosed_data();
    void startsCentredAndEndsWhenClosed();
    void killedAtTheFirstPrompt();
};

// Qt's own options reach the application and open the window as usual.
void TestProgram::startsCentredAndEndsWhenClosed_data()
{
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("no arguments") << QStringList{};
    QTest::newRow("-reverse") << QStringList{"-reverse"};
    QTest::newRow("-style Fusion") << QStringList{"-style", "Fusion"};
    QTest::newRow("--style=Fusion") << QStringList{"--style=Fusion"};
    QTest::newRow("-stylesheet") << QStringList{"-stylesheet", QFINDTESTDATA("look.qss")};
    QTest::newRow("-platformtheme") << QStringList{"-platformtheme", "none"};
    QTest::newRow("-display") << QStringList{"-display", qEnvironmentVariable("DISPLAY")};
}

void TestProgram::startsCentredAndEndsWhenClosed()
{
    QFETCH(QStringList, arguments);
    const auto display = watchedDisplay();
    if (!display)
        QSKIP("no X server");
    Display *x = display.get();

    QProcess dravik;
    dravik.setProgram(program);
    dravik.setArguments(arguments);
    dravik.setWorkingDirectory(QDir::tempPath());
    dravik.start();
    QVERIFY2(dravik.waitForStarted(), qPrintable(dravik.errorString()));

    const Window window = nextMappedWindow(x);
    QVERIFY2(window, "no window appeared");

    // What a person and the desktop see of it.
    QCOMPARE(windowText(x, window, "_NET_WM_NAME"), QByteArray("Dravik V1 R0"));
    QCOMPARE(windowText(x, window, "WM_CLASS"), QByteArray("dravik\0Dravik\0", 14));
    XWindowAttributes attributes;
    QVERIFY(XGetWindowAttributes(x, window, &attributes));
    const int screenWidth = DisplayWidth(x, DefaultScreen(x));
    const int screenHeight = DisplayHeight(x, DefaultScreen(x));
    QVERIFY2(std::abs(2 * attributes.x + attributes.width - screenWidth) <= 2 &&
                 std::abs(2 * attributes.y + attributes.height - screenHeight) <= 2,
             qPrintable(QStringLiteral("at %1,%2 size %3x%4 on %5x%6")
                            .arg(attributes.x)
                            .arg(attributes.y)
                            .arg(attributes.width)
                            .arg(attributes.height)
                            .arg(screenWidth)
                            .arg(screenHeight)));

    // Closed by the window's close box: the program ends, and ends well.
    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = window;
    close.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = long(XInternAtom(x, "WM_DELETE_WINDOW", False));
    close.xclient.data.l[1] = CurrentTime;
    XSendEvent(x, window, False, NoEventMask, &close);
    XFlush(x);
    QVERIFY2(dravik.waitForFinished(20000), "still running after its window was closed");
    QCOMPARE(dravik.exitStatus(), QProcess::NormalExit);
    QCOMPARE(dravik.exitCode(), 0);
}

// A person types 2 depths and chooses Run; while the first prompt is open the
// program is killed, as by a crash or a lost desktop session. Only the
// emptied Output.txt is left: nothing of the run's own.
void TestProgram::killedAtTheFirstPrompt()
{
    const auto display = watchedDisplay();
    if (!display)
        QSKIP("no X server");
    Display *x = display.get();
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(x, &event, &error, &major, &minor))
        QSKIP("the X server has no XTEST extension to type with");

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    {
        QFile earlier(folder.filePath("Output.txt"));
        QVERIFY(earlier.open(QIODevice::WriteOnly) && earlier.write("an earlier table") > 0);
    }

    QProcess dravik;
    dravik.setProgram(program);
    dravik.setWorkingDirectory(folder.path());
    dravik.start();
    QVERIFY2(dravik.waitForStarted(), qPrintable(dravik.errorString()));
    const Window window = nextMappedWindow(x);
    QVERIFY2(window, "no window appeared");

    // Keys go to the window with the focus; the z field has it at start, and
    // Tab moves on to Nzp with its text selected.
    XSetInputFocus(x, window, RevertToParent, CurrentTime);
    XSync(x, False);
    press(x, XK_Tab);
    press(x, XK_2);
    press(x, XK_r, true);
    const Window prompt = nextMappedWindow(x);
    QVERIFY2(prompt, "no prompt appeared");

    QCOMPARE(::kill(pid_t(dravik.processId()), SIGKILL), 0);
    QVERIFY(dravik.waitForFinished(20000));
    QCOMPARE(QDir(folder.path())
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             QStringList{"Output.txt"});
    QCOMPARE(QFileInfo(folder.filePath("Output.txt")).size(), 0);
}

int main(int argc, char *argv[])
{
    return testBuiltProgram<TestProgram>(argc, argv, program);
}

#include "tst_program.moc"
