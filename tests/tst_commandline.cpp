// The built program's command line, with no display at all (or one that
// does not answer): what it prints, where, and with which exit status. Under
// Wine, what Windows can show: the answers through redirected output, the
// status, and the message box of a program started with no console.
//   tst_commandline PROGRAM
#include "BuiltProgram.h"
#include "StartedWithoutConsole.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString program;

const QString Version = "^Dravik " DRAVIK_VERSION "\n" DRAVIK_APP_ID "\n$";

QString exactly(const QString &text)
{
    return "^" + QRegularExpression::escape(text) + "$";
}

// The program names itself as it was started: "dravik", or "dravik.exe" on Windows.
QString programName()
{
    return QFileInfo(program).fileName();
}

QString refused(const QString &why)
{
    return exactly(programName() + ": " + why + "\nTry '" + programName() +
                   " --help' for more information.\n");
}

// Qt's own message for a window-system plug-in that is missing or fails,
// followed by Dravik's advice.
QString pluginFailed(const QString &plugin)
{
    return "Could not (find|load) the Qt platform plugin \"" + plugin +
           "\".*Available platform plugins are: .*\nDravik could not open its window";
}

} // namespace

class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void answers_data();
    void answers();
    void qtMessagesPassedOn();
    void boxWithoutConsole_data();
    void boxWithoutConsole();

private:
    QTemporaryDir m_dir;
};

void TestCommandLine::answers_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("environment"); // NAME=VALUE set for the program
    QTest::addColumn<QString>("outputTo");        // a file for standard output, or none
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("output"); // patterns of standard output and error
    QTest::addColumn<QString>("errors");

    const QString usage = "^Usage: " + QRegularExpression::escape(programName()) +
                          " \\[options\\]\nDravik " DRAVIK_VERSION;
    const QString noDisplay =
        exactly("Dravik needs a graphical desktop: no display found. Start it from a desktop "
                "session, or set DISPLAY or WAYLAND_DISPLAY.\n");
    const QString notAnswering = exactly(
        "Dravik could not connect to the display :859: nothing answers there. Start it from a "
        "desktop session, or name a display that is running.\n");
    auto row = [](const char *name, const QStringList &arguments, int status, const QString &output,
                  const QString &errors, const QStringList &environment = {},
                  const QString &outputTo = {}) {
        QTest::newRow(name) << arguments << environment << outputTo << status << output << errors;
    };
    // A long argument, and the file-naming options' files.
    const QString longArgument = QString(100000, u'x');
    const QString cut = QString(200, u'x') + u'\u2026';
    QVERIFY(m_dir.isValid());
    const QString large = m_dir.filePath("large.qss");
    QFile file(large);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(1024 * 1024 + 1));
    const QString largest = m_dir.filePath("largest.qss");
    QFile atTheLimit(largest);
    QVERIFY(atTheLimit.open(QIODevice::WriteOnly) && atTheLimit.resize(1024 * 1024));

    row("--version", {"--version"}, 0, Version, "^$");
    row("-v", {"-v"}, 0, Version, "^$");
    row("--help, without Qt's options", {"--help"}, 0, usage + "(?!.*-platform)", "^$");
    row("-h", {"-h"}, 0, usage, "^$");
    row("--help-all, with Qt's options", {"--help-all"}, 0,
        usage + ".*--platform <platformName\\[:options\\]>.*--reverse", "^$");
    // What Dravik does not take is named, with the usage hint.
    row("unknown option", {"--frobnicate"}, 1, "^$", refused("Unknown option 'frobnicate'."));
    row("unknown single-dash option", {"-x"}, 1, "^$", refused("Unknown option 'x'."));
    row("extra argument", {"Output.txt"}, 1, "^$", refused("Unexpected argument 'Output.txt'."));
    row("Qt option without its value", {"-platform"}, 1, "^$",
        refused("Missing value after '-platform'."));
    row("long argument, cut", {longArgument}, 1, "^$",
        refused("Unexpected argument '" + cut + "'."));
    row("long option, cut", {"--" + longArgument}, 1, "^$",
        refused("Unknown option '" + cut + "'."));
    row("argument of 200 characters, whole", {QString(200, u'y')}, 1, "^$",
        refused("Unexpected argument '" + QString(200, u'y') + "'."));
    // Cut whatever the argument holds, and whatever form the message takes.
    const QString apostrophe = "it's" + longArgument;
    const QString apostropheCut = "it's" + QString(196, u'x') + u'\u2026';
    row("long argument with an apostrophe, cut", {apostrophe}, 1, "^$",
        refused("Unexpected argument '" + apostropheCut + "'."));
    row("long option with an apostrophe, cut", {"--" + apostrophe}, 1, "^$",
        refused("Unknown option '" + apostropheCut + "'."));
    // Windows cuts a command line at 32767 characters: the option after the
    // long one must come within them.
    row("unknown options, the long one cut", {"-a", "--" + QString(5000, u'x'), "-b"}, 1, "^$",
        refused("Unknown options: a, " + cut + ", b."));
    row("-stylesheet with a long name, cut", {"-stylesheet", apostrophe}, 1, "^$",
        refused("The file '" + apostropheCut + "' given to -stylesheet does not exist."));
    // Files that Qt would read before any window: only regular files of sensible size.
    row("-stylesheet missing", {"-stylesheet", "missing.qss"}, 1, "^$",
        refused("The file 'missing.qss' given to -stylesheet does not exist."));
    row("-stylesheet over 1 MiB", {"-stylesheet", large}, 1, "^$",
        refused("The file '" + large + "' given to -stylesheet is larger than 1 MiB."));
    row("--stylesheet=folder", {"--stylesheet=" + m_dir.path()}, 1, "^$",
        refused("The file '" + m_dir.path() + "' given to -stylesheet is not a regular file."));
    // What follows needs POSIX pipes and devices, or an X11 display.
    if (!PosixSystem)
        return;
    // A window-system plug-in that is not there: Qt's message and Dravik's advice.
    row("-platform nonexistent", {"-platform", "nonexistent"}, 1, "^$",
        pluginFailed("nonexistent"));

    const QString fifo = m_dir.filePath("fifo");
    QVERIFY(makeFifo(fifo));
    row("-stylesheet FIFO", {"-stylesheet", fifo}, 1, "^$",
        refused("The file '" + fifo + "' given to -stylesheet is not a regular file."));
    row("-stylesheet /dev/zero", {"-stylesheet", "/dev/zero"}, 1, "^$",
        refused("The file '/dev/zero' given to -stylesheet is not a regular file."));
    // The icon Qt reads: an absolute path given to -qwindowicon, or to -icon
    // while X11 is the window system (here, with no Wayland session named).
    row("-qwindowicon FIFO", {"-qwindowicon", fifo}, 1, "^$",
        refused("The file '" + fifo + "' given to -qwindowicon is not a regular file."));
    row("-icon FIFO, X11", {"-icon", fifo}, 1, "^$",
        refused("The file '" + fifo + "' given to -icon is not a regular file."));
    const QString missingIcon = m_dir.filePath("missing.png");
    row("--qwindowicon missing", {"--qwindowicon", missingIcon}, 1, "^$",
        refused("The file '" + missingIcon + "' given to -qwindowicon does not exist."));
    // A name that is no absolute path is the icon theme's, which Qt looks up.
    row("-qwindowicon theme icon", {"-qwindowicon", "accessories-calculator"}, 1, "^$", noDisplay);
    row("-icon theme icon, X11", {"-icon", "accessories-calculator"}, 1, "^$", noDisplay);
    // -icon and -qwindowicon name the same icon: Qt keeps the last.
    row("-icon FIFO, then -qwindowicon theme icon",
        {"-icon", fifo, "-qwindowicon", "accessories-calculator"}, 1, "^$", noDisplay);
    // -icon is X11's alone: Qt takes it only where X11 is the window system.
    row("-icon FIFO, Wayland session", {"-icon", fifo}, 1, "^$", noDisplay,
        {"WAYLAND_DISPLAY=dravik-none", "XDG_RUNTIME_DIR=" + m_dir.path()});
    row("-icon FIFO after -platform nonexistent", {"-platform", "nonexistent", "-icon", fifo}, 1,
        "^$", pluginFailed("nonexistent"));
    // Qt's own options go to the application untouched, which needs a display.
    row("-reverse", {"-reverse"}, 1, "^$", noDisplay);
    row("-visual 0x21", {"-visual", "0x21"}, 1, "^$", noDisplay);
    row("-stylesheet look.qss", {"-stylesheet", DRAVIK_TEST_SOURCE "/look.qss"}, 1, "^$",
        noDisplay);
    row("-stylesheet of 1 MiB", {"-stylesheet", largest}, 1, "^$", noDisplay);
    row("-platformtheme x", {"-platformtheme", "x"}, 1, "^$", noDisplay);
    row("-platformpluginpath p", {"-platformpluginpath", "p"}, 1, "^$", noDisplay);
    row("--style=fusion", {"--style=fusion"}, 1, "^$", noDisplay);
    row("no arguments", {}, 1, "^$", noDisplay);
    // A display named that does not answer is named back.
    row("DISPLAY=:859", {}, 1, "^$", notAnswering, {"DISPLAY=:859"});
    row("-display :859", {"-display", ":859"}, 1, "^$", notAnswering);
    row("QT_QPA_PLATFORM=bogus", {}, 1, "^$", pluginFailed("bogus"), {"QT_QPA_PLATFORM=bogus"});
    row("-platform wayland, no compositor", {"-platform", "wayland"}, 1, "^$",
        pluginFailed("wayland"), {"XDG_RUNTIME_DIR=" + m_dir.path()});
    // A full disk: the answer could not be given.
    row("--version to a full device", {"--version"}, 1, "^$", "^$", {}, "/dev/full");
    row("--help to a full device", {"--help"}, 1, "^$", "^$", {}, "/dev/full");
}

void TestCommandLine::answers()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, environment);
    QFETCH(QString, outputTo);
    QFETCH(int, status);
    QFETCH(QString, output);
    QFETCH(QString, errors);

    QProcess dravik;
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "QT_QPA_PLATFORM"})
        variables.remove(name);
    for (const QString &variable : environment)
        variables.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    dravik.setProcessEnvironment(variables);
    if (!outputTo.isEmpty())
        dravik.setStandardOutputFile(outputTo);
    dravik.start(program, arguments);
    QVERIFY(dravik.waitForFinished(20000));
    // Windows' C library ends lines with CR LF in text it writes.
    const QString out = QString::fromLocal8Bit(dravik.readAllStandardOutput()).remove(u'\r');
    const QString err = QString::fromLocal8Bit(dravik.readAllStandardError()).remove(u'\r');
    QCOMPARE(dravik.exitStatus(), QProcess::NormalExit);
    QCOMPARE(dravik.exitCode(), status);
    const QRegularExpression::PatternOption dotAll = QRegularExpression::DotMatchesEverythingOption;
    QVERIFY2(QRegularExpression(output, dotAll).match(out).hasMatch(), qPrintable(out));
    QVERIFY2(QRegularExpression(errors, dotAll).match(err).hasMatch(), qPrintable(err));
}

// What Qt says while the application is made is held back, and passed on
// once a window system has started; what it says later goes straight out.
void TestCommandLine::qtMessagesPassedOn()
{
    if (!PosixSystem)
        QSKIP("a Windows desktop program's messages go to the debugger, not to a stream");
    QProcess dravik;
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    variables.insert("QT_QPA_PLATFORM", "offscreen");
    dravik.setProcessEnvironment(variables);
    dravik.start(program, {"-style", "nonexistent"});
    QVERIFY(dravik.waitForStarted());
    QByteArray errors;
    // Made at start, held, passed on; then said by the platform when the window shows.
    const QByteArray heldBack = "invalid style override 'nonexistent'";
    const QByteArray later = "does not support propagateSizeHints()";
    QTRY_VERIFY_WITH_TIMEOUT((errors += dravik.readAllStandardError()).contains(later), 20000);
    QVERIFY2(errors.contains(heldBack), errors.constData());
    QVERIFY(errors.indexOf(heldBack) < errors.indexOf(later));
    dravik.kill();
    QVERIFY(dravik.waitForFinished());
}

// Started from Explorer or a shortcut, a Windows desktop program has no
// console and no streams: its answers and errors come in message boxes,
// each dismissed in turn.
void TestCommandLine::boxWithoutConsole_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("environment"); // NAME=VALUE set for the program
    QTest::addColumn<bool>("withoutPlugins");     // started from a folder whose Qt has none
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("boxes"); // title, then a pattern of the text, for each

    auto row = [](const char *name, const QStringList &arguments, int status,
                  const QStringList &boxes, const QStringList &environment = {},
                  bool withoutPlugins = false) {
        QTest::newRow(name) << arguments << environment << withoutPlugins << status << boxes;
    };
    const QString refusedBox =
        "^" + QRegularExpression::escape(programName()) + ": %1\n" +
        QRegularExpression::escape("Try '" + programName() + " --help' for more information.") +
        "$";
    // Qt says what failed in a box of its own, then Dravik what to do: its own
    // plug-in comes with it, another asked for does not.
    const QString qtBox = "no Qt platform plugin could be initialized";
    const QString otherAsked =
        QRegularExpression::escape(" with the plug-in asked for by -platform or QT_QPA_PLATFORM; "
                                   "without them it draws with its own (windows).") +
        "$";
    const QString reinstall = QRegularExpression::escape(
        ": the plug-in it draws with (platforms\\qwindows.dll beside dravik.exe) is missing or "
        "could not start. Installing Dravik again puts it back.");

    row("--version", {"--version"}, 0, {"Dravik", Version.chopped(2) + "$"});
    row("unknown option", {"--frobnicate"}, 1,
        {"Dravik", refusedBox.arg(QRegularExpression::escape("Unknown option 'frobnicate'."))});
    // A long argument comes cut in the box too.
    row("unknown options, the long one cut", {"-a", "--" + QString(5000, u'x')}, 1,
        {"Dravik", refusedBox.arg(QRegularExpression::escape(
                       "Unknown options: a, " + QString(200, u'x') + u'\u2026' + "."))});
    row("-platform nonexistent", {"-platform", "nonexistent"}, 1,
        {"", qtBox, "Dravik", pluginFailed("nonexistent") + otherAsked});
    row("QT_QPA_PLATFORM=bogus", {}, 1, {"", qtBox, "Dravik", pluginFailed("bogus") + otherAsked},
        {"QT_QPA_PLATFORM=bogus"});
    // Windows' own plug-in asked for by name is still Dravik's own.
    row("-platform WINDOWS, missing", {"-platform", "WINDOWS"}, 1,
        {"", qtBox, "Dravik",
         "Could not find the Qt platform plugin \"windows\".*Dravik could not open its window" +
             reinstall},
        {}, true);
    row("own plug-in missing", {}, 1,
        {"", qtBox, "Dravik",
         "Could not find the Qt platform plugin \"windows\".*Dravik could not open its window" +
             reinstall},
        {}, true);
    // -icon is X11's alone: Qt on Windows never reads the file it names.
    row("-icon, another system's option",
        {"-icon", m_dir.filePath("missing.ico"), "-platform", "nonexistent"}, 1,
        {"", qtBox, "Dravik", pluginFailed("nonexistent") + otherAsked});
}

void TestCommandLine::boxWithoutConsole()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, environment);
    QFETCH(bool, withoutPlugins);
    QFETCH(int, status);
    QFETCH(QStringList, boxes);
    if (!StartedWithoutConsole::Possible)
        QSKIP("only a Windows desktop program can be started without any stream");

    // The program alone in a folder, its Qt told by qt.conf to look for
    // plug-ins in an empty one: as when the installed platforms folder is gone.
    QString started = program;
    if (withoutPlugins) {
        QVERIFY(m_dir.isValid());
        const QDir folder(m_dir.filePath("without-plugins"));
        QVERIFY(folder.mkpath("plugins"));
        started = folder.filePath(programName());
        QVERIFY(QFile::exists(started) || QFile::copy(program, started));
        QFile conf(folder.filePath("qt.conf"));
        QVERIFY(conf.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QVERIFY(conf.write("[Paths]\nPlugins = plugins\n") > 0);
        conf.close();
        QVERIFY(QDir(folder.filePath("plugins")).isEmpty());
        QVERIFY(!folder.exists("platforms"));
    }

    StartedWithoutConsole dravik(started, arguments, environment);
    QVERIFY2(dravik.started(), "the program could not be started");
    for (qsizetype i = 0; i + 1 < boxes.size(); i += 2) {
        StartedWithoutConsole::Box box = dravik.waitForBox(20000);
        QVERIFY2(!box.text.isEmpty(), "no box showed");
        if (!boxes[i].isEmpty())
            QCOMPARE(box.title, boxes[i]);
        const QRegularExpression::PatternOption dotAll =
            QRegularExpression::DotMatchesEverythingOption;
        QVERIFY2(QRegularExpression(boxes[i + 1], dotAll).match(box.text.remove(u'\r')).hasMatch(),
                 qPrintable(box.text));
        dravik.dismissBox();
    }
    QCOMPARE(dravik.waitForExit(20000), status);
}

int main(int argc, char *argv[])
{
    return testBuiltProgram<TestCommandLine>(argc, argv, program);
}

#include "tst_commandline.moc"
