#pragma once
// The checks an edited level goes through before every save and every test play: errors
// stop the save or the test, a warning is shown and the designer may carry on. The
// checks also estimate the bonus-1 chance that the layout will carry.
#include <string>

#include "editor/EditorLevel.h"

class TGameGrid;

enum class TCheckOutcome {
    Passed,  // no error, no warning
    Warning, // shown; closing it carries on with the save or the test
    Error,   // shown; nothing is saved or tested
};

struct TLevelCheck {
    TCheckOutcome Outcome = TCheckOutcome::Passed;
    std::string Message; // empty when passed
};

// The first error or warning of the level on `grid` with the editor's slots;
// sets its `PossBonus1Chance` once the errors are passed. The board is left as it was.
TLevelCheck CheckEditedLevel(TGameGrid& grid, const TEditorLevel& level);

// Sets the board's `PossBonus1Chance` from how many runs of four 10000 random fillings of the
// board give along its rows.
void CalcBonus1Chance(TGameGrid& grid, const TEditorLevel& level);
// The chance that `runs` runs of four in 10000 fillings give: 100 for none, falling in a
// straight line to 20 at 3000, and 20 above.
int Bonus1ChanceFromRuns(int runs);
