#pragma once
// The power-up in the player's hand: the pointer that shows it (its strip, turn and run),
// the cells it would affect, what it does to the clicked cell, the torch's fuel, hiding it
// while the in-game menu is open, and putting it back. The board owns one and hands it
// itself; the hand reaches the board only through that reference.

#include "platform/Image.h"

class TGameGrid;

// How the hand wants the pointer drawn. The hand only hands it over (IBoardHost::ShowPointer);
// level play puts it on the pointer.
struct TPointerLook {
    plat::ImagePtr Image; // the tool's strip; null: the plain pointer
    int HandleX = 6, HandleY = 6;
    int Frame = 0;
    int Rotation = 0;       // degrees
    bool FuelGauge = false; // the torch's gauge beside the pointer (DrawCauterizerFuel)
};

// The torch in hand: the cells it may still burn, its starting fuel and whether it burns.
struct TCauterizer {
    int Fuel = 0, FuelMax = 0;
    bool On = false;
};

// What a hand holds; a board built afresh over the current one takes it over.
struct TPowerupHandState {
    // The slot of the armed power-up (-1: the plain pointer), and the one hidden by
    // TogglePointer.
    int PointerPowType = -1, PointerPowTypeStored = -1;
    // The pointer's strip: looping while `PointerAnimated`, else one run back to the plain pointer.
    bool PointerAnimated = false;
    float PointerAnimCounter = 0.0f, PointerAnimLength = 0.0f;
    int PointerAnimFrames = 0;
    float PointerAnimCounterStored = 0.0f;
    // Non-zero while the pointer turns (the leech).
    float PointerRotate = 0.0f;
    TCauterizer Cauterizer;
    // The slot of the power-up bar under the pointer (-1: none): a press there is the
    // bar's, so it does not put the power-up in hand back.
    int PowerupUnderMouse = -1;
    // The pointer as the hand last set it.
    TPointerLook Pointer;
};

class TPowerupHand : public TPowerupHandState {
  public:
    explicit TPowerupHand(TGameGrid& board) : Board(board) {}
    TPowerupHand(const TPowerupHand&) = delete;
    // Takes over the other hand's state; this hand stays with its own board.
    TPowerupHand& operator=(const TPowerupHand& other) {
        static_cast<TPowerupHandState&>(*this) = other;
        return *this;
    }

    // The armed power-up acts on cell (x, y): true whenever one is armed.
    bool StartRemoteBonus(int x, int y);
    // Marks the cells the armed power-up would affect from (x, y).
    void CalcAreaAffected(int x, int y);
    // Arms the power-up of HUD slot `slot`; `restore` brings back the hidden one's run
    // and fuel.
    void SetPointer(int slot, bool restore);
    // Disarms: the plain pointer.
    void RestorePointer();
    // 2 hides and remembers the armed power-up, 3 arms the remembered one again (the
    // in-game menu's tick answers); any other kind leaves the hand as it is.
    void TogglePointer(int kind);
    void StartPointerAnim();
    void SetPointerFrame();
    // Turns the pointer and runs its strip by one tick.
    void ManagePointerAnim();
    // A torch in hand that has burnt some of its fuel is used up (its charge is cleared).
    void ClearPartlyBurntTorch();
    // The button is pressed off the board's cells and away from the bar: the armed
    // power-up goes back to its slot.
    void DropPowerup();
    // The level ends with a power-up in hand: a partly burnt torch is used up.
    void PutBackPowerupAtLevelEnd();
    // The button was let go: a burning torch goes out.
    void TorchReleased();
    // The torch's gauge and flame beside the pointer at (x, y).
    void DrawCauterizerFuel(int x, int y) const;

  private:
    // The torch's flame goes out; level play fades its loop.
    void CauterizerOff();
    // Hands the pointer's new look to level play.
    void ShowPointer();
    // The turn and the strip's frame of one tick.
    void ManagePointerLook();

    TGameGrid& Board;
};
