// Graphics mode and window: opening the display with its fallbacks, full screen,
// vertical sync, the driver key, window bookkeeping and screenshots.
#include "app/GameWindow.h"

#include "app/ErrorReport.h"
#include "app/Framework.h"
#include "app/Game.h"
#include "app/Input.h"
#include "app/Utility.h"
#include "platform/Backend.h"

TGameWindow::TGameWindow(TGame& game) : game_(game) {}
TGameWindow& TGameWindow::operator=(TGameWindow&&) noexcept = default;

void TGameWindow::GraphicsCreate() {
    if (!plat::hasBackend()) {
        RuntimeError("No 3D Hardware Found (could not count graphics modes.)");
        return;
    }
    // OpenGL is the one renderer: a settings file that asks for another is set right.
    if (Driver != 1) {
        Driver = 1;
        game_->Settings.IniUpdate(true);
    }

    plat::Window& win = plat::backend().window();
    if (FirstTime) {
        FirstTime = false;
        DesktopRefreshRate = 60;
        win.desktopSize(DesktopWidth, DesktopHeight);
    }

    plat::WindowConfig cfg;
    cfg.title = ApplicationTitleText;
    cfg.vsync = game_->FlipSync;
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
            ForceWindowedMode = true;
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
        CentreWindow();
        SetWindowCoords();
        SetClientCoords();
    }
    UseFrameworkInput();
    SetPriority();
    GameRefreshRate = -1;
    // The program file carries no icon here; the picture beside the data stands in.
    std::string icon = game_->ImagePath + "icon.png";
    if (plat::fileExists(icon)) win.setIcon(plat::resolvePath(icon));
}

bool TGameWindow::GetActiveWindowSafe() const {
    return plat::hasBackend() && plat::backend().window().isOpen();
}

void TGameWindow::SetPriority() {
    if (FullScreen == 1)
        SetProcessPriority(FullScreenProcess, FullScreenThread);
    else
        SetProcessPriority(WindowedProcess, WindowedThread);
}

bool TGameWindow::SwitchFullScreen() {
    if (FullScreen == 1) {
        FullScreen = 0;
    } else {
        if (ForceWindowedMode) return false;
        FullScreen = 1;
        if (plat::hasBackend()) plat::backend().window().showPointer(false);
    }
    game_->Mouse.ClearButtons();
    GraphicsCreate();
    game_->RestoreMouseCoords();
    game_->FixedRateLogic.Init();
    game_->FixedRateLogic.HistoryClear();
    return true;
}

void TGameWindow::ToggleFullScreen() {
    if (!SwitchFullScreen()) return;
    game_->Settings.IniUpdate(true);
    // The write's time is no jump of the logic clock.
    game_->FixedRateLogic.Init();
}

void TGameWindow::ToggleVSync() {
    VSync = VSync ? 0 : 1;
    game_->Settings.IniUpdate(true);
    game_->SetFlipSync();
    game_->FixedRateLogic.Init();
    game_->FixedRateLogic.HistoryClear();
}

bool TGameWindow::SetDriver(int driver) {
    int wanted = driver == 0 ? 0 : 1;
    if (wanted == Driver) return false;
    Driver = wanted;
    // One drawing context lives for the whole run, so the display is set up again in place.
    GraphicsCreate();
    if (plat::hasBackend())
        plat::backend().window().warpPointer(float(game_->Mouse.x), float(game_->Mouse.y));
    game_->Settings.IniUpdate(true);
    game_->FixedRateLogic.Init();
    game_->FixedRateLogic.HistoryClear();
    FlushInput();
    return true;
}

bool TGameWindow::WindowPosition(int& x, int& y) const {
    if (!plat::hasBackend() || !plat::backend().window().isOpen()) return false;
    plat::backend().window().position(x, y);
    return true;
}

void TGameWindow::SetWindowCoords() {
    WindowPosition(WindowX, WindowY);
}

void TGameWindow::SetClientCoords() {
    // Pointer positions come relative to the window, so the client area starts at its corner.
    WindowPosition(ClientX, ClientY);
}

void TGameWindow::TakeScreenshot() {
    SaveScreenshot(game_->UseCorrectPath ? game_->SubPath : std::string());
    GameFlushKeys();
    game_->FixedRateLogic.Init();
}
