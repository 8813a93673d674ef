#pragma once

// Real files in a throwaway current folder, and what the tests expect of them.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstring>
#include <optional>
#include <string>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <csignal>
#include <cstddef>
#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <linux/capability.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <pwd.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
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

// What this kind of system has, for the tests to skip what it has not.
#ifdef Q_OS_WIN
inline constexpr bool SymbolicLinksMayBeMissing = true;
inline constexpr bool PosixSystem = false; // pipes and devices in folders, modes, users
// Windows keeps a program's current folder from being removed or renamed.
inline constexpr bool CurrentFolderCanBeRemoved = false;
// A folder's read-only mark on Windows does not keep files out of it.
inline constexpr bool ReadOnlyFolderKeepsFilesOut = false;
inline constexpr bool FileSizeLimits = false;
#else
inline constexpr bool SymbolicLinksMayBeMissing = false;
inline constexpr bool PosixSystem = true;
inline constexpr bool CurrentFolderCanBeRemoved = true;
inline constexpr bool ReadOnlyFolderKeepsFilesOut = true;
inline constexpr bool FileSizeLimits = true;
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

inline bool runsAsRoot()
{
    return false;
}

// What POSIX systems make below; Windows has none of it, and the tests that
// need it skip before they ask.
inline bool enterNewFolder(const QByteArray &)
{
    return false;
}

inline bool setMode(const QString &, unsigned)
{
    return false;
}

inline bool removeDeepFolders(const QByteArray &, int)
{
    return false;
}

class FileCreationMask
{
public:
    explicit FileCreationMask(unsigned) {}
};

class FileSizeLimit
{
public:
    explicit FileSizeLimit(qint64) {}
};

class SpecialFile
{
public:
    SpecialFile(const QString &, const QString &) {}
    QString skipped() const
    {
        return QStringLiteral("a device or a pipe in a folder is a POSIX thing");
    }
};

template <typename Work> std::optional<QByteArray> asNobodyIn(const QString &, Work)
{
    return std::nullopt;
}

inline bool chownTo(const QString &, const char *)
{
    return false;
}

inline bool chownTo(const QString &, unsigned)
{
    return false;
}

inline bool chgrpTo(const QString &, const char *)
{
    return false;
}

// This program again, in the current folder, with DRAVIK_KILLED_CHILD set:
// its main then does what the test gives as `work`. Under Wine, the
// stop-in-sync library preloaded stops it in its sync number `sync` and leaves the
// marker DRAVIK_STOPPED_MARKER names; it is then ended as the task manager
// ends a program. Nothing when no marker is named, so that no stop was asked
// for; otherwise what went wrong, or "".
template <typename Work> std::optional<QString> killedInSync(Work, int sync = 1)
{
    const QString marker = qEnvironmentVariable("DRAVIK_STOPPED_MARKER");
    if (marker.isEmpty())
        return std::nullopt;
    const QString stopped = QStringLiteral("Z:") + marker; // the marker's Unix path, under Wine
    QFile::remove(stopped);
    wchar_t program[MAX_PATH];
    if (!GetModuleFileNameW(nullptr, program, MAX_PATH))
        return QStringLiteral("this program could not be found");
    SetEnvironmentVariableW(L"DRAVIK_KILLED_CHILD", L"1");
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // Its Unix environment is Wine's, not this program's: the sync is named on its command line.
    std::wstring commandLine =
        L"tst_filerules_killed_child DRAVIK_STOP_AT_SYNC=" + std::to_wstring(sync);
    const bool started = CreateProcessW(program, commandLine.data(), nullptr, nullptr, FALSE, 0,
                                        nullptr, nullptr, &startup, &process);
    SetEnvironmentVariableW(L"DRAVIK_KILLED_CHILD", nullptr);
    if (!started)
        return QStringLiteral("the process could not be made");
    std::optional<QString> outcome;
    for (int waited = 0; waited < 600; ++waited) {
        if (QFileInfo::exists(stopped)) {
            TerminateProcess(process.hProcess, 9);
            WaitForSingleObject(process.hProcess, INFINITE);
            outcome = QString();
            break;
        }
        if (WaitForSingleObject(process.hProcess, 50) == WAIT_OBJECT_0) {
            outcome = QStringLiteral("the process ended without stopping in its sync");
            break;
        }
    }
    if (!outcome && WaitForSingleObject(process.hProcess, 0) != WAIT_OBJECT_0) {
        TerminateProcess(process.hProcess, 9);
        outcome = QStringLiteral("the process neither stopped nor ended");
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    QFile::remove(stopped);
    return outcome;
}

template <typename Wait> void withPipeReader(const QString &, Wait wait)
{
    wait();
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

inline bool runsAsRoot()
{
    return ::geteuid() == 0;
}

// Makes a folder of that name, by its own bytes, in the current one and
// enters it.
inline bool enterNewFolder(const QByteArray &name)
{
    return ::mkdir(name.constData(), 0700) == 0 && ::chdir(name.constData()) == 0;
}

inline bool setMode(const QString &path, unsigned mode)
{
    return ::chmod(QFile::encodeName(path).constData(), mode_t(mode)) == 0;
}

// The mask of rights that new files do not get, while it lives.
class FileCreationMask
{
public:
    explicit FileCreationMask(unsigned mask) : m_previous(::umask(mode_t(mask))) {}
    ~FileCreationMask() { ::umask(m_previous); }
    FileCreationMask(const FileCreationMask &) = delete;
    FileCreationMask &operator=(const FileCreationMask &) = delete;

private:
    mode_t m_previous;
};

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

// At `name`: the null device ("device"), a link to /dev/full ("/dev/full"),
// a socket that is open while this lives ("socket"), or a pipe, which a
// reader holds open while this lives ("read pipe").
class SpecialFile
{
public:
    SpecialFile(const QString &kind, const QString &name)
    {
        const QByteArray name8 = QFile::encodeName(name);
        if (kind == QLatin1String("device")) {
            if (::mknod(name8.constData(), S_IFCHR | 0600, makedev(1, 3)) != 0)
                m_skipped = QStringLiteral("making a device needs root");
        } else if (kind == QLatin1String("/dev/full")) {
            if (!QFile::link(kind, name))
                m_skipped = QStringLiteral("no link to /dev/full could be made");
        } else if (kind == QLatin1String("socket")) {
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            m_reader = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            if (size_t(name8.size()) < sizeof address.sun_path)
                std::copy(name8.begin(), name8.end(), address.sun_path);
            if (m_reader < 0 || address.sun_path[0] == '\0' ||
                ::bind(m_reader, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0)
                m_skipped = QStringLiteral("no socket could be made");
        } else if (::mkfifo(name8.constData(), 0644) != 0) {
            m_skipped = QStringLiteral("no pipe could be made");
        } else if (kind == QLatin1String("read pipe")) {
            m_reader = ::open(name8.constData(), O_RDONLY | O_NONBLOCK);
        }
    }
    ~SpecialFile()
    {
        if (m_reader >= 0)
            ::close(m_reader);
    }
    SpecialFile(const SpecialFile &) = delete;
    SpecialFile &operator=(const SpecialFile &) = delete;

    // Why there is none, or "".
    QString skipped() const { return m_skipped; }

private:
    QString m_skipped;
    int m_reader = -1;
};

// Runs `work` in a process of its own, in `folder`, as the user nobody, and
// gives what it returned; nothing when that process could not be made so.
template <typename Work> std::optional<QByteArray> asNobodyIn(const QString &folder, Work work)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        const gid_t nogroup = 65534;
        if (::chdir(QFile::encodeName(folder).constData()) != 0 || ::setgroups(0, nullptr) != 0 ||
            ::setgid(nogroup) != 0 || ::setuid(65534) != 0)
            ::_exit(2);
        const QByteArray said = work();
        const bool sent = ::write(channel[1], said.constData(), size_t(said.size())) == said.size();
        ::_exit(sent ? 0 : 3);
    }
    ::close(channel[1]);
    QByteArray said;
    char buffer[512];
    for (ssize_t got; child > 0 && (got = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, got);
    ::close(channel[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return std::nullopt;
    return said;
}

// Gives the file to the user of that name, and to that user's group, or to
// a user by number alone.
inline bool chownTo(const QString &path, const char *user)
{
    const passwd *entry = ::getpwnam(user);
    return entry &&
           ::lchown(QFile::encodeName(path).constData(), entry->pw_uid, entry->pw_gid) == 0;
}

inline bool chownTo(const QString &path, unsigned id)
{
    return ::lchown(QFile::encodeName(path).constData(), uid_t(id), gid_t(id)) == 0;
}

// Gives the file to the group of that name, keeping its owner.
inline bool chgrpTo(const QString &path, const char *group)
{
    const struct group *entry = ::getgrnam(group);
    return entry && ::lchown(QFile::encodeName(path).constData(), uid_t(-1), entry->gr_gid) == 0;
}

// Runs `work` in a process of its own that stops itself in its sync number
// `sync` (the stop-in-sync library, preloaded, with DRAVIK_STOP_IN_SYNC_OF
// set), and kills it there. Nothing when no stop was asked for; otherwise
// what went wrong, or "".
template <typename Work> std::optional<QString> killedInSync(Work work, int sync = 1)
{
    if (!qEnvironmentVariableIsSet("DRAVIK_STOP_IN_SYNC_OF"))
        return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        ::setenv("DRAVIK_STOP_AT_SYNC", std::to_string(sync).c_str(), 1);
        work();
        ::_exit(0);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, WUNTRACED) != child)
        return QStringLiteral("the process could not be made");
    if (!WIFSTOPPED(status))
        return QStringLiteral("the process ended without stopping in its sync");
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status) ? QString() : QStringLiteral("the process was not killed");
}

// A reader on the pipe at `name` while `wait` runs, so that a writer that
// waits in open() for one goes on.
template <typename Wait> void withPipeReader(const QString &name, Wait wait)
{
    const int reader = ::open(QFile::encodeName(name).constData(), O_RDONLY);
    wait();
    if (reader >= 0)
        ::close(reader);
}

// How a process of a test's own went: what its work said, or why it could
// not be made as asked (unavailable), or how it ended instead (ended).
struct OwnProcess
{
    QByteArray said;
    QString unavailable;
    QString ended;
};

namespace OwnProcessDetail {

inline bool writeText(const char *path, const QByteArray &text)
{
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    const bool written =
        fd >= 0 && ::write(fd, text.constData(), size_t(text.size())) == text.size();
    if (fd >= 0)
        ::close(fd);
    return written;
}

// Why the calling process could not be put on a disk of its own, or "".
inline QByteArray enterSmallDisk(const QByteArray &folder, qint64 bytes)
{
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    // Root without the right to mount takes the way an ordinary user takes.
    if ((uid != 0 || ::unshare(CLONE_NEWNS) != 0) &&
        (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0 ||
         !writeText("/proc/self/setgroups", "deny") ||
         !writeText("/proc/self/uid_map", "0 " + QByteArray::number(uid) + " 1") ||
         !writeText("/proc/self/gid_map", "0 " + QByteArray::number(gid) + " 1"))) {
        return "no mount namespace could be made, nor a user namespace with one";
    }
    // Nothing mounted here is seen outside, and it all goes with the process.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("dravik-small-disk", folder.constData(), "tmpfs", 0,
                ("size=" + QByteArray::number(bytes) + ",mode=0700").constData()) != 0 ||
        ::chdir(folder.constData()) != 0)
        return "no small file system could be mounted";
    // No capabilities: a folder's rights then keep it out as they keep out any user.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct none[_LINUX_CAPABILITY_U32S_3] = {};
    if (::syscall(SYS_capset, &header, none) != 0)
        return "the capabilities could not be given up";
    return {};
}

} // namespace OwnProcessDetail

// Runs `work` in a process of its own, on a disk of its own: a file system of
// `bytes` mounted over `folder`, which is then its current folder, in a mount
// namespace that goes with the process (and a user namespace where this user
// is not root). The process has no capabilities, root's neither. What work
// says goes back through the process's standard output.
template <typename Work> OwnProcess onASmallDisk(const QString &folder, qint64 bytes, Work work)
{
    OwnProcess outcome;
    int channel[2];
    if (::pipe(channel) != 0)
        return {{}, QStringLiteral("no pipe could be made"), {}};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        if (::dup2(channel[1], STDOUT_FILENO) < 0)
            ::_exit(3);
        ::close(channel[1]);
        const QByteArray unavailable =
            OwnProcessDetail::enterSmallDisk(QFile::encodeName(folder), bytes);
        const QByteArray said = unavailable.isEmpty() ? work() : unavailable;
        const bool sent =
            ::write(STDOUT_FILENO, said.constData(), size_t(said.size())) == said.size();
        ::_exit(!sent ? 3 : unavailable.isEmpty() ? 0 : 77);
    }
    ::close(channel[1]);
    char buffer[512];
    for (ssize_t got; child > 0 && (got = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        outcome.said.append(buffer, got);
    ::close(channel[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child)
        outcome.unavailable = QStringLiteral("the process could not be made");
    else if (WIFEXITED(status) && WEXITSTATUS(status) == 77)
        outcome.unavailable = QString::fromUtf8(outcome.said);
    else if (WIFSIGNALED(status))
        outcome.ended = QStringLiteral("ended by signal %1 (%2)")
                            .arg(WTERMSIG(status))
                            .arg(QString::fromUtf8(::strsignal(WTERMSIG(status))));
    else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        outcome.ended = QStringLiteral("ended with status %1").arg(WEXITSTATUS(status));
    return outcome;
}

// From now on, the calling process ends (SIGSYS) the moment it writes to
// anything but its standard output and error: a write into a file shows.
// False where the system would not have it.
inline bool endAtTheFirstWriteToAFile()
{
    sock_filter steps[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_write, 3, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_pwrite64, 2, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_writev, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        // The descriptor's low word, which is all of it.
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[0])),
        BPF_JUMP(BPF_JMP | BPF_JGT | BPF_K, STDERR_FILENO, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog program{static_cast<unsigned short>(std::size(steps)), steps};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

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
