#pragma once
// While a dialog or a text field is open the framework's Esc handling (and, while
// typing, its hot keys) is switched off. A hold remembers what the game had before and
// gives it back exactly once: when its owner ends normally, when it is killed half-way,
// or when it is destroyed, so that no way out of a dialog leaves the keys blocked.
#include "app/Game.h"

class TKeyHold {
  public:
    TKeyHold() = default;
    TKeyHold(const TKeyHold&) = delete;
    TKeyHold& operator=(const TKeyHold&) = delete;
    ~TKeyHold() { Release(); }

    // Esc off (IgnoreEscapeKey set), the value before kept; a second call keeps the first one's.
    void HoldEscape() {
        if (!HoldingEscape) OldIgnoreEscapeKey = Game.IgnoreEscapeKey;
        HoldingEscape = true;
        Game.IgnoreEscapeKey = true;
    }
    // The hot keys off (BlockKeys set), the value before kept.
    void HoldKeys() {
        if (!HoldingKeys) OldBlockKeys = Game.BlockKeys;
        HoldingKeys = true;
        Game.BlockKeys = true;
    }
    // Gives back what is held; nothing when nothing is.
    void Release() {
        ReleaseEscape();
        ReleaseKeys();
    }
    void ReleaseEscape() {
        if (HoldingEscape) Game.IgnoreEscapeKey = OldIgnoreEscapeKey;
        HoldingEscape = false;
    }
    void ReleaseKeys() {
        if (HoldingKeys) Game.BlockKeys = OldBlockKeys;
        HoldingKeys = false;
    }
    // Lets go of the Esc setting without giving it back (an owner that leaves it to another).
    void DropEscape() { HoldingEscape = false; }

    bool HoldsEscape() const { return HoldingEscape; }
    bool HoldsKeys() const { return HoldingKeys; }
    bool OldIgnoreEscapeKey = false;
    bool OldBlockKeys = false;

  private:
    bool HoldingEscape = false, HoldingKeys = false;
};
