// The file steps on every POSIX system: every step goes through a handle on
// the folder (openat, fstatat, renameat, unlinkat), so no path is ever
// rebuilt from text and a folder renamed meanwhile is still the one written
// to. The calls only some systems have are found by the build (FileCalls.h),
// each with its way round: a new file has no name (O_TMPFILE) until it is
// complete where the system and the file system have unnamed files, and
// elsewhere a hidden name of its own; the folder is held without the right
// to read it (O_PATH, O_SEARCH) or else opened for reading; a folder that
// cannot be synced on its own is synced with its file system (syncfs) or
// else with every one; room is set aside (fallocate) or not at all; and
// attributes, access lists among them, are kept only through the calls that
// read and set them (Linux's xattr calls).
#include "FileCalls.h"
#include "FileSteps.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <optional>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#if DRAVIK_HAVE_XATTR
#include <sys/xattr.h>
#endif
#include <utility>
#include <vector>

namespace FileSteps {

namespace {

FileProblem lastError()
{
    return problemOfErrno(errno);
}

Kind kindOf(mode_t mode)
{
    if (S_ISREG(mode))
        return Kind::Regular;
    if (S_ISLNK(mode))
        return Kind::Link;
    if (S_ISDIR(mode))
        return Kind::Folder;
    if (S_ISFIFO(mode))
        return Kind::Pipe;
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return Kind::Device;
    if (S_ISSOCK(mode))
        return Kind::Socket;
    return Kind::Other;
}

// A user's name for messages, or their number where the system has no name.
QString userName(uid_t uid)
{
    std::vector<char> buffer(4096);
    passwd entry{};
    passwd *found = nullptr;
    if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found)
        return QFile::decodeName(found->pw_name);
    return QStringLiteral("user %1").arg(uid);
}

#if DRAVIK_HAVE_O_TMPFILE || DRAVIK_HAVE_XATTR
// A file by its descriptor, for the calls that only take paths.
QByteArray procPath(int fd)
{
    return "/proc/self/fd/" + QByteArray::number(fd);
}
#endif

FileProblem writeAll(int fd, const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return lastError();
        if (written == 0)
            return problemOf(FileReason::DiskFull);
        data += written;
        left -= written;
    }
    return {};
}

FileProblem syncAll(int fd)
{
    return ::fsync(fd) == 0 ? FileProblem() : lastError();
}

#if DRAVIK_HAVE_XATTR

using Attributes = std::map<QByteArray, QByteArray>;

// A file's extended attributes by name, access lists and capabilities
// included; none where the file system keeps none. Nothing when they cannot
// be read.
std::optional<Attributes> attributesOf(const QByteArray &path, int fd)
{
    QByteArray list;
    for (;;) {
        const ssize_t size =
            fd >= 0 ? ::flistxattr(fd, nullptr, 0) : ::llistxattr(path.constData(), nullptr, 0);
        if (size < 0)
            return errno == ENOTSUP ? std::optional<Attributes>(Attributes()) : std::nullopt;
        list = QByteArray(size, '\0');
        const ssize_t got = fd >= 0 ? ::flistxattr(fd, list.data(), size_t(size))
                                    : ::llistxattr(path.constData(), list.data(), size_t(size));
        if (got < 0 && errno == ERANGE)
            continue; // grew meanwhile
        if (got < 0)
            return std::nullopt;
        list.truncate(got);
        break;
    }
    Attributes attributes;
    for (const QByteArray &name : list.split('\0')) {
        if (name.isEmpty())
            continue;
        for (;;) {
            const ssize_t size = fd >= 0
                                     ? ::fgetxattr(fd, name.constData(), nullptr, 0)
                                     : ::lgetxattr(path.constData(), name.constData(), nullptr, 0);
            if (size < 0)
                return std::nullopt;
            QByteArray value(size, '\0');
            const ssize_t got =
                fd >= 0
                    ? ::fgetxattr(fd, name.constData(), value.data(), size_t(size))
                    : ::lgetxattr(path.constData(), name.constData(), value.data(), size_t(size));
            if (got < 0 && errno == ERANGE)
                continue;
            if (got < 0)
                return std::nullopt;
            value.truncate(got);
            attributes[name] = value;
            break;
        }
    }
    return attributes;
}

// Makes the attributes of file `fd` these: access lists
// (system.posix_acl_access), capabilities and user attributes alike. An
// access list the folder handed down that the old file did not have goes too.
bool setAttributes(int fd, const Attributes &theirs)
{
    const std::optional<Attributes> mine = attributesOf({}, fd);
    if (!mine)
        return false;
    for (const auto &[name, value] : *mine) {
        if (!theirs.count(name) && ::fremovexattr(fd, name.constData()) != 0)
            return false;
    }
    for (const auto &[name, value] : theirs) {
        const auto found = mine->find(name);
        if ((found == mine->end() || found->second != value) &&
            ::fsetxattr(fd, name.constData(), value.constData(), size_t(value.size()), 0) != 0)
            return false;
    }
    return true;
}

#endif

class PosixNewFile : public NewFile
{
public:
    PosixNewFile(int folder, int fd, QByteArray name) : m_folder(folder), m_fd(fd), m_name(name) {}
    ~PosixNewFile() override
    {
        if (m_fd >= 0)
            ::close(m_fd);
        // Only a file made here, and only while it is not in place.
        if (!m_name.isEmpty())
            ::unlinkat(m_folder, m_name.constData(), 0);
    }

    FileProblem write(const QByteArray &bytes) override { return writeAll(m_fd, bytes); }
    FileProblem sync() override { return syncAll(m_fd); }

    FileProblem takeIdentityOf(const QString &name) override
    {
        const QByteArray name8 = QFile::encodeName(name);
        struct stat old, mine;
        if (::fstatat(m_folder, name8.constData(), &old, AT_SYMLINK_NOFOLLOW) != 0)
            return lastError();
        if (!S_ISREG(old.st_mode) || ::fstat(m_fd, &mine) != 0)
            return problemOf(FileReason::IdentityNotKept);
#if DRAVIK_HAVE_XATTR
        const std::optional<Attributes> attributes =
            attributesOf(procPath(m_folder) + '/' + name8, -1);
        if (!attributes)
            return problemOf(FileReason::IdentityNotKept);
#endif
        // Owner first: a change of owner clears the set-ID rights and the
        // capabilities. Then the attributes, capabilities among them. The
        // rights last: an access list sets the group's rights from its mask
        // and may clear set-group-ID.
        if ((old.st_uid != mine.st_uid || old.st_gid != mine.st_gid) &&
            ::fchown(m_fd, old.st_uid, old.st_gid) != 0)
            return problemOf(FileReason::IdentityNotKept);
#if DRAVIK_HAVE_XATTR
        if (!setAttributes(m_fd, *attributes))
            return problemOf(FileReason::IdentityNotKept);
#endif
        if (::fchmod(m_fd, old.st_mode & 07777) != 0)
            return problemOf(FileReason::IdentityNotKept);
        // What the system kept: it drops a set-group-ID right of a group
        // that is not this user's without a word.
        if (::fstat(m_fd, &mine) != 0 || mine.st_uid != old.st_uid || mine.st_gid != old.st_gid ||
            (mine.st_mode & 07777) != (old.st_mode & 07777))
            return problemOf(FileReason::IdentityNotKept);
#if DRAVIK_HAVE_XATTR
        if (attributesOf({}, m_fd) != attributes)
            return problemOf(FileReason::IdentityNotKept);
#endif
        return {};
    }

    FileProblem putInPlace(const QString &name) override
    {
        const QByteArray name8 = QFile::encodeName(name);
#if DRAVIK_HAVE_O_TMPFILE
        if (m_name.isEmpty()) {
            // A hidden name first: linkat cannot replace. Through /proc, as
            // AT_EMPTY_PATH needs a right that users lack.
            for (int i = 0; i < NameTries && m_name.isEmpty(); ++i) {
                const QByteArray next = QFile::encodeName(hiddenNameBeside(name));
                if (::linkat(AT_FDCWD, procPath(m_fd).constData(), m_folder, next.constData(),
                             AT_SYMLINK_FOLLOW) == 0)
                    m_name = next;
                else if (errno != EEXIST)
                    break;
            }
            if (m_name.isEmpty())
                return lastError();
        }
#endif
        if (::renameat(m_folder, m_name.constData(), m_folder, name8.constData()) != 0)
            return lastError();
        m_name.clear();
        FileProblem problem = syncName();
        const int fd = std::exchange(m_fd, -1);
        if (::close(fd) != 0 && !problem)
            problem = lastError();
        return problem;
    }

private:
    // The folder's names on the disk: through the folder itself where it may
    // be read, or else through the whole file system, which the file still
    // open gives a way to, or where the system has no call for that, every
    // file system. Some file systems sync no folder on its own (EINVAL);
    // they too sync the whole file system.
    FileProblem syncName() const
    {
        const int folder = ::openat(m_folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder >= 0) {
            const bool synced = ::fsync(folder) == 0;
            const int error = errno;
            ::close(folder);
            if (synced)
                return {};
            if (error != EINVAL)
                return problemOfErrno(error);
        }
#if DRAVIK_HAVE_SYNCFS
        return ::syncfs(m_fd) == 0 ? FileProblem() : lastError();
#else
        ::sync();
        return {};
#endif
    }

    int m_folder;
    int m_fd;
    QByteArray m_name; // a name of its own, where it has one
};

class PosixExistingFile : public ExistingFile
{
public:
    PosixExistingFile(int fd, qint64 links) : m_fd(fd), m_links(links) {}
    ~PosixExistingFile() override { ::close(m_fd); }

    FileProblem write(const QByteArray &bytes) override { return writeAll(m_fd, bytes); }
    FileProblem sync() override { return syncAll(m_fd); }
    qint64 links() const override { return m_links; }
    FileProblem empty() override
    {
        return ::ftruncate(m_fd, 0) == 0 && ::lseek(m_fd, 0, SEEK_SET) == 0 ? FileProblem()
                                                                            : lastError();
    }
    // Not posix_fallocate: where it cannot reserve, it writes zeros, and it
    // changes the file's length.
#if DRAVIK_HAVE_FALLOCATE
    FileProblem reserve(qint64 size) override
    {
        return ::fallocate(m_fd, FALLOC_FL_KEEP_SIZE, 0, off_t(size)) == 0 ? FileProblem()
                                                                           : lastError();
    }
#else
    FileProblem reserve(qint64) override
    {
        return problemOf(FileReason::NotSupported);
    }
#endif

private:
    int m_fd;
    qint64 m_links;
};

// A handle to the folder itself, which needs no right to read it; or one
// that needs only the right to pass through it; or else the folder opened
// for reading.
#if DRAVIK_HAVE_O_PATH
constexpr int FolderHandle = O_PATH;
#elif DRAVIK_HAVE_O_SEARCH
constexpr int FolderHandle = O_SEARCH;
#else
constexpr int FolderHandle = O_RDONLY;
#endif

class PosixFolder : public Folder
{
public:
    // The current folder, or the folder at `path`.
    explicit PosixFolder(const QByteArray &path = {})
    {
        m_fd =
            ::open(path.isEmpty() ? "." : path.constData(), O_DIRECTORY | FolderHandle | O_CLOEXEC);
        if (m_fd < 0)
            m_problem = lastError();
        if (!path.isEmpty())
            m_path = path;
        // The C library tells a path of any length when it makes the buffer.
        else if (char *cwd = ::getcwd(nullptr, 0)) {
            m_path = cwd;
            std::free(cwd);
        }
    }
    ~PosixFolder() override
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }

    FileProblem problem() const override
    {
        if (m_problem)
            return m_problem;
        // Removed, while it was the current folder or since: nothing may be
        // made in it any more.
        struct stat status;
        if (::fstat(m_fd, &status) != 0)
            return lastError();
        return status.st_nlink == 0 ? problemOf(FileReason::FolderMissing) : FileProblem();
    }
    QString displayPath() const override { return QFile::decodeName(m_path); }
    QUrl urlOf(const QString &name) const override
    {
        if (m_path.isEmpty())
            return {};
        const QByteArray path =
            m_path + (m_path.endsWith('/') ? "" : "/") + QFile::encodeName(name);
        return QUrl::fromEncoded("file://" + path.toPercentEncoding("/"), QUrl::StrictMode);
    }

    Standing lookAt(const QString &name) const override
    {
        struct stat status;
        if (::fstatat(m_fd, QFile::encodeName(name).constData(), &status, AT_SYMLINK_NOFOLLOW) != 0)
            return errno == ENOENT ? Standing() : Standing::unknown(lastError());
        return {kindOf(status.st_mode), {}};
    }

    FileProblem mayWrite(const QString &name) const override
    {
        const QByteArray name8 = QFile::encodeName(name);
        if (::faccessat(m_fd, name8.constData(), W_OK, AT_EACCESS) == 0)
            return {};
        FileProblem refused = lastError();
        struct stat status;
        if (refused.reason == FileReason::PermissionDenied &&
            ::fstatat(m_fd, name8.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
            status.st_uid != ::geteuid())
            refused.owner = userName(status.st_uid);
        return refused;
    }

    FileProblem createEmpty(const QString &name) override
    {
        const int fd = ::openat(m_fd, QFile::encodeName(name).constData(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0)
            return lastError();
        return ::close(fd) == 0 ? FileProblem() : lastError();
    }

    std::unique_ptr<NewFile> createNew(const QString &name, FileProblem &problem) override
    {
#if DRAVIK_HAVE_O_TMPFILE
        const int unnamed = ::openat(m_fd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (unnamed >= 0)
            return std::make_unique<PosixNewFile>(m_fd, unnamed, QByteArray());
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
            problem = lastError();
            return nullptr;
        }
#endif
        // A system or file system without unnamed files: a hidden name of its own.
        for (int i = 0; i < NameTries; ++i) {
            const QByteArray next = QFile::encodeName(hiddenNameBeside(name));
            const int fd = ::openat(m_fd, next.constData(),
                                    O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
            if (fd >= 0)
                return std::make_unique<PosixNewFile>(m_fd, fd, next);
            if (errno != EEXIST)
                break;
        }
        problem = lastError();
        return nullptr;
    }

    std::unique_ptr<ExistingFile> openExisting(const QString &name, FileProblem &problem) override
    {
        // Never through a link, and never waiting for a pipe's reader.
        const int fd = ::openat(m_fd, QFile::encodeName(name).constData(),
                                O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) {
            problem = errno == ELOOP   ? problemOf(FileReason::Link)
                      : errno == ENXIO ? problemOf(FileReason::Pipe)
                                       : lastError();
            return nullptr;
        }
        struct stat status;
        if (::fstat(fd, &status) != 0)
            problem = lastError();
        else if (!S_ISREG(status.st_mode))
            problem = problemOfKind(kindOf(status.st_mode));
        if (problem) {
            ::close(fd);
            return nullptr;
        }
        return std::make_unique<PosixExistingFile>(fd, qint64(status.st_nlink));
    }

private:
    int m_fd = -1;
    FileProblem m_problem;
    QByteArray m_path; // the folder's own bytes, as the system gave them
};

} // namespace

std::unique_ptr<Folder> currentFolder()
{
    return std::make_unique<PosixFolder>();
}

std::unique_ptr<Folder> folderAt(const QString &path)
{
    // Made absolute first: a relative path is taken against the current folder.
    return std::make_unique<PosixFolder>(QFile::encodeName(QFileInfo(path).absoluteFilePath()));
}

} // namespace FileSteps
