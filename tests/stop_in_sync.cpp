// Preloaded into a test: a process stops itself (SIGSTOP) as it first sends
// a file with something in it to the disk, so that the test can kill it
// right there.
#include <csignal>
#include <dlfcn.h>
#include <sys/stat.h>

namespace {

void stopOnce(int fd)
{
    static bool stopped = false;
    struct stat status;
    if (!stopped && ::fstat(fd, &status) == 0 && status.st_size > 0) {
        stopped = true;
        std::raise(SIGSTOP);
    }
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
