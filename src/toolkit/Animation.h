#pragma once
#include <array>
#include <memory>

// How an animation runs: by default it counts down once from its length, then stops.
struct TAnimationOptions {
    bool LeaveActive = false; // stays active at its end, holding the last phase
    bool Reverse = false;     // counts up from 0 instead of down from its length
    bool Cycle = false;       // starts over at its end
    bool PingPong = false;    // a cycling animation turns back at each end instead
};

// A timeline of one or more phases counted in logic ticks, with cycling,
// ping-pong and holding at the end; owners read it back as a ratio or a frame.
class TAnimation {
  public:
    static constexpr int MAX_PHASES = 50;

    bool Active = false;
    int LoopTotal = 0;
    float Counter = 0.0f;
    int CurrentPhase = 0;
    bool Finished = false;
    int TotalPhases = 1;
    bool Cycle = false;
    int Direction = 1;
    std::array<float, MAX_PHASES> Length{};
    bool LeaveActive = false;
    bool PingPong = false;
    bool Reverse = false;
    bool OriginalReverse = false;
    int LoopCount = 0;

    void AddPhase(int ms);
    static std::shared_ptr<TAnimation> Create(int ms, TAnimationOptions options = {});
    void Clear();
    // Ends the phase; true when the whole animation is over (it does not cycle on).
    bool EndAnim();
    int GetAnimFrame(int frames) const;
    int GetAnimFrameProper(int frames) const;
    float GetRatio() const;
    float GetRatioSine() const;
    float GetRatioSine180() const;
    float GetRatioInv() const;
    float GetRatioInvSine() const;
    float GetRatioInvSine180() const;
    void Init(int ms, TAnimationOptions options = {});
    void InsertPhase(int ms, int index);
    // One tick; true in the tick a phase ends.
    bool Manage();
    void Reset();
    void Start();
    bool Stop();
};

using TAnimationPtr = std::shared_ptr<TAnimation>;

// The sprite frame rule shared by sprites and animations: which of `frames`
// frames a counter between 0 and `length` shows, counting up (dir 1) or down (dir 0).
int FrameForCounter(float counter, float length, int frames, int countsUp);
