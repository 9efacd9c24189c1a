#pragma once
#include "app/DebugVar.h"
#include "app/FPSCounter.h"
#include "app/PartOf.h"

class TGame;
class TBitmapFont;

// The debug panel and the timing values of the frame loop. A part of the application
// object, which it is made with.
class TGameDebug {
  public:
    explicit TGameDebug(TGame& game);
    TGameDebug(const TGameDebug&) = delete;
    TGameDebug& operator=(const TGameDebug&) = delete;
    TGameDebug& operator=(TGameDebug&&) noexcept;
    ~TGameDebug();

    int Debug = 0;
    TBitmapFont* DebugImageFont = nullptr;
    int DebugImageFontGap = 12;
    bool DebugShadow = true;
    int DebugShowFPSOnly = 0;
    float DebugPanel = 0.4f;
    int Debug1 = 0, Debug2 = 0;
    float Debug3 = 0.0f, Debug4 = 0.0f;
    int DebugDisplayX = 0, DebugDisplayY = 0;
    TDebugVar LogicTime;
    TDebugVar DrawTime;
    TDebugVar CodeTime;
    TFPSCounter FPS;
    bool GraphicPlacement = false;
    int gpX = 0, gpY = 0;
    // Names the timing values for the panel; run by the constructor.
    void DebugCreate();
    // The frame loop's measurement points: LogicTime and DrawTime Start and Calc.
    void DebugLogicStart();
    void DebugLogicCalc();
    void DebugDrawStart();
    void DebugDrawCalc();
    void DebugReset();
    void DebugPrint();
    void SetGP(int x, int y);

  private:
    TPartOf<TGame> game_;
};
