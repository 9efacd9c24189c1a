// The power-up in the player's hand: the pointer that shows it, the area it would
// affect, what it does to the clicked cell, and putting it back.
#include <algorithm>
#include <cmath>

#include "app/Game.h"
#include "app/ImageBank.h"
#include "board/BoardHost.h"
#include "board/GameGrid.h"
#include "board/Gem.h"
#include "board/Powerup.h"
#include "board/PowerupEffects.h"
#include "board/VisualEffects.h"
#include "platform/Backend.h"
#include "platform/Renderer.h"
#include "toolkit/ParticleLayers.h"
#include "toolkit/ParticleList.h"

namespace {

constexpr int kPlainHandle = 6;
constexpr int kToolFadeMs = 250;

// The plain pointer, kept from the first time a power-up takes its place.
plat::ImagePtr& PlainPointer() {
    // Stays null until SetPointer first takes the plain image away, and RestorePointer then leaves
    // the current image as it is.
    static plat::ImagePtr image;
    return image;
}

int TypeOfSlot(int slot) {
    // An empty hand (-1) or an out-of-range slot gives -1, so callers can compare the result with
    // a power-up type without checking the slot first.
    return slot >= 0 && slot < powerup::Count ? PowerupSlotToType[std::size_t(slot)] : -1;
}

float CellMidX(int column) {
    return float(Grid.GridColumnToScreenX(column) + board::CellSize / 2);
}
float CellMidY(int row) {
    return float(Grid.GridRowToScreenY(row) + board::CellSize / 2);
}

// The cell itself, then with level 1 and up its four neighbours, with level 2 the four
// diagonal ones: the reach of the syringe and the hammer.
template <class F> void ForSquareReach(int x, int y, int level, F&& each) {
    // Level 0 visits one cell, level 1 five and level 2 nine. Nothing is clipped to the board:
    // from (0, 0) at level 1 the callback also gets (-1, 0) and (0, -1), so it has to cope with
    // such cells.
    each(x, y);
    if (level >= 1)
        for (const auto& [ox, oy] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}})
            each(x + ox, y + oy);
    if (level >= 2)
        for (const auto& [ox, oy] : {std::pair{-1, -1}, std::pair{1, -1}, std::pair{-1, 1}, std::pair{1, 1}})
            each(x + ox, y + oy);
}

bool SyringeTarget(const TCell& cell) {
    // Locked and empty cells drop out first, because the next line reads the piece's type.
    if (cell.GemLocked || !cell.Gem) return false;
    const int t = cell.Gem->GemType;
    return t >= 1 && (t <= gemtype::Zadovav || t == gemtype::Medical);
}

bool UsableForDrop(int x, int y) {
    const TCell* c = Grid.GetCell(x, y);
    // Tests only the extra drops beside the clicked cell; the cell need not hold a piece.
    return c != nullptr && c->active && !c->GemLocked;
}

} // namespace

void DrawCauterizerFuel(int x, int y) {
    if (!plat::hasBackend()) return;
    plat::Renderer& r = plat::backend().renderer();
    const TGameImagePtr empty = BankImageOrNull("gauge_empty"), full = BankImageOrNull("gauge_full");
    if (empty && empty->image) r.drawImage(*empty->image, float(x + 5), float(y + 6));
    // The FuelMax test keeps the division below from running on a torch that was never filled.
    if (full && full->image && Cauterizer.FuelMax > 0) {
        const float f = float(Cauterizer.Fuel) / float(Cauterizer.FuelMax);
        const int hgt = full->h;
        // The fill's height in pixels. For an image 45 high, 4 of 8 fuel gives 20 + 2 = 22, an
        // empty torch still shows 2, and a full one gets 40 + 2 + 3 = 45, the whole image.
        int fill = int(std::lround(float(hgt - 5) * f)) + 2 + (Cauterizer.Fuel == Cauterizer.FuelMax ? 3 : 0);
        fill = std::clamp(fill, 0, hgt);
        // Source and target both start hgt - fill down, so the gauge empties from the top while
        // its lower part stays in place over the empty one.
        r.drawImageRect(*full->image, float(x + 5), float(y + 6 + hgt - fill), float(full->w), float(fill),
                        0.0f, float(hgt - fill), float(full->w), float(fill));
    }
    if (Cauterizer.On != 0)
        if (const TGameImagePtr flame = BankImageOrNull("torch_flame"); flame && flame->image)
            r.drawImage(*flame->image, float(x - 18), float(y - 7), BoardRandom().UniformInt(0, 1));
}

namespace {
// The torch's flame goes out; level play fades its loop.
void CauterizerOff() {
    // Callers reach this only with the torch burning: they test Cauterizer.On first, or, when the
    // fuel runs out, the torch was lit by then.
    BoardHost().CauterizerOff();
}
} // namespace

// Has to run before RestorePointer, which forgets the slot. A torch with 7 of 8 fuel loses its
// charge, while one with 8 of 8 keeps it. The pointer itself is left to the caller.
int TGameGrid::ClearPartlyBurntTorch() {
    if (TypeOfSlot(PointerPowType) != powerup::Torch) return 0;
    if (Cauterizer.Fuel < Cauterizer.FuelMax)
        if (TPowerup* p = PowerupInSlot(PointerPowType)) p->ClearCharge();
    return 0;
}

int TGameGrid::SetPointer(int slot, int restore) {
    TPowerup* pow = PowerupInSlot(slot);
    if (pow == nullptr) return 0;
    TMousePointer& mouse = Game.Mouse;
    // Kept only when the hand is empty; when one tool replaces another, mouse.Image is the old
    // tool's strip and must not be taken for the plain pointer.
    if (PointerPowType < 0 && mouse.Image && !PlainPointer()) PlainPointer() = mouse.Image;
    if (pow->PointerImage && pow->PointerImage->image) {
        mouse.Image = pow->PointerImage->image;
        mouse.Image->setHandle(float(pow->PointerX), float(pow->PointerY));
    }
    mouse.CalcSize();
    mouse.offsetx = pow->PointerX;
    mouse.offsety = pow->PointerY;
    mouse.ImageFrame = 0;
    mouse.Rotation = 0;
    // Takes the fuel gauge off when another tool replaces the torch; only the torch sets it again
    // below.
    mouse.UserDraw = nullptr;
    PointerAnimCounter = 0.0f;
    PointerAnimated = 0;
    PointerRotate = 0.0f;
    // Must be set before StartPointerAnim, which finds the power-up through it.
    PointerPowType = slot;
    const int type = pow->MappedIndex;
    if (type == powerup::Torch) {
        mouse.UserDraw = DrawCauterizerFuel;
        // Only a freshly armed torch is filled, with 5, 8 or 10 by level; one coming back from
        // hiding keeps what it had left.
        if (restore == 0) {
            const int level = std::clamp(pow->Level, 0, powerup::Levels - 1);
            Cauterizer.FuelMax = Cauterizer.Fuel = level == 0 ? 5 : level == 1 ? 8 : 10;
        }
    }
    if (type == powerup::BugZapper) {
        PointerAnimated = 1;
        StartPointerAnim();
    } else if (type == powerup::Leech) {
        PointerRotate = 1.0f;
        mouse.Rotation = 315;
    }
    // Comes after StartPointerAnim so that the stored counter replaces the full length just set
    // there. The torch returns unlit, and the next use on a cell lights it again.
    if (restore == 1) {
        PointerAnimCounter = PointerAnimCounterStored;
        SetPointerFrame();
        Cauterizer.On = 0;
    }
    return 1;
}

// Leaves the torch's fuel and its On flag alone, so callers put a burning torch out themselves
// before coming here.
int TGameGrid::RestorePointer() {
    TMousePointer& mouse = Game.Mouse;
    if (PlainPointer()) mouse.Image = PlainPointer();
    mouse.offsetx = mouse.offsety = kPlainHandle;
    if (mouse.Image) mouse.Image->setHandle(float(kPlainHandle), float(kPlainHandle));
    mouse.CalcSize();
    mouse.ImageFrame = 0;
    mouse.Rotation = 0;
    mouse.UserDraw = nullptr;
    PointerAnimated = 0;
    PointerRotate = 0.0f;
    PointerAnimCounter = 0.0f;
    PointerPowType = -1;
    return 0;
}

int TGameGrid::TogglePointer(int kind) {
    if (kind == 2) {
        // Slot and counter are saved first because RestorePointer below resets both.
        PointerPowTypeStored = PointerPowType;
        PointerAnimCounterStored = PointerAnimCounter;
        if (Cauterizer.On) CauterizerOff();
        RestorePointer();
    } else if (kind == 3 && PointerPowTypeStored >= 0) {
        SetPointer(PointerPowTypeStored, 1);
        PointerPowTypeStored = -1;
    }
    return 0;
}

int TGameGrid::StartPointerAnim() {
    const TPowerup* pow = PowerupInSlot(PointerPowType);
    if (pow == nullptr) return 0;
    PointerAnimLength = Game.CalcAnimLength(pow->PointerAnimLength);
    // The counter runs down from the full length to zero, so SetPointerFrame shows the strip from
    // its last frame to its first.
    PointerAnimCounter = PointerAnimLength;
    PointerAnimFrames = pow->PointerAnimFrames;
    return 0;
}

int TGameGrid::SetPointerFrame() {
    if (PointerAnimLength <= 0.0f || PointerAnimFrames <= 0) return 0;
    // With length 60 and 6 frames, a counter of 60 gives 6, clamped to 5; 35 gives 3 and 5 gives
    // 0. The clamp also covers a counter that has dropped below zero.
    const int frame = int(PointerAnimCounter / PointerAnimLength * float(PointerAnimFrames));
    Game.Mouse.ImageFrame = std::clamp(frame, 0, PointerAnimFrames - 1);
    return 0;
}

int TGameGrid::ManagePointerAnim() {
    if (PointerRotate != 0.0f) {
        // The step is cut to whole degrees: a Delta of 1.3 turns by 2, and 359 then wraps to 1.
        int r = Game.Mouse.Rotation + int(2.0f * Delta);
        while (r >= 360)
            r -= 360;
        Game.Mouse.Rotation = r;
    }
    // A counter at zero means no strip is running, so a still tool stays armed and is not put back
    // by the code below.
    if (PointerAnimCounter <= 0.0f) return 0;
    PointerAnimCounter -= Delta;
    SetPointerFrame();
    if (PointerAnimCounter > 0.0f) return 0;
    // Adding the length, not resetting to it, carries the overshoot into the next loop: -0.5 with
    // length 60 becomes 59.5. A strip that does not loop ends by disarming the hand.
    if (PointerAnimated)
        PointerAnimCounter += PointerAnimLength;
    else
        RestorePointer();
    return 1;
}

// Only marks cells. The noEntry tests match the refusals in StartRemoteBonus and have to change
// along with them, or the board would promise something the click does not do.
int TGameGrid::CalcAreaAffected(int x, int y) {
    const TPowerup* pow = PowerupInSlot(PointerPowType);
    const TCell* cell = GetCell(x, y);
    if (pow == nullptr || cell == nullptr) return 0;
    const int type = pow->MappedIndex, level = pow->Level;
    if (type == powerup::SlideMode) return 0;
    const bool locked = cell->GemLocked != 0;
    const TGemPtr& g = cell->Gem;
    bool noEntry = false;
    switch (type) {
    case powerup::Syringe:
        noEntry = !SyringeTarget(*cell);
        ForSquareReach(x, y, level, [this](int cx, int cy) { HighlightCell(cx, cy); });
        break;
    case powerup::Dropper:
        noEntry = locked;
        HighlightCell(x, y);
        if (level >= 1) HighlightCell(x + 1, y);
        if (level >= 2) HighlightCell(x - 1, y);
        break;
    case powerup::Leech:
        noEntry = locked;
        HighlightCell(x, y);
        break;
    case powerup::BugZapper:
        noEntry = locked || !g || !g->IsBug();
        HighlightCell(x, y);
        break;
    case powerup::Hammer:
        noEntry = !locked;
        ForSquareReach(x, y, level, [this](int cx, int cy) { HighlightCell(cx, cy); });
        break;
    default: // the adsec and the torch act anywhere
        HighlightCell(x, y);
        break;
    }
    // However wide the reach, only the pointed cell gets the mark, since that cell alone decides
    // whether the power-up is refused.
    if (noEntry)
        if (TCell* c = GetCell(x, y)) c->NoEntry = 1;
    return 1;
}

// Returns 0 only with nothing armed. A refused click or one outside the grid still returns 1, as
// the press belongs to the power-up. Only a use that sets `used` spends the charge and empties the
// hand.
int TGameGrid::StartRemoteBonus(int x, int y) {
    TPowerup* pow = PowerupInSlot(PointerPowType);
    if (pow == nullptr) return 0;
    StopHint();
    TCell* cell = GetCell(x, y);
    if (cell == nullptr) return 1;
    const int type = pow->MappedIndex, level = std::clamp(pow->Level, 0, powerup::Levels - 1);
    const bool locked = cell->GemLocked != 0;
    // A refusal sounds once per press.
    auto refuse = [this](const char* sound) {
        if (!MouseUpFlag) return;
        PlayBoardSound(sound);
        MouseUpFlag = 0;
    };
    bool used = false;
    switch (type) {
    case powerup::Syringe:
        if (locked) {
            refuse("locked click");
        } else if (!SyringeTarget(*cell)) {
            refuse("Powerup Wasted");
        } else {
            // Every shot piece waits as long as the syringe's stroke, so all burst together.
            const int saved = ChainReactionDelay;
            ChainReactionDelay = int(Game.CalcAnimLength(pow->PointerAnimLength - 128));
            ForSquareReach(x, y, level, [this](int cx, int cy) { UseShotToHealth(cx, cy); });
            // Put back at once, so the longer wait covers only the pieces shot here.
            ChainReactionDelay = saved;
            PlayBoardSound("Syringe");
            used = true;
        }
        break;
    case powerup::Dropper:
        if (locked) {
            refuse("locked click");
        } else {
            StartDropper(CellMidX(x), CellMidY(y));
            // A side cell that cannot take a drop is skipped without refusing the use; only a lock
            // on the clicked cell does that.
            if (level >= 1 && UsableForDrop(x + 1, y)) StartDropper(CellMidX(x + 1), CellMidY(y));
            if (level >= 2 && UsableForDrop(x - 1, y)) StartDropper(CellMidX(x - 1), CellMidY(y));
            PlayBoardSound("Varnholt Oil");
            used = true;
        }
        break;
    case powerup::Leech:
        if (locked) {
            refuse("locked click");
        } else {
            PlayBoardSound("leech placement");
            StartLeech(CellMidX(x), CellMidY(y), level);
            used = true;
        }
        break;
    case powerup::BugZapper:
        if (locked) {
            refuse("locked click");
        } else if (!cell->Gem || !cell->Gem->IsBug()) {
            refuse("Powerup Wasted");
        } else {
            LaunchZapperBolt(x, y);
            PlayBoardSound("Bug Zapper");
            used = true;
        }
        break;
    case powerup::Adsec:
        // Opens at the pointer's exact position, not the cell's middle, and ignores locks.
        LaunchAdsec(BoardInput.x, BoardInput.y, level);
        PlayBoardSound("Adsec Open");
        used = true;
        break;
    case powerup::Hammer:
        if (!locked) {
            refuse("Powerup Wasted");
        } else {
            // The clicked cell is unlocked directly and left out of the reach below, so the hammer
            // does not strike it twice.
            cell->Unlock(1);
            ForSquareReach(x, y, level, [this, x, y](int cx, int cy) {
                if (cx != x || cy != y) UseCrudHammer(cx, cy);
            });
            PlayBoardSound("Hammer Swing");
            used = true;
        }
        break;
    case powerup::Torch: {
        // The loop starts only when the torch is lit, not again on each later cell it burns.
        if (!Cauterizer.On) {
            Cauterizer.On = 1;
            StartTorchLoop();
        }
        bool burnt = false;
        if (RemoveIce(x, y)) {
            ForceCheckLevelEnd = 1;
            burnt = true;
        }
        // On a locked cell the torch acts as a run would: the lock opens, the piece goes.
        if (locked) {
            cell->Unlock(1);
            burnt = true;
        }
        // A piece already exploding is passed over, so staying on its cell costs no further fuel
        // for it.
        if (cell->Gem && !cell->Gem->IsExploding()) {
            Unselect(x, y);
            cell->Gem->Explode({.BurstRodovadi = true, .ItemSound = true});
            burnt = true;
        }
        // Ice, lock and piece together cost one unit, and a call that burns nothing costs none. A
        // level 0 torch thus lasts five burning calls and stays in hand until the last.
        if (burnt) {
            Cauterizer.Fuel -= 1;
            if (Cauterizer.Fuel <= 0) {
                Cauterizer.Fuel = 0;
                CauterizerOff();
                used = true;
            }
        }
        break;
    }
    default:
        break;
    }
    // Runs before the early return, so locks opened by a torch that still has fuel are handled
    // too.
    ProcessUnlocks();
    if (!used) return 1;
    // The press that used it is spent: held on, it neither selects nor swaps a piece.
    MouseUpFlag = 0;
    if (type == powerup::BugZapper) {
        PlayPowerupUseAnim(ZapperChainMs(CalcBugZapperChainLength()));
    } else if (type == powerup::Torch) {
        // The burnt-out torch and its empty gauge fade where they were.
        if (TParticleList* layer = ParticleLayer(2)) {
            const float mx0 = float(Game.Mouse.x), my0 = float(Game.Mouse.y);
            if (pow->PointerImage)
                layer->AddNew(int(mx0), int(my0), pow->PointerImage, 0.0f, 0.0f, 0.0f, float(kToolFadeMs), 0,
                              0, 0.0f, 1.0f, 0.0f, 0.0f, 0);
            // Uses the same 5 and 6 pixel offsets as DrawCauterizerFuel, so the fading gauge
            // starts exactly where the live one was drawn.
            if (const TGameImagePtr gauge = BankImageOrNull("gauge_empty"))
                layer->AddNew(int(mx0) + 5, int(my0) + 6, gauge, 0.0f, 0.0f, 0.0f, float(kToolFadeMs), 0, 0,
                              0.0f, 1.0f, 0.0f, 0.0f, 0);
        }
    } else if (type != powerup::Leech) {
        PlayPowerupUseAnim(0);
        Game.Mouse.Off();
    }
    pow->ClearCharge();
    RestorePointer();
    BoardHost().ResetSwapHintCounter();
    return 1;
}

int TGameGrid::DropPowerup() {
    // Needs a fresh press: MouseUpFlag is already zero if this press was spent on a use or a
    // refusal, so holding the button does not drop the tool.
    if (!BoardInput.Held || !MouseUpFlag || PointerPowType < 0 || PowerupUnderMouse >= 0) return 0;
    // The torch check, the flame and the launch all come before RestorePointer, while
    // PointerPowType still names the armed slot.
    ClearPartlyBurntTorch();
    if (Cauterizer.On) CauterizerOff();
    LaunchDroppedPowerup();
    RestorePointer();
    PlayBoardSound("Powerup Click Reverse");
    MouseUpFlag = 0; // the press that put it back selects nothing
    return 1;
}

int TGameGrid::PutBackPowerupAtLevelEnd() {
    ClearPartlyBurntTorch();
    if (Cauterizer.On) CauterizerOff();
    RestorePointer();
    return 0;
}

int TGameGrid::TorchReleased() {
    // The torch stays armed with its remaining fuel, and the next use lights it again.
    if (TypeOfSlot(PointerPowType) == powerup::Torch && Cauterizer.On) CauterizerOff();
    return 0;
}
