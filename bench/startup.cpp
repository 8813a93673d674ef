// Start-up of Dravik against a bare main window: time from starting the
// process until its window is mapped on the X server, and the peak resident
// memory once it has painted. Runs the two alternately and reports medians.
//   dravik_startup PROGRAM BARE_PROGRAM [RUNS]     (needs DISPLAY; see bench/startup)
#include "StartedProgram.h"

#include <thread>

namespace {

using namespace StartedProgram;

struct Sample
{
    double milliseconds = 0;
    long peakKiB = 0;
};

Sample measure(Display *display, const char *program)
{
    XSync(display, True); // forget events from earlier runs
    const auto start = Clock::now();
    const pid_t pid = StartedProgram::start({program});
    if (!waitFor(
            display, [](const XEvent &event) { return event.type == MapNotify; },
            std::chrono::seconds(20))) {
        std::fprintf(stderr, "%s showed no window\n", program);
        kill(pid, SIGKILL);
        std::exit(2);
    }
    Sample sample;
    sample.milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    // Let it paint its first frame before reading its peak memory.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    sample.peakKiB = peakResidentKiB(pid);
    end(pid);
    return sample;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s PROGRAM BARE_PROGRAM [RUNS]\n", argv[0]);
        return 2;
    }
    const int runs = argc > 3 ? std::atoi(argv[3]) : 15;
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);

    measure(display, argv[1]); // warm the file cache for both
    measure(display, argv[2]);
    std::vector<double> timeProgram, timeBare;
    std::vector<long> memoryProgram, memoryBare;
    for (int i = 0; i < runs; ++i) {
        const Sample a = measure(display, argv[1]);
        const Sample b = measure(display, argv[2]);
        timeProgram.push_back(a.milliseconds);
        memoryProgram.push_back(a.peakKiB);
        timeBare.push_back(b.milliseconds);
        memoryBare.push_back(b.peakKiB);
    }
    const double t1 = median(timeProgram), t0 = median(timeBare);
    const long m1 = median(memoryProgram), m0 = median(memoryBare);
    std::printf("runs: %d of each, alternating\n", runs);
    std::printf("time to window shown   dravik %7.1f ms   bare %7.1f ms   ratio %.3f\n", t1, t0,
                t1 / t0);
    std::printf("peak resident memory   dravik %7ld KiB  bare %7ld KiB  ratio %.3f\n", m1, m0,
                double(m1) / double(m0));
    XCloseDisplay(display);
    return 0;
}
