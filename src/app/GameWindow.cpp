// Graphics mode and window: opening the display with its fallbacks, full screen,
// vertical sync, the driver switch, window bookkeeping and screenshots.
#include "app/ErrorReport.h"
#include "app/Framework.h"
#include "app/Game.h"
#include "app/Input.h"
#include "app/Utility.h"
#include "platform/Backend.h"

namespace {

// There is no Direct3D 7 on this platform; OpenGL is always the renderer.
constexpr bool kDirect3D7Available = false;
constexpr bool kOpenGLAvailable = true;

} // namespace

void TGame::GraphicsCreate() {
    if (!plat::hasBackend()) {
        RuntimeError("No 3D Hardware Found (could not count graphics modes.)");
        return;
    }
    if (Driver == 0) {
        if (kDirect3D7Available) {
            DirectXVersion = GetDirectXVersion();
        } else if (kOpenGLAvailable) {
            Driver = 1;
            IniUpdate(1);
        }
    } else if (!kOpenGLAvailable && kDirect3D7Available) {
        Driver = 0;
        IniUpdate(1);
    }

    plat::Window& win = plat::backend().window();
    if (FirstTime == 1) {
        FirstTime = 0;
        DesktopRefreshRate = 60;
        win.desktopSize(DesktopWidth, DesktopHeight);
    }

    plat::WindowConfig cfg;
    cfg.title = ApplicationTitleText;
    cfg.vsync = FlipSync;
    std::string error;
    if (FullScreen == 1) {
        // The desktop full screen stands for the 800x600 mode at the desktop's depth.
        bool opened = false;
        if (win.isOpen())
            opened = win.setFullScreen(true);
        else {
            cfg.fullScreen = true;
            opened = win.open(cfg, error);
        }
        if (opened) {
            Depth = 32;
        } else {
            ForceWindowedMode = 1;
            FullScreen = 0;
        }
    }
    if (FullScreen == 0) {
        bool opened = false;
        if (win.isOpen()) opened = win.setFullScreen(false);
        if (!opened) {
            if (win.isOpen()) win.close();
            cfg.fullScreen = false;
            opened = win.open(cfg, error);
        }
        if (!opened) {
            RuntimeError("Cannot create Windowed Mode at " + std::to_string(ScreenWidth) + "x" +
                         std::to_string(ScreenHeight) + " " + std::to_string(DesktopRefreshRate) + "Hz");
            return;
        }
        Depth = 0;
        WindowHandle = GetActiveWindowSafe();
        CentreWindow();
        SetWindowCoords();
        SetClientCoords();
        EnableMinimizeBox(WindowHandle);
    } else {
        WindowHandle = GetActiveWindowSafe();
    }
    UseFrameworkInput();
    SetPriority();
    GameRefreshRate = -1;
    // The program file carries no icon here; the picture beside the data stands in.
    std::string icon = ImagePath + "icon.png";
    if (plat::fileExists(icon)) win.setIcon(plat::resolvePath(icon));
}

int TGame::GetActiveWindowSafe() {
    return plat::hasBackend() && plat::backend().window().isOpen() ? 1 : 0;
}

void TGame::SetPriority() {
    if (FullScreen == 1)
        SetProcessPriority(FullScreenProcess, FullScreenThread);
    else
        SetProcessPriority(WindowedProcess, WindowedThread);
}

bool TGame::SwitchFullScreen() {
    if (FullScreen == 1) {
        FullScreen = 0;
    } else {
        if (ForceWindowedMode == 1) return false;
        FullScreen = 1;
        if (plat::hasBackend()) plat::backend().window().showPointer(false);
    }
    Mouse.ClearButtons();
    GraphicsCreate();
    RestoreMouseCoords();
    FixedRateLogic.Init();
    FixedRateLogic.HistoryClear();
    return true;
}

void TGame::ToggleFullScreen() {
    if (!SwitchFullScreen()) return;
    IniUpdate(1);
    // The write's time is no jump of the logic clock.
    FixedRateLogic.Init();
}

void TGame::ToggleVSync() {
    VSync = VSync ? 0 : 1;
    IniUpdate(1);
    SetFlipSync();
    FixedRateLogic.Init();
    FixedRateLogic.HistoryClear();
}

int TGame::SetDriver(int driver) {
    int wanted = driver == 0 ? 0 : 1;
    if (wanted == Driver) return 0;
    Driver = wanted;
    // One drawing context lives for the whole run, so the display is set up again in place.
    GraphicsCreate();
    if (plat::hasBackend()) plat::backend().window().warpPointer(float(Mouse.x), float(Mouse.y));
    IniUpdate(1);
    FixedRateLogic.Init();
    FixedRateLogic.HistoryClear();
    FlushInput();
    return 1;
}

bool TGame::WindowPosition(int& x, int& y) const {
    if (!plat::hasBackend() || !plat::backend().window().isOpen()) return false;
    plat::backend().window().position(x, y);
    return true;
}

void TGame::SetWindowCoords() {
    WindowPosition(WindowX, WindowY);
}

void TGame::SetClientCoords() {
    // Pointer positions come relative to the window, so the client area starts at its corner.
    WindowPosition(ClientX, ClientY);
}

void TGame::TakeScreenshot() {
    SaveScreenshot(UseCorrectPath == 1 ? SubPath : std::string());
    GameFlushKeys();
    FixedRateLogic.Init();
}
