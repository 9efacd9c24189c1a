// What a cell does when a chain reaction, a syringe shot, a bomb or a joining
// Zadovav reaches it.
#include "board/BoardTestSupport.h"
#include "board/Gem.h"
#include "board/GemList.h"

namespace {

// Each test draws a tiny level, puts pieces of chosen types into its cells, calls one cell or
// board operation and checks the piece, the cell and the board's counters. Draw sets up cells and
// locks only; Put adds the pieces, so a cell can also be tested empty. The piece list is emptied
// before the base fixture is torn down, and between cases where a test loops.
class CellRules : public boardtest::BoardFixture {
  protected:
    void TearDown() override {
        Grid.GemList.ClearAll();
        BoardFixture::TearDown();
    }
    // A piece must be known in two places, the board's list and its cell, and carry matching
    // coordinates. Putting a second piece on a cell replaces the cell's pointer but leaves the
    // first in the list.
    TGemPtr Put(int x, int y, int type) {
        auto gem = std::make_shared<TGem>(Grid);
        gem->GemType = type;
        gem->gx = x;
        gem->gy = y;
        Grid.GemList.InsertGem(gem);
        Grid.Cells(x, y)->Gem = gem;
        return gem;
    }
};

TEST_F(CellRules, ChainReactionByPiece) {
    // The second row has one locked cell at (0, 1); the rest of it is not used.
    Draw({"ooooo", "#...."});
    const TGemPtr yellow = Put(0, 0, gemtype::Razovuru);
    const TGemPtr blue = Put(1, 0, gemtype::Rodovadi);
    const TGemPtr bomb = Put(2, 0, gemtype::SquareBomb);
    const TGemPtr gem = Put(3, 0, 4);
    const TGemPtr swapping = Put(4, 0, 4);
    swapping->Swapping = 1;
    const TGemPtr locked = Put(0, 1, 4);
    for (int x = 0; x < 5; ++x)
        Grid.Cells(x, 0)->ChainReact();
    Grid.Cells(0, 1)->ChainReact();
    // The yellow bug starts its delay, the blue one shakes, the bonus item waits.
    EXPECT_FLOAT_EQ(yellow->ChainReactCounter, float(Grid.ChainReactionDelay));
    // Only the yellow bug counts as reacting; the shaking blue one does not.
    EXPECT_EQ(Grid.ChainReacting, 1);
    EXPECT_TRUE(blue->IsAgitated());
    EXPECT_EQ(bomb->GemType, gemtype::SquareBomb);
    EXPECT_EQ(gem->GemType, gemtype::Exploded);
    EXPECT_EQ(swapping->GemType, 4);
    // A locked cell keeps its piece and waits to be unlocked.
    EXPECT_EQ(locked->GemType, 4);
    ASSERT_EQ(Grid.UnlockList.size(), 1u);
    EXPECT_EQ(Grid.UnlockList[0], Grid.Cells(0, 1));
    // A yellow bug already counting keeps its count.
    yellow->ChainReactCounter = 3.0f;
    // The count was set to 3 so that a restart to the full delay would show.
    Grid.Cells(0, 0)->ChainReact();
    EXPECT_FLOAT_EQ(yellow->ChainReactCounter, 3.0f);
}

// A result of 1 means the shot took effect. It then either starts the piece's countdown or, for
// Rodovadi alone, makes it shake without one; a result of 0 leaves both untouched.
TEST_F(CellRules, SyringeShotByPieceType) {
    struct Case {
        int type;
        int result;
        bool counting, agitated;
    };
    for (const Case& c :
         {Case{1, 1, true, false}, Case{12, 1, true, false}, Case{gemtype::Vadoviraza, 1, true, false},
          Case{gemtype::Rodovadi, 1, false, true}, Case{gemtype::Zadovav, 1, true, false},
          Case{gemtype::Wildcard, 0, false, false}, Case{gemtype::Medical, 1, true, false},
          Case{gemtype::Coin, 0, false, false}, Case{gemtype::Exploded, 0, false, false}}) {
        Draw({"o"});
        const TGemPtr gem = Put(0, 0, c.type);
        EXPECT_EQ(Grid.UseShotToHealth(0, 0), c.result) << c.type;
        EXPECT_EQ(gem->ChainReactCounter > 0.0f, c.counting) << c.type;
        EXPECT_EQ(bool(gem->IsAgitated()), c.agitated) << c.type;
        Grid.GemList.ClearAll();
    }
    // No piece, a locked piece, or outside the level: nothing.
    Draw({"o#"});
    EXPECT_EQ(Grid.UseShotToHealth(0, 0), 0);
    const TGemPtr locked = Put(1, 0, 3);
    EXPECT_EQ(Grid.UseShotToHealth(1, 0), 0);
    EXPECT_EQ(locked->ChainReactCounter, 0.0f);
    // Column 2 is the first one past this two-cell level.
    EXPECT_EQ(Grid.UseShotToHealth(2, 0), 0);
}

TEST_F(CellRules, ZadovavJoinsOncePerSide) {
    Draw({"ooo"});
    const TGemPtr left = Put(0, 0, 4);
    const TGemPtr pink = Put(1, 0, gemtype::Zadovav);
    // Side 1 fills the left join and side 2 the right. The bug itself is returned on success,
    // nullptr on refusal.
    EXPECT_EQ(Grid.Cells(1, 0)->CheckForPinkBug(1, left), pink);
    EXPECT_EQ(pink->JoinedLeftGem, left);
    // The same side again is refused; the other side is still free.
    EXPECT_EQ(Grid.Cells(1, 0)->CheckForPinkBug(1, left), nullptr);
    const TGemPtr right = Put(2, 0, 4);
    EXPECT_EQ(Grid.Cells(1, 0)->CheckForPinkBug(2, right), pink);
    EXPECT_EQ(pink->JoinedRightGem, right);
    // Other pieces, locked cells and swapping bugs do not join.
    EXPECT_EQ(Grid.Cells(0, 0)->CheckForPinkBug(1, pink), nullptr);
    // A new bug with both sides free, so the two refusals below come from the lock and from the
    // swap, not from an earlier join.
    const TGemPtr other = Put(2, 0, gemtype::Zadovav);
    Grid.Cells(2, 0)->GemLocked = 1;
    EXPECT_EQ(Grid.Cells(2, 0)->CheckForPinkBug(1, pink), nullptr);
    // Unlocked again, so that swapping is the only reason left to refuse.
    Grid.Cells(2, 0)->GemLocked = 0;
    other->Swapping = 1;
    EXPECT_EQ(Grid.Cells(2, 0)->CheckForPinkBug(1, pink), nullptr);
}

// The result tells whether a piece was destroyed, not whether a lock broke. A locked piece with
// destroyLocked 0 loses its lock, stays and gives 0; with 1 both go and the result is 1.
TEST_F(CellRules, DestroyCellByLockAndPiece) {
    struct Case {
        bool locked, piece;
        int destroyLocked;
        int result;
        bool pieceGone;
    };
    for (const Case& c :
         {Case{false, true, 0, 1, true}, Case{false, false, 0, 0, false}, Case{true, true, 0, 0, false},
          Case{true, true, 1, 1, true}, Case{true, false, 1, 0, false}}) {
        Draw({c.locked ? "#" : "o"});
        // The board's count of locks is set by hand to match the drawing, so that its return to 0
        // can be checked.
        Grid.Locked = c.locked ? 1 : 0;
        const TGemPtr gem = c.piece ? Put(0, 0, 6) : nullptr;
        EXPECT_EQ(Grid.DestroyCell(0, 0, c.destroyLocked, 0), c.result);
        EXPECT_EQ(Grid.Cells(0, 0)->GemLocked, 0); // a lock always breaks
        EXPECT_EQ(Grid.Locked, 0);
        if (gem) {
            EXPECT_EQ(gem->GemType == gemtype::Exploded, c.pieceGone);
        }
        Grid.GemList.ClearAll();
    }
    // Outside the one-cell level nothing is destroyed.
    EXPECT_EQ(Grid.DestroyCell(5, 5, 1, 0), 0);
}

TEST_F(CellRules, TaggingClaimsTheCell) {
    Draw({"oo"});
    auto flyer = std::make_shared<TGem>(Grid);
    // The claim is kept on both sides: the cell points to the flyer and the flyer holds the cell's
    // coordinates. UnTag must undo both, with -1 meaning no cell.
    Grid.Cells(1, 0)->Tag(flyer);
    EXPECT_EQ(Grid.Cells(1, 0)->TaggedBy, flyer);
    EXPECT_EQ(flyer->tagx, 1);
    EXPECT_EQ(flyer->tagy, 0);
    Grid.Cells(1, 0)->UnTag(flyer);
    EXPECT_EQ(Grid.Cells(1, 0)->TaggedBy, nullptr);
    EXPECT_EQ(flyer->tagx, -1);
}

} // namespace
