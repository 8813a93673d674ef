// The file steps through Qt, for systems without steps of their own: the
// folder is held by its path, and a name is looked at before it is opened.
// A new file is a QSaveFile by a hidden name of its own, which sends it to
// the disk before it takes that name (and has no name until then where the
// system allows); it then takes the place of the file in one step, which
// replaces a link rather than writing through it. It keeps the rights of the
// file it replaces, and the owner and group only where a new file of this
// folder would get them anyway. Qt reads no access lists, attributes or
// set-ID rights, and a folder renamed while it is held is no longer found.
// Where Qt has no call for a step (opening a file without following a link,
// sending a file or a folder to the disk), POSIX's are used; without them a
// file is not written in place.
#include "FileSteps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <cerrno>
#include <filesystem>
#include <system_error>
#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace FileSteps {

namespace {

namespace fs = std::filesystem;

FileProblem problemOfCode(const std::error_code &error)
{
    const std::error_condition condition = error.default_error_condition();
    if (condition.category() == std::generic_category())
        return problemOfErrno(condition.value());
    return problemOf(FileReason::SystemError, error.value());
}

// A failure of a QFile: Qt keeps the system's reason in errno where it has one.
FileProblem problemAfter(int error)
{
    return error ? problemOfErrno(error) : problemOf(FileReason::PermissionDenied);
}

FileProblem writeAll(QFileDevice &file, const QByteArray &bytes)
{
    errno = 0;
    return file.write(bytes) == bytes.size() && file.flush() ? FileProblem() : problemAfter(errno);
}

// Sends the folder's names to the disk: through the folder where it may be
// read, or else every file system's.
FileProblem syncFolder([[maybe_unused]] const QString &folder)
{
#ifdef Q_OS_UNIX
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        ::sync();
        return {};
    }
    const bool synced = ::fsync(fd) == 0;
    const int error = errno;
    ::close(fd);
    return synced ? FileProblem() : problemOfErrno(error);
#else
    return {};
#endif
}

// A file's rights as Qt keeps them, without those it works out for this user.
QFile::Permissions rightsOf(QFile::Permissions permissions)
{
    return permissions & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
}

class QtNewFile : public NewFile
{
public:
    // `hidden`: a name of its own, where nothing stands, beside `target`.
    QtNewFile(const QString &target, const QString &hidden) : m_target(target), m_file(hidden) {}
    bool open()
    {
        errno = 0;
        m_file.setDirectWriteFallback(false);
        if (m_file.open(QIODevice::WriteOnly))
            return true;
        m_problem = problemAfter(errno);
        return false;
    }
    FileProblem problem() const { return m_problem; }

    FileProblem write(const QByteArray &bytes) override { return writeAll(m_file, bytes); }
    FileProblem sync() override
    {
#ifdef Q_OS_UNIX
        // QSaveFile sends it to the disk as well, but says nothing of a failure.
        if (::fsync(m_file.handle()) != 0)
            return problemOfErrno(errno);
#endif
        return {};
    }

    FileProblem takeIdentityOf(const QString &) override
    {
        // The rights: a hidden name has no file of its own to take them from.
        const QFileInfo old(m_target);
        const QFile::Permissions rights = rightsOf(old.permissions());
        if (!m_file.setPermissions(rights) || rightsOf(m_file.permissions()) != rights)
            return problemOf(FileReason::IdentityNotKept);
        // The owner and group a new file gets here, as a file made to find out shows them.
        QTemporaryFile probe(old.dir().filePath(QStringLiteral(".dravik.XXXXXX")));
        if (!probe.open())
            return problemOf(FileReason::PermissionDenied);
        const QFileInfo made(probe.fileName());
        if (made.ownerId() != old.ownerId() || made.groupId() != old.groupId())
            return problemOf(FileReason::IdentityNotKept);
        return {};
    }

    // Gives it its hidden name on the disk, then the target's in one step:
    // whatever stands there, a link too, is replaced, never written through.
    FileProblem commit()
    {
        errno = 0;
        if (!m_file.commit())
            return problemAfter(errno);
        std::error_code error;
        fs::rename(QFile(m_file.fileName()).filesystemFileName(),
                   QFile(m_target).filesystemFileName(), error);
        if (error) {
            QFile::remove(m_file.fileName());
            return problemOfCode(error);
        }
        return syncFolder(QFileInfo(m_target).absolutePath());
    }

private:
    QString m_target;
    QSaveFile m_file;
    FileProblem m_problem;
};

#ifdef Q_OS_UNIX

Kind kindOf(mode_t mode)
{
    if (S_ISREG(mode))
        return Kind::Regular;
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

// The file at a path, opened by POSIX's own call, as Qt's follows a link and
// waits for a pipe's reader: never through a link, never waiting, and only
// a regular file.
class QtExistingFile : public ExistingFile
{
public:
    FileProblem open(const QString &path)
    {
        const int fd = ::open(QFile::encodeName(path).constData(),
                              O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            return errno == ELOOP   ? problemOf(FileReason::Link)
                   : errno == ENXIO ? problemOf(FileReason::Pipe)
                                    : problemOfErrno(errno);
        struct stat status;
        FileProblem problem;
        if (::fstat(fd, &status) != 0)
            problem = problemOfErrno(errno);
        else if (!S_ISREG(status.st_mode))
            problem = problemOfKind(kindOf(status.st_mode));
        // Unbuffered, so that a failed write leaves nothing waiting to be written.
        else if (!m_file.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered,
                              QFileDevice::AutoCloseHandle))
            problem = problemOf(FileReason::NotOpened);
        if (problem) {
            if (!m_file.isOpen())
                ::close(fd);
            return problem;
        }
        m_links = qint64(status.st_nlink);
        return {};
    }

    FileProblem write(const QByteArray &bytes) override { return writeAll(m_file, bytes); }
    FileProblem sync() override
    {
        return ::fsync(m_file.handle()) == 0 ? FileProblem() : problemOfErrno(errno);
    }
    qint64 links() const override { return m_links; }
    FileProblem empty() override
    {
        errno = 0;
        return m_file.resize(0) && m_file.seek(0) ? FileProblem() : problemAfter(errno);
    }
    FileProblem reserve(qint64) override { return problemOf(FileReason::NotSupported); }

private:
    QFile m_file;
    qint64 m_links = 1;
};

#endif

class QtFolder : public Folder
{
public:
    // The current folder, or the folder at `path`.
    explicit QtFolder(const QString &path = {})
        : m_path(path.isEmpty() ? QDir::currentPath() : QFileInfo(path).absoluteFilePath())
    {
    }

    FileProblem problem() const override
    {
        return !m_path.isEmpty() && QFileInfo(m_path).isDir()
                   ? FileProblem()
                   : problemOf(FileReason::FolderMissing);
    }
    QString displayPath() const override { return m_path; }
    QUrl urlOf(const QString &name) const override { return QUrl::fromLocalFile(pathOf(name)); }

    Standing lookAt(const QString &name) const override
    {
        if (FileProblem missing = problem())
            return Standing::unknown(missing);
        const QFileInfo info(pathOf(name));
        // A shortcut file is an ordinary file; a symbolic link or junction is not.
        if (info.isSymbolicLink() || info.isJunction())
            return {Kind::Link, {}};
        std::error_code error;
        const fs::path path = QFile(info.filePath()).filesystemFileName();
        switch (fs::symlink_status(path, error).type()) {
        case fs::file_type::not_found:
            return {};
        case fs::file_type::regular:
            return {Kind::Regular, {}};
        case fs::file_type::symlink:
            return {Kind::Link, {}};
        case fs::file_type::directory:
            return {Kind::Folder, {}};
        case fs::file_type::fifo:
            return {Kind::Pipe, {}};
        case fs::file_type::block:
        case fs::file_type::character:
            return {Kind::Device, {}};
        case fs::file_type::socket:
            return {Kind::Socket, {}};
        case fs::file_type::none:
            return Standing::unknown(problemOfCode(error));
        default:
            return {Kind::Other, {}};
        }
    }

    FileProblem mayWrite(const QString &name) const override
    {
        return QFileInfo(pathOf(name)).isWritable() ? FileProblem()
                                                    : problemOf(FileReason::PermissionDenied);
    }

    FileProblem createEmpty(const QString &name) override
    {
        QFile file(pathOf(name));
        errno = 0;
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return {};
        const int error = errno;
        return QFileInfo::exists(file.fileName()) ? problemOf(FileReason::AlreadyExists)
                                                  : problemAfter(error);
    }

    std::unique_ptr<NewFile> createNew(const QString &name, FileProblem &problem) override
    {
        for (int i = 0; i < NameTries; ++i) {
            const QString hidden = hiddenNameBeside(name);
            if (lookAt(hidden).kind != Kind::Missing)
                continue;
            auto file = std::make_unique<QtNewFile>(pathOf(name), pathOf(hidden));
            if (file->open())
                return file;
            problem = file->problem();
            return nullptr;
        }
        problem = problemOf(FileReason::AlreadyExists);
        return nullptr;
    }

    FileProblem putInPlace(std::unique_ptr<NewFile> file, const QString &name) override
    {
        // Never over a folder, a pipe, a device or a socket put there meanwhile.
        const Kind kind = lookAt(name).kind;
        if (kind != Kind::Regular && kind != Kind::Missing && kind != Kind::Link)
            return problemOfKind(kind);
        return static_cast<QtNewFile &>(*file).commit();
    }

    std::unique_ptr<ExistingFile> openExisting(const QString &name, FileProblem &problem) override
    {
        const Kind kind = lookAt(name).kind;
        if (kind != Kind::Regular) {
            problem =
                kind == Kind::Missing ? problemOf(FileReason::FolderMissing) : problemOfKind(kind);
            return nullptr;
        }
#ifdef Q_OS_UNIX
        auto file = std::make_unique<QtExistingFile>();
        problem = file->open(pathOf(name));
        return problem ? nullptr : std::move(file);
#else
        // Qt alone cannot open a file without following a link put there
        // since it was looked at, nor send what it writes to the disk.
        problem = problemOf(FileReason::NotSupported);
        return nullptr;
#endif
    }

private:
    QString pathOf(const QString &name) const
    {
        return QDir(m_path).filePath(name);
    }

    QString m_path;
};

} // namespace

std::unique_ptr<Folder> currentFolder()
{
    return std::make_unique<QtFolder>();
}

std::unique_ptr<Folder> folderAt(const QString &path)
{
    return std::make_unique<QtFolder>(path);
}

bool followsARenamedFolder()
{
    return false;
}

bool keepsOwnersAndAttributes()
{
    return false;
}

} // namespace FileSteps
