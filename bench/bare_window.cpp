// A bare window: SDL2, an 800x600 window with a GL 3.3 core context, 60 frames cleared
// and swapped. The floor of what any game on this stack costs. Run it under Xvfb:
//   DISPLAY=:N FERROWNIB_BENCH_LAUNCH=$EPOCHREALTIME ./bench_bare_window [draw]
// prints one line: "R first=<ms from the launch to the first frame shown> last=<ms to
// the 60th> rss=<resident MB after them> hwm=<peak resident MB>". The launch is the
// moment given in FERROWNIB_BENCH_LAUNCH (seconds of the real-time clock, as bash's
// $EPOCHREALTIME has it), else the start of main.
// With "draw" the window also draws a picture, the least any game draws with: it
// compiles one GLSL program (a texture lookup times a colour), makes one 64x64 texture
// and draws it as one blended quad on every frame. What that adds over the bare window
// is the driver's own price of drawing anything at all (its shader compiler, the
// compiled code, its state), which no game on this stack can go below.
#include <SDL.h>
#include <epoxy/gl.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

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

const char* const kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPos;
out vec2 vUv;
void main() {
    vUv = aPos;
    gl_Position = vec4(aPos - 0.5, 0.0, 1.0);
}
)";

const char* const kFragmentShader = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uTexture;
out vec4 outColour;
void main() {
    outColour = texture(uTexture, vUv) * vec4(1.0, 1.0, 1.0, 0.75);
}
)";

// The program, its quad and its texture, bound and ready to draw; false when the driver
// refuses any of it.
bool prepareDrawing() {
    const GLuint program = glCreateProgram();
    for (const auto& [type, source] : {std::pair{GL_VERTEX_SHADER, kVertexShader},
                                       std::pair{GL_FRAGMENT_SHADER, kFragmentShader}}) {
        const GLuint shader = glCreateShader(type);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
        glDeleteShader(shader);
    }
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) return false;
    glUseProgram(program);
    GLuint vao = 0, vbo = 0, texture = 0;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    const float corners[] = {0, 0, 1, 0, 0, 1, 1, 1};
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    std::vector<unsigned char> pixels(std::size_t(64) * 64 * 4);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<unsigned char>(i * 7);
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 64, 64, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    return glGetError() == GL_NO_ERROR;
}

} // namespace

int main(int argc, char** argv) {
    const bool draws = argc > 1 && std::strcmp(argv[1], "draw") == 0;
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
    if (draws && !prepareDrawing()) {
        std::fprintf(stderr, "bench_bare_window: the driver refused the drawing program\n");
        return 1;
    }
    double first = 0.0, last = 0.0;
    for (int frame = 0; frame < 60; ++frame) {
        for (SDL_Event e; SDL_PollEvent(&e);) {
        }
        glClearColor(0.0f, 0.0f, float(frame) / 60.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        if (draws) glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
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
