// The player's moves, slide mode, no more moves, hints, level end, board drawing and sounds.
#include "board/GameGrid.h"

int TGameGrid::ManageSlowMotion() {
    return 0;
}
int TGameGrid::SlowMotionOff() {
    return 0;
}
int TGameGrid::CheckMouse() {
    return 0;
}
int TGameGrid::CheckMouseUp() {
    return 0;
}
int TGameGrid::ManagePointerAnim() {
    return 0;
}
int TGameGrid::ManageIntroFlash() {
    return 0;
}
int TGameGrid::CheckRandomFlash() {
    return 0;
}
int TGameGrid::ManageFlash() {
    return 0;
}
int TGameGrid::ManageHint() {
    return 0;
}
int TGameGrid::ManageSound() {
    return 0;
}
int TGameGrid::ManageSwap() {
    return 0;
}
int TGameGrid::CheckLevelEnd() {
    return 0;
}
int TGameGrid::CheckNoMoreMoves() {
    return 0;
}
int TGameGrid::SetSounds() {
    return 0;
}
int TGameGrid::Unselect(int, int) {
    return 0;
}
