/*
 * Follows single pieces through their life: creation, explosion, the behaviour of the four kinds
 * of bug, blinks, shocks, coins, the mouse-over swell and drawing. A test draws a board, scripts
 * the random source or sets flags of the fake host, and then either calls one method of a piece or
 * runs whole ticks of the list, which manage the pieces in turn. Outcomes show in the piece, in
 * triggers and counters on the grid, and in what the fake effects and host recorded. Durations are
 * written in milliseconds but counted in ticks of 5 ms, so 1350 ms are 270 ticks. A piece whose
 * explosion has started has GemType -1 until it leaves the list.
 */
#include "GemFixture.h"

#include <cmath>

namespace gems_test {
namespace {

// ------------------------------------------------------------ creation by chances

TEST_F(GemFixture, GetRandomDrawsFromTheChanceTable) {
    // The table holds types, and repeating one raises its chance: type 1 fills two of four entries
    // and so comes up for draws 0 and 1.
    Grid.GemChanceArray[0] = 1;
    Grid.GemChanceArray[1] = 1;
    Grid.GemChanceArray[2] = 5;
    Grid.GemChanceArray[3] = 13;
    Grid.GemChanceArraySize = 4;
    struct Case {
        int drawn, type;
    } cases[] = {{0, 1}, {1, 1}, {2, 5}, {3, 13}};
    for (const Case& c : cases) {
        rnd.ranges = {c.drawn};
        EXPECT_EQ(TGem::GetRandom(Grid), c.type) << "entry " << c.drawn;
    }
}

TEST_F(GemFixture, GetRandomWithoutChancesStaysInsideTheTable) {
    // With no entries there is nothing to draw from. Type 1 is returned without asking the random
    // source.
    Grid.GemChanceArraySize = 0;
    EXPECT_EQ(TGem::GetRandom(Grid), 1);
    EXPECT_EQ(rnd.RangeCalls, 0);
}

TEST_F(GemFixture, CreateSpecialSetsUpEachKindOfPiece) {
    Board({"ooo"});
    // Pieces on the common strip show one fixed frame, for example frame 2 for type 3. Bugs with
    // an animation of their own and the coin start at frame 0 of their own picture and have
    // UseGemStrip off.
    struct Case {
        int type;
        const TGameImagePtr* image; // null: the coin image
        int frame, frames, strip;
    } cases[] = {
        {3, &TGem::GemStrip, 2, 1, 1},
        {gemtype::Rodovadi, &TGem::GemStrip, 14, 1, 1},
        {gemtype::Zadovav, &TGem::GemStrip, 15, 1, 1},
        {gemtype::Wildcard, &TGem::GemStrip, 16, 1, 1},
        {gemtype::Vadoviraza, &TGem::BugAnimImage[gemtype::Vadoviraza], 0, 8, 0},
        {gemtype::Razovuru, &TGem::BugAnimImage[gemtype::Razovuru], 0, 6, 0},
        {gemtype::Coin, nullptr, 0, 20, 0},
    };
    for (const Case& c : cases) {
        TGemPtr g = TGem::CreateSpecial(Grid, 2, 0, c.type, 0);
        SCOPED_TRACE(c.type);
        EXPECT_EQ(g->GemType, c.type);
        EXPECT_EQ(g->OrigGemType, c.type);
        EXPECT_EQ(g->name, std::to_string(c.type));
        if (c.image) {
            EXPECT_EQ(g->image, *c.image);
        }
        EXPECT_EQ(g->ImageFrame, c.frame);
        EXPECT_EQ(g->FramesTotal, c.frames);
        EXPECT_EQ(g->UseGemStrip, c.strip);
        EXPECT_EQ(g->gx, 2);
        EXPECT_EQ(g->gy, 0);
        // Positions are cell centres: column 2 starts at 96 and its centre is 24 further on, at
        // 120.
        EXPECT_FLOAT_EQ(g->x, 2 * 48 + 24);
        EXPECT_FLOAT_EQ(g->y, 24);
    }
}

TEST_F(GemFixture, BugAnimationsTakeTheirLengthsAndSpreads) {
    Board({"o"});
    // The scripted value is a spread in milliseconds added to two minutes: 120000 - 20000 = 100000
    // ms, or 20000 ticks. The animation runs once from its start, because its end is the moment
    // the bug bursts.
    rnd.ints = {-20000};
    TGemPtr v = TGem::CreateSpecial(Grid, 0, 0, gemtype::Vadoviraza, 0);
    EXPECT_EQ(v->AnimLength, 100000 / 5);
    EXPECT_EQ(v->Loop, 0);
    EXPECT_FLOAT_EQ(v->AnimCounter, 0.0f);

    // The same works for the Razovuru with a base of 1200 ms: 1200 + 150 = 1350. It loops, and a
    // random starting point keeps several of them from moving in step.
    rnd.ints = {150};
    rnd.floats = {77.0f};
    TGemPtr y = TGem::CreateSpecial(Grid, 0, 0, gemtype::Razovuru, 0);
    EXPECT_EQ(y->AnimLength, 1350 / 5);
    EXPECT_EQ(y->Loop, 1);
    EXPECT_FLOAT_EQ(y->AnimCounter, 77.0f); // random start
}

TEST_F(GemFixture, CoinAndWildcardAnimateOutsideTheEditor) {
    Board({"o"});
    // A spin of 1000 ms less 150 gives 850 ms, or 170 ticks. The life of 1000 ticks is five
    // seconds.
    rnd.ranges = {-150};
    TGemPtr coin = TGem::CreateSpecial(Grid, 0, 0, gemtype::Coin, 0);
    EXPECT_EQ(coin->AnimLength, 850 / 5);
    EXPECT_FLOAT_EQ(coin->LifeCounter, 1000.0f);
    rnd.floats = {0.1f};
    TGemPtr wild = TGem::CreateSpecial(Grid, 0, 0, gemtype::Wildcard, 0);
    EXPECT_EQ(wild->RotationLoop, 1);
    EXPECT_FLOAT_EQ(wild->RotationSpeed, 0.6f);

    // In the editor nothing may run out or move, so the coin gets one frame and no life counter.
    host.editor = true;
    coin = TGem::CreateSpecial(Grid, 0, 0, gemtype::Coin, 0);
    EXPECT_EQ(coin->FramesTotal, 1);
    EXPECT_FLOAT_EQ(coin->LifeCounter, 0.0f);
    TGemPtr bug = TGem::CreateSpecial(Grid, 0, 0, gemtype::Vadoviraza, 0);
    EXPECT_EQ(bug->image, TGem::GemStrip); // the editor shows bugs from the strip
    EXPECT_EQ(bug->ImageFrame, 12);
}

TEST_F(GemFixture, FallingPiecesAndShadowsFollowTheSettings) {
    Board({"o"});
    // The last argument says whether the piece falls. Under gravity it starts at 0.05 and gathers
    // speed; without gravity it moves at 1.0 from the start.
    EXPECT_FLOAT_EQ(TGem::CreateSpecial(Grid, 0, 0, 1, 1)->dy, 0.05f);
    EXPECT_FLOAT_EQ(TGem::CreateSpecial(Grid, 0, 0, 1, 0)->dy, 0.0f);
    Grid.GravityOn = false;
    EXPECT_FLOAT_EQ(TGem::CreateSpecial(Grid, 0, 0, 1, 1)->dy, 1.0f);
    // The setting counts as on from 50 upwards, so 49 and 50 lie on either side of the limit.
    for (int setting : {49, 50}) {
        Grid.ShadowSetting = setting;
        TGemPtr g = TGem::CreateSpecial(Grid, 0, 0, 1, 0);
        EXPECT_EQ(g->Shadow, setting >= 50 ? 1 : 0);
        if (g->Shadow) {
            EXPECT_FLOAT_EQ(g->ShadowX, 1.5f);
            EXPECT_FLOAT_EQ(g->ShadowAlpha, 0.4f);
        }
    }
}

TEST_F(GemFixture, MedicalItemNamesAPowerupByChance) {
    Board({"o"});
    // The shift is added to the slot drawn: slot 2 becomes powerup 6, which gives bit 6 as its
    // value and frame 24. Frame 17 belongs to an item without a powerup, and both fit 18 plus
    // SubType.
    host.powerupTypeShift = 4;
    struct Case {
        int unlocked;
        std::deque<int> draws;
        int subType, frame, value, rangeCalls;
    } cases[] = {
        {0, {}, -1, 17, 0, 0},          // nothing unlocked: no draw at all
        {3, {99, 2}, 6, 24, 1 << 6, 2}, // below 100: slot 2 of 3
        {3, {100}, -1, 17, 0, 1},       // 100 is not below 100
    };
    for (const Case& c : cases) {
        host.powsUnlocked = c.unlocked;
        rnd.ranges = c.draws;
        // The count runs on across cases, so it is reset to tell one draw (the chance failed) from
        // two (chance, then slot).
        rnd.RangeCalls = 0;
        TGemPtr g = TGem::CreateSpecial(Grid, 0, 0, gemtype::Medical, 0);
        EXPECT_EQ(g->SubType, c.subType);
        EXPECT_EQ(g->ImageFrame, c.frame);
        EXPECT_EQ(g->MedicalValue, c.value);
        EXPECT_EQ(rnd.RangeCalls, c.rangeCalls);
    }
}

TEST_F(GemFixture, DropInMovesUpOneCellAndTakesTheRowOfItsTopEdge) {
    Board({"o", "o", "o"});
    // Created in row 1 with its centre at 72. The first move takes it to 24, with its top edge at
    // 0 and so in row 0. The second takes it to -24, with its top edge at -48 and so in row -1;
    // going by the centre with a truncating division would give row 0.
    TGemPtr g = TGem::CreateSpecial(Grid, 0, 1, 1, 1);
    g->SetDropInY();
    EXPECT_FLOAT_EQ(g->y, 24.0f);
    EXPECT_EQ(g->gy, 0);
    g->SetDropInY();
    EXPECT_EQ(g->gy, -1); // above the board
}

// ------------------------------------------------------------ explosions

TEST_F(GemFixture, ExplosionSetsTheSoundTriggersAndCountsBugs) {
    // The two flags are what the caller asks for and the numbers are the triggers expected on the
    // grid. A Vadoviraza sets its own trigger even when no sound is asked for, and a bursting
    // Rodovadi sets its own in place of the general one.
    struct Case {
        char piece;
        bool generalSound, itemSound;
        int general, yellow, green, pink, blue, destroy;
    } cases[] = {
        {'a', 1, 0, 1, 0, 0, 0, 0, 0}, {'a', 0, 1, 0, 0, 0, 0, 0, 1}, {'Y', 1, 0, 1, 1, 0, 0, 0, 0},
        {'V', 0, 0, 0, 0, 1, 0, 0, 0}, {'Z', 1, 0, 1, 0, 0, 1, 0, 0}, {'B', 1, 0, 0, 0, 0, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.piece);
        // A new grid puts the triggers back to zero, so each case sees what its own explosion set.
        ResetGrid();
        Board({std::string(1, c.piece)});
        Grid.levelwidth = Grid.levelheight = 1;
        Grid.BugsTotal = 5;
        TGemPtr g = At(0, 0);
        // BurstRodovadi is needed for the Rodovadi case: without it the first explosion merely
        // sets that bug shaking and returns false.
        EXPECT_TRUE(
            g->Explode({.BurstRodovadi = true, .GeneralSound = c.generalSound, .ItemSound = c.itemSound}));
        EXPECT_EQ(g->GemType, -1);
        EXPECT_FLOAT_EQ(g->ExplosionCounter, 60.0f);
        EXPECT_EQ(Grid.GeneralMatch, c.general);
        EXPECT_EQ(Grid.YellowBugMatch, c.yellow);
        EXPECT_EQ(Grid.GreenBugMatch, c.green);
        EXPECT_EQ(Grid.PinkBugMatch, c.pink);
        EXPECT_EQ(Grid.BlueBugExplode, c.blue);
        EXPECT_EQ(Grid.DestroyItem, c.destroy);
        // The total drops by one for a bug and stays at 5 for a gem.
        EXPECT_EQ(Grid.BugsTotal, c.piece == 'a' ? 5 : 4);
        EXPECT_FALSE(g->Explode({.BurstRodovadi = true})) << "a second explosion is refused";
        // Board releases the cells but does not empty the piece list, so the pieces of this case
        // are cleared here.
        Grid.GemList.ClearAll();
    }
}

TEST_F(GemFixture, VadovirazaOnGunkBurstsWithoutItsBurstEffect) {
    // The left cell already has gunk and the right one has none. The same explosion on both shows
    // that the cell decides whether the burst effect is played.
    Board({"VV"}, {"*."});
    At(0, 0)->Explode();
    EXPECT_EQ(effects.bursts, 0);
    At(1, 0)->Explode();
    EXPECT_EQ(effects.bursts, 1);
}

TEST_F(GemFixture, MedicalItemReleasesItsMagicInsteadOfTheMatchSound) {
    Board({"M"});
    TGemPtr g = At(0, 0);
    // Set by hand, since an item made with nothing unlocked has the value 0. The charge effect
    // receives this value unchanged.
    g->MedicalValue = 4;
    g->Explode({.GeneralSound = true, .ItemSound = true});
    // Both sounds were asked for, yet neither trigger is set: the magic sound takes their place.
    EXPECT_EQ(Grid.MagicPlaying, 1);
    EXPECT_EQ(Grid.GeneralMatch, 0);
    EXPECT_EQ(Grid.DestroyItem, 0);
    EXPECT_EQ(host.magicFreed, 1);
    EXPECT_EQ(effects.charges, std::vector<int>{4});
    // Destroying an exploding item frees nothing more.
    EXPECT_EQ(g->Destroy(), 0);
    EXPECT_EQ(host.magicFreed, 1);
}

TEST_F(GemFixture, NoPowerupChargeDuringTheOutro) {
    Board({"M"});
    host.outro = true;
    At(0, 0)->Destroy();
    EXPECT_TRUE(effects.charges.empty());
    // The item still counts as freed during the outro; just the charge for a powerup is left out.
    EXPECT_EQ(host.magicFreed, 1);
}

// ------------------------------------------------------------ Vadoviraza

TEST_F(GemFixture, VadovirazaSwellsTurnsAndBurstsIntoGunk) {
    Board({"V"});
    Grid.BugsTotal = 1;
    TGemPtr v = At(0, 0);
    // With nothing scripted the fixture's random source returns the top of the range, hence the
    // spread of plus 20000 ms.
    const int length = v->AnimLength; // two minutes and the largest spread
    EXPECT_EQ(length, (120000 + 20000) / 5);
    Ticks(length / 4);
    // A quarter of its life turns it by -90 degrees, so the whole life makes one full turn.
    EXPECT_NEAR(v->Rotation, -90.0f, 0.1f);
    EXPECT_EQ(v->GemType, gemtype::Vadoviraza);
    Ticks(length - length / 4);
    EXPECT_EQ(v->GemType, -1);
    ASSERT_EQ(effects.gunkBlobs.size(), 1u);
    EXPECT_EQ(effects.gunkBlobs[0], v.get());
    EXPECT_EQ(Grid.BugsTotal, 0); // still counts as a kill
    EXPECT_EQ(effects.sounds, std::vector<std::string>{"VadovirazaSplat"});
}

TEST_F(GemFixture, VadovirazaWaitsWhileItCannotBurst) {
    struct Case {
        // Each case sets one condition that holds back the burst and leaves the others off, so a
        // failure names the condition that is not respected.
        const char* what;
        bool falling, locked, slide, timeUp, outro;
    } cases[] = {
        {"falling", true, false, false, false, false},    {"locked", false, true, false, false, false},
        {"slide mode", false, false, true, false, false}, {"time up", false, false, false, true, false},
        {"outro", false, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        effects.gunkBlobs.clear();
        Board({"V"});
        TGemPtr v = At(0, 0);
        // One tick before the end. Five ticks then take it past its time without a burst, and
        // freeing it must still set the burst off, so the end may not be a moment that can be
        // missed.
        v->AnimCounter = float(v->AnimLength) - 1.0f;
        v->dy = c.falling ? 0.5f : 0.0f;
        v->Locked = c.locked;
        Grid.GameMode = c.slide ? 1 : 0;
        host.timeUp = c.timeUp;
        host.outro = c.outro;
        Ticks(5);
        EXPECT_EQ(v->GemType, gemtype::Vadoviraza);
        // Once free, it bursts.
        v->dy = 0.0f;
        v->Locked = 0;
        Grid.GameMode = 0;
        host.timeUp = false;
        host.outro = false;
        Ticks(2);
        EXPECT_EQ(v->GemType, -1);
        EXPECT_EQ(effects.gunkBlobs.size(), 1u);
        Grid.GemList.ClearAll();
    }
}

// ------------------------------------------------------------ Razovuru and chain reactions

TEST_F(GemFixture, RazovuruSetsOffItsFourNeighbours) {
    Board({"bac", //
           "YYB", //
           "dae"});
    TGemPtr centre = At(1, 1);
    centre->Explode();
    EXPECT_EQ(At(1, 0)->GemType, -1) << "above: an ordinary gem explodes";
    EXPECT_EQ(At(1, 2)->GemType, -1) << "below";
    // The three kinds of answer to one burst: a gem goes at once, another Razovuru starts the
    // board's delay of 24 ticks, and a Rodovadi becomes agitated.
    EXPECT_FLOAT_EQ(At(0, 1)->ChainReactCounter, 24.0f) << "left: a Razovuru waits its delay";
    EXPECT_TRUE(At(2, 1)->IsAgitated()) << "right: a Rodovadi starts to shake";
    EXPECT_EQ(At(0, 0)->GemType, 2) << "diagonals are not reached";
    EXPECT_EQ(At(2, 2)->GemType, 5);
}

TEST_F(GemFixture, RazovuruChainStopsDuringSequencesAndWhenPushed) {
    // Each case is one reason for the burst to stay alone. Five are states of the host; the last
    // is an explosion with a vertical push.
    struct Case {
        const char* what;
        bool outro, bugExplosion, timeUp, noMoreMoves, freshStart;
        float pushY;
    } cases[] = {
        {"outro", true, false, false, false, false, 0},
        {"bug explosion", false, true, false, false, false, 0},
        {"time up", false, false, true, false, false, 0},
        {"no more moves", false, false, false, true, false, 0},
        {"fresh start", false, false, false, false, true, 0},
        {"pushed", false, false, false, false, false, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Board({"aYa"});
        // All five flags are written on every pass, so a state from the case before does not stay
        // on.
        host.outro = c.outro;
        host.bugExplosion = c.bugExplosion;
        host.timeUp = c.timeUp;
        host.noMoreMoves = c.noMoreMoves;
        host.freshStart = c.freshStart;
        At(1, 0)->Explode({.Big = false, .PushY = c.pushY});
        EXPECT_EQ(At(0, 0)->GemType, 1);
        EXPECT_EQ(At(2, 0)->GemType, 1);
        Grid.GemList.ClearAll();
    }
}

TEST_F(GemFixture, RazovuruAtTheEdgeOfTheGridReachesOnlyCellsOfTheLevel) {
    // A corner of the full 15 by 12 grid: its outer neighbours do not exist.
    std::vector<std::string> rows(12, std::string(15, 'a'));
    rows[0][0] = 'Y';
    rows[11][14] = 'Y';
    rows[0][14] = '.';
    Board(rows);
    At(0, 0)->Explode();
    At(14, 11)->Explode();
    EXPECT_EQ(At(1, 0)->GemType, -1);
    EXPECT_EQ(At(0, 1)->GemType, -1);
    EXPECT_EQ(At(13, 11)->GemType, -1);
    EXPECT_EQ(At(14, 10)->GemType, -1);
    // Cell 1, 1 touches the corner bug diagonally, so its gem stays even though both of the gems
    // next to it went.
    EXPECT_EQ(At(1, 1)->GemType, 1);
}

TEST_F(GemFixture, RazovuruNextToALockedCellLeavesItsPieceAlone) {
    Board({"Ya"}, {".#"});
    At(0, 0)->Explode();
    EXPECT_EQ(At(1, 0)->GemType, 1);
    // The lock takes the hit in place of the piece. Its cell waits in the list of locks to open,
    // which a tick would work through; here no tick is run, so the entry can be seen.
    ASSERT_EQ(Grid.UnlockList.size(), 1u);
    EXPECT_EQ(Grid.UnlockList[0], Grid.Cells(1, 0));
}

TEST_F(GemFixture, ChainReactionCountsDownThenScoresAndExplodes) {
    Board({"aY"});
    TGemPtr y = At(1, 0);
    y->ChainReactCounter = 24.0f;
    // After 23 of 24 ticks one is left on the counter. The grid reports that a chain is running,
    // and the next tick sets off the burst.
    Ticks(23);
    EXPECT_EQ(y->GemType, gemtype::Razovuru);
    EXPECT_EQ(Grid.ChainReacting, 1);
    Ticks(1);
    EXPECT_EQ(y->GemType, -1);
    // A chain burst is scored like a match of one piece.
    EXPECT_EQ(effects.matchScores, std::vector<int>{1});
    EXPECT_EQ(At(0, 0)->GemType, -1) << "its own explosion reaches the neighbour";
}

TEST_F(GemFixture, ChainReactionWaitsForASwapOrSlideMode) {
    Board({"Y"});
    TGemPtr y = At(0, 0);
    // One tick from bursting. Nine ticks pass in all, the first six held back by the swap and by
    // slide mode, and the very next one bursts the bug, so the counter was kept and not started
    // again.
    y->ChainReactCounter = 1.0f;
    y->Swapping = 1;
    Ticks(3);
    EXPECT_EQ(y->GemType, gemtype::Razovuru);
    y->Swapping = 0;
    Grid.GameMode = 1;
    Ticks(3);
    EXPECT_EQ(y->GemType, gemtype::Razovuru);
    Grid.GameMode = 0;
    Ticks(1);
    EXPECT_EQ(y->GemType, -1);
}

TEST_F(GemFixture, ChainReactionDuringTheBugExplosionOpensTheLockAndDoesNotScore) {
    Board({"Y"}, {"#"});
    Grid.Locked = 1;
    host.bugExplosion = true;
    TGemPtr y = At(0, 0);
    // Board gave the piece the lock of its cell. Clearing it on the piece lets the countdown run
    // while the cell is still locked, so the test can see the burst itself open the cell.
    y->Locked = 0;
    y->ChainReactCounter = 1.0f;
    Ticks(1);
    EXPECT_EQ(y->GemType, -1);
    // Bursts of the closing bug explosion are not matches of the player, so no score is shown for
    // them.
    EXPECT_TRUE(effects.matchScores.empty());
    EXPECT_EQ(Grid.Cells(0, 0)->GemLocked, 0);
    EXPECT_EQ(Grid.Locked, 0);
}

// ------------------------------------------------------------ Rodovadi and agitation

TEST_F(GemFixture, RodovadiMatchedOnceShakesAndBurstsLater) {
    Board({"B", "o"});
    Grid.BugsTotal = 1;
    TGemPtr b = At(0, 0);
    // False means that it has not gone: without BurstRodovadi the match starts the shaking, while
    // the sound trigger for the match is set all the same.
    EXPECT_FALSE(b->Explode({.GeneralSound = true}));
    EXPECT_EQ(b->GemType, gemtype::Rodovadi);
    EXPECT_FLOAT_EQ(b->ExplosionCounter, 0.0f);
    EXPECT_EQ(Grid.GeneralMatch, 1);
    EXPECT_TRUE(b->IsAgitated());
    EXPECT_EQ(b->image, TGem::BugAnimImage[gemtype::Rodovadi]);
    EXPECT_EQ(b->AnimLength, 160);
    Ticks(160);
    // The first loop takes 160 ticks, or 800 ms; 30 ms less is 770 ms, or 154 ticks.
    EXPECT_EQ(b->AnimLength, 154) << "each loop 30 ms shorter";
    // Together with the first 160 this makes 1999 of the 2000 ticks it may live, so it has to be
    // there still and go on the next one.
    Ticks(Grid.AgitatedBugLife - 161);
    EXPECT_EQ(b->GemType, gemtype::Rodovadi);
    EXPECT_LT(b->AnimLength, 154);
    Ticks(1);
    EXPECT_EQ(b->GemType, -1);
    EXPECT_EQ(Grid.BlueBugExplode, 1);
    EXPECT_EQ(Grid.BugsTotal, 0);
}

TEST_F(GemFixture, BugAgitatedLaterBurstsOnItsOwnSchedule) {
    Board({"Bo"});
    TGemPtr b = At(0, 0);
    b->Explode();
    Ticks(500);
    TGemPtr y = TGem::CreateSpecial(Grid, 1, 0, gemtype::Razovuru, 0);
    Grid.Cells(1, 0)->Gem = y;
    Grid.GemList.InsertGem(y);
    y->AgitateWrapper(); // it lands next to the shaking Rodovadi
    EXPECT_TRUE(y->IsAgitated());
    // The Rodovadi started at tick 0 and bursts at 2000. The Razovuru caught its agitation at tick
    // 500 and bursts at 2500, so the spread starts a full life of its own and does not copy the
    // time left.
    Ticks(Grid.AgitatedBugLife - 500);
    EXPECT_EQ(b->GemType, -1);
    EXPECT_EQ(y->GemType, gemtype::Razovuru);
    Ticks(499);
    EXPECT_EQ(y->GemType, gemtype::Razovuru);
    Ticks(1);
    EXPECT_EQ(y->GemType, -1);
}

TEST_F(GemFixture, AgitationSpreadsToCalmBugsAroundIt) {
    // The Rodovadi sits in the top row: its neighbours are left, right and below.
    Board({"YBZ", "aVa", "aBa"});
    // One call has to reach the whole group. The Rodovadi in the bottom row is no neighbour of the
    // first bug; it is reached through the Vadoviraza between them. Bugs that already shake are
    // left alone, which is what ends the spreading.
    At(1, 0)->Agitate();
    EXPECT_TRUE(At(0, 0)->IsAgitated());
    EXPECT_TRUE(At(2, 0)->IsAgitated());
    EXPECT_TRUE(At(1, 1)->IsAgitated());
    EXPECT_TRUE(At(1, 2)->IsAgitated()) << "passed on by the Vadoviraza";
    EXPECT_FALSE(At(0, 1)->IsAgitated()) << "gems do not shake";
}

TEST_F(GemFixture, AgitationIsRefusedForLockedAndChainReactingBugs) {
    Board({"BB"}, {"#."});
    // A result of 0 reports the refusal. A bug counting down to its chain burst has its end fixed
    // already and does not start a second countdown.
    EXPECT_EQ(At(0, 0)->Agitate(), 0);
    At(1, 0)->ChainReactCounter = 5.0f;
    EXPECT_EQ(At(1, 0)->Agitate(), 0);
    EXPECT_FALSE(At(0, 0)->IsAgitated());
    EXPECT_FALSE(At(1, 0)->IsAgitated());
}

TEST_F(GemFixture, ArrivingBugMeetsAgitatedNeighbours) {
    struct Case {
        // The first two flags are the state before the call and the last two the state after it.
        // Agitation has to pass in both directions, from the neighbour to the arriving bug and
        // back.
        const char* what;
        bool arrivingAgitated, neighbourAgitated;
        bool arrivingAfter, neighbourAfter;
    } cases[] = {
        {"calm next to agitated", false, true, true, true},
        {"agitated next to calm", true, false, true, true},
        {"calm next to calm", false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Board({"YZ"});
        // The counter is written directly because Agitate would spread to the neighbour at once
        // and spoil the starting state.
        if (c.neighbourAgitated) At(1, 0)->VibrateCounter = 100.0f;
        if (c.arrivingAgitated) At(0, 0)->VibrateCounter = 100.0f;
        At(0, 0)->AgitateWrapper();
        EXPECT_EQ(bool(At(0, 0)->IsAgitated()), c.arrivingAfter);
        EXPECT_EQ(bool(At(1, 0)->IsAgitated()), c.neighbourAfter);
        Grid.GemList.ClearAll();
    }
}

TEST_F(GemFixture, AgitationShakeGrowsFromOneToFourPixels) {
    Board({"YZZ"});
    TGemPtr y = At(0, 0);
    y->JoinedRightGem = At(1, 0);
    y->VibrateCounter = float(Grid.AgitatedBugLife);
    // The random source returns the top of the range asked for, and records the range.
    ScriptedRandom spy{
        {ScriptedRandom::TPick::Lowest, ScriptedRandom::TPick::Highest, ScriptedRandom::TPick::Highest}};
    spy.keepFloatBounds = true;
    SetBoardRandom(&spy);
    y->ManageAgitate();
    ASSERT_EQ(spy.floatBounds.size(), 2u);
    // At the start of its life the shake reaches about 1 pixel to a side; with 1.5 ticks of 2000
    // left it reaches almost 4.
    EXPECT_NEAR(spy.floatBounds[0].second, 1.0f, 0.01f);
    EXPECT_FLOAT_EQ(y->offx, spy.floatBounds[0].second);
    // Joined bugs must move together, or the seam between their pictures would open.
    EXPECT_FLOAT_EQ(At(1, 0)->offx, y->offx) << "copied to the joined partner";
    EXPECT_EQ(Grid.Vibrating, 1);
    y->VibrateCounter = 1.5f;
    // With this counter at 0 a new offset is drawn in the next call instead of after the usual
    // wait.
    y->PositionChangeCounter = 0.0f;
    spy.floatBounds.clear();
    y->ManageAgitate();
    EXPECT_NEAR(spy.floatBounds[0].second, 4.0f, 0.01f);
    // The spy is local to the test, so the fixture's source is put back before the pointer to it
    // would dangle.
    SetBoardRandom(&rnd);
}

TEST_F(GemFixture, AgitatedBugWaitsToBurstWhileFallingOrSwapping) {
    Board({"Y"});
    TGemPtr y = At(0, 0);
    // The shaking has one tick left. While the bug is swapped or falling it stays agitated at the
    // end of its time, and it bursts on the first tick at rest.
    y->VibrateCounter = 1.0f;
    y->Swapping = 1;
    Ticks(3);
    EXPECT_EQ(y->GemType, gemtype::Razovuru);
    EXPECT_TRUE(y->IsAgitated());
    y->Swapping = 0;
    y->dy = 0.2f;
    Ticks(3);
    EXPECT_EQ(y->GemType, gemtype::Razovuru);
    y->dy = 0.0f;
    Ticks(1);
    EXPECT_EQ(y->GemType, -1);
}

// ------------------------------------------------------------ Zadovav joins

TEST_F(GemFixture, TwoZadovavsSideBySideJoin) {
    Board({"ZZ"});
    // Either of the two may start the join; the partner is found and changed along with it.
    At(1, 0)->JoinWrapper();
    TGemPtr left = At(0, 0), right = At(1, 0);
    // Joined is a set of sides: 1 for a partner on the left, 2 for one on the right. The left bug
    // therefore has 2, and its picture is the one open to the right.
    EXPECT_EQ(left->Joined, 2);
    EXPECT_EQ(right->Joined, 1);
    EXPECT_EQ(left->image, TGem::ZadovavJoinRT);
    EXPECT_EQ(right->image, TGem::ZadovavJoinLT);
    EXPECT_EQ(left->JoinedRightGem, right);
    EXPECT_EQ(right->JoinedLeftGem, left);
    EXPECT_EQ(Grid.JoinOccured, 1);
    EXPECT_EQ(right->FramesTotal, 6);
    // Long enough for the six frames to run out. The animation then stops on frame 5 as a still
    // picture and does not return to the strip.
    Ticks(60);
    EXPECT_EQ(right->FramesTotal, 1);
    EXPECT_EQ(right->ImageFrame, 5) << "the join animation ends at its last frame";
    EXPECT_EQ(right->image, TGem::ZadovavJoinLT);
}

TEST_F(GemFixture, ThreeInARowGiveTheLeftMiddleAndRightImages) {
    Board({"ZZZ"});
    At(0, 0)->JoinWrapper(); // the first two
    At(2, 0)->JoinWrapper(); // the third joins the nearer one
    EXPECT_EQ(At(0, 0)->Joined, 2);
    // The middle bug has both sides, 1 + 2 = 3. While the second join plays it shows the animation
    // for the side added last, and afterwards the picture common to both ways of getting there.
    EXPECT_EQ(At(1, 0)->Joined, 3);
    EXPECT_EQ(At(2, 0)->Joined, 1);
    EXPECT_EQ(At(1, 0)->image, TGem::ZadovavJoinBothRT) << "joined on its right last";
    Ticks(60);
    EXPECT_EQ(At(0, 0)->image, TGem::ZadovavJoinRT);
    EXPECT_EQ(At(1, 0)->image, TGem::ZadovavJoinMiddle);
    EXPECT_EQ(At(2, 0)->image, TGem::ZadovavJoinLT);
}

TEST_F(GemFixture, JoinCombinesSidesAsBits) {
    Board({"Z"});
    struct Case {
        // The new state is the old sides combined with those asked for, and the result is 1 if a
        // side was added. For 1 + 3 the left side is there already, so just the right one joins
        // and its animation is the one shown.
        int before, side, result, after;
        const TGameImagePtr* image;
    } cases[] = {
        {0, 1, 1, 1, &TGem::ZadovavJoinLT},
        {0, 2, 1, 2, &TGem::ZadovavJoinRT},
        {0, 3, 1, 3, &TGem::ZadovavJoinMiddle},
        {1, 1, 0, 1, nullptr}, // a side it has: refused
        {2, 2, 0, 2, nullptr},
        {3, 1, 0, 3, nullptr},
        {1, 2, 1, 3, &TGem::ZadovavJoinBothRT},
        {2, 1, 1, 3, &TGem::ZadovavJoinBothLT},
        {1, 3, 1, 3, &TGem::ZadovavJoinBothRT}, // only the new side joins
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.before << " + " << c.side);
        TGemPtr z = At(0, 0);
        z->Joined = c.before;
        // Cleared so that a picture left by the case before cannot pass for the right one.
        z->image = nullptr;
        EXPECT_EQ(z->Join(c.side), c.result);
        EXPECT_EQ(z->Joined, c.after);
        if (c.image) {
            EXPECT_EQ(z->image, *c.image);
        }
    }
    TGemPtr z = At(0, 0);
    z->Joined = 0;
    z->Swapping = 1;
    EXPECT_EQ(z->Join(1), 0) << "refused while swapping";
}

TEST_F(GemFixture, ExplodingTheMiddleZadovavLeavesBothOuterOnesUnjoined) {
    Board({"ZZZ"});
    Grid.GemList.JoinAll();
    // Lets the join animations finish, so the pictures checked afterwards come from the explosion.
    Ticks(60);
    At(1, 0)->Explode();
    for (int x : {0, 2}) {
        TGemPtr z = At(x, 0);
        // Each outer bug had the middle one as its single partner, so it loses its only side and
        // goes back to frame 15 of the strip. Both pointers must be empty, or they would keep
        // leading to a piece that is going.
        EXPECT_EQ(z->Joined, 0);
        EXPECT_EQ(z->JoinedLeftGem, nullptr);
        EXPECT_EQ(z->JoinedRightGem, nullptr);
        EXPECT_EQ(z->image, TGem::GemStrip);
        EXPECT_EQ(z->ImageFrame, 15);
    }
}

TEST_F(GemFixture, ExplodingAnOuterZadovavLeavesTheOtherTwoJoined) {
    Board({"ZZZ"});
    Grid.GemList.JoinAll();
    Ticks(60);
    At(0, 0)->Explode();
    // The middle bug loses the left side, 3 without 1, and changes to the picture of a pair's left
    // half.
    EXPECT_EQ(At(1, 0)->Joined, 2);
    EXPECT_EQ(At(1, 0)->image, TGem::ZadovavJoinRT);
    EXPECT_EQ(At(1, 0)->JoinedLeftGem, nullptr);
    EXPECT_EQ(At(2, 0)->Joined, 1);
}

TEST_F(GemFixture, LockedZadovavsJoinOnceUnlocked) {
    Board({"ZZ"}, {"#."});
    Grid.Locked = 1;
    Grid.GemList.JoinAll();
    // One lock keeps both apart: the left bug is locked, and the right one has no other partner.
    EXPECT_EQ(At(0, 0)->Joined, 0);
    EXPECT_EQ(At(1, 0)->Joined, 0);
    // Opening the cell makes the bugs join by itself, with no second call of JoinAll.
    Grid.Cells(0, 0)->Unlock(0);
    EXPECT_EQ(At(0, 0)->Joined, 2);
    EXPECT_EQ(At(1, 0)->Joined, 1);
}

TEST_F(GemFixture, ZadovavDoesNotJoinAcrossAGapOrTheEdge) {
    Board({"Z.Z"});
    Grid.GemList.JoinAll();
    EXPECT_EQ(At(0, 0)->Joined, 0);
    EXPECT_EQ(At(2, 0)->Joined, 0);
}

// ------------------------------------------------------------ blinks

TEST_F(GemFixture, BlinkStartsWhenTheDrawIsBelowSevenTimesDelta) {
    // With Delta at 1 the limit is 7, so 6 starts a blink and 7 does not. For the Razovuru the
    // picture stays that of its fidget, as its blink is laid over it, and just the counter shows
    // the start.
    struct Case {
        char piece;
        int draw;
        bool blinks;
        const TGameImagePtr* image;
    } cases[] = {
        {'B', 6, true, &TGem::BugBlinkImage[gemtype::Rodovadi]},
        {'B', 7, false, &TGem::GemStrip},
        {'Z', 1, true, &TGem::BugBlinkImage[gemtype::Zadovav]},
        {'Y', 6, true, &TGem::BugAnimImage[gemtype::Razovuru]}, // drawn over the fidget
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.piece << " " << c.draw);
        Board({std::string(1, c.piece)});
        TGemPtr g = At(0, 0);
        rnd.ints = {c.draw};
        g->ManageBlink();
        EXPECT_EQ(g->BlinkCounter > 0.0f, c.blinks);
        EXPECT_EQ(g->image, *c.image);
        Grid.GemList.ClearAll();
    }
}

TEST_F(GemFixture, BlinkEndsBackOnTheStripOrTheJoinFrame) {
    Board({"BZZ"});
    At(1, 0)->JoinWrapper();
    Ticks(60);
    // One draw for each of the three bugs in the next tick. Afterwards the script is empty and the
    // source returns the top of the range, so no new blink starts during the 40 ticks that follow.
    rnd.ints = {1, 1, 1};
    Ticks(1);
    EXPECT_EQ(At(0, 0)->image, TGem::BugBlinkImage[gemtype::Rodovadi]);
    // A joined Zadovav needs a blink picture that keeps its joined side, and returns to the last
    // frame of that join.
    EXPECT_EQ(At(1, 0)->image, TGem::ZadovavBlinkRT);
    EXPECT_EQ(At(2, 0)->image, TGem::ZadovavBlinkLT);
    Ticks(40);
    EXPECT_EQ(At(0, 0)->image, TGem::GemStrip);
    EXPECT_EQ(At(0, 0)->ImageFrame, 14);
    EXPECT_EQ(At(1, 0)->image, TGem::ZadovavJoinRT);
    EXPECT_EQ(At(1, 0)->ImageFrame, 5);
    EXPECT_FLOAT_EQ(At(0, 0)->BlinkCounter, 0.0f);
}

TEST_F(GemFixture, NoBlinkDrawForPiecesThatCannotBlink) {
    struct Case {
        const char* what;
        char piece;
        int joined, locked, shocked;
        float vibrate;
    } cases[] = {
        {"gem", 'a', 0, 0, 0, 0},          {"Vadoviraza", 'V', 0, 0, 0, 0}, {"locked", 'B', 0, 1, 0, 0},
        {"agitated", 'B', 0, 0, 0, 50.0f}, {"shocked", 'Y', 0, 0, 1, 0},    {"joined both", 'Z', 3, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Board({std::string(1, c.piece)});
        TGemPtr g = At(0, 0);
        g->Joined = c.joined;
        g->Locked = c.locked;
        g->Shocked = c.shocked;
        g->VibrateCounter = c.vibrate;
        rnd.IntCalls = 0;
        // The count of draws shows that these pieces are sorted out before the random source is
        // asked. A draw that merely failed would leave the same counter of 0.
        g->ManageBlink();
        EXPECT_EQ(rnd.IntCalls, 0);
        EXPECT_FLOAT_EQ(g->BlinkCounter, 0.0f);
        Grid.GemList.ClearAll();
    }
}

// ------------------------------------------------------------ shocks

TEST_F(GemFixture, ShockPlaysThenPassesOnToAnotherBug) {
    Board({"YBa"});
    TGemPtr y = At(0, 0), b = At(1, 0);
    effects.bugToShock = b; // the next bug of the chain; b finds only itself
    // The shock replaces the picture and its length, so both are kept here to check that the bug
    // gets its own back, looping again.
    const TGameImagePtr fidget = y->image;
    const int fidgetLength = y->AnimLength;
    y->ShockAndChain(2);
    EXPECT_EQ(y->Shocked, 1);
    EXPECT_EQ(y->image, TGem::BugShockImage[gemtype::Razovuru]);
    EXPECT_EQ(y->FramesTotal, 4);
    EXPECT_EQ(y->ShockedRemaining, 2);
    // The shock passes on after 35 ticks, or 175 ms, before its own picture ends: six ticks later,
    // at 41, the first bug is back to normal.
    EXPECT_FLOAT_EQ(y->ShockedChainCounter, 35.0f);
    Ticks(35);
    EXPECT_EQ(b->Shocked, 1);
    // Two links were given to the first bug, and the next one gets one less, which is what ends
    // the chain.
    EXPECT_EQ(b->ShockedRemaining, 1);
    ASSERT_EQ(effects.bolts.size(), 1u);
    EXPECT_EQ(effects.bolts[0].from, y.get());
    EXPECT_EQ(effects.bolts[0].to, b.get());
    // 175 ms after the first, with one link left: it ends when the first bolt (2 links, 1350 ms) does.
    EXPECT_EQ(effects.bolts[0].ms, 175 * 2 + 825);
    Ticks(6);
    EXPECT_EQ(y->Shocked, 0);
    EXPECT_EQ(y->image, fidget);
    EXPECT_EQ(y->AnimLength, fidgetLength);
    EXPECT_EQ(y->Loop, 1);
}

TEST_F(GemFixture, ShockEndsOnEachBugsOwnPicture) {
    Board({"BZZ"});
    At(1, 0)->JoinWrapper();
    Ticks(60);
    TGemPtr b = At(0, 0), z = At(1, 0);
    b->Shock(0);
    // With 0 links the shock goes no further along a chain, but the partner of a joined bug is
    // still included.
    z->ShockAndChain(0);
    EXPECT_EQ(At(2, 0)->Shocked, 1) << "the joined partner is shocked too";
    b->Agitate(); // agitated while shocked
    // Agitation does not replace the picture of the shock. It is taken up when the shock ends, so
    // the bug then shows its shaking animation and not the strip it started from.
    EXPECT_EQ(b->image, TGem::BugShockImage[gemtype::Rodovadi]);
    Ticks(41);
    EXPECT_EQ(b->image, TGem::BugAnimImage[gemtype::Rodovadi]);
    EXPECT_EQ(z->image, TGem::ZadovavJoinRT);
    EXPECT_EQ(z->ImageFrame, 5);
    EXPECT_EQ(At(2, 0)->image, TGem::ZadovavJoinLT);
}

TEST_F(GemFixture, OnlyBugsCanBeShocked) {
    Board({"a"});
    EXPECT_EQ(At(0, 0)->Shock(3), 0);
    EXPECT_EQ(At(0, 0)->Shocked, 0);
}

// ------------------------------------------------------------ coins

TEST_F(GemFixture, CoinSpinsFasterAndIsLostAfterFiveSeconds) {
    Board({"C"});
    TGemPtr coin = At(0, 0);
    // Ties the coin to the entry with number 3 in the grant list, where its loss has to be
    // counted.
    coin->GrantNumber = 3;
    Grid.GrantList.push_back(TGrantCounter{3, 2, 0, 0});
    EXPECT_EQ(coin->AnimLength, 170);
    Ticks(170);
    // 85 percent of 170 is 144.5, cut to 144.
    EXPECT_EQ(coin->AnimLength, 144) << "15 percent shorter after a loop";
    int ticks = 170;
    int last = coin->AnimLength;
    // The second condition ends the loop should the coin never be lost.
    while (coin->GemType == gemtype::Coin && ticks < 2000) {
        Ticks(1);
        ++ticks;
        EXPECT_LE(coin->AnimLength, last);
        // The spin gets faster down to 5 ticks a turn and no further.
        EXPECT_GE(coin->AnimLength, 5);
        last = coin->AnimLength;
    }
    EXPECT_EQ(ticks, 1000);
    EXPECT_EQ(coin->GemType, -1);
    EXPECT_EQ(Grid.CoinLost, 1);
    EXPECT_EQ(host.coinsMissed, 1);
    ASSERT_EQ(Grid.GrantList.size(), 1u);
    EXPECT_EQ(Grid.GrantList[0].CoinsLost, 1) << "the coin counts against its own grant";
}

TEST_F(GemFixture, CoinWaitsWhileSequencesRunAndStopsWhenLocked) {
    Board({"C"});
    TGemPtr coin = At(0, 0);
    // One tick of life left. Neither the sequence nor the lock may use it up, and the first free
    // tick has to lose the coin exactly once.
    coin->LifeCounter = 1.0f;
    host.noMoreMoves = true;
    Ticks(3);
    EXPECT_EQ(coin->GemType, gemtype::Coin);
    host.noMoreMoves = false;
    coin->Locked = 1;
    Ticks(3);
    EXPECT_EQ(coin->GemType, gemtype::Coin) << "a locked coin does not spin or age";
    coin->Locked = 0;
    Ticks(1);
    EXPECT_EQ(coin->GemType, -1);
    EXPECT_EQ(host.coinsMissed, 1);
}

// ------------------------------------------------------------ mouse-over swell

TEST_F(GemFixture, MouseOverSwellGrowsAndShrinks) {
    Board({"aa"});
    TGemPtr g = At(0, 0);
    Grid.mx = 0;
    Grid.my = 0;
    Ticks(5);
    // The swell grows by 0.01 a tick, so five ticks give 1.05; it stops at 1.1.
    EXPECT_NEAR(g->MouseOverScale, 1.05f, 1e-4f);
    EXPECT_FLOAT_EQ(g->ScaleX, g->MouseOverScale);
    Ticks(20);
    EXPECT_FLOAT_EQ(g->MouseOverScale, 1.1f);
    EXPECT_FLOAT_EQ(At(1, 0)->MouseOverScale, 1.0f);
    // A column of -1 stands for no cell under the mouse. Shrinking takes twice as long as growing:
    // ten ticks bring 1.1 down to 1.05.
    Grid.mx = -1;
    Ticks(10);
    EXPECT_NEAR(g->MouseOverScale, 1.05f, 1e-4f);
    Ticks(20);
    EXPECT_FLOAT_EQ(g->MouseOverScale, 1.0f);
}

TEST_F(GemFixture, MouseOverSwellOnlyForRestingFreePieces) {
    // The defaults describe a free piece at rest, so a case lists values up to the one condition
    // it is about.
    struct Case {
        const char* what;
        char piece;
        bool swells;
        int locked = 0, joined = 0, swapping = 0, drag = 0;
        float dy = 0.0f;
        bool dead = false, outro = false, selectedOnly = false;
    } cases[] = {
        {"gem", 'a', true},
        {"coin", 'C', true},
        {"bomb", 'S', false},
        {"selected", 'a', true, 0, 0, 0, 0, 0.0f, false, false, true},
        {"locked", 'a', false, 1},
        {"joined", 'Z', false, 0, 1},
        {"swapping", 'a', false, 0, 0, 1},
        {"dragging", 'a', false, 0, 0, 0, 1},
        {"falling", 'a', false, 0, 0, 0, 0, 0.1f},
        {"player gone", 'a', false, 0, 0, 0, 0, 0.0f, true},
        {"outro", 'a', false, 0, 0, 0, 0, 0.0f, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Board({std::string(1, c.piece)});
        TGemPtr g = At(0, 0);
        g->Locked = c.locked;
        g->Joined = c.joined;
        g->Swapping = c.swapping;
        g->dy = c.dy;
        Grid.DragMode = c.drag;
        host.alive = !c.dead;
        host.outro = c.outro;
        // For the selected case the mouse is off the board and the selection is on the piece; in
        // the others it is the reverse. Either is enough for the swell.
        Grid.mx = c.selectedOnly ? -1 : 0;
        Grid.my = 0;
        Grid.cx = c.selectedOnly ? 0 : -1;
        Grid.cy = 0;
        g->ManageMouseOver();
        EXPECT_EQ(g->MouseOverScale > 1.0f, c.swells);
        Grid.GemList.ClearAll();
    }
}

// ------------------------------------------------------------ drawing

TEST_F(GemFixture, DrawGemSkipsExplodedPiecesAndDrawsTheRedCopyWhileCounting) {
    Board({"ab"});
    auto& r = plat::backend().renderer();
    r.setRecording(true);
    r.clearRecords();
    At(0, 0)->Explode();
    At(0, 0)->DrawGem();
    // An exploding piece is still in its cell, but what is seen of it comes from the effects, so
    // it draws nothing itself.
    EXPECT_TRUE(r.records().empty());
    TGemPtr g = At(1, 0);
    // Half of the delay of 24 ticks: the red copy drawn over the piece has an alpha of 0.5, and
    // the piece is 15 percent larger.
    g->ChainReactCounter = 12.0f;
    g->DrawGem();
    ASSERT_EQ(r.records().size(), 2u);
    EXPECT_NEAR(r.records()[0].state.scaleX, 1.15f, 1e-4f) << "swells while counting";
    EXPECT_NEAR(r.records()[1].state.alpha, 0.5f, 1e-4f);
    // The swell applies to the drawing alone. Were it left in the piece, it would add up from one
    // frame to the next.
    EXPECT_FLOAT_EQ(g->ScaleX, 1.0f) << "its own scale is left as it was";
    r.setRecording(false);
}

} // namespace
} // namespace gems_test
