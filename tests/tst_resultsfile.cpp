/*
 * Tests the results writer. Building a ResultsFile in a fresh temporary current folder empties or
 * creates the file at ResultsFileName, and writeResults then puts a heading and one row per depth
 * there, which the tests read back byte for byte. Failures to open or write come out as a
 * CalculationError of kind FileCreate or FileWrite. Other legs check the zone layout of a line,
 * that an object dropped before writing leaves just the emptied file, that a link put at the name
 * is replaced rather than followed, and that the name's access rights survive the write.
 */
#include "CalculationError.h"
#include "DepthTable.h"
#include "ResultsFile.h"
#include "TestFiles.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Symbols of the C locale, with "." as decimal sign, used wherever a test gives none.
const NumberSymbols C = NumberSymbols::of(QLocale::c());

DepthTable tableOf(const QStringList &depths, const NumberSymbols &symbols = C)
{
    // Every table here is for the same run inputs "100" and "10", so rows differ only by depth and
    // symbols.
    return tableOfRun(depths, QStringLiteral("100"), QStringLiteral("10"), symbols);
}

QByteArray writtenFile(const QStringList &depths, const NumberSymbols &symbols = C)
{
    const DepthTable table = tableOf(depths, symbols);
    ResultsFile file;
    // The row count passed is the number of depths, so an empty list writes the heading alone.
    file.writeResults(QStringLiteral("100"), QStringLiteral("10"), table, int(depths.size()),
                      symbols);
    // Read back from disk after writeResults has returned.
    return readAll(ResultsFileName);
}

QList<QByteArray> linesOf(const QByteArray &bytes)
{
    // Bytes ending in '\n' split with an empty last piece, and dropping it makes size() the count
    // of lines; empty bytes give an empty list.
    QList<QByteArray> lines = bytes.split('\n');
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

class TestResultsFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void exampleByteForByte();
    void headingOnlyForNoDepths();
    void rowsAsTyped_data();
    void rowsAsTyped();
    void zones_data();
    void zones();
    void openEmptiesAnExistingFile();
    void openFailureIsReported();
    void writeFailureIsReported();
    void writeWithoutItsFolder();
    void unfinishedFileIsRemoved();
    void linkAtTheNameIsReplaced();
    void accessRightsKept_data();
    void accessRightsKept();

private:
    // Held through a pointer so that init can make a new folder for each test and cleanup can end
    // it before the next.
    std::unique_ptr<TemporaryCurrentDir> m_dir;
};

void TestResultsFile::init()
{
    // With the current folder set to a new temporary one, the relative ResultsFileName resolves
    // inside it.
    m_dir = std::make_unique<TemporaryCurrentDir>();
    QVERIFY(m_dir->isValid());
}

void TestResultsFile::cleanup()
{
    m_dir.reset();
}

void TestResultsFile::exampleByteForByte()
{
    QCOMPARE(writtenFile({"5", "10", "20"}), exampleResults());
}

void TestResultsFile::headingOnlyForNoDepths()
{
    const QByteArray bytes = writtenFile({});
    // The heading must match the example up to its first "5 ", the start of the row for depth 5 in
    // exampleByteForByte.
    QCOMPARE(bytes, exampleResults().left(exampleResults().indexOf("5 ")));
    // Twelve heading lines, each ending "\r\n", so each piece split on '\n' keeps its '\r'.
    QCOMPARE(linesOf(bytes).size(), 12);
    for (const QByteArray &line : linesOf(bytes))
        QVERIFY2(line.endsWith('\r'), line.constData());
    // The last heading line has no trailing space before its '\r'.
    QVERIFY(!linesOf(bytes).last().endsWith(" \r"));
}

void TestResultsFile::rowsAsTyped_data()
{
    QTest::addColumn<QString>("depth");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QByteArray>("line");

    QTest::newRow("spaces kept") << u" 5 "_s << u"C"_s
                                 << QByteArray(" 5            2.00          0.69          69.01\r");
    QTest::newRow("5.0 kept") << u"5.0"_s << u"C"_s
                              << QByteArray("5.0           2.00          0.69          69.01\r");
    QTest::newRow("comma decimal")
        << u"2,5"_s << u"de_DE"_s
        << QByteArray("2,5           4,00          0,93          92,89\r");
    QTest::newRow("limited K") << u"1"_s << u"C"_s
                               << QByteArray("1             10.00         1.00          100.00\r");
    QTest::newRow("negative K") << u"30"_s << u"C"_s
                                << QByteArray("30            0.33          -0.04         -4.24\r");
    // The 14-character depth reaches the zone at 15, so its value starts at 29; that 17-character
    // value ends at 45 and pushes the next item to 57.
    QTest::newRow("long depth pushes on")
        << u"0.000000000001"_s << u"C"_s
        << QByteArray("0.000000000001              10000000000000.00           1.00          "
                      "100.00\r");
    // Where the code page lacks the region's decimal sign, the file's numbers
    // use "."; elsewhere the region's own sign. A depth typed in another
    // script is written with Latin digits.
    QTest::newRow("ar_EG") << u"\u0661\u0660"_s << u"ar_EG"_s
                           << QByteArray("10            1.00          0.36          35.80\r");
    QTest::newRow("fa_IR") << u"\u06F1\u06F0"_s << u"fa_IR"_s
                           << QByteArray("10            1.00          0.36          35.80\r");
    QTest::newRow("de_DE") << u"10"_s << u"de_DE"_s
                           << QByteArray("10            1,00          0,36          35,80\r");
    QTest::newRow("de_CH") << u"10"_s << u"de_CH"_s
                           << QByteArray("10            1.00          0.36          35.80\r");
}

void TestResultsFile::rowsAsTyped()
{
    QFETCH(QString, depth);
    QFETCH(QString, locale);
    QFETCH(QByteArray, line);
    // value(12) gives an empty array where the file has no thirteenth line, so a short file fails
    // the compare instead of reading past the list.
    QCOMPARE(linesOf(writtenFile({depth}, NumberSymbols::of(QLocale(locale)))).value(12), line);
}

// An item always has at least one space before it; an item that reaches a
// zone start moves the next one to the zone start after it.
void TestResultsFile::zones_data()
{
    QTest::addColumn<int>("firstLength");
    QTest::addColumn<int>("secondColumn");

    QTest::newRow("1 character") << 1 << 15;
    QTest::newRow("13 characters, one space") << 13 << 15;
    // Fourteen x's fill columns 1 to 14 and leave no space before 15, so y goes to 29 after 14
    // spaces.
    QTest::newRow("14 characters, exact boundary") << 14 << 29;
    QTest::newRow("15 characters") << 15 << 29;
    QTest::newRow("27 characters") << 27 << 29;
    QTest::newRow("28 characters") << 28 << 43;
    QTest::newRow("empty first item") << 0 << 15;
}

void TestResultsFile::zones()
{
    QFETCH(int, firstLength);
    QFETCH(int, secondColumn);
    const QByteArray line = ResultsFile::zoneLine({QByteArray(firstLength, 'x'), "y"});
    // indexOf counts from 0, so adding 1 gives the 1-based column.
    QCOMPARE(line.indexOf('y') + 1, secondColumn);
    // Every space in the line is padding between the two items, so none trails after y.
    QCOMPARE(line.count(' '), secondColumn - 1 - firstLength);
}

void TestResultsFile::openEmptiesAnExistingFile()
{
    QVERIFY(writeAll(ResultsFileName, "results of an earlier run"));

    ResultsFile file;
    // Constructing the object alone truncates the earlier run's bytes to zero.
    QCOMPARE(QFileInfo(ResultsFileName).size(), 0);
}

void TestResultsFile::openFailureIsReported()
{
    // A folder at the name keeps the file from being opened for writing.
    QVERIFY(QDir().mkdir(ResultsFileName));
    try {
        ResultsFile file;
        QFAIL("no error raised");
    } catch (const CalculationError &error) {
        QCOMPARE(error.kind(), CalculationError::Kind::FileCreate);
        // The message must name the full native path, not the bare name.
        QVERIFY2(error.message().contains(
                     QDir::toNativeSeparators(QDir(m_dir->path()).filePath(ResultsFileName))),
                 qPrintable(error.message()));
    }
}

// A disk that fills up while the table is written: the new file goes, and
// Output.txt stays as the opening left it.
void TestResultsFile::writeFailureIsReported()
{
    if (!FileSizeLimits)
        QSKIP("a disk that fills up is made here with a file size limit, which only POSIX has");
    const DepthTable table = tableOf({"5"});
    ResultsFile file;
    try {
        // Declared inside the try block, so it is gone before the checks below run.
        FileSizeLimit nearlyFull(100);
        file.writeResults("100", "10", table, 1, C);
        QFAIL("no error raised");
    } catch (const CalculationError &error) {
        QCOMPARE(error.kind(), CalculationError::Kind::FileWrite);
    }
    QCOMPARE(readAll(ResultsFileName), QByteArray());
    // Only the name itself remains in the folder, so nothing else made for the table is left
    // behind.
    QCOMPARE(entriesOf(m_dir->path()), QStringList{ResultsFileName});
    QVERIFY(!heldOpen(ResultsFileName));
}

// The table has nowhere to go: its folder went while the depths were asked.
void TestResultsFile::writeWithoutItsFolder()
{
    if (!CurrentFolderCanBeRemoved)
        QSKIP("Windows keeps a program's current folder from being removed");
    // Taken before the folder is removed, since the message names the path it had.
    const QString where = QDir::toNativeSeparators(QDir(m_dir->path()).filePath(ResultsFileName));
    const DepthTable table = tableOf({"5"});
    ResultsFile file;
    // Removed after the object exists and before it writes.
    QVERIFY(QDir(m_dir->path()).removeRecursively());
    try {
        file.writeResults("100", "10", table, 1, C);
        QFAIL("no error raised");
    } catch (const CalculationError &error) {
        QCOMPARE(error.kind(), CalculationError::Kind::FileWrite);
        QCOMPARE(
            error.message(),
            u"The results file %1 could not be written: the folder does not exist."_s.arg(where));
    }
}

// A run that ends before its table is written leaves only the emptied file.
void TestResultsFile::unfinishedFileIsRemoved()
{
    {
        ResultsFile file;
        // The object holds no handle on the file between construction and writeResults.
        QVERIFY(!heldOpen(ResultsFileName));
    }
    QCOMPARE(entriesOf(m_dir->path()), QStringList{ResultsFileName});
    QCOMPARE(readAll(ResultsFileName), QByteArray());
    // A full run afterwards in the same folder still gives the example bytes and leaves that one
    // entry alone.
    QCOMPARE(writtenFile({"5", "10", "20"}), exampleResults());
    QCOMPARE(entriesOf(m_dir->path()), QStringList{ResultsFileName});
}

// Someone puts a link at the name while the depths are asked: the link itself
// is replaced, and the file it points to is not touched.
void TestResultsFile::linkAtTheNameIsReplaced()
{
    const QString other = QStringLiteral("someone else's file");
    QVERIFY(writeAll(other, "keep me"));
    const DepthTable table = tableOf({"5", "10", "20"});
    ResultsFile file;
    // The name is freed and a link put there after construction, so writeResults meets the link,
    // not the file it opened.
    QVERIFY(QFile::remove(ResultsFileName));
    MAKE_SYMBOLIC_LINK(other, ResultsFileName);
    file.writeResults("100", "10", table, 3, C);

    QCOMPARE(readAll(other), QByteArray("keep me"));
    QVERIFY(!QFileInfo(ResultsFileName).isSymLink());
    QCOMPARE(readAll(ResultsFileName), exampleResults());
}

// The table takes the place of Output.txt with the rights the file had, or
// with those of any new file where there was none.
void TestResultsFile::accessRightsKept_data()
{
    using P = QFileDevice::Permission;
    QTest::addColumn<bool>("existing");
    QTest::addColumn<QFileDevice::Permissions>("rights");

    const QFileDevice::Permissions owner =
        P::ReadOwner | P::WriteOwner | P::ReadUser | P::WriteUser;
    // A new file gets read and write for the owner and read for group and others: what umask 022
    // leaves of read and write for all.
    QTest::newRow("new file, umask 022") << false << (owner | P::ReadGroup | P::ReadOther);
    QTest::newRow("existing, owner only") << true << owner;
    QTest::newRow("existing, group may write")
        << true << (owner | P::ReadGroup | P::WriteGroup | P::ReadOther);
}

void TestResultsFile::accessRightsKept()
{
    QFETCH(bool, existing);
    QFETCH(QFileDevice::Permissions, rights);
    if (!PosixSystem)
        QSKIP("Windows keeps access rights in lists that a new file takes from its folder");

    {
        // The mask holds only within this block, which ends before the rights are read.
        const FileCreationMask mask(022);
        if (existing) {
            QVERIFY(writeAll(ResultsFileName, {}));
            QVERIFY(QFile::setPermissions(ResultsFileName, rights));
        }
        // The bytes are not checked here, only the rights on the name afterwards.
        writtenFile({"5"});
    }
    QCOMPARE(QFile::permissions(ResultsFileName), rights);
}

QTEST_GUILESS_MAIN(TestResultsFile)
#include "tst_resultsfile.moc"
