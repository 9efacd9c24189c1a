/*
 * Loops a strip of frames on a repeating timer: Load makes both, Start sets the timer going,
 * Manage advances it and Draw shows the frame it stands at. Before Load and after Kill, Draw shows
 * nothing and Frame gives 0.
 */
#include "flow/front/TitleBlades.h"

#include "app/ErrorReport.h"
#include "app/Game.h"
#include "platform/Backend.h"

void TTitleBlades::DecodeAhead() {
    DecodePictureAhead(Game.ImagePath + File);
}

void TTitleBlades::Load() {
    BladesImage =
        TGameImage::CreateAuto(Game.ImagePath + File, FrameW, FrameH, 0, Frames, plat::IMG_DEFAULT_FLAGS, 0);
    // 280 ms over 7 frames comes to 40 ms a frame.
    BladesAnim = TAnimation::Create(TurnMs, {.Cycle = true});
}

void TTitleBlades::Precache() const {
    if (BladesImage) BladesImage->Precache();
}

void TTitleBlades::Kill() {
    BladesImage.reset();
    BladesAnim.reset();
}

void TTitleBlades::Start() {
    if (BladesAnim) BladesAnim->Start();
}

void TTitleBlades::Manage() {
    if (BladesAnim) BladesAnim->Manage();
}

int TTitleBlades::Frame() const {
    return BladesAnim ? BladesAnim->GetAnimFrame(Frames) : 0;
}

void TTitleBlades::Draw() const {
    if (!BladesImage || !BladesImage->image || !plat::hasBackend()) return;
    plat::backend().renderer().drawImage(*BladesImage->image, X, Y, Frame());
}
