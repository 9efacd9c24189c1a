// The debug panel and the timing values of the frame loop.
#include <malloc.h>
#include <unistd.h>

#include <sstream>

#include "app/GameDebug.h"

#include "app/DebugPanel.h"
#include "app/DebugVar.h"
#include "app/FPSCounter.h"
#include "app/Game.h"
#include "app/Screen.h"
#include "app/TextCursor.h"
#include "app/TextDraw.h"
#include "platform/Backend.h"

namespace {

// Turns a sound switch into panel text; 0 gives "off", and a value other than 0 gives "on".
std::string onOff(int v) {
    return v ? "on" : "off";
}

// Stream formatting drops trailing zeros, so 0.5 shows as "0.5", where std::to_string would give
// "0.500000".
std::string floatText(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// Bytes the program's allocator holds for it.
long long heapBytes() {
    // glibc counts large blocks that it maps directly in hblkhd, apart from the uordblks total, so
    // both are added to get the bytes in use.
    struct mallinfo2 mi = mallinfo2();
    return (long long)(mi.uordblks + mi.hblkhd);
}

// "Win Mem" line: used and total physical memory in MB and the used share.
std::string memoryLine() {
    // sysconf returns -1 on failure. A page size that isn't positive makes both totals 0, and the
    // guards below then give a line of zeros instead of dividing by zero.
    const long long page = sysconf(_SC_PAGESIZE);
    const long long total = page > 0 ? sysconf(_SC_PHYS_PAGES) * page : 0;
    const long long avail = page > 0 ? sysconf(_SC_AVPHYS_PAGES) * page : 0;
    const long long used = total > avail ? total - avail : 0;
    const long long totalMB = total / 1024 / 1024, usedMB = used / 1024 / 1024;
    // Multiplying before dividing keeps the integer percentage from collapsing to 0: 4000 used of
    // 16000 gives 400000 / 16000 = 25.
    const long long load = total > 0 ? used * 100 / total : 0;
    return "Win Mem " + std::to_string(usedMB) + "MB Used/" + std::to_string(totalMB) +
           "MB Total = " + std::to_string(load) + "% Load";
}

} // namespace

TGameDebug::TGameDebug(TGame& game) : game_(game) {
    DebugCreate();
}
TGameDebug::~TGameDebug() = default;
TGameDebug& TGameDebug::operator=(TGameDebug&&) noexcept = default;

// DebugPrint sizes the dark background from this count, so it must equal the number of lines
// DebugPanelLines returns: 1 for FPS only, otherwise 27, or 29 with the two placement lines. A
// line added there needs a change here too.
int DebugPanelRows(const TGame& g) {
    if (g.Diagnostics.DebugShowFPSOnly == 1) return 1;
    return g.Diagnostics.GraphicPlacement ? 29 : 27;
}

std::vector<std::string> DebugPanelLines(TGame& g) {
    if (g.Diagnostics.DebugShowFPSOnly == 1) return {g.Diagnostics.FPS.GetDisplay()};
    std::vector<std::string> lines = {
        g.Diagnostics.LogicTime.GetDisplay(),
        g.Diagnostics.DrawTime.GetDisplay(),
        g.Diagnostics.FPS.GetDisplay(),
        "Desk Hz " + std::to_string(g.Window.DesktopRefreshRate),
        "Game Hz " + std::to_string(g.Window.GameRefreshRate),
        g.FixedRateLogic.GetDisplay(),
        "Flip    " + std::to_string(g.FlipSync),
        "Fast    " + std::to_string(g.Fast),
        "Slow    " + std::to_string(g.SlowMotion),
        "VSync   " + std::to_string(g.Window.VSync),
        "Timing  " + std::to_string(g.NoTiming == 0 ? 1 : 0),
        "Gfx Drv OpenGL",
        "Snd Drv " + g.Audio.SoundDriver,
        "Os Ver  " + g.OSVersion,
        "GC Mem  " + std::to_string(heapBytes()),
        memoryLine(),
        "M. Vol. " + std::to_string(g.Audio.MusicVolume) + " (" + onOff(g.Audio.Music) + ")",
        "S. Vol. " + std::to_string(g.Audio.SoundVolume) + " (" + onOff(g.Audio.Sound) + ")",
        "Sp. Vol." + std::to_string(g.Audio.SpeechVolume) + " (" + onOff(g.Audio.Speech) + ")",
        "Mouse X " + std::to_string(g.Mouse.x),
        "Mouse Y " + std::to_string(g.Mouse.y),
        "Screen  " + (g.CurrentTScreen ? g.CurrentTScreen->name : std::string()),
        "Handle  " + std::to_string(g.Window.GetActiveWindowSafe() ? 1 : 0),
        "Debug1  " + std::to_string(g.Diagnostics.Debug1),
        "Debug2  " + std::to_string(g.Diagnostics.Debug2),
        "Debug3  " + floatText(g.Diagnostics.Debug3),
        "Debug4  " + floatText(g.Diagnostics.Debug4),
    };
    // These two lines are the difference between 27 and 29 in DebugPanelRows.
    if (g.Diagnostics.GraphicPlacement) {
        lines.push_back("GP X    " + std::to_string(g.Diagnostics.gpX));
        lines.push_back("GP Y    " + std::to_string(g.Diagnostics.gpY));
    }
    return lines;
}

void TGameDebug::DebugCreate() {
    // Labels are padded with spaces to eight characters, like most of the fixed texts in
    // DebugPanelLines, so that the values line up in a column.
    LogicTime.Label = "Logic   ";
    DrawTime.Label = "Draw    ";
    CodeTime.Label = "Code    ";
    FPS.Label = "FPS     ";
}

void TGameDebug::DebugLogicStart() {
    LogicTime.Start();
}
void TGameDebug::DebugLogicCalc() {
    LogicTime.Calc();
}
void TGameDebug::DebugDrawStart() {
    DrawTime.Start();
}
void TGameDebug::DebugDrawCalc() {
    DrawTime.Calc();
}

void TGameDebug::DebugReset() {
    // The logic maximum is held by the game object, not by this class, so it is cleared separately
    // from the timers.
    game_->FixedRateLogic.maximum = 0;
    LogicTime.Init();
    DrawTime.Init();
    CodeTime.Init();
    FPS.Init();
}

void TGameDebug::DebugPrint() {
    // Only the exact value 1 shows the panel; without a backend there is no renderer to draw with.
    if (Debug != 1 || !plat::hasBackend()) return;
    plat::Renderer& r = plat::backend().renderer();
    const int rows = DebugPanelRows(*game_);
    if (DebugPanel > 0) {
        // The blend mode is saved and put back after the rectangle, while colour and alpha are not
        // saved but set to white and 1.
        const plat::Blend blend = r.state().blend;
        r.setBlend(plat::Blend::Alpha);
        r.setAlpha(DebugPanel);
        r.setColor(0, 0, 0);
        // The box starts 5 pixels outside the text on the left and top, and 12 pixels a row
        // matches the default DebugImageFontGap. With 27 rows the height is 27 * 12 + 10 = 334.
        r.drawRect(float(DebugDisplayX - 5), float(DebugDisplayY - 5), 350.0f, float(rows * 12 + 10));
        r.setColor(255, 255, 255);
        r.setAlpha(1.0f);
        r.setBlend(blend);
    }
    SelectImageFont(nullptr); // the panel writes in the built-in font
    // Runs once per printed panel and before the lines are built, so the FPS text below shows the
    // fresh value.
    FPS.Calc();
    TTextCursor cursor;
    cursor.Init(DebugDisplayX, DebugDisplayY, DebugImageFontGap);
    if (DebugShadow) {
        cursor.Shadow = 1;
        SetTextShadow(1.0f, 1.0f, 1.0f);
    }
    for (const std::string& line : DebugPanelLines(*game_))
        cursor.OutputNL(line);
}

void TGameDebug::SetGP(int x, int y) {
    gpX = x;
    gpY = y;
}
