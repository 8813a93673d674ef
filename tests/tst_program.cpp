// The built program itself, started as a person starts it, on a real X
// server: its window appears centred with its caption, the desktop can tell
// which program it is, and closing the window ends it with status 0.
//   tst_program PROGRAM        (under xvfb-run: needs DISPLAY)
#include <QProcess>
#include <QTest>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <chrono>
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

} // namespace

class TestProgram : public QObject
{
    Q_OBJECT

private slots:
    void startsCentredAndEndsWhenClosed();
};

void TestProgram::startsCentredAndEndsWhenClosed()
{
    std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
    if (!display)
        QSKIP("no X server");
    Display *x = display.get();
    const Window root = DefaultRootWindow(x);
    XSelectInput(x, root, SubstructureNotifyMask);
    XSync(x, False);

    QProcess dravik;
    dravik.setProgram(program);
    dravik.setWorkingDirectory(QDir::tempPath());
    dravik.start();
    QVERIFY2(dravik.waitForStarted(), qPrintable(dravik.errorString()));

    // The first top-level window it maps.
    Window window = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!window && std::chrono::steady_clock::now() < deadline) {
        while (XPending(x)) {
            XEvent event;
            XNextEvent(x, &event);
            if (event.type == MapNotify && event.xmap.event == root)
                window = event.xmap.window;
        }
        pollfd fd{ConnectionNumber(x), POLLIN, 0};
        poll(&fd, 1, 10);
    }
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

int main(int argc, char *argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: tst_program PROGRAM [Qt Test options]\n");
        return 2;
    }
    program = QString::fromLocal8Bit(argv[1]);
    // The rest of the command line is Qt Test's.
    argv[1] = argv[0];
    int testArgc = argc - 1;
    QCoreApplication app(testArgc, argv + 1);
    TestProgram test;
    return QTest::qExec(&test, testArgc, argv + 1);
}

#include "tst_program.moc"
