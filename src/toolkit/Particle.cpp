/*
 * Drives a particle through one tick in Move and shows it in Draw. Move works in a fixed order:
 * delay, phases, movement, destination, bounds, fade, rotation, scale, life, then the attached
 * generator. A phase loads its settings into the same fields that this order reads, so phases and
 * direct settings act alike. Every way of dying goes through Kill, which runs its effects once and
 * leaves the list.
 */
#include "toolkit/Particle.h"

#include <cmath>

#include "app/Game.h"
#include "platform/Backend.h"
#include "toolkit/ParticleList.h"

TParticlePtr TParticle::CreateSpecial(const TGameImagePtr& img, float px, float py,
                                      const TParticleOptions& o) {
    auto p = std::make_shared<TParticle>();
    p->SetImage(img);
    p->SetPosition(px, py);
    p->dx = o.Dx;
    p->dy = o.Dy;
    p->ygravity = o.Gravity;
    if (o.LifeMs > 0.0f) p->LifeCounter = Game.CalcAnimLengthFromFloat(o.LifeMs);
    // With FadeIn at 0 a positive counter means fading out, so the fade starts at once; a zero
    // length never starts one.
    p->FadeLength = p->FadeCounter = Game.CalcAnimLength(int(o.FadeMs));
    if (p->FadeLength > 0.0f) p->UseAlpha = true;
    p->DoLightBlend = int(o.LightBlend);
    p->DoRotate = o.Rotate;
    p->RotationSpeed = o.RotationSpeed;
    p->ScaleX = p->ScaleY = o.Scale;
    if (o.ScaleSpeed != 0.0f) {
        p->ScaleXSpeed = p->ScaleYSpeed = o.ScaleSpeed;
        p->DoScale = 1;
    }
    p->active = 1;
    return p;
}

void TParticle::SetDelay(int ms) {
    DelayCounter = Game.CalcAnimLength(ms);
}

TParticlePhasePtr TParticle::AddPhase(int ms) {
    if (!PhaseList) PhaseList = std::make_shared<std::vector<TParticlePhasePtr>>();
    auto ph = std::make_shared<TParticlePhase>();
    ph->Length = Game.CalcAnimLength(ms);
    PhaseList->push_back(ph);
    return ph;
}

void TParticle::StartPhases() {
    if (PhaseList && !PhaseList->empty()) {
        phaseIndex_ = 0;
        ApplyPhase(PhaseList->front());
    }
}

void TParticle::ApplyPhase(const TParticlePhasePtr& phase) {
    if (!phase) return;
    PhaseCounter = 0.0f;
    CurrentPhase = phase;
    if (PhaseList) {
        // A phase can be applied out of turn, so its place is looked up and the timeline goes on
        // from there. If it is listed twice the last place counts, and if it is not listed the
        // index stays.
        for (std::size_t i = 0; i < PhaseList->size(); ++i)
            if ((*PhaseList)[i] == phase) phaseIndex_ = i;
    }
    Hidden = phase->Hidden;
    dx = phase->dx;
    dy = phase->dy;
    if (phase->SetCoords) {
        x = phase->SetX;
        y = phase->SetY;
    }
    xgravity = phase->xgravity;
    ygravity = phase->ygravity;
    SetFade(int(phase->FadeInMS), int(phase->FadeSustainMS), int(phase->FadeMS));
    DoRotate = phase->DoRotate;
    RotationSpeed = phase->RotationSpeed;
    DoScale = phase->DoScale;
    ScaleXSpeed = ScaleYSpeed = phase->ScaleSpeed;
    if (phase->Scale != 0.0f) ScaleX = ScaleY = phase->Scale;
    // Comes after SetFade, which may set Alpha to 0. Draw replaces this value while FadeCounter is
    // positive.
    if (phase->Alpha != -1) Alpha = float(phase->Alpha);
    if (phase->SetAngle) Rotation = phase->Angle;
}

// The stages follow one another: with 10, 5 and 20 ticks, alpha rises for 10, holds for 5 and
// falls for 20. FadeCounter serves both the rise and the fall, and FadeIn tells which one is
// running.
void TParticle::SetFade(int inMs, int sustainMs, int outMs) {
    if (inMs > 0) {
        FadeIn = 1.0f;
        UseAlpha = true;
        Alpha = 0.0f;
    } else {
        FadeIn = 0.0f;
    }
    FadeInLength = Game.CalcAnimLength(inMs);
    FadeSustainCounter = Game.CalcAnimLength(sustainMs);
    FadeLength = Game.CalcAnimLength(outMs);
    if (FadeIn != 0.0f) {
        FadeCounter = 0.0f;
    } else {
        FadeCounter = FadeLength;
        UseAlpha = true;
    }
}

bool TParticle::ManagePhases() {
    // A timeline that was never started has nothing to run.
    if (!PhaseList || PhaseList->empty() || !CurrentPhase) return true;
    PhaseCounter += Delta;
    if (PhaseCounter < CurrentPhase->Length) return true;
    // Keeps the phase alive while its own function runs, as that function may drop the list or
    // apply another phase.
    TParticlePhasePtr ended = CurrentPhase;
    if (ended->UserFunction) ended->UserFunction(*this);
    // A function that calls KillPhases also ends the particle, because Move kills it on false.
    if (killed_ || !PhaseList) return false;
    if (phaseIndex_ + 1 >= PhaseList->size()) return false;
    // Time beyond the phase's end is not carried over, since ApplyPhase restarts the counter at 0.
    ApplyPhase((*PhaseList)[phaseIndex_ + 1]);
    return true;
}

void TParticle::KillPhases() {
    PhaseList = nullptr;
    CurrentPhase = nullptr;
    PhaseCounter = 0.0f;
    phaseIndex_ = 0;
}

void TParticle::HoldSelf(TParticlePtr& self) {
    // Without a shared_ptr owner shared_from_this would throw, so such a particle goes on unheld.
    if (!self && !weak_from_this().expired()) self = std::static_pointer_cast<TParticle>(shared_from_this());
}

int TParticle::Move() {
    // Callbacks and kills may drop the last other reference: each takes hold first. Taken only
    // then, since most particles of a tick run none of them.
    TParticlePtr self;

    if (DelayCounter > 0.0f) {
        DelayCounter -= Delta;
        // While waiting, nothing below runs, so life and fade do not count down yet.
        if (DelayCounter > 0.0f) {
            Hidden = 1;
            return 1;
        }
        DelayCounter = 0.0f;
        Hidden = 0;
        // Phases start before the callback, so DelayFinished can override what the first phase has
        // set.
        if (PhaseList) StartPhases();
        if (DelayFinished) {
            HoldSelf(self);
            DelayFinished(*this);
        }
    }

    if (PhaseList) {
        HoldSelf(self);
        if (!ManagePhases()) {
            Kill();
            return 0;
        }
    }

    if (UserMove) {
        HoldSelf(self);
        UserMove(*this);
    } else if (UpdateOriginalCoords) {
        MoveOriginalCoords();
    } else {
        TSprite::Move();
    }

    if (DestinationReached) {
        // Tests for at or past the target in the direction of travel: with dx 3, x going from 98
        // to 101 passes a DestX of 100. A speed of 0 is treated as negative. The callback stays
        // set, so it can run again on later ticks.
        bool h = (dx <= 0.0f && x <= float(DestX)) || (dx > 0.0f && x >= float(DestX));
        bool v = (dy <= 0.0f && y <= float(DestY)) || (dy > 0.0f && y >= float(DestY));
        if (h && v) {
            HoldSelf(self);
            DestinationReached(*this);
        }
    }

    if (!NoOutOfBounds && OutOfBounds()) {
        HoldSelf(self);
        Kill();
        return 0;
    }

    // Only one fade stage advances in a tick. With no fade-out length the particle stays opaque
    // after its rise and is not killed by fading.
    if (FadeIn != 0.0f) {
        FadeCounter += Delta;
        if (FadeCounter >= FadeInLength) {
            FadeCounter = FadeLength;
            FadeIn = 0.0f;
            Alpha = 1.0f;
        }
    } else if (FadeSustainCounter > 0.0f) {
        FadeSustainCounter -= Delta;
        if (FadeSustainCounter <= 0.0f) {
            FadeSustainCounter = 0.0f;
            FadeCounter = FadeLength;
        }
    } else if (FadeCounter > 0.0f) {
        FadeCounter -= Delta;
        if (FadeCounter <= 0.0f) {
            Alpha = 0.0f;
            if (KillOnFade) {
                HoldSelf(self);
                Kill();
            }
        }
    }

    if (DoRotate > 0) {
        Rotation += RotationSpeed * Delta;
        // One correction is enough while a tick turns less than a full circle: 355 plus 10 becomes
        // 5.
        if (Rotation >= 360.0f) Rotation -= 360.0f;
    } else if (DoRotate < 0) {
        Rotation -= RotationSpeed * Delta;
        if (Rotation < 0.0f) Rotation += 360.0f;
    }

    if (DoScale == 1) {
        ScaleX += ScaleXSpeed * Delta;
        ScaleY += ScaleYSpeed * Delta;
        if (ScaleX <= 0.0f || ScaleY <= 0.0f) {
            HoldSelf(self);
            Kill();
        }
    }

    if (LifeCounter > 0.0f) {
        LifeCounter -= Delta;
        if (LifeCounter <= 0.0f) {
            HoldSelf(self);
            Kill();
        }
    }

    // Kill clears the generator, so a particle that died earlier in this tick emits nothing more.
    if (ParticleGenerator) {
        HoldSelf(self);
        ParticleGenerator->Manage();
    }
    return 1;
}

int TParticle::Draw() {
    if (active == 0 || Hidden == 1) return 0;
    // Alpha follows the counter, so 5 left of 20 gives 0.25. At 0 the value set elsewhere stands.
    if (FadeCounter > 0.0f) {
        if (FadeIn != 0.0f)
            Alpha = FadeInLength > 0.0f ? FadeCounter / FadeInLength : 1.0f;
        else
            Alpha = FadeLength > 0.0f ? FadeCounter / FadeLength : 1.0f;
    }
    plat::Renderer* r = plat::hasBackend() ? &plat::backend().renderer() : nullptr;
    if (DoLightBlend && r) r->setBlend(plat::Blend::Light);
    TSprite::Draw();
    if (DoLightBlend && r) r->setBlend(plat::Blend::Alpha);
    return 1;
}

void TParticle::Kill() {
    // Several paths can kill a particle in one tick; its effects must run once.
    if (killed_) return;
    killed_ = true;
    // Leaving the list may drop the last reference while members are still used below.
    TParticlePtr self;
    if (!weak_from_this().expired()) self = std::static_pointer_cast<TParticle>(shared_from_this());
    TSprite::Kill();
    // Runs before the list, generator and data are let go, so the callback can still use them.
    if (UserKill) UserKill(*this);
    active = 0;
    if (Particles) {
        TParticleList* list = Particles;
        Particles = nullptr;
        list->Remove(this);
    }
    ParticleGenerator = nullptr;
    if (AttachedParticle) {
        // With KillAttachedParticle off, the attached particle is only released and lives on if
        // something else holds it.
        TParticlePtr attached = AttachedParticle;
        AttachedParticle = nullptr;
        if (KillAttachedParticle) attached->Kill();
    }
    DataObject = nullptr;
}
