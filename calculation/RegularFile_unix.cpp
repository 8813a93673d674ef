// RegularFile on POSIX systems: every step goes through a handle on the
// folder (openat, fstatat, renameat, unlinkat), so no path is ever rebuilt
// from text.
#include "RegularFileCommon.h"
#include "RegularFile_p.h"

#include <QFile>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace RegularFile {

using namespace Common;

namespace {

// What the name is, when it is not a regular file.
Outcome kindOf(mode_t mode)
{
    if (S_ISLNK(mode))
        return link();
    if (S_ISDIR(mode))
        return notRegularFile("a folder");
    if (S_ISFIFO(mode))
        return notRegularFile("a pipe");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return notRegularFile("a device");
    if (S_ISSOCK(mode))
        return notRegularFile("a socket");
    return notRegularFile("not a file");
}

// Access rights as the system keeps them; Qt's "user" rights are not stored.
using P = QFileDevice::Permission;
const struct
{
    mode_t bit;
    P permission;
} RightBits[] = {
    {S_IRUSR, P::ReadOwner}, {S_IWUSR, P::WriteOwner}, {S_IXUSR, P::ExeOwner},
    {S_IRGRP, P::ReadGroup}, {S_IWGRP, P::WriteGroup}, {S_IXGRP, P::ExeGroup},
    {S_IROTH, P::ReadOther}, {S_IWOTH, P::WriteOther}, {S_IXOTH, P::ExeOther},
};

QFileDevice::Permissions permissionsOf(mode_t mode)
{
    QFileDevice::Permissions permissions;
    for (const auto &bit : RightBits) {
        if (mode & bit.bit)
            permissions |= bit.permission;
    }
    return permissions;
}

mode_t modeOf(QFileDevice::Permissions permissions)
{
    mode_t mode = 0;
    for (const auto &bit : RightBits) {
        if (permissions.testFlag(bit.permission))
            mode |= bit.bit;
    }
    return mode;
}

bool writeAll(int fd, const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        left -= written;
    }
    return true;
}

} // namespace

struct Folder::Handle
{
    int fd = -1;
    int error = 0;
    QByteArray path; // the folder's own bytes, as the system gave them
};

Folder::Folder() : m_handle(std::make_unique<Handle>())
{
    // O_PATH: a handle to the folder itself, which needs no right to read it.
    m_handle->fd = ::open(".", O_DIRECTORY | O_PATH | O_CLOEXEC);
    struct stat status;
    if (m_handle->fd < 0) {
        m_handle->error = errno;
    } else if (::fstat(m_handle->fd, &status) != 0) {
        m_handle->error = errno;
    } else if (status.st_nlink == 0) {
        m_handle->error = ENOENT; // removed while it was the current folder
    }
    // The C library tells a path of any length when it makes the buffer.
    if (char *path = ::getcwd(nullptr, 0)) {
        m_handle->path = path;
        std::free(path);
    }
}

Folder::~Folder()
{
    if (m_handle->fd >= 0)
        ::close(m_handle->fd);
}

bool Folder::isValid() const
{
    return m_handle->error == 0;
}

QString Folder::reason() const
{
    return reasonOf(m_handle->error);
}

QString Folder::displayPath() const
{
    return QFile::decodeName(m_handle->path);
}

QUrl Folder::urlOf(const QString &name) const
{
    if (m_handle->path.isEmpty())
        return {};
    const QByteArray path =
        m_handle->path + (m_handle->path.endsWith('/') ? "" : "/") + QFile::encodeName(name);
    return QUrl::fromEncoded("file://" + path.toPercentEncoding("/"), QUrl::StrictMode);
}

Outcome Folder::examine(const QString &name) const
{
    if (!isValid())
        return refused(reason());
    struct stat status;
    if (::fstatat(m_handle->fd, QFile::encodeName(name).constData(), &status,
                  AT_SYMLINK_NOFOLLOW) != 0) {
        return errno == ENOENT ? accepted() : refused(reasonOf(errno));
    }
    if (!S_ISREG(status.st_mode))
        return kindOf(status.st_mode);
    return withRights(accepted(), true, permissionsOf(status.st_mode));
}

Outcome Folder::replaceWithEmpty(const QString &name)
{
    const QByteArray name8 = QFile::encodeName(name);
    Outcome there = examine(name);
    if (there.ok && !there.existed) {
        // Nothing there: a new file by that very name, with the rights any new file gets.
        const int fd = ::openat(m_handle->fd, name8.constData(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return refused(reasonOf(errno));
        if (fd >= 0) {
            struct stat status;
            const bool known = ::fstat(fd, &status) == 0;
            ::close(fd);
            return withRights(accepted(), false,
                              permissionsOf(known ? status.st_mode : mode_t(0644)));
        }
        there = examine(name); // another program made it meanwhile
    }
    if (!there.ok)
        return there;
    // A file this user may not write is not replaced either.
    if (::faccessat(m_handle->fd, name8.constData(), W_OK, AT_EACCESS) != 0)
        return refused(reasonOf(errno));
    return withRights(replaceWith(name, {}, there.permissions), true, there.permissions);
}

Outcome Folder::replaceWith(const QString &name, const QByteArray &bytes,
                            QFileDevice::Permissions permissions)
{
    if (!isValid())
        return refused(reason());
    QByteArray next;
    int fd = -1;
    for (int i = 0; i < NameTries && fd < 0; ++i) {
        next = QFile::encodeName(newFileName(name));
        fd = ::openat(m_handle->fd, next.constData(),
                      O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        return refused(reasonOf(errno));

    // A file system without access rights refuses fchmod; the file is whole all the same.
    ::fchmod(fd, modeOf(permissions));
    const bool written = writeAll(fd, bytes) && (bytes.isEmpty() || ::fsync(fd) == 0);
    int error = errno;
    const bool closed = ::close(fd) == 0;
    if (written && !closed)
        error = errno;
    if (written && closed &&
        ::renameat(m_handle->fd, next.constData(), m_handle->fd,
                   QFile::encodeName(name).constData()) == 0)
        return accepted();
    if (written && closed)
        error = errno;
    ::unlinkat(m_handle->fd, next.constData(), 0); // only the file made here
    return refused(reasonOf(error));
}

bool followsARenamedFolder()
{
    return true;
}

} // namespace RegularFile
