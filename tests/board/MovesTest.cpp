// The player's moves on the board, moves left, hints, the level end and flash sweeps.
#include <algorithm>
#include <functional>

#include "GemFixture.h"
#include "board/BoardInput.h"

namespace {
using gems_test::GemFixture;

// Boards drawn as text with the pointer scripted tick by tick.
struct MovesTest : GemFixture {
    // The no-more-moves sequence of a player no longer alive holds swaps back.
    void PlayerEnd(bool on) {
        // The two flags change together, so a call with true and a later one with false enclose
        // the stretch in which swaps are held.
        host.endSequence = on;
        host.alive = !on;
    }

    // The base fixture is set up first, since the settings below are written into its grid and
    // host.
    void SetUp() override {
        GemFixture::SetUp();
        Grid.BoardInput = TBoardInput{};
        host.outroAccepted = true;
        // Short times keep the tests to a few ticks: a swap there and back fits into Idle(12), a
        // kept one into Idle(6).
        Grid.SwapTime = 4.0f;
        Grid.HintLength = 10.0f;
    }
    void TearDown() override {
        Grid.BoardInput = TBoardInput{};
        GemFixture::TearDown();
    }
    // This helper itself counts no gunk and no bugs, so tests that can reach the level end set
    // IceTotal and BugsTotal themselves.
    void Level(const std::vector<std::string>& rows, const std::vector<std::string>& locks = {}) {
        Board(rows, locks);
        Grid.FillCellArray();
    }
    // One tick of the pointer with the button held (or not) over cell (x, y).
    void Tick(int x, int y, bool held) {
        // Cells are 48 pixels wide, so column 1 has its centre at 1 * 48 + 24 = 72.
        Grid.BoardInput.x = float(x * 48 + 24);
        Grid.BoardInput.y = float(y * 48 + 24);
        Grid.BoardInput.Held = held;
        // The press is handled before the release and the swap last, so a swap started by this
        // press already gets its first step in the same tick.
        Grid.CheckMouse();
        Grid.CheckMouseUp();
        Grid.ManageSwap();
    }
    // Takes two ticks, one with the button down and one with it up, and both also move a running
    // swap on.
    void Click(int x, int y) {
        Tick(x, y, true);
        Tick(x, y, false);
    }
    // The pointer rests on cell (0, 0) with the button up, so time passes without a press.
    void Idle(int n) {
        for (int i = 0; i < n; ++i)
            Tick(0, 0, false);
    }
    // Counts exact names in the list of sounds played since the list was last cleared.
    int Count(const std::string& name) const {
        return int(std::count(effects.sounds.begin(), effects.sounds.end(), name));
    }
    // A piece is at rest when its grid position, its pixel position and its motion agree. The
    // exact comparison of floats is meant: a finished move has to put the piece on the centre
    // itself, not near it.
    static bool AtCentre(const TGemPtr& g, int x, int y) {
        return g && g->gx == x && g->gy == y && g->x == float(x * 48 + 24) && g->y == float(y * 48 + 24) &&
               g->Swapping == 0 && g->xspeed == 0.0f && g->yspeed == 0.0f;
    }
};

// --- moves left ---

struct MovesLeftCase {
    const char* name;
    std::vector<std::string> rows, locks;
    // Result expected from NoMoreMoves: 1 when no move is left, 0 when there is one.
    int noMove;
    int bonusClicksAct = 0;
};

TEST_F(MovesTest, FindsWhetherAnyMoveIsLeft) {
    // In aba over cac the b trades places with the a below it, which gives aaa. In acaa the first
    // a moves right and gives caaa. With ab, ac, ca the last row swaps sideways and fills the left
    // column with a's. In aWb over cda the a moves up beside the wildcard.
    const MovesLeftCase cases[] = {
        {"a swap down completes the top row", {"aba", "cac"}, {}, 0},
        {"all different: nothing to swap", {"ab", "cd"}, {}, 1},
        {"a bonus item alone is a move once clicking it acts", {"ab", "cS"}, {}, 0, 1},
        {"a bonus item whose click does nothing is no move", {"ab", "cS"}, {}, 1, 0},
        {"locked pieces alone are no move", {"aba", "cac"}, {"###", "###"}, 1},
        {"a piece moving into an empty cell makes a run", {"aao", "bca"}, {}, 0},
        {"an empty cell that leads to no run", {"aao", "bcd"}, {}, 1},
        {"a wildcard completes a run", {"aWb", "cda"}, {}, 0},
        {"a right move completes a row", {"acaa", "bdbd"}, {}, 0},
        {"a column run after a sideways swap", {"ab", "ac", "ca"}, {}, 0},
    };
    for (const auto& c : cases) {
        Level(c.rows, c.locks);
        Grid.BonusClicksAct = c.bonusClicksAct;
        EXPECT_EQ(Grid.NoMoreMoves(0), c.noMove) << c.name;
        if (c.noMove) {
            // Without a move the debug position stays at -1, which is not a column.
            EXPECT_EQ(Grid.DebugX, -1) << c.name;
        }
        // The search leaves every piece where it was.
        for (int y = 0; y < Grid.levelheight; ++y)
            for (int x = 0; x < Grid.levelwidth; ++x)
                if (const TGemPtr g = At(x, y)) {
                    EXPECT_TRUE(g->gx == x && g->gy == y) << c.name;
                }
        // The search has to let go of the pieces it tried, or the hint would keep pointers to
        // them.
        for (const auto& g : Grid.HintGem)
            EXPECT_EQ(g, nullptr) << c.name;
        Grid.GemList.ClearAll();
    }
}

// The board has no move from the start, so the two results of 0 come from blocked input and from
// shaking pieces, not from the search. The host's counter shows that the sequence starts once, on
// the third call.
TEST_F(MovesTest, NoMoreMovesStartsTheSequenceOnlyOnAQuietBoard) {
    Level({"ab", "cd"});
    Grid.BlockInput = 1;
    EXPECT_EQ(Grid.CheckNoMoreMoves(), 0);
    Grid.BlockInput = 0;
    Grid.Vibrating = 1;
    EXPECT_EQ(Grid.CheckNoMoreMoves(), 0);
    Grid.Vibrating = 0;
    EXPECT_EQ(host.noMoreFound, 0);
    EXPECT_EQ(Grid.CheckNoMoreMoves(), 1);
    EXPECT_EQ(host.noMoreFound, 1);
    // A board with a move returns 0 as well, and the counter stays at 1.
    Level({"aba", "cac"});
    EXPECT_EQ(Grid.CheckNoMoreMoves(), 0);
    EXPECT_EQ(host.noMoreFound, 1);
}

// --- hints ---

TEST_F(MovesTest, HintsShowTheMovesInTurnAndStartAgain) {
    // Left: the lower a completes the top row (points up from it). Right: the first a
    // moving right completes the row (points right from it).
    Level({"aba.acaa", "cac.bdbd"});
    struct Want {
        int x, y, dir;
    };
    // There are two moves, so the third hint is the first one again. Direction 3 points up and 2
    // points right.
    const Want want[] = {{1, 1, 3}, {4, 0, 2}, {1, 1, 3}, {4, 0, 2}};
    for (const Want& w : want) {
        ASSERT_EQ(Grid.StartHint(), 1);
        EXPECT_EQ(Grid.HintX, w.x);
        EXPECT_EQ(Grid.HintY, w.y);
        EXPECT_EQ(Grid.HintDirection, w.dir);
        EXPECT_EQ(At(w.x, w.y)->HintWobble, 1);
        // The hint is stopped before the next one is asked for, since StartHint refuses while one
        // is showing. Stopping does not reset the place in the list of moves.
        Grid.StopHint();
        EXPECT_EQ(At(w.x, w.y)->HintWobble, 0);
    }
    EXPECT_EQ(Count("hint"), 4);
}

TEST_F(MovesTest, AHintRunsOutAndIsNotRestartedWhileShowing) {
    Level({"aba", "cac"});
    ASSERT_EQ(Grid.StartHint(), 1);
    EXPECT_EQ(Grid.StartHint(), 0); // one hint at a time
    // HintLength is 10, so the piece still wobbles after nine ticks and the tenth ends the hint.
    for (int i = 0; i < 9; ++i)
        Grid.ManageHint();
    EXPECT_EQ(At(1, 1)->HintWobble, 1);
    Grid.ManageHint();
    EXPECT_EQ(Grid.HintCounter, 0.0f);
    EXPECT_EQ(At(1, 1)->HintWobble, 0);
}

TEST_F(MovesTest, AHintOnABoardWithoutMovesShowsNothingAndChangesNothing) {
    Level({"ab", "cd"});
    // An unusual value, so that a failed hint that moves on or starts the list again would be
    // noticed.
    Grid.HintCurrent = 3;
    EXPECT_EQ(Grid.StartHint(), 0);
    EXPECT_EQ(Grid.HintCounter, 0.0f);
    EXPECT_EQ(Grid.HintCurrent, 3);
    EXPECT_EQ(Grid.HintX, -1);
    EXPECT_EQ(Count("hint"), 0);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            EXPECT_EQ(At(x, y)->HintWobble, 0);
}

// The board has a move throughout. Blocked input and a fresh start each hold the hint back, and
// the last call succeeds once both are gone.
TEST_F(MovesTest, HintsWaitForTheBoardAndTheSequences) {
    Level({"aba", "cac"});
    Grid.BlockInput = 1;
    EXPECT_EQ(Grid.StartHint(), 0);
    Grid.BlockInput = 0;
    host.freshStart = true;
    EXPECT_EQ(Grid.StartHint(), 0);
    host.freshStart = false;
    EXPECT_EQ(Grid.StartHint(), 1);
}

// --- selecting and swapping ---

TEST_F(MovesTest, ASwapWithoutARunGoesBack) {
    Level({"ab", "cd"});
    // The pieces themselves are remembered, so the checks after the swap compare identity and not
    // just type.
    const TGemPtr a = At(0, 0), b = At(1, 0);
    Click(0, 0);
    EXPECT_EQ(Grid.Mode, 1);
    EXPECT_EQ(Count("click"), 1);
    // The swap starts on the press, before the button is let go.
    Tick(1, 0, true);
    EXPECT_TRUE(Grid.SwapRunning());
    EXPECT_EQ(Count("swap"), 1);
    // With a swap time of 4, twelve ticks cover the way there, the failed check and the way back.
    Idle(12);
    EXPECT_FALSE(Grid.SwapRunning());
    EXPECT_EQ(Count("failed swap"), 1);
    EXPECT_EQ(At(0, 0), a);
    EXPECT_EQ(At(1, 0), b);
    EXPECT_TRUE(AtCentre(a, 0, 0));
    EXPECT_TRUE(AtCentre(b, 1, 0));
    EXPECT_EQ(Grid.Mode, 0);
}

TEST_F(MovesTest, DraggingOntoANeighbourSwapsWithoutASecondClick) {
    Level({"ab", "cd"});
    Grid.MoveNeedsMatchFlag = 0; // every swap is kept
    const TGemPtr a = At(0, 0), c = At(0, 1);
    // The button goes down on the first piece and moves to the cell below without a release in
    // between, so the swap starts from the drag.
    Tick(0, 0, true);
    Tick(0, 1, true); // still held
    EXPECT_TRUE(Grid.SwapRunning());
    Idle(6);
    EXPECT_EQ(At(0, 1), a);
    EXPECT_EQ(At(0, 0), c);
    EXPECT_TRUE(AtCentre(a, 0, 1));
    EXPECT_TRUE(AtCentre(c, 0, 0));
    EXPECT_EQ(Count("failed swap"), 0);
}

// An empty cell can be the target of a swap. When the move is undone the cell must be empty again,
// and when it is kept the cell left behind must be.
TEST_F(MovesTest, PiecesMoveIntoEmptyCellsOnlyWhenKept) {
    Level({"ao", "cd"});
    const TGemPtr a = At(0, 0);
    Click(0, 0);
    Click(1, 0);
    Idle(12);
    EXPECT_EQ(At(0, 0), a); // no run: back again
    EXPECT_EQ(At(1, 0), nullptr);
    EXPECT_TRUE(AtCentre(a, 0, 0));
    // From here a move needs no run, so the same two clicks now leave the piece in its new cell.
    Grid.MoveNeedsMatchFlag = 0;
    Click(0, 0);
    Click(1, 0);
    Idle(6);
    EXPECT_EQ(At(1, 0), a);
    EXPECT_EQ(At(0, 0), nullptr);
    EXPECT_TRUE(AtCentre(a, 1, 0));
}

TEST_F(MovesTest, RefusedPressesSoundAndSelectNothing) {
    struct Case {
        const char* name;
        std::vector<std::string> rows, locks;
        // A selectX of -1 means that nothing is selected before the press.
        int selectX, selectY, pressX, pressY;
        const char* sound;
        int mode;
    } cases[] = {
        {"a locked cell", {"ab", "cd"}, {"#.", ".."}, -1, -1, 0, 0, "locked click", 0},
        {"an empty cell", {"ob", "cd"}, {}, -1, -1, 0, 0, "Invalid Click", 0},
        {"a locked destination deselects", {"ab", "cd"}, {".#", ".."}, 0, 0, 1, 0, "locked click", 0},
        {"the selected piece again", {"ab", "cd"}, {}, 0, 0, 0, 0, "click reverse", 0},
    };
    for (const Case& c : cases) {
        Level(c.rows, c.locks);
        // Selection and sounds would otherwise carry over from the case before and change what the
        // press does.
        Grid.ClearCursor();
        effects.sounds.clear();
        if (c.selectX >= 0) Click(c.selectX, c.selectY);
        Click(c.pressX, c.pressY);
        EXPECT_EQ(Count(c.sound), 1) << c.name;
        EXPECT_EQ(Grid.Mode, c.mode) << c.name;
        EXPECT_FALSE(Grid.SwapRunning()) << c.name;
        Grid.GemList.ClearAll();
    }
}

// Cell (2, 0) is two columns away from (0, 0), so no swap is possible. A new press there moves the
// selection, while a drag with the button held just drops it.
TEST_F(MovesTest, PressingAFarCellSelectsItButDraggingThereOnlyDeselects) {
    Level({"abc", "def"});
    Click(0, 0);
    Click(2, 0);
    EXPECT_EQ(Grid.Mode, 1);
    EXPECT_EQ(Grid.cx, 2);
    Tick(2, 0, true); // the press deselects the same cell
    Tick(2, 0, false);
    // A fresh selection at (0, 0), from which the held pointer then goes to (2, 1), no neighbour
    // of it.
    Tick(0, 0, true);
    Tick(2, 1, true);
    EXPECT_EQ(Grid.Mode, 0);
    EXPECT_FALSE(Grid.SwapRunning());
}

TEST_F(MovesTest, ASwapHeldBackByTheSequencesIsFinishedWhenTheyEnd) {
    Level({"ab", "cd"});
    const TGemPtr a = At(0, 0), b = At(1, 0);
    Click(0, 0);
    Click(1, 0);
    PlayerEnd(true);
    // Ten ticks would be enough for the way there and back, so a swap still running afterwards has
    // really been held. The cells have not changed hands either.
    Idle(10);
    EXPECT_TRUE(Grid.SwapRunning()); // held, not dropped half way
    EXPECT_EQ(a->Swapping, 1);
    EXPECT_EQ(At(0, 0), a);
    PlayerEnd(false);
    Idle(10);
    EXPECT_FALSE(Grid.SwapRunning());
    EXPECT_TRUE(AtCentre(a, 0, 0));
    EXPECT_TRUE(AtCentre(b, 1, 0));
    EXPECT_EQ(Grid.Mode, 0);
}

TEST_F(MovesTest, PressesWaitWhileASwapRuns) {
    Level({"abc", "def"});
    Click(0, 0);
    Click(1, 0);
    // Tick does not touch Hit, so the 0 checked below comes from the grid, which used the press up
    // without acting on it.
    Grid.BoardInput.Hit = 1;
    Tick(2, 1, true);
    EXPECT_EQ(Grid.BoardInput.Hit, 0);
    EXPECT_EQ(Grid.Mode, 1); // the swap's selection, untouched
}

// --- the level end ---

TEST_F(MovesTest, TheLevelEndsAtItsGoals) {
    struct Case {
        int ice, bugs, ends;
    } cases[] = {{0, 0, 1}, {0, -1, 1}, {1, 0, 0}, {0, 2, 0}};
    for (const Case& c : cases) {
        Level({"ab", "cd"});
        // A case that ends the level leaves input blocked, so it is opened again for the next one.
        Grid.BlockInput = 0;
        Grid.IceTotal = c.ice;
        Grid.BugsTotal = c.bugs;
        EXPECT_EQ(Grid.CheckLevelEnd(), c.ends) << c.ice << " " << c.bugs;
        EXPECT_EQ(Grid.BlockInput, c.ends);
        // The end blows up the pieces, while a level that goes on leaves them alone.
        EXPECT_EQ(At(0, 0)->IsExploding(), c.ends != 0);
        Grid.GemList.ClearAll();
    }
}

TEST_F(MovesTest, TheLevelEndWaitsForTheOutroAndPutsARunningSwapBack) {
    Level({"ab", "cd"});
    // When the host refuses the outro, the level end must change nothing, so that it can be tried
    // again later.
    host.outroAccepted = false;
    EXPECT_EQ(Grid.StartLevelEnd(), 0);
    EXPECT_EQ(Grid.BlockInput, 0);
    host.outroAccepted = true;
    const TGemPtr a = At(0, 0), b = At(1, 0);
    Click(0, 0);
    Click(1, 0);
    Idle(2);
    // The running swap is undone as part of the end: both pieces are back in their cells, the swap
    // flag and the selection are cleared and the grid holds no source piece.
    EXPECT_EQ(Grid.StartLevelEnd(), 1);
    EXPECT_FALSE(Grid.SwapRunning());
    EXPECT_EQ(Grid.SwapSource, nullptr);
    EXPECT_EQ(At(0, 0), a);
    EXPECT_EQ(At(1, 0), b);
    EXPECT_EQ(a->Swapping, 0);
    EXPECT_EQ(Grid.Mode, 0);
}

// --- flash sweeps ---

TEST_F(MovesTest, TheIntroFlashSweepsTheDiagonalsThenRandomSweepsMayStart) {
    Level({"abc", "def"});
    Grid.StartIntroFlash();
    // Two calls of ManageIntroFlash per diagonal: the first leaves (1, 0) dark, the second lights
    // it.
    Grid.IntroLimit = 2.0f;
    EXPECT_EQ(Grid.Cells(0, 0)->glow, 0.5f);
    EXPECT_EQ(Grid.Cells(1, 0)->glow, 0.0f);
    Grid.ManageIntroFlash();
    EXPECT_EQ(Grid.Cells(1, 0)->glow, 0.0f);
    Grid.ManageIntroFlash();
    EXPECT_EQ(Grid.Cells(1, 0)->glow, 0.5f);
    // Cells with the same x + y light up together, here (1, 0) and (0, 1).
    EXPECT_EQ(Grid.Cells(0, 1)->glow, 0.5f);
    Grid.ManageFlash();
    // Glow fades by 0.02 a tick, from 0.5 to 0.48.
    EXPECT_FLOAT_EQ(Grid.Cells(0, 1)->glow, 0.48f);
    rnd.ranges = {1};
    Grid.CheckRandomFlash(); // sweep still running: no draw
    // The queued 1 would start a sweep, so the count of draws shows that the running sweep is
    // checked first.
    EXPECT_EQ(rnd.RangeCalls, 0);
    // At two calls per diagonal, sixty calls are enough to carry the sweep to its end at column
    // 30, where it stays.
    for (int i = 0; i < 60; ++i)
        Grid.ManageIntroFlash();
    EXPECT_EQ(Grid.IntroColumn, 30);
    rnd.ranges = {15};
    Grid.CheckRandomFlash();
    EXPECT_EQ(Grid.IntroColumn, 30); // 15 is not below 15
    // A draw below 15 starts the sweep again from column 0.
    rnd.ranges = {14};
    Grid.CheckRandomFlash();
    EXPECT_EQ(Grid.IntroColumn, 0);
}
} // namespace

// --- slide mode ---

struct SlideTest : MovesTest {
    void SetUp() override {
        MovesTest::SetUp();
        // Set after the base setup, which prepares a grid for swapping; with mode 1 the pointer
        // drags rows and columns instead.
        Grid.GameMode = 1;
    }
    // Takes pixels and not cells, because drags are measured in pixels, and leaves out ManageSwap,
    // since no swap runs in these tests.
    void Pointer(float px, float py, bool held) {
        Grid.BoardInput.x = px;
        Grid.BoardInput.y = py;
        Grid.BoardInput.Held = held;
        Grid.CheckMouse();
        Grid.CheckMouseUp();
    }
    // Presses at (px, py), moves by (stepX, stepY) `steps` times, then lets go.
    void Drag(float px, float py, float stepX, float stepY, int steps) {
        // The position is worked out from the start each time, so the last held point and the
        // point of release are the same and the release adds no movement.
        Pointer(px, py, true);
        for (int i = 1; i <= steps; ++i)
            Pointer(px + stepX * float(i), py + stepY * float(i), true);
        Pointer(px + stepX * float(steps), py + stepY * float(steps), false);
    }
    std::string Row(int y) const {
        std::string s;
        for (int x = 0; x < Grid.levelwidth; ++x) {
            const TGemPtr g = At(x, y);
            // Type 1 is written as a and type 4 as d. An inactive cell is a dot and an active one
            // without a piece an o, as in the drawn boards.
            s += !Grid.Cells.Active(x, y) ? '.' : g ? char('a' + g->GemType - 1) : 'o';
        }
        return s;
    }
};

TEST_F(SlideTest, RowDragsWrapAroundAndSkipInactiveCells) {
    Level({"abc.d", "efghi"});
    // Four steps of 24 pixels make 96, two cells. The row has the active columns 0, 1, 2 and 4, so
    // a goes to column 2, b passes over the gap to 4, and c and d wrap round to 0 and 1.
    Drag(24.0f, 24.0f, 24.0f, 0.0f, 4); // two cells to the right
    EXPECT_EQ(Row(0), "cda.b");
    EXPECT_EQ(Row(1), "efghi"); // the other row stays
    EXPECT_TRUE(AtCentre(At(0, 0), 0, 0));
    // One sound on the press and one on the release, however many ticks the drag lasts.
    EXPECT_EQ(Count("click"), 1);
    EXPECT_EQ(Count("click reverse"), 1);
    EXPECT_EQ(Grid.DragMode, 0);
    EXPECT_EQ(Grid.DragDirection, 0);
    // The press is at x = 120, the centre of column 2, and the row moves by 48 pixels. The d in
    // column 1 goes to column 0 and the c in column 0 wraps round to column 4.
    Drag(120.0f, 24.0f, -24.0f, 0.0f, 2); // one cell back to the left
    EXPECT_EQ(Row(0), "dab.c");
}

TEST_F(SlideTest, ColumnDragsWrapAroundToo) {
    Level({"ad", "be", "cf"});
    // Dragging up by 48 pixels moves b and c up one cell and wraps a round to the bottom. The
    // right column keeps its order.
    Drag(24.0f, 24.0f, 0.0f, -24.0f, 2);
    EXPECT_EQ(Row(0), "bd");
    EXPECT_EQ(Row(1), "ce");
    EXPECT_EQ(Row(2), "af");
}

TEST_F(SlideTest, SmallMovementsWaitUntilTheDirectionIsClear) {
    Level({"abc", "def"});
    const TGemPtr a = At(0, 0);
    Pointer(24.0f, 24.0f, true);
    Pointer(27.0f, 25.0f, true); // 3 pixels: undecided
    EXPECT_EQ(a->x, 24.0f);
    EXPECT_EQ(Grid.DragDirection, 0);
    Pointer(30.0f, 25.0f, true); // 6 pixels since the press: a row drag
    // Direction 1 is a row drag, and the whole distance since the press is applied at once, so the
    // piece jumps from 24 to 30.
    EXPECT_EQ(Grid.DragDirection, 1);
    EXPECT_EQ(a->x, 30.0f);
    Pointer(30.0f, 60.0f, true); // the direction stays decided
    // While a drag is decided, the pieces of the row are out of their cells and follow the
    // pointer; the release puts them back.
    EXPECT_EQ(At(0, 0), nullptr);
    EXPECT_EQ(a->y, 24.0f);
    Pointer(30.0f, 60.0f, false);
    // Six pixels are far less than half a cell, so the row snaps back to where it was.
    EXPECT_EQ(Row(0), "abc");
    EXPECT_TRUE(AtCentre(a, 0, 0));
}

TEST_F(SlideTest, AReleaseWithoutADirectionPutsEveryPieceBack) {
    Level({"abc", "def"});
    // The pointer ends 3 pixels off on both axes, too little to choose a row or a column.
    Drag(24.0f, 24.0f, 1.0f, 1.0f, 3);
    EXPECT_EQ(Row(0), "abc");
    EXPECT_EQ(Row(1), "def");
    EXPECT_EQ(Count("match1"), 0);
    EXPECT_EQ(Grid.DragMode, 0);
}

TEST_F(MovesTest, AFallingCoinIsCaughtWithin24PixelsOfItsCentre) {
    // The click is at (24, 24). A coin at x = 48 is caught and one at x = 0 is not, though both
    // are 24 pixels away: the catching range includes its left edge and leaves out its right one.
    // Downwards, 47 is 23 pixels away and 49 is 25.
    struct Case {
        float coinX, coinY;
        bool caught;
    } cases[] = {{24.0f, 24.0f, true},
                 {48.0f, 24.0f, true},
                 {0.0f, 24.0f, false},
                 {24.0f, 47.0f, true},
                 {24.0f, 49.0f, false}};
    for (const Case& c : cases) {
        Level({"ob", "cd"});
        effects.sounds.clear();
        TGemPtr coin = TGem::CreateSpecial(Grid, 0, 0, gemtype::Coin, 1);
        coin->x = c.coinX;
        coin->y = c.coinY;
        // The coin goes into the gem list but into no cell, as it is falling. The cell under the
        // pointer is empty.
        Grid.GemList.InsertGem(coin);
        host.coinsCaught.clear();
        // The button counts as let go before the click, so that the click is taken as a new press.
        Grid.MouseUpFlag = 1;
        Click(0, 0);
        EXPECT_EQ(host.coinsCaught, c.caught ? std::vector<TGem*>{coin.get()} : std::vector<TGem*>{})
            << c.coinX << "," << c.coinY;
        EXPECT_EQ(Grid.GemList.Contains(coin), c.caught ? 0 : 1) << c.coinX << "," << c.coinY;
        // A press that misses the coin goes on to the empty cell and is refused there; a catch
        // uses the press up.
        EXPECT_EQ(Count("Invalid Click"), c.caught ? 0 : 1);
        EXPECT_EQ(Grid.Mode, 0);
        Grid.GemList.ClearAll();
    }
}

// --- sounds ---

TEST_F(MovesTest, EachTriggerPlaysOncePerTickInItsOrder) {
    host.hintsCleared = 0;
    Grid.ClearSoundTriggers();
    // The triggers are flags and not counters, so setting one ten times still gives one sound.
    for (int i = 0; i < 10; ++i) { // ten pieces exploding in one tick
        Grid.GeneralMatch = 1;
        Grid.IceRemoved = 1;
        Grid.Unlocked = 1;
        Grid.YellowBugMatch = 1;
    }
    Grid.Bonus2Created = 1;
    Grid.ProcessSoundTriggers();
    // The order is fixed by ProcessSoundTriggers. The loop sets the triggers in another order,
    // which must not show.
    const std::vector<std::string> want = {"gunk explosion", "match1", "RazovuruExplode", "unlock",
                                           "bonus appears2"};
    EXPECT_EQ(effects.sounds, want);
    EXPECT_EQ(host.hintsCleared, 3);
    // The triggers stay set until they are cleared, so without this call the next one would play
    // them again.
    Grid.ClearSoundTriggers();
    effects.sounds.clear();
    Grid.ProcessSoundTriggers();
    EXPECT_TRUE(effects.sounds.empty());
}

TEST_F(MovesTest, LaterCascadePassesPlayTheHigherMatchSounds) {
    // ClearSoundTriggers resets the flags but not the step of the cascade, so each pass plays the
    // next sound, and from the third on it stays at match3.
    const char* const want[] = {"match1", "match2", "match3", "match3"};
    for (const char* name : want) {
        Grid.ClearSoundTriggers();
        effects.sounds.clear();
        Grid.GeneralMatch = 1;
        Grid.ProcessSoundTriggers();
        ASSERT_EQ(effects.sounds.size(), 1u);
        EXPECT_EQ(effects.sounds[0], name);
    }
}

TEST_F(MovesTest, ThePointedPieceLightsUpOnlyWhileItCouldMove) {
    Level({"ab", "cd"}, {"..", ".#"});
    // The pointed cell is set directly, since no pointer tick runs here.
    Grid.mx = 0;
    Grid.my = 0;
    // Twenty ticks are more than the light needs to reach its limit of 0.3.
    for (int i = 0; i < 20; ++i)
        Grid.ManageFlash();
    EXPECT_FLOAT_EQ(Grid.Cells(0, 0)->MOglow, 0.3f); // capped
    EXPECT_EQ(Grid.Cells(1, 0)->MOglow, 0.0f);
    Grid.mx = 1;
    Grid.my = 1; // locked: no light
    Grid.ManageFlash();
    EXPECT_EQ(Grid.Cells(1, 1)->MOglow, 0.0f);
    // Light fades by 0.015 a tick: 0.3, then 0.285, then 0.27.
    EXPECT_FLOAT_EQ(Grid.Cells(0, 0)->MOglow, 0.285f); // fading
    // With the player no longer alive, even the pointed piece that could move goes on fading.
    host.alive = false;
    Grid.mx = Grid.my = 0;
    Grid.ManageFlash();
    EXPECT_FLOAT_EQ(Grid.Cells(0, 0)->MOglow, 0.27f);
}

// In the third case ccc already stands in the top row, but the swapped a and b complete nothing,
// so the swap goes back. In the second the target cell is empty, so the other piece is null and
// the comparison checks that an empty cell was left behind.
TEST_F(MovesTest, ASwapIsKeptOnlyForARunThroughOneOfItsCells) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        int fromX, fromY, toX, toY;
        bool kept;
    } cases[] = {
        {"the lower piece completes the top row", {"aba", "cac"}, 1, 0, 1, 1, true},
        {"a piece moved into an empty cell completes a row", {"aao", "bca"}, 2, 1, 2, 0, true},
        {"a run elsewhere does not count", {"abdccc", "cdbefg"}, 0, 0, 1, 0, false},
    };
    for (const Case& c : cases) {
        Level(c.rows);
        Grid.ClearCursor();
        // Each case starts as if the button had been let go, so its first click is taken as a
        // press.
        Grid.MouseUpFlag = 1;
        effects.sounds.clear();
        const TGemPtr moved = At(c.fromX, c.fromY), other = At(c.toX, c.toY);
        Click(c.fromX, c.fromY);
        Click(c.toX, c.toY);
        // Long enough for a failed swap to go there and back, and therefore for a kept one too.
        Idle(12);
        EXPECT_FALSE(Grid.SwapRunning()) << c.name;
        EXPECT_EQ(Count("failed swap"), c.kept ? 0 : 1) << c.name;
        EXPECT_EQ(At(c.toX, c.toY), c.kept ? moved : other) << c.name;
        EXPECT_EQ(At(c.fromX, c.fromY), c.kept ? other : moved) << c.name;
        EXPECT_EQ(moved->Swapping, 0) << c.name;
        EXPECT_EQ(Grid.Mode, 0) << c.name;
        Grid.GemList.ClearAll();
    }
}

TEST_F(MovesTest, TheTickKeepsInputBlockedWhileASwapRunsOrIsHeldBack) {
    Level({"ab", "cd"});
    // With gunk left the goals are not reached; otherwise Manage could end the level, which blocks
    // input as well and would spoil the check.
    Grid.IceTotal = 1; // the level goes on
    const TGemPtr a = At(0, 0), b = At(1, 0);
    // Runs the grid's whole tick instead of the three separate steps, because BlockInput is set
    // there.
    const auto tick = [this](int x, int y, bool held) {
        Grid.BoardInput.x = float(x * 48 + 24);
        Grid.BoardInput.y = float(y * 48 + 24);
        Grid.BoardInput.Held = held;
        Grid.Manage();
    };
    tick(0, 0, true);
    tick(0, 0, false);
    tick(1, 0, true);
    EXPECT_EQ(Grid.BlockInput, 1);
    PlayerEnd(true);
    // The pointer rests with the button up, so the block comes from the held swap and not from a
    // press.
    for (int i = 0; i < 10; ++i)
        tick(1, 1, false);
    EXPECT_EQ(Grid.BlockInput, 1);
    EXPECT_TRUE(Grid.SwapRunning());
    PlayerEnd(false);
    // The time for the rest of the way there and the way back, after which the block must be
    // lifted.
    for (int i = 0; i < 12; ++i)
        tick(1, 1, false);
    EXPECT_FALSE(Grid.SwapRunning());
    EXPECT_EQ(Grid.BlockInput, 0);
    EXPECT_TRUE(AtCentre(a, 0, 0));
    EXPECT_TRUE(AtCentre(b, 1, 0));
}

TEST_F(SlideTest, ADragThatMakesARunShowsItAndKeepsItForTheEndOfSlideMode) {
    // Moving the top row one cell left brings the a over the two a's below it.
    Level({"dba", "cae", "fag"});
    // From the centre of column 1 the row moves 48 pixels left: dba becomes bad, and column 1
    // reads a, a, a.
    Drag(72.0f, 24.0f, -24.0f, 0.0f, 2);
    EXPECT_EQ(Row(0), "bad");
    // The run is announced by its sound at the release, though its pieces do not explode yet.
    EXPECT_EQ(Count("match1"), 1);
    EXPECT_EQ(Grid.DragTotalX, 0.0f); // reset: the slide counts
    for (int y = 0; y < 3; ++y) {
        EXPECT_EQ(Grid.Cells(1, y)->ShowMatch, 1) << y;
        EXPECT_EQ(Grid.Cells(1, y)->match, 0) << y; // marks cleared, nothing processed yet
        EXPECT_FALSE(At(1, y)->IsExploding()) << y;
    }
    EXPECT_EQ(Grid.Cells(0, 0)->ShowMatch, 0);
}

// --- slide mode's clock ---

TEST_F(SlideTest, TheClockRunsDownShowsDoneThawsOnceAndHoldsAtZero) {
    Level({"ab", "cd"});
    Grid.GameMode = 0;
    // A hint is made to look active and the mode stopped, so that the start has something to
    // reset.
    Grid.HintCounter = 5.0f;
    Grid.ModeStopped = 1;
    Grid.StartSlideMode(10);
    EXPECT_EQ(Grid.GameMode, 1);
    EXPECT_EQ(Grid.ModeLength, 10000);
    // The length is kept in milliseconds and the counter in ticks, converted by CalcAnimLength.
    EXPECT_FLOAT_EQ(Grid.ModeCounter, Game.CalcAnimLength(10000));
    EXPECT_EQ(Grid.ModeStopped, 0);
    EXPECT_EQ(Grid.HintCounter, 0.0f) << "the hint stops";
    const int ticks = int(Game.CalcAnimLength(10000));
    int firstDone = -1, doneGaps = 0, thaws = 0, firstThaw = -1, timeUp = -1;
    // Five ticks more than the mode lasts show what the clock does once it has run out.
    for (int t = 1; t <= ticks + 5; ++t) {
        const TGameGrid::TSlideModeTick tick = Grid.ManageSlideMode();
        if (tick.DoneDue && firstDone < 0) firstDone = t;
        // Counts the ticks after the first due one that report neither state, which would make the
        // done button flicker.
        if (firstDone > 0 && !tick.DoneDue && !tick.TimeUp) ++doneGaps;
        if (tick.Thaws) {
            ++thaws;
            firstThaw = t;
        }
        if (tick.TimeUp && timeUp < 0) timeUp = t;
    }
    // The button becomes due once 250 milliseconds have passed.
    EXPECT_EQ(firstDone, int(Game.CalcAnimLength(250)));
    EXPECT_EQ(doneGaps, 0) << "due from then on until the time is up";
    EXPECT_EQ(thaws, 1);
    // The thaw comes in the first tick with less than 500 milliseconds left. After tick t, ticks -
    // t are left, so that is one tick later than the point where exactly 500 remain.
    EXPECT_EQ(firstThaw, ticks - int(Game.CalcAnimLength(500)) + 1);
    EXPECT_EQ(timeUp, ticks);
    EXPECT_EQ(Grid.ModeCounter, 0.0f) << "held at 0 until the mode stops";
    // The clock reports the end but does not leave the mode; that is the work of StopSlideMode.
    EXPECT_EQ(Grid.GameMode, 1);
    // Outside the mode the clock does nothing.
    Grid.GameMode = 0;
    // Some time is put back on the clock, so that a tick counted outside the mode would show.
    Grid.ModeCounter = 10.0f;
    const TGameGrid::TSlideModeTick idle = Grid.ManageSlideMode();
    EXPECT_FALSE(idle.DoneDue || idle.Thaws || idle.TimeUp);
    EXPECT_EQ(Grid.ModeCounter, 10.0f);
}

TEST_F(SlideTest, DoneEndsTheModeWithinHalfASecond) {
    Level({"ab", "cd"});
    Grid.StartSlideMode(15);
    Grid.SlideModeDone();
    EXPECT_EQ(Grid.ModeStopped, 1);
    // The remaining 15 seconds are cut to half a second, in whole ticks.
    EXPECT_EQ(Grid.ModeCounter, float(int(Game.CalcAnimLength(500))));
    // Less than that left: the clock keeps what it has.
    Grid.ModeCounter = 7.0f;
    Grid.SlideModeDone();
    EXPECT_EQ(Grid.ModeCounter, 7.0f);
}

TEST_F(SlideTest, ADragTakenBackSlidesHomeOnTheClockAndHoldsTheModeUntilItArrives) {
    Level({"abcd", "efgh"});
    Grid.StartSlideMode(10);
    for (int x = 0; x < 4; ++x)
        At(x, 0)->x += 30.0f; // the top row was dragged 30 pixels right
    // The state of a drag being taken back is built by hand. The y of 24 is the centre of the top
    // row and tells which pieces have to slide.
    Grid.DragReverting = 1;
    Grid.DragModeOriginalY = 24;
    Grid.DragTotalX = 30.0f;
    // The mode must not stop while pieces are off their cells, so the call returns false and
    // changes nothing.
    EXPECT_FALSE(Grid.StopSlideMode());
    EXPECT_EQ(Grid.GameMode, 1);
    int ticks = 0;
    // The limit of 10 ends the loop if the row never arrives; 30 pixels at 10 a tick take 3.
    for (; Grid.DragReverting != 0 && ticks < 10; ++ticks)
        Grid.ManageSlideMode();
    EXPECT_EQ(ticks, 3) << "10 pixels a tick";
    EXPECT_EQ(Row(0), "abcd");
    EXPECT_EQ(At(0, 0)->x, 24.0f);
    EXPECT_EQ(Grid.DragTotalX, 0.0f);
    EXPECT_TRUE(Grid.StopSlideMode());
    EXPECT_EQ(Grid.GameMode, 0);
}

TEST_F(SlideTest, TheRunsMadeBySlidingAreScoredWhenTheModeStops) {
    // The top row one cell left brings the a over the two a's below it.
    Level({"dba", "cae", "fag"}, {"...", "...", "..#"});
    Grid.StartSlideMode(10);
    Drag(72.0f, 24.0f, -24.0f, 0.0f, 2);
    ASSERT_EQ(Row(0), "bad");
    EXPECT_EQ(host.kills, 0) << "nothing is scored during the mode";
    ASSERT_EQ(At(2, 2)->Locked, 1);
    // The locked piece is given a running chain reaction, which the stop has to cancel.
    At(2, 2)->ChainReactCounter = 5.0f;
    host.hintCounterResets = 0;
    // The button counts as held before the stop, so the 1 checked below has to come from
    // StopSlideMode.
    Grid.MouseUpFlag = 0;
    ASSERT_TRUE(Grid.StopSlideMode());
    EXPECT_EQ(Grid.GameMode, 0);
    EXPECT_EQ(Grid.MouseUpFlag, 1) << "no button held";
    EXPECT_EQ(host.hintCounterResets, 1);
    EXPECT_EQ(Grid.DragMode, 0);
    EXPECT_EQ(At(2, 2)->ChainReactCounter, 0.0f) << "a locked piece lets go of its chain reaction";
    // The three pieces are reported in one call and not one by one.
    EXPECT_EQ(host.increaseKillsCalls, 1);
    EXPECT_EQ(host.kills, 3);
    for (int y = 0; y < 3; ++y) {
        EXPECT_TRUE(At(1, y)->IsExploding()) << y;
        // The preview marks go when the run is processed for real.
        EXPECT_EQ(Grid.Cells(1, y)->ShowMatch, 0) << y;
    }
    EXPECT_FALSE(At(0, 0)->IsExploding());
}

// --- drawing ---

struct DrawTest : MovesTest {
    plat::Renderer* rp = nullptr;
    void SetUp() override {
        MovesTest::SetUp(); // installs the headless backend when none runs yet
        rp = &plat::backend().renderer();
        plat::Renderer& r = *rp;
        // The cell images are static and shared by all cells, so TearDown has to clear them again.
        // Each image gets a strip of its own, because Drawn tells the draws apart by image.
        TCell::GunkImage = gems_test::MakePieceStrip(1, "GUNK");
        TCell::ArmourImage = gems_test::MakePieceStrip(1, "ARMOUR");
        TCell::TilesImage = gems_test::MakePieceStrip(31, "TILES");
        Grid.CursorImage = gems_test::MakePieceStrip(1, "CURSOR");
        // Recording is switched on and old records are dropped, so that the counts contain just
        // the draws of the test.
        r.setRecording(true);
        r.clearRecords();
    }
    void TearDown() override {
        // The renderer belongs to the backend and goes on after the test, so recording is ended
        // here.
        rp->setRecording(false);
        rp->clearRecords();
        TCell::GunkImage = TCell::ArmourImage = TCell::TilesImage = nullptr;
        MovesTest::TearDown();
    }
    // Counts the recorded draws of one image with one blend. Alpha is the normal draw, and Light
    // is the extra one on top for a flash.
    int Drawn(const TGameImagePtr& img, plat::Blend blend) const {
        return int(std::count_if(rp->records().begin(), rp->records().end(), [&](const plat::DrawRecord& d) {
            return d.image == img->image.get() && d.state.blend == blend;
        }));
    }
};

// Cell (1, 0) has hard gunk over its gunk and is drawn with the armour image, so the gunk image
// appears once, for (0, 0). The two cells without gunk are drawn as tiles; (0, 1) is lit too but
// gets no light draw.
TEST_F(DrawTest, TheFlashShowsOnGunkOnlyAndTheCursorOnTheSelection) {
    Level({"ab", "cd"});
    Grid.Cells(0, 0)->ice = 1;
    Grid.Cells(1, 0)->ice = 1;
    Grid.Cells(1, 0)->armour = 1;
    Grid.FlashColumn(1); // (1, 0) hard gunk and (0, 1) plain
    Grid.FlashColumn(0); // (0, 0) gunk
    EXPECT_TRUE(Grid.Draw());
    EXPECT_EQ(Drawn(TCell::GunkImage, plat::Blend::Alpha), 1);
    EXPECT_EQ(Drawn(TCell::GunkImage, plat::Blend::Light), 1);
    EXPECT_EQ(Drawn(TCell::ArmourImage, plat::Blend::Light), 1);
    EXPECT_EQ(Drawn(TCell::TilesImage, plat::Blend::Alpha), 2);
    EXPECT_EQ(Drawn(TCell::TilesImage, plat::Blend::Light), 0);
    // Nothing is selected yet, so no cursor is drawn. After SetCursor it is drawn twice, once with
    // each blend.
    EXPECT_EQ(Drawn(Grid.CursorImage, plat::Blend::Alpha), 0);
    rp->clearRecords();
    Grid.SetCursor(1, 1);
    Grid.Draw();
    ASSERT_EQ(Drawn(Grid.CursorImage, plat::Blend::Alpha), 1);
    ASSERT_EQ(Drawn(Grid.CursorImage, plat::Blend::Light), 1);
    rp->clearRecords();
    // A hidden board reports false and leaves no draw at all.
    Grid.Visible = 0;
    EXPECT_FALSE(Grid.Draw());
    EXPECT_TRUE(rp->records().empty());
}

TEST_F(MovesTest, TheBoardShakesUntilTheThresholdThenTheRowsFall) {
    Level({"ab", "cd"});
    float& counter = host.endSequenceCounter;
    counter = 30.0f;
    int& noMoreRow = Grid.NoMoreRow;
    float& delay = Grid.NoMoreDelayCounter;
    // Values that the fall would not start with, so that the change at the threshold can be seen.
    noMoreRow = -5;
    delay = 9.0f;
    const std::vector<std::string>& texts = effects.bigTexts;
    float low = 0.0f, high = 0.0f;
    // From 30 down to 11 the counter is above the threshold of 10 and the board shakes. The swing
    // has to reach the limit on both sides and not pass it.
    for (; counter > 10.0f; counter -= 1.0f) {
        Grid.ManageJiggle(10.0f);
        low = std::min(low, Grid.JiggleOffset);
        high = std::max(high, Grid.JiggleOffset);
    }
    EXPECT_EQ(high, Grid.JiggleMax);
    EXPECT_EQ(low, -Grid.JiggleMax);
    EXPECT_EQ(texts, std::vector<std::string>{"No_More_Moves"}); // once
    // The counter is at the threshold now. The shaking stops, the fall starts at row 1, the lower
    // of the two, and the delay is cleared.
    Grid.ManageJiggle(10.0f);
    Grid.ManageJiggle(10.0f);
    EXPECT_EQ(Grid.JiggleOffset, 0.0f);
    EXPECT_EQ(noMoreRow, 1);
    EXPECT_EQ(delay, 0.0f);
    // As if the rows had already fallen further; another tick past the threshold must not start
    // them again.
    noMoreRow = 0;
    Grid.ManageJiggle(10.0f);
    EXPECT_EQ(noMoreRow, 0); // set once only
}

// --- no click is lost ---

// The states of the board in which the game offers a swap (the board at rest for input,
// though bugs may shake, pieces swell or burst, a hint wobble or the pointer swell): a
// click on each of the swap's two cells either starts the swap or is answered on purpose.
TEST_F(MovesTest, AClickOnAnOfferedSwapIsCarriedOutOrAnswered) {
    enum class Outcome {
        Swaps,             // the swap starts
        SelectsSecond,     // the first piece has gone: the second click picks the other one
        RefusedKeepsFirst, // the destination is blowing up: refused aloud, the selection stays
    };
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::function<void()> state;   // puts the board in the state before the clicks
        std::function<void()> between; // what happens between the two clicks
        bool nextTick;                 // the second click comes in the very next tick
        Outcome outcome;
        const char* sound; // what the second click sounds
    };
    // One tick of the pointer over a cell, as the game screen fills it: a press let go
    // within the tick counts as held for it and as released at its end.
    auto press = [this](int x, int y, bool held, bool letGo) {
        Grid.BoardInput.x = float(x * 48 + 24);
        Grid.BoardInput.y = float(y * 48 + 24);
        // Hit, Held and Released can be set in one tick, so a single call makes a full click.
        Grid.BoardInput.Hit = held ? 1 : 0;
        Grid.BoardInput.Held = held ? 1 : 0;
        Grid.BoardInput.Released = held && letGo ? 1 : 0;
        // ManageSwap is left out, so a swap started by the second click is still running when it
        // is checked.
        Grid.CheckMouse();
        Grid.CheckMouseUp();
    };
    auto agitate = [this](int x, int y) { At(x, y)->Agitate(); };
    // Swapping (2,0) and (2,1) lines up the top row; (0,1) stays out of it.
    const std::vector<std::string> plain = {"aabd", "cdae"}, shaking = {"aabB", "cdae"},
                                   swapBug = {"BBab", "cdBe"}, puffer = {"aaVd", "cdae"};
    const Case cases[] = {
        {"a board at rest", plain, [] {}, [] {}, false, Outcome::Swaps, "swap"},
        {"clicks in two ticks in a row", plain, [] {}, [] {}, true, Outcome::Swaps, "swap"},
        {"a click elsewhere in the tick before", plain, [&] { press(0, 1, true, true); }, [] {}, true,
         Outcome::Swaps, "swap"},
        {"a bug shaking beside the swap", shaking, [&] { agitate(3, 0); }, [] {}, false, Outcome::Swaps,
         "swap"},
        {"a shaking bug is swapped", swapBug, [&] { agitate(2, 1); }, [] {}, false, Outcome::Swaps, "swap"},
        {"a piece swelling before its chain reaction", plain,
         [this] {
             // The piece at (3, 1) waits for its chain reaction and takes no part in the swap.
             At(3, 1)->ChainReactCounter = float(Grid.ChainReactionDelay);
             Grid.ChainReacting = 1;
         },
         [] {}, false, Outcome::Swaps, "swap"},
        {"a hint wobbling the piece", plain, [this] { Grid.StartHint(); }, [] {}, false, Outcome::Swaps,
         "swap"},
        {"the pointer swelling the piece", plain, [this] { At(2, 0)->MouseOverScale = TGem::MAX_SCALE; },
         [] {}, false, Outcome::Swaps, "swap"},
        {"the selected bug bursts into gunk between the clicks", puffer, [] {},
         [this] { At(2, 0)->ExplodeToIce(); }, false, Outcome::SelectsSecond, "click"},
        {"the selected piece is gone between the clicks", plain, [] {},
         [this] {
             // The piece is fetched before its cell is emptied, since At could not find it
             // afterwards. It has to leave both the cell and the gem list to be gone.
             const TGemPtr g = At(2, 0);
             g->Explode();
             Grid.Cells(2, 0)->Gem = nullptr;
             Grid.GemList.Remove(g);
         },
         false, Outcome::SelectsSecond, "click"},
        {"the destination blows up between the clicks", plain, [] {}, [this] { At(2, 1)->Explode(); }, false,
         Outcome::RefusedKeepsFirst, "Invalid Click"},
    };
    for (const Case& c : cases) {
        Level(c.rows);
        Grid.ClearCursor();
        Grid.MouseUpFlag = 1;
        // The state is set before the offered swaps are asked for, so the case also proves that
        // the game offers the swap in that state.
        c.state();
        const std::vector<TGameGrid::TOfferedSwap> offered = Grid.OfferedSwaps();
        // The swap may be listed from either of its two cells, so both directions count.
        const bool listed = std::any_of(offered.begin(), offered.end(), [](const TGameGrid::TOfferedSwap& m) {
            return (m.x == 2 && m.y == 0 && m.tx == 2 && m.ty == 1) ||
                   (m.x == 2 && m.y == 1 && m.tx == 2 && m.ty == 0);
        });
        ASSERT_TRUE(listed) << c.name << ": the board offers the swap";
        // A tick with the button up before each click, left out where the clicks have to come in
        // neighbouring ticks.
        if (!c.nextTick) press(2, 0, false, false);
        press(2, 0, true, true);
        EXPECT_EQ(Grid.Mode, 1) << c.name << ": the first click selects";
        if (!c.nextTick) press(2, 0, false, false);
        c.between();
        // Cleared after the state and the first click, so the sound counted below belongs to the
        // second click.
        effects.sounds.clear();
        press(2, 1, true, true);
        switch (c.outcome) {
        case Outcome::Swaps:
            EXPECT_TRUE(Grid.SwapRunning()) << c.name;
            // The destination is the second cell, (2, 1).
            EXPECT_EQ(Grid.dx, 2) << c.name;
            EXPECT_EQ(Grid.dy, 1) << c.name;
            break;
        case Outcome::SelectsSecond:
            EXPECT_FALSE(Grid.SwapRunning()) << c.name;
            EXPECT_EQ(Grid.Mode, 1) << c.name;
            EXPECT_EQ(Grid.cy, 1) << c.name << ": the second piece is picked";
            break;
        case Outcome::RefusedKeepsFirst:
            EXPECT_FALSE(Grid.SwapRunning()) << c.name;
            EXPECT_EQ(Grid.Mode, 1) << c.name;
            EXPECT_EQ(Grid.cy, 0) << c.name << ": the first piece stays picked";
            break;
        }
        EXPECT_EQ(Count(c.sound), 1) << c.name;
        // The swap was never carried to its end, so it is dropped by hand. Otherwise it would run
        // on into the next case with pieces from this board.
        Grid.SwapCounter = 0.0f;
        Grid.SwapSource = Grid.SwapDest = nullptr;
        Grid.StopHint();
        Grid.GemList.ClearAll();
    }
}
