#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "toolkit/ParticleGenerator.h"
#include "toolkit/ParticlePhase.h"
#include "toolkit/Sprite.h"

class TParticleList;
class TParticle;
using TParticlePtr = std::shared_ptr<TParticle>;

// How a new particle flies, fades, spins and grows; all but Scale start at nothing.
struct TParticleOptions {
    float Dx = 0.0f, Dy = 0.0f; // pixels a tick
    float Gravity = 0.0f;       // added to Dy every tick
    float FadeMs = 0.0f;        // fades out over this long; 0: no fade
    bool LightBlend = false;    // drawn additively
    int Rotate = 0;             // 1 turns one way, -1 the other, 0 not at all
    float RotationSpeed = 0.0f;
    float Scale = 1.0f;
    float ScaleSpeed = 0.0f; // added to the scale every tick
    float LifeMs = 0.0f;     // killed after this long; 0: lives on
    bool AddFirst = false;   // TParticleList::AddNew: drawn before (under) the list's others
};

// A short-lived sprite that flies, fades, spins and scales, may wait hidden
// for a delay and run a timeline of phases, and reports its events through
// callbacks. Board effects act in those callbacks, in step with the picture.
class TParticle : public TSprite {
  public:
    using Callback = std::function<void(TParticle&)>;

    TParticleList* Particles = nullptr; // the list holding it; not owned
    int Hidden = 0;
    float LifeCounter = 0.0f;
    float FadeIn = 0.0f;
    float FadeSustainCounter = 0.0f;
    float FadeCounter = 0.0f;
    float FadeInLength = 0.0f;
    float FadeLength = 0.0f;
    int DoLightBlend = 0;
    int DoRotate = 0;
    int DoScale = 0;
    int Data1 = 0, Data2 = 0, Data3 = 0;
    std::shared_ptr<void> DataObject;
    float FloatData1 = 0.0f;
    std::shared_ptr<std::vector<TParticlePhasePtr>> PhaseList;
    TParticlePhasePtr CurrentPhase;
    float PhaseCounter = 0.0f;
    bool NoOutOfBounds = false;
    bool KillOnFade = true;
    bool KillAfterAnim = false;
    float DelayCounter = 0.0f;
    Callback DelayFinished;
    bool UpdateOriginalCoords = false;
    Callback UserMove;
    Callback DestinationReached;
    int DestX = 0, DestY = 0;
    Callback UserKill;
    TParticleGeneratorPtr ParticleGenerator;
    TParticlePtr AttachedParticle;
    bool KillAttachedParticle = true;

    static TParticlePtr CreateSpecial(const TGameImagePtr& image, float x, float y,
                                      const TParticleOptions& o);
    void SetDelay(int ms);
    TParticlePhasePtr AddPhase(int ms);
    void StartPhases();
    void ApplyPhase(const TParticlePhasePtr& phase);
    void SetFade(int inMs, int sustainMs, int outMs);
    bool ManagePhases(); // false once the timeline has ended (the particle is to go)
    void KillPhases();
    int Move() override;
    int Draw() override;
    void Kill() override;

    // True once Kill has run; a second Kill changes nothing and calls nothing.
    bool Killed() const { return killed_; }

  private:
    friend class TParticleList;
    // Holds this particle alive through the rest of Move once a callback or a kill may drop it.
    void HoldSelf(TParticlePtr& self);

    bool killed_ = false;
    std::size_t phaseIndex_ = 0;
    // The list entry holding it, so that taking it out does not search the list.
    TParticleList* entryList_ = nullptr;
    bool entryFront_ = false;
    std::size_t entryIndex_ = 0;
};
