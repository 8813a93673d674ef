// RegularFile on Windows. The folder is held by its path: Windows itself
// refuses to rename or remove a folder that a program has as its current
// folder or holds open, so the path stays true while the folder is held.
// Names are opened without following links (FILE_FLAG_OPEN_REPARSE_POINT),
// and files are replaced whole with MoveFileExW.
#include "RegularFileCommon.h"
#include "RegularFile_p.h"

#include <QDir>
#include <windows.h>

namespace RegularFile {

using namespace Common;

namespace {

// The system's reasons in English, like every other text of the program.
QString systemReason(DWORD error)
{
    switch (error) {
    case ERROR_ACCESS_DENIED:
    case ERROR_PRIVILEGE_NOT_HELD:
        return QStringLiteral("permission denied");
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
        return QStringLiteral("the folder does not exist");
    case ERROR_DIRECTORY:
        return QStringLiteral("a part of the path is not a folder");
    case ERROR_WRITE_PROTECT:
        return QStringLiteral("the file system is read-only");
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return QStringLiteral("no space left on the disk");
    case ERROR_FILE_TOO_LARGE:
        return QStringLiteral("the file would be too large");
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE:
        return QStringLiteral("the file is in use");
    case ERROR_TOO_MANY_OPEN_FILES:
        return QStringLiteral("too many files are open");
    case ERROR_FILENAME_EXCED_RANGE:
        return QStringLiteral("the path is too long");
    case ERROR_CANT_RESOLVE_FILENAME:
        return QStringLiteral("the path has too many links");
    case ERROR_CRC:
    case ERROR_IO_DEVICE:
        return QStringLiteral("an input/output error");
    default:
        return QStringLiteral("system error %1").arg(error);
    }
}

std::wstring wide(const QString &path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}

// Closes a handle when it goes.
struct FileHandle
{
    HANDLE h = INVALID_HANDLE_VALUE;
    ~FileHandle()
    {
        if (h != INVALID_HANDLE_VALUE)
            CloseHandle(h);
    }
    bool close()
    {
        const bool closed = CloseHandle(h) != 0;
        h = INVALID_HANDLE_VALUE;
        return closed;
    }
};

} // namespace

struct Folder::Handle
{
    QString path;
    DWORD error = 0;
};

Folder::Folder() : m_handle(std::make_unique<Handle>())
{
    const DWORD length = GetCurrentDirectoryW(0, nullptr);
    std::wstring path(length, L'\0');
    const DWORD written = length ? GetCurrentDirectoryW(length, path.data()) : 0;
    if (written == 0 || written >= length) {
        m_handle->error = GetLastError();
        return;
    }
    path.resize(written);
    m_handle->path = QDir::fromNativeSeparators(QString::fromStdWString(path));
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        m_handle->error = GetLastError();
    else if (!(attributes & FILE_ATTRIBUTE_DIRECTORY))
        m_handle->error = DWORD(ERROR_DIRECTORY);
}

Folder::~Folder() = default;

bool Folder::isValid() const
{
    return m_handle->error == 0;
}

QString Folder::reason() const
{
    return systemReason(m_handle->error);
}

QString Folder::displayPath() const
{
    return m_handle->path;
}

QUrl Folder::urlOf(const QString &name) const
{
    return QUrl::fromLocalFile(QDir(m_handle->path).filePath(name));
}

Outcome Folder::examine(const QString &name) const
{
    if (!isValid())
        return refused(reason());
    // No right asked for: only what the name is. A link or junction is opened
    // itself, never what it leads to; a shortcut (.lnk) is an ordinary file.
    FileHandle file;
    file.h =
        CreateFileW(wide(QDir(m_handle->path).filePath(name)).c_str(), 0,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                    FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file.h == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND ? accepted() : refused(systemReason(error));
    }
    FILE_ATTRIBUTE_TAG_INFO info{};
    if (!GetFileInformationByHandleEx(file.h, FileAttributeTagInfo, &info, sizeof info))
        return refused(systemReason(GetLastError()));
    if ((info.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) &&
        (info.ReparseTag == IO_REPARSE_TAG_SYMLINK ||
         info.ReparseTag == IO_REPARSE_TAG_MOUNT_POINT))
        return link();
    if (info.FileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return notRegularFile("a folder");
    if (GetFileType(file.h) != FILE_TYPE_DISK)
        return notRegularFile("a device");
    using P = QFileDevice::Permission;
    QFileDevice::Permissions permissions = P::ReadOwner | P::ReadUser | P::ReadGroup | P::ReadOther;
    if (!(info.FileAttributes & FILE_ATTRIBUTE_READONLY))
        permissions |= P::WriteOwner | P::WriteUser | P::WriteGroup | P::WriteOther;
    return withRights(accepted(), true, permissions);
}

Outcome Folder::replaceWithEmpty(const QString &name)
{
    Outcome there = examine(name);
    if (there.ok && !there.existed) {
        // Nothing there: a new file by that very name.
        FileHandle file;
        file.h = CreateFileW(wide(QDir(m_handle->path).filePath(name)).c_str(), GENERIC_WRITE, 0,
                             nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file.h != INVALID_HANDLE_VALUE) {
            using P = QFileDevice::Permission;
            return withRights(accepted(), false,
                              P::ReadOwner | P::WriteOwner | P::ReadUser | P::WriteUser);
        }
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_EXISTS)
            return refused(systemReason(error));
        there = examine(name); // another program made it meanwhile
    }
    if (!there.ok)
        return there;
    // A read-only file is not replaced either.
    if (!(there.permissions & QFileDevice::WriteOwner))
        return refused(systemReason(DWORD(ERROR_ACCESS_DENIED)));
    return withRights(replaceWith(name, {}, there.permissions), true, there.permissions);
}

Outcome Folder::replaceWith(const QString &name, const QByteArray &bytes, QFileDevice::Permissions)
{
    if (!isValid())
        return refused(reason());
    const QDir folder(m_handle->path);
    std::wstring next;
    FileHandle file;
    DWORD error = ERROR_FILE_EXISTS;
    for (int i = 0; i < NameTries && file.h == INVALID_HANDLE_VALUE && error == ERROR_FILE_EXISTS;
         ++i) {
        next = wide(folder.filePath(newFileName(name)));
        file.h = CreateFileW(next.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file.h == INVALID_HANDLE_VALUE)
            error = GetLastError();
    }
    if (file.h == INVALID_HANDLE_VALUE)
        return refused(systemReason(error));

    bool written = true;
    for (qsizetype done = 0; written && done < bytes.size();) {
        DWORD wrote = 0;
        const DWORD chunk = DWORD(std::min<qsizetype>(bytes.size() - done, 1 << 30));
        written = WriteFile(file.h, bytes.constData() + done, chunk, &wrote, nullptr) && wrote > 0;
        done += wrote;
    }
    written = written && (bytes.isEmpty() || FlushFileBuffers(file.h));
    error = written ? 0 : GetLastError();
    const bool closed = file.close();
    if (written && !closed)
        error = GetLastError();
    if (written && closed &&
        MoveFileExW(next.c_str(), wide(folder.filePath(name)).c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return accepted();
    if (written && closed)
        error = GetLastError();
    DeleteFileW(next.c_str()); // only the file made here
    return refused(systemReason(error));
}

bool followsARenamedFolder()
{
    // Windows refuses to rename a folder that is a program's current folder,
    // so a held folder keeps its path; Wine does not enforce that, and no
    // test asks it of Windows.
    return false;
}

} // namespace RegularFile
