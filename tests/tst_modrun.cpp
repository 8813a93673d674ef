#include "CalculationError.h"
#include "DepthTable.h"
#include "ResultsFile.h"
#include "ScriptedSurface.h"
#include "TestFiles.h"
#include "modRun.h"

#include <QTest>
#include <chrono>
#include <fcntl.h>
#include <future>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

Q_DECLARE_METATYPE(CalculationError::Kind)

namespace {

const QString Completion = QString::fromLatin1(modRun::CompletionMessage);
const QByteArray Earlier = QByteArrayLiteral("results of an earlier run\r\n");

void leaveEarlierResults()
{
    QVERIFY(writeAll(ResultsFileName, Earlier));
}

// Runs on a thread of its own, so that a run caught in an open() that waits
// fails the test instead of hanging it.
std::optional<CalculationError> runRefused(ScriptedSurface &surface, DepthTable &table)
{
    auto run = std::async(std::launch::async, [&]() -> std::optional<CalculationError> {
        try {
            modRun::RunCalculation(surface, table);
        } catch (const CalculationError &error) {
            return error;
        }
        return std::nullopt;
    });
    if (run.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
        // A reader lets a writer that waits on the pipe go on.
        const int reader = ::open(QFile::encodeName(ResultsFileName).constData(), O_RDONLY);
        run.wait();
        ::close(reader);
        QTest::qFail("the run waited in open()", __FILE__, __LINE__);
        return std::nullopt;
    }
    return run.get();
}

QStringList numberedPrompts(int count)
{
    QStringList prompts;
    for (int i = 1; i <= count; ++i)
        prompts << QStringLiteral("z %1").arg(i);
    return prompts;
}

} // namespace

class TestRun : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void singleDepth_data();
    void singleDepth();
    void failuresBeforeTheFileIsOpen_data();
    void failuresBeforeTheFileIsOpen();
    void multiDepthExample();
    void counting_data();
    void counting();
    void silentEnds_data();
    void silentEnds();
    void resultsFileRefused_data();
    void resultsFileRefused();
    void resultsFileCannotBeCreated_data();
    void resultsFileCannotBeCreated();
    void diskFullEndsSilently();
    void interleavedRuns_data();
    void interleavedRuns();

private:
    std::unique_ptr<TemporaryCurrentDir> m_dir;
    DepthTable m_table;
};

void TestRun::init()
{
    m_dir = std::make_unique<TemporaryCurrentDir>();
    QVERIFY(m_dir->isValid());
}

void TestRun::cleanup()
{
    m_dir.reset();
}

void TestRun::singleDepth_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("nzp");
    QTest::addColumn<QString>("z");
    QTest::addColumn<QString>("K");
    QTest::addColumn<QString>("qz");

    QTest::newRow("defaults") << "C"
                              << "1"
                              << "1"
                              << "1.00"
                              << "100";
    QTest::newRow("z = B") << "C"
                           << "1"
                           << "10"
                           << ".36"
                           << "36";
    QTest::newRow("qz rounds to nothing") << "C"
                                          << "1"
                                          << "25.6"
                                          << ".00"
                                          << "";
    QTest::newRow("negative K") << "C"
                                << "1"
                                << "30"
                                << "-.04"
                                << "-4";
    QTest::newRow("Nzp 1.0") << "C"
                             << "1.0"
                             << "10"
                             << ".36"
                             << "36";
    QTest::newRow("Nzp with a space") << "C"
                                      << " 1"
                                      << "10"
                                      << ".36"
                                      << "36";
    QTest::newRow("German z") << "de_DE"
                              << "1"
                              << "2,5"
                              << ",93"
                              << "93";
    QTest::newRow("German Nzp 1,0") << "de_DE"
                                    << "1,0"
                                    << "10"
                                    << ",36"
                                    << "36";
    QTest::newRow("thousands separator in z") << "en_US"
                                              << "1"
                                              << "2,5"
                                              << ".01"
                                              << "1";
}

void TestRun::singleDepth()
{
    QFETCH(QString, locale);
    QFETCH(QString, nzp);
    QFETCH(QString, z);
    QFETCH(QString, K);
    QFETCH(QString, qz);

    leaveEarlierResults();
    ScriptedSurface surface;
    surface.regional = QLocale(locale);
    surface.inputs[InputField::Nzp] = nzp;
    surface.inputs[InputField::z] = z;
    modRun::RunCalculation(surface, m_table);

    QCOMPARE(surface.outputs.value(OutputField::K), K);
    QCOMPARE(surface.outputs.value(OutputField::qz), qz);
    QCOMPARE(m_table.slot(1).depthText, z);
    QVERIFY(surface.prompts.isEmpty());
    QVERIFY(surface.messages.isEmpty());
    QCOMPARE(readAll(ResultsFileName), Earlier);
}

void TestRun::failuresBeforeTheFileIsOpen_data()
{
    QTest::addColumn<QString>("nzp");
    QTest::addColumn<QString>("z");
    QTest::addColumn<QString>("q");
    QTest::addColumn<QString>("B");
    QTest::addColumn<CalculationError::Kind>("kind");
    QTest::addColumn<QString>("message");

    using K = CalculationError::Kind;
    QTest::newRow("zero depth") << "1"
                                << "0"
                                << "100"
                                << "10" << K::ZeroDepth << "The depth z(m) must not be zero.";
    QTest::newRow("unreadable depth")
        << "1"
        << "1m"
        << "100"
        << "10" << K::Unreadable << "The depth z(m) is not a number: \"1m\".";
    QTest::newRow("empty depth") << "1"
                                 << ""
                                 << "100"
                                 << "10" << K::Unreadable
                                 << "The depth z(m) is empty: type a number.";
    QTest::newRow("unreadable q") << "1"
                                  << "1"
                                  << "x"
                                  << "10" << K::Unreadable
                                  << "The footing pressure q(kPa) is not a number: \"x\".";
    QTest::newRow("unreadable B") << "1"
                                  << "1"
                                  << "100"
                                  << "" << K::Unreadable
                                  << "The footing side B(m) is empty: type a number.";
    QTest::newRow("unreadable Nzp")
        << "three"
        << "1"
        << "100"
        << "10" << K::Unreadable << "The number of points Nzp is not a number: \"three\".";
    QTest::newRow("Nzp nan") << "nan"
                             << "1"
                             << "100"
                             << "10" << K::Unreadable
                             << "The number of points Nzp is not a number: \"nan\".";
}

void TestRun::failuresBeforeTheFileIsOpen()
{
    QFETCH(QString, nzp);
    QFETCH(QString, z);
    QFETCH(QString, q);
    QFETCH(QString, B);
    QFETCH(CalculationError::Kind, kind);
    QFETCH(QString, message);

    leaveEarlierResults();
    ScriptedSurface surface;
    surface.inputs = {
        {InputField::Nzp, nzp}, {InputField::z, z}, {InputField::q, q}, {InputField::B, B}};
    surface.outputs = {{OutputField::K, "earlier K"}, {OutputField::qz, "earlier qz"}};
    try {
        modRun::RunCalculation(surface, m_table);
        QFAIL("no error raised");
    } catch (const CalculationError &error) {
        QCOMPARE(error.kind(), kind);
        QCOMPARE(error.message(), message);
    }
    QCOMPARE(surface.outputs.value(OutputField::K), QStringLiteral("earlier K"));
    QCOMPARE(surface.outputs.value(OutputField::qz), QStringLiteral("earlier qz"));
    QVERIFY(surface.prompts.isEmpty());
    QCOMPARE(readAll(ResultsFileName), Earlier);
}

void TestRun::multiDepthExample()
{
    leaveEarlierResults();
    ScriptedSurface surface;
    surface.inputs[InputField::Nzp] = "3";
    surface.answers = {"5", "10", "20"};
    surface.outputs = {{OutputField::K, "earlier K"}};
    QByteArray whenTold;
    bool heldWhenTold = true;
    surface.meanwhile = [&](const QString &text) {
        if (text == Completion) {
            whenTold = readAll(ResultsFileName);
            heldWhenTold = heldOpen(ResultsFileName);
        }
    };
    modRun::RunCalculation(surface, m_table);

    QCOMPARE(surface.prompts, numberedPrompts(3));
    QCOMPARE(surface.messages, QStringList{Completion});
    // Complete and released before the person is told.
    QCOMPARE(whenTold, exampleResults());
    QVERIFY(!heldWhenTold);
    QCOMPARE(readAll(ResultsFileName), exampleResults());
    QCOMPARE(surface.outputs.value(OutputField::K), QStringLiteral("earlier K"));
}

void TestRun::counting_data()
{
    QTest::addColumn<QString>("nzp");
    QTest::addColumn<int>("prompts");

    QTest::newRow("0 asks nothing") << "0" << 0;
    QTest::newRow("negative asks nothing") << "-3" << 0;
    QTest::newRow("0.5 asks nothing") << "0.5" << 0;
    QTest::newRow("2 asks two") << "2" << 2;
    QTest::newRow("2.5 counts down") << "2.5" << 2;
    QTest::newRow("2.6 counts down") << "2.6" << 2;
    QTest::newRow("1.5 is not 1") << "1.5" << 1;
    QTest::newRow("50 fills the table") << "50" << 50;
}

void TestRun::counting()
{
    QFETCH(QString, nzp);
    QFETCH(int, prompts);

    ScriptedSurface surface;
    surface.inputs[InputField::Nzp] = nzp;
    for (int i = 1; i <= prompts; ++i)
        surface.answers << QString::number(i);
    modRun::RunCalculation(surface, m_table);

    QCOMPARE(surface.prompts, numberedPrompts(prompts));
    QCOMPARE(surface.messages, QStringList{Completion});
    const QList<QByteArray> lines = readAll(ResultsFileName).split('\n');
    QCOMPARE(lines.size() - 1, 12 + prompts);
    if (prompts > 0)
        QVERIFY(lines[12 + prompts - 1].startsWith(QByteArray::number(prompts) + ' '));
}

// From the moment the file is open, a run that cannot finish stops without a
// word and leaves the file empty, whatever it held before.
void TestRun::silentEnds_data()
{
    QTest::addColumn<QString>("nzp");
    QTest::addColumn<QString>("q");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<int>("prompts");

    QTest::newRow("second prompt cancelled") << "3"
                                             << "100" << QStringList{"5"} << 2;
    QTest::newRow("first answer empty") << "3"
                                        << "100" << QStringList{""} << 1;
    QTest::newRow("a depth of zero") << "3"
                                     << "100" << QStringList{"5", "0", "20"} << 3;
    QTest::newRow("a single space") << "3"
                                    << "100" << QStringList{"5", " ", "20"} << 3;
    QTest::newRow("unreadable depth") << "2"
                                      << "100" << QStringList{"5", "x"} << 2;
    QTest::newRow("unreadable q") << "2"
                                  << "kPa" << QStringList{"5", "10"} << 2;
    QTest::newRow("exp overflows") << "2"
                                   << "100" << QStringList{"5", "-0.001"} << 2;

    QStringList fiftyOne;
    for (int i = 1; i <= 51; ++i)
        fiftyOne << QString::number(i);
    QTest::newRow("51 depths do not fit") << "51"
                                          << "100" << fiftyOne << 51;
    QTest::newRow("a huge Nzp stops at 51") << "1e300"
                                            << "100" << fiftyOne << 51;
}

void TestRun::silentEnds()
{
    QFETCH(QString, nzp);
    QFETCH(QString, q);
    QFETCH(QStringList, answers);
    QFETCH(int, prompts);

    leaveEarlierResults();
    ScriptedSurface surface;
    surface.inputs[InputField::Nzp] = nzp;
    surface.inputs[InputField::q] = q;
    surface.answers = answers;
    surface.outputs = {{OutputField::K, "earlier K"}, {OutputField::qz, "earlier qz"}};
    modRun::RunCalculation(surface, m_table);

    QCOMPARE(surface.prompts, numberedPrompts(prompts));
    QVERIFY(surface.messages.isEmpty());
    QCOMPARE(surface.outputs.value(OutputField::K), QStringLiteral("earlier K"));
    QCOMPARE(surface.outputs.value(OutputField::qz), QStringLiteral("earlier qz"));
    QCOMPARE(readAll(ResultsFileName), QByteArray());
    QVERIFY(!heldOpen(ResultsFileName));

    // The file was released: the next run creates it again.
    ScriptedSurface next;
    next.inputs[InputField::Nzp] = "3";
    next.answers = {"5", "10", "20"};
    modRun::RunCalculation(next, m_table);
    QCOMPARE(readAll(ResultsFileName), exampleResults());
}

// Only a regular file is written: anything else at the name refuses the run
// before the first prompt, touches nothing and never waits.
void TestRun::resultsFileRefused_data()
{
    QTest::addColumn<QString>("name");        // what stands at Output.txt
    QTest::addColumn<QStringList>("answers"); // what the person would answer
    QTest::addColumn<QString>("reason");

    const QString link = "is a link; Dravik does not write through links.";
    const QStringList all{"5", "10", "20"};
    QTest::newRow("link, prompt cancelled") << "link" << QStringList{} << link;
    QTest::newRow("link, all depths answered") << "link" << all << link;
    QTest::newRow("link to nothing") << "dangling link" << all << link;
    QTest::newRow("link to /dev/full") << "/dev/full" << all << link;
    QTest::newRow("folder") << "folder" << all
                            << "is a folder; Dravik writes its results only to a regular file.";
    QTest::newRow("pipe without a reader")
        << "pipe" << all << "is a pipe; Dravik writes its results only to a regular file.";
    QTest::newRow("pipe with a reader")
        << "read pipe" << all << "is a pipe; Dravik writes its results only to a regular file.";
}

void TestRun::resultsFileRefused()
{
    QFETCH(QString, name);
    QFETCH(QStringList, answers);
    QFETCH(QString, reason);

    const QString other = QStringLiteral("someone else's file");
    const QByteArray name8 = QFile::encodeName(ResultsFileName);
    int reader = -1;
    if (name == "link") {
        QVERIFY(writeAll(other, Earlier));
        QVERIFY(QFile::link(other, ResultsFileName));
    } else if (name == "dangling link") {
        QVERIFY(QFile::link(other, ResultsFileName));
    } else if (name == "/dev/full") {
        QVERIFY(QFile::link(name, ResultsFileName));
    } else if (name == "folder") {
        QVERIFY(QDir().mkdir(ResultsFileName));
    } else {
        QCOMPARE(mkfifo(name8.constData(), 0644), 0);
        if (name == "read pipe")
            reader = ::open(name8.constData(), O_RDONLY | O_NONBLOCK);
    }
    const QStringList before = entriesOf(m_dir->path());

    ScriptedSurface surface;
    surface.inputs[InputField::Nzp] = "3";
    surface.answers = answers;
    const std::optional<CalculationError> error = runRefused(surface, m_table);
    if (reader >= 0)
        ::close(reader);
    QVERIFY(error);
    QCOMPARE(error->kind(), CalculationError::Kind::FileCreate);
    QCOMPARE(error->message(), QStringLiteral("The results file %1 %2")
                                   .arg(QDir(m_dir->path()).filePath(ResultsFileName), reason));
    QVERIFY(surface.prompts.isEmpty());
    QVERIFY(surface.messages.isEmpty());

    QCOMPARE(entriesOf(m_dir->path()), before);
    if (name == "link")
        QCOMPARE(readAll(other), Earlier);
    if (name == "dangling link")
        QVERIFY(!QFileInfo::exists(other));
}

// Where the system itself refuses: these need an ordinary user, since root
// may write anywhere. As root they run as nobody through tst_modrun_unprivileged.
void TestRun::resultsFileCannotBeCreated_data()
{
    QTest::addColumn<bool>("readOnlyFolder");
    QTest::addColumn<bool>("earlierFile");
    QTest::addColumn<bool>("readOnlyFile");

    QTest::newRow("a read-only folder") << true << false << false;
    QTest::newRow("a read-only folder holding Output.txt") << true << true << false;
    QTest::newRow("a read-only Output.txt") << false << true << true;
}

void TestRun::resultsFileCannotBeCreated()
{
    QFETCH(bool, readOnlyFolder);
    QFETCH(bool, earlierFile);
    QFETCH(bool, readOnlyFile);
    if (geteuid() == 0)
        QSKIP("root may write anywhere");

    if (earlierFile)
        leaveEarlierResults();
    if (readOnlyFile)
        QVERIFY(QFile::setPermissions(ResultsFileName, QFile::ReadOwner));
    if (readOnlyFolder)
        QVERIFY(QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::ExeOwner));

    ScriptedSurface surface;
    surface.inputs[InputField::Nzp] = "2";
    surface.answers = {"5", "10"};
    try {
        modRun::RunCalculation(surface, m_table);
        QFAIL("no error raised");
    } catch (const CalculationError &error) {
        QCOMPARE(error.kind(), CalculationError::Kind::FileCreate);
        // The system's reason, in English whatever language the system speaks.
        QCOMPARE(error.message(), QStringLiteral("The results file %1 could not be created: "
                                                 "permission denied.")
                                      .arg(QDir(m_dir->path()).filePath(ResultsFileName)));
    }
    QVERIFY(surface.prompts.isEmpty());
    QVERIFY(surface.messages.isEmpty());
    QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(readAll(ResultsFileName), earlierFile ? Earlier : QByteArray("<missing>"));
    QCOMPARE(entriesOf(m_dir->path()), earlierFile ? QStringList{ResultsFileName} : QStringList{});
}

// The disk fills up while the table is written: the run ends without a word,
// Output.txt stays empty, and nothing is left behind or held open.
void TestRun::diskFullEndsSilently()
{
    leaveEarlierResults();
    ScriptedSurface surface;
    surface.inputs[InputField::Nzp] = "3";
    surface.answers = {"5", "10", "20"};
    {
        FileSizeLimit nearlyFull(200);
        modRun::RunCalculation(surface, m_table);
    }
    QCOMPARE(surface.prompts.size(), 3);
    QVERIFY(surface.messages.isEmpty());
    QCOMPARE(readAll(ResultsFileName), QByteArray());
    QCOMPARE(entriesOf(m_dir->path()), QStringList{ResultsFileName});
    QVERIFY(!heldOpen(ResultsFileName));

    ScriptedSurface next;
    next.inputs[InputField::Nzp] = "3";
    next.answers = {"5", "10", "20"};
    modRun::RunCalculation(next, m_table);
    QCOMPARE(readAll(ResultsFileName), exampleResults());
    QCOMPARE(next.messages, QStringList{Completion});
}

// Two windows in one folder: a second run, with more depths, goes from start
// to end while the first waits at its first prompt. The file holds exactly
// the table of the run that finished last, never a mix of the two.
void TestRun::interleavedRuns_data()
{
    QTest::addColumn<QStringList>("firstAnswers");
    QTest::addColumn<QStringList>("secondAnswers");
    QTest::addColumn<bool>("firstWins");

    const QStringList five{"1", "2", "3", "4", "6"};
    QTest::newRow("the first finishes last") << QStringList{"5", "10", "20"} << five << true;
    QTest::newRow("the first is cancelled after the second finished")
        << QStringList{"5"} << five << false;
    QTest::newRow("the second is cancelled")
        << QStringList{"5", "10", "20"} << QStringList{"1"} << true;
}

void TestRun::interleavedRuns()
{
    QFETCH(QStringList, firstAnswers);
    QFETCH(QStringList, secondAnswers);
    QFETCH(bool, firstWins);

    leaveEarlierResults();
    DepthTable otherTable; // the other window's
    ScriptedSurface second;
    second.inputs[InputField::Nzp] = "5";
    second.answers = secondAnswers;
    ScriptedSurface first;
    first.inputs[InputField::Nzp] = "3";
    first.answers = firstAnswers;
    first.meanwhile = [&](const QString &prompt) {
        if (prompt == "z 1")
            modRun::RunCalculation(second, otherTable);
    };
    modRun::RunCalculation(first, m_table);

    const QByteArray secondTable =
        ResultsFile::contents("100", "10", otherTable, 5, NumberSymbols::of(QLocale::c()));
    QCOMPARE(readAll(ResultsFileName), firstWins ? exampleResults() : secondTable);
    QCOMPARE(entriesOf(m_dir->path()), QStringList{ResultsFileName});
    QVERIFY(!heldOpen(ResultsFileName));
}

QTEST_GUILESS_MAIN(TestRun)
#include "tst_modrun.moc"
