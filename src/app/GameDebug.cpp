// The debug panel and the timing values of the frame loop.
// Placeholder definitions until this area is written.
#include "app/Game.h"

void TGame::DebugCreate() {}

void TGame::DebugDestroy() {}

void TGame::DebugLogicStart() {}

void TGame::DebugLogicCalc() {}

void TGame::DebugDrawStart() {}

void TGame::DebugDrawCalc() {}

int TGame::DebugReset() {
    return 0;
}

int TGame::DebugPrint() {
    return 0;
}

int TGame::SetGP(int, int) {
    return 0;
}
