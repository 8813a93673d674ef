#pragma once

// Real files in a throwaway current folder, and what the tests expect of them.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <csignal>
#include <dirent.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

// Makes a fresh temporary folder the current folder for as long as it lives.
class TemporaryCurrentDir
{
public:
    TemporaryCurrentDir() : m_previous(QDir::currentPath()) { QDir::setCurrent(m_dir.path()); }
    ~TemporaryCurrentDir() { QDir::setCurrent(m_previous); }
    TemporaryCurrentDir(const TemporaryCurrentDir &) = delete;
    TemporaryCurrentDir &operator=(const TemporaryCurrentDir &) = delete;

    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }

private:
    QString m_previous;
    QTemporaryDir m_dir;
};

inline QByteArray readAll(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Creates or replaces a file with these bytes; false when that fails.
inline bool writeAll(const QString &fileName, const QByteArray &bytes)
{
    QFile file(fileName);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

#ifdef Q_OS_WIN
inline constexpr bool SymbolicLinksMayBeMissing = true;
inline constexpr bool PosixSystem = false;
#else
inline constexpr bool SymbolicLinksMayBeMissing = false;
inline constexpr bool PosixSystem = true;
#endif

// Makes a symbolic link for a test, or skips the test where the system makes none.
#define MAKE_SYMBOLIC_LINK(target, name)                                                           \
    do {                                                                                           \
        if (!symbolicLink(target, name)) {                                                         \
            if (SymbolicLinksMayBeMissing)                                                         \
                QSKIP("no symbolic link could be made here (Wine makes none)");                    \
            QFAIL("no symbolic link could be made");                                               \
        }                                                                                          \
    } while (false)

// Every name in a folder, hidden ones included.
inline QStringList entriesOf(const QString &path)
{
    return QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                QDir::NoDotAndDotDot);
}

#ifdef Q_OS_WIN

// True when the file is held open: Windows then refuses to open it for
// anyone who shares nothing with the holder.
inline bool heldOpen(const QString &fileName)
{
    const HANDLE file =
        CreateFileW(QDir::toNativeSeparators(fileName).toStdWString().c_str(), GENERIC_READ, 0,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_SHARING_VIOLATION;
    CloseHandle(file);
    return false;
}

// A symbolic link, as QFile::link makes a shortcut file on Windows. False
// where none was made: Wine's CreateSymbolicLinkW says it made one, and did not.
inline bool symbolicLink(const QString &target, const QString &name)
{
    const std::wstring to = QDir::toNativeSeparators(target).toStdWString();
    const std::wstring at = QDir::toNativeSeparators(name).toStdWString();
    return CreateSymbolicLinkW(at.c_str(), to.c_str(),
                               SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE) != 0 &&
           GetFileAttributesW(at.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Another name for a file, as `ln` makes it.
inline bool makeHardLink(const QString &file, const QString &name)
{
    return CreateHardLinkW(QDir::toNativeSeparators(name).toStdWString().c_str(),
                           QDir::toNativeSeparators(file).toStdWString().c_str(), nullptr) != 0;
}

// Every name in the current folder, hidden ones included.
inline QStringList namesHere()
{
    QStringList names = entriesOf(QDir::currentPath());
    names.sort();
    return names;
}

// Windows keeps no pipes in folders.
inline bool makeFifo(const QString &)
{
    return false;
}

#else

inline bool symbolicLink(const QString &target, const QString &name)
{
    return QFile::link(target, name);
}

inline bool makeHardLink(const QString &file, const QString &name)
{
    return ::link(QFile::encodeName(file).constData(), QFile::encodeName(name).constData()) == 0;
}

inline bool makeFifo(const QString &name)
{
    return ::mkfifo(QFile::encodeName(name).constData(), 0600) == 0;
}

// True when this process holds a descriptor open on the file.
inline bool heldOpen(const QString &fileName)
{
    const QString target = QFileInfo(fileName).absoluteFilePath();
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString &fd :
         fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        if (QFile::symLinkTarget(fds.filePath(fd)) == target)
            return true;
    }
    return false;
}

// Every name in the current folder, hidden ones included, read by the
// system's own bytes: the folder's name need not be text.
inline QStringList namesHere()
{
    QStringList names;
    if (DIR *folder = ::opendir(".")) {
        while (const dirent *entry = ::readdir(folder)) {
            const QByteArray name(entry->d_name);
            if (name != "." && name != "..")
                names << QFile::decodeName(name);
        }
        ::closedir(folder);
    }
    names.sort();
    return names;
}

// Leaves and removes `depth` nested folders named `name`, from the current
// folder at the bottom, with whatever they hold; paths that long are beyond
// QDir.
inline bool removeDeepFolders(const QByteArray &name, int depth)
{
    for (const QString &entry : namesHere())
        ::unlink(QFile::encodeName(entry).constData());
    for (int i = 0; i < depth; ++i) {
        if (::chdir("..") != 0 || ::rmdir(name.constData()) != 0)
            return false;
    }
    return true;
}

#endif

#ifdef Q_OS_UNIX
// Lets no file of this process grow beyond `bytes` while it lives, as a disk
// that is nearly full would: a longer write fails instead of raising a signal.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_previous);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_previous;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_handler);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit m_previous{};
    void (*m_handler)(int) = nullptr;
};

#endif

// The results file of three depths 5, 10 and 20 with q 100 and B 10.
inline QByteArray exampleResults(char decimalSign = '.')
{
    QByteArray rows = QByteArrayLiteral("5             2.00          0.69          69.01\r\n"
                                        "10            1.00          0.36          35.80\r\n"
                                        "20            0.50          0.08          7.65\r\n");
    return QByteArrayLiteral("Program Dravik\r\n"
                             "Dravik \r\n"
                             "Version: 1 - Rigid Square Footing By Boussinesq\r\n"
                             "Revision: 1 - 09/08/2017\r\n"
                             "Copyright (c) 2017 The Dravik developers. All rights reserved.\r\n"
                             "\r\n"
                             "Input\r\n"
                             " q(kN/m\xB2)=100\r\n"
                             " B(m)=10\r\n"
                             "\r\n"
                             "Output\r\n"
                             "z(m)          B/z           k             qz(kN/m\xB2)\r\n") +
           rows.replace('.', decimalSign);
}
