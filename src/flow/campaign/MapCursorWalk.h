#pragma once
// The calendar's cursor walk: the cursor stands on the current date's cell of the shown
// month page and steps day by day to the target date, turning the page at the end of a
// month, then pulses where it landed. It moves the save data's current date with each
// step; the calendar screen plays the cues it reports and shows the page it names.
#include "toolkit/Animation.h"
#include "toolkit/SineCounter.h"

class TSaveData;

// Where the page's cells lie: 7 columns, Sunday first, counted from 0 at the top left;
// neighbouring cells share their border line.
namespace mapcells {
constexpr int TOP_LEFT_CELL_X = 185, TOP_LEFT_CELL_Y = 309, CELL_W = 60, CELL_H = 46;
// The cell of day `day` of month `month` (1 to 12) on that month's page.
int CellOf(int day, int month);
// The centre of cell `cell`.
void CellCentre(int cell, float& x, float& y);
} // namespace mapcells

// What a step of the walk asks the screen to do.
enum class TMapCue {
    None,
    Landing,  // the cursor arrived on the target by walking: "Calendar Cursor Landing"
    PageTurn, // the page turns: "page turn"
};

class TMapCursorWalk {
  public:
    static constexpr int CURSOR_SPEED = 450; // ms a step
    static constexpr int PAGE_TURN_MS = 600;

    int CurrentMonth = 1, DestinationMonth = 1;
    int CurrentCell = 0, DestinationCell = 0;
    TAnimationPtr CursorAnim, PageTurnAnim;
    TSineCounterPtr CursorPulse; // inactive until the cursor has arrived

    // The animations, with a step of `stepMs` (the game's own pace unless a test seam
    // slows it down).
    void Init(int stepMs = CURSOR_SPEED);
    // The page of the current date: both months and cells, and the first move
    // (StartCursorAnim with first set). With no target ahead of the current date (none
    // left in the year, or one behind it) the cursor has arrived where it stands.
    TMapCue LoadMonth(const TSaveData& save);
    void CalcCells(const TSaveData& save);
    // Pulses when the cursor has arrived (with the landing cue unless `first`), turns the
    // page on the last day of a month before a later target's month, else steps on.
    TMapCue StartCursorAnim(bool first);
    // Has the cursor arrived on the target? Month and cell both: a target in the next
    // month may share its cell number with a day of this one.
    bool Arrived() const { return CurrentMonth == DestinationMonth && CurrentCell == DestinationCell; }
    // After the page turn: the current date moves to the 1st of the next month, on its
    // page (LoadMonth). The cursor lands there without the landing cue: the page turn
    // was heard instead.
    TMapCue LoadNextPage(TSaveData& save);
    // One tick. A finished step moves the cursor and the current date on a day and
    // reports the next move's cue; a finished page turn is reported for the screen to
    // load the next page. Then the pulse advances.
    struct Tick {
        TMapCue Cue = TMapCue::None;
        bool PageTurned = false;
    };
    Tick Manage(TSaveData& save);
    // The cursor's place and size in this frame: the centre of its cell, moved toward
    // the next cell while it steps; shrunk while the page turns, swelling with the pulse.
    void CursorPlace(float& x, float& y, float& scale) const;

  private:
    bool TargetAhead = false; // the target lies after the current date
};
