// End-to-end run of the loading screen in a real window: the loading steps with
// sounds on the pool, the finished screen with its continue button under the
// pointer, Enter to continue, the closing fade and a clean end of the program.
// Meant to run with no usable audio device (SDL_AUDIODRIVER set to a driver that
// cannot open): everything must stay silent and nothing may block.
//
// Usage: app_loading_screen_demo <folder for the pictures and screenshots>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/ChannelArray.h"
#include "app/ErrorReport.h"
#include "app/Game.h"
#include "app/IniFile.h"
#include "app/Input.h"
#include "platform/Backend.h"
#include "platform/BuiltinFont.h"
#include "platform/Image.h"
#include "platform/System.h"
#include "ui/LoadingScreen.h"

namespace fs = std::filesystem;

namespace {

// Paints the pictures and writes the sounds a loading screen needs, then drives that screen from
// its first step until the program ends. The drawing helpers work on plat::Pixels in memory, all
// of them through Blend, and MakeResources saves the results under the root folder. main installs
// the backend, points Game at that folder, opens the window and only then loads the screen. It
// calls Game.MoveBar once for each step and afterwards runs the usual logic and draw loop. The
// exit code is 0 only if that loop ends by itself within ten seconds; a failed file, window or
// screenshot gives 1.
struct Rgba {
    int r, g, b, a;
};

plat::Pixels Canvas(int w, int h) {
    plat::Pixels px;
    px.w = w;
    px.h = h;
    // All zero means fully transparent, so whatever is not painted lets the background through.
    // The cast comes first so that the product is computed in size_t.
    px.rgba.assign(std::size_t(w) * h * 4, 0);
    return px;
}

void Blend(plat::Pixels& px, int x, int y, Rgba c) {
    // Clipping here lets the shapes and the text run over the edge of the picture without checks
    // of their own.
    if (x < 0 || y < 0 || x >= px.w || y >= px.h || c.a <= 0) return;
    std::uint8_t* p = &px.rgba[(std::size_t(y) * px.w + x) * 4];
    // The new colour is weighted by its alpha and the old one by the rest: 255 with alpha 120 over
    // 100 gives 120 + 52.9, stored as 172.
    float a = float(c.a) / 255.0f, keep = 1.0f - a;
    p[0] = std::uint8_t(float(c.r) * a + float(p[0]) * keep);
    p[1] = std::uint8_t(float(c.g) * a + float(p[1]) * keep);
    p[2] = std::uint8_t(float(c.b) * a + float(p[2]) * keep);
    // The sum can round to slightly more than 255, which would not fit the byte.
    p[3] = std::uint8_t(std::min(255.0f, float(c.a) + float(p[3]) * keep));
}

// A filled rectangle with rounded corners, soft at the edge.
void RoundRect(plat::Pixels& px, int x0, int y0, int w, int h, float radius, Rgba top, Rgba bottom) {
    for (int y = 0; y < h; ++y) {
        // Runs from 0 in the top row to 1 in the bottom row; a single row would divide by zero and
        // takes the top colour.
        float t = h > 1 ? float(y) / float(h - 1) : 0.0f;
        Rgba c{int(top.r + (bottom.r - top.r) * t), int(top.g + (bottom.g - top.g) * t),
               int(top.b + (bottom.b - top.b) * t), int(top.a + (bottom.a - top.a) * t)};
        for (int x = 0; x < w; ++x) {
            // How far the pixel's centre lies outside the inner rectangle that is left when
            // `radius` is cut off each side; 0 in between. For radius 11 the corner pixel has dx =
            // dy = 10.5, a distance of 14.8, and stays empty; halfway along the left edge dy is 0,
            // the distance 10.5, and the pixel is fully covered.
            float dx = std::max({radius - float(x) - 0.5f, float(x) + 0.5f - (float(w) - radius), 0.0f});
            float dy = std::max({radius - float(y) - 0.5f, float(y) + 0.5f - (float(h) - radius), 0.0f});
            // Cover falls from 1 to 0 over one pixel around the radius, which is what makes the
            // edge soft.
            float cover = std::clamp(radius + 0.5f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            Blend(px, x0 + x, y0 + y, {c.r, c.g, c.b, int(float(c.a) * cover)});
        }
    }
}

void Disc(plat::Pixels& px, float cx, float cy, float radius, Rgba c) {
    // One pixel more on each side leaves room for the soft edge; pixels too far out get cover 0
    // and Blend skips them.
    for (int y = int(cy - radius) - 1; y <= int(cy + radius) + 1; ++y)
        for (int x = int(cx - radius) - 1; x <= int(cx + radius) + 1; ++x) {
            float d = std::hypot(float(x) + 0.5f - cx, float(y) + 0.5f - cy);
            float cover = std::clamp(radius + 0.5f - d, 0.0f, 1.0f);
            Blend(px, x, y, {c.r, c.g, c.b, int(float(c.a) * cover)});
        }
}

// Text in the built-in font, enlarged, with a drop shadow.
void Text(plat::Pixels& px, const std::string& text, int x0, int y0, int scale, Rgba c, Rgba shadow) {
    // The whole shadow is painted before any letter, so the shadow of one letter cannot darken its
    // neighbour.
    for (int pass = 0; pass < 2; ++pass) {
        Rgba col = pass == 0 ? shadow : c;
        // Scale 9 moves the shadow by 4 pixels, scales 3 and 2 by 1.
        int off = pass == 0 ? std::max(1, scale / 2) : 0;
        int x = x0;
        for (std::uint32_t code : plat::BuiltinFont::decode(text)) {
            std::uint8_t rows[plat::BuiltinFont::kCellH];
            plat::BuiltinFont::glyphRows(code, rows);
            // Bit 0x10 of a row is the leftmost of its five columns. Each set dot becomes a square
            // of `scale` by `scale` pixels.
            for (int ry = 0; ry < plat::BuiltinFont::kCellH; ++ry)
                for (int rx = 0; rx < 5; ++rx)
                    if (rows[ry] & (0x10 >> rx))
                        for (int sy = 0; sy < scale; ++sy)
                            for (int sx = 0; sx < scale; ++sx)
                                Blend(px, x + rx * scale + sx + off, y0 + ry * scale + sy + off, col);
            x += plat::BuiltinFont::advance(code) * scale;
        }
    }
}

int TextWidth(const std::string& text, int scale) {
    // The shadow's offset is not included, so a canvas cut to this width needs a few pixels more.
    return plat::BuiltinFont::measure(text) * scale;
}

bool Save(const fs::path& path, const plat::Pixels& px) {
    fs::create_directories(path.parent_path());
    std::string error;
    if (!plat::savePng(path.string(), px, error)) {
        std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

void WriteTone(const fs::path& path, double ms, double hz) {
    fs::create_directories(path.parent_path());
    // Two bytes a frame, as the sound is mono with 16 bits: 80 ms give 1764 frames and 3528 bytes.
    const std::uint32_t rate = 22050, frames = std::uint32_t(ms * rate / 1000.0), bytes = frames * 2;
    std::ofstream f(path, std::ios::binary);
    // Writes the bytes in the machine's own order; WAV wants the low byte first, so this relies on
    // a little-endian machine.
    auto u32 = [&f](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&f](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f.write("RIFF", 4);
    // The RIFF size counts what follows this field: 36 bytes of header and the samples.
    u32(36 + bytes);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(bytes);
    // The volume falls in a straight line to almost nothing at the last frame, so the tone does
    // not end in a click.
    for (std::uint32_t i = 0; i < frames; ++i)
        u16(std::uint16_t(
            std::int16_t(8000.0 * std::sin(6.2831853 * hz * i / rate) * (1.0 - double(i) / frames))));
}

// The pictures and sounds of the loading screen, made for this run.
bool MakeResources(const fs::path& root) {
    const fs::path g = root / "graphics";
    plat::Pixels bg = Canvas(800, 600);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            float t = float(y) / 599.0f;
            Blend(bg, x, y, {int(24 + 40 * t), int(40 + 20 * t), int(86 + 40 * t), 255});
        }
    const Rgba gems[] = {{232, 64, 72, 255},  {250, 176, 48, 255}, {250, 226, 72, 255}, {86, 196, 96, 255},
                         {64, 150, 236, 255}, {156, 96, 220, 255}, {240, 240, 246, 255}};
    // Seven discs, 80 apart from x = 160 to 640 and so centred on 400, alternately at y 316 and
    // 344. Shadow, disc and highlight are blended in this order, each over the last.
    for (int i = 0; i < 7; ++i) {
        float cx = 160.0f + float(i) * 80.0f, cy = 330.0f + (i % 2 ? 14.0f : -14.0f);
        Disc(bg, cx + 3, cy + 4, 26, {10, 14, 30, 140});
        Disc(bg, cx, cy, 26, gems[i]);
        Disc(bg, cx - 8, cy - 9, 8, {255, 255, 255, 120});
    }
    const std::string title = "Ferrow Nib";
    Text(bg, title, (800 - TextWidth(title, 9)) / 2, 120, 9, {250, 226, 72, 255}, {16, 18, 40, 200});
    if (!Save(g / "loading/loadingscreen.png", bg)) return false;

    plat::Pixels bar = Canvas(400, 24);
    RoundRect(bar, 0, 0, 400, 24, 11, {120, 230, 120, 255}, {30, 140, 50, 255});
    RoundRect(bar, 6, 3, 388, 6, 3, {255, 255, 255, 110}, {255, 255, 255, 30});
    plat::Pixels empty = Canvas(400, 24);
    RoundRect(empty, 0, 0, 400, 24, 12, {200, 210, 235, 255}, {150, 160, 190, 255});
    RoundRect(empty, 2, 2, 396, 20, 10, {28, 32, 60, 255}, {44, 50, 86, 255});
    plat::Pixels final = Canvas(400, 24);
    RoundRect(final, 0, 0, 400, 24, 11, {255, 236, 120, 255}, {220, 150, 30, 255});
    RoundRect(final, 6, 3, 388, 6, 3, {255, 255, 255, 140}, {255, 255, 255, 40});
    // SpecialLoad is only given LoadingBar.png. The empty and final pictures are optional and are
    // found by these names, so the spelling matters.
    if (!Save(g / "loading/LoadingBar.png", bar) || !Save(g / "loading/LoadingBarempty.png", empty) ||
        !Save(g / "loading/LoadingBarfinal.png", final))
        return false;

    const std::string loading = "Loading...";
    // Four pixels wider than the text, for the shadow that reaches one pixel past it at scale 3.
    plat::Pixels cap = Canvas(TextWidth(loading, 3) + 4, 40);
    Text(cap, loading, 0, 2, 3, {240, 244, 255, 255}, {16, 18, 40, 220});
    if (!Save(g / "loading/loading.png", cap)) return false;

    const std::string cont = "Click to continue";
    for (int over = 0; over < 2; ++over) {
        plat::Pixels b = Canvas(260, 52);
        RoundRect(b, 2, 4, 256, 46, 20, {10, 14, 30, 120}, {10, 14, 30, 120});
        if (over)
            RoundRect(b, 0, 0, 256, 46, 20, {140, 210, 255, 255}, {50, 120, 220, 255});
        else
            RoundRect(b, 0, 0, 256, 46, 20, {90, 160, 240, 255}, {30, 80, 180, 255});
        // Centred on the 256 pixels of the button's face; the canvas is 260 wide only to hold the
        // shadow shifted by 2 and 4.
        Text(b, cont, (256 - TextWidth(cont, 2)) / 2, 11, 2, {255, 255, 255, 255}, {16, 30, 80, 200});
        // `Loading` here and `loading` above are two folders on a case-sensitive file system; each
        // matches the name main passes for its pictures.
        if (!Save(g / (over ? "Loading/click_continueMO.png" : "Loading/click_continue.png"), b))
            return false;
    }
    WriteTone(root / "sound/buttonMO.wav", 80, 880);
    WriteTone(root / "sound/buttonClick.wav", 120, 660);
    // Written in both spellings because main asks for `buttonclick` as the escape sound and
    // `buttonClick` for the button.
    WriteTone(root / "sound/buttonclick.wav", 120, 660);
    WriteTone(root / "sound/step.wav", 60, 440);
    return true;
}

bool Screenshot(const fs::path& path) {
    plat::Pixels px;
    if (!plat::backend().renderer().readFramebuffer(px)) return false;
    return Save(path, px);
}

} // namespace

int main(int argc, char** argv) {
    const fs::path root = argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path() / "fn_loading_demo";
    if (!MakeResources(root)) return 1;

    std::string error;
    std::unique_ptr<plat::Backend> backend = plat::createDesktopBackend(error);
    if (!backend) {
        std::fprintf(stderr, "no desktop backend: %s\n", error.c_str());
        return 1;
    }
    // The window, renderer, mixer and clock below are all reached through plat::backend(), so it
    // has to be installed first.
    plat::setBackend(std::move(backend));
    Game.Reset();
    Game.UseCorrectPath = 1;
    // The slash at the end is needed: file names are appended to these folder strings as they are.
    Game.SubPath = (root / "user").string() + "/";
    fs::create_directories(Game.SubPath);
    Game.Settings.Ini.FileName = Game.SubPath + "settings";
    SetErrorLogFolder(Game.SubPath);
    Game.ImagePath = (root / "graphics").string() + "/";
    Game.SoundPath = (root / "sound").string() + "/";
    Game.Window.FullScreen = 0;
    Game.FadeMouse = 1;
    Game.DefaultFadeTime = 300;

    plat::WindowConfig cfg;
    cfg.title = "Ferrow Nib loading screen";
    if (!plat::backend().window().open(cfg, error)) {
        std::fprintf(stderr, "cannot open the window: %s\n", error.c_str());
        return 1;
    }
    Game.Audio.ChangeSoundDriver("Caudamix", false);
    std::printf("audio output: %s (mixer %s)\n", Game.Audio.SoundDriver.c_str(),
                plat::backend().mixer().silent() ? "silent" : "playing");
    Game.FixedRateLogic.Init();
    Game.Audio.ChannelsCreate(16);
    Game.Audio.SetEscapeSound("buttonclick");
    // One short sound serves as effect, speech and music; the music gives FadeMusic something to
    // fade.
    TGameSoundPtr step = TGameSound::Create(Game.SoundPath + "step.wav", 0);
    Game.Audio.MusicSet(step->sound, "step", 1);
    Game.Audio.MusicPlay(1, 0);

    TLoadingScreen ls;
    // Game.MoveBar reaches the screen through this pointer, so `ls` has to live as long as the
    // loop runs.
    Game.LoadingScreen = &ls;
    ls.SpecialLoad("loading/loadingscreen.png", "loading/LoadingBar.png", "loading/loading.png");
    ls.LoadingBar->Centre(ScreenHeight - 75);
    ls.LoadingBar->Mode = 1;
    ls.LoadingBar->DrawEmptyUnderFinal = 1;
    ls.LoadingTextImage->midHandle();
    ls.LoadingY = ScreenHeight - 95;
    // Has to equal the number of MoveBar calls below, or the bar would not be full at the end.
    ls.SetSteps(243);
    ls.SetClickHereButton("Loading/click_continue", "Loading/click_continueMO", "buttonMO", "buttonClick",
                          ScreenHeight - 123);
    // With 0 the screen itself handles Esc and takes it as a wish to continue.
    ls.EscapeCloses = 0;
    ls.FadeMusic = 1;
    // Continuing leads to the exit screen, which is how pressing the button ends the program.
    ls.Destination = Game.ExitScreen.get();
    ls.Draw();
    Game.PostDraw();

    for (int i = 1; i <= 243; ++i) {
        if (i % 8 == 0) Game.Audio.Channels->PlayGameSound(*step, nullptr, 1.0f, 0.0f);
        Game.Audio.SpeechPlay(step.get(), false);
        plat::clock().sleep(2);
        Game.MoveBar();
        // MoveBar redraws at most once a frame and a step takes about 2 ms, so the picture may
        // show a bar a few steps short of 150.
        if (i == 150 && !Screenshot(root / "loading_step150.png")) return 1;
    }
    if (ls.Finished != 1) {
        std::fprintf(stderr, "the bar is not full after 243 steps\n");
        return 1;
    }

    // The finished screen waits for the player; the pointer rests on the button.
    ls.PreStart();
    const TButton& button = *ls.ClickHereButton;
    // 40 and 20 pixels in from the corner is well inside the picture of 260 by 52.
    plat::backend().window().warpPointer(button.x + 40, button.y + 20);
    double start = plat::clock().millisPrecise();
    int frames = 0;
    bool pressed = false;
    // The time limit turns a screen that never closes into an error exit instead of a hang.
    while (plat::clock().millisPrecise() - start < 10000.0) {
        if (!Game.MainLogicLoop()) {
            std::printf("loading screen closed after %d frames\n", frames);
            Game.Kill();
            return 0;
        }
        Game.ScreenDraw();
        ++frames;
        // Half a second lets the finished screen be drawn with the pointer on it before the
        // screenshot. `button` refers into the screen, which drops its button when killed, so it
        // is not read again once Enter is sent.
        if (!pressed && plat::clock().millisPrecise() - start > 500.0) {
            if (!Screenshot(root / "loading_finished.png")) return 1;
            std::printf("button under the pointer: %d\n", button.MouseOver);
            InputKeyDown(13); // Enter presses the continue button
            pressed = true;
        }
    }
    std::fprintf(stderr, "the loading screen did not close\n");
    return 1;
}
