/*
 * Shows one picture through up to three stages, in, hold and out, each driven by a transition
 * effect. Create picks the first stage that has an effect; Manage then moves the slide, counts
 * time and steps to the next stage, returning true once the last is over. Draw turns the time
 * spent in the stage into a progress value that steers cross-fade, mask and dimming.
 */
#include "toolkit/Slide.h"

#include "app/Game.h"
#include "app/Utility.h"
#include "platform/Backend.h"

TSlidePtr TSlide::Create(const std::string& file, int flags, int centred, TTransitionEffectPtr in,
                         TTransitionEffectPtr hold, TTransitionEffectPtr out, const std::string& slideName) {
    auto s = std::make_shared<TSlide>();
    s->name = slideName;
    if (!file.empty()) s->Image = TGameImage::Create(file, flags, centred);
    s->InEffect = std::move(in);
    s->HoldEffect = std::move(hold);
    s->OutEffect = std::move(out);
    s->Centred = centred;
    if (centred != 0) s->CentreCoords();
    // With only a hold effect the slide starts at stage 1; with none, CurrentEffect stays null and
    // Manage reports the end at once.
    s->Stage = s->InEffect ? 0 : s->HoldEffect ? 1 : 2;
    s->CurrentEffect = s->Stage == 0 ? s->InEffect : s->Stage == 1 ? s->HoldEffect : s->OutEffect;
    return s;
}

void TSlide::CentreCoords() {
    if (!Image) return;
    x = float(ScreenWidth / 2);
    y = float(ScreenHeight / 2);
}

void TSlide::Kill() {
    Image.reset();
    LastSlide.reset();
}

void TSlide::StoreOriginalCoords() {
    ox = x;
    oy = y;
}

// Scroll speeds are subtracted, so positive ones move the picture left and up.
void TSlide::MoveBy(const TTransitionEffect& e) {
    x -= e.ScrollSpeedX * Delta;
    y -= e.ScrollSpeedY * Delta;
    scale += e.ZoomSpeed * Delta;
}

bool TSlide::Manage() {
    // A slide given no effect at all has nothing to show and is over at once.
    if (!CurrentEffect) return true;
    // A UserManage that returns 0 replaces the built-in movement; the stage's time runs on
    // regardless.
    if (!UserManage || UserManage(*this) != 0) {
        MoveBy(*CurrentEffect);
        if (CurrentEffect->EffectType == EFFECT_CROSS_FADE && LastSlide && LastSlide->CurrentEffect)
            LastSlide->MoveBy(*LastSlide->CurrentEffect);
    }
    Counter += Delta;
    if (Counter < float(CurrentEffect->Length)) return false;
    // The surplus carries over: at length 50, a counter of 50.5 starts the next stage at 0.5.
    Counter -= float(CurrentEffect->Length);
    // The next stage that has an effect; the same effect may serve in two stages.
    const TTransitionEffectPtr* stages[] = {&InEffect, &HoldEffect, &OutEffect};
    for (int next = Stage + 1; next < 3; ++next)
        if (*stages[next]) {
            Stage = next;
            CurrentEffect = *stages[next];
            return false;
        }
    return true;
}

float TSlide::Progress() const {
    // An effect shorter than a tick is over as soon as it starts.
    if (!CurrentEffect || CurrentEffect->Length <= 0) return 1.0f;
    return Counter / float(CurrentEffect->Length);
}

void TSlide::DrawMask(float size) const {
    if (!CurrentEffect || !CurrentEffect->MaskImage || !CurrentEffect->MaskImage->image ||
        !plat::hasBackend())
        return;
    plat::Renderer& r = plat::backend().renderer();
    r.setBlend(plat::Blend::Alpha);
    r.setScale(size, size);
    r.drawImage(*CurrentEffect->MaskImage->image, float(ScreenWidth / 2), float(ScreenHeight / 2), 0);
    // Scale is renderer state, so it is put back for whatever is drawn next.
    r.setScale(1.0f, 1.0f);
}

void TSlide::Draw() {
    if (!plat::hasBackend()) return;
    plat::Renderer& r = plat::backend().renderer();
    const float a = Progress();
    const int type = CurrentEffect ? CurrentEffect->EffectType : EFFECT_PLAIN;
    r.setBlend(plat::Blend::Solid);
    if (type == EFFECT_CROSS_FADE) {
        if (LastSlide) {
            if (LastSlide->Image && LastSlide->Image->image) {
                r.setScale(LastSlide->scale, LastSlide->scale);
                r.drawImage(*LastSlide->Image->image, LastSlide->x, LastSlide->y, 0);
            }
            if (LastSlide->UserDraw) {
                r.setBlend(plat::Blend::Alpha);
                LastSlide->UserDraw(*LastSlide);
            }
            r.setScale(1.0f, 1.0f);
        }
        r.setBlend(plat::Blend::Alpha);
        // Stays in force through UserDraw, so the slide's own drawing fades in with its picture:
        // at 10 of 40 ticks both get 0.25 over the previous slide.
        r.setAlpha(a);
    }
    if (Image && Image->image) {
        r.setScale(scale, scale);
        r.drawImage(*Image->image, x, y, 0);
    }
    r.setBlend(plat::Blend::Alpha);
    if (UserDraw) UserDraw(*this);
    r.setScale(1.0f, 1.0f);
    r.setAlpha(1.0f);
    if (!CurrentEffect) return;
    const TTransitionEffect& e = *CurrentEffect;
    const bool mask = e.MaskImage != nullptr;
    if (mask && (type == EFFECT_PLAIN || type == EFFECT_CROSS_FADE)) DrawMask(e.MaskEndSize);
    if (type == EFFECT_FADE_IN || type == EFFECT_FADE_OUT) {
        // A quarter of the way through, a fade-in dims by 0.75 and a fade-out by 0.25.
        const float dim = type == EFFECT_FADE_IN ? 1.0f - a : a;
        // The mask size runs linearly between its two ends: from 1 to 3, halfway gives 2.
        if (mask) DrawMask(e.MaskStartSize + a * (e.MaskEndSize - e.MaskStartSize));
        // A mask takes the place of the dimming unless the effect asks for both.
        if (!mask || e.MaskAndFade) DimScreen(dim);
    }
}
