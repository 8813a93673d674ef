#pragma once

// The steps each kind of system provides for writing a file; the rules that
// put them together are RegularFile.cpp's, the same on every system. Every
// step that can fail says why with a FileProblem.

#include "FileCalls.h"
#include "FileReason.h"

#include <QByteArray>
#include <QFileDevice>
#include <QString>
#include <QUrl>
#include <memory>

namespace FileSteps {

enum class Kind { Missing, Regular, Link, Folder, Pipe, Device, Socket, Other };

// What stands at a name.
struct Standing
{
    Kind kind = Kind::Missing;
    // Why it could not be looked at.
    FileProblem problem;

    // A name that could not be looked at, and why.
    static Standing unknown(const FileProblem &problem)
    {
        Standing there;
        there.problem = problem;
        return there;
    }
};

// A file open for writing.
class OpenFile
{
public:
    virtual ~OpenFile() = default;
    virtual FileProblem write(const QByteArray &bytes) = 0;
    // Sends what was written to the disk.
    virtual FileProblem sync() = 0;
};

// A file of the folder's own with no name yet, where the system allows: it
// goes with the process, however that ends, until it is put in place.
class NewFile : public OpenFile
{
public:
    // Gives it the owner, group, rights, access lists and attributes of the
    // file at `name` in its folder, all of them or IdentityNotKept. Once it
    // is written: a write may clear the set-ID rights and capabilities.
    virtual FileProblem takeIdentityOf(const QString &name) = 0;
    // Closes it and gives it the name `name` in its folder in one step,
    // replacing whatever stands there, and sends the new name to the disk.
    virtual FileProblem putInPlace(const QString &name) = 0;
};

// The file at a name, opened for writing in place.
class ExistingFile : public OpenFile
{
public:
    // How many names the opened file has.
    virtual qint64 links() const = 0;
    virtual FileProblem empty() = 0;
    // Sets aside room for `size` bytes without changing the file's length;
    // NotSupported where the system cannot.
    virtual FileProblem reserve(qint64 size) = 0;
};

// A folder held from the moment it is taken: where the system allows, every
// later step goes through the folder itself rather than its path, so a
// folder renamed or moved meanwhile is still the one written to.
class Folder
{
public:
    virtual ~Folder() = default;
    // Why the folder could not be taken, or is gone now; nothing when it is there.
    virtual FileProblem problem() const = 0;
    // The folder's path for messages, as well as it can be shown.
    virtual QString displayPath() const = 0;
    // The file `name` in this folder as a file URL.
    virtual QUrl urlOf(const QString &name) const = 0;

    // What stands at `name`, never following a link.
    virtual Standing lookAt(const QString &name) const = 0;
    // Whether this user may write the file at `name`. When not
    // (PermissionDenied), the problem names the file's owner if that is
    // another user and the system tells.
    virtual FileProblem mayWrite(const QString &name) const = 0;
    // A new empty file by the name `name`, where there is none.
    virtual FileProblem createEmpty(const QString &name) = 0;
    // A new file to take the place of `name` later, with the rights a new file gets.
    virtual std::unique_ptr<NewFile> createNew(const QString &name, FileProblem &problem) = 0;
    // The regular file at `name`, never through a link and never waiting.
    virtual std::unique_ptr<ExistingFile> openExisting(const QString &name,
                                                       FileProblem &problem) = 0;
};

// The problem a name holding something other than a regular file makes.
FileProblem problemOfKind(Kind kind);

// Up to this many names are tried for a new file: with 56 billion names to
// choose from, a clash is already rare.
constexpr int NameTries = 16;
// A hidden name of its own beside `name`: ".Output.txt.a8Xk2Q".
QString hiddenNameBeside(const QString &name);

// The current folder, as it is now.
std::unique_ptr<Folder> currentFolder();
// The folder at `path` (relative to the current folder, or absolute), as it is now.
std::unique_ptr<Folder> folderAt(const QString &path);

// What these steps promise on the system they are built for, with the calls
// the build found there; the tests hold them to it.
#ifdef _WIN32
// Windows refuses to rename a folder that is a program's current folder, so
// the folder is held by its path; Wine does not refuse, and no test asks it.
constexpr bool FollowsARenamedFolder = false;
constexpr bool HoldsAFolderItMayNotRead = true;
constexpr bool KeepsAttributes = true;
constexpr bool NewFileGoesWithTheProcess = true;
constexpr bool SetsRoomAside = true;
#else
// A folder renamed while it is held still receives its files, however long
// or undecodable its path.
constexpr bool FollowsARenamedFolder = true;
// A folder this user may pass through but not read can be held.
constexpr bool HoldsAFolderItMayNotRead = DRAVIK_HAVE_O_PATH || DRAVIK_HAVE_O_SEARCH;
// A replaced file keeps its access lists and attributes; its owner, group
// and rights, set-ID ones too, it keeps everywhere.
constexpr bool KeepsAttributes = DRAVIK_HAVE_XATTR;
// A new file that is not in place yet leaves nothing behind, however the
// program ends: it has no name (where the file system has unnamed files too).
constexpr bool NewFileGoesWithTheProcess = DRAVIK_HAVE_O_TMPFILE;
// Room is set aside for a file written in place.
constexpr bool SetsRoomAside = DRAVIK_HAVE_FALLOCATE;
#endif

} // namespace FileSteps
