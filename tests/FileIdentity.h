#pragma once

// What a file is besides its bytes, as text that tests compare: its owner,
// its rights and access lists, and its attributes; and
// the ways a test gives a file an access entry, an attribute or a flag, or
// holds it open. Once per kind of system.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QtEndian>

struct FileIdentity
{
    QString owner;     // owner and group
    QString rights;    // mode and access list
    QStringList marks; // extended attributes, or Windows' marks
};

// File capabilities as Linux keeps them (version 2, little-endian words): a
// program that may bind to the low ports.
inline QByteArray capabilityValue()
{
    QByteArray value;
    for (const quint32 word : {0x02000000u, 1u << 10, 0u, 0u, 0u}) {
        const quint32 little = qToLittleEndian(word);
        value.append(reinterpret_cast<const char *>(&little), sizeof little);
    }
    return value;
}

#ifdef Q_OS_WIN
#include <aclapi.h> // windows.h first, as sddl.h needs it
#include <sddl.h>

inline std::wstring nativePath(const QString &name)
{
    return QDir::toNativeSeparators(name).toStdWString();
}

inline FileIdentity identityOf(const QString &name)
{
    FileIdentity identity;
    const HANDLE file = CreateFileW(nativePath(name).c_str(), READ_CONTROL | FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return identity;
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileInformationByHandle(file, &info)) {
        identity.marks << QString::number(
            info.dwFileAttributes &
                (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_READONLY),
            16);
    }
    DWORD size = 0;
    const SECURITY_INFORMATION what =
        OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION;
    GetKernelObjectSecurity(file, what, nullptr, 0, &size);
    QByteArray descriptor(int(size), '\0');
    LPWSTR text = nullptr;
    if (size && GetKernelObjectSecurity(file, what, descriptor.data(), size, &size) &&
        ConvertSecurityDescriptorToStringSecurityDescriptorW(descriptor.data(), SDDL_REVISION_1,
                                                             what, &text, nullptr)) {
        const QString sddl = QString::fromWCharArray(text);
        LocalFree(text);
        const qsizetype dacl = sddl.indexOf(QLatin1String("D:"));
        identity.owner = sddl.left(dacl);
        identity.rights = sddl.mid(dacl);
    }
    CloseHandle(file);
    return identity;
}

// The file itself, kept by another name in the folder above: a file held
// open cannot be replaced on Windows, so no handle is held. Replaced, it
// keeps its bytes; written in place, it has the new ones.
class HeldFile
{
public:
    explicit HeldFile(const QString &name)
        : m_name(QStringLiteral("../") + name + QStringLiteral(".kept"))
    {
        m_kept = CreateHardLinkW(nativePath(m_name).c_str(), nativePath(name).c_str(), nullptr);
    }
    ~HeldFile()
    {
        if (m_kept)
            QFile::remove(m_name);
    }
    HeldFile(const HeldFile &) = delete;
    HeldFile &operator=(const HeldFile &) = delete;
    QByteArray bytesNow() const
    {
        QFile file(m_name);
        return m_kept && file.open(QIODevice::ReadOnly) ? file.readAll() : "<not held>";
    }

private:
    QString m_name;
    bool m_kept = false;
};

// Entries of its own in the file's access list.
inline bool addAccessEntry(const QString &name)
{
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(
            L"D:(A;;FA;;;WD)(A;;FR;;;BU)", SDDL_REVISION_1, &descriptor, nullptr))
        return false;
    const bool set =
        SetFileSecurityW(nativePath(name).c_str(), DACL_SECURITY_INFORMATION, descriptor);
    LocalFree(descriptor);
    return set;
}

// A mark the file carries: hidden, whatever attribute is asked for.
inline bool addAttribute(const QString &name, const char * = nullptr, const QByteArray & = {})
{
    return SetFileAttributesW(nativePath(name).c_str(), FILE_ATTRIBUTE_HIDDEN);
}

// Windows hands a folder's inheritable entries to its files as they are set.
inline bool addDefaultAccessEntry(const QString &)
{
    return false;
}

class FileSystemWithoutAttributes
{
public:
    explicit FileSystemWithoutAttributes(const QString &) {}
    QString unavailable() const
    {
        return QStringLiteral("no file system is mounted from a test on Windows");
    }
};

// The file held open by another program while this lives: for reading, or
// reading and writing, letting others do what `sharing` says. Through its own
// handle it reads what the file has now, and tells whether the file at a name
// is still the one it holds: written in place, it has the new bytes and is;
// replaced, it is not.
class HeldOpen
{
public:
    enum class Access { Reading, ReadingAndWriting };
    enum class Sharing { Nothing, Reading, ReadingAndWriting };
    HeldOpen(const QString &name, Access access, Sharing sharing)
        : m_file(
              CreateFileW(nativePath(name).c_str(),
                          access == Access::Reading ? GENERIC_READ : GENERIC_READ | GENERIC_WRITE,
                          sharing == Sharing::Nothing   ? 0
                          : sharing == Sharing::Reading ? FILE_SHARE_READ
                                                        : FILE_SHARE_READ | FILE_SHARE_WRITE,
                          nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)),
          m_error(GetLastError())
    {
    }
    ~HeldOpen()
    {
        if (m_file != INVALID_HANDLE_VALUE)
            CloseHandle(m_file);
    }
    HeldOpen(const HeldOpen &) = delete;
    HeldOpen &operator=(const HeldOpen &) = delete;
    QString unavailable() const
    {
        return m_file != INVALID_HANDLE_VALUE
                   ? QString()
                   : QStringLiteral("the file could not be held open (error %1)").arg(m_error);
    }
    QByteArray bytesNow() const
    {
        QByteArray bytes(4096, '\0');
        OVERLAPPED start{}; // from the first byte, wherever the handle stands
        DWORD got = 0;
        // An empty file ends before the first byte.
        if (!ReadFile(m_file, bytes.data(), DWORD(bytes.size()), &got, &start) &&
            GetLastError() != ERROR_HANDLE_EOF)
            return "<unreadable>";
        return bytes.left(qsizetype(got));
    }
    bool isAt(const QString &name) const
    {
        const HANDLE there =
            CreateFileW(nativePath(name).c_str(), FILE_READ_ATTRIBUTES,
                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                        OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (there == INVALID_HANDLE_VALUE)
            return false;
        BY_HANDLE_FILE_INFORMATION mine{}, its{};
        const bool same =
            GetFileInformationByHandle(m_file, &mine) && GetFileInformationByHandle(there, &its) &&
            mine.dwVolumeSerialNumber == its.dwVolumeSerialNumber &&
            mine.nFileIndexHigh == its.nFileIndexHigh && mine.nFileIndexLow == its.nFileIndexLow;
        CloseHandle(there);
        return same;
    }

private:
    HANDLE m_file;
    DWORD m_error;
};

// Windows has no flags that freeze a file or a folder's names.
class FileFlag
{
public:
    enum Flag { Unchangeable, AppendOnly };
    FileFlag(const QString &, Flag) {}
    QString unavailable() const
    {
        return QStringLiteral("no file can be made unchangeable or append-only here (chattr +i "
                              "and +a are Linux's)");
    }
};

#else
#include <cerrno>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

inline FileIdentity identityOf(const QString &name)
{
    FileIdentity identity;
    const QByteArray path = QFile::encodeName(name);
    struct stat status;
    if (::lstat(path.constData(), &status) != 0)
        return identity;
    identity.owner = QStringLiteral("%1:%2").arg(status.st_uid).arg(status.st_gid);
    identity.rights = QString::number(status.st_mode & 07777, 8);
    char names[4096];
    const ssize_t size = ::llistxattr(path.constData(), names, sizeof names);
    for (const QByteArray &attribute : QByteArray(names, size > 0 ? size : 0).split('\0')) {
        if (attribute.isEmpty())
            continue;
        char value[4096];
        const ssize_t got =
            ::lgetxattr(path.constData(), attribute.constData(), value, sizeof value);
        identity.marks << QString::fromLatin1(attribute + '=' +
                                              QByteArray(value, got > 0 ? got : 0).toHex());
    }
    identity.marks.sort();
    return identity;
}

// The file itself, held open for reading: replaced, it keeps its bytes;
// written in place, it has the new ones.
class HeldFile
{
public:
    explicit HeldFile(const QString &name)
        : m_fd(::open(QFile::encodeName(name).constData(),
                      O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC))
    {
    }
    ~HeldFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    HeldFile(const HeldFile &) = delete;
    HeldFile &operator=(const HeldFile &) = delete;
    QByteArray bytesNow() const
    {
        if (m_fd < 0)
            return "<not held>";
        QByteArray bytes(4096, '\0');
        const ssize_t got = ::pread(m_fd, bytes.data(), size_t(bytes.size()), 0);
        return bytes.left(got > 0 ? got : 0);
    }

private:
    int m_fd;
};

// An access list as the system keeps it: the owner may read and write, user
// 61001 may read and write, the group may only read (the mask allows read
// and write), others nothing.
inline QByteArray accessListValue()
{
    struct Entry
    {
        quint16 tag, rights;
        quint32 id;
    };
    constexpr quint32 None = 0xffffffff;
    const quint32 version = 2;
    const Entry entries[] = {
        {0x01, 6, None}, {0x02, 6, 61001}, {0x04, 4, None}, {0x10, 6, None}, {0x20, 0, None}};
    QByteArray value(reinterpret_cast<const char *>(&version), sizeof version);
    return value.append(reinterpret_cast<const char *>(entries), sizeof entries);
}

inline bool addAttribute(const QString &name, const char *attribute = "user.project",
                         const QByteArray &value = "bridge-7")
{
    return ::setxattr(QFile::encodeName(name).constData(), attribute, value.constData(),
                      size_t(value.size()), 0) == 0;
}

inline bool addAccessEntry(const QString &name)
{
    return addAttribute(name, "system.posix_acl_access", accessListValue());
}

// The same access list as the one that new files of the folder get.
inline bool addDefaultAccessEntry(const QString &folder)
{
    return addAttribute(folder, "system.posix_acl_default", accessListValue());
}

// A file system that keeps no extended attributes (ramfs), mounted on an
// empty folder while this lives. Needs root.
class FileSystemWithoutAttributes
{
public:
    explicit FileSystemWithoutAttributes(const QString &path) : m_path(QFile::encodeName(path))
    {
        m_mounted = ::mount("dravik-test", m_path.constData(), "ramfs", 0, "mode=0755") == 0;
    }
    ~FileSystemWithoutAttributes()
    {
        if (m_mounted)
            ::umount2(m_path.constData(), MNT_DETACH);
    }
    FileSystemWithoutAttributes(const FileSystemWithoutAttributes &) = delete;
    FileSystemWithoutAttributes &operator=(const FileSystemWithoutAttributes &) = delete;
    QString unavailable() const
    {
        return m_mounted ? QString()
                         : QStringLiteral("no file system could be mounted (that needs root)");
    }

private:
    QByteArray m_path;
    bool m_mounted = false;
};

// POSIX has no opens that keep others out of a file, nor a held file that
// cannot be replaced.
class HeldOpen
{
public:
    enum class Access { Reading, ReadingAndWriting };
    enum class Sharing { Nothing, Reading, ReadingAndWriting };
    HeldOpen(const QString &, Access, Sharing) {}
    QString unavailable() const
    {
        return QStringLiteral("only Windows lets a program choose what others may do with a file "
                              "it holds");
    }
    QByteArray bytesNow() const { return {}; }
    bool isAt(const QString &) const { return false; }
};

// While this lives, a file that cannot change or a folder whose names cannot
// (chattr +i, Unchangeable), or a file that may only grow (chattr +a,
// AppendOnly). Needs root and a file system that has the flags.
class FileFlag
{
public:
    enum Flag { Unchangeable, AppendOnly };
    FileFlag(const QString &path, Flag flag)
        : m_fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)),
          m_flag(flag == Unchangeable ? FS_IMMUTABLE_FL : FS_APPEND_FL)
    {
        int flags = 0;
        if (m_fd >= 0 && ::ioctl(m_fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags |= m_flag;
            m_set = ::ioctl(m_fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
    }
    ~FileFlag()
    {
        int flags = 0;
        if (m_set && ::ioctl(m_fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags &= ~m_flag;
            ::ioctl(m_fd, FS_IOC_SETFLAGS, &flags);
        }
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileFlag(const FileFlag &) = delete;
    FileFlag &operator=(const FileFlag &) = delete;
    QString unavailable() const
    {
        return m_set ? QString()
                     : QStringLiteral("the flag could not be set (chattr +i and +a need root and "
                                      "a file system that has them)");
    }

private:
    int m_fd;
    int m_flag;
    bool m_set = false;
};

#endif
