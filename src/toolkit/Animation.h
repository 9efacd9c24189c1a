#pragma once
#include <array>
#include <memory>

// A timeline of one or more phases counted in logic ticks, with cycling,
// ping-pong and holding at the end; owners read it back as a ratio or a frame.
class TAnimation {
  public:
    static constexpr int MAX_PHASES = 50;

    int Active = 0;
    int LoopTotal = 0;
    float Counter = 0.0f;
    int CurrentPhase = 0;
    int Finished = 0;
    int TotalPhases = 1;
    int Cycle = 0;
    int Direction = 1;
    std::array<float, MAX_PHASES> Length{};
    int LeaveActive = 0;
    int PingPong = 0;
    int Reverse = 0;
    int OriginalReverse = 0;
    int LoopCount = 0;

    int AddPhase(int ms);
    static std::shared_ptr<TAnimation> Create(int ms, int leaveActive, int reverse, int cycle, int pingPong);
    int Clear();
    int EndAnim();
    int GetAnimFrame(int frames) const;
    int GetAnimFrameProper(int frames) const;
    float GetRatio() const;
    float GetRatioSine() const;
    float GetRatioSine180() const;
    float GetRatioInv() const;
    float GetRatioInvSine() const;
    float GetRatioInvSine180() const;
    int Init(int ms, int leaveActive, int reverse, int cycle, int pingPong);
    int InsertPhase(int ms, int index);
    int Manage();
    int Reset();
    int Start();
    int Stop();
};

using TAnimationPtr = std::shared_ptr<TAnimation>;

// The sprite frame rule shared by sprites and animations: which of `frames`
// frames a counter between 0 and `length` shows, counting up (dir 1) or down (dir 0).
int FrameForCounter(float counter, float length, int frames, int countsUp);
