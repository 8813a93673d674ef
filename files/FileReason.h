#pragma once

#include <QString>

// Why a file could not be looked at, created or written: one list for every
// kind of system, and the English words for each in one place.
enum class FileReason {
    None,
    // What stands at the name, when it is not a regular file.
    Link,
    Folder,
    Pipe,
    Device,
    Socket,
    NotAFile,
    // Refusals that name their cause.
    ReadOnly,               // this user may not write the file
    InUse,                  // another program has it open, or the system is using it
    FolderRefusesNewFiles,  // there is no file, and this user may not create one here
    OtherNamesCannotBeKept, // hard links, and the file cannot be replaced keeping what it is
    IdentityNotKept, // a new file could not take on the old one's owner, rights or attributes
    // Failures of the system.
    PermissionDenied,
    FolderMissing,
    NotAFolderInPath,
    ReadOnlyFileSystem,
    DiskFull,
    QuotaFull,
    TooLarge,
    InputOutput,
    TooManyOpenFiles,
    PathTooLong,
    TooManyLinks,
    NotSupported,
    AlreadyExists, // a new file was to be made by a name that is taken
    SystemError,   // any other: the system's own number tells which
};

struct FileProblem
{
    FileReason reason = FileReason::None;
    // The system's number for SystemError.
    long long systemCode = 0;
    // Whose file it is, for a file this user may not write (PermissionDenied,
    // ReadOnly), when it is not this user's.
    QString owner;

    explicit operator bool() const { return reason != FileReason::None; }
};

inline FileProblem problemOf(FileReason reason, long long systemCode = 0)
{
    return {reason, systemCode, {}};
}

// The reason for a C library error number (errno), where it has a meaning of its own.
FileProblem problemOfErrno(int error);

// Whether the reason says what the file is or why it is refused, so that it
// follows the file's name ("… is a link; …"), rather than a failure of the
// system that follows "could not be written:".
bool describesTheFile(FileReason reason);

// The words for a problem, in English like every other text of the program,
// whatever language the system speaks. `folder` is the path of the folder
// the file is in, for the reasons that name it.
QString describe(const FileProblem &problem, const QString &folder);
