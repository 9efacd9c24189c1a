/*
 * Init stores both pictures and starts a timeline, Manage advances it by a tick, and Draw only
 * reads it to choose the second picture's alpha.
 */
#include "toolkit/CrossFade.h"

#include "platform/Backend.h"

std::unique_ptr<TCrossFade> TCrossFade::Create(TGameImagePtr image1, TGameImagePtr image2, int ms) {
    auto c = std::make_unique<TCrossFade>();
    c->Init(std::move(image1), std::move(image2), ms);
    return c;
}

void TCrossFade::Draw() {
    if (!plat::hasBackend()) return;
    plat::Renderer& r = plat::backend().renderer();
    r.setBlend(plat::Blend::Solid);
    if (Image1 && Image1->image) r.drawImage(*Image1->image, X1, Y1, 0);
    r.setBlend(plat::Blend::Alpha);
    // Without a timeline the second picture is drawn fully opaque.
    r.setAlpha(Anim ? Anim->GetRatioInv() : 1.0f);
    if (Image2 && Image2->image) r.drawImage(*Image2->image, X2, Y2, 0);
    // Alpha is renderer state, so it goes back to opaque or later drawing would inherit the fade.
    r.setAlpha(1.0f);
}

void TCrossFade::Init(TGameImagePtr image1, TGameImagePtr image2, int ms) {
    Image1 = std::move(image1);
    Image2 = std::move(image2);
    Anim = TAnimation::Create(ms);
    Anim->Start();
}

int TCrossFade::Manage() {
    return Anim ? Anim->Manage() : 0;
}

void TCrossFade::SetImage1Coords(float x, float y) {
    X1 = x;
    Y1 = y;
}

void TCrossFade::SetImage2Coords(float x, float y) {
    X2 = x;
    Y2 = y;
}
