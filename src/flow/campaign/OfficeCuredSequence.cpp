/*
 * Plays what follows a cure in two chains of timed animations: the stamp, which ends in the bill,
 * and the list of ailments, which ends in the dialog for the next disease or, when the game is
 * finished, in the final one. A link starts the next when AnimEnded reports its end, so the order
 * lies in ManageCuredAnim and ManageAilmentCured. Closing the bill calls the host's FoldScanner;
 * the second chain waits for StartAilmentCured. Drawing reads the state of the same animations.
 */
#include "flow/campaign/OfficeCuredSequence.h"

#include <string>

#include "app/BitmapFont.h"
#include "app/DevSeams.h"
#include "app/Game.h"
#include "app/Resources.h"
#include "board/Disease.h"
#include "flow/DialogStage.h"
#include "flow/campaign/OfficeScanner.h"
#include "flow/campaign/OfficeSounds.h"
#include "flow/save/GameDialogs.h"
#include "flow/save/ProfileHooks.h"
#include "flow/save/SaveData.h"
#include "platform/Backend.h"
#include "ui/InputSnapshot.h"

namespace {

// The call-out pictures of the ailment groups, in the order of their positions.
const std::array<const char*, 11> CallOutNames{"SneezySniffer",     "PinkEyes",          "ItchyTriggerFinger",
                                               "KnobbyKnee",        "GoutBout",          "BoogieFever",
                                               "PottyMouth",        "CauliflowerEar",    "TennisElbow",
                                               "RumpledPimpleskin", "LousySkierSyndrome"};

} // namespace

// Kill runs first so that a second Load leaves no old dialog or picture behind; it also clears
// Facts, so the copy has to follow it.
void TOfficeCuredSequence::Load(const TCureFacts& facts) {
    Kill();
    Facts = facts;
    CuredAnim1 = TAnimation::Create(500);
    // LeaveActive matters here: StampAlpha gives 0 once CuredAnim2 is inactive, so without it the
    // stamp would vanish while CuredAnim3 runs out the wait for the bill.
    CuredAnim2 = TAnimation::Create(1000, {.LeaveActive = true});
    CuredAnim3 = TAnimation::Create(500);
    AilmentCuredFadeIn = TAnimation::Create(1000, {.LeaveActive = true});
    AilmentFade = TAnimation::Create(1000, {.LeaveActive = true});
    AilmentFade2 = TAnimation::Create(1000);
    SmileAnim1 = TAnimation::Create(1000);
    SmileAnim2 = TAnimation::Create(1000, {.LeaveActive = true});
    SmileAnim3 = TAnimation::Create(1000);
    if (facts.JustCured) {
        BillImage = TGameImage::Create(Game.ImagePath + "Office/bill.png", 0, 0);
        if (BillImage) BillImage->Precache();
    }
    // The list of ailments is the intro's, but the intro has let its pictures go long ago.
    if (facts.AilmentCured)
        for (std::size_t c = 0; c < CallOuts.size(); ++c) {
            // CallOutNames shares its index with CallOutX and CallOutY, so reordering one alone
            // would draw pictures at the wrong places.
            CallOuts[c] = TGameImage::Create(Game.ImagePath + "intro/callouts/" + CallOutNames[c] + ".png",
                                             plat::IMG_DEFAULT_FLAGS, 0);
            if (CallOuts[c]) CallOuts[c]->Precache();
        }
}

void TOfficeCuredSequence::Kill() {
    if (BillDialog) BillDialog->Kill();
    BillDialog.reset();
    if (DiseaseUnlockedDialog) DiseaseUnlockedDialog->Kill();
    DiseaseUnlockedDialog.reset();
    FinalDialog = false;
    CallOutFlasher.reset();
    BillImage.reset();
    for (TGameImagePtr& c : CallOuts)
        c.reset();
    for (TAnimationPtr* a : {&CuredAnim1, &CuredAnim2, &CuredAnim3, &AilmentCuredFadeIn, &AilmentFade,
                             &AilmentFade2, &SmileAnim1, &SmileAnim2, &SmileAnim3})
        a->reset();
    Facts = {};
}

void TOfficeCuredSequence::StartStamp() {
    if (CuredAnim1) CuredAnim1->Start();
}

// Returns true until the tick that makes the bill, which returns false. From StartStamp that takes
// 500 ms of waiting, 1000 ms of stamp and 500 ms more, about 2 seconds.
bool TOfficeCuredSequence::ManageCuredAnim() {
    if (AnimEnded(CuredAnim1.get())) {
        CuredAnim2->Start();
        PlayOfficeSound(Resources, "DiseaseCured");
        // For scripts: the stamp comes down, at full strength in a second, covered by the
        // bill half a second later.
        DevSeams().Line("office stamp");
    }
    if (AnimEnded(CuredAnim2.get())) {
        CuredAnim3->Start();
        // For scripts: the stamp stands at full strength, the bill half a second away.
        DevSeams().Line("office stamped");
    }
    if (AnimEnded(CuredAnim3.get())) {
        ShowBill();
        return false;
    }
    return true;
}

void TOfficeCuredSequence::ShowBill() {
    if (BillDialog) return;
    BillDialog = TBill::CreateSpecial(Resources, BillImage, Facts.Disease);
}

// Without a cured ailment there is no list to show, so the unlocked dialog comes at once, and with
// it the step to the next disease.
void TOfficeCuredSequence::StartAilmentCured() {
    if (Facts.AilmentCured)
        AilmentCuredFadeIn->Start();
    else
        ShowUnlockedDialog();
}

// The list fades in (1 s), the current call-out flashes and fades out (1 s), and after a pause of
// 1 s come either three smile stages of 1 s each and the final dialog, or the unlocked dialog. The
// null check covers calls before Load or after Kill.
void TOfficeCuredSequence::ManageAilmentCured() {
    if (!AilmentCuredFadeIn) return;
    if (AnimEnded(AilmentCuredFadeIn.get())) {
        CallOutFlasher = TFlasher::Create(2700, 667, 334, 0);
        CallOutFlasher->FlashSound = Resources.SoundOrNull("CallOutFlash");
        CallOutFlasher->SetToOff();
    }
    if (CallOutFlasher && CallOutFlasher->Manage() == 1) {
        // The flasher is dropped before the fade starts, because DrawAilmentCuredAnim skips the
        // call-out while a flasher is in its off state.
        CallOutFlasher.reset();
        AilmentFade->Start();
        PlayOfficeSound(Resources, "AilmentFadeOut");
    }
    if (AnimEnded(AilmentFade.get())) AilmentFade2->Start();
    if (AnimEnded(AilmentFade2.get())) {
        if (Facts.GameFinished) {
            Game.Audio.MusicStop();
            Game.Audio.MusicLoad("NibCured.ogg", 0);
            Game.Audio.MusicPlay(1, 0);
            SmileAnim1->Start();
        } else {
            ShowUnlockedDialog();
        }
    }
    if (AnimEnded(SmileAnim1.get())) SmileAnim2->Start();
    if (AnimEnded(SmileAnim2.get())) SmileAnim3->Start();
    if (AnimEnded(SmileAnim3.get())) ShowFinalDialog();
}

// The name is taken from CurrentDisease before it is raised: at 3 the dialog names
// UnlockedDiseaseName(3), then 4 is saved. The check for an open dialog keeps a repeated call from
// raising it twice. At DiseaseCount - 1 the index stays and nothing is saved here.
void TOfficeCuredSequence::ShowUnlockedDialog() {
    if (DiseaseUnlockedDialog) return;
    DiseaseUnlockedDialog = CreateUnlockedDialog(Resources, Resources.TextOrKey("Disease Unlocked"),
                                                 Resources.TextOrKey("Disease Unlocked Dialog"));
    DiseaseUnlockedDialog->CreateExtra(Resources, UnlockedDiseaseName(SaveData.CurrentDisease));
    FinalDialog = false;
    if (SaveData.CurrentDisease < DiseaseCount - 1) {
        ++SaveData.CurrentDisease;
        SaveCurrentProfile();
    }
}

void TOfficeCuredSequence::ShowFinalDialog() {
    if (DiseaseUnlockedDialog) return;
    // The last disease stays cured: setting it back to be played again would bill its cure
    // a second time.
    DiseaseUnlockedDialog = CreateGameEndDialog(Resources, Resources.TextOrKey("Nib is Cured"),
                                                Resources.TextOrKey("End Game Dialog"));
    FinalDialog = true;
}

// Returns true if a dialog had this tick, even when it closed in it. The closed dialog is released
// before the host is called, so the host does not find it still open.
bool TOfficeCuredSequence::ManageDialogs(TInputSnapshot& input) {
    if (DiseaseUnlockedDialog) {
        if (DiseaseUnlockedDialog->Manage(input) != 0) {
            DiseaseUnlockedDialog->Kill();
            DiseaseUnlockedDialog.reset();
            input.TakeAll();
            const bool finished = FinalDialog;
            FinalDialog = false;
            if (!finished) Host.DiseaseUnlocked();
            Host.Leave(finished && Facts.GameFinished);
        }
        return true;
    }
    if (BillDialog) {
        if (BillDialog->Manage(input) != 0) {
            BillDialog->Kill();
            BillDialog.reset();
            BillReported = false;
            Host.FoldScanner();
        } else if (!BillReported) {
            // For scripts: the bill at rest, with the middle of its OK button.
            BillReported = ReportDialogAtRest(*BillDialog, "office bill");
        }
        return true;
    }
    return false;
}

float TOfficeCuredSequence::StampAlpha() const {
    return CuredAnim2 && CuredAnim2->Active ? CuredAnim2->GetRatioInvSine() : 0.0f;
}

// Later stages are tested first because SmileAnim2, AilmentFade and AilmentCuredFadeIn stay active
// after their end. During SmileAnim3 the answer is therefore still Smile 2.
TNibLook TOfficeCuredSequence::NibLook() const {
    TNibLook look;
    if (SmileAnim1 && SmileAnim1->Active)
        look.Smile = 1;
    else if (SmileAnim2 && SmileAnim2->Active)
        look.Smile = 2;
    else if (AilmentFade && AilmentFade->Active)
        look.CrossFade = AilmentFade->GetRatio();
    else if (AilmentCuredFadeIn && AilmentCuredFadeIn->Active)
        look.ShadowAlpha = AilmentCuredFadeIn->GetRatioInv();
    return look;
}

void TOfficeCuredSequence::DrawAilmentCuredAnim() const {
    if (!plat::hasBackend() || !AilmentListShowing()) return;
    plat::Renderer& r = plat::backend().renderer();
    const float a = AilmentCuredFadeIn->GetRatioInv();
    r.setBlend(plat::Blend::Alpha);
    r.setColor(255, 255, 255);
    r.setAlpha(a);
    r.drawRect(0.0f, 0.0f, float(ScreenWidth), float(ScreenHeight));
    // Entries before NibFrame are left out: with NibFrame 3 the list starts at entry 3, the one
    // that flashes and fades, while the later ones keep the list's alpha.
    for (int i = Facts.NibFrame; i < int(CallOutRemapping.size()); ++i) {
        const int c = CallOutRemapping[std::size_t(i)];
        const TGameImagePtr& image = CallOuts[std::size_t(c)];
        if (!image || !image->image) continue;
        float alpha = a;
        if (i == Facts.NibFrame) {
            if (CallOutFlasher && CallOutFlasher->FlashState == 0) continue;
            if (AilmentFade && AilmentFade->Active) alpha = AilmentFade->GetRatio();
        }
        r.setAlpha(alpha);
        r.drawImage(*image->image, float(CallOutX[std::size_t(c)] + CALLOUT_OFFX),
                    float(CallOutY[std::size_t(c)] + CALLOUT_OFFY));
    }
    if (Resources.FontFlyer40) {
        const std::string title = Resources.TextOrKey("Nib's Ailments");
        const double before = Resources.FontFlyer40->ScaleFactor;
        // The font belongs to Resources, so its scale is raised for the title and then put back.
        // The shadow is drawn first, 2.5 right and down: at 437.5, 12.5 against 435, 10.
        Resources.FontFlyer40->ScaleFactor = before * 1.75;
        r.setColor(0, 0, 0);
        r.setAlpha(0.7f * a);
        Resources.FontFlyer40->DrawAligned(title, 435.0 + 2.5, 10.0 + 2.5, 1);
        r.setColor(20, 215, 14);
        r.setAlpha(a);
        Resources.FontFlyer40->DrawAligned(title, 435.0, 10.0, 1);
        Resources.FontFlyer40->ScaleFactor = before;
    }
    r.setColor(255, 255, 255);
    r.setAlpha(1.0f);
}

void TOfficeCuredSequence::DrawDialogs() const {
    if (BillDialog) BillDialog->Draw();
    if (DiseaseUnlockedDialog) DiseaseUnlockedDialog->Draw();
}
