// Preloaded into a test: a process stops itself (SIGSTOP) as it first sends
// a file to the disk, so that the test can kill it right there.
#include <csignal>
#include <dlfcn.h>

namespace {

void stopOnce()
{
    static bool stopped = false;
    if (!stopped) {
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
    stopOnce();
    return next<int (*)(int)>("fsync")(fd);
}

extern "C" int fdatasync(int fd)
{
    stopOnce();
    return next<int (*)(int)>("fdatasync")(fd);
}
