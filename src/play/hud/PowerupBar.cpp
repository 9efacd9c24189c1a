// The power-up bar: a click on a ready slot puts its power-up in hand (or puts the one in
// hand back), a refused click says so, and the slots' tool tip tells what each one does.
#include <algorithm>

#include "app/Font.h"
#include "app/Game.h"
#include "app/GameFonts.h"
#include "app/SoundBank.h"
#include "board/GameGrid.h"
#include "board/Powerup.h"
#include "play/GameScreen.h"
#include "play/hud/HUD.h"
#include "ui/InputSnapshot.h"

namespace {

constexpr int ToolTipDelayMs = 250;

int TypeOfSlot(int slot) {
    return slot >= 0 && slot < powerup::Count ? PowerupSlotToType[std::size_t(slot)] : -1;
}

int SlotOfType(int type) {
    for (int i = 0; i < powerup::Count; ++i)
        if (PowerupSlotToType[std::size_t(i)] == type) return i;
    return -1;
}

// The sequences during which the bar takes no clicks.
bool BarClosed() {
    return GameScreen != nullptr && (GameScreen->OutroRunning() || GameScreen->NoMoreCounter > 0.0f ||
                                     GameScreen->FreshStartCounter > 0.0f);
}

// Clears the cursor and puts the power-up of `type` in hand.
int TakeInHand(int type) {
    Grid.ClearCursor();
    Grid.Hand.SetPointer(SlotOfType(type), false);
    return 1;
}

} // namespace

int THUD::CreateToolTip() {
    ToolTip.Kill();
    ToolTip = TToolTip{};
    ToolTip.image = TGameImage::Create(Game.ImagePath + "HUD/tooltip.png", plat::IMG_DEFAULT_FLAGS, 0);
    ToolTip.font = TFont::Create(nullptr, TColor::Create(0, 0, 0, 1.0f), nullptr, 0, FontArialNarrow15,
                                 nullptr, "tooltip");
    ToolTip.TextDrawWidth = 102;
    ToolTip.SetCollideCounterMax(ToolTipDelayMs);
    ToolTip.TextYOffset = -9;
    ToolTip.GapFromMouse = 0;
    ToolTip.XOffset = 0;
    if (SoundBank != nullptr && SoundBank->Count() > 0) ToolTip.ToolTipSound = SoundBank->Find("Tool Tip");
    ToolTip.FadeInSpeed = 0.03f;
    ToolTip.FadeOutSpeed = 0.04f;
    ToolTip.AlwaysShowAboveMouse = 1;
    LastToolTip = LastToolTipClicked = -1;
    return 0;
}

int THUD::ToolTipFade(const TInputSnapshot& input) {
    ToolTip.Collide(0, input);
    LastToolTip = LastToolTipClicked = -1;
    return 0;
}

void THUD::ToolTipOver(int slot, const TInputSnapshot& input) {
    const TPowerup* p = PowerupInSlot(slot);
    if ((ToolTip.Visible && LastToolTip != slot) || slot == LastToolTipClicked || p == nullptr) {
        ToolTip.Collide(0, input);
        return;
    }
    ToolTip.SetText(p->ToolTip[std::size_t(std::clamp(p->Level, 0, powerup::Levels - 1))]);
    ToolTip.Collide(1, input);
    LastToolTip = slot;
    LastToolTipClicked = -1;
}

int THUD::ManagePowerupMouseOver(TInputSnapshot& input) {
    Grid.Hand.PowerupUnderMouse = -1;
    if (!Game.Mouse.Active) return 0;
    int over = -1;
    if (!BarClosed())
        for (int i = 0; i < powerup::Count && over < 0; ++i)
            if (const TPowerup* p = PowerupInSlot(i);
                p && p->Active &&
                input.PointerIn(float(p->x), float(p->y), float(SLOT_HIT_W), float(SLOT_HIT_H)))
                over = i;
    if (over < 0) {
        ToolTipFade(input);
        return 1;
    }
    const bool clicked = input.ButtonHits[0] > 0;
    if (Grid.GameMode != 0) {
        // Nothing is taken up while a mode runs.
        if (clicked) PlayOnBoard(SoundInvalidPow, "Powerup Click Invalid");
        ToolTipFade(input);
        return 1;
    }
    Grid.Hand.PowerupUnderMouse = over;
    TPowerup* pow = PowerupInSlot(over);
    if (clicked && pow->Ready == 0) {
        PlayOnBoard(SoundInvalidPow, "Powerup Click Invalid");
    } else if (clicked) {
        // A torch that has burnt some of its fuel is used up, whichever slot is clicked.
        Grid.Hand.ClearPartlyBurntTorch();
        if (Grid.Hand.Cauterizer.On) CauterizerOff();
        const int held = Grid.Hand.PointerPowType;
        if (held < 0 || TypeOfSlot(held) != TypeOfSlot(over)) {
            if (held >= 0) Grid.Hand.RestorePointer();
            if (Arm(over)) {
                PlayOnGame(SoundPowerupClick, "Powerup Click");
                Flasher.reset();
                LastToolTip = LastToolTipClicked = over;
            }
        } else {
            // The one in hand goes back to its slot, charged.
            Grid.Hand.RestorePointer();
            PlayOnGame(SoundPowerupReverseClick, "Powerup Click Reverse");
        }
    }
    ToolTipOver(over, input);
    return 1;
}

int THUD::Arm(int slot) {
    switch (TypeOfSlot(slot)) {
    case powerup::Syringe:
        return StartShotToHealth();
    case powerup::Dropper:
        return StartVarnholtOil();
    case powerup::SlideMode:
        return StartSlideModeWrapper();
    case powerup::Leech:
        return StartCrazyLeech();
    case powerup::BugZapper:
        return StartBugZapper();
    case powerup::Adsec:
        return StartAdsec();
    case powerup::Hammer:
        return StartCrudBuster();
    case powerup::Torch:
        return StartCauterizer();
    default:
        return 0;
    }
}

int THUD::StartShotToHealth() {
    return TakeInHand(powerup::Syringe);
}

int THUD::StartVarnholtOil() {
    return TakeInHand(powerup::Dropper);
}

int THUD::StartCrazyLeech() {
    return TakeInHand(powerup::Leech);
}

int THUD::StartBugZapper() {
    return TakeInHand(powerup::BugZapper);
}

int THUD::StartAdsec() {
    return TakeInHand(powerup::Adsec);
}

int THUD::StartCrudBuster() {
    return TakeInHand(powerup::Hammer);
}

int THUD::StartCauterizer() {
    // Taken up from its slot the torch is full: 5, 8 or 10 cells by its level.
    return TakeInHand(powerup::Torch);
}

int THUD::CalcBugZapperChainLength() {
    return ::CalcBugZapperChainLength();
}
