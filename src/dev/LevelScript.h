#pragma once
// Level play in the developer's programs: what the test variables change on a level's
// board and the lines the game screen prints for scripts (where to click, what has come
// to rest). The game screen hands itself over at its moments; the script's own record of
// what it has printed lives here, one for the one game screen.
#include <random>

#include "app/DevSeams.h"

class TGameScreen;

class TLevelScript {
  public:
    void Moment(TGameScreen& screen, DevLevelMoment moment);

  private:
    // Test seam: FERROWNIB_TEST_BONUS=<28..37> puts that bonus item on the middle unlocked
    // cell of the developer entry's level, so that a script can click it.
    void PlaceTestBonus(TGameScreen& screen);
    // FERROWNIB_TEST_GUNK_CLEARED=1: every gunk cell cleared at once, as the player's
    // matches would, so that what follows the last gunk can be looked at.
    void ClearTestGunk(TGameScreen& screen);
    // One line per event on stdout for scripts.
    void ReportProgress(TGameScreen& screen);
    // Where a script clicks the in-game menu's buttons once it is at rest.
    void ReportInGameMenu(TGameScreen& screen);

    // A swap of those the move finder offers, picked by a generator of its own, so the
    // game's random sources run as without the lines.
    std::minstd_rand Pick{1u};
    int ReportedScore = -1;
    bool MoveReported = false;
    bool TestGunkCleared = false;
    bool HintReported = false;
    bool MenuReported = false;
    bool LevelEndReported = false;
    int ResultReported = 0;
};
