/*
 * Plays a strip of frames once on request. Open starts the timer, Manage advances it, UpdateFrame
 * stores the frame and Draw shows only that stored frame, so a tick should call them in this
 * order.
 */
#include "flow/front/TitleDoors.h"

#include "app/ErrorReport.h"
#include "app/Game.h"
#include "platform/Backend.h"

void TTitleDoors::DecodeAhead() {
    DecodePictureAhead(Game.ImagePath + File);
}

void TTitleDoors::Load() {
    DoorsImage =
        TGameImage::CreateAuto(Game.ImagePath + File, FrameW, FrameH, 0, Frames, plat::IMG_DEFAULT_FLAGS, 0);
    // LeaveActive keeps Opening true after the 600 ms, so the menu stays locked.
    DoorAnim = TAnimation::Create(OpenMs, {.LeaveActive = true});
    DoorsFrame = 0;
}

void TTitleDoors::Precache() const {
    if (DoorsImage) DoorsImage->Precache();
}

void TTitleDoors::Kill() {
    DoorsImage.reset();
    DoorAnim.reset();
    DoorsFrame = 0;
}

void TTitleDoors::Open() {
    if (DoorAnim) DoorAnim->Start();
}

bool TTitleDoors::Manage() {
    return DoorAnim && DoorAnim->Manage() == 1;
}

void TTitleDoors::UpdateFrame() {
    if (!DoorAnim) return;
    DoorsFrame = DoorAnim->GetAnimFrame(Frames);
}

void TTitleDoors::Draw() const {
    if (!DoorsImage || !DoorsImage->image || !plat::hasBackend()) return;
    plat::backend().renderer().drawImage(*DoorsImage->image, X, Y, DoorsFrame);
}
