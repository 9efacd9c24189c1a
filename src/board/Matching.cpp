// Runs, scoring, gunk and locks under runs, gravity and refill.
#include "board/GameGrid.h"

int TGameGrid::DropGems() {
    return 0;
}
int TGameGrid::CheckMatches(int, int, int, int) {
    return 0;
}
int TGameGrid::ProcessMatches() {
    return 0;
}
int TGameGrid::RemoveIce(int, int) {
    return 0;
}
