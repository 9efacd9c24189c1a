#pragma once
#include <functional>
#include <memory>

class TParticle;

// One step of a particle's timeline: how it moves, fades, spins and scales
// while the step lasts, and what to call when the step ends.
class TParticlePhase {
  public:
    virtual ~TParticlePhase() = default;
    float Length = 0.0f; // ticks
    int Hidden = 0;
    float dx = 0.0f, dy = 0.0f;
    bool SetCoords = false;
    float SetX = 0.0f, SetY = 0.0f;
    float xgravity = 0.0f, ygravity = 0.0f;
    float FadeInMS = 0.0f, FadeSustainMS = 0.0f, FadeMS = 0.0f;
    int DoRotate = 0;
    float RotationSpeed = 0.0f;
    bool SetAngle = false;
    float Angle = 0.0f;
    int DoScale = 0;
    float ScaleSpeed = 0.0f;
    float Scale = 0.0f;
    int Alpha = -1;
    std::function<void(TParticle&)> UserFunction;

    void SetFade(int inMs, int sustainMs, int outMs) {
        FadeInMS = float(inMs);
        FadeSustainMS = float(sustainMs);
        FadeMS = float(outMs);
    }
};

using TParticlePhasePtr = std::shared_ptr<TParticlePhase>;
