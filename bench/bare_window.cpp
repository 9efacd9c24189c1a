// A bare window: SDL2, an 800x600 window with a GL 3.3 core context, 60 frames cleared
// and swapped. The floor of what any game on this stack costs. Run it under Xvfb:
//   DISPLAY=:N FERROWNIB_BENCH_LAUNCH=$EPOCHREALTIME ./bench_bare_window
// prints one line: "R first=<ms from the launch to the first frame shown> last=<ms to
// the 60th> rss=<resident MB after them> hwm=<peak resident MB>". The launch is the
// moment given in FERROWNIB_BENCH_LAUNCH (seconds of the real-time clock, as bash's
// $EPOCHREALTIME has it), else the start of main.
#include <SDL.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

double realtimeMs() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return double(ts.tv_sec) * 1000.0 + double(ts.tv_nsec) / 1e6;
}

// A field of the kernel's status of this process, in megabytes.
double statusMb(const char* field) {
    std::ifstream in("/proc/self/status");
    const std::string key = std::string(field) + ":";
    for (std::string line; std::getline(in, line);)
        if (line.rfind(key, 0) == 0) return std::atof(line.c_str() + key.size()) / 1024.0;
    return 0.0;
}

using ClearColor = void (*)(float, float, float, float);
using Clear = void (*)(unsigned);
constexpr unsigned kColourBufferBit = 0x00004000; // GL_COLOR_BUFFER_BIT

} // namespace

int main(int, char**) {
    const char* launch = std::getenv("FERROWNIB_BENCH_LAUNCH");
    const double t0 = launch ? std::atof(launch) * 1000.0 : realtimeMs();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bench_bare_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* window = SDL_CreateWindow("bare window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 800,
                                          600, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "bench_bare_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetSwapInterval(1);
    const auto clearColor = reinterpret_cast<ClearColor>(SDL_GL_GetProcAddress("glClearColor"));
    const auto clear = reinterpret_cast<Clear>(SDL_GL_GetProcAddress("glClear"));
    if (!clearColor || !clear) return 1;
    double first = 0.0, last = 0.0;
    for (int frame = 0; frame < 60; ++frame) {
        for (SDL_Event e; SDL_PollEvent(&e);) {
        }
        clearColor(0.0f, 0.0f, float(frame) / 60.0f, 1.0f);
        clear(kColourBufferBit);
        SDL_GL_SwapWindow(window);
        last = realtimeMs() - t0;
        if (frame == 0) first = last;
    }
    std::printf("R first=%.1f last=%.1f rss=%.1f hwm=%.1f\n", first, last, statusMb("VmRSS"), statusMb("VmHWM"));
    std::fflush(stdout);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
