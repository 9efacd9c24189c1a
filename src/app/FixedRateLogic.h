#pragma once
#include <vector>

#include "app/PartOf.h"
#include "app/TrackingVar.h"

class TGameWindow;

// The logic timer: works out how many 5 ms ticks each frame runs, so that the
// game advances in equal steps whatever the frame rate. It watches the window (a
// moved window restarts it, vertical sync steadies it) and the fast mode flag.
class TFixedRateLogic : public TTrackingVar {
  public:
    TFixedRateLogic(TGameWindow& window, const bool& fast) : window_(window), fast_(fast) {}

    int FramerateDefault = 200;
    float Framerate = 200.0f;
    double LastTime = 0;
    double TmpMS = 0;
    double NumTicks = 0;
    double LastNumTicks = 0;
    float MS = 0;
    float DeltaMultiplier = 1.0f;
    float FullDelta = 0;
    int Threshold = 50;
    bool JitterCorrection = true;
    int HistorySize = 1;
    int HistorySizeMax = 50;
    std::vector<int> History;
    int HistoryCounter = 0;
    int First = 0;
    int FirstMax = 5;
    bool IgnoreHistoryOnSpeedChange = true;

    void Init() override;
    void Create();
    void CalcMS();
    void SetThreshold(int ms);
    void Calc();
    void SetDelta(float step);
    void SetDefaultFramerate(int ticksPerSecond);
    void HistoryClear();

  private:
    TPartOf<TGameWindow> window_;
    TPartOf<const bool> fast_;
};
