#include "RegularFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace RegularFile {

namespace {

const QString Link = QStringLiteral("is a link; Dravik does not write through links");

// Done; `permissions` are those of the file emptied.
Outcome accepted(QFileDevice::Permissions permissions = {})
{
    Outcome outcome;
    outcome.ok = true;
    outcome.permissions = permissions;
    return outcome;
}

// A failure of the system, with its reason.
Outcome refused(const QString &reason)
{
    Outcome outcome;
    outcome.reason = reason;
    return outcome;
}

// A name that is something other than a regular file.
Outcome notRegularFile(const QString &what)
{
    Outcome outcome = refused(what);
    outcome.notRegular = true;
    return outcome;
}

// Up to this many names are tried for a new file: with 56 billion names to
// choose from, a clash is already rare.
constexpr int NameTries = 16;

QString besideName(const QString &path)
{
    static constexpr char Letters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString suffix;
    for (int i = 0; i < 6; ++i)
        suffix +=
            QLatin1Char(Letters[QRandomGenerator::global()->bounded(int(sizeof Letters) - 1)]);
    const QFileInfo info(path);
    return info.dir().filePath(QLatin1Char('.') + info.fileName() + QLatin1Char('.') + suffix);
}

QString onlyRegular(const char *what)
{
    return QStringLiteral("is %1; Dravik writes its results only to a regular file")
        .arg(QLatin1String(what));
}

#ifdef Q_OS_UNIX

// The system's reasons in English, like every other text of the program,
// whatever language the system speaks.
QString reasonOf(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
        return QStringLiteral("permission denied");
    case ENOENT:
        return QStringLiteral("the folder does not exist");
    case ENOTDIR:
        return QStringLiteral("a part of the path is not a folder");
    case EROFS:
        return QStringLiteral("the file system is read-only");
    case ENOSPC:
        return QStringLiteral("no space left on the disk");
    case EDQUOT:
        return QStringLiteral("the disk quota is used up");
    case EIO:
        return QStringLiteral("an input/output error");
    case ETXTBSY:
    case EBUSY:
        return QStringLiteral("the file is in use");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("too many files are open");
    case ENAMETOOLONG:
        return QStringLiteral("the path is too long");
    case ELOOP:
        return QStringLiteral("the path has too many links");
    default:
        return QStringLiteral("system error %1").arg(error);
    }
}

// What the name is, when it is not a regular file; empty otherwise.
QString kindOf(mode_t mode)
{
    if (S_ISLNK(mode))
        return Link;
    if (S_ISDIR(mode))
        return onlyRegular("a folder");
    if (S_ISFIFO(mode))
        return onlyRegular("a pipe");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return onlyRegular("a device");
    if (S_ISSOCK(mode))
        return onlyRegular("a socket");
    if (!S_ISREG(mode))
        return onlyRegular("not a file");
    return {};
}

QFileDevice::Permissions permissionsOf(mode_t mode)
{
    using P = QFileDevice::Permission;
    const struct
    {
        mode_t bit;
        QFileDevice::Permissions permissions;
    } bits[] = {
        {S_IRUSR, P::ReadOwner | P::ReadUser},
        {S_IWUSR, P::WriteOwner | P::WriteUser},
        {S_IXUSR, P::ExeOwner | P::ExeUser},
        {S_IRGRP, P::ReadGroup},
        {S_IWGRP, P::WriteGroup},
        {S_IXGRP, P::ExeGroup},
        {S_IROTH, P::ReadOther},
        {S_IWOTH, P::WriteOther},
        {S_IXOTH, P::ExeOther},
    };
    QFileDevice::Permissions permissions;
    for (const auto &bit : bits) {
        if (mode & bit.bit)
            permissions |= bit.permissions;
    }
    return permissions;
}

// Names the kind of a name that could not be opened; the system's reason when
// it is an ordinary file or nothing at all.
Outcome openFailed(const QByteArray &name, int error)
{
    struct stat status;
    if (::lstat(name.constData(), &status) == 0) {
        const QString kind = kindOf(status.st_mode);
        if (!kind.isEmpty())
            return notRegularFile(kind);
    }
    return refused(reasonOf(error));
}

#endif

} // namespace

#ifdef Q_OS_UNIX

Outcome createOrEmpty(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    // O_NOFOLLOW refuses a link; O_NONBLOCK keeps a pipe without a reader from
    // holding the window until one comes. Emptied only once known to be a file.
    const int fd =
        ::open(name.constData(),
               O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0)
        return openFailed(name, errno);

    Outcome outcome;
    struct stat status;
    if (::fstat(fd, &status) != 0) {
        outcome = refused(reasonOf(errno));
    } else if (const QString kind = kindOf(status.st_mode); !kind.isEmpty()) {
        outcome = notRegularFile(kind);
    } else if (::ftruncate(fd, 0) != 0) {
        outcome = refused(reasonOf(errno));
    } else {
        outcome = accepted(permissionsOf(status.st_mode));
    }
    ::close(fd);
    return outcome;
}

Outcome createBeside(const QString &path, QFile &file, QString &name)
{
    int error = EEXIST;
    for (int i = 0; i < NameTries && error == EEXIST; ++i) {
        name = besideName(path);
        const int fd = ::open(QFile::encodeName(name).constData(),
                              O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            error = errno;
            continue;
        }
        if (!file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            return refused(file.errorString());
        }
        return accepted();
    }
    name.clear();
    return refused(reasonOf(error));
}

bool syncToDisk(QFileDevice &file)
{
    return file.flush() && ::fsync(file.handle()) == 0;
}

#else

Outcome createOrEmpty(const QString &path)
{
    // Without the system's own checks: look first, then open.
    const QFileInfo info(path);
    if (info.isSymLink())
        return notRegularFile(Link);
    if (info.isDir())
        return notRegularFile(onlyRegular("a folder"));
    if (info.exists() && !info.isFile())
        return notRegularFile(onlyRegular("not a file"));

    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return refused(file.errorString());
    return accepted(file.permissions());
}

Outcome createBeside(const QString &path, QFile &file, QString &name)
{
    for (int i = 0; i < NameTries; ++i) {
        name = besideName(path);
        file.setFileName(name);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            return accepted();
        }
    }
    name.clear();
    return refused(file.errorString());
}

bool syncToDisk(QFileDevice &file)
{
    return file.flush();
}

#endif

Outcome replace(const QString &from, const QString &to)
{
    std::error_code error;
    std::filesystem::rename(QFile(from).filesystemFileName(), QFile(to).filesystemFileName(),
                            error);
    if (error) {
#ifdef Q_OS_UNIX
        return refused(reasonOf(error.value()));
#else
        return refused(QString::fromStdString(error.message()));
#endif
    }
    return accepted();
}

} // namespace RegularFile
