// The board model: coordinates, entry cells, borders, placement, trimming and the
// bookkeeping of bugs and pieces.
#include <algorithm>
#include <set>
#include <tuple>

#include "board/BoardTestSupport.h"
#include "board/Border.h"
#include "board/Gem.h"
#include "board/GemList.h"

namespace {

using boardtest::BoardFixture;

using GridModel = BoardFixture;

// Screen and board coordinates are converted both ways here, with a cell size of 48 pixels. The
// two directions differ in strictness: the conversions accept places off the board and give
// indices such as -1 or 18, so callers must rely on the cell lookup to say whether a cell is
// there.
TEST_F(GridModel, CoordinatesAtTheEdgesOfTheBoard) {
    Draw({"ooooo", "ooooo", "ooooo"});
    Grid.sx = 100;
    Grid.sy = 50;
    struct Case {
        float px;
        int column;
    };
    // The division has to round down and not towards zero. With the board at 100, pixel 99 is -1 /
    // 48, which must give column -1, while truncation would give 0 and make a click left of the
    // board hit its first column. Further right, 147.9 gives 47.9 / 48, still column 0, and 148
    // starts column 1.
    for (const Case& c : {Case{99.0f, -1}, Case{99.9f, -1}, Case{100.0f, 0}, Case{147.9f, 0}, Case{148.0f, 1},
                          Case{339.0f, 4}, Case{340.0f, 5}, Case{1000.0f, 18}}) {
        EXPECT_EQ(Grid.ScreenXToGridColumn(c.px), c.column) << c.px;
        // The board's top lies 50 pixels nearer the origin than its left edge, so taking 50 off
        // gives the same distance into the board and therefore the same index for the row.
        EXPECT_EQ(Grid.ScreenYToGridRow(c.px - 50.0f), c.column) << c.px;
    }
    EXPECT_EQ(Grid.GridColumnToScreenX(0), 100);
    EXPECT_EQ(Grid.GridColumnToScreenX(-1), 52);
    // Row 14 does not exist on the board, yet its position is still calculated: the conversion to
    // pixels does not clamp.
    EXPECT_EQ(Grid.GridRowToScreenY(14), 50 + 48 * 14);
    // Columns beyond the level (and rows below it) give no cell.
    EXPECT_NE(Grid.GetCell(4, 2), nullptr);
    // 340 is the first pixel past the fifth column: (340 - 100) / 48 = 5, one more than the last
    // column of this level. The conversion and the lookup together thus turn a click beside the
    // level into a null cell.
    EXPECT_EQ(Grid.GetCell(Grid.ScreenXToGridColumn(340.0f), 0), nullptr);
    EXPECT_EQ(Grid.GetCell(0, 3), nullptr);
    EXPECT_EQ(Grid.GetCell(-1, 0), nullptr);
    // The cell store itself ends after 15 columns and 12 rows, whatever the size of the level.
    // Asking beyond it gives null and does not wrap into the next column or row.
    EXPECT_EQ(Grid.Cells(15, 0), nullptr);
    EXPECT_EQ(Grid.Cells(0, 12), nullptr);
}

// An entry cell is an active cell with nothing active directly above it, so a column has one for
// each separate run of active cells. In "o.oo.o", read downwards, the runs start at rows 0, 2 and
// 5. Eleven rows that alternate give six entries, the largest number in these cases.
TEST_F(GridModel, EntryCellsPerColumn) {
    struct Case {
        std::vector<std::string> board;
        int column;
        std::vector<int> rows; // expected entry rows; empty: none
    };
    const std::vector<Case> cases = {
        {{"o", "o", "o"}, 0, {0}},
        {{".", "o", "o"}, 0, {1}},
        {{"o", ".", "o", "o", ".", "o"}, 0, {0, 2, 5}},
        {{".o", ".o"}, 0, {}},
        {{"o", ".", "o", ".", "o", ".", "o", ".", "o", ".", "o"}, 0, {0, 2, 4, 6, 8, 10}},
    };
    for (const Case& c : cases) {
        Draw(c.board);
        Grid.CalcTopRowY();
        // This has to be an assertion that ends the test, because the loop below reads as many
        // entries as the case expects and would otherwise compare slots that were not filled.
        ASSERT_EQ(Grid.TopRowCount[c.column], int(c.rows.size())) << c.board.size();
        if (c.rows.empty()) {
            // A column without active cells has a count of 0 and also -1 in its first slot, so
            // code that looks at the first entry without the count can tell that there is none.
            EXPECT_EQ(Grid.TopRowCells[c.column][0], -1);
        }
        for (std::size_t n = 0; n < c.rows.size(); ++n)
            EXPECT_EQ(Grid.TopRowCells[c.column][n], c.rows[n]);
    }
}

// Collects the borders as position and kind without regard to the order in which they were
// calculated. A multiset is used and not a set, so that a border entered twice makes the
// comparison fail. Only the first BorderCount entries of the array are read.
std::multiset<std::tuple<int, int, int>> borders(const TGameGrid& grid) {
    std::multiset<std::tuple<int, int, int>> out;
    for (int i = 0; i < grid.BorderCount; ++i)
        out.insert({grid.Borders[std::size_t(i)].x, int(grid.Borders[std::size_t(i)].y),
                    grid.Borders[std::size_t(i)].index});
    return out;
}

// With the board at 0,0 the cell covers pixels 48 to 96 both ways. Borders on the right and bottom
// start at 96, directly on the cell's edge. Those on the left and top start at 42, because their
// position is the upper left corner of a piece 6 pixels thick that must end at 48.
TEST_F(GridModel, IsolatedCellGetsFourSidesAndFourOuterCorners) {
    Draw({"...", ".o.", "..."});
    Grid.sx = 0;
    Grid.sy = 0;
    Grid.CalcBorder();
    const std::multiset<std::tuple<int, int, int>> expected = {
        {96, 48, board::BorderRight}, {48, 96, board::BorderBottom}, {42, 48, board::BorderLeft},
        {48, 42, board::BorderTop},   {42, 42, board::CornerTL},     {96, 42, board::CornerTR},
        {96, 96, board::CornerBR},    {42, 96, board::CornerBL}};
    EXPECT_EQ(borders(Grid), expected);
    // The cell's own flags must agree with the list of borders: all four sides and all four
    // corners are marked as drawn.
    const TCell* c = Grid.Cells(1, 1);
    EXPECT_TRUE(c->DrawLeft && c->DrawTop && c->DrawRight && c->DrawBottom);
    EXPECT_TRUE(c->DrawTL && c->DrawTR && c->DrawBR && c->DrawBL);
}

// Counts the borders by kind where cells meet. The straight ones equal the outline in cell sides:
// the ring has 12 outside and 4 around the hole, which makes 16. Two cells touching at a corner
// have 8 sides, but of their 8 corners the two that meet are left out, so 6 outer ones remain.
TEST_F(GridModel, BordersOfGapsAndEdges) {
    struct Case {
        std::vector<std::string> board;
        int straight, outer, inner;
    };
    const std::vector<Case> cases = {
        // A ring around a hole: the hole gets four sides and four inner corners.
        {{"ooo", "o.o", "ooo"}, 16, 4, 4},
        // An L: one inner corner in the notch.
        {{"o.", "oo"}, 8, 5, 1},
        // A single row touching both level edges.
        {{"ooo"}, 8, 4, 0},
        // Two cells touching only at a corner: no outer corner where they meet, and
        // the two gaps each get the inner corner between them.
        {{"o.", ".o"}, 8, 6, 2},
    };
    for (const Case& c : cases) {
        Draw(c.board);
        // All cases use the same board object, so the borders of the previous drawing are removed
        // before the new ones are counted.
        Grid.ClearBorderArray();
        Grid.CalcBorder();
        int straight = 0, outer = 0, inner = 0;
        for (int i = 0; i < Grid.BorderCount; ++i) {
            // The sorting depends on the order of the border constants: the sides come first, up
            // to BorderTop, then the outer corners up to CornerTR, then the inner ones.
            // Renumbering them would put borders into the wrong group here.
            const int index = Grid.Borders[std::size_t(i)].index;
            (index <= board::BorderTop ? straight : index <= board::CornerTR ? outer : inner) += 1;
        }
        EXPECT_EQ(straight, c.straight) << c.board[0];
        EXPECT_EQ(outer, c.outer) << c.board[0];
        EXPECT_EQ(inner, c.inner) << c.board[0];
    }
}

TEST_F(GridModel, BordersOfAFullBoardStayInsideTheGrid) {
    // Neighbours beyond column 14 and row 11 count as inactive cells.
    Draw(std::vector<std::string>(board::GridRows, std::string(board::GridColumns, 'o')));
    Grid.CalcBorder();
    // Only the outline is left: 15 columns at the top and bottom and 12 rows at the left and right
    // give 30 + 24 sides, and with the four corners 58 borders. A neighbour read from outside the
    // grid as active would make this smaller.
    EXPECT_EQ(Grid.BorderCount, 2 * board::GridColumns + 2 * board::GridRows + 4);
}

// Each test takes a region of the display, measured in columns and rows from a corner of the
// frame, and moves the board along one axis only when the two overlap. A region of 3 by 1 at the
// top left covers x from 40 to 184 and y from 36 to 84, so a board at x 200 or at y 100 stays
// where it is.
TEST_F(GridModel, HudTestsMoveTheBoardClearOfTheDisplay) {
    // The frame's corner is (40, 36) on the 800 by 600 screen.
    struct Case {
        const char* name;
        int sx, sy;
        // The call is stored and not made at once, because it has to run after the board is drawn
        // and put at the starting position of its case.
        std::function<void()> run;
        int wantX, wantY;
    };
    // In the last case the bottom region is five rows high and starts at 600 - 36 - 240 = 324. The
    // board is two rows high, so its top goes to 324 - 96 = 228 and its lower edge just touches
    // the region. The moves to the right do not depend on the board's size: they add the region's
    // width, 144 or 96 pixels.
    const std::vector<Case> cases = {
        {"top-left cell under the top region", 40, 36, [this] { Grid.CentreTestXTopLeft(3, 1); }, 40 + 144,
         36},
        {"cell right of the region", 200, 36, [this] { Grid.CentreTestXTopLeft(3, 1); }, 200, 36},
        {"cell below the region", 40, 100, [this] { Grid.CentreTestXTopLeft(3, 1); }, 40, 100},
        {"down out of the top region", 40, 36, [this] { Grid.CentreTestYTopLeft(3, 1); }, 40, 36 + 48},
        {"bottom region moves right", 40, 400, [this] { Grid.CentreTestXBottomLeft(2, 5); }, 40 + 96, 400},
        {"bottom region moves up", 40, 400, [this] { Grid.CentreTestYBottomLeft(2, 5); }, 40, 324 - 96},
    };
    for (const Case& c : cases) {
        Draw({"oo", "oo"});
        // The position is set after drawing, so that each case begins at its own place and not
        // where the case before it was moved to.
        Grid.sx = c.sx;
        Grid.sy = c.sy;
        c.run();
        EXPECT_EQ(Grid.sx, c.wantX) << c.name;
        EXPECT_EQ(Grid.sy, c.wantY) << c.name;
    }
}

TEST_F(GridModel, CentringPlacesTheBoard) {
    struct Case {
        int w, h;
        int wantX, wantY;
    };
    // 7 by 7: centred 43 pixels right of the middle. 15 by 11: held left of 746 and below 57.
    for (const Case& c : {Case{7, 7, 275, 132}, Case{15, 11, 26, 57}, Case{13, 11, 122, 57}}) {
        Draw(std::vector<std::string>(std::size_t(c.h), std::string(std::size_t(c.w), 'o')));
        // CentreOff sets the frame's corner that the wrapper then works from, so the two are
        // called in this order.
        Grid.CentreOff();
        Grid.CentreWrapper();
        EXPECT_EQ(Grid.sx, c.wantX) << c.w << "x" << c.h;
        EXPECT_EQ(Grid.sy, c.wantY) << c.w << "x" << c.h;
    }
}

// The frame's corner depends on two flags of the host. The editor has a larger margin, but a
// preview inside the editor must show the board where the game would, so the preview flag wins
// while the editor flag is still set.
TEST_F(GridModel, EditorFrameUnlessPreviewing) {
    host.editor = true;
    Grid.CentreOff();
    EXPECT_EQ(std::make_pair(Grid.sx, Grid.sy), std::make_pair(80, 72));
    host.preview = true;
    Grid.CentreOff();
    EXPECT_EQ(std::make_pair(Grid.sx, Grid.sy), std::make_pair(40, 36));
}

// The drawing has two empty rows above the level, one empty column at its left and one at its
// right. The two counting methods report only the leading ones, which say how far the cells must
// move. The column at the right needs no move but still leaves the width, so 4 becomes 2.
TEST_F(GridModel, TrimmingMovesCellsUpAndLeft) {
    Draw({"....", "....", ".o*.", ".+o."});
    EXPECT_EQ(Grid.CalcEmptyRows(), 2);
    EXPECT_EQ(Grid.CalcEmptyColumns(), 1);
    // The position is read before trimming, because cell 1,2 is the one that becomes 0,0 and its
    // old screen position is gone afterwards.
    const float oldX = Grid.Cells(1, 2)->sx, oldY = Grid.Cells(1, 2)->sy;
    EXPECT_EQ(Grid.TrimEmptyCells(), 1);
    EXPECT_EQ(Grid.levelwidth, 2);
    EXPECT_EQ(Grid.levelheight, 2);
    EXPECT_TRUE(Grid.Cells.Active(0, 0) && Grid.Cells.Active(1, 0) && Grid.Cells.Active(0, 1) &&
                Grid.Cells.Active(1, 1));
    // Gunk and armour travel with their cells: the '*' from 2,2 is now at 1,0 and the '+' from 1,3
    // at 0,1.
    EXPECT_EQ(Grid.Cells(1, 0)->ice, 1);
    EXPECT_EQ(Grid.Cells(0, 1)->armour, 1);
    EXPECT_EQ(Grid.Cells(0, 0)->x, 0);
    EXPECT_EQ(Grid.Cells(0, 0)->y, 0);
    // The cell moved two rows up and one column left on the screen as well.
    EXPECT_EQ(Grid.Cells(0, 0)->sx, oldX - 48.0f);
    EXPECT_EQ(Grid.Cells(0, 0)->sy, oldY - 96.0f);
    EXPECT_EQ(Grid.ActiveCellCount, 4);
    // The total is 3 for two cells, since armoured gunk counts two and plain gunk one.
    EXPECT_EQ(Grid.IceTotal, 3);
    EXPECT_FALSE(Grid.Cells.Active(2, 2));
    // A board that is already trimmed gives 0 and can be passed in again without harm to its
    // cells.
    EXPECT_EQ(Grid.TrimEmptyCells(), 0);
}

// The active cell at 0,0 leaves with the first column, and the one at 2,2 goes to 1,2 and then to
// 1,1. The place that becomes free at the far edge must be filled with a new inactive cell, since
// a null there would break code that walks over the whole grid.
TEST_F(GridModel, ShiftsDropTheLeavingEdgeAndRenewTheOther) {
    Draw({"o..", "...", "..o"});
    Grid.ShiftLeft();
    EXPECT_FALSE(Grid.Cells.Active(0, 0));
    EXPECT_TRUE(Grid.Cells.Active(1, 2));
    EXPECT_NE(Grid.Cells(14, 0), nullptr);
    EXPECT_FALSE(Grid.Cells.Active(14, 0));
    Grid.ShiftUp();
    EXPECT_TRUE(Grid.Cells.Active(1, 1));
    EXPECT_NE(Grid.Cells(5, 10), nullptr);
    // Row 10 is the last one a level may use. Its renewed cell has to know its own row, not the
    // row of the cell that stood there before.
    EXPECT_EQ(Grid.Cells(5, 10)->y, 10);
    // The size is measured again up to the outermost active cell. The one left at 1,1 gives 2 by
    // 2.
    EXPECT_EQ(Grid.levelwidth, 2);
    EXPECT_EQ(Grid.levelheight, 2);
    // Only the editor clears its banned cells after a shift.
    EXPECT_EQ(host.bannedCellPasses, 0);
    host.editor = true;
    Grid.ShiftLeft();
    EXPECT_EQ(host.bannedCellPasses, 1);
}

// The level as the shifts see it: the 15 by 11 cells a level may use, a letter for a
// piece (its alphabet letter), '*' for gunk, 'o' for an empty cell of the level.
std::vector<std::string> PlayArea(const TGameGrid& grid) {
    std::vector<std::string> rows;
    for (int y = 0; y < board::PlayRows; ++y) {
        std::string row;
        for (int x = 0; x < board::GridColumns; ++x) {
            const TCell* cell = grid.Cells(x, y);
            // A missing cell and an inactive one look the same here, so the caller has to check
            // for null cells itself. A piece hides what lies under it: gunk below a piece shows as
            // the letter, which is why gunk is also compared by its total. Type 1 gives 'a' and
            // type 3 gives 'c'.
            if (cell == nullptr || !cell->active)
                row += '.';
            else if (cell->Gem)
                row += char('a' + cell->Gem->GemType - 1);
            else
                row += cell->ice ? '*' : 'o';
        }
        rows.push_back(row);
    }
    return rows;
}

// A drawing in the top-left corner of the play area, the rest not part of the level.
std::vector<std::string> Padded(const std::vector<std::string>& rows) {
    // Every row gets the full width first, so that the result can be compared with PlayArea row by
    // row. The drawing must not have more rows than the play area, since they are written by
    // index.
    std::vector<std::string> out(std::size_t(board::PlayRows),
                                 std::string(std::size_t(board::GridColumns), '.'));
    for (std::size_t y = 0; y < rows.size(); ++y)
        out[y].replace(0, rows[y].size(), rows[y]);
    return out;
}

TEST_F(GridModel, ShiftsMoveCellsAndPiecesOnePlaceAndDropTheLeavingEdge) {
    // The row is exactly 15 characters long, with 'b' in the last column. It must fall off when
    // the board moves right, while 'a' moves to column 1. The tall drawing does the same for the
    // last play row and the shift down.
    const std::string right = "a" + std::string(13, '.') + "b";
    std::vector<std::string> tall(std::size_t(board::PlayRows), ".");
    tall[0] = "a";
    tall[10] = "b";
    struct Case {
        const char* name;
        // A pointer to the member function lets all four directions run through the same checks.
        void (TGameGrid::*shift)();
        std::vector<std::string> before, after;
        int gunk;
    };
    const std::vector<Case> cases = {
        {"left", &TGameGrid::ShiftLeft, {"ab*", "o.c"}, {"b*", ".c"}, 1},
        {"up", &TGameGrid::ShiftUp, {"ab", "c*", "oo"}, {"c*", "oo"}, 1},
        {"right", &TGameGrid::ShiftRight, {right, "*"}, {".a", ".*"}, 1},
        {"down", &TGameGrid::ShiftDown, tall, {".", "a"}, 0},
    };
    for (const Case& c : cases) {
        Draw(c.before);
        for (int y = 0; y < int(c.before.size()); ++y)
            for (int x = 0; x < int(c.before[std::size_t(y)].size()); ++x)
                if (const int type = testsupport::TypeOf(c.before[std::size_t(y)][std::size_t(x)]);
                    type > 0) {
                    // The piece is created at its cell's position, then entered both in the list
                    // and in the cell. A shift has to keep these two in step, and a piece that
                    // falls off must leave both.
                    const TGemPtr gem = TGem::CreateSpecial(Grid, x, y, type, 0);
                    Grid.GemList.InsertGem(gem);
                    Grid.Cells(x, y)->Gem = gem;
                }
        Grid.IceTotal = 99; // recounted from the cells
        (Grid.*c.shift)();
        EXPECT_EQ(PlayArea(Grid), Padded(c.after)) << c.name;
        EXPECT_EQ(Grid.IceTotal, c.gunk) << c.name;
        // The pieces left are the ones on the board, each where its cell now is.
        int pieces = 0;
        // This goes over all 12 rows, one more than PlayArea shows, because the shift must leave a
        // proper cell in the row below the play area too.
        for (int x = 0; x < board::GridColumns; ++x)
            for (int y = 0; y < board::GridRows; ++y) {
                const TCell* cell = Grid.Cells(x, y);
                ASSERT_NE(cell, nullptr) << c.name;
                EXPECT_EQ(std::make_pair(cell->x, cell->y), std::make_pair(x, y)) << c.name;
                EXPECT_EQ(cell->sx, float(Grid.GridColumnToScreenX(x))) << c.name;
                EXPECT_EQ(cell->sy, float(Grid.GridRowToScreenY(y))) << c.name;
                if (!cell->Gem) continue;
                ++pieces;
                // A piece made anew for this place serves as the measure for the screen position
                // of the moved one. It is not entered in the list, so it does not disturb the
                // count below.
                const TGemPtr fresh = TGem::CreateSpecial(Grid, x, y, cell->Gem->GemType, 0);
                EXPECT_EQ(std::make_pair(cell->Gem->gx, cell->Gem->gy), std::make_pair(x, y)) << c.name;
                EXPECT_EQ(std::make_pair(cell->Gem->x, cell->Gem->y), std::make_pair(fresh->x, fresh->y))
                    << c.name;
                EXPECT_TRUE(Grid.GemList.Contains(cell->Gem)) << c.name;
            }
        // Together with the check that each piece on the board is in the list, equal counts show
        // that no dropped piece stayed behind in it.
        EXPECT_EQ(int(Grid.GemList.Count()), pieces) << c.name;
        EXPECT_EQ(Grid.ActiveCellCount, [&] {
            int n = 0;
            for (const std::string& row : c.after)
                for (char ch : row)
                    n += ch != '.';
            return n;
        }()) << c.name;
        // The list is emptied so that the next case counts only its own pieces.
        Grid.GemList.ClearAll();
    }
}

// A bug is taken off the total only in normal play. Ordinary pieces and the wildcard leave it at
// 3, and so do real bugs while the outro or the bug explosion runs.
TEST_F(GridModel, DecreaseBugsTotalOnlyForBugsAndNotDuringTheLevelEnd) {
    struct Case {
        int type;
        bool outro, bugExplosion;
        int wantBugs;
    };
    for (const Case& c : {Case{5, false, false, 3}, Case{gemtype::Vadoviraza, false, false, 2},
                          Case{gemtype::Zadovav, false, false, 2}, Case{gemtype::Wildcard, false, false, 3},
                          Case{gemtype::Rodovadi, true, false, 3}, Case{gemtype::Razovuru, false, true, 3}}) {
        // A new host puts its counters back to zero and clears the flags of the case before, so
        // the numbers below belong to one call.
        host = boardtest::FakeHost{};
        host.outro = c.outro;
        host.bugExplosion = c.bugExplosion;
        Grid.BugsTotal = 3;
        Grid.DecreaseBugsTotal(c.type);
        EXPECT_EQ(Grid.BugsTotal, c.wantBugs) << c.type;
        // Each bug taken off comes with exactly one kill and one check of the target, and a
        // refused one with neither: 3 - 2 = 1 or 3 - 3 = 0.
        EXPECT_EQ(host.kills2, 3 - c.wantBugs) << c.type;
        EXPECT_EQ(host.targetChecks, 3 - c.wantBugs) << c.type;
    }
}

TEST_F(GridModel, DeleteGemTakesThePieceOffTheBoard) {
    Draw({"oo"});
    // The test keeps its own reference to the piece, so it can still ask the list about it after
    // the board has let go of it.
    auto gem = std::make_shared<TGem>(Grid);
    gem->GemType = gemtype::Rodovadi;
    gem->gx = 1;
    gem->gy = 0;
    Grid.GemList.InsertGem(gem);
    Grid.Cells(1, 0)->Gem = gem;
    Grid.BugsTotal = 1;
    Grid.DeleteGem(1, 0);
    EXPECT_EQ(Grid.Cells(1, 0)->Gem, nullptr);
    EXPECT_FALSE(Grid.GemList.Contains(gem));
    EXPECT_EQ(Grid.BugsTotal, 0);
    // A cell without a piece is left alone.
    Grid.DeleteGem(0, 0);
    // 20,20 is beyond the 15 by 12 cells, so there is not even a cell to look at. The call must
    // accept that and leave the bug count alone.
    Grid.DeleteGem(20, 20);
    EXPECT_EQ(Grid.BugsTotal, 0);
}

// A board is reset by assigning another one to it: the cells and pieces come over and
// act on the board they are in now, never on the one they were made on.
TEST_F(GridModel, CellsAndPiecesMovedToAnotherBoardActOnIt) {
    auto scratch = std::make_unique<TGameGrid>();
    ASSERT_NE(scratch->AddCell(0, 0), nullptr);
    scratch->SetPiece(0, 0, 3);
    scratch->SetCellLocked(0, 0, true);
    scratch->Locked = 1;
    Grid = std::move(*scratch);
    // The old board is destroyed before the checks, so a cell or piece still pointing to it would
    // be using freed memory and not just the wrong counters.
    scratch.reset();
    TCell* cell = Grid.Cells(0, 0);
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(cell->Gem);
    EXPECT_EQ(&cell->Board(), &Grid);
    EXPECT_EQ(&cell->Gem->Board(), &Grid);
    // Unlocking reaches the counters through the cell's own board, so the change in this one shows
    // where the cell points. The lock of the piece in the cell is opened along with it.
    cell->Unlock(0);
    EXPECT_EQ(Grid.Locked, 0);
    EXPECT_EQ(Grid.Unlocked, 1);
    EXPECT_EQ(cell->Gem->Locked, 0);
    // A cell made after the move belongs to the board too.
    EXPECT_EQ(&Grid.AddCell(1, 0)->Board(), &Grid);
}

// In the editor the piece still leaves the cell and the list, but the bug total stays, unlike in
// play, where the same call lowers it.
TEST_F(GridModel, DeleteGemInTheEditorKeepsTheBugCount) {
    host.editor = true;
    Draw({"o"});
    auto gem = std::make_shared<TGem>(Grid);
    gem->GemType = gemtype::Vadoviraza;
    Grid.GemList.InsertGem(gem);
    Grid.Cells(0, 0)->Gem = gem;
    Grid.BugsTotal = 1;
    Grid.DeleteGem(0, 0);
    EXPECT_EQ(Grid.BugsTotal, 1);
    EXPECT_EQ(Grid.GemList.Count(), 0);
}

// Cells move only if they belong to the level, but pieces move by being in the list. This one is
// in no cell and still goes from 10,20 to 40,8, as a piece on its way between cells would have to.
TEST_F(GridModel, RealignMovesCellsOfTheLevelAndEveryPiece) {
    Draw({"oo"});
    auto gem = std::make_shared<TGem>(Grid);
    gem->x = 10.0f;
    gem->y = 20.0f;
    Grid.GemList.InsertGem(gem);
    const float cellX = Grid.Cells(1, 0)->sx, outsideX = Grid.Cells(5, 5)->sx;
    Grid.RealignCells(30.0f, -12.0f);
    EXPECT_EQ(Grid.Cells(1, 0)->sx, cellX + 30.0f);
    EXPECT_EQ(Grid.Cells(5, 5)->sx, outsideX); // outside the level
    EXPECT_EQ(gem->x, 40.0f);
    EXPECT_EQ(gem->y, 8.0f);
    Grid.GemList.ClearAll();
}

// One plain and one armoured gunk cell give 1 + 2 = 3, for the total as well as the goal. The
// hammer returns 1 only when it opened a lock, so the caller can tell a hit from a wasted blow.
TEST_F(GridModel, IceAndLocksAreCountedFromTheCells) {
    Draw({"o*+", "#o."});
    Grid.CalcIce();
    EXPECT_EQ(Grid.IceTotal, 3);
    EXPECT_EQ(Grid.IceGoal, 3);
    Grid.Locked = 1;
    EXPECT_EQ(Grid.UseCrudHammer(0, 1), 1);
    EXPECT_EQ(Grid.Locked, 0);
    EXPECT_EQ(Grid.Unlocked, 1);
    // Nothing outside the level, and no second unlock of an open cell.
    EXPECT_EQ(Grid.UseCrudHammer(0, 1), 0);
    EXPECT_EQ(Grid.UseCrudHammer(7, 7), 0);
    // Unlocking an open cell must not count, or the number of locks would drop to -1.
    Grid.Cells(1, 0)->Unlock(0);
    EXPECT_EQ(Grid.Locked, 0);
}

// Blocked input marks a move that is still unsettled. When a tick finds the board at rest it frees
// the input and reports the move once. The block is therefore set again before each later part,
// since without it nothing would be left to settle and the checks would prove nothing.
TEST_F(GridModel, TheMoveIsSettledWhenTheBoardComesToRest) {
    Draw({"ooo"});
    Grid.BlockInput = 1;
    Grid.Manage();
    EXPECT_EQ(Grid.BlockInput, 0);
    EXPECT_EQ(host.increaseKillsCalls, 1);
    // Not again while the board stays at rest.
    Grid.Manage();
    EXPECT_EQ(host.increaseKillsCalls, 1);
    // Nor while the outro runs or in slide mode.
    Grid.BlockInput = 1;
    host.outro = true;
    Grid.Manage();
    EXPECT_EQ(host.increaseKillsCalls, 1);
    host.outro = false;
    Grid.BlockInput = 1;
    Grid.GameMode = 1;
    Grid.Manage();
    EXPECT_EQ(host.increaseKillsCalls, 1);
    // A running swap keeps the input blocked.
    Grid.GameMode = 0;
    // With time left on the swap counter the board is not at rest, even though no piece is
    // falling, so the block set above has to survive the tick.
    Grid.SwapCounter = 5.0f;
    Grid.Manage();
    EXPECT_EQ(Grid.BlockInput, 1);
}

TEST_F(GridModel, EveryTickStartsWithoutTheLastTicksSoundsAndLevelEndMarks) {
    Draw({"ooo"});
    Grid.IceTotal = 1; // the level goes on
    // Pointers are used to set all of these marks to 1, so that a zero after the tick can only
    // come from the tick clearing them. A mark left over would repeat a sound or a check of the
    // level's end.
    for (int* t : {&Grid.GeneralMatch, &Grid.IceRemoved, &Grid.DoubleIceRemoved, &Grid.Unlocked,
                   &Grid.JoinOccured, &Grid.PowerupCharged, &Grid.MatchesProcessed, &Grid.ForceCheckLevelEnd})
        *t = 1;
    Grid.Manage();
    for (int t : {Grid.GeneralMatch, Grid.IceRemoved, Grid.DoubleIceRemoved, Grid.Unlocked, Grid.JoinOccured,
                  Grid.PowerupCharged, Grid.MatchesProcessed, Grid.ForceCheckLevelEnd})
        EXPECT_EQ(t, 0);
}

// An effect that reaches a locked cell only puts it on a list, and the locks are opened after the
// last effect has run. Otherwise a later effect in the same tick would find the cell already open
// and act on its contents.
TEST_F(GridModel, TheLocksTheEffectsOpenAreOpenedOnceTheEffectsHaveRun) {
    Draw({"#o#"});
    const int before = Grid.Locked = 2;
    // A lock left in the list by an earlier pass is not opened again.
    Grid.UnlockList = {Grid.Cells(2, 0)};
    // These starting values cannot come from the callback, so the checks also fail if it is never
    // run.
    std::size_t listedWhileRunning = 99;
    int lockedWhileRunning = -1;
    Grid.ManageEffects([&] {
        listedWhileRunning = Grid.UnlockList.size();
        Grid.Cells(0, 0)->ChainReact(); // an effect reaches the locked cell
        lockedWhileRunning = Grid.Cells(0, 0)->GemLocked;
    });
    // The list is emptied before the effects start. That is why the old entry for cell 2,0 has no
    // result: its lock stays closed and the count drops by one, from 2 to 1.
    EXPECT_EQ(listedWhileRunning, 0u);
    EXPECT_EQ(lockedWhileRunning, 1) << "opened after the effects, not by them";
    EXPECT_EQ(Grid.Cells(0, 0)->GemLocked, 0);
    EXPECT_EQ(Grid.Cells(2, 0)->GemLocked, 1);
    EXPECT_EQ(Grid.Locked, before - 1);
}

// Two marks can ask for the check, a pass that processed pieces or an effect that forces it, and
// one is enough. A board that still moves holds it back even when both are set.
TEST_F(GridModel, TheLevelEndIsCheckedAfterTheEffectsWhenTheyChangedTheBoardAtRest) {
    struct Case {
        const char* what;
        int matchesProcessed, forceCheck, blockInput, checks;
    };
    const Case cases[] = {
        {"nothing changed", 0, 0, 0, 0},
        {"a pass processed pieces", 1, 0, 0, 1},
        {"an effect removed gunk", 0, 1, 0, 1},
        {"the board still moves", 1, 1, 1, 0},
    };
    Draw({"ooo"});
    // With no gunk and no bugs left the goals are met, so a check that takes place starts the
    // outro. This makes the outro count a count of the checks.
    Grid.IceTotal = 0;
    Grid.BugsTotal = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.outroStarts = 0;
        Grid.MatchesProcessed = c.matchesProcessed;
        Grid.ForceCheckLevelEnd = c.forceCheck;
        Grid.BlockInput = c.blockInput;
        Grid.CheckLevelEndAfterEffects();
        EXPECT_EQ(host.outroStarts, c.checks);
    }
}

TEST_F(GridModel, UnFillKeepsTheBugsTheChancesCannotBringBack) {
    Draw({"ooo"});
    // Puts a piece both in the list and in its cell in the top row, as UnFill has to clear the two
    // together.
    const auto put = [this](int x, int type) {
        auto gem = std::make_shared<TGem>(Grid);
        gem->GemType = type;
        gem->gx = x;
        Grid.GemList.InsertGem(gem);
        Grid.Cells(x, 0)->Gem = gem;
    };
    put(0, gemtype::Zadovav);
    put(1, 3);
    put(2, gemtype::Razovuru);
    Grid.RecordGrid();
    EXPECT_EQ(Grid.RecordedGrid[1][0], 1);
    EXPECT_EQ(Grid.RecordedGrid[1][1], 0);
    // None of these three types is a bug, so a refill could not bring the two bugs back. UnFill
    // stores them before it clears the board, while the ordinary piece of type 3 is simply
    // dropped.
    Grid.SetPossGems("1,2,3");
    Grid.BugsTotal = 2;
    Grid.UnFill();
    ASSERT_EQ(Grid.StoredBugsCount, 2);
    EXPECT_EQ(Grid.GemList.Count(), 0);
    EXPECT_EQ(Grid.Cells(0, 0)->Gem, nullptr);
    // With bugs among the possible pieces the refill brings them anyway.
    put(0, gemtype::Zadovav);
    // The count is put back to zero so that the 2 from the first run cannot be mistaken for a
    // result of the second.
    Grid.StoredBugsCount = 0;
    Grid.SetPossGems("1,2,16");
    Grid.UnFill();
    EXPECT_EQ(Grid.StoredBugsCount, 0);
}

} // namespace
