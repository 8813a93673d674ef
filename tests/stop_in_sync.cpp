// Preloaded into a test, the library makes the process whose command line
// DRAVIK_STOP_IN_SYNC_OF names stops itself (SIGSTOP) as it first sends a
// regular file with something in it to the disk, so that the test can kill
// it right there; or as it does so for the Nth time, with
// DRAVIK_STOP_AT_SYNC=N in its environment or, from a Windows program under
// Wine, whose children get no Unix variables of its making, on its command
// line; or, with N = -M, as it sends a new name to the disk for the Mth
// time, through its folder or through the whole file system.
// It first leaves the file DRAVIK_STOPPED_MARKER names, if any, for a test
// that cannot see the stop itself (a Windows program under Wine).
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char StopAt[] = "DRAVIK_STOP_AT_SYNC=";

// This process's command line, its words apart by spaces.
struct CommandLine
{
    char text[4096] = {};
    CommandLine()
    {
        const int fd = ::open("/proc/self/cmdline", O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return;
        const ssize_t got = ::read(fd, text, sizeof text - 1);
        ::close(fd);
        for (ssize_t i = 0; i < got; ++i)
            if (text[i] == '\0')
                text[i] = ' ';
    }
};

// Whether this process is the one to stop, by its command line.
bool chosen(const CommandLine &line)
{
    const char *word = std::getenv("DRAVIK_STOP_IN_SYNC_OF");
    return word && std::strstr(line.text, word) != nullptr;
}

// Which of its syncs it stops in.
int stopAt(const CommandLine &line)
{
    if (const char *given = std::strstr(line.text, StopAt))
        return std::atoi(given + sizeof StopAt - 1);
    const char *at = std::getenv("DRAVIK_STOP_AT_SYNC");
    return at ? std::atoi(at) : 1;
}

// What a sync sends to the disk: a file's bytes, or the names in a folder.
enum class Sync { Bytes, Names };

void stopOnce(Sync kind)
{
    static int byteSyncs = 0;
    static int nameSyncs = 0;
    const CommandLine line;
    if (!chosen(line))
        return;
    const int at = stopAt(line);
    if (kind == Sync::Names ? at >= 0 || --nameSyncs != at : at <= 0 || ++byteSyncs != at)
        return;
    if (const char *marker = std::getenv("DRAVIK_STOPPED_MARKER"))
        ::close(::open(marker, O_WRONLY | O_CREAT | O_CLOEXEC, 0644));
    std::raise(SIGSTOP);
}

// A regular file with something in it, or a folder.
void stopOnce(int fd)
{
    struct stat status;
    if (::fstat(fd, &status) != 0)
        return;
    if (S_ISREG(status.st_mode) && status.st_size > 0)
        stopOnce(Sync::Bytes);
    else if (S_ISDIR(status.st_mode))
        stopOnce(Sync::Names);
}

template <typename Call> Call next(const char *name)
{
    return reinterpret_cast<Call>(::dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" int fsync(int fd)
{
    stopOnce(fd);
    return next<int (*)(int)>("fsync")(fd);
}

extern "C" int fdatasync(int fd)
{
    stopOnce(fd);
    return next<int (*)(int)>("fdatasync")(fd);
}

extern "C" int syncfs(int fd)
{
    stopOnce(Sync::Names);
    return next<int (*)(int)>("syncfs")(fd);
}
