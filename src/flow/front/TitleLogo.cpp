/*
 * Turns a sine counter into the logo's scale. Load makes the counter, but Manage leaves it still
 * until Boing sets the flag; Draw then applies the scale to a sprite it only borrows.
 */
#include "flow/front/TitleLogo.h"

#include "app/BitmapFont.h"
#include "app/TextDraw.h"
#include "flow/GameVersion.h"
#include "platform/Backend.h"

void TTitleLogo::Load() {
    LogoAnim = TSineCounter::Create(0.0f, 120.0f, 2.0f, 1);
    AnimateLogo = false;
}

void TTitleLogo::Kill() {
    LogoAnim.reset();
    AnimateLogo = false;
}

void TTitleLogo::Boing() {
    AnimateLogo = true;
}

void TTitleLogo::Manage() {
    if (AnimateLogo && LogoAnim) LogoAnim->Manage();
}

// At 90 degrees the sine is 1 and the scale peaks at 1.1547; at 120 it is 0.866, and 0.866 *
// 1.1547 gives 1.
float TTitleLogo::Scale() const {
    // Before the bounce has begun the counter stands at 0 and the logo is not shown yet.
    if (LogoAnim && LogoAnim->Active == 1) return LogoAnim->ratio * Overshoot;
    return 1.0f;
}

void TTitleLogo::Draw(TSprite* logo, const std::shared_ptr<TBitmapFont>& versionFont) const {
    if (!logo || !plat::hasBackend()) return;
    plat::Renderer& r = plat::backend().renderer();
    const float scale = Scale();
    logo->SetScaleXY(scale, scale);
    logo->Draw();
    logo->SetScaleXY(1.0f, 1.0f);
    if (!versionFont) return;
    SetTextShadow(3.0f, 3.0f, 0.4f);
    // Capped, since the scale passes 1 in the overshoot. TextAlpha outlives this call, so it is
    // put back to 1 below.
    TextAlpha = scale > 1.0f ? 1.0f : scale;
    r.setScale(0.6f, 0.6f);
    r.setColor(38, 58, 120);
    versionFont->DrawAligned(VersionText, logo->x - 116.0f, logo->y + float(logo->h) - 131.0f, 0,
                             {.RoundX = true, .RoundY = true, .Shadow = true});
    r.setScale(1.0f, 1.0f);
    r.setColor(255, 255, 255);
    TextAlpha = 1.0f;
}
