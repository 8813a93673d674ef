// The rules for writing a file, against this build's file steps: what each
// kind of file at the name leads to (a new file, a replaced one that keeps
// what it was, a file written in place, or a refusal that names its cause).
#include "FileIdentity.h"
#include "FileSteps.h"
#include "RegularFile.h"
#include "TestFiles.h"

#include <QTest>
#include <cerrno>

using namespace Qt::StringLiterals;

namespace {

const QString Name = QStringLiteral("Output.txt");
const QString OtherName = QStringLiteral("notes.txt");
const QByteArray Earlier = QByteArrayLiteral("results of an earlier run\r\n");
const QByteArray Table = QByteArrayLiteral("the new table\r\n");

// Leaves the file empty and then writes the table, as a run does.
QByteArray emptyAndWrite()
{
    RegularFile::Target target(Name);
    FileProblem problem = target.empty();
    if (!problem && !readAll(Name).isEmpty())
        return "not emptied";
    if (!problem)
        problem = target.write(Table);
    return problem ? describe(problem, target.folderPath()).toUtf8() : QByteArray("ok");
}

} // namespace

class TestFileRules : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void rules_data();
    void rules();
    void reasons_data();
    void reasons();
    void inPlaceOnAFullDisk();
    void killedWhileSyncing();

private:
    std::unique_ptr<TemporaryCurrentDir> m_dir;
    QString m_folder;
};

void TestFileRules::init()
{
    m_dir = std::make_unique<TemporaryCurrentDir>();
    QVERIFY(m_dir->isValid());
    // A folder of its own, whose rights and owner a row may change.
    m_folder = QDir(m_dir->path()).filePath("work");
    QVERIFY(QDir().mkdir(m_folder));
    QVERIFY(QDir::setCurrent(m_folder));
}

void TestFileRules::cleanup()
{
    QDir::setCurrent(m_dir->path());
    setMode(m_folder, 0700);
    m_dir.reset();
}

// Who runs: whoever runs the test; an ordinary user (nobody when the test
// runs as root, for whom every file is writable); or, with root laying down
// files of root's, nobody.
enum class Who { Me, Ordinary, NobodyOnRootsFiles, RootOnNobodysFiles };
// What the file at the name is afterwards.
enum class Path { New, Replaced, InPlace, Untouched };

void TestFileRules::rules_data()
{
    QTest::addColumn<QString>("made");
    QTest::addColumn<Who>("who");
    QTest::addColumn<Path>("path");
    QTest::addColumn<QString>("said"); // %1: the folder

    const QString ok = u"ok"_s;
    QTest::newRow("no file yet") << u"nothing"_s << Who::Me << Path::New << ok;
    QTest::newRow("own file") << u"file"_s << Who::Me << Path::Replaced << ok;
    QTest::newRow("an access entry") << u"access entry"_s << Who::Me << Path::Replaced << ok;
    QTest::newRow("an attribute") << u"attribute"_s << Who::Me << Path::Replaced << ok;
    QTest::newRow("other names") << u"hard link"_s << Who::Me << Path::Replaced << ok;
    QTest::newRow("a user's file, run as root")
        << u"file"_s << Who::RootOnNobodysFiles << Path::Replaced << ok;
    QTest::newRow("another user's file in a shared folder")
        << u"shared folder"_s << Who::NobodyOnRootsFiles << Path::InPlace << ok;
    QTest::newRow("an unchangeable folder")
        << u"unchangeable folder"_s << Who::Me << Path::InPlace << ok;
    QTest::newRow("a read-only folder")
        << u"read-only folder"_s << Who::Ordinary << Path::InPlace << ok;
    QTest::newRow("other names in a read-only folder")
        << u"read-only folder, hard link"_s << Who::Ordinary << Path::Untouched
        << u"has other names (hard links); it cannot be replaced here keeping its owner, rights "
           "and attributes, and writing into it would change it under every name"_s;
    QTest::newRow("a read-only file")
        << u"read-only file"_s << Who::Ordinary << Path::Untouched << u"is read-only"_s;
    QTest::newRow("another user's read-only file")
        << u"shared folder, read-only file"_s << Who::NobodyOnRootsFiles << Path::Untouched
        << u"is read-only for you: it belongs to root"_s;
    QTest::newRow("no file, a read-only folder")
        << u"read-only folder, nothing"_s << Who::Ordinary << Path::Untouched
        << u"you may not create files in the folder %1"_s;
    QTest::newRow("held by another program")
        << u"held"_s << Who::Me << Path::Untouched
        << u"is in use by another program, which keeps others from writing it"_s;
    QTest::newRow("a link") << u"link"_s << Who::Me << Path::Untouched
                            << u"is a link; Dravik does not write through links"_s;
    QTest::newRow("a pipe") << u"pipe"_s << Who::Me << Path::Untouched
                            << u"is a pipe; Dravik writes its results only to a regular file"_s;
    QTest::newRow("a device") << u"device"_s << Who::Me << Path::Untouched
                              << u"is a device; Dravik writes its results only to a regular file"_s;
    QTest::newRow("a socket") << u"socket"_s << Who::Me << Path::Untouched
                              << u"is a socket; Dravik writes its results only to a regular file"_s;
    QTest::newRow("a folder") << u"folder"_s << Who::Me << Path::Untouched
                              << u"is a folder; Dravik writes its results only to a regular file"_s;
}

void TestFileRules::rules()
{
    QFETCH(QString, made);
    QFETCH(Who, who);
    QFETCH(Path, path);
    QFETCH(QString, said);

    const bool root = runsAsRoot();
    if ((who == Who::NobodyOnRootsFiles || who == Who::RootOnNobodysFiles) && !root)
        QSKIP("only root can lay down files of two users here");
    if (made.contains("read-only folder") && !ReadOnlyFolderKeepsFilesOut)
        QSKIP("a folder's read-only mark on Windows does not keep files out of it");
    const bool attributes = made == "access entry" || made == "attribute";
    if (attributes && !FileSteps::keepsOwnersAndAttributes())
        QSKIP("these file steps read no access lists or attributes (Qt alone cannot)");
    if (who == Who::RootOnNobodysFiles && !FileSteps::keepsOwnersAndAttributes())
        path = Path::InPlace; // another user's file can only be kept theirs in place
    if (said.contains("belongs to") && !FileSteps::keepsOwnersAndAttributes())
        said = u"is read-only"_s; // Qt alone does not tell whose a file is

    // The file and its folder as the row has them.
    const bool ordinaryAsNobody = root && who == Who::Ordinary;
    const bool special = made == "pipe" || made == "device" || made == "socket";
    const bool regular =
        !made.endsWith("nothing") && made != "link" && made != "folder" && !special;
    if (regular)
        QVERIFY(writeAll(Name, Earlier));
    std::optional<SpecialFile> specialFile;
    if (special) {
        specialFile.emplace(made, Name);
        if (!specialFile->skipped().isEmpty())
            QSKIP(qPrintable(specialFile->skipped()));
    }
    if (made.contains("hard link")) {
        QVERIFY(makeHardLink(Name, OtherName));
    } else if (made == "link") {
        QVERIFY(writeAll(OtherName, Earlier));
        MAKE_SYMBOLIC_LINK(OtherName, Name);
    } else if (made == "folder") {
        QVERIFY(QDir().mkdir(Name));
    } else if (made == "access entry" && !addAccessEntry(Name)) {
        QSKIP("this file system keeps no access lists");
    } else if (made == "attribute" && !addAttribute(Name)) {
        QSKIP("this file system keeps no user attributes");
    } else if (made == "file" && PosixSystem) {
        QVERIFY(setMode(Name, 0640));
    }
    if (made.contains("read-only file"))
        QVERIFY(
            QFile::setPermissions(Name, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    if (who == Who::RootOnNobodysFiles || ordinaryAsNobody) {
        QVERIFY(chownTo(m_folder, "nobody"));
        if (QFileInfo::exists(Name))
            QVERIFY(chownTo(Name, "nobody"));
        if (made.contains("hard link"))
            QVERIFY(chownTo(OtherName, "nobody"));
    }
    if (made.startsWith("shared folder")) {
        QVERIFY(setMode(m_folder, 01777));
        if (!made.contains("read-only"))
            QVERIFY(setMode(Name, 0666));
    }
    if (made.startsWith("read-only folder"))
        QVERIFY(setMode(m_folder, 0555));
    if (root)
        QVERIFY(setMode(m_dir->path(), 0711)); // nobody may pass through
    std::optional<ImmutableFolder> unchangeable;
    if (made == "unchangeable folder") {
        unchangeable.emplace(m_folder);
        if (!unchangeable->unavailable().isEmpty())
            QSKIP(qPrintable(unchangeable->unavailable()));
    }
    std::optional<HeldWithoutSharing> held;
    if (made == "held") {
        held.emplace(Name);
        if (!held->unavailable().isEmpty())
            QSKIP(qPrintable(held->unavailable()));
    }

    const FileIdentity before = identityOf(Name);
    const QStringList namesBefore = entriesOf(m_folder);
    // The file itself, held: replaced, it keeps its bytes; written in place, it has the table.
    std::optional<HeldFile> original;
    if (regular && made != "held")
        original.emplace(Name);
    QByteArray told;
    if (who == Who::NobodyOnRootsFiles || ordinaryAsNobody) {
        const std::optional<QByteArray> fromNobody = asNobodyIn(m_folder, emptyAndWrite);
        QVERIFY2(fromNobody, "the rules could not be run as nobody");
        told = *fromNobody;
    } else {
        if (who == Who::Ordinary && root)
            QFAIL("an ordinary user's row ran as root");
        told = emptyAndWrite();
    }
    unchangeable.reset();
    held.reset();

    if (said.contains("%1"))
        said = said.arg(QDir::toNativeSeparators(m_folder));
    QCOMPARE(QString::fromUtf8(told), said);
    const FileIdentity after = identityOf(Name);
    const QByteArray originalNow = original ? original->bytesNow() : "<not held>";
    switch (path) {
    case Path::New:
        QCOMPARE(readAll(Name), Table);
        break;
    case Path::Replaced:
        QCOMPARE(readAll(Name), Table);
        QCOMPARE(originalNow, Earlier);
        break;
    case Path::InPlace:
        QCOMPARE(readAll(Name), Table);
        QCOMPARE(originalNow, Table);
        break;
    case Path::Untouched:
        if (original)
            QCOMPARE(originalNow, Earlier);
        if (regular || made.endsWith("nothing"))
            QCOMPARE(readAll(Name), regular ? Earlier : "<missing>");
        break;
    }
    if (path != Path::New) {
        QCOMPARE(after.owner, before.owner);
        QCOMPARE(after.rights, before.rights);
        QCOMPARE(after.marks, before.marks);
    }
    if (made.contains("hard link") || made == "link")
        QCOMPARE(readAll(OtherName), Earlier);
    // Nothing of the run's stays beside the file.
    QStringList namesAfter = namesBefore;
    if (path == Path::New)
        namesAfter = QStringList{Name};
    QCOMPARE(entriesOf(m_folder), namesAfter);
}

// The system's reasons in words, in English whatever language it speaks:
// those that say what the file is follow its name, the others a colon.
void TestFileRules::reasons_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("words");
    QTest::addColumn<bool>("aboutTheFile");

    QTest::newRow("EACCES") << EACCES << u"permission denied"_s << false;
    QTest::newRow("EPERM") << EPERM << u"permission denied"_s << false;
    QTest::newRow("ENOENT") << ENOENT << u"the folder does not exist"_s << false;
    QTest::newRow("ENOTDIR") << ENOTDIR << u"a part of the path is not a folder"_s << false;
    QTest::newRow("EISDIR") << EISDIR
                            << u"is a folder; Dravik writes its results only to a regular file"_s
                            << true;
    QTest::newRow("EROFS") << EROFS << u"the file system is read-only"_s << false;
    QTest::newRow("ENOSPC") << ENOSPC << u"no space left on the disk"_s << false;
#ifdef EDQUOT
    QTest::newRow("EDQUOT") << EDQUOT << u"the disk quota is used up"_s << false;
#endif
    QTest::newRow("EFBIG") << EFBIG << u"the file would be too large"_s << false;
    QTest::newRow("EIO") << EIO << u"an input/output error"_s << false;
    QTest::newRow("EBUSY") << EBUSY
                           << u"is in use by another program, which keeps others from writing it"_s
                           << true;
    QTest::newRow("EMFILE") << EMFILE << u"too many files are open"_s << false;
    QTest::newRow("ENFILE") << ENFILE << u"too many files are open"_s << false;
    QTest::newRow("ENAMETOOLONG") << ENAMETOOLONG << u"the path is too long"_s << false;
    QTest::newRow("ELOOP") << ELOOP << u"the path has too many links"_s << false;
    QTest::newRow("ENOTSUP") << ENOTSUP << u"the file system does not support it"_s << false;
    QTest::newRow("EEXIST") << EEXIST << u"a file of that name already exists"_s << false;
    QTest::newRow("any other") << 4242 << u"system error 4242"_s << false;
}

void TestFileRules::reasons()
{
    QFETCH(int, error);
    QFETCH(QString, words);
    QFETCH(bool, aboutTheFile);
    const FileProblem problem = problemOfErrno(error);
    QCOMPARE(describe(problem, {}), words);
    QCOMPARE(describesTheFile(problem.reason), aboutTheFile);
}

// A file written in place on a disk that fills up is left empty, never cut short.
void TestFileRules::inPlaceOnAFullDisk()
{
    if (!FileSizeLimits)
        QSKIP("a disk that fills up is made here with a file size limit, which only POSIX has");
    QVERIFY(writeAll(Name, Earlier));
    const HeldFile original(Name);
    // No new file may be made here, so the file is written in place.
    std::optional<ImmutableFolder> unchangeable;
    if (runsAsRoot()) {
        unchangeable.emplace(m_folder);
        if (!unchangeable->unavailable().isEmpty())
            QSKIP(qPrintable(unchangeable->unavailable()));
    } else {
        QVERIFY(setMode(m_folder, 0555));
    }
    RegularFile::Target target(Name);
    FileProblem problem = target.empty();
    QVERIFY2(!problem, qPrintable(describe(problem, {})));
    {
        FileSizeLimit nearlyFull(4);
        problem = target.write(Table);
    }
    unchangeable.reset();
    QCOMPARE(problem.reason, FileReason::TooLarge);
    QCOMPARE(original.bytesNow(), QByteArray());
    QCOMPARE(entriesOf(m_folder), QStringList{Name});
}

// A run killed while its table goes to the disk leaves the old file and
// nothing else: the new file has no name yet, or goes with the program.
void TestFileRules::killedWhileSyncing()
{
    QVERIFY(writeAll(Name, Earlier));
    const std::optional<QString> killed = killedInSync(emptyAndWrite);
    if (!killed)
        QSKIP("not stopped in its sync: that needs the stop-in-sync library preloaded, as "
              "CTest's tst_filerules_killed does");
    QVERIFY2(killed->isEmpty(), qPrintable(*killed));
    QCOMPARE(entriesOf(m_folder), QStringList{Name});
    QCOMPARE(readAll(Name), QByteArray());
}

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    // Started again by killedInSync(), where the system cannot fork: the
    // rules' work alone, to be killed in its sync.
    if (qEnvironmentVariableIsSet("DRAVIK_KILLED_CHILD"))
        return emptyAndWrite() == "ok" ? 0 : 1;
    TestFileRules test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_filerules.moc"
