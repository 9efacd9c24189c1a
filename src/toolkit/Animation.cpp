/*
 * Times animations made of one or more phases. Counter runs from the phase's length down to zero,
 * or from zero up when Reverse is set, and Manage moves it by Delta. At a phase's end EndAnim
 * picks the next phase, a new loop, a turn or the finish, while the ratio and frame getters just
 * read Counter. Init sets the lengths and options, but nothing moves until Start.
 */
#include "toolkit/Animation.h"

#include <cmath>

#include "app/Game.h"

namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
float SinDeg(float deg) {
    return std::sin(deg * kDegToRad);
}
} // namespace

// Either way of counting gives frames rising from 0. With length 10 and 4 frames, counting down,
// counter 10 gives 0, counter 4 gives 2, and counter 0 gives 4, which is clamped to 3.
int FrameForCounter(float counter, float length, int frames, int countsUp) {
    if (frames < 1) return 0;
    float ratio = length != 0.0f ? counter / length : 0.0f;
    int f =
        countsUp ? int(std::floor(ratio * float(frames))) : int(std::floor((1.0f - ratio) * float(frames)));
    if (f < 0) f = 0;
    if (f > frames - 1) f = frames - 1;
    return f;
}

void TAnimation::AddPhase(int ms) {
    // The table is fixed; extra phases beyond it are dropped rather than written past its end.
    if (TotalPhases >= MAX_PHASES) return;
    Length[TotalPhases] = Game.CalcAnimLength(ms);
    TotalPhases += 1;
}

std::shared_ptr<TAnimation> TAnimation::Create(int ms, TAnimationOptions options) {
    auto a = std::make_shared<TAnimation>();
    a->Init(ms, options);
    return a;
}

void TAnimation::Clear() {
    auto keep = Length;
    *this = TAnimation{};
    Length = keep;
}

bool TAnimation::EndAnim() {
    CurrentPhase += Direction == 1 ? 1 : -1;
    if (CurrentPhase >= TotalPhases || CurrentPhase < 0) {
        LoopCount += 1;
        bool goOn = Cycle && !(LoopTotal > 0 && LoopCount == LoopTotal);
        if (goOn && PingPong) {
            if (Direction == 1) {
                // The overshoot is carried into the way back: -0.3 becomes 0.3. On the other turn,
                // 10.4 with a length of 10 becomes 9.6.
                Counter = -Counter;
                Reverse = true;
                Direction = 0;
                CurrentPhase = TotalPhases - 1;
            } else {
                Counter = 2.0f * Length[0] - Counter;
                Reverse = false;
                Direction = 1;
                CurrentPhase = 0;
            }
            return false;
        }
        if (goOn) {
            CurrentPhase = 0;
        } else {
            Finished = 1;
            if (LeaveActive) {
                CurrentPhase = TotalPhases - 1;
                Counter = Reverse ? Length[CurrentPhase] : 0.0f;
            } else {
                // A reversed run also ends at zero here, so its ratio drops back to its starting
                // value; LeaveActive holds the end value instead.
                Counter = 0.0f;
                CurrentPhase = 0;
                Active = 0;
            }
            return true;
        }
    }
    // Reads the length after CurrentPhase has moved, so the new phase starts at its own full
    // length.
    Counter = !Reverse ? Length[CurrentPhase] : 0.0f;
    return false;
}

int TAnimation::GetAnimFrame(int frames) const {
    float len = std::trunc(Length[CurrentPhase]);
    return FrameForCounter(Counter, len, frames, Reverse);
}

int TAnimation::GetAnimFrameProper(int frames) const {
    int f = GetAnimFrame(frames);
    // Flips the rising frames of a reversed run, so 4 frames play 3 to 0.
    return Reverse ? frames - f - 1 : f;
}

float TAnimation::GetRatio() const {
    float len = Length[CurrentPhase];
    return len != 0.0f ? Counter / len : 0.0f;
}
float TAnimation::GetRatioSine() const {
    return SinDeg(GetRatio() * 90.0f);
}
float TAnimation::GetRatioSine180() const {
    return 0.5f + SinDeg((GetRatio() - 0.5f) * 180.0f) / 2.0f;
}
float TAnimation::GetRatioInv() const {
    return 1.0f - GetRatio();
}
float TAnimation::GetRatioInvSine() const {
    return SinDeg((1.0f - GetRatio()) * 90.0f);
}
float TAnimation::GetRatioInvSine180() const {
    return 0.5f + SinDeg((GetRatioInv() - 0.5f) * 180.0f) / 2.0f;
}

void TAnimation::Init(int ms, TAnimationOptions options) {
    Length[0] = Game.CalcAnimLength(ms);
    CurrentPhase = 0;
    Finished = 0;
    TotalPhases = 1;
    Cycle = options.Cycle;
    LeaveActive = options.LeaveActive;
    PingPong = options.PingPong;
    Reverse = options.Reverse;
    OriginalReverse = options.Reverse;
    Direction = 1;
    LoopCount = 0;
}

void TAnimation::InsertPhase(int ms, int index) {
    if (TotalPhases >= MAX_PHASES || index < 0 || index > TotalPhases) return;
    // Shifts from the top down, so no length is overwritten before it is copied.
    for (int i = TotalPhases; i > index; --i)
        Length[i] = Length[i - 1];
    Length[index] = Game.CalcAnimLength(ms);
    TotalPhases += 1;
}

// True at the end of each phase or loop, not only at the finish; Finished tells those apart.
bool TAnimation::Manage() {
    if (!Active) return false;
    if (!Reverse) {
        Counter -= Delta;
        if (Counter <= 0.0f) {
            EndAnim();
            return true;
        }
    } else {
        Counter += Delta;
        if (Counter > Length[CurrentPhase]) {
            EndAnim();
            return true;
        }
    }
    return false;
}

void TAnimation::Reset() {
    Counter = 0.0f;
    Start();
}

void TAnimation::Start() {
    if (PingPong) Reverse = OriginalReverse;
    if (Reverse) {
        Counter = 0.0f;
    } else if (Counter <= 0.0f) {
        Counter = Length[CurrentPhase];
    }
    Active = 1;
    CurrentPhase = 0;
    Finished = 0;
    Direction = 1;
    LoopCount = 0;
}

bool TAnimation::Stop() {
    // Goes to the last phase in the running direction, so EndAnim steps past the end. A cycling
    // animation may therefore loop on and return false.
    CurrentPhase = Direction == 1 ? TotalPhases - 1 : 0;
    return EndAnim();
}
