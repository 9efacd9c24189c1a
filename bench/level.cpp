// The game through the program's own start-up, on the real window. Run it under Xvfb:
//   Xvfb :N -screen 0 1920x1080x24 & DISPLAY=:N ./bench_level [level] [seconds] [WxH]
//     one run on a busy level: the loading, then FERROWNIB_LEVEL opens the level and the
//     frame loop runs, paced at 60 frames a second, while the pointer circles over the
//     board. Prints the CPU time per frame (the whole process and the game's own
//     thread), the frames per second, the resident memory in the level, and the tail of
//     the frame times: the intervals between frames shown and each frame's own work (the
//     frame's time less its wait for the display), as p50 / p95 / p99 / max and the
//     number of frames over 20 and 33 ms.
//   DISPLAY=:N ./bench_level all [seconds]
//     every figure as min/median/max of three runs, each run a fresh process: levels 1,
//     100 and 171 at windows of 800x600, 1024x768, 1280x960 and 1920x1080 (a full HD
//     desktop's full screen, letterboxed); the start-up (launch to the first frame and to
//     the loaded screen); the CPU of the game's own loop idle, unfocused and hidden (a bare
//     X server has no window manager to minimise to), without a sound device and again
//     with a sound device that never blocks (ALSA's null output).
//   DISPLAY=:N ./bench_level startup
//     one start-up: "R black=… first=… loaded=…", the milliseconds from the launch
//     (FERROWNIB_BENCH_LAUNCH, seconds of the real-time clock as bash's $EPOCHREALTIME
//     has it) to the black window, the loading screen's first frame and the loaded screen.
//   DISPLAY=:N ./bench_level idle <state> [seconds]
//     "R cpu=… rss=…": the CPU share of a core and the resident MB of one state at rest:
//     loaded, title, office, calendar (once its cursor has walked to its day), shop (each
//     with a player of the tests' own), level
//     (level 1, its opening hint clicked away, untouched), relaxed (the same level played
//     relaxed, the tips of its tools bobbing), unfocused, hidden. bench/side_by_side.sh runs
//     these beside a bare window and the peer.
// Settings and player data go to a private folder that is removed at the end.
#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/Game.h"
#include "app/Screen.h"
#include "dev/EnvironmentSeams.h"
#include "flow/MainProgram.h"
#include "flow/Screens.h"
#include "platform/Backend.h"
#include "platform/GlRenderer.h"
#include "play/GameScreen.h"
#include "play/hud/HintScreen.h"
#include "support/DataFolders.h"
#include "support/ScratchDir.h"
#include "ui/Button.h"
#include "ui/Menu.h"

extern char** environ;

// level_focus.cpp
void* TakeFocusElsewhere();
void GiveFocusBack(void* display);
// The game window's X id once its context is made, else 0.
unsigned long GameWindowId();

namespace {

constexpr double kFrameMs = 1000.0 / 60.0;

double cpuMs(int who) {
    rusage ru{};
    getrusage(who, &ru);
    return (double(ru.ru_utime.tv_sec) + double(ru.ru_stime.tv_sec)) * 1000.0 +
           (double(ru.ru_utime.tv_usec) + double(ru.ru_stime.tv_usec)) / 1000.0;
}

double clockMs(clockid_t clock) {
    timespec ts{};
    clock_gettime(clock, &ts);
    return double(ts.tv_sec) * 1000.0 + double(ts.tv_nsec) / 1e6;
}

double monotonicMs() {
    return clockMs(CLOCK_MONOTONIC);
}

// The launch of a run is told in the real-time clock (FERROWNIB_BENCH_LAUNCH, in seconds as
// bash's $EPOCHREALTIME has it), which a script and other programs read alike.
double realtimeMs() {
    return clockMs(CLOCK_REALTIME);
}

// Resident memory in megabytes, from the kernel's status of this process.
double residentMb() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return 0.0;
}

// The moment every picture reached the window, seen by standing in front of SDL's own
// swap and of the X calls that put a software renderer's pictures on the window (a
// window shown in parts is never swapped): the start-up figures need the first picture
// the player sees, which happens deep inside the program's start-up.
std::vector<double> swapTimes;
bool inSwap = false;

void shown() {
    if (swapTimes.size() < 4096) swapTimes.push_back(realtimeMs());
}

} // namespace

extern "C" void SDL_GL_SwapWindow(SDL_Window* window) {
    using Swap = void (*)(SDL_Window*);
    static const Swap real = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
    inSwap = true;
    if (real) real(window);
    inSwap = false;
    shown();
}

// A swap of a software renderer puts its picture with one of these; a window shown in
// parts puts one rectangle at a time, a whole picture at once. Only pictures put on the
// game's window count (the library draws the hidden pointer's bitmap with them too).
bool onGameWindow(unsigned long drawable) {
    static unsigned long game = 0;
    if (!game) game = GameWindowId();
    return game != 0 && drawable == game;
}

extern "C" int XShmPutImage(void* display, unsigned long d, void* gc, void* image, int sx, int sy, int dx,
                            int dy, unsigned w, unsigned h, int sendEvent) {
    using Put = int (*)(void*, unsigned long, void*, void*, int, int, int, int, unsigned, unsigned, int);
    static const Put real = reinterpret_cast<Put>(dlsym(RTLD_NEXT, "XShmPutImage"));
    const int r = real ? real(display, d, gc, image, sx, sy, dx, dy, w, h, sendEvent) : 0;
    if (!inSwap && onGameWindow(d)) shown();
    return r;
}

extern "C" int XPutImage(void* display, unsigned long d, void* gc, void* image, int sx, int sy, int dx,
                         int dy, unsigned w, unsigned h) {
    using Put = int (*)(void*, unsigned long, void*, void*, int, int, int, int, unsigned, unsigned);
    static const Put real = reinterpret_cast<Put>(dlsym(RTLD_NEXT, "XPutImage"));
    const int r = real ? real(display, d, gc, image, sx, sy, dx, dy, w, h) : 0;
    if (!inSwap && onGameWindow(d)) shown();
    return r;
}

namespace {

// The times of the frames measured: the interval from the frame shown before, and the
// frame's own work, its time less the renderer's wait for the display.
// And the parts of the window handed to the window system.
struct FrameTimes {
    std::vector<double> intervals, work;
    double lastShown = 0.0;
    long handOvers = 0;
};

const plat::GlRenderer* glRenderer() {
    return dynamic_cast<const plat::GlRenderer*>(&plat::backend().renderer());
}

// One frame of the program's loop, then a wait for the next 60 Hz slot (a window that
// waits for the vertical blank has already waited).
bool pacedFrame(std::chrono::steady_clock::time_point& next, int n, bool movePointer,
                FrameTimes* times = nullptr) {
    const double start = monotonicMs();
    if (!Game.MainLogicLoop()) return false;
    if (movePointer) {
        const float a = float(n) * 0.02f;
        plat::backend().window().warpPointer(400.0f + 170.0f * std::cos(a), 310.0f + 150.0f * std::sin(a));
    }
    Game.ScreenDraw();
    const double end = monotonicMs();
    if (times) {
        if (times->lastShown > 0.0) times->intervals.push_back(end - times->lastShown);
        const plat::GlRenderer* gl = glRenderer();
        times->work.push_back(end - start -
                              (gl ? std::chrono::duration<double, std::milli>(gl->lastWait()).count() : 0.0));
        times->handOvers += gl ? gl->lastHandOvers() : 0;
        times->lastShown = end;
    }
    next += std::chrono::microseconds(int(kFrameMs * 1000.0));
    const auto now = std::chrono::steady_clock::now();
    if (next > now)
        std::this_thread::sleep_until(next);
    else
        next = now;
    return true;
}

// One frame exactly as the program's own loop makes it, unpaced.
bool ownFrame() {
    if (!Game.MainLogicLoop()) return false;
    Game.ScreenDraw();
    return true;
}

// p50 / p95 / p99 / max of `v` and how many lie over 20 and over 33 ms.
struct Tail {
    double p50 = 0, p95 = 0, p99 = 0, max = 0;
    int over20 = 0, over33 = 0;
};

Tail tailOf(std::vector<double> v) {
    Tail t;
    if (v.empty()) return t;
    std::sort(v.begin(), v.end());
    const auto at = [&](double q) { return v[std::min(v.size() - 1, std::size_t(q * double(v.size())))]; };
    t.p50 = at(0.50), t.p95 = at(0.95), t.p99 = at(0.99), t.max = v.back();
    for (double x : v)
        t.over20 += x > 20.0, t.over33 += x > 33.0;
    return t;
}

// A private user folder with windowed settings: desktop full screen is not honoured
// on a bare X server.
std::string privateUserFolder() {
    static const testsupport::TScratchDir scratch; // one run to a process
    const std::filesystem::path shared = scratch.path() / "Varnholt Games Quillmoor/Ferrow Nib";
    std::filesystem::create_directories(shared);
    for (const auto& p : {shared.parent_path(), shared})
        std::filesystem::permissions(p, std::filesystem::perms::owner_all);
    std::ofstream ini(shared / "ferrownib.ini", std::ios::binary);
    ini << "FULL SCREEN=0\r\nDRIVER=1\r\nVSYNC=1\r\nFADE=0\r\nINTRO=0\r\n";
    return scratch.path().string();
}

// The same with a player of the tests' own (the title then shows no name prompt, and the
// office, calendar and shop have a player's progress).
std::string privateUserFolderWithPlayer() {
    const std::string user = privateUserFolder();
    const std::filesystem::path shared = std::filesystem::path(user) / "Varnholt Games Quillmoor/Ferrow Nib";
    std::filesystem::create_directories(shared / "profiles");
    std::filesystem::permissions(shared / "profiles", std::filesystem::perms::owner_all);
    std::error_code error;
    std::filesystem::copy_file(FERROWNIB_BENCH_PLAYER, shared / "profiles/Anna.dat", error);
    std::ofstream(shared / "ferrownib.ini", std::ios::binary | std::ios::app) << "PROFILE NAME=Anna\r\n";
    return user;
}

void finish(const std::string& user) {
    std::fflush(stdout);
    std::error_code ec;
    std::filesystem::remove_all(user, ec);
    // The exit procedure is not part of what is measured and would write to the folder.
    _exit(0);
}

// Resizes the game's window (no window manager stands in the way on a bare X server)
// and lets the program see the new size.
void resizeWindow(int w, int h) {
    SDL_Window* win = SDL_GL_GetCurrentWindow();
    if (!win || (w == 800 && h == 600)) return;
    SDL_SetWindowSize(win, w, h);
    for (int i = 0; i < 10; ++i)
        ownFrame();
}

// ---- single runs, each in a process of its own ----

int runLevel(const std::string& level, double seconds, int winW, int winH, bool machine) {
    const std::string user = privateUserFolder();
    if (user.empty()) return 1;
    setenv("XDG_DATA_HOME", user.c_str(), 1);
    setenv("FERROWNIB_LEVEL", level.c_str(), 1);

    const auto t0 = std::chrono::steady_clock::now();
    flow::StartUp();
    const double startMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    resizeWindow(winW, winH);

    // The level's opening (fade-in, intro) settles first.
    auto next = std::chrono::steady_clock::now();
    int n = 0;
    for (; n < 120; ++n)
        if (!pacedFrame(next, n, true)) return 1;

    const double cpu0 = cpuMs(RUSAGE_SELF), thread0 = cpuMs(RUSAGE_THREAD);
    const auto w0 = std::chrono::steady_clock::now();
    int frames = 0;
    double elapsed = 0.0, peakMb = 0.0;
    FrameTimes times;
    times.intervals.reserve(std::size_t(seconds * 70.0));
    times.work.reserve(std::size_t(seconds * 70.0));
    while (elapsed < seconds) {
        if (!pacedFrame(next, n++, true, &times)) break;
        ++frames;
        if (frames % 60 == 0) peakMb = std::max(peakMb, residentMb());
        elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - w0).count();
    }
    const double cpu = cpuMs(RUSAGE_SELF) - cpu0, thread = cpuMs(RUSAGE_THREAD) - thread0;
    peakMb = std::max(peakMb, residentMb());

    const Tail iv = tailOf(times.intervals), wk = tailOf(times.work);
    if (machine) {
        std::printf("R process=%.3f game=%.3f fps=%.2f rss=%.1f i50=%.2f i95=%.2f i99=%.2f imax=%.2f i20=%d "
                    "i33=%d w50=%.2f w95=%.2f w99=%.2f wmax=%.2f w20=%d w33=%d parts=%.2f\n",
                    cpu / frames, thread / frames, frames / elapsed, peakMb, iv.p50, iv.p95, iv.p99, iv.max,
                    iv.over20, iv.over33, wk.p50, wk.p95, wk.p99, wk.max, wk.over20, wk.over33,
                    double(times.handOvers) / frames);
    } else {
        std::printf("level %s at %dx%d, start-up and loading %.0f ms, %d frames in %.1f s\n", level.c_str(),
                    winW, winH, startMs, frames, elapsed);
        std::printf("%-28s %8.1f\n", "frames per second", frames / elapsed);
        std::printf("%-28s %8.2f   (goal: at most 4.5 ms at 60 fps)\n", "CPU ms per frame, process",
                    cpu / frames);
        std::printf("%-28s %8.2f\n", "CPU ms per frame, game", thread / frames);
        std::printf("%-28s %8.1f   (goal: at most 85 MB)\n", "resident MB, peak", peakMb);
        const auto tailLine = [](const char* what, const Tail& t) {
            std::printf("%-28s p50 %.2f  p95 %.2f  p99 %.2f  max %.2f  over 20 ms: %d  over 33 ms: %d\n",
                        what, t.p50, t.p95, t.p99, t.max, t.over20, t.over33);
        };
        tailLine("frame interval, ms", iv);
        tailLine("frame work, ms", wk);
        std::printf("%-28s %8.2f\n", "window parts shown/frame", double(times.handOvers) / frames);
    }
    finish(user);
    return 0;
}

// Launch to the first picture the window shows (black), to the loading screen's first
// picture and to the loaded screen's first frame. The
// launch is the moment the parent started this process (FERROWNIB_BENCH_LAUNCH).
int runStartup() {
    const char* launch = std::getenv("FERROWNIB_BENCH_LAUNCH");
    const double t0 = launch ? std::atof(launch) * 1000.0 : realtimeMs();
    const std::string user = privateUserFolder();
    if (user.empty()) return 1;
    setenv("XDG_DATA_HOME", user.c_str(), 1);
    unsetenv("FERROWNIB_LEVEL");
    flow::StartUp();
    const std::size_t loadingSwaps = swapTimes.size();
    ownFrame();
    const double loaded = realtimeMs() - t0;
    const double black = !swapTimes.empty() ? swapTimes[0] - t0 : 0.0;
    const double first = swapTimes.size() >= 2 ? swapTimes[1] - t0 : 0.0;
    std::printf("R black=%.1f first=%.1f loaded=%.1f swaps=%zu\n", black, first, loaded, loadingSwaps);
    finish(user);
    return 0;
}

// The CPU share of a core that the program's own loop takes for `seconds`: on the
// loaded screen or in level 1 with nothing touched, with the focus on another window,
// and with the window hidden as well (what minimising does, less the window manager).
// The screens besides the level, at rest: "loaded" (the loading screen's continue
// button), "title" (reached by Esc from there), and "office", "calendar" and "shop"
// (opened by FERROWNIB_TEST_SHOW), each with a player of its own.
bool isScreenState(const std::string& state) {
    return state == "loaded" || state == "title" || state == "office" || state == "calendar" ||
           state == "shop";
}

// Esc on the loaded screen, as a player's key, then frames until the title runs.
bool onToTitle(SDL_Window* game) {
    for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.windowID = game ? SDL_GetWindowID(game) : 0;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
        e.key.keysym.sym = SDLK_ESCAPE;
        SDL_PushEvent(&e);
    }
    const double s0 = monotonicMs();
    while (monotonicMs() - s0 < 20000.0) {
        if (!ownFrame()) return false;
        if (Game.CurrentTScreen && Game.CurrentTScreen->name == "title") return true;
    }
    return false;
}

// A click of the left button at a point of the window, as a player's.
void clickAt(SDL_Window* game, int x, int y) {
    const Uint32 id = game ? SDL_GetWindowID(game) : 0;
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.windowID = id;
    move.motion.x = x, move.motion.y = y;
    SDL_PushEvent(&move);
    for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = id;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x, e.button.y = y;
        SDL_PushEvent(&e);
    }
}

// The calendar at rest is one whose cursor has walked to its day and pulses there. False
// when it did not land in 30 s.
bool untilTheCursorLands() {
    const double s0 = monotonicMs();
    while (monotonicMs() - s0 < 30000.0) {
        if (!ownFrame()) return false;
        const TMapCursorWalk& walk = Screens->MapScreen.Walk;
        if (Game.CurrentTScreen == &Screens->MapScreen && walk.Arrived() && walk.CursorPulse &&
            walk.CursorPulse->Active)
            return true;
    }
    return false;
}

// A level at rest is one whose clock runs: the hint scroll that opens level 1 is clicked
// away with its OK once it stands, as a player does. False when it did not go in 20 s.
bool pastTheHint(SDL_Window* game) {
    const double s0 = monotonicMs();
    while (monotonicMs() - s0 < 20000.0) {
        if (!ownFrame()) return false;
        if (!GameScreen || monotonicMs() - s0 < 1500.0) continue;
        const THintScreen& hint = GameScreen->HintScreen;
        if (!hint.Active) return true;
        const TButton* ok = hint.Moving() || !hint.Menu ? nullptr : hint.Menu->FindButton("OK");
        if (!ok) continue;
        clickAt(game, int(ok->x) + ok->w / 2, int(ok->y) + ok->h / 2);
        for (int i = 0; i < 30; ++i)
            if (!ownFrame()) return false;
    }
    return false;
}

int runIdle(const std::string& state, double seconds) {
    const bool screen = isScreenState(state);
    const std::string user =
        screen && state != "loaded" ? privateUserFolderWithPlayer() : privateUserFolder();
    if (user.empty()) return 1;
    setenv("XDG_DATA_HOME", user.c_str(), 1);
    if (screen)
        unsetenv("FERROWNIB_LEVEL");
    else
        setenv("FERROWNIB_LEVEL", "1", 1);
    if (state == "office" || state == "calendar" || state == "shop")
        setenv("FERROWNIB_TEST_SHOW", state.c_str(), 1);
    if (state == "relaxed") setenv("FERROWNIB_TEST_PLAY_MODE", "relaxed", 1);
    flow::StartUp();
    SDL_Window* game = SDL_GL_GetCurrentWindow();
    if (state == "title" && !onToTitle(game)) return 1;
    if (state == "calendar" && !untilTheCursorLands()) return 1;
    if (!screen && !pastTheHint(game)) return 1;
    void* other = nullptr;
    if (state == "unfocused" || state == "hidden") {
        other = TakeFocusElsewhere();
        if (state == "hidden" && game) SDL_HideWindow(game);
    }
    // Three seconds to settle (the level's opening, the focus change).
    const double s0 = monotonicMs();
    while (monotonicMs() - s0 < 3000.0)
        if (!ownFrame()) return 1;
    const double cpu0 = cpuMs(RUSAGE_SELF), w0 = monotonicMs();
    while (monotonicMs() - w0 < seconds * 1000.0)
        if (!ownFrame()) break;
    const double share = (cpuMs(RUSAGE_SELF) - cpu0) / (monotonicMs() - w0) * 100.0;
    std::printf("R cpu=%.2f suspended=%d focus=%d rss=%.1f\n", share, Game.Suspended,
                game && (SDL_GetWindowFlags(game) & SDL_WINDOW_INPUT_FOCUS) ? 1 : 0, residentMb());
    GiveFocusBack(other);
    finish(user);
    return 0;
}

// ---- the whole set: every run a child process, figures gathered ----

using Figures = std::map<std::string, double>;

// Variables set for a child beside the environment of this one.
using Env = std::vector<std::pair<std::string, std::string>>;

// A sound device that never blocks, as in containers and some remote sessions: ALSA's
// null output takes every buffer at once.
const Env kNeverBlockingSound = {{"SDL_AUDIODRIVER", "alsa"}, {"AUDIODEV", "null"}};

// Runs this program with `args`, returns the figures of its "R k=v ..." line.
bool child(const std::vector<std::string>& args, Figures& out, const Env& env = {}) {
    int pipeFd[2];
    if (pipe(pipeFd) != 0) return false;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, pipeFd[1], 1);
    posix_spawn_file_actions_addclose(&fa, pipeFd[0]);
    // The program's own reports (no sound device and the like) are not figures.
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> all = {"/proc/self/exe"};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    char launch[64];
    std::snprintf(launch, sizeof launch, "%.6f", realtimeMs() / 1000.0);
    setenv("FERROWNIB_BENCH_LAUNCH", launch, 1);
    for (const auto& [name, value] : env)
        setenv(name.c_str(), value.c_str(), 1);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, "/proc/self/exe", &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    for (const auto& [name, value] : env)
        unsetenv(name.c_str());
    close(pipeFd[1]);
    std::string text;
    char buf[512];
    for (ssize_t n; rc == 0 && (n = read(pipeFd[0], buf, sizeof buf)) > 0;)
        text.append(buf, std::size_t(n));
    close(pipeFd[0]);
    int status = 0;
    if (rc == 0) waitpid(pid, &status, 0);
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("R ", 0) != 0) continue;
        std::istringstream kv(line.substr(2));
        for (std::string item; kv >> item;) {
            const std::size_t eq = item.find('=');
            if (eq != std::string::npos) out[item.substr(0, eq)] = std::atof(item.c_str() + eq + 1);
        }
        return true;
    }
    return false;
}

// "min / median / max" of three (or fewer) runs.
std::string spread(std::vector<double> v, const char* fmt) {
    if (v.empty()) return "n/a";
    std::sort(v.begin(), v.end());
    char buf[96], a[24], m[24], b[24];
    std::snprintf(a, sizeof a, fmt, v.front());
    std::snprintf(m, sizeof m, fmt, v[v.size() / 2]);
    std::snprintf(b, sizeof b, fmt, v.back());
    std::snprintf(buf, sizeof buf, "%s / %s / %s", a, m, b);
    return buf;
}

constexpr int kRuns = 3;

std::map<std::string, std::vector<double>> repeat(const std::vector<std::string>& args, const Env& env = {}) {
    std::map<std::string, std::vector<double>> all;
    for (int i = 0; i < kRuns; ++i) {
        Figures f;
        if (!child(args, f, env)) continue;
        for (const auto& [k, v] : f)
            all[k].push_back(v);
    }
    return all;
}

// The machine's load average over the last minute, printed beside the figures.
double loadAverage() {
    double one = 0.0;
    std::ifstream("/proc/loadavg") >> one;
    return one;
}

int runAll(double seconds) {
    std::printf(
        "every figure: min / median / max of %d runs; load: the machine's one-minute load average\n\n",
        kRuns);
    std::printf("%-10s %-6s %-22s %-22s %-20s %-14s %-20s %-5s\n", "window", "level", "CPU ms/frame, process",
                "CPU ms/frame, game", "frames per second", "resident MB", "window parts/frame", "load");
    std::fflush(stdout);
    struct Run {
        std::string size, level;
        std::map<std::string, std::vector<double>> r;
        double load;
    };
    std::vector<Run> runs;
    const char* sizes[] = {"800x600", "1024x768", "1280x960", "1920x1080"};
    for (const char* size : sizes)
        for (const char* level : {"1", "100", "171"}) {
            auto r = repeat({"level", level, std::to_string(seconds), size});
            const double load = loadAverage();
            std::printf("%-10s %-6s %-22s %-22s %-20s %-14s %-20s %-5.1f\n", size, level,
                        spread(r["process"], "%.2f").c_str(), spread(r["game"], "%.2f").c_str(),
                        spread(r["fps"], "%.1f").c_str(), spread(r["rss"], "%.0f").c_str(),
                        spread(r["parts"], "%.1f").c_str(), load);
            std::fflush(stdout);
            runs.push_back({size, level, std::move(r), load});
        }
    {
        auto r = repeat({"level", "171", std::to_string(seconds), "800x600"}, kNeverBlockingSound);
        std::printf("%-10s %-6s %-22s %-22s %-20s %-14s %-20s %-5.1f  (a sound device that never blocks)\n",
                    "800x600", "171", spread(r["process"], "%.2f").c_str(), spread(r["game"], "%.2f").c_str(),
                    spread(r["fps"], "%.1f").c_str(), spread(r["rss"], "%.0f").c_str(),
                    spread(r["parts"], "%.1f").c_str(), loadAverage());
        runs.push_back({"800x600", "171 (null sound)", std::move(r), loadAverage()});
    }
    for (const auto& [what, key] : {std::pair{"frame intervals", "i"}, std::pair{"frame work", "w"}}) {
        std::printf("\n%s, ms (work: the frame's time less its wait for the display)\n", what);
        std::printf("%-10s %-17s %-20s %-20s %-20s %-20s %-14s %-14s\n", "window", "level", "p50", "p95",
                    "p99", "max", "over 20 ms", "over 33 ms");
        for (auto& run : runs) {
            const std::string k = key;
            std::printf("%-10s %-17s %-20s %-20s %-20s %-20s %-14s %-14s\n", run.size.c_str(),
                        run.level.c_str(), spread(run.r[k + "50"], "%.2f").c_str(),
                        spread(run.r[k + "95"], "%.2f").c_str(), spread(run.r[k + "99"], "%.2f").c_str(),
                        spread(run.r[k + "max"], "%.1f").c_str(), spread(run.r[k + "20"], "%.0f").c_str(),
                        spread(run.r[k + "33"], "%.0f").c_str());
        }
    }
    auto s = repeat({"startup"});
    std::printf("\nstart-up, ms: launch to the black window %s, to the loading screen's first frame %s "
                "(goal < 250), to the loaded screen %s (goal < 400); load %.1f\n",
                spread(s["black"], "%.0f").c_str(), spread(s["first"], "%.0f").c_str(),
                spread(s["loaded"], "%.0f").c_str(), loadAverage());
    std::printf("\nCPU of the whole process, %% of a core (goal for the suspended states, unfocused and "
                "hidden: under 1):\n");
    std::printf("  %-10s %-22s %-6s %-34s %-6s\n", "state", "no sound device", "load",
                "a sound device that never blocks", "load");
    for (const char* state : {"loaded", "level", "unfocused", "hidden"}) {
        auto r = repeat({"idle", state, "5"});
        const double load = loadAverage();
        auto n = repeat({"idle", state, "5"}, kNeverBlockingSound);
        std::printf("  %-10s %-22s %-6.1f %-34s %-6.1f\n", state, spread(r["cpu"], "%.1f").c_str(), load,
                    spread(n["cpu"], "%.1f").c_str(), loadAverage());
        std::fflush(stdout);
    }
    return 0;
}

// Whether the data set lies beside the program. Without it the start-up would stop on an
// error box that waits for a click, and the run would never end.
bool dataBesideProgram() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return !error && !testsupport::BuiltData(self.parent_path()).empty();
}

} // namespace

int main(int argc, char** argv) {
    InstallDevSeams(CreateEnvironmentSeams()); // the level is opened through the developer entry
    if (!dataBesideProgram()) {
        std::fprintf(stderr,
                     "bench_level: no data set beside the program; build the \"data\" target first\n");
        return 1;
    }
    const std::string mode = argc > 1 ? argv[1] : "171";
    if (mode == "all") return runAll(argc > 2 ? std::atof(argv[2]) : 8.0);
    if (mode == "startup") return runStartup();
    if (mode == "idle") return runIdle(argc > 2 ? argv[2] : "level", argc > 3 ? std::atof(argv[3]) : 5.0);
    // "level <n> <seconds> <WxH>" is a child of "all"; "<n> [seconds] [WxH]" a run by hand.
    const bool machine = mode == "level";
    const int first = machine ? 2 : 1;
    const std::string level = argc > first ? argv[first] : "171";
    const double seconds = argc > first + 1 ? std::atof(argv[first + 1]) : 15.0;
    int w = 800, h = 600;
    if (argc > first + 2) std::sscanf(argv[first + 2], "%dx%d", &w, &h);
    return runLevel(level, seconds, w, h, machine);
}
