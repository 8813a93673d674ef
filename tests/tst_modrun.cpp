/*
 * A Qt Test suite that drives modRun::RunCalculation through a ScriptedSurface and then checks
 * both the surface and the results file on disk. The surface supplies the typed input fields and
 * the scripted answers to depth prompts. It records the prompts, messages and output fields the
 * run produced, and it calls a meanwhile callback while the run is still going. Each test function
 * gets a fresh temporary folder as the current directory from init, which cleanup drops, so
 * ResultsFileName always names a file in that folder. Data-driven tests pair a _data function that
 * fills columns with a body that fetches them row by row.
 */
#include "CalculationError.h"
#include "DepthTable.h"
#include "FileIdentity.h"
#include "FileSteps.h"
#include "MountedDisk.h"
#include "ResultsFile.h"
#include "ScriptedSurface.h"
#include "TestFiles.h"
#include "modRun.h"

#include <QTest>
#include <chrono>
#include <future>
#include <optional>

using namespace Qt::StringLiterals;

// Registers the error kind with Qt's meta-type system; QTest::addColumn and QFETCH need that
// before the kind can be a column in failuresBeforeTheFileIsOpen_data.
Q_DECLARE_METATYPE(CalculationError::Kind)

namespace {

// The completion text as the run shows it; tests compare recorded messages and meanwhile texts
// against it to tell whether a run reached its end.
const QString Completion = QString::fromLatin1(modRun::CompletionMessage);
// Marker bytes placed in the results file before a run, so a test can tell whether the run left
// the file alone (still these bytes), emptied it or replaced it.
const QByteArray Earlier = QByteArrayLiteral("results of an earlier run\r\n");

// Writes the marker into ResultsFileName in the current folder, that is, the test's temporary
// folder.
void leaveEarlierResults()
{
    QVERIFY(writeAll(ResultsFileName, Earlier));
}

// Runs on a thread of its own, so that a run caught in an open() that waits
// fails the test instead of hanging it.
std::optional<CalculationError> runRefused(ScriptedSurface &surface, DepthTable &table)
{
    // std::launch::async forces a thread of its own, so wait_for below can time out. The lambda
    // captures by reference, which holds because this function waits for the thread before it
    // returns. Only CalculationError is caught and turned into a value.
    auto run = std::async(std::launch::async, [&]() -> std::optional<CalculationError> {
        try {
            modRun::RunCalculation(surface, table);
        } catch (const CalculationError &error) {
            return error;
        }
        return std::nullopt;
    });
    // After ten seconds the run is taken to be stuck opening the name. The thread is still waited
    // for, inside withPipeReader, so that the future is finished before it is destroyed, and the
    // failure is then recorded here.
    if (run.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
        withPipeReader(ResultsFileName, [&] { run.wait(); });
        QTest::qFail("the run waited in open()", __FILE__, __LINE__);
        return std::nullopt;
    }
    // Yields the caught error or nullopt; any other exception from the run is rethrown by get.
    return run.get();
}

// Builds the prompt texts a run is expected to show, one per depth. For example, count 3 gives "z
// 1", "z 2", "z 3"; a count of 0 or less gives an empty list.
QStringList numberedPrompts(int count)
{
    QStringList prompts;
    for (int i = 1; i <= count; ++i)
        prompts << QStringLiteral("z %1").arg(i);
    return prompts;
}

} // namespace

// Each private slot is a test function; QTest calls init before each one and cleanup after it.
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
    void unwrittenTableIsReported_data();
    void unwrittenTableIsReported();
    void removedFolderIsReported();
    void interleavedRuns_data();
    void interleavedRuns();
    void theFolderDuringAndAfter_data();
    void theFolderDuringAndAfter();
    void anotherUsersFileIsWrittenInPlace();
    void resultsFileHeldByAnotherProgram_data();
    void resultsFileHeldByAnotherProgram();

private:
    // Owns the temporary folder that is also the current directory. The unique_ptr lets init make
    // a new folder per test function and lets cleanup destroy it.
    std::unique_ptr<TemporaryCurrentDir> m_dir;
    // Kept across all test functions and not reset by init, so each run writes into the same table
    // unless a test uses its own.
    DepthTable m_table;
};

void TestRun::init()
{
    // A new folder per test function keeps the files one test leaves from reaching the next; the
    // QVERIFY stops the test if the folder could not be made.
    m_dir = std::make_unique<TemporaryCurrentDir>();
    QVERIFY(m_dir->isValid());
}

void TestRun::cleanup()
{
    // Destroys the folder before the next init replaces it.
    m_dir.reset();
}

void TestRun::singleDepth_data()
{
    // The locale is the surface's regional setting. Nzp and z are the texts as typed; K and qz are
    // the expected output texts. In every row qz is K times 100 rounded to a whole number, for
    // example .36 gives 36 and -.04 gives -4, and it is left empty when that rounds to zero (.00
    // gives "").
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("nzp");
    QTest::addColumn<QString>("z");
    QTest::addColumn<QString>("K");
    QTest::addColumn<QString>("qz");

    QTest::newRow("defaults") << u"C"_s << u"1"_s << u"1"_s << u"1.00"_s << u"100"_s;
    QTest::newRow("z = B") << u"C"_s << u"1"_s << u"10"_s << u".36"_s << u"36"_s;
    QTest::newRow("qz rounds to nothing") << u"C"_s << u"1"_s << u"25.6"_s << u".00"_s << u""_s;
    QTest::newRow("negative K") << u"C"_s << u"1"_s << u"30"_s << u"-.04"_s << u"-4"_s;
    QTest::newRow("Nzp 1.0") << u"C"_s << u"1.0"_s << u"10"_s << u".36"_s << u"36"_s;
    QTest::newRow("Nzp with a space") << u"C"_s << u" 1"_s << u"10"_s << u".36"_s << u"36"_s;
    // Under de_DE the comma is the decimal sign, so "2,5" is read as 2.5 and the result is written
    // with a comma, ",93".
    QTest::newRow("German z") << u"de_DE"_s << u"1"_s << u"2,5"_s << u",93"_s << u"93"_s;
    QTest::newRow("German Nzp 1,0") << u"de_DE"_s << u"1,0"_s << u"10"_s << u",36"_s << u"36"_s;
    // Under en_US the comma in "2,5" is a group separator; the expected K of .01 is that of z read
    // as 25, not as 2.5.
    QTest::newRow("thousands separator in z")
        << u"en_US"_s << u"1"_s << u"2,5"_s << u".01"_s << u"1"_s;
}

// Nzp equal to one, whether typed as "1", "1.0", " 1" or "1,0", takes the single depth from the z
// field. The results go into the K and qz outputs with no prompts and no messages.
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
    // The table keeps the depth exactly as typed (for example "2,5"), not a reformatted number.
    QCOMPARE(m_table.slot(1).depthText, z);
    QVERIFY(surface.prompts.isEmpty());
    QVERIFY(surface.messages.isEmpty());
    // A single-depth run does not touch the results file, which still holds the earlier marker.
    QCOMPARE(readAll(ResultsFileName), Earlier);
}

void TestRun::failuresBeforeTheFileIsOpen_data()
{
    // Each row breaks one input; the expected message is compared word for word. An empty field
    // gets its own wording, distinct from a field that is not a number.
    QTest::addColumn<QString>("nzp");
    QTest::addColumn<QString>("z");
    QTest::addColumn<QString>("q");
    QTest::addColumn<QString>("B");
    QTest::addColumn<CalculationError::Kind>("kind");
    QTest::addColumn<QString>("message");

    using K = CalculationError::Kind;
    QTest::newRow("zero depth") << u"1"_s << u"0"_s << u"100"_s << u"10"_s << K::ZeroDepth
                                << u"The depth z(m) must not be zero."_s;
    QTest::newRow("unreadable depth") << u"1"_s << u"1m"_s << u"100"_s << u"10"_s << K::Unreadable
                                      << u"The depth z(m) is not a number: \"1m\"."_s;
    QTest::newRow("empty depth") << u"1"_s << u""_s << u"100"_s << u"10"_s << K::Unreadable
                                 << u"The depth z(m) is empty: type a number."_s;
    QTest::newRow("unreadable q") << u"1"_s << u"1"_s << u"x"_s << u"10"_s << K::Unreadable
                                  << u"The footing pressure q(kPa) is not a number: \"x\"."_s;
    QTest::newRow("unreadable B") << u"1"_s << u"1"_s << u"100"_s << u""_s << K::Unreadable
                                  << u"The footing side B(m) is empty: type a number."_s;
    QTest::newRow("unreadable Nzp") << u"three"_s << u"1"_s << u"100"_s << u"10"_s << K::Unreadable
                                    << u"The number of points Nzp is not a number: \"three\"."_s;
    // "nan" counts as not a number for Nzp, even though a floating-point reader could take it as a
    // value.
    QTest::newRow("Nzp nan") << u"nan"_s << u"1"_s << u"100"_s << u"10"_s << K::Unreadable
                             << u"The number of points Nzp is not a number: \"nan\"."_s;
}

// Every failure here must be raised before any output is written, any prompt is shown or the
// results file is opened.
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
    // Seeds the outputs so that any write by the failing run would show up in the checks below.
    surface.outputs = {{OutputField::K, "earlier K"}, {OutputField::qz, "earlier qz"}};
    try {
        modRun::RunCalculation(surface, m_table);
        // Reached only when the run returns without throwing.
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

// A three-depth run: the answers 5, 10 and 20 give the table exampleResults() expects, and the K
// output is left alone.
void TestRun::multiDepthExample()
{
    leaveEarlierResults();
    ScriptedSurface surface;
    surface.inputs[InputField::Nzp] = "3";
    surface.answers = {"5", "10", "20"};
    surface.outputs = {{OutputField::K, "earlier K"}};
    QByteArray whenTold;
    // Starts as true so the check below also fails if the completion text never reaches the
    // callback.
    bool heldWhenTold = true;
    // Called with each text the run shows. At the completion message it takes a snapshot of the
    // file and of whether the file is still held open.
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
    // Nzp counts down to whole depths: 2.5 and 2.6 both ask two; anything below 1, including 0.5
    // and negatives, asks nothing; 50 is the most the table takes.
    QTest::addColumn<QString>("nzp");
    QTest::addColumn<int>("prompts");

    QTest::newRow("0 asks nothing") << "0" << 0;
    QTest::newRow("negative asks nothing") << "-3" << 0;
    QTest::newRow("0.5 asks nothing") << "0.5" << 0;
    QTest::newRow("2 asks two") << "2" << 2;
    QTest::newRow("2.5 counts down") << "2.5" << 2;
    QTest::newRow("2.6 counts down") << "2.6" << 2;
    // Nzp 1.5 counts down to one depth but still takes the prompting path with one prompt, unlike
    // an exact 1, which reads z and asks nothing.
    QTest::newRow("1.5 is not 1") << "1.5" << 1;
    QTest::newRow("50 fills the table") << "50" << 50;
}

void TestRun::counting()
{
    QFETCH(QString, nzp);
    QFETCH(int, prompts);

    ScriptedSurface surface;
    surface.inputs[InputField::Nzp] = nzp;
    // Answers 1 to n, one for each expected prompt.
    for (int i = 1; i <= prompts; ++i)
        surface.answers << QString::number(i);
    modRun::RunCalculation(surface, m_table);

    QCOMPARE(surface.prompts, numberedPrompts(prompts));
    // Even a run that asks nothing writes the file and shows the completion message.
    QCOMPARE(surface.messages, QStringList{Completion});
    // The file ends with a newline, so splitting gives one empty piece after the last line; hence
    // the size minus one below.
    const QList<QByteArray> lines = readAll(ResultsFileName).split('\n');
    // Twelve fixed lines plus one per depth; for example, Nzp 2 gives 14 lines.
    QCOMPARE(lines.size() - 1, 12 + prompts);
    // The last line is the last depth's row and starts with that depth and a space, for example "2
    // " when the answers were 1 and 2.
    if (prompts > 0)
        QVERIFY(lines[12 + prompts - 1].startsWith(QByteArray::number(prompts) + ' '));
}

// From the moment the file is open, a run that cannot finish stops without a
// word and leaves the file empty, whatever it held before.
void TestRun::silentEnds_data()
{
    // Where the answers run out before the prompts, the row treats the next prompt as cancelled:
    // one answer, two prompts. A blank, zero or unreadable answer ends the run at the prompt where
    // it was given.
    QTest::addColumn<QString>("nzp");
    QTest::addColumn<QString>("q");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<int>("prompts");

    QTest::newRow("second prompt cancelled") << u"3"_s << u"100"_s << QStringList{"5"} << 2;
    QTest::newRow("first answer empty") << u"3"_s << u"100"_s << QStringList{""} << 1;
    QTest::newRow("a depth of zero") << u"3"_s << u"100"_s << QStringList{"5", "0", "20"} << 3;
    QTest::newRow("a single space") << u"3"_s << u"100"_s << QStringList{"5", " ", "20"} << 3;
    QTest::newRow("unreadable depth") << u"2"_s << u"100"_s << QStringList{"5", "x"} << 2;
    QTest::newRow("unreadable q") << u"2"_s << u"kPa"_s << QStringList{"5", "10"} << 2;
    QTest::newRow("exp overflows") << u"2"_s << u"100"_s << QStringList{"5", "-0.001"} << 2;

    QStringList fiftyOne;
    for (int i = 1; i <= 51; ++i)
        fiftyOne << QString::number(i);
    // Fifty-one depths are asked and the fifty-first does not fit the table, so the run ends
    // silently.
    QTest::newRow("51 depths do not fit") << u"51"_s << u"100"_s << fiftyOne << 51;
    // Nzp 1e300 still asks only 51 times before the run stops.
    QTest::newRow("a huge Nzp stops at 51") << u"1e300"_s << u"100"_s << fiftyOne << 51;
}

// No message, the outputs unchanged, the file emptied though it held the marker, and the file
// released.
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
    // Link rows expect the link reason. The special kinds are set up by SpecialFile, which may
    // skip the row where the platform cannot make them.
    QTest::addColumn<QString>("name");        // what stands at Output.txt
    QTest::addColumn<QStringList>("answers"); // what the person would answer
    QTest::addColumn<QString>("reason");

    const QString link = "is a link; Dravik does not write through links.";
    const QStringList all{"5", "10", "20"};
    QTest::newRow("link, prompt cancelled") << "link" << QStringList{} << link;
    QTest::newRow("link, all depths answered") << "link" << all << link;
    QTest::newRow("link to nothing") << "dangling link" << all << link;
    QTest::newRow("link to /dev/full") << "/dev/full" << all << link;
    QTest::newRow("device") << u"device"_s << all
                            << u"is a device; Dravik writes its results only to a regular file."_s;
    QTest::newRow("folder") << u"folder"_s << all
                            << u"is a folder; Dravik writes its results only to a regular file."_s;
    QTest::newRow("pipe without a reader")
        << u"pipe"_s << all << u"is a pipe; Dravik writes its results only to a regular file."_s;
    // A pipe with no reader could leave the run blocked in open(); runRefused turns such a wait
    // into a failure after ten seconds.
    QTest::newRow("pipe with a reader")
        << u"read pipe"_s << all
        << u"is a pipe; Dravik writes its results only to a regular file."_s;
}

void TestRun::resultsFileRefused()
{
    QFETCH(QString, name);
    QFETCH(QStringList, answers);
    QFETCH(QString, reason);

    const QString other = QStringLiteral("someone else's file");
    // The link points at a file holding the marker; afterwards that file must still hold it,
    // unwritten through the link.
    if (name == "link") {
        QVERIFY(writeAll(other, Earlier));
        MAKE_SYMBOLIC_LINK(other, ResultsFileName);
    } else if (name == "dangling link") {
        MAKE_SYMBOLIC_LINK(other, ResultsFileName);
    } else if (name == "folder") {
        QVERIFY(QDir().mkdir(ResultsFileName));
    }
    std::optional<SpecialFile> special;
    // Devices and pipes are made by SpecialFile; the row is skipped when it reports a reason.
    if (name == "device" || name == "/dev/full" || name.contains("pipe")) {
        special.emplace(name, ResultsFileName);
        if (!special->skipped().isEmpty())
            QSKIP(qPrintable(special->skipped()));
    }
    // Snapshot of the folder, to prove the refused run neither adds nor removes any name.
    const QStringList before = entriesOf(m_dir->path());

    ScriptedSurface surface;
    surface.inputs[InputField::Nzp] = "3";
    surface.answers = answers;
    // The run goes through runRefused so that a wait in open() fails the test instead of hanging
    // it.
    const std::optional<CalculationError> error = runRefused(surface, m_table);
    // Tears the special file down as soon as the run has returned, before the checks.
    special.reset();
    QVERIFY(error);
    QCOMPARE(error->kind(), CalculationError::Kind::FileCreate);
    // The message names the results file by its full native path, followed by the row's reason.
    QCOMPARE(
        error->message(),
        QStringLiteral("The results file %1 %2")
            .arg(QDir::toNativeSeparators(QDir(m_dir->path()).filePath(ResultsFileName)), reason));
    // The refusal comes before the first prompt, even in rows whose answers would fill every
    // depth.
    QVERIFY(surface.prompts.isEmpty());
    QVERIFY(surface.messages.isEmpty());

    QCOMPARE(entriesOf(m_dir->path()), before);
    if (name == "link")
        QCOMPARE(readAll(other), Earlier);
    // The dangling link's target is not created by the run.
    if (name == "dangling link")
        QVERIFY(!QFileInfo::exists(other));
}

// Where the system itself has a say: these need an ordinary user, since root
// may write anywhere. As root they run as nobody through tst_modrun_unprivileged.
// A writable Output.txt in a folder where no file may be made is written in
// place; the refusals name their cause.
void TestRun::resultsFileCannotBeCreated_data()
{
    // An empty refusal means the run must succeed; a %1 in it is replaced by the folder's native
    // path.
    QTest::addColumn<bool>("readOnlyFolder");
    QTest::addColumn<bool>("earlierFile");
    QTest::addColumn<bool>("readOnlyFile");
    QTest::addColumn<QString>("refusal"); // after the file's name; %1 the folder; "" written

    QTest::newRow("a read-only folder")
        << true << false << false
        << u"could not be created: you may not create files in the folder %1."_s;
    QTest::newRow("a read-only folder holding Output.txt") << true << true << false << QString();
    QTest::newRow("a read-only Output.txt") << false << true << true << u"is read-only."_s;
}

void TestRun::resultsFileCannotBeCreated()
{
    QFETCH(bool, readOnlyFolder);
    QFETCH(bool, earlierFile);
    QFETCH(bool, readOnlyFile);
    QFETCH(QString, refusal);
    // As root the permission bits do not stop the writes, so the refusals could not be observed.
    if (runsAsRoot())
        QSKIP("root may write anywhere");
    if (readOnlyFolder && !ReadOnlyFolderKeepsFilesOut)
        QSKIP("a folder's read-only mark on Windows does not keep files out of it");

    if (earlierFile)
        leaveEarlierResults();
    // Owner read only, so the file cannot be opened for writing.
    if (readOnlyFile)
        QVERIFY(QFile::setPermissions(ResultsFileName, QFile::ReadOwner));
    // Read and enter only, so no new name can be made in the folder.
    if (readOnlyFolder)
        QVERIFY(QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::ExeOwner));

    ScriptedSurface surface;
    surface.inputs[InputField::Nzp] = "3";
    surface.answers = {"5", "10", "20"};
    std::optional<CalculationError> error;
    try {
        modRun::RunCalculation(surface, m_table);
    } catch (const CalculationError &raised) {
        error = raised;
    }
    // Restores the folder's permissions before any check can return early, so the temporary folder
    // can still be removed after the test.
    QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Success path: the existing file was written in place, and no other name is left in the
    // folder.
    if (refusal.isEmpty()) {
        QVERIFY2(!error, error ? qPrintable(error->message()) : "");
        QCOMPARE(surface.messages, QStringList{Completion});
        QCOMPARE(readAll(ResultsFileName), exampleResults());
        QCOMPARE(entriesOf(m_dir->path()), QStringList{ResultsFileName});
        return;
    }
    QVERIFY(error);
    QCOMPARE(error->kind(), CalculationError::Kind::FileCreate);
    // In English whatever language the system speaks.
    const QString folder = QDir::toNativeSeparators(m_dir->path());
    QCOMPARE(error->message(),
             QStringLiteral("The results file %1 %2")
                 .arg(QDir::toNativeSeparators(QDir(m_dir->path()).filePath(ResultsFileName)),
                      refusal.contains("%1") ? refusal.arg(folder) : refusal));
    QVERIFY(surface.prompts.isEmpty());
    QVERIFY(surface.messages.isEmpty());
    // With no earlier file, "<missing>" is what readAll is expected to give for a name that does
    // not exist.
    QCOMPARE(readAll(ResultsFileName), earlierFile ? Earlier : QByteArray("<missing>"));
    QCOMPARE(entriesOf(m_dir->path()), earlierFile ? QStringList{ResultsFileName} : QStringList{});
}

// The table cannot be written or sent to the disk: the run says why, in the
// frame of the refusals before the first prompt, shows no completion message
// and leaves Output.txt empty, with nothing left behind or held open. Once
// there is room, the next run writes the table.
void TestRun::unwrittenTableIsReported_data()
{
    // The disk column chooses between a process file size limit and a mounted disk of the given
    // kind.
    QTest::addColumn<QString>("disk");   // how the table fails to reach it
    QTest::addColumn<QString>("reason"); // the words after "could not be written: "

    QTest::newRow("size-limit") << u"size limit"_s << u"the file would be too large"_s;
    QTest::newRow("full-disk") << u"small"_s << u"no space left on the disk"_s;
    // The write is taken in, and the disk beneath finds no room at the sync.
    QTest::newRow("failing-sync") << u"failing sync"_s << u"no space left on the disk"_s;
}

void TestRun::unwrittenTableIsReported()
{
    QFETCH(QString, disk);
    QFETCH(QString, reason);
    const bool sizeLimit = disk == "size limit";
    if (sizeLimit && !FileSizeLimits)
        QSKIP("a file size limit is a POSIX thing");
    std::optional<MountedDisk> mounted;
    if (!sizeLimit) {
        // MountedDisk may be unavailable on this system, in which case the row is skipped with its
        // reason.
        mounted.emplace(disk == "small" ? MountedDisk::Kind::Small
                                        : MountedDisk::Kind::FailingSync);
        if (!mounted->unavailable().isEmpty())
            QSKIP(qPrintable(mounted->unavailable()));
    }
    // Taken while the folder is still in place, to build the expected message.
    const QString shownName =
        QDir::toNativeSeparators(QDir(QDir::currentPath()).filePath(ResultsFileName));

    ScriptedSurface surface;
    surface.inputs[InputField::Nzp] = "3";
    surface.answers = {"5", "10", "20"};
    std::optional<CalculationError> error;
    {
        // No earlier table: on a disk that is really full, replacing it would make room.
        std::optional<FileSizeLimit> limit;
        if (sizeLimit) {
            limit.emplace(200);
        } else {
            // Fills the disk; the checks then prove the setup. For "small" the free room is below
            // the table's size; for a failing sync there is room for the table but little left in
            // the store beneath.
            mounted->fill();
            const qint64 table = exampleResults().size();
            if (disk == "small") {
                QCOMPARE_LT(mounted->roomOnDisk(), table);
            } else {
                // Room for the table, so that only its sync can fail.
                QCOMPARE_GE(mounted->roomOnDisk(), table);
                QCOMPARE_LT(mounted->roomInStore(), 4096);
            }
        }
        try {
            modRun::RunCalculation(surface, m_table);
        } catch (const CalculationError &raised) {
            error = raised;
        }
    }
    // Frees room before the checks, so that an early return still leaves a disk the next run can
    // write to.
    if (mounted)
        mounted->makeRoom();
    QVERIFY2(error, "the run ended without a word");
    QCOMPARE(error->kind(), CalculationError::Kind::FileWrite);
    QCOMPARE(
        error->message(),
        QStringLiteral("The results file %1 could not be written: %2.").arg(shownName, reason));
    // All three depths were asked: the failure comes only after the answers, when the table is
    // written or synced.
    QCOMPARE(surface.prompts.size(), 3);
    QVERIFY(surface.messages.isEmpty());
    QCOMPARE(readAll(ResultsFileName), QByteArray());
    // Only Output.txt, beside whatever names the mounted disk keeps of its own, proves that no
    // other file was left behind.
    QCOMPARE(namesHere(),
             QStringList{ResultsFileName} + (mounted ? mounted->namesOfItsOwn() : QStringList{}));
    QVERIFY(!heldOpen(ResultsFileName));

    // With room again, an ordinary run writes the full table and shows the completion message.
    ScriptedSurface next;
    next.inputs[InputField::Nzp] = "3";
    next.answers = {"5", "10", "20"};
    modRun::RunCalculation(next, m_table);
    QCOMPARE(readAll(ResultsFileName), exampleResults());
    QCOMPARE(next.messages, QStringList{Completion});
}

// The folder the program was started in is gone: the run says so and asks
// nothing.
void TestRun::removedFolderIsReported()
{
    // Deletes the current folder while the process still stands in it.
    if (!CurrentFolderCanBeRemoved)
        QSKIP("Windows keeps a program's current folder from being removed");
    QVERIFY(QDir(m_dir->path()).removeRecursively());
    ScriptedSurface surface;
    surface.inputs[InputField::Nzp] = "2";
    surface.answers = {"5", "10"};
    try {
        modRun::RunCalculation(surface, m_table);
        QFAIL("no error raised");
    } catch (const CalculationError &error) {
        QCOMPARE(error.kind(), CalculationError::Kind::FileCreate);
        // Only the end of the message is checked; the reported kind is FileCreate and nothing is
        // asked.
        QVERIFY2(error.message().endsWith(u"could not be created: the folder does not exist."_s),
                 qPrintable(error.message()));
    }
    QVERIFY(surface.prompts.isEmpty());
}

// Two windows in one folder: a second run, with more depths, goes from start
// to end while the first waits at its first prompt. The file holds exactly
// the table of the run that finished last, never a mix of the two.
void TestRun::interleavedRuns_data()
{
    // firstWins tells whether the file must end up holding the first run's table or the second
    // run's.
    QTest::addColumn<QStringList>("firstAnswers");
    QTest::addColumn<QStringList>("secondAnswers");
    QTest::addColumn<bool>("firstWins");

    const QStringList five{"1", "2", "3", "4", "6"};
    QTest::newRow("the first finishes last") << QStringList{"5", "10", "20"} << five << true;
    // The second run completes while the first waits. The first then stops at its second prompt,
    // and the second's table must survive that cancel.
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
    // The second run fills this table of its own, which is then used to build the table it should
    // have written.
    DepthTable otherTable; // the other window's
    ScriptedSurface second;
    second.inputs[InputField::Nzp] = "5";
    second.answers = secondAnswers;
    ScriptedSurface first;
    first.inputs[InputField::Nzp] = "3";
    first.answers = firstAnswers;
    // On the first prompt of the first run, the whole second run happens inside the callback on
    // the same thread, before the first run gets its answer.
    first.meanwhile = [&](const QString &prompt) {
        if (prompt == "z 1")
            modRun::RunCalculation(second, otherTable);
    };
    modRun::RunCalculation(first, m_table);

    // The expected second table: q "100", B "10", five depths, in C-locale number symbols. It is
    // only compared in the row where the second run wins.
    const QByteArray secondTable =
        ResultsFile::contents("100", "10", otherTable, 5, NumberSymbols::of(QLocale::c()));
    QCOMPARE(readAll(ResultsFileName), firstWins ? exampleResults() : secondTable);
    // Only Output.txt remains, and it is not held open, after two overlapping runs.
    QCOMPARE(entriesOf(m_dir->path()), QStringList{ResultsFileName});
    QVERIFY(!heldOpen(ResultsFileName));
}

// Nothing of the run's stands in the folder while the person answers: only
// Output.txt, already empty, whose other names keep their bytes. The table
// then lands in the folder the run started in, whatever its name, its depth
// or its new place.
void TestRun::theFolderDuringAndAfter_data()
{
    // folder picks plain, renamed, a name that is not UTF-8, or a deep chain. needsHandle rows are
    // skipped where FileSteps does not follow a renamed folder.
    QTest::addColumn<QString>("folder");      // where the run starts
    QTest::addColumn<bool>("hardLink");       // Output.txt is another name of notes.txt
    QTest::addColumn<QStringList>("answers"); // what the person answers
    QTest::addColumn<bool>("needsHandle");    // only where the folder is held by a handle

    const QStringList all{"5", "10", "20"};
    QTest::newRow("hard link, first prompt cancelled") << "plain" << true << QStringList{} << false;
    QTest::newRow("hard link, second prompt cancelled")
        << u"plain"_s << true << QStringList{"5"} << false;
    QTest::newRow("hard link, whole run") << "plain" << true << all << false;
    QTest::newRow("folder renamed during the prompts") << "renamed" << false << all << true;
    QTest::newRow("folder renamed, run cancelled") << "renamed" << true << QStringList{"5"} << true;
    QTest::newRow("folder name not UTF-8") << "not UTF-8" << true << all << true;
    QTest::newRow("folder deeper than PATH_MAX") << "deep" << false << all << true;
}

void TestRun::theFolderDuringAndAfter()
{
    QFETCH(QString, folder);
    QFETCH(bool, hardLink);
    QFETCH(QStringList, answers);
    QFETCH(bool, needsHandle);
    if (needsHandle && !FileSteps::FollowsARenamedFolder)
        QSKIP("this file code finds the folder by its path, which a name it cannot decode, a "
              "path this deep or a rename breaks (Windows itself keeps a program's current "
              "folder from being renamed; Wine does not)");

    // Where the folder is moved during a run, and moved back from at the end.
    const QString moved = m_dir->path() + "-moved";
    const bool deep = folder == "deep";
    const QByteArray latin1Name = "caf\xe9"; // as old archives and USB sticks have them
    if (folder == "not UTF-8")
        QVERIFY(enterNewFolder(latin1Name));
    // Twenty-five levels of 200-byte names make a path of more than 5000 bytes.
    const QByteArray deepName(200, 'd');
    for (int i = 0; deep && i < 25; ++i)
        QVERIFY(enterNewFolder(deepName));

    const QString notes = QStringLiteral("notes.txt");
    QStringList names{ResultsFileName};
    leaveEarlierResults();
    // Output.txt becomes a second name of notes.txt, both holding the marker, so the check below
    // shows whether notes.txt keeps its bytes.
    if (hardLink) {
        QVERIFY(writeAll(notes, Earlier));
        QFile::remove(ResultsFileName);
        QVERIFY(makeHardLink(notes, ResultsFileName));
        names = QStringList{ResultsFileName, notes};
    }

    QStringList seen; // what the folder held at each prompt
    ScriptedSurface surface;
    surface.inputs[InputField::Nzp] = "3";
    surface.answers = answers;
    // At the first prompt the renamed rows move the folder away; the process's current folder
    // moves with it. At each prompt the names present and Output.txt's bytes are recorded.
    surface.meanwhile = [&](const QString &text) {
        if (text == "z 1" && folder == "renamed")
            QVERIFY(QDir().rename(m_dir->path(), moved));
        if (text.startsWith("z "))
            seen << namesHere().join('|') + ": " + QString::fromLatin1(readAll(ResultsFileName));
    };
    modRun::RunCalculation(surface, m_table);

    const bool whole = answers.size() == 3;
    QStringList expectedSeen;
    // One snapshot per prompt shown, which is the number of answers plus one, capped at three: no
    // answers gives one prompt, one answer gives two, and three answers give three. Each snapshot
    // shows the same names and an empty Output.txt.
    for (int i = 0; i < std::min(int(answers.size()) + 1, 3); ++i)
        expectedSeen << names.join('|') + ": ";
    QCOMPARE(seen, expectedSeen);
    QCOMPARE(readAll(ResultsFileName), whole ? exampleResults() : QByteArray());
    QCOMPARE(namesHere(), names);
    QCOMPARE(surface.messages, whole ? QStringList{Completion} : QStringList{});
    // notes.txt keeps the marker while Output.txt is emptied or filled, so the two names no longer
    // share their bytes.
    if (hardLink)
        QCOMPARE(readAll(notes), Earlier);

    // The old path must be gone; the folder is moved back so the temporary folder can be removed.
    if (folder == "renamed") {
        QVERIFY(!QFileInfo::exists(m_dir->path()));
        QVERIFY(QDir().rename(moved, m_dir->path()));
    }
    if (deep)
        QVERIFY(removeDeepFolders(deepName, 25));
    if (folder == "not UTF-8")
        QVERIFY(removeDeepFolders(latin1Name, 1)); // beyond QTemporaryDir too
}

// In a shared folder with the sticky bit, Output.txt of another user may be
// written but not replaced: it is written in place, and stays that user's.
void TestRun::anotherUsersFileIsWrittenInPlace()
{
    // Runs only as root on POSIX, because laying down a file owned by another user requires root.
    if (!PosixSystem)
        QSKIP("folders with the sticky bit are a POSIX thing; Windows decides by access lists");
    if (!runsAsRoot())
        QSKIP("only root can lay down another user's file here");
    const QString shared = QDir(m_dir->path()).filePath("shared");
    QVERIFY(QDir().mkdir(shared));
    // The shared folder is world-writable with the sticky bit; its parent can be entered but not
    // read by others.
    QVERIFY(setMode(shared, 01777));
    QVERIFY(setMode(m_dir->path(), 0711));
    const QString file = QDir(shared).filePath(ResultsFileName);
    QVERIFY(writeAll(file, Earlier));
    // Owned by root and writable by all, so nobody may write the file but may not replace or
    // remove it.
    QVERIFY(setMode(file, 0666));
    const QFileInfo before(file);

    // The run itself as the user nobody, in a process of its own.
    const std::optional<QByteArray> said = asNobodyIn(shared, [&] {
        ScriptedSurface surface;
        surface.inputs[InputField::Nzp] = "3";
        surface.answers = {"5", "10", "20"};
        try {
            modRun::RunCalculation(surface, m_table);
        } catch (const CalculationError &error) {
            return error.message().toUtf8();
        }
        return surface.messages.join('|').toUtf8();
    });
    QVERIFY2(said, "the run could not be made as nobody");
    QCOMPARE(QString::fromUtf8(*said), Completion);
    QCOMPARE(readAll(file), exampleResults());
    const QFileInfo after(file);
    // Owner and permissions unchanged, and no other name in the folder: the table was written into
    // the existing file.
    QCOMPARE(after.ownerId(), before.ownerId());
    QCOMPARE(after.permissions(), before.permissions());
    QCOMPARE(entriesOf(shared), QStringList{ResultsFileName});
}

// Output.txt open in another program: one that lets others write it (an
// editor, a spreadsheet) sees the table written into the file it holds, as
// Windows replaces no open file; one that keeps others from writing it has
// the run refused before the first depth is asked.
void TestRun::resultsFileHeldByAnotherProgram_data()
{
    // Access is how the other program opens the file; Sharing is what it lets other programs do
    // with it. An empty refusal means the run must succeed.
    QTest::addColumn<HeldOpen::Access>("access");
    QTest::addColumn<HeldOpen::Sharing>("sharing");
    QTest::addColumn<QString>("refusal"); // after the file's name; "" written

    QTest::newRow("an editor that lets others write")
        << HeldOpen::Access::ReadingAndWriting << HeldOpen::Sharing::ReadingAndWriting << QString();
    QTest::newRow("a viewer that lets others write")
        << HeldOpen::Access::Reading << HeldOpen::Sharing::ReadingAndWriting << QString();
    QTest::newRow("a program that lets others only read")
        << HeldOpen::Access::ReadingAndWriting << HeldOpen::Sharing::Reading
        << u"is in use by another program, which keeps others from writing it."_s;
}

void TestRun::resultsFileHeldByAnotherProgram()
{
    QFETCH(HeldOpen::Access, access);
    QFETCH(HeldOpen::Sharing, sharing);
    QFETCH(QString, refusal);

    leaveEarlierResults();
    // Built in place inside an optional, so the handle can be closed before the checks; the row is
    // skipped where HeldOpen is unavailable.
    std::optional<HeldOpen> held(std::in_place, ResultsFileName, access, sharing);
    if (!held->unavailable().isEmpty())
        QSKIP(qPrintable(held->unavailable()));
    ScriptedSurface surface;
    surface.inputs[InputField::Nzp] = "3";
    surface.answers = {"5", "10", "20"};
    // Goes through runRefused so that waiting on a held file fails the test instead of hanging it.
    const std::optional<CalculationError> error = runRefused(surface, m_table);
    // Read through the other program's own handle, and whether that handle is still the file at
    // the name, taken before the handle is closed.
    const QByteArray heldNow = held->bytesNow();
    const bool heldIsAtTheName = held->isAt(ResultsFileName);
    held.reset();

    QCOMPARE(entriesOf(m_dir->path()), QStringList{ResultsFileName});
    QVERIFY(heldIsAtTheName);
    // Written case: the holder sees the table through its handle, three depths were asked, and the
    // completion message was shown.
    if (refusal.isEmpty()) {
        QVERIFY2(!error, error ? qPrintable(error->message()) : "");
        QCOMPARE(surface.prompts.size(), 3);
        QCOMPARE(surface.messages, QStringList{Completion});
        QCOMPARE(heldNow, exampleResults());
        QCOMPARE(readAll(ResultsFileName), exampleResults());
        return;
    }
    QVERIFY(error);
    QCOMPARE(error->kind(), CalculationError::Kind::FileCreate);
    QCOMPARE(
        error->message(),
        QStringLiteral("The results file %1 %2")
            .arg(QDir::toNativeSeparators(QDir(m_dir->path()).filePath(ResultsFileName)), refusal));
    QVERIFY(surface.prompts.isEmpty());
    QVERIFY(surface.messages.isEmpty());
    // Refused case: both the holder and the name still see the marker, and the run stopped before
    // any prompt.
    QCOMPARE(heldNow, Earlier);
    QCOMPARE(readAll(ResultsFileName), Earlier);
}

// Builds main with a QCoreApplication rather than a GUI application; the moc include supplies the
// meta-object code for the Q_OBJECT class defined in this file.
QTEST_GUILESS_MAIN(TestRun)
#include "tst_modrun.moc"
