#pragma once

// The loading screen as the layers below it see it; the screen itself, with its
// continue button, lives above them. The loader's steps advance and draw its bar
// (TGame::MoveBar), and a screen that loads for a while shows its "loading" picture.
class ILoadingDisplay {
  public:
    virtual ~ILoadingDisplay() = default;
    // One step of the bar.
    virtual int Progress() = 0;
    // True when the bar's next picture is due: one a frame of the display at most; the
    // full bar always.
    virtual bool BarFrameDue() = 0;
    // The whole loading screen into the back buffer.
    virtual void Draw() = 0;
    // The "loading" picture; present 1 clears first and presents the frame.
    virtual int DrawLoading(int present) = 0;
    // Moves the "loading" picture's centre to height y.
    virtual void SetLoadingY(int y) = 0;
};
