// The debug panel and the timing values of the frame loop.
#include <malloc.h>
#include <unistd.h>

#include <sstream>

#include "app/DebugPanel.h"
#include "app/DebugVar.h"
#include "app/FPSCounter.h"
#include "app/Game.h"
#include "app/Screen.h"
#include "app/TextCursor.h"
#include "app/TextDraw.h"
#include "platform/Backend.h"

namespace {

std::string onOff(int v) {
    return v ? "on" : "off";
}

std::string floatText(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// Bytes the program's allocator holds for it.
long long heapBytes() {
    struct mallinfo2 mi = mallinfo2();
    return (long long)(mi.uordblks + mi.hblkhd);
}

// "Win Mem" line: used and total physical memory in MB and the used share.
std::string memoryLine() {
    const long long page = sysconf(_SC_PAGESIZE);
    const long long total = page > 0 ? sysconf(_SC_PHYS_PAGES) * page : 0;
    const long long avail = page > 0 ? sysconf(_SC_AVPHYS_PAGES) * page : 0;
    const long long used = total > avail ? total - avail : 0;
    const long long totalMB = total / 1024 / 1024, usedMB = used / 1024 / 1024;
    const long long load = total > 0 ? used * 100 / total : 0;
    return "Win Mem " + std::to_string(usedMB) + "MB Used/" + std::to_string(totalMB) +
           "MB Total = " + std::to_string(load) + "% Load";
}

} // namespace

int DebugPanelRows(const TGame& g) {
    if (g.DebugShowFPSOnly == 1) return 1;
    return g.GraphicPlacement == 1 ? 29 : 27;
}

std::vector<std::string> DebugPanelLines(TGame& g) {
    if (g.DebugShowFPSOnly == 1) return {g.FPS.GetDisplay()};
    std::vector<std::string> lines = {
        g.LogicTime.GetDisplay(),
        g.DrawTime.GetDisplay(),
        g.FPS.GetDisplay(),
        "Desk Hz " + std::to_string(g.DesktopRefreshRate),
        "Game Hz " + std::to_string(g.GameRefreshRate),
        g.FixedRateLogic.GetDisplay(),
        "Flip    " + std::to_string(FlipSync),
        "Fast    " + std::to_string(g.Fast),
        "Slow    " + std::to_string(g.SlowMotion),
        "VSync   " + std::to_string(g.VSync),
        "Timing  " + std::to_string(g.NoTiming == 0 ? 1 : 0),
        g.Driver == 0 ? "Gfx Drv DirectX " + g.DirectXVersion : std::string("Gfx Drv OpenGL"),
        "Snd Drv " + g.SoundDriver,
        "Os Ver  " + g.OSVersion,
        "GC Mem  " + std::to_string(heapBytes()),
        memoryLine(),
        "M. Vol. " + std::to_string(g.MusicVolume) + " (" + onOff(g.Music) + ")",
        "S. Vol. " + std::to_string(g.SoundVolume) + " (" + onOff(g.Sound) + ")",
        "Sp. Vol." + std::to_string(g.SpeechVolume) + " (" + onOff(g.Speech) + ")",
        "Mouse X " + std::to_string(g.Mouse.x),
        "Mouse Y " + std::to_string(g.Mouse.y),
        "Screen  " + (g.CurrentTScreen ? g.CurrentTScreen->name : std::string()),
        "Handle  " + std::to_string(g.WindowHandle),
        "Debug1  " + std::to_string(g.Debug1),
        "Debug2  " + std::to_string(g.Debug2),
        "Debug3  " + floatText(g.Debug3),
        "Debug4  " + floatText(g.Debug4),
    };
    if (g.GraphicPlacement == 1) {
        lines.push_back("GP X    " + std::to_string(g.gpX));
        lines.push_back("GP Y    " + std::to_string(g.gpY));
    }
    return lines;
}

void TGame::DebugCreate() {
    LogicTime.Label = "Logic   ";
    DrawTime.Label = "Draw    ";
    CodeTime.Label = "Code    ";
    FPS.Label = "FPS     ";
}

void TGame::DebugLogicStart() {
    LogicTime.Start();
}
void TGame::DebugLogicCalc() {
    LogicTime.Calc();
}
void TGame::DebugDrawStart() {
    DrawTime.Start();
}
void TGame::DebugDrawCalc() {
    DrawTime.Calc();
}

void TGame::DebugReset() {
    FixedRateLogic.maximum = 0;
    LogicTime.Init();
    DrawTime.Init();
    CodeTime.Init();
    FPS.Init();
}

int TGame::DebugPrint() {
    if (Debug != 1 || !plat::hasBackend()) return 0;
    plat::Renderer& r = plat::backend().renderer();
    const int rows = DebugPanelRows(*this);
    if (DebugPanel > 0) {
        const plat::Blend blend = r.state().blend;
        r.setBlend(plat::Blend::Alpha);
        r.setAlpha(DebugPanel);
        r.setColor(0, 0, 0);
        r.drawRect(float(DebugDisplayX - 5), float(DebugDisplayY - 5), 350.0f, float(rows * 12 + 10));
        r.setColor(255, 255, 255);
        r.setAlpha(1.0f);
        r.setBlend(blend);
    }
    SelectImageFont(nullptr); // the panel writes in the built-in font
    FPS.Calc();
    TTextCursor cursor;
    cursor.Init(DebugDisplayX, DebugDisplayY, DebugImageFontGap);
    if (DebugShadow == 1) {
        cursor.Shadow = 1;
        SetTextShadow(1.0f, 1.0f, 1.0f);
    }
    for (const std::string& line : DebugPanelLines(*this))
        cursor.OutputNL(line);
    return 0;
}

void TGame::SetGP(int x, int y) {
    gpX = x;
    gpY = y;
}
