#include "play/SlowMotion.h"

#include "app/Game.h"

namespace {

float& Factor() {
    return Game.FixedRateLogic.DeltaMultiplier;
}

// Ticks of the normal rate in `ms`.
float Steps(float ms) {
    const float perTick = 1000.0f / float(Game.FixedRateLogic.FramerateDefault);
    return ms / perTick;
}

void ApplyFactor() {
    Game.FixedRateLogic.SetDelta(Game.FixedRateLogic.FullDelta);
}

} // namespace

bool TSlowMotion::IsActive() const {
    return Factor() != 1.0f || Direction != 0;
}

int TSlowMotion::Manage() {
    if (Direction == 0) return 0;
    int result = 0;
    float& f = Factor();
    // A ramp toward the factor it already has (or past it) ends at once; otherwise a
    // second pill during a speed-up would leave a ramp that never ends.
    if (Direction > 0) {
        if (f < Target) f += Speed;
        if (f >= Target) {
            f = Target;
            Direction = 0;
            result = 1;
        }
    } else {
        if (f > Target) f -= Speed;
        if (f <= Target) {
            f = Target;
            Direction = 0;
            result = -1;
        }
    }
    ApplyFactor();
    return result;
}

void TSlowMotion::Reset() {
    Factor() = 1.0f;
    ApplyFactor();
    Direction = 0;
    Target = 1.0f;
    Speed = 0.0f;
}

void TSlowMotion::StartSlowDown(float target, float ms) {
    Target = target;
    const float steps = Steps(ms);
    Speed = steps > 0.0f ? (Factor() - target) / steps : 0.0f;
    Direction = -1;
}

void TSlowMotion::StartSpeedUp(float target, float ms) {
    Target = target;
    const float steps = Steps(ms);
    Speed = steps > 0.0f ? (target - Factor()) / steps : 0.0f;
    Direction = 1;
}
