#pragma once
// The game-wide state of a test that plays through screens as a player, put back in one
// call instead of by hand.
#include "app/Game.h"
#include "toolkit/Profile.h"

namespace testsupport {

// No player current, and no screen current, bound for or left: what a test that went
// through screens leaves once the screens it used are gone.
inline void LeaveScreensAndPlayer() {
    Game.CurrentTScreen = nullptr;
    Game.DestinationTScreen = nullptr;
    Game.LastTScreen = nullptr;
    SetCurrentProfile(nullptr);
}

} // namespace testsupport
