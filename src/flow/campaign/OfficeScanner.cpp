/*
 * Runs the scanner as a chain of animations in which the end of one starts the next. SlideIn and
 * SlideOut start just the first link, and Manage, called once a tick, passes the movement on and
 * reports the steps the office has to react to. A scan is a separate animation with its own tick,
 * ManageScan. DrawScanner and BlockInput are the shared state: the first gates the screen's
 * contents, the second tells the office to hold back input. Load must come before any move, since
 * the moves use the animations unchecked.
 */
#include "flow/campaign/OfficeScanner.h"

#include <algorithm>

#include "app/Game.h"
#include "flow/campaign/OfficeSounds.h"
#include "platform/Backend.h"

namespace {

constexpr int kSlideMargin = 50;  // above the screen's top while out of sight
// Matches where DrawScanLine puts the line at ratio 0 with the scanner at rest: -7 + 108 + 46 =
// 147. Changing one of these offsets means changing this too.
constexpr int kScanLineTop = 147; // where the rising line starts revealing

TGameImagePtr picture(const std::string& file, int mid = 0) {
    auto image = TGameImage::Create(Game.ImagePath + file, plat::IMG_DEFAULT_FLAGS, mid);
    if (image) image->Precache();
    return image;
}

TGameImagePtr strip(const std::string& file, int w, int h, int frames) {
    auto image = TGameImage::CreateAuto(Game.ImagePath + file, w, h, 0, frames, plat::IMG_DEFAULT_FLAGS, 0);
    if (image) image->Precache();
    return image;
}

} // namespace

// Also advances the animation, so it must be called once a tick for each one. An animation already
// finished is not advanced again, which keeps one that stays active from reporting its end on
// every tick.
bool AnimEnded(TAnimation* a) {
    if (!a || a->Finished == 1) return false;
    return a->Manage() == 1 && a->Finished == 1;
}

void TOfficeScanner::Load() {
    ScannerImage = picture("Office/Scan-O-Matic.png");
    ScannerInnerImage = picture("Office/screen_inner.png");
    ScannerBorderImage = picture("Office/screen_border.png");
    ScannerArmImage = strip("Office/Scanner Arm.png", 500, 104, ArmFrames);
    ScannerUnfoldImage = strip("Office/Scanner Unfold.png", 264, 498, UnfoldFrames);
    ScanLineImage = picture("Office/ScanLine.png");
    ScannerSlide = TAnimation::Create(500);
    ScannerArm = TAnimation::Create(500);
    ScannerUnfold = TAnimation::Create(250);
    ScanningAnim = TAnimation::Create(1000, {.Cycle = true, .PingPong = true});
    // Two loops of the ping-pong make one scan: the first pass goes down, the second comes back
    // up.
    ScanningAnim->LoopTotal = 2;
    AilmentGaugeAnim = TAnimation::Create(300, {.LeaveActive = true});
    DrawScanner = false;
    BlockInput = false;
}

void TOfficeScanner::LoadOutline(int nibFrame) {
    // Groups count from 0 but the picture files from 1, so group 0 loads Scanner_outline_1.png.
    ScannerOutlineImage = picture("Office/Scanner_outline_" + std::to_string(nibFrame + 1) + ".png");
}

void TOfficeScanner::Kill() {
    for (TGameImagePtr* p : {&ScannerImage, &ScannerInnerImage, &ScannerBorderImage, &ScannerOutlineImage,
                             &ScannerArmImage, &ScannerUnfoldImage, &ScanLineImage})
        p->reset();
    for (TAnimationPtr* p : {&ScannerSlide, &ScannerArm, &ScannerUnfold, &ScanningAnim, &AilmentGaugeAnim})
        p->reset();
}

void TOfficeScanner::SlideIn() {
    ScannerSlide->Start();
    PlayOfficeSound(Resources, "Scanner Slide In");
    DrawScanner = false;
    BlockInput = true;
}

void TOfficeScanner::ShowAtOnce() {
    // Puts the gauge into its ended state by hand. GaugeRise gives 0 for an inactive animation, so
    // Active must be set for the gauge to show, and Finished keeps Manage from running it again.
    AilmentGaugeAnim->Active = 1;
    AilmentGaugeAnim->Counter = 0.0f;
    AilmentGaugeAnim->Finished = 1;
    DrawScanner = true;
    BlockInput = false;
}

void TOfficeScanner::SlideOut() {
    // The slide stays active after its end because SlideRatio reads an inactive slide as 1, at
    // rest: without LeaveActive the scanner would jump back into view once it had gone.
    ScannerSlide->Init(500, {.LeaveActive = true, .Reverse = true});
    ScannerArm->Init(500, {.Reverse = true});
    ScannerUnfold->Init(250, {.Reverse = true});
    AilmentGaugeAnim->Init(300, {.LeaveActive = true, .Reverse = true});
    AilmentGaugeAnim->Start();
    DrawScanner = false;
    BlockInput = true;
}

TScannerStep TOfficeScanner::Manage() {
    TScannerStep step = TScannerStep::None;
    // Opening runs slide, arm, unfold, gauge in the order of these checks, so a link started here
    // gets its first tick in the same call. Folding away runs against that order, and there a new
    // link first moves on the next tick.
    if (AnimEnded(ScannerSlide.get())) {
        if (!ScannerSlide->Reverse) {
            ScannerArm->Start();
            PlayOfficeSound(Resources, "Arm Phase1");
            step = TScannerStep::ListSettled;
        } else {
            step = TScannerStep::Closed;
        }
    }
    if (AnimEnded(ScannerArm.get())) {
        if (!ScannerArm->Reverse) {
            ScannerUnfold->Start();
            PlayOfficeSound(Resources, "Arm Phase2");
        } else {
            ScannerSlide->Start();
            PlayOfficeSound(Resources, "Scanner Slide Out");
        }
    }
    if (AnimEnded(ScannerUnfold.get())) {
        if (!ScannerUnfold->Reverse) {
            DrawScanner = true;
            BlockInput = false;
            AilmentGaugeAnim->Start();
            step = TScannerStep::Opened;
        } else {
            ScannerArm->Start();
            PlayOfficeSound(Resources, "Arm Phase1");
        }
    }
    if (AnimEnded(AilmentGaugeAnim.get()) && AilmentGaugeAnim->Reverse) {
        PlayOfficeSound(Resources, "Arm Phase2");
        ScannerUnfold->Start();
    }
    return step;
}

bool TOfficeScanner::Moving() const {
    for (const TAnimationPtr& a : {ScannerSlide, ScannerArm, ScannerUnfold})
        if (a && a->Active && a->Finished == 0) return true;
    // The gauge counts as movement, so this can still be true after Opened has been reported and
    // BlockInput cleared.
    return AilmentGaugeAnim && AilmentGaugeAnim->Active && AilmentGaugeAnim->Finished == 0;
}

void TOfficeScanner::StartScan() {
    BlockInput = true;
    PlayOfficeSound(Resources, "scan");
    ScanningAnim->Start();
}

TScanTick TOfficeScanner::ManageScan() {
    TScanTick t;
    if (!ScanningAnim || !ScanningAnim->Active) return t;
    if (ScanningAnim->Manage() == 1) {
        // Still active at the end of a pass means the line has turned at the bottom; inactive
        // means the second pass is over and input is released.
        if (ScanningAnim->Active) {
            PlayOfficeSound(Resources, "scan");
            t.PassEnded = true;
        } else {
            BlockInput = false;
            t.Done = true;
            return t;
        }
    }
    if (ScanningAnim->Active && ScanningAnim->Reverse) {
        t.Revealing = true;
        const int half = ScanLineImage ? ScanLineImage->h / 2 : 0;
        // The ratio falls from 1 to 0 on the way up, so RevealY climbs the screen. At ratio 0.5
        // with a line picture 20 high it is 147 + 205 + 10 = 362.
        t.RevealY = int(float(kScanLineTop) + float(ScanHeight) * ScanningAnim->GetRatioInv()) + half;
    }
    return t;
}

float TOfficeScanner::SlideRatio() const {
    return ScannerSlide && ScannerSlide->Active ? ScannerSlide->GetRatioInvSine() : 1.0f;
}

float TOfficeScanner::Y() const {
    const int h = ScannerImage ? ScannerImage->h : 0;
    // At ratio 0 a picture 600 high stands at -7 - 650 = -657, wholly above the screen, and at
    // ratio 1 at -7. The int cast keeps the scanner on whole pixels while it moves.
    return float(int(float(SCANNER_Y) - (1.0f - SlideRatio()) * float(h + kSlideMargin)));
}

float TOfficeScanner::GaugeRise() const {
    return AilmentGaugeAnim && AilmentGaugeAnim->Active ? AilmentGaugeAnim->GetRatioInvSine() : 0.0f;
}

void TOfficeScanner::DrawBody() const {
    if (!plat::hasBackend()) return;
    plat::Renderer& r = plat::backend().renderer();
    r.setBlend(plat::Blend::Alpha);
    if (ScannerImage && ScannerImage->image) r.drawImage(*ScannerImage->image, X(), Y());
}

void TOfficeScanner::DrawMoving() const {
    if (!plat::hasBackend()) return;
    plat::Renderer& r = plat::backend().renderer();
    r.setBlend(plat::Blend::Alpha);
    if (ScannerArm && ScannerArm->Active && ScannerArmImage && ScannerArmImage->image)
        r.drawImage(*ScannerArmImage->image, 81.0f, 102.0f, ScannerArm->GetAnimFrameProper(ArmFrames));
    if (ScannerUnfold && ScannerUnfold->Active && ScannerUnfoldImage && ScannerUnfoldImage->image)
        r.drawImage(*ScannerUnfoldImage->image, X() - 12.0f, Y() + 109.0f,
                    ScannerUnfold->GetAnimFrameProper(UnfoldFrames));
}

void TOfficeScanner::DrawScreen(bool outline) const {
    if (!plat::hasBackend() || !DrawScanner) return;
    plat::Renderer& r = plat::backend().renderer();
    r.setBlend(plat::Blend::Alpha);
    if (ScannerInnerImage && ScannerInnerImage->image)
        r.drawImage(*ScannerInnerImage->image, ScreenX(), ScreenY());
    if (!outline || !ScannerOutlineImage || !ScannerOutlineImage->image) return;
    const plat::Image& img = *ScannerOutlineImage->image;
    const float ox = X() + 11.0f, oy = Y() + 166.0f;
    if (FirstPass()) {
        // Nib's outline grows downwards behind the line.
        const float h = std::min(float(ScannerOutlineImage->h), float(ScanHeight) * ScanRatio());
        if (h > 0.0f)
            r.drawImageRect(img, ox, oy, float(ScannerOutlineImage->w), h, 0.0f, 0.0f,
                            float(ScannerOutlineImage->w), h);
    } else {
        r.drawImage(img, ox, oy);
    }
}

void TOfficeScanner::DrawScanLine() const {
    if (!plat::hasBackend() || !Scanning() || !ScanLineImage || !ScanLineImage->image) return;
    plat::backend().renderer().drawImage(*ScanLineImage->image, ScreenX() + 15.0f,
                                         ScreenY() + 46.0f + float(ScanHeight) * ScanRatio());
}

void TOfficeScanner::DrawBorder() const {
    if (!plat::hasBackend() || !DrawScanner || !ScannerBorderImage || !ScannerBorderImage->image) return;
    plat::backend().renderer().drawImage(*ScannerBorderImage->image, ScreenX(), ScreenY());
}
