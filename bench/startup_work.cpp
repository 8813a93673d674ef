// Start-up as work rather than time, so that a busy machine cannot change the
// figures: the instructions from process start to the first painted frame of
// the main window, counted by callgrind, for Dravik and for a bare main
// window; and the peak resident memory at that frame, measured without
// valgrind (median of five runs).
//   dravik_startup_work PROGRAM BARE_PROGRAM PROFILE_DRAWING [PROFILE_FOLDER]
// (needs DISPLAY; see bench/startup-work). With a folder, callgrind's files
// are left there for callgrind_annotate. PROFILE_DRAWING is counted in its
// function firstProfileDrawing() alone: the Stress Profile's first drawing,
// set against the program's own start-up.
#include "StartedProgram.h"

#include <X11/extensions/Xdamage.h>
#include <unistd.h>

namespace {

using namespace StartedProgram;

Display *display = nullptr;
int damageEvents = 0;

// Starts the command, waits until its first top-level window has pixels
// drawn into it, calls `atFirstFrame` with its process id and ends it.
template <typename AtFirstFrame>
void untilFirstFrame(std::vector<std::string> command, AtFirstFrame atFirstFrame)
{
    const std::string last = command.back();
    const Window root = DefaultRootWindow(display);
    XSync(display, True); // forget events from earlier runs
    const pid_t pid = start(std::move(command));
    Window window = 0;
    const bool mapped = waitFor(
        display,
        [&](const XEvent &event) {
            if (event.type != MapNotify || event.xmap.event != root)
                return false;
            window = event.xmap.window;
            return true;
        },
        std::chrono::seconds(120));
    bool painted = false;
    if (mapped) {
        // Mapping a window, and making the Damage object, count as damage of
        // their own: cleared, so that what comes next is the program's drawing.
        const Damage damage = XDamageCreate(display, window, XDamageReportNonEmpty);
        XDamageSubtract(display, damage, None, None);
        XSync(display, False);
        XEvent earlier;
        while (XCheckTypedEvent(display, damageEvents + XDamageNotify, &earlier)) {
        }
        painted = waitFor(
            display, [](const XEvent &event) { return event.type == damageEvents + XDamageNotify; },
            std::chrono::seconds(120));
        XDamageDestroy(display, damage);
        XSync(display, False); // while the window is still there
    }
    if (!painted) {
        std::fprintf(stderr, "%s painted no window\n", last.c_str());
        kill(pid, SIGKILL);
        std::exit(2);
    }
    atFirstFrame(pid);
    end(pid);
}

std::string profileFolder;

// A file of callgrind's own for one count, made where nobody else can make it first.
std::string callgrindFile(const char *kind)
{
    std::string name = std::string("/tmp/dravik-callgrind-") + kind + "-XXXXXX";
    const int fd = mkstemp(name.data());
    if (fd < 0) {
        std::perror("mkstemp");
        std::exit(2);
    }
    close(fd);
    return name;
}

// The instructions callgrind counted, from its file's summary; -1 for none.
long long callgrindTotal(const std::string &name)
{
    std::ifstream counted(name);
    std::string line;
    long long total = -1;
    while (std::getline(counted, line)) {
        if (line.rfind("summary:", 0) == 0 || line.rfind("totals:", 0) == 0)
            total = std::atoll(line.c_str() + line.find(':') + 1);
    }
    return total;
}

// The instructions from `program`'s start to its first painted frame.
long long instructions(const std::string &program)
{
    const std::string name = callgrindFile("start");
    untilFirstFrame(
        {"valgrind", "--tool=callgrind", "--quiet", "--callgrind-out-file=" + name, program},
        [](pid_t) {});
    const long long total = callgrindTotal(name);
    if (profileFolder.empty())
        std::remove(name.c_str());
    else
        std::rename(name.c_str(), (profileFolder + "/callgrind.out." +
                                   program.substr(program.find_last_of('/') + 1))
                                      .c_str());
    if (total < 0) {
        std::fprintf(stderr, "callgrind counted nothing for %s\n", program.c_str());
        std::exit(2);
    }
    return total;
}

// The instructions of `program`'s `function` (firstProfileDrawing or
// firstBulbDrawing), run to its end with `arguments`.
long long drawingInstructions(const std::string &program, const std::string &function,
                              const std::vector<std::string> &arguments = {})
{
    const std::string name = callgrindFile("profile");
    // Started without a shell, so no name in its path can change the command.
    std::vector<std::string> command{"valgrind",
                                     "--tool=callgrind",
                                     "--quiet",
                                     "--collect-atstart=no",
                                     "--toggle-collect=" + function + "*",
                                     "--callgrind-out-file=" + name,
                                     program};
    command.insert(command.end(), arguments.begin(), arguments.end());
    const pid_t child = start(command);
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s did not draw the page\n", program.c_str());
        std::remove(name.c_str());
        std::exit(2);
    }
    const long long total = callgrindTotal(name);
    std::remove(name.c_str());
    if (total <= 0) {
        std::fprintf(stderr, "callgrind counted nothing for %s\n", program.c_str());
        std::exit(2);
    }
    return total;
}

// The median of five runs, each read at the first painted frame.
long medianPeakKiB(const std::string &program)
{
    std::vector<long> peaks;
    for (int run = 0; run < 5; ++run) {
        untilFirstFrame({program}, [&](pid_t pid) {
            // With a profile folder, the memory map at the frame goes there too,
            // for seeing which mappings the resident memory is in.
            if (run == 0 && !profileFolder.empty()) {
                std::ifstream smaps("/proc/" + std::to_string(pid) + "/smaps");
                std::ofstream(profileFolder + "/smaps." +
                              program.substr(program.find_last_of('/') + 1))
                    << smaps.rdbuf();
            }
            peaks.push_back(peakResidentKiB(pid));
        });
    }
    return median(peaks);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s PROGRAM BARE_PROGRAM PROFILE_DRAWING [PROFILE_FOLDER]\n",
                     argv[0]);
        return 2;
    }
    if (argc > 4)
        profileFolder = argv[4];
    display = XOpenDisplay(nullptr);
    int damageErrors = 0;
    int major = 1, minor = 1; // the server wants the version asked before any other request
    if (!display || !XDamageQueryExtension(display, &damageEvents, &damageErrors) ||
        !XDamageQueryVersion(display, &major, &minor)) {
        std::fprintf(stderr, "no X display with the DAMAGE extension\n");
        return 2;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);

    const long long work = instructions(argv[1]), bareWork = instructions(argv[2]);
    const long memory = medianPeakKiB(argv[1]), bareMemory = medianPeakKiB(argv[2]);
    std::printf("to the first painted frame  dravik %12lld  bare %12lld instructions  ratio %.3f\n",
                work, bareWork, double(work) / double(bareWork));
    std::printf("peak resident memory        dravik %12ld  bare %12ld KiB           ratio %.3f\n",
                memory, bareMemory, double(memory) / double(bareMemory));
    const long long drawing = drawingInstructions(argv[3], "firstProfileDrawing");
    std::printf(
        "first drawing of the profile       %12lld instructions  of dravik's start-up %.3f\n",
        drawing, double(drawing) / double(work));
    const long long bulb = drawingInstructions(argv[3], "firstBulbDrawing", {"bulb"});
    std::printf(
        "first drawing of the bulb          %12lld instructions  of dravik's start-up %.3f\n", bulb,
        double(bulb) / double(work));
    XCloseDisplay(display);
    return 0;
}
