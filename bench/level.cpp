// The game screen on a busy level through the program's own start-up: the loading,
// then FERROWNIB_LEVEL opens the level and the frame loop runs, paced at 60 frames a
// second, while the pointer circles over the board. Prints the CPU time per frame
// (the whole process and the game's own thread), the frames per second and the
// resident memory in the level. Run it under Xvfb, e.g.
//   xvfb-run -a -s "-screen 0 1280x1024x24" ./bench_level [level] [seconds]
// Settings and player data go to a private folder that is removed at the end.
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "app/Game.h"
#include "flow/MainProgram.h"
#include "platform/Backend.h"

namespace {

constexpr double kFrameMs = 1000.0 / 60.0;

double cpuMs(int who) {
    rusage ru{};
    getrusage(who, &ru);
    return (double(ru.ru_utime.tv_sec) + double(ru.ru_stime.tv_sec)) * 1000.0 +
           (double(ru.ru_utime.tv_usec) + double(ru.ru_stime.tv_usec)) / 1000.0;
}

// Resident memory in megabytes, from the kernel's status of this process.
double residentMb() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return 0.0;
}

// One frame of the program's loop, then a wait for the next 60 Hz slot (a window that
// waits for the vertical blank has already waited).
bool frame(std::chrono::steady_clock::time_point& next, int n) {
    if (Game.MainLogicLoop() == -1) return false;
    const float a = float(n) * 0.02f;
    plat::backend().window().warpPointer(400.0f + 170.0f * std::cos(a), 310.0f + 150.0f * std::sin(a));
    Game.ScreenDraw();
    next += std::chrono::microseconds(int(kFrameMs * 1000.0));
    const auto now = std::chrono::steady_clock::now();
    if (next > now)
        std::this_thread::sleep_until(next);
    else
        next = now;
    return true;
}

// A private user folder with windowed settings: desktop full screen is not honoured
// on a bare X server.
std::string privateUserFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "fn-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return "";
    const std::filesystem::path shared =
        std::filesystem::path(pattern) / "Varnholt Games Quillmoor/Ferrow Nib";
    std::filesystem::create_directories(shared);
    for (const auto& p : {shared.parent_path(), shared})
        std::filesystem::permissions(p, std::filesystem::perms::owner_all);
    std::ofstream(shared / "ferrownib.ini", std::ios::binary) << "FULL SCREEN=0\r\nDRIVER=1\r\nVSYNC=1\r\n";
    return pattern;
}

} // namespace

int main(int argc, char** argv) {
    const std::string level = argc > 1 ? argv[1] : "171";
    const double seconds = argc > 2 ? std::atof(argv[2]) : 15.0;
    const std::string user = privateUserFolder();
    if (user.empty()) {
        std::fprintf(stderr, "cannot make a private user folder\n");
        return 1;
    }
    setenv("XDG_DATA_HOME", user.c_str(), 1);
    setenv("FERROWNIB_LEVEL", level.c_str(), 1);

    const auto t0 = std::chrono::steady_clock::now();
    flow::StartUp();
    const double startMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();

    // The level's opening (fade-in, intro) settles first.
    auto next = std::chrono::steady_clock::now();
    int n = 0;
    for (; n < 120; ++n)
        if (!frame(next, n)) return 1;

    const double cpu0 = cpuMs(RUSAGE_SELF), thread0 = cpuMs(RUSAGE_THREAD);
    const auto w0 = std::chrono::steady_clock::now();
    int frames = 0;
    double elapsed = 0.0, peakMb = 0.0;
    while (elapsed < seconds) {
        if (!frame(next, n++)) break;
        ++frames;
        if (frames % 60 == 0) peakMb = std::max(peakMb, residentMb());
        elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - w0).count();
    }
    const double cpu = cpuMs(RUSAGE_SELF) - cpu0, thread = cpuMs(RUSAGE_THREAD) - thread0;
    peakMb = std::max(peakMb, residentMb());

    std::printf("level %s, start-up and loading %.0f ms, %d frames in %.1f s\n", level.c_str(), startMs,
                frames, elapsed);
    std::printf("%-28s %8.1f\n", "frames per second", frames / elapsed);
    std::printf("%-28s %8.2f   (goal: at most 4 ms at 60 fps)\n", "CPU ms per frame, process", cpu / frames);
    std::printf("%-28s %8.2f\n", "CPU ms per frame, game", thread / frames);
    std::printf("%-28s %8.1f   (goal: at most 200 MB)\n", "resident MB, peak", peakMb);
    std::fflush(stdout);

    std::error_code ec;
    std::filesystem::remove_all(user, ec);
    // The exit procedure is not part of what is measured and would write to the folder.
    _exit(0);
}
