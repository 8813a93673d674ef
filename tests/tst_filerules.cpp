// The rules for writing a file, against this build's file steps: what each
// kind of file at the name leads to (a new file, a replaced one that keeps
// what it was, a file written in place, or a refusal that names its cause).
#include "FileIdentity.h"
#include "FileSteps.h"
#include "RegularFile.h"
#include "TestFiles.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <cerrno>
#ifndef Q_OS_WIN
#include <sys/statvfs.h>
#endif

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

// How a row's "held" file is held by another program: "held for reading,
// sharing ..." reads it, any other reads and writes it.
HeldOpen::Access heldFor(const QString &made)
{
    return made.startsWith("held for reading,") ? HeldOpen::Access::Reading
                                                : HeldOpen::Access::ReadingAndWriting;
}

HeldOpen::Sharing heldSharing(const QString &made)
{
    if (made.endsWith("without sharing"))
        return HeldOpen::Sharing::Nothing;
    return made.endsWith("sharing reading") ? HeldOpen::Sharing::Reading
                                            : HeldOpen::Sharing::ReadingAndWriting;
}

// Keeps new files out of `folder`: by its rights, or for root, who may
// write anywhere, by making its names unchangeable while `flag` lives.
void closeToNewFiles(const QString &folder, std::optional<FileFlag> &flag)
{
    if (runsAsRoot())
        flag.emplace(folder, FileFlag::Unchangeable);
    else
        setMode(folder, 0555);
}

} // namespace

Q_DECLARE_METATYPE(FileProblem)

class TestFileRules : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void rules_data();
    void rules();
    void changedWhileAsked_data();
    void changedWhileAsked();
    void reasons_data();
    void reasons();
    void hiddenNames();
    void inPlaceTooLarge();
    void inPlaceOnAFullDisk();
    void killedWhileSyncing_data();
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
    QTest::newRow("an empty attribute") << u"empty attribute"_s << Who::Me << Path::Replaced << ok;
    QTest::newRow("set-ID rights") << u"set-ID file"_s << Who::Ordinary << Path::Replaced << ok;
    QTest::newRow("capabilities") << u"capability attribute"_s << Who::Me << Path::Replaced << ok;
    QTest::newRow("an attribute this user cannot set")
        << u"security attribute"_s << Who::Ordinary << Path::InPlace << ok;
    QTest::newRow("a folder that hands down an access list")
        << u"default access list"_s << Who::Me << Path::Replaced << ok;
    QTest::newRow("a file system without attributes")
        << u"no attributes"_s << Who::Me << Path::Replaced << ok;
    QTest::newRow("other names") << u"hard link"_s << Who::Me << Path::Replaced << ok;
    QTest::newRow("own file of another group")
        << u"file of nogroup"_s << Who::RootOnNobodysFiles << Path::Replaced << ok;
    QTest::newRow("a user's file, run as root")
        << u"file"_s << Who::RootOnNobodysFiles << Path::Replaced << ok;
    QTest::newRow("another user's file in a shared folder")
        << u"shared folder"_s << Who::NobodyOnRootsFiles << Path::InPlace << ok;
    QTest::newRow("an unchangeable folder")
        << u"unchangeable folder"_s << Who::Me << Path::InPlace << ok;
    QTest::newRow("a read-only folder")
        << u"read-only folder"_s << Who::Ordinary << Path::InPlace << ok;
    QTest::newRow("a folder that may not be read")
        << u"unreadable folder"_s << Who::Ordinary << Path::Replaced << ok;
    QTest::newRow("other names in a read-only folder")
        << u"read-only folder, hard link"_s << Who::Ordinary << Path::Untouched
        << u"has other names (hard links); it cannot be replaced here keeping its owner, rights "
           "and attributes, and writing into it would change it under every name"_s;
    QTest::newRow("a read-only file")
        << u"read-only file"_s << Who::Ordinary << Path::Untouched << u"is read-only"_s;
    QTest::newRow("an unchangeable file")
        << u"unchangeable file"_s << Who::Me << Path::Untouched << u"is read-only"_s;
    QTest::newRow("an append-only file")
        << u"append-only file"_s << Who::Me << Path::Untouched << u"permission denied"_s;
    QTest::newRow("another user's read-only file")
        << u"shared folder, read-only file"_s << Who::NobodyOnRootsFiles << Path::Untouched
        << u"is read-only for you: it belongs to root"_s;
    QTest::newRow("a read-only file of a user without a name")
        << u"shared folder, read-only file, user 61001"_s << Who::NobodyOnRootsFiles
        << Path::Untouched << u"is read-only for you: it belongs to user 61001"_s;
    QTest::newRow("no file, a read-only folder")
        << u"read-only folder, nothing"_s << Who::Ordinary << Path::Untouched
        << u"you may not create files in the folder %1"_s;
    QTest::newRow("held by another program")
        << u"held without sharing"_s << Who::Me << Path::Untouched
        << u"is in use by another program, which keeps others from writing it"_s;
    QTest::newRow("held by a program that lets others only read")
        << u"held, sharing reading"_s << Who::Me << Path::Untouched
        << u"is in use by another program, which keeps others from writing it"_s;
    // Windows replaces no file that is open, so these are written in place.
    QTest::newRow("read by a program that lets others write")
        << u"held for reading, sharing reading and writing"_s << Who::Me << Path::InPlace << ok;
    QTest::newRow("written by a program that lets others write")
        << u"held, sharing reading and writing"_s << Who::Me << Path::InPlace << ok;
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
    if ((who == Who::NobodyOnRootsFiles || who == Who::RootOnNobodysFiles) && !PosixSystem)
        QSKIP("Wine runs every program as one user, so no file of another user can be made");
    if ((who == Who::NobodyOnRootsFiles || who == Who::RootOnNobodysFiles) && !root)
        QSKIP("only root can lay down files of two users here");
    if (made.contains("read-only folder") && !ReadOnlyFolderKeepsFilesOut)
        QSKIP("a folder's read-only mark on Windows does not keep files out of it");
    const bool attributes =
        made == "access entry" || made.endsWith("attribute") || made == "default access list";
    if ((made == "security attribute" || made == "capability attribute") && !root)
        QSKIP("only root can give a file an attribute that its user cannot set");
    if ((made == "set-ID file" || made == "unreadable folder") && !PosixSystem)
        QSKIP("set-ID rights and folders that may not be read are POSIX things");
    if (attributes && !FileSteps::KeepsAttributes)
        QSKIP("these file steps were built without calls to read and set attributes");
    // Without a handle that needs no right to read it, such a folder cannot be held.
    if (made == "unreadable folder" && !FileSteps::HoldsAFolderItMayNotRead) {
        path = Path::Untouched;
        said = u"permission denied"_s;
    }

    // The file and its folder as the row has them.
    const bool ordinaryAsNobody = root && who == Who::Ordinary;
    std::optional<FileSystemWithoutAttributes> plain;
    if (made == "no attributes") {
        plain.emplace(m_folder);
        if (!plain->unavailable().isEmpty())
            QSKIP(qPrintable(plain->unavailable()));
        QVERIFY(QDir::setCurrent(m_folder)); // into the mounted one
    }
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
    } else if (made == "empty attribute" && !addAttribute(Name, "user.project", "")) {
        QSKIP("this file system keeps no user attributes");
    } else if (made == "security attribute" && !addAttribute(Name, "security.dravik", "1")) {
        QSKIP("this file system keeps no security attributes");
    } else if (made == "capability attribute" &&
               !addAttribute(Name, "security.capability", capabilityValue())) {
        QSKIP("this file system keeps no capabilities");
    } else if (made == "default access list" && !addDefaultAccessEntry(m_folder)) {
        QSKIP("this file system keeps no access lists");
    } else if (made == "file" && PosixSystem) {
        QVERIFY(setMode(Name, 0640));
    }
    if (made.contains("read-only file"))
        QVERIFY(
            QFile::setPermissions(Name, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    if ((who == Who::RootOnNobodysFiles && made != "file of nogroup") || ordinaryAsNobody) {
        QVERIFY(chownTo(m_folder, "nobody"));
        if (QFileInfo::exists(Name))
            QVERIFY(chownTo(Name, "nobody"));
        if (made.contains("hard link"))
            QVERIFY(chownTo(OtherName, "nobody"));
    }
    if (made == "file of nogroup")
        QVERIFY(chgrpTo(Name, "nogroup"));
    // After the owner, as a change of owner clears them.
    if (made == "set-ID file")
        QVERIFY(setMode(Name, 06755));
    if (made == "unreadable folder")
        QVERIFY(setMode(m_folder, 0300));
    if (made.endsWith("user 61001"))
        QVERIFY(chownTo(Name, 61001u));
    if (made.startsWith("shared folder")) {
        QVERIFY(setMode(m_folder, 01777));
        if (!made.contains("read-only"))
            QVERIFY(setMode(Name, 0666));
    }
    if (made.startsWith("read-only folder"))
        QVERIFY(setMode(m_folder, 0555));
    if (root)
        QVERIFY(setMode(m_dir->path(), 0711)); // nobody may pass through
    std::optional<FileFlag> flag;
    if (made == "unchangeable folder")
        flag.emplace(m_folder, FileFlag::Unchangeable);
    else if (made == "unchangeable file")
        flag.emplace(Name, FileFlag::Unchangeable);
    else if (made == "append-only file")
        flag.emplace(Name, FileFlag::AppendOnly);
    if (flag && !flag->unavailable().isEmpty())
        QSKIP(qPrintable(flag->unavailable()));
    std::optional<HeldOpen> held;
    if (made.startsWith("held")) {
        held.emplace(Name, heldFor(made), heldSharing(made));
        if (!held->unavailable().isEmpty())
            QSKIP(qPrintable(held->unavailable()));
    }

    const FileIdentity before = identityOf(Name);
    if (made == "set-ID file")
        QCOMPARE(before.rights, u"6755"_s);
    if (made == "capability attribute")
        QVERIFY2(before.marks.join(' ').contains("security.capability"),
                 qPrintable(before.marks.join(' ')));
    const QStringList namesBefore = entriesOf(m_folder);
    // The file itself, held: replaced, it keeps its bytes; written in place, it has the table.
    // A file held by another program is followed through that program's handle.
    std::optional<HeldFile> original;
    if (regular && !held)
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
    flag.reset();
    const QByteArray heldNow = held ? held->bytesNow() : QByteArray("<not held>");
    const bool heldIsAtTheName = held && held->isAt(Name);
    held.reset();
    const auto leaveTheFileSystem = qScopeGuard([&] {
        original.reset();
        QDir::setCurrent(m_dir->path());
        plain.reset();
    });

    if (said.contains("%1"))
        said = said.arg(QDir::toNativeSeparators(m_folder));
    QCOMPARE(QString::fromUtf8(told), said);
    const FileIdentity after = identityOf(Name);
    const QByteArray originalNow = original ? original->bytesNow() : heldNow;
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
        if (made.startsWith("held"))
            QVERIFY2(heldIsAtTheName, "the held file no longer has the name");
        break;
    case Path::Untouched:
        if (original || made.startsWith("held"))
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
    QTest::addColumn<FileProblem>("problem");
    QTest::addColumn<QString>("words");
    QTest::addColumn<bool>("aboutTheFile");

    QTest::newRow("EACCES") << problemOfErrno(EACCES) << u"permission denied"_s << false;
    QTest::newRow("EPERM") << problemOfErrno(EPERM) << u"permission denied"_s << false;
    QTest::newRow("ENOENT") << problemOfErrno(ENOENT) << u"the folder does not exist"_s << false;
    QTest::newRow("ENOTDIR") << problemOfErrno(ENOTDIR) << u"a part of the path is not a folder"_s
                             << false;
    QTest::newRow("EISDIR") << problemOfErrno(EISDIR)
                            << u"is a folder; Dravik writes its results only to a regular file"_s
                            << true;
    QTest::newRow("EROFS") << problemOfErrno(EROFS) << u"the file system is read-only"_s << false;
    QTest::newRow("ENOSPC") << problemOfErrno(ENOSPC) << u"no space left on the disk"_s << false;
#ifdef EDQUOT
    QTest::newRow("EDQUOT") << problemOfErrno(EDQUOT) << u"the disk quota is used up"_s << false;
#endif
    QTest::newRow("EFBIG") << problemOfErrno(EFBIG) << u"the file would be too large"_s << false;
    QTest::newRow("EIO") << problemOfErrno(EIO) << u"an input/output error"_s << false;
    QTest::newRow("EBUSY") << problemOfErrno(EBUSY)
                           << u"is in use by another program, which keeps others from writing it"_s
                           << true;
    QTest::newRow("EMFILE") << problemOfErrno(EMFILE) << u"too many files are open"_s << false;
    QTest::newRow("ENFILE") << problemOfErrno(ENFILE) << u"too many files are open"_s << false;
    QTest::newRow("ENAMETOOLONG") << problemOfErrno(ENAMETOOLONG) << u"the path is too long"_s
                                  << false;
    QTest::newRow("ELOOP") << problemOfErrno(ELOOP) << u"the path has too many links"_s << false;
    QTest::newRow("ENOTSUP") << problemOfErrno(ENOTSUP) << u"the file system does not support it"_s
                             << false;
    QTest::newRow("EEXIST") << problemOfErrno(EEXIST) << u"a file of that name already exists"_s
                            << false;
    QTest::newRow("any other") << problemOfErrno(4242) << u"system error 4242"_s << false;
    QTest::newRow("none") << problemOfErrno(0) << u"no error"_s << false;
    QTest::newRow("a kind of file without a name")
        << FileSteps::problemOfKind(FileSteps::Kind::Other)
        << u"is not a file; Dravik writes its results only to a regular file"_s << true;
    QTest::newRow("identity not kept")
        << problemOf(FileReason::IdentityNotKept)
        << u"its owner, rights or attributes could not be kept"_s << false;
}

void TestFileRules::reasons()
{
    QFETCH(FileProblem, problem);
    QFETCH(QString, words);
    QFETCH(bool, aboutTheFile);
    QCOMPARE(describe(problem, {}), words);
    QCOMPARE(describesTheFile(problem.reason), aboutTheFile);
}

// A new file's name, where it has one: hidden, beside the file, and its own.
void TestFileRules::hiddenNames()
{
    const QRegularExpression form(QStringLiteral("^\\.Output\\.txt\\.[A-Za-z0-9]{6}$"));
    const QString first = FileSteps::hiddenNameBeside(Name);
    QVERIFY2(form.match(first).hasMatch(), qPrintable(first));
    QVERIFY(FileSteps::hiddenNameBeside(Name) != first);
}

// The name changes while the depths are asked: what the table then finds.
void TestFileRules::changedWhileAsked_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("said"); // %1: the folder
    QTest::addColumn<QByteArray>("left");

    QTest::newRow("removed, and the folder closed to new files")
        << u"removed, closed"_s << u"you may not create files in the folder %1"_s
        << QByteArray("<missing>");
    QTest::newRow("a folder put in its place")
        << u"folder"_s << u"is a folder; Dravik writes its results only to a regular file"_s
        << QByteArray("<missing>");
    QTest::newRow("refilled, on a full disk")
        << u"refilled, full"_s << u"the file would be too large"_s << Earlier;
    // The link stays, and what it points to is not touched.
    QTest::newRow("a link put in its place, on a full disk")
        << u"link, full"_s << u"the file would be too large"_s << Earlier;
}

void TestFileRules::changedWhileAsked()
{
    QFETCH(QString, change);
    QFETCH(QString, said);
    QFETCH(QByteArray, left);
    if (change.endsWith("closed") && !runsAsRoot() && !ReadOnlyFolderKeepsFilesOut)
        QSKIP("a folder's read-only mark on Windows does not keep files out of it");
    if (change.endsWith("full") && !FileSizeLimits)
        QSKIP("a disk that fills up is made here with a file size limit, which only POSIX has");

    QVERIFY(writeAll(Name, Earlier));
    RegularFile::Target target(Name);
    FileProblem problem = target.empty();
    QVERIFY2(!problem, qPrintable(describe(problem, {})));
    std::optional<FileFlag> closed;
    std::optional<FileSizeLimit> full;
    if (change.startsWith("removed") || change == "folder" || change.startsWith("link"))
        QVERIFY(QFile::remove(Name));
    if (change == "folder")
        QVERIFY(QDir().mkdir(Name));
    if (change.startsWith("link")) {
        QVERIFY(writeAll(OtherName, Earlier));
        MAKE_SYMBOLIC_LINK(OtherName, Name);
    }
    if (change.endsWith("closed")) {
        closeToNewFiles(m_folder, closed);
        if (closed && !closed->unavailable().isEmpty())
            QSKIP(qPrintable(closed->unavailable()));
    }
    // Someone else's table meanwhile: a failed replacement leaves it as it is.
    if (change.startsWith("refilled"))
        QVERIFY(writeAll(Name, Earlier));
    if (change.endsWith("full"))
        full.emplace(4);
    problem = target.write(Table);
    full.reset();
    closed.reset();

    QCOMPARE(describe(problem, QDir::toNativeSeparators(m_folder)),
             said.contains("%1") ? said.arg(QDir::toNativeSeparators(m_folder)) : said);
    if (change != "folder")
        QCOMPARE(readAll(Name), left);
    if (change.startsWith("link")) {
        QVERIFY(QFileInfo(Name).isSymLink());
        QCOMPARE(entriesOf(m_folder), (QStringList{OtherName, Name}));
        return;
    }
    QCOMPARE(entriesOf(m_folder),
             left == "<missing>" && change != "folder" ? QStringList() : QStringList{Name});
}

// A file written in place that cannot take the table is left empty, never
// cut short: a file size limit lets the room be set aside and the write fail.
void TestFileRules::inPlaceTooLarge()
{
    if (!FileSizeLimits)
        QSKIP("a disk that fills up is made here with a file size limit, which only POSIX has");
    QVERIFY(writeAll(Name, Earlier));
    const HeldFile original(Name);
    // No new file may be made here, so the file is written in place.
    std::optional<FileFlag> unchangeable;
    closeToNewFiles(m_folder, unchangeable);
    if (unchangeable && !unchangeable->unavailable().isEmpty())
        QSKIP(qPrintable(unchangeable->unavailable()));
    RegularFile::Target target(Name);
    FileProblem problem = target.empty();
    QVERIFY2(!problem, qPrintable(describe(problem, {})));
    {
        FileSizeLimit nearlyFull(4);
        problem = target.write(Table);
    }
    QCOMPARE(problem.reason, FileReason::TooLarge);
    QCOMPARE(original.bytesNow(), QByteArray());
    QCOMPARE(entriesOf(m_folder), QStringList{Name});
}

// A file written in place on a full disk is not written at all, not even
// in part: the room is asked for first. The disk is a small file system of
// the test's own, filled up; the process ends the moment it writes into a
// file, so that a table written anyway shows.
void TestFileRules::inPlaceOnAFullDisk()
{
#ifdef Q_OS_WIN
    QSKIP("a disk of a process's own is mounted in a Linux mount namespace");
#else
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer checks memory by writing into a pipe of its own, which
    // the tripwire would take for a write into a file.
    QSKIP("the sanitizers' runtime writes into a pipe of its own, which ends the watched process");
#endif
    if (!FileSteps::SetsRoomAside)
        QSKIP("these file steps were built without a call to set room aside");
    const OwnProcess run = onASmallDisk(m_folder, 8192, [] {
        RegularFile::Target target(Name);
        if (!writeAll(Name, Earlier) || target.empty())
            return QByteArray("not made: the old file could not be emptied");
        const int filler = ::open("filler", O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        const QByteArray block(4096, 'x');
        while (filler >= 0 && ::write(filler, block.constData(), size_t(block.size())) > 0) {
        }
        ::close(filler);
        struct statvfs disk;
        if (::statvfs(".", &disk) != 0 || disk.f_bavail != 0)
            return QByteArray("not made: the disk has room left");
        // Closed to new files, so that the file is written in place.
        const int probe = setMode(u"."_s, 0555) ? ::open(".", O_TMPFILE | O_WRONLY, 0600) : 0;
        if (probe >= 0 || errno != EACCES)
            return QByteArray("not made: the folder takes new files");
        if (!endAtTheFirstWriteToAFile())
            return QByteArray("not made: writes cannot be watched here");
        const FileProblem problem = target.write(Table);
        return describe(problem, {}).toUtf8() + " | " + readAll(Name) + " | " +
               entriesOf(u"."_s).join(' ').toUtf8();
    });
    if (!run.unavailable.isEmpty())
        QSKIP(qPrintable(run.unavailable));
    QVERIFY2(run.ended.isEmpty(),
             qPrintable(u"the process "_s + run.ended + u" (SIGSYS: it wrote into a file)"_s));
    QVERIFY2(!run.said.startsWith("not made"), run.said.constData());
    QCOMPARE(run.said, QByteArray("no space left on the disk |  | filler Output.txt"));
#endif
}

// A run killed while its table goes to the disk. Replaced, the file is the
// old one, emptied, with nothing beside it: the new file has no name yet, or
// goes with the program; or, killed once the new file has the name, the new
// one. Written in place, the table is sent to the disk too. Each row stops
// the run in its sync of that number.
void TestFileRules::killedWhileSyncing_data()
{
    QTest::addColumn<QString>("made");
    QTest::addColumn<int>("sync");
    QTest::addColumn<QByteArray>("left");

    QTest::newRow("replaced") << u"file"_s << 1 << QByteArray();
    if (ReadOnlyFolderKeepsFilesOut || runsAsRoot())
        QTest::newRow("written in place") << u"closed folder"_s << 1 << Table;
    // The table's new name on the disk: Linux sends it through the folder, in
    // the second sync of a name (-2; the first is the emptied file's),
    // Windows through the file's handle, in the second sync of its bytes.
    QTest::newRow("replaced, in the sync of its new name")
        << u"file"_s << (PosixSystem ? -2 : 2) << Table;
    if (!PosixSystem) {
        // Tried first in a new file, which cannot take the held one's place.
        QTest::newRow("written in place for a program that lets others write")
            << u"held, sharing reading and writing"_s << 2 << Table;
    }
}

void TestFileRules::killedWhileSyncing()
{
    QFETCH(QString, made);
    QFETCH(int, sync);
    QFETCH(QByteArray, left);
    QVERIFY(writeAll(Name, Earlier));
    std::optional<FileFlag> closed;
    if (made == "closed folder") {
        closeToNewFiles(m_folder, closed);
        if (closed && !closed->unavailable().isEmpty())
            QSKIP(qPrintable(closed->unavailable()));
    }
    std::optional<HeldOpen> held;
    if (made.startsWith("held")) {
        held.emplace(Name, heldFor(made), heldSharing(made));
        QVERIFY2(held->unavailable().isEmpty(), qPrintable(held->unavailable()));
    }
    const std::optional<QString> killed = killedInSync(emptyAndWrite, sync);
    closed.reset();
    if (!killed)
        QSKIP("no stop in the sync was asked for: that needs the stop-in-sync library "
              "preloaded, as CTest's tst_filerules_killed does");
    QVERIFY2(killed->isEmpty(), qPrintable(*killed));
    if (held) {
        QCOMPARE(held->bytesNow(), left);
        QVERIFY2(held->isAt(Name), "the held file no longer has the name");
        held.reset();
    }
    QStringList names = entriesOf(m_folder);
    // Without unnamed files, a new file killed before it took the name stays
    // by its hidden one, with the table.
    if (!FileSteps::NewFileGoesWithTheProcess && made == "file" && sync > 0) {
        const QStringList hidden =
            names.filter(QRegularExpression(QStringLiteral("^\\.Output\\.txt\\.[A-Za-z0-9]{6}$")));
        QCOMPARE(hidden.size(), 1);
        QCOMPARE(readAll(hidden.first()), Table);
        names.removeOne(hidden.first());
    }
    QCOMPARE(names, QStringList{Name});
    QCOMPARE(readAll(Name), left);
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
