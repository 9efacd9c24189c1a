/*
 * Turns the pointer's position and clicks into changes of the grid's hand. While the pointer is
 * on, ManagePowerupMouseOver finds the slot beneath it, then refuses the click, puts back what is
 * held or passes the slot to Arm, and brings the tool tip up to date. What is held lives in
 * Grid.Hand, which the torch works on too; the bar itself keeps just its sounds, the tool tip and
 * two remembered slots. Load and CreateToolTip prepare those before play.
 */
#include "play/hud/PowerupBar.h"

#include <algorithm>

#include "app/Font.h"
#include "app/Game.h"
#include "app/Resources.h"
#include "board/GameGrid.h"
#include "board/Powerup.h"
#include "play/LevelState.h"
#include "play/PlayProgress.h"
#include "play/hud/HUDSound.h"
#include "play/hud/SlideMode.h"
#include "play/hud/Torch.h"
#include "ui/InputSnapshot.h"

namespace {

constexpr int ToolTipDelayMs = 250;

// Slots outside the table give -1, so the negative slot of an empty hand may be passed in.
int TypeOfSlot(int slot) {
    return slot >= 0 && slot < powerup::Count ? PowerupSlotToType[std::size_t(slot)] : -1;
}

int SlotOfType(int type) {
    for (int i = 0; i < powerup::Count; ++i)
        if (PowerupSlotToType[std::size_t(i)] == type) return i;
    return -1;
}

// The sequences during which the bar takes no clicks.
bool BarClosed(const ILevelState& level) {
    return level.OutroRunning() || level.EndSequenceCounter() > 0.0f || level.FreshStartRunning();
}

// Clears the cursor and puts the power-up of `type` in hand.
void TakeInHand(TGameGrid& grid, int type) {
    // SetPointer wants a slot, hence the lookup from type back to slot. Neither the charge nor the
    // game mode is tested here: ManagePowerupMouseOver does that, so a direct call of a Start
    // method skips those tests.
    grid.ClearCursor();
    grid.Hand.SetPointer(SlotOfType(type), false);
}

} // namespace

void TPowerupBar::Load() {
    SoundPowerupClick = Resources.LoadedSound("Powerup Click");
    SoundPowerupReverseClick = Resources.LoadedSound("Powerup Click Reverse");
    SoundInvalidPow = Resources.LoadedSound("Powerup Click Invalid");
}

void TPowerupBar::CreateToolTip() {
    ToolTip.Kill();
    // A fresh object drops the old tip's state, so the settings below have to be given again.
    ToolTip = TToolTip{};
    ToolTip.image = TGameImage::Create(Game.ImagePath + "HUD/tooltip.png", plat::IMG_DEFAULT_FLAGS, 0);
    ToolTip.font = TFont::Create(nullptr, TColor::Create(0, 0, 0, 1.0f), nullptr, 0,
                                 Resources.FontArialNarrow15, nullptr, "tooltip");
    ToolTip.TextDrawWidth = 102;
    ToolTip.SetCollideCounterMax(ToolTipDelayMs);
    ToolTip.TextYOffset = -9;
    ToolTip.GapFromMouse = 0;
    ToolTip.XOffset = 0;
    ToolTip.ToolTipSound = Resources.LoadedSound("Tool Tip");
    ToolTip.FadeInSpeed = 0.03f;
    ToolTip.FadeOutSpeed = 0.04f;
    ToolTip.AlwaysShowAboveMouse = true;
    LastToolTip = LastToolTipClicked = -1;
}

void TPowerupBar::ToolTipFade(const TInputSnapshot& input) {
    ToolTip.Collide(0, input);
    LastToolTip = LastToolTipClicked = -1;
}

// A visible tip does not change its text. When the pointer goes from slot 2 to slot 3, the tip is
// told to go until Visible turns false; only then is the text of slot 3 set and LastToolTip
// becomes 3. A slot just clicked keeps its tip hidden in the same way.
void TPowerupBar::ToolTipOver(int slot, const TInputSnapshot& input) {
    const TPowerup* p = PowerupInSlot(slot);
    if ((ToolTip.Visible && LastToolTip != slot) || slot == LastToolTipClicked || p == nullptr) {
        ToolTip.Collide(0, input);
        return;
    }
    ToolTip.SetText(p->ToolTipAtLevel(PlayProgress().Timer() == 0));
    ToolTip.Collide(1, input);
    LastToolTip = slot;
    LastToolTipClicked = -1;
}

bool TPowerupBar::ManagePowerupMouseOver(TInputSnapshot& input) {
    // Reset first, so the early returns below leave no slot marked as hovered.
    Grid.Hand.PowerupUnderMouse = -1;
    if (!Game.Mouse.Active) return false;
    // The search stops at the first hit, so the lower slot would win if two boxes overlapped. A
    // closed bar leaves this at -1, the same as a pointer over nothing.
    int over = -1;
    if (!BarClosed(Level))
        for (int i = 0; i < powerup::Count && over < 0; ++i)
            if (const TPowerup* p = PowerupInSlot(i);
                p && p->Active &&
                input.PointerIn(float(p->x), float(p->y), float(SLOT_HIT_W), float(SLOT_HIT_H)))
                over = i;
    if (over < 0) {
        ToolTipFade(input);
        return false;
    }
    const bool clicked = input.ButtonHits[0] > 0;
    if (Grid.GameMode != 0) {
        // Nothing is taken up while a mode runs.
        if (clicked) PlayOnBoard(Grid, SoundInvalidPow, "Powerup Click Invalid");
        ToolTipFade(input);
        return false;
    }
    Grid.Hand.PowerupUnderMouse = over;
    TPowerup* pow = PowerupInSlot(over);
    bool armed = false;
    if (clicked && !pow->Ready) {
        // A refused click changes nothing in the hand, and the tip is still handled below.
        PlayOnBoard(Grid, SoundInvalidPow, "Powerup Click Invalid");
    } else if (clicked) {
        // A torch that has burnt some of its fuel is used up, whichever slot is clicked.
        Grid.Hand.ClearPartlyBurntTorch();
        if (Grid.Hand.Cauterizer.On) Torch.CauterizerOff();
        // Used as a slot despite its name, with a negative value for an empty hand. It is read
        // after the torch steps above because they work on the same hand.
        const int held = Grid.Hand.PointerPowType;
        if (held < 0 || TypeOfSlot(held) != TypeOfSlot(over)) {
            // Done before Arm, so the held power-up goes back even when the clicked slot is slide
            // mode's and the mode is refused.
            if (held >= 0) Grid.Hand.RestorePointer();
            if (Arm(over)) {
                PlayOnGame(SoundPowerupClick, "Powerup Click");
                armed = true;
                // Marking the slot as clicked makes the ToolTipOver call below hide its tip.
                LastToolTip = LastToolTipClicked = over;
            }
        } else {
            // The one in hand goes back to its slot, charged.
            Grid.Hand.RestorePointer();
            PlayOnGame(SoundPowerupReverseClick, "Powerup Click Reverse");
        }
    }
    ToolTipOver(over, input);
    return armed;
}

// Decides by type rather than by slot number, so the order of the slot table can change without
// touching the switch.
bool TPowerupBar::Arm(int slot) {
    switch (TypeOfSlot(slot)) {
    case powerup::Syringe:
        StartShotToHealth();
        return true;
    case powerup::Dropper:
        StartVarnholtOil();
        return true;
    case powerup::SlideMode:
        // Not a power-up in hand: no click sound, the tool tip as it was.
        SlideMode.StartSlideModeWrapper();
        return false;
    case powerup::Leech:
        StartCrazyLeech();
        return true;
    case powerup::BugZapper:
        StartBugZapper();
        return true;
    case powerup::Adsec:
        StartAdsec();
        return true;
    case powerup::Hammer:
        StartCrudBuster();
        return true;
    case powerup::Torch:
        StartCauterizer();
        return true;
    default:
        return false;
    }
}

void TPowerupBar::StartShotToHealth() {
    TakeInHand(Grid, powerup::Syringe);
}

void TPowerupBar::StartVarnholtOil() {
    TakeInHand(Grid, powerup::Dropper);
}

void TPowerupBar::StartCrazyLeech() {
    TakeInHand(Grid, powerup::Leech);
}

void TPowerupBar::StartBugZapper() {
    TakeInHand(Grid, powerup::BugZapper);
}

void TPowerupBar::StartAdsec() {
    TakeInHand(Grid, powerup::Adsec);
}

void TPowerupBar::StartCrudBuster() {
    TakeInHand(Grid, powerup::Hammer);
}

void TPowerupBar::StartCauterizer() {
    // Taken up from its slot the torch is full: 5, 8 or 10 cells by its level.
    TakeInHand(Grid, powerup::Torch);
}

int TPowerupBar::CalcBugZapperChainLength() {
    // The leading colons reach the free function; without them this method would call itself
    // endlessly.
    return ::CalcBugZapperChainLength();
}
