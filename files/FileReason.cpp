/*
 * Turns C library error numbers into FileProblem reasons, decides which reasons describe the file
 * itself, and gives each reason its English words. problemOfErrno folds several codes into one
 * reason, such as EACCES and EPERM into PermissionDenied, and sends any code it does not list to
 * SystemError with the raw number kept, which describe then prints. describe reads the problem's
 * owner only for ReadOnly and the caller's folder only for FolderRefusesNewFiles.
 */
#include "FileReason.h"

#include <cerrno>

FileProblem problemOfErrno(int error)
{
    switch (error) {
    // An error number of 0 means no failure: the default FileProblem has reason None, which
    // converts to false.
    case 0:
        return {};
    case EACCES:
    case EPERM:
        return problemOf(FileReason::PermissionDenied);
    case ENOENT:
        // ENOENT (no such entry) is always reported as a missing folder.
        return problemOf(FileReason::FolderMissing);
    case ENOTDIR:
        return problemOf(FileReason::NotAFolderInPath);
    case EISDIR:
        return problemOf(FileReason::Folder);
    case EROFS:
        return problemOf(FileReason::ReadOnlyFileSystem);
    case ENOSPC:
        return problemOf(FileReason::DiskFull);
#ifdef EDQUOT
    case EDQUOT:
        return problemOf(FileReason::QuotaFull);
#endif
    case EFBIG:
        return problemOf(FileReason::TooLarge);
    case EIO:
        return problemOf(FileReason::InputOutput);
    // Both the busy-executable and the busy-resource codes read as another program holding the
    // file.
    case ETXTBSY:
    case EBUSY:
        return problemOf(FileReason::InUse);
    case EMFILE:
    case ENFILE:
        return problemOf(FileReason::TooManyOpenFiles);
    case ENAMETOOLONG:
        return problemOf(FileReason::PathTooLong);
    case EEXIST:
        return problemOf(FileReason::AlreadyExists);
    case ELOOP:
        return problemOf(FileReason::TooManyLinks);
    // Where EOPNOTSUPP has the same value as ENOTSUP, a second case label would not compile, so it
    // is added only when the two differ.
    case ENOTSUP:
#if defined(EOPNOTSUPP) && EOPNOTSUPP != ENOTSUP
    case EOPNOTSUPP:
#endif
        return problemOf(FileReason::NotSupported);
    default:
        // Unlisted codes keep their number: 9999 becomes SystemError with systemCode 9999, which
        // describe prints as "system error 9999".
        return problemOf(FileReason::SystemError, error);
    }
}

// Only the kinds of thing at the name and the file-specific refusals return true;
// FolderRefusesNewFiles and IdentityNotKept, although refusals, fall to false with the system
// failures.
bool describesTheFile(FileReason reason)
{
    switch (reason) {
    case FileReason::Link:
    case FileReason::Folder:
    case FileReason::Pipe:
    case FileReason::Device:
    case FileReason::Socket:
    case FileReason::NotAFile:
    case FileReason::ReadOnly:
    case FileReason::InUse:
    case FileReason::OtherNamesCannotBeKept:
        return true;
    default:
        return false;
    }
}

namespace {

// Builds the shared sentence for non-regular files: notRegular("a pipe") gives "is a pipe; Dravik
// writes its results only to a regular file".
QString notRegular(const char *what)
{
    return QStringLiteral("is %1; Dravik writes its results only to a regular file")
        .arg(QLatin1String(what));
}

} // namespace

QString describe(const FileProblem &problem, const QString &folder)
{
    switch (problem.reason) {
    case FileReason::None:
        return QStringLiteral("no error");
    case FileReason::Link:
        return QStringLiteral("is a link; Dravik does not write through links");
    case FileReason::Folder:
        return notRegular("a folder");
    case FileReason::Pipe:
        return notRegular("a pipe");
    case FileReason::Device:
        return notRegular("a device");
    case FileReason::Socket:
        return notRegular("a socket");
    case FileReason::NotAFile:
        return notRegular("not a file");
    case FileReason::ReadOnly:
        // With no owner recorded the text stays short; with one, it names whose file it is.
        return problem.owner.isEmpty()
                   ? QStringLiteral("is read-only")
                   : QStringLiteral("is read-only for you: it belongs to %1").arg(problem.owner);
    case FileReason::InUse:
        return QStringLiteral("is in use by another program, which keeps others from writing it");
    case FileReason::FolderRefusesNewFiles:
        // The folder is the path the caller passes, inserted as given.
        return QStringLiteral("you may not create files in the folder %1").arg(folder);
    case FileReason::OtherNamesCannotBeKept:
        return QStringLiteral(
            "has other names (hard links); it cannot be replaced here keeping its owner, rights "
            "and attributes, and writing into it would change it under every name");
    case FileReason::IdentityNotKept:
        return QStringLiteral("its owner, rights or attributes could not be kept");
    case FileReason::PermissionDenied:
        return QStringLiteral("permission denied");
    case FileReason::FolderMissing:
        return QStringLiteral("the folder does not exist");
    case FileReason::NotAFolderInPath:
        return QStringLiteral("a part of the path is not a folder");
    case FileReason::ReadOnlyFileSystem:
        return QStringLiteral("the file system is read-only");
    case FileReason::DiskFull:
        return QStringLiteral("no space left on the disk");
    case FileReason::QuotaFull:
        return QStringLiteral("the disk quota is used up");
    case FileReason::TooLarge:
        return QStringLiteral("the file would be too large");
    case FileReason::InputOutput:
        return QStringLiteral("an input/output error");
    case FileReason::TooManyOpenFiles:
        return QStringLiteral("too many files are open");
    case FileReason::PathTooLong:
        return QStringLiteral("the path is too long");
    case FileReason::TooManyLinks:
        return QStringLiteral("the path has too many links");
    case FileReason::NotSupported:
        return QStringLiteral("the file system does not support it");
    case FileReason::AlreadyExists:
        return QStringLiteral("a file of that name already exists");
    // SystemError leaves the switch to share the final line, which also catches any value that has
    // no case of its own.
    case FileReason::SystemError:
        break;
    }
    return QStringLiteral("system error %1").arg(problem.systemCode);
}
