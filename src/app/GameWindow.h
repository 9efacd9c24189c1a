#pragma once
#include "app/PartOf.h"

class TGame;

// The graphics mode and the window: opening the display with its fallbacks, full screen,
// vertical sync, the window's place on the desktop and screenshots. A part of the
// application object, which it is made with.
class TGameWindow {
  public:
    explicit TGameWindow(TGame& game);
    TGameWindow(const TGameWindow&) = delete;
    TGameWindow& operator=(const TGameWindow&) = delete;
    TGameWindow& operator=(TGameWindow&&) noexcept;
    ~TGameWindow() = default;

    int FullScreen = 1;
    bool ForceWindowedMode = false;
    int Hertz = 60;
    int Depth = 0;
    int DesktopRefreshRate = 0, GameRefreshRate = 0;
    int VSync = 1;
    // Kept in the settings for their key; OpenGL is the one renderer here (1).
    int Driver = 0;
    int WindowX = 0, WindowY = 0;
    int ClientX = 0, ClientY = 0;
    int DesktopWidth = 0, DesktopHeight = 0;
    // Carried in the settings only: the game never raises its priority.
    int FullScreenProcess = 0, FullScreenThread = 0, WindowedProcess = 0, WindowedThread = 0;
    bool FirstTime = true;

    void GraphicsCreate();
    // The window is open.
    bool GetActiveWindowSafe() const;
    void SetPriority();
    // Switches between windowed and full screen and writes the settings file.
    void ToggleFullScreen();
    // The same switch without writing the settings (for a screen that writes them once as it
    // is left); false when windowed mode is forced.
    bool SwitchFullScreen();
    void ToggleVSync();
    // The driver key: anything but 0 asks for OpenGL; true when the value changed (the
    // display is then set up again).
    bool SetDriver(int driver);
    void SetWindowCoords();
    void SetClientCoords();
    void TakeScreenshot();
    // The window's top-left corner on the desktop; false when no window is open.
    bool WindowPosition(int& x, int& y) const;

  private:
    TPartOf<TGame> game_;
};
