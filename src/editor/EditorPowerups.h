#pragma once
// The power-ups the editor offers while a level is designed and test-played: all eight,
// at their first level and fully charged. They live in a store of their own, installed
// in place of the player's, so nothing of them can reach the player's file however the
// game is left (a test play, a closed window, a crash).
#include "board/Powerup.h"

class TEditorPowerups {
  public:
    // Installs the editor's store (charged afresh) and builds the power-ups' state from it;
    // the store that was installed before is kept for Remove. Installing twice keeps the
    // first store to go back to.
    void Install();
    // Puts the store back that Install found, and the power-ups' state with it.
    void Remove();
    bool Installed() const { return previous_ != nullptr; }

  private:
    static constexpr int FullCharge = 10000;
    TPowerupSave store_;
    IPowerupStore* previous_ = nullptr;
};
