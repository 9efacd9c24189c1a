/*
 * Checks the list that holds a board's pieces: the order it keeps, what a Manage tick does with
 * exploding, claimed and locked pieces, the operations on the whole board, and the order of
 * drawing. Most tests draw a small board, which puts its pieces both in their cells and in the
 * list, then change a few fields by hand, run some ticks or one list operation, and look at the
 * cells, the list and what the fake effects recorded. A piece is held in two places, so removal
 * has to be checked in both. Rows are given from the top, At takes the column first, and y grows
 * downwards, so a larger y is lower on the screen.
 */
#include <algorithm>
#include <string>

#include "GemFixture.h"

namespace gems_test {
namespace {

// Names in list order let one comparison check which pieces are present and how they are sorted.
std::vector<std::string> Names(const TGemList& list) {
    std::vector<std::string> out;
    for (const TGemPtr& g : list.Pieces())
        out.push_back(g->name);
    return out;
}

// Makes a bare piece at a pixel position, without putting it in a cell or in the list. The
// ordering tests can so use positions that no cell centre has.
TGemPtr Piece(TGameGrid& grid, const std::string& name, float x, float y) {
    auto g = std::make_shared<TGem>(grid);
    g->GemType = 1;
    g->name = name;
    g->x = x;
    g->y = y;
    return g;
}

// ------------------------------------------------------------ order

TEST_F(GemFixture, InsertKeepsLowestFirstAndLeftToRight) {
    // Pieces are inserted in the order given and compared with the order expected. In the last
    // case the row at y 48 comes first, a2 before b2, followed by the row at y 0 from left to
    // right.
    struct Case {
        const char* what;
        std::vector<std::tuple<const char*, float, float>> pieces;
        std::vector<std::string> order;
    } cases[] = {
        {"into an empty list", {{"A", 10, 10}}, {"A"}},
        {"lower goes first", {{"A", 10, 10}, {"B", 10, 50}}, {"B", "A"}},
        {"higher goes last", {{"A", 10, 50}, {"B", 10, 10}}, {"A", "B"}},
        {"same height, further left, goes before", {{"A", 50, 10}, {"B", 10, 10}}, {"B", "A"}},
        {"same height, further right, goes after", {{"A", 10, 10}, {"B", 50, 10}}, {"A", "B"}},
        {"into the middle", {{"A", 0, 90}, {"C", 0, 10}, {"B", 0, 50}}, {"A", "B", "C"}},
        {"rows of three",
         {{"a1", 0, 0}, {"c1", 96, 0}, {"b2", 48, 48}, {"a2", 0, 48}, {"b1", 48, 0}},
         {"a2", "b2", "a1", "b1", "c1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share the fixture's list, so it is emptied before the next one.
        Grid.GemList.ClearAll();
        for (const auto& [name, x, y] : c.pieces)
            Grid.GemList.InsertGem(Piece(Grid, name, x, y));
        EXPECT_EQ(Names(Grid.GemList), c.order);
    }
}

TEST_F(GemFixture, SortAllRestoresTheOrderAfterPiecesMoved) {
    for (const auto& [name, x, y] :
         std::vector<std::tuple<const char*, float, float>>{{"A", 0, 90}, {"B", 48, 90}, {"C", 0, 10}})
        Grid.GemList.InsertGem(Piece(Grid, name, x, y));
    // Insertion left the order A, B, C, so index 2 is C and index 0 is A. Writing to the pieces
    // does not move them in the list; that is left to SortAll.
    Grid.GemList.Pieces()[2]->y = 200; // C fell below the others
    Grid.GemList.Pieces()[0]->x = 96;  // A moved right of B
    Grid.GemList.SortAll();
    EXPECT_EQ(Names(Grid.GemList), (std::vector<std::string>{"C", "B", "A"}));
}

// A whole board moved at once, with pieces on one spot: the order is the stable one, so pieces
// that compare equal keep the order they had.
TEST_F(GemFixture, SortAllAfterABigShuffleIsStable) {
    for (int i = 0; i < 40; ++i)
        Grid.GemList.InsertGem(
            Piece(Grid, "p" + std::to_string(i), float(48 * (i % 8)), float(48 * (i / 8))));
    // The copy shares its pieces with the list. Moving them below moves the list's pieces as well,
    // while the sort further down rearranges the copy alone and gives an independent answer.
    std::vector<TGemPtr> pieces = Grid.GemList.Pieces();
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // Height repeats every 5 pieces and place every 4, so each of the 20 spots gets exactly
        // two pieces, 20 apart: p0 and p20, if the list still had its first order, would both land
        // at 0, 0.
        pieces[i]->y = float((i * 7) % 5) * 48.0f; // five heights, reversed and interleaved
        pieces[i]->x = float((i * 3) % 4) * 48.0f; // four places on each: several pieces share one
    }
    // CompareY gives 1 when its first argument belongs after its second. The swapped arguments
    // turn that into the "a goes before b" that stable_sort wants.
    std::stable_sort(pieces.begin(), pieces.end(),
                     [](const TGemPtr& a, const TGemPtr& b) { return TGem::CompareY(*b, *a) == 1; });
    std::vector<std::string> expected;
    for (const TGemPtr& g : pieces)
        expected.push_back(g->name);
    Grid.GemList.SortAll();
    EXPECT_EQ(Names(Grid.GemList), expected);
}

// A result of 1 means that the first piece is higher, or level and further right, and so comes
// later in the list. The reversed calls must give 0, or sorting would have no consistent order.
TEST_F(GemFixture, CompareYOrdersAboveAndRight) {
    TGemPtr a = Piece(Grid, "a", 10, 10), b = Piece(Grid, "b", 10, 20), c = Piece(Grid, "c", 30, 10);
    EXPECT_EQ(TGem::CompareY(*a, *b), 1);
    EXPECT_EQ(TGem::CompareY(*b, *a), 0);
    EXPECT_EQ(TGem::CompareY(*c, *a), 1);
    EXPECT_EQ(TGem::CompareY(*a, *c), 0);
}

// ------------------------------------------------------------ the tick

TEST_F(GemFixture, ExplodedPieceLeavesItsCellAndTheListWhenItsCounterEnds) {
    Board({"ab"});
    TGemPtr g = At(0, 0);
    // The explosion counter starts at the fixture's 60 ticks. One tick and then 58 more make 59,
    // so the piece is still in its cell and in the list; the sixtieth tick removes it from both.
    g->Explode();
    EXPECT_EQ(Grid.GemList.Manage(), 1);
    Ticks(58);
    EXPECT_TRUE(Grid.GemList.Contains(g));
    EXPECT_EQ(At(0, 0), g);
    EXPECT_EQ(Grid.GemList.Manage(), 1) << "the tick it goes still counts as exploding";
    EXPECT_FALSE(Grid.GemList.Contains(g));
    EXPECT_EQ(At(0, 0), nullptr);
    EXPECT_EQ(Grid.GemList.Count(), 1);
    EXPECT_EQ(Grid.GemList.Manage(), 0);
}

// A match may put a bomb into the cell of a piece that is still exploding. When the old piece goes
// it may clear the cell only if the cell still holds it; otherwise the bomb would lose its place
// on the board.
TEST_F(GemFixture, ExplodedPieceLeavesANewPieceInItsCellAlone) {
    Board({"a"});
    TGemPtr old = At(0, 0);
    old->Explode();
    TGemPtr bomb = TGem::CreateSpecial(Grid, 0, 0, gemtype::SquareBomb, 0);
    Grid.Cells(0, 0)->Gem = bomb;
    Grid.GemList.InsertGem(bomb);
    Ticks(60);
    EXPECT_FALSE(Grid.GemList.Contains(old));
    EXPECT_EQ(At(0, 0), bomb);
}

TEST_F(GemFixture, ClaimedCellIsReleasedWhenTheClaimerExplodesOnTheWay) {
    Board({"o", "a"});
    TGemPtr other = TGem::CreateSpecial(Grid, 0, 0, 2, 0);
    // The piece is created as falling and is not stored in a cell, so its claim on the cell above
    // is its one tie to the board. A claim left behind would name a piece that no longer exists in
    // the list.
    TGemPtr flying = TGem::CreateSpecial(Grid, 0, 1, 3, 1);
    Grid.Cells(0, 0)->Tag(flying);
    Grid.Cells(0, 1)->Tag(other); // claimed by someone else: left alone
    Grid.GemList.InsertGem(flying);
    flying->Explode();
    Ticks(60);
    EXPECT_EQ(Grid.Cells(0, 0)->TaggedBy, nullptr);
    EXPECT_EQ(Grid.Cells(0, 1)->TaggedBy, other);
    EXPECT_EQ(At(0, 1)->GemType, 1) << "its old cell holds another piece";
}

TEST_F(GemFixture, PiecesMayBeRemovedAndInsertedWhileTheListIsManaged) {
    Board({"aYb", "cde"});
    // The burst of the Razovuru takes a piece further down the list out of it and
    // puts a new one in, as effects do.
    TGemPtr victim = At(0, 0);
    TGemPtr added;
    // This runs inside Manage, while the list is being walked. Removing one piece and inserting
    // another there must neither skip nor invalidate what the walk has still to visit.
    effects.duringBugBurst = [&](TGem&) {
        Grid.GemList.Remove(victim);
        victim->Kill();
        added = TGem::CreateSpecial(Grid, 0, 0, 4, 0);
        Grid.Cells(0, 0)->Gem = added;
        Grid.GemList.InsertGem(added);
    };
    At(1, 0)->ChainReactCounter = 1.0f;
    ASSERT_NO_FATAL_FAILURE(Ticks(1));
    EXPECT_FALSE(Grid.GemList.Contains(victim));
    EXPECT_TRUE(Grid.GemList.Contains(added));
    // One piece went out and one came in, so the six of the board are still six; exploding pieces
    // count until their counter ends.
    EXPECT_EQ(Grid.GemList.Count(), 6);
    ASSERT_NO_FATAL_FAILURE(Ticks(70));
    // The new piece was in the cell before the burst reached its neighbours, so it goes as well,
    // together with b on the right and d below. The pieces c and e remain.
    EXPECT_EQ(Grid.GemList.Count(), 2) << "the Razovuru and the three pieces it blew up are gone";
    EXPECT_EQ(At(0, 0), nullptr);
}

TEST_F(GemFixture, ManageClearsTheUnlockListAndProcessesUnlocksAfterThePieces) {
    Board({"Ya"}, {".#"});
    // A stale entry from before the tick. Manage has to drop it first, or the unlocked cell at 0,
    // 0 would be processed again.
    Grid.UnlockList.push_back(Grid.Cells(0, 0));
    // Board locks the cell and its piece but leaves the board's count of locks alone, so the test
    // sets it to match.
    Grid.Locked = 1;
    At(0, 0)->ChainReactCounter = 1.0f;
    Ticks(1);
    ASSERT_EQ(Grid.UnlockList.size(), 1u) << "only the lock reached in this tick";
    EXPECT_EQ(Grid.UnlockList[0], Grid.Cells(1, 0));
    EXPECT_EQ(Grid.Cells(1, 0)->GemLocked, 0) << "the lock reached in the piece tick opens in it";
    EXPECT_EQ(Grid.Locked, 0);
    EXPECT_EQ(Grid.Unlocked, 1);
}

TEST_F(GemFixture, ExplodingBonusItemTurnsAndFades) {
    Board({"S"});
    TGemPtr bomb = At(0, 0);
    // The qualified name reaches the Glow of the sprite base class.
    bomb->TSprite::Glow = 1.0f;
    bomb->RotationSpeed = 2.0f;
    bomb->Explode();
    Ticks(10);
    // Ten ticks at a speed of 2 give 20 degrees, while the glow loses 0.02 a tick and so falls
    // from 1.0 to 0.8.
    EXPECT_FLOAT_EQ(bomb->Rotation, 20.0f);
    EXPECT_NEAR(bomb->TSprite::Glow, 0.8f, 1e-4f);
}

// ------------------------------------------------------------ whole-board operations

TEST_F(GemFixture, CountBugsCountsEveryBugWhateverItsState) {
    // There are five bugs, one of them under a lock and one set shaking. Destroying the Razovuru
    // leaves four; the wildcard and the gems do not count.
    Board({"VYBZ", "aBWc"}, {"....", ".#.."});
    At(2, 0)->Agitate();
    At(1, 0)->Destroy(); // exploding: no longer a bug
    EXPECT_EQ(Grid.GemList.CountBugs(), 4);
    EXPECT_EQ(Grid.LevelEndBugCount, 4);
}

TEST_F(GemFixture, ExplodeBugsStartsEveryBugsCountdown) {
    Board({"VYa", "BZY"});
    At(1, 1)->ChainReactCounter = 3.0f; // already counting: left as it is
    Grid.GemList.ExplodeBugs();
    // The operation also replaces the fixture's delay of 24, so the countdowns it starts and any
    // chain reaction after them run at 50.
    EXPECT_EQ(Grid.ChainReactionDelay, 50);
    EXPECT_FLOAT_EQ(At(0, 0)->ChainReactCounter, 50.0f);
    EXPECT_FLOAT_EQ(At(0, 1)->ChainReactCounter, 50.0f);
    EXPECT_FLOAT_EQ(At(2, 1)->ChainReactCounter, 50.0f);
    EXPECT_FLOAT_EQ(At(1, 1)->ChainReactCounter, 3.0f);
    EXPECT_FLOAT_EQ(At(2, 0)->ChainReactCounter, 0.0f);
}

TEST_F(GemFixture, ApplyLocksCalmsLockedPieces) {
    Board({"BBY"}, {"#.#"});
    for (int x = 0; x < 3; ++x) {
        TGemPtr g = At(x, 0);
        // A locked bug refuses to be agitated, so the lock is lifted for the call and set
        // afterwards. That leaves pieces that are locked and still shaking, the state ApplyLocks
        // has to clear up.
        g->Locked = 0;
        g->Agitate();
        g->offx = 2.0f;
        g->Locked = x != 1;
    }
    // Set after the loop because a bug that is already counting down refuses agitation.
    At(2, 0)->ChainReactCounter = 5.0f;
    Grid.GemList.ApplyLocks();
    EXPECT_FALSE(At(0, 0)->IsAgitated());
    EXPECT_EQ(At(0, 0)->image, TGem::GemStrip);
    EXPECT_FLOAT_EQ(At(0, 0)->offx, 0.0f);
    EXPECT_TRUE(At(1, 0)->IsAgitated());
    EXPECT_FLOAT_EQ(At(2, 0)->ChainReactCounter, 0.0f);
}

TEST_F(GemFixture, SnapToGridPutsPiecesInTheCellsUnderTheirCentres) {
    Board({"ab", "oo"});
    TGemPtr g = At(0, 0);
    auto glint = std::make_shared<TSprite>();
    glint->x = 30.0f;
    glint->y = 30.0f;
    g->AttachedSprite = glint;
    // The centre is now at 78, 58. Divided by the cell size of 48 this is column 1, row 1, whose
    // centre is 72, 72.
    g->x = 48 + 30; // dragged onto the cell to the right and down
    g->y = 48 + 10;
    Grid.Cells(0, 0)->Gem = nullptr;
    Grid.Cells(1, 0)->GemLocked = 1;
    Grid.GemList.SnapToGrid();
    EXPECT_EQ(g->gx, 1);
    EXPECT_EQ(g->gy, 1);
    EXPECT_FLOAT_EQ(g->x, 72.0f);
    EXPECT_FLOAT_EQ(g->y, 72.0f);
    EXPECT_EQ(At(1, 1), g);
    // The attached sprite moves by the same step as its piece: 78 to 72 is 6 to the left, 58 to 72
    // is 14 down.
    EXPECT_FLOAT_EQ(glint->x, 30.0f - 6.0f);
    EXPECT_FLOAT_EQ(glint->y, 30.0f + 14.0f);
    // The second part copies the locks of the cells to the pieces now in them, so it must follow
    // the first, which decides where the pieces sit.
    Grid.GemList.SnapToGridPart2();
    EXPECT_EQ(At(1, 0)->Locked, 1);
    EXPECT_EQ(g->Locked, 0);
}

TEST_F(GemFixture, ExplodeAllBlowsEverythingUpSmallWithoutChains) {
    Board({"aYB", "Zoc"});
    Grid.GemList.ExplodeAll();
    EXPECT_EQ(At(0, 0)->GemType, -1);
    EXPECT_EQ(At(1, 0)->GemType, -1);
    EXPECT_EQ(At(0, 1)->GemType, -1);
    EXPECT_EQ(At(2, 0)->GemType, gemtype::Rodovadi) << "a Rodovadi only starts to shake";
    EXPECT_TRUE(At(2, 0)->IsAgitated());
    // Two entries stand for the gems a and c; the bugs add none of their own.
    EXPECT_EQ(effects.debris, (std::vector<bool>{false, false})) << "small debris of the two pieces";
    EXPECT_EQ(effects.levelEndBursts, 1);
    EXPECT_EQ(effects.sounds.back(), "Level End Explosion");
}

TEST_F(GemFixture, ExplodeAllDuringTheOutroOpensTheLocks) {
    Board({"ab"}, {"#."});
    Grid.Locked = 1;
    host.outro = true;
    Grid.GemList.ExplodeAll();
    EXPECT_EQ(Grid.Cells(0, 0)->GemLocked, 0);
    EXPECT_EQ(Grid.Locked, 0);
}

TEST_F(GemFixture, SpreadAllSendsPiecesAwayFromTheCentre) {
    Board({"abc", "def", "ghi"});
    TGemPtr left = At(0, 1), top = At(1, 0), centre = At(1, 1);
    // Pieces fly along the line from the board's centre. The left one lies level with it and gets
    // no vertical speed, and the middle one has no direction at all, which is why it is dropped
    // instead.
    Grid.GemList.SpreadAll();
    EXPECT_LT(left->dx, 0.0f);
    EXPECT_FLOAT_EQ(left->dy, 0.0f);
    EXPECT_LT(top->dy, 0.0f);
    EXPECT_FALSE(Grid.GemList.Contains(centre)) << "the piece at the centre goes at once";
    EXPECT_EQ(effects.puffs, 8);
    EXPECT_EQ(At(0, 1), nullptr) << "pieces leave their cells";
    EXPECT_EQ(Grid.GemList.Count(), 8);
    const float x0 = left->x;
    Grid.GemList.MoveAll();
    EXPECT_LT(left->x, x0);
}

TEST_F(GemFixture, ThrowUpSendsPiecesUpAndUnlocksThem) {
    Board({"ab"}, {"#."});
    Grid.GemList.ThrowUp();
    for (const TGemPtr& g : Grid.GemList.Pieces()) {
        EXPECT_LT(g->dy, 0.0f);
        EXPECT_EQ(g->Locked, 0);
        EXPECT_GT(g->RotationCounter, 0.0f);
    }
    EXPECT_EQ(At(0, 0), nullptr);
}

TEST_F(GemFixture, MoveAllDropsTheRowsOneByOneWhenNoMovesAreLeft) {
    Board({"ab", "cd"});
    host.noMoreMoves = true;
    int& row = Grid.NoMoreRow;
    float& delay = Grid.NoMoreDelayCounter;
    // Row 1 is the bottom row. The first call releases it, steps to row 0 and starts a wait of 12
    // ticks; eleven more calls leave 1 on the counter, and the twelfth lets the top row go and
    // ends at -1.
    row = 1;
    Grid.GemList.MoveAll();
    EXPECT_EQ(row, 0);
    EXPECT_FLOAT_EQ(delay, 12.0f);
    EXPECT_GT(At(0, 1)->dy, 0.05f) << "the bottom row falls and accelerates";
    EXPECT_FLOAT_EQ(At(0, 0)->dy, 0.0f);
    EXPECT_EQ(effects.sounds.back(), "no more moves pop");
    const float topY = At(0, 0)->y;
    for (int i = 0; i < 11; ++i)
        Grid.GemList.MoveAll();
    EXPECT_FLOAT_EQ(At(0, 0)->y, topY);
    Grid.GemList.MoveAll();
    EXPECT_EQ(row, -1);
    EXPECT_GT(At(0, 0)->dy, 0.0f);
}

TEST_F(GemFixture, DrawPutsTheLocksOverThePiecesAndTheSwappedPairOnTop) {
    Board({"ab", "cd"}, {".#", ".."});
    Grid.FillCellArray();
    TGemPtr a = At(0, 0), d = At(1, 1);
    a->Swapping = d->Swapping = 1;
    Grid.SwapSource = a;
    Grid.SwapDest = d;
    auto& r = plat::backend().renderer();
    r.setRecording(true);
    r.clearRecords();
    Grid.GemList.Draw();
    std::vector<std::pair<float, float>> drawn;
    for (const auto& rec : r.records())
        drawn.emplace_back(rec.x, rec.y);
    // Recording is a state of the shared backend. It is switched off before the assertion, which
    // would leave the test at once on a failure.
    r.setRecording(false);
    ASSERT_EQ(drawn.size(), 5u);
    // The lowest piece outside the swap comes first. Both swapped pieces are held back until the
    // locks are drawn, so they pass over them.
    EXPECT_EQ(drawn[0], std::make_pair(24.0f, 72.0f)); // c
    EXPECT_EQ(drawn[1], std::make_pair(72.0f, 24.0f)); // b
    EXPECT_EQ(drawn[2], std::make_pair(72.0f, 24.0f)); // b's lock
    EXPECT_EQ(drawn[3], std::make_pair(72.0f, 72.0f)); // destination
    EXPECT_EQ(drawn[4], std::make_pair(24.0f, 24.0f)); // source last
}

TEST_F(GemFixture, DrawShowsTheHintArrowInItsDirection) {
    // An empty board leaves the arrow as the one thing drawn: the picture itself, then a copy in
    // light blending for the glow.
    Board({"oo", "oo"});
    Grid.HintArrowImage = MakePieceStrip(1, "ARROW");
    Grid.HintCounter = 10.0f;
    Grid.HintX = 1;
    Grid.HintY = 1;
    Grid.HintGlow.ratio = 0.5f;
    struct Case {
        int direction;
        // The arrow stands half a cell, 24 pixels, from the centre of cell 1, 1 at 72, 72.
        // Directions 1 to 4 are below, right, above and left, with the rotation to match.
        float x, y, angle;
    } cases[] = {{1, 72, 72 + 24, 180}, {2, 72 + 24, 72, 90}, {3, 72, 72 - 24, 0}, {4, 72 - 24, 72, 270}};
    auto& r = plat::backend().renderer();
    r.setRecording(true);
    for (const Case& c : cases) {
        Grid.HintDirection = c.direction;
        r.clearRecords();
        Grid.GemList.Draw();
        ASSERT_EQ(r.records().size(), 2u);
        EXPECT_FLOAT_EQ(r.records()[0].x, c.x);
        EXPECT_FLOAT_EQ(r.records()[0].y, c.y);
        EXPECT_FLOAT_EQ(r.records()[0].state.rotation, c.angle);
        EXPECT_EQ(r.records()[1].state.blend, plat::Blend::Light);
    }
    // Direction 0 means no hint, even though the counter is still running.
    Grid.HintDirection = 0;
    r.clearRecords();
    Grid.GemList.Draw();
    EXPECT_TRUE(r.records().empty());
    r.setRecording(false);
}

} // namespace
} // namespace gems_test
