// The built program's command line, with no display at all: what it prints,
// where, and with which exit status.
//   tst_commandline PROGRAM
#include "BuiltProgram.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace {

QString program;

const QString NoDisplay = "Dravik needs a graphical desktop: no display found. Start it from a "
                          "desktop session, or set DISPLAY or WAYLAND_DISPLAY.\n";
const QString Version = "^Dravik " DRAVIK_VERSION "\n" DRAVIK_APP_ID "\n$";

QString refused(const QString &why)
{
    return "^" +
           QRegularExpression::escape("dravik: " + why +
                                      "\nTry 'dravik --help' for more "
                                      "information.\n") +
           "$";
}

} // namespace

class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void answers_data();
    void answers();
};

void TestCommandLine::answers_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("outputTo"); // a file for standard output, or none
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("output"); // patterns of standard output and error
    QTest::addColumn<QString>("errors");

    const QString usage = "^Usage: dravik \\[options\\]\nDravik " DRAVIK_VERSION;
    const QString noDisplay = "^" + QRegularExpression::escape(NoDisplay) + "$";
    auto row = [](const char *name, const QStringList &arguments, int status, const QString &output,
                  const QString &errors, const QString &outputTo = {}) {
        QTest::newRow(name) << arguments << outputTo << status << output << errors;
    };
    row("--version", {"--version"}, 0, Version, "^$");
    row("-v", {"-v"}, 0, Version, "^$");
    row("--help, without Qt's options", {"--help"}, 0, usage + "(?!.*-platform)", "^$");
    row("-h", {"-h"}, 0, usage, "^$");
    row("--help-all, with Qt's options", {"--help-all"}, 0,
        usage + ".*--platform <platformName\\[:options\\]>.*--reverse", "^$");
    // Qt's own options go to the application untouched, which needs a display.
    row("-reverse", {"-reverse"}, 1, "^$", noDisplay);
    row("-visual 0x21", {"-visual", "0x21"}, 1, "^$", noDisplay);
    row("-stylesheet look.qss", {"-stylesheet", "look.qss"}, 1, "^$", noDisplay);
    row("-platformtheme x", {"-platformtheme", "x"}, 1, "^$", noDisplay);
    row("-platformpluginpath p", {"-platformpluginpath", "p"}, 1, "^$", noDisplay);
    row("--style=fusion", {"--style=fusion"}, 1, "^$", noDisplay);
    row("no arguments", {}, 1, "^$", noDisplay);
    // What Dravik does not take is named, with the usage hint.
    row("unknown option", {"--frobnicate"}, 1, "^$", refused("Unknown option 'frobnicate'."));
    row("unknown single-dash option", {"-x"}, 1, "^$", refused("Unknown option 'x'."));
    row("extra argument", {"Output.txt"}, 1, "^$", refused("Unexpected argument 'Output.txt'."));
    row("Qt option without its value", {"-platform"}, 1, "^$",
        refused("Missing value after '-platform'."));
    // A full disk: the answer could not be given.
    row("--version to a full device", {"--version"}, 1, "^$", "^$", "/dev/full");
    row("--help to a full device", {"--help"}, 1, "^$", "^$", "/dev/full");
}

void TestCommandLine::answers()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, outputTo);
    QFETCH(int, status);
    QFETCH(QString, output);
    QFETCH(QString, errors);

    QProcess dravik;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(name);
    dravik.setProcessEnvironment(environment);
    if (!outputTo.isEmpty())
        dravik.setStandardOutputFile(outputTo);
    dravik.start(program, arguments);
    QVERIFY(dravik.waitForFinished(20000));
    const QString out = QString::fromLocal8Bit(dravik.readAllStandardOutput());
    const QString err = QString::fromLocal8Bit(dravik.readAllStandardError());
    QCOMPARE(dravik.exitStatus(), QProcess::NormalExit);
    QCOMPARE(dravik.exitCode(), status);
    const QRegularExpression::PatternOption dotAll = QRegularExpression::DotMatchesEverythingOption;
    QVERIFY2(QRegularExpression(output, dotAll).match(out).hasMatch(), qPrintable(out));
    QVERIFY2(QRegularExpression(errors, dotAll).match(err).hasMatch(), qPrintable(err));
}

int main(int argc, char *argv[])
{
    return testBuiltProgram<TestCommandLine>(argc, argv, program);
}

#include "tst_commandline.moc"
