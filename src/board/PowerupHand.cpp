/*
 * Keeps a tool in the player's hand from pick-up to use or return, and applies it to the board.
 * SetPointer loads a slot's tool into the pointer, ManagePointerAnim turns or animates it,
 * CalcAreaAffected shows its reach, and StartRemoteBonus carries it out, handing lasting effects
 * to particles. PointerPowType is the slot in hand, or -1 for none. RestorePointer resets it along
 * with the look, so whatever needs either has to come first. The torch differs from the other
 * tools: it works on over several cells until the fuel in Cauterizer is gone.
 */
#include "board/PowerupHand.h"

#include <algorithm>
#include <cmath>

#include "app/Game.h"
#include "app/Resources.h"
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

// With no tool in hand the slot is -1 and so is the result, which lets callers compare it with a
// tool without testing the slot first.
int TypeOfSlot(int slot) {
    return slot >= 0 && slot < powerup::Count ? PowerupSlotToType[std::size_t(slot)] : -1;
}

float CellMidX(const TGameGrid& board, int column) {
    return float(board.GridColumnToScreenX(column) + board::CellSize / 2);
}
float CellMidY(const TGameGrid& board, int row) {
    return float(board.GridRowToScreenY(row) + board::CellSize / 2);
}

// The cell itself, then with level 1 and up its four neighbours, with level 2 the four
// diagonal ones: the reach of the syringe and the hammer.
template <class F> void ForSquareReach(int x, int y, int level, F&& each) {
    // Levels 0, 1 and 2 reach 1, 5 and 9 cells. At the board's edge some of these coordinates lie
    // outside it, and `each` gets them unchecked.
    each(x, y);
    if (level >= 1)
        for (const auto& [ox, oy] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}})
            each(x + ox, y + oy);
    if (level >= 2)
        for (const auto& [ox, oy] : {std::pair{-1, -1}, std::pair{1, -1}, std::pair{-1, 1}, std::pair{1, 1}})
            each(x + ox, y + oy);
}

bool SyringeTarget(const TCell& cell) {
    if (cell.GemLocked || !cell.Gem) return false;
    const int t = cell.Gem->GemType;
    return t >= 1 && (t <= gemtype::Zadovav || t == gemtype::Medical);
}

bool UsableForDrop(const TGameGrid& board, int x, int y) {
    const TCell* c = board.GetCell(x, y);
    return c != nullptr && c->active && !c->GemLocked;
}

} // namespace

void TPowerupHand::DrawCauterizerFuel(int x, int y) const {
    if (!plat::hasBackend()) return;
    plat::Renderer& r = plat::backend().renderer();
    const TGameImagePtr empty = BoardHost().Resources().ImageOrNull("gauge_empty"),
                        full = BoardHost().Resources().ImageOrNull("gauge_full");
    if (empty && empty->image) r.drawImage(*empty->image, float(x + 5), float(y + 6));
    if (full && full->image && Cauterizer.FuelMax > 0) {
        const float f = float(Cauterizer.Fuel) / float(Cauterizer.FuelMax);
        const int hgt = full->h;
        // With a gauge 40 high and fuel 5 of 8, 35 * 0.625 rounds to 22, plus 2 gives 24 rows. A
        // full torch gets 3 more and so the whole 40, an empty one keeps 2.
        int fill = int(std::lround(float(hgt - 5) * f)) + 2 + (Cauterizer.Fuel == Cauterizer.FuelMax ? 3 : 0);
        fill = std::clamp(fill, 0, hgt);
        // Source and target both skip the top hgt - fill rows, so the level sinks while the
        // picture stays in place.
        r.drawImageRect(*full->image, float(x + 5), float(y + 6 + hgt - fill), float(full->w), float(fill),
                        0.0f, float(hgt - fill), float(full->w), float(fill));
    }
    // The flame flickers with every frame drawn, so from the effects' source.
    if (Cauterizer.On != 0)
        if (const TGameImagePtr flame = BoardHost().Resources().ImageOrNull("torch_flame");
            flame && flame->image)
            r.drawImage(*flame->image, float(x - 18), float(y - 7), EffectsRandom().UniformInt(0, 1));
}

void TPowerupHand::CauterizerOff() {
    BoardHost().CauterizerOff(Board);
}

void TPowerupHand::ClearPartlyBurntTorch() {
    // SetPointer fills the tank at a new pick-up, so a torch that has burnt anything loses its
    // charge here rather than come back full; an unused one keeps it. PointerPowType is read, so
    // this has to run before RestorePointer.
    if (TypeOfSlot(PointerPowType) != powerup::Torch) return;
    if (Cauterizer.Fuel < Cauterizer.FuelMax)
        if (TPowerup* p = PowerupInSlot(PointerPowType)) p->ClearCharge();
}

void TPowerupHand::ShowPointer() {
    BoardHost().ShowPointer(*this);
}

// Puts the tool of a slot in hand with a fresh look and animation; a slot without a power-up
// changes nothing. With `restore` it resumes a tool set aside by TogglePointer: the torch keeps
// its fuel but comes back unlit.
void TPowerupHand::SetPointer(int slot, bool restore) {
    TPowerup* pow = PowerupInSlot(slot);
    if (pow == nullptr) return;
    Pointer = TPointerLook{};
    if (pow->PointerImage && pow->PointerImage->image) Pointer.Image = pow->PointerImage->image;
    Pointer.HandleX = pow->PointerX;
    Pointer.HandleY = pow->PointerY;
    PointerAnimCounter = 0.0f;
    PointerAnimated = false;
    PointerRotate = 0.0f;
    PointerPowType = slot;
    const int type = pow->MappedIndex;
    if (type == powerup::Torch) {
        Pointer.FuelGauge = true;
        if (!restore) {
            const int level = std::clamp(pow->Level, 0, powerup::Levels - 1);
            Cauterizer.FuelMax = Cauterizer.Fuel = level == 0 ? 5 : level == 1 ? 8 : 10;
        }
    }
    if (type == powerup::BugZapper) {
        PointerAnimated = true;
        StartPointerAnim();
    } else if (type == powerup::Leech) {
        PointerRotate = 1.0f;
        Pointer.Rotation = 315;
    }
    if (restore) {
        // Comes after StartPointerAnim, which would otherwise overwrite the stored counter with a
        // full run.
        PointerAnimCounter = PointerAnimCounterStored;
        SetPointerFrame();
        Cauterizer.On = false;
    }
    ShowPointer();
}

void TPowerupHand::RestorePointer() {
    Pointer = TPointerLook{};
    Pointer.HandleX = Pointer.HandleY = kPlainHandle;
    PointerAnimated = false;
    PointerRotate = 0.0f;
    PointerAnimCounter = 0.0f;
    PointerPowType = -1;
    ShowPointer();
}

void TPowerupHand::TogglePointer(int kind) {
    if (kind == 2) {
        // Stored before RestorePointer, which sets the slot to -1 and the counter to 0. With no
        // tool in hand -1 is stored, and kind 3 then does nothing.
        PointerPowTypeStored = PointerPowType;
        PointerAnimCounterStored = PointerAnimCounter;
        if (Cauterizer.On) CauterizerOff();
        RestorePointer();
    } else if (kind == 3 && PointerPowTypeStored >= 0) {
        SetPointer(PointerPowTypeStored, true);
        PointerPowTypeStored = -1;
    }
}

void TPowerupHand::StartPointerAnim() {
    const TPowerup* pow = PowerupInSlot(PointerPowType);
    if (pow == nullptr) return;
    PointerAnimLength = Game.CalcAnimLength(pow->PointerAnimLength);
    PointerAnimCounter = PointerAnimLength;
    PointerAnimFrames = pow->PointerAnimFrames;
}

void TPowerupHand::SetPointerFrame() {
    if (PointerAnimLength <= 0.0f || PointerAnimFrames <= 0) return;
    // The counter runs down, so the frames play from last to first: with length 40 and 4 frames,
    // 40 gives 4, clamped to 3, then 25 gives 2 and 5 gives 0.
    const int frame = int(PointerAnimCounter / PointerAnimLength * float(PointerAnimFrames));
    Pointer.Frame = std::clamp(frame, 0, PointerAnimFrames - 1);
}

void TPowerupHand::ManagePointerAnim() {
    // Kept for comparison, so that a tick which changes neither frame nor turn does not show the
    // pointer again.
    const TPointerLook before = Pointer;
    ManagePointerLook();
    if (Pointer.Frame != before.Frame || Pointer.Rotation != before.Rotation) ShowPointer();
}

void TPowerupHand::ManagePointerLook() {
    if (PointerRotate != 0.0f) {
        // Two degrees per unit of Delta, with the fraction dropped; 359 plus 2 wraps to 1.
        int r = Pointer.Rotation + int(2.0f * Delta);
        while (r >= 360)
            r -= 360;
        Pointer.Rotation = r;
    }
    if (PointerAnimCounter <= 0.0f) return;
    PointerAnimCounter -= Delta;
    SetPointerFrame();
    if (PointerAnimCounter > 0.0f) return;
    // A looping pointer adds a full run to the overshoot instead of starting afresh, so -0.5 with
    // a length of 40 goes on from 39.5. A pointer that does not loop gives way to the plain one.
    if (PointerAnimated)
        PointerAnimCounter += PointerAnimLength;
    else
        RestorePointer();
}

// Highlights the cells the tool in hand would reach from (x, y) and flags that cell NoEntry where
// it cannot be used. The conditions mirror the refusals in StartRemoteBonus, so the two have to
// change together.
void TPowerupHand::CalcAreaAffected(int x, int y) {
    const TPowerup* pow = PowerupInSlot(PointerPowType);
    const TCell* cell = Board.GetCell(x, y);
    if (pow == nullptr || cell == nullptr) return;
    const int type = pow->MappedIndex, level = pow->Level;
    if (type == powerup::SlideMode) return;
    const bool locked = cell->GemLocked != 0;
    const TGemPtr& g = cell->Gem;
    bool noEntry = false;
    switch (type) {
    case powerup::Syringe:
        noEntry = !SyringeTarget(*cell);
        ForSquareReach(x, y, level, [this](int cx, int cy) { Board.HighlightCell(cx, cy); });
        break;
    case powerup::Dropper:
        noEntry = locked;
        Board.HighlightCell(x, y);
        if (level >= 1) Board.HighlightCell(x + 1, y);
        if (level >= 2) Board.HighlightCell(x - 1, y);
        break;
    case powerup::Leech:
        noEntry = locked;
        Board.HighlightCell(x, y);
        break;
    case powerup::BugZapper:
        noEntry = locked || !g || !g->IsBug();
        Board.HighlightCell(x, y);
        break;
    case powerup::Hammer:
        noEntry = !locked;
        ForSquareReach(x, y, level, [this](int cx, int cy) { Board.HighlightCell(cx, cy); });
        break;
    default: // the adsec and the torch act anywhere
        Board.HighlightCell(x, y);
        break;
    }
    if (noEntry)
        if (TCell* c = Board.GetCell(x, y)) c->NoEntry = true;
}

// Uses the tool in hand on a cell. False means no tool is held; a press off the board or refused
// returns true as well, so the result does not tell whether anything was used. A spent tool loses
// its charge and leaves the hand.
bool TPowerupHand::StartRemoteBonus(int x, int y) {
    TPowerup* pow = PowerupInSlot(PointerPowType);
    if (pow == nullptr) return false;
    Board.StopHint();
    TCell* cell = Board.GetCell(x, y);
    if (cell == nullptr) return true;
    const int type = pow->MappedIndex, level = std::clamp(pow->Level, 0, powerup::Levels - 1);
    const bool locked = cell->GemLocked != 0;
    // A refusal sounds once per press.
    auto refuse = [this](const char* sound) {
        if (!Board.MouseUpFlag) return;
        Board.PlayBoardSound(sound);
        Board.MouseUpFlag = 0;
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
            const int saved = Board.ChainReactionDelay;
            Board.ChainReactionDelay = int(Game.CalcAnimLength(pow->PointerAnimLength - 128));
            ForSquareReach(x, y, level, [this](int cx, int cy) { Board.UseShotToHealth(cx, cy); });
            Board.ChainReactionDelay = saved;
            Board.PlayBoardSound("Syringe");
            used = true;
        }
        break;
    case powerup::Dropper:
        if (locked) {
            refuse("locked click");
        } else {
            StartDropper(Board, CellMidX(Board, x), CellMidY(Board, y));
            // A side column that cannot take a drop is left out without a refusal; level 1 adds
            // the right one, level 2 the left as well.
            if (level >= 1 && UsableForDrop(Board, x + 1, y))
                StartDropper(Board, CellMidX(Board, x + 1), CellMidY(Board, y));
            if (level >= 2 && UsableForDrop(Board, x - 1, y))
                StartDropper(Board, CellMidX(Board, x - 1), CellMidY(Board, y));
            Board.PlayBoardSound("Varnholt Oil");
            used = true;
        }
        break;
    case powerup::Leech:
        if (locked) {
            refuse("locked click");
        } else {
            Board.PlayBoardSound("leech placement");
            StartLeech(Board, CellMidX(Board, x), CellMidY(Board, y), level);
            used = true;
        }
        break;
    case powerup::BugZapper:
        if (locked) {
            refuse("locked click");
        } else if (!cell->Gem || !cell->Gem->IsBug()) {
            refuse("Powerup Wasted");
        } else {
            LaunchZapperBolt(Board, x, y);
            Board.PlayBoardSound("Bug Zapper");
            used = true;
        }
        break;
    case powerup::Adsec:
        LaunchAdsec(Board, Board.BoardInput.x, Board.BoardInput.y, level);
        Board.PlayBoardSound("Adsec Open");
        used = true;
        break;
    case powerup::Hammer:
        if (!locked) {
            refuse("Powerup Wasted");
        } else {
            cell->Unlock(1);
            // The pressed cell has been unlocked above, so the loop skips it and strikes the
            // others.
            ForSquareReach(x, y, level, [this, x, y](int cx, int cy) {
                if (cx != x || cy != y) Board.UseCrudHammer(cx, cy);
            });
            Board.PlayBoardSound("Hammer Swing");
            used = true;
        }
        break;
    case powerup::Torch: {
        if (!Cauterizer.On) {
            Cauterizer.On = true;
            Board.StartTorchLoop();
        }
        bool burnt = false;
        if (Board.RemoveIce(x, y)) {
            Board.ForceCheckLevelEnd = 1;
            burnt = true;
        }
        // On a locked cell the torch acts as a run would: the lock opens, the piece goes.
        if (locked) {
            cell->Unlock(1);
            burnt = true;
        }
        if (cell->Gem && !cell->Gem->IsExploding()) {
            Board.Unselect(x, y);
            cell->Gem->Explode({.BurstRodovadi = true, .ItemSound = true});
            burnt = true;
        }
        // A cell costs one unit of fuel however much burnt there: ice, lock and piece together
        // still take 1, and a bare cell takes none. The tool counts as used once the tank is
        // empty, so it stays in hand until then.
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
    Board.ProcessUnlocks();
    if (!used) return true;
    // The press that used it is spent: held on, it neither selects nor swaps a piece.
    Board.MouseUpFlag = 0;
    if (type == powerup::BugZapper) {
        PlayPowerupUseAnim(*pow, Pointer, Board.BoardInput, ZapperChainMs(CalcBugZapperChainLength()));
    } else if (type == powerup::Torch) {
        // The burnt-out torch and its empty gauge fade where they were.
        if (TParticleList* layer = ParticleLayer(2)) {
            const float mx0 = float(Board.BoardInput.ScreenX), my0 = float(Board.BoardInput.ScreenY);
            if (pow->PointerImage)
                layer->AddNew(int(mx0), int(my0), pow->PointerImage, {.FadeMs = float(kToolFadeMs)});
            // The offset of 5 and 6 is the one DrawCauterizerFuel uses for the gauge.
            if (const TGameImagePtr gauge = BoardHost().Resources().ImageOrNull("gauge_empty"))
                layer->AddNew(int(mx0) + 5, int(my0) + 6, gauge, {.FadeMs = float(kToolFadeMs)});
        }
    } else if (type != powerup::Leech) {
        // The animation reads Pointer, so it starts before RestorePointer resets it. Its end
        // callback shows the pointer that is hidden on the next line.
        PlayPowerupUseAnim(*pow, Pointer, Board.BoardInput, 0);
        BoardHost().PointerVisible(false);
    }
    pow->ClearCharge();
    RestorePointer();
    BoardHost().ResetSwapHintCounter();
    return true;
}

void TPowerupHand::DropPowerup() {
    // Acts on a press not yet spent, with a tool in hand and no power-up under the pointer. The
    // flight back is launched while Pointer and PointerPowType still describe the tool.
    if (!Board.BoardInput.Held || !Board.MouseUpFlag || PointerPowType < 0 || PowerupUnderMouse >= 0) return;
    ClearPartlyBurntTorch();
    if (Cauterizer.On) CauterizerOff();
    if (const TPowerup* pow = PowerupInSlot(PointerPowType))
        LaunchDroppedPowerup(*pow, Pointer, Board.BoardInput);
    RestorePointer();
    Board.PlayBoardSound("Powerup Click Reverse");
    Board.MouseUpFlag = 0; // the press that put it back selects nothing
}

void TPowerupHand::PutBackPowerupAtLevelEnd() {
    // The same order of steps as DropPowerup, but with no flight, no sound and no condition on the
    // mouse.
    ClearPartlyBurntTorch();
    if (Cauterizer.On) CauterizerOff();
    RestorePointer();
}

void TPowerupHand::TorchReleased() {
    // Letting go puts the flame out but leaves the torch and its fuel in hand; the next press on a
    // cell lights it again.
    if (TypeOfSlot(PointerPowType) == powerup::Torch && Cauterizer.On) CauterizerOff();
}
