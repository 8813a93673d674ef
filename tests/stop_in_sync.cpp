// Preloaded into a test: a process whose command line has the word
// DRAVIK_STOP_IN_SYNC_OF names stops itself (SIGSTOP) as it first sends a
// regular file with something in it to the disk, so that the test can kill it right
// there. It first leaves the file DRAVIK_STOPPED_MARKER names, if any, for
// a test that cannot see the stop itself (a Windows program under Wine).
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Whether this process is the one to stop, by its command line.
bool chosen()
{
    const char *word = std::getenv("DRAVIK_STOP_IN_SYNC_OF");
    const int fd = ::open("/proc/self/cmdline", O_RDONLY | O_CLOEXEC);
    if (!word || fd < 0)
        return false;
    char line[4096] = {};
    const ssize_t got = ::read(fd, line, sizeof line - 1);
    ::close(fd);
    for (ssize_t i = 0; i < got; ++i)
        if (line[i] == '\0')
            line[i] = ' ';
    return std::strstr(line, word) != nullptr;
}

void stopOnce(int fd)
{
    static bool stopped = false;
    struct stat status;
    if (stopped || ::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size == 0 ||
        !chosen())
        return;
    stopped = true;
    if (const char *marker = std::getenv("DRAVIK_STOPPED_MARKER"))
        ::close(::open(marker, O_WRONLY | O_CREAT | O_CLOEXEC, 0644));
    std::raise(SIGSTOP);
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
