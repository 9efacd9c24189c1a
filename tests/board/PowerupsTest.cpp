// The power-ups: what each needs to be ready at each level, how matched medical items
// charge them, the area the one in hand shows, what each does to a small board at each of
// its levels once its effects have run, and putting one back.
#include <algorithm>
#include <string>
#include <vector>

#include "BoardClickFixture.h"
#include "BoardTestSupport.h"
#include "app/GameText.h"
#include "board/Powerup.h"
#include "board/PowerupEffects.h"
#include "toolkit/ParticleLayers.h"
#include "toolkit/ParticleList.h"

namespace {

// The fake effects, with the zapper's real chain: the next bug is found on the board.
struct ZapperEffects : testsupport::TFakeBoardEffects {
    // The leading :: reaches the free function of the same name. Without it the call would find
    // this override again and recurse without end.
    TGemPtr FindBugToShock(TGem& gem) override { return ::FindBugToShock(gem); }
    // The base call comes first and must stay: the chain test reads its hops from zapper.bolts,
    // which nothing in this override fills. The free function then launches the real bolt, so that
    // the chain goes on to its next bug.
    void LaunchShockBolt(TGem& from, TGem& to, int ms) override {
        TFakeBoardEffects::LaunchShockBolt(from, to, ms);
        ::LaunchShockBolt(from, to, ms);
    }
};

// Most tests here lay out a board with Level, take a power-up in hand with Arm, press a cell and
// let ticks pass, then compare Text, Marks, the hand and the saved charge. SetUp runs once per
// test, not once per case, so the loops over cases have to call Reset between them.
struct PowerupsTest : gems_test::BoardClickFixture {
    ZapperEffects zapper;

    void SetUp() override {
        BoardClickFixture::SetUp();
        zapper.Install();
        // Value-initialises the torch's state, so that no fuel or lit flag left in the hand
        // reaches the test.
        Grid.Hand.Cauterizer = {};
        boardtest::InstallAllPowerups();
    }
    // Undoes SetUp in reverse: the power-ups go while the board they are removed from is still set
    // up, then the base fixture closes down.
    void TearDown() override {
        boardtest::RemovePowerups(Grid);
        BoardClickFixture::TearDown();
    }
    // The power-up of `slot` at `level`, fully charged and in the player's hand.
    void Arm(int slot, int level) {
        PowerupSave.Levels[std::size_t(slot)] = level;
        // Far above the greatest need in the charge table, 839, so the power-up is ready at each
        // level. It also tells the outcomes apart later: 10000 means the charge was kept, 0 that
        // it was spent.
        PowerupSave.Charges[std::size_t(slot)] = 10000;
        // Has to follow both writes to the save: it carries the saved level and charge over into
        // the Powerups entries. Taking the power-up in hand before this would work from the old
        // level.
        TPowerup::InitArray();
        Grid.Hand.SetPointer(slot, false);
    }
    // The pieces' own ticks and the effects' together, as the board runs them.
    void Run(int ticks) {
        // Pieces and effects take turns tick by tick. Running all the ticks of one and then all of
        // the other would let a timed effect meet pieces that are too old or too young, and the
        // tests that count to a single tick would fail.
        for (int i = 0; i < ticks; ++i) {
            Grid.GemList.Manage();
            Fly(1);
        }
    }
    // True if the exact name was played at least once since the record was last cleared. The
    // record keeps growing, so without Reset a sound from one case would satisfy the check of the
    // next.
    bool Heard(const std::string& name) const {
        return std::find(zapper.sounds.begin(), zapper.sounds.end(), name) != zapper.sounds.end();
    }
    // Gives the next case of a loop a fresh start within the same test. Rebuilding the layers
    // drops particles still in flight, and RestorePointer puts down a power-up that a wasted use
    // left in hand.
    void Reset() {
        KillParticleLayers();
        CreateParticleLayers();
        Grid.GemList.ClearAll();
        Grid.Hand.RestorePointer();
        Grid.MouseUpFlag = 1;
        Grid.LeechesCount = 0;
        zapper.sounds.clear();
        zapper.bolts.clear();
        // A fresh host starts its counts again, which the adsec test relies on: it expects no
        // seconds back at the start of each level. The new value is installed again after the
        // assignment.
        host = {};
        host.Install();
    }
};

TEST_F(PowerupsTest, EachLevelNeedsItsChargeWithTheSinglePrecisionFactorTruncated) {
    // One row per type, one column per level. The last column shows the cut: 250 times 1.75 is
    // 437.5 and gives 437. 600 and 400 times 1.4 give 839 and 559, not 840 and 560, because the
    // single precision number nearest to 1.4 lies just below it and the product is truncated, not
    // rounded.
    const int expected[8][3] = {{100, 150, 175}, {250, 375, 437}, {600, 750, 839}, {250, 375, 437},
                                {250, 375, 437}, {400, 500, 559}, {250, 375, 437}, {600, 750, 839}};
    for (int t = 0; t < 8; ++t)
        for (int l = 0; l < 3; ++l)
            EXPECT_EQ(Powerups[std::size_t(t)]->MaxCharge[std::size_t(l)], expected[t][l]) << t << " " << l;
    // The arguments are not the two indexes of the table above: (0, 0) gives 0 here, while
    // MaxCharge[0] of type 0 is 100. Types outside 0 to 7 also give 0.
    EXPECT_EQ(TPowerup::GetMultipliedMaxCharge(0, 0), 0);
    EXPECT_EQ(TPowerup::GetMultipliedMaxCharge(8, 1), 0);
    EXPECT_EQ(TPowerup::GetMultipliedMaxCharge(-1, 2), 0);
    // Slots sit in two columns of four.
    EXPECT_EQ(Powerups[5]->x, 55);
    EXPECT_EQ(Powerups[5]->y, 499);
    EXPECT_EQ(Powerups[5]->cx, 79);
}

TEST_F(PowerupsTest, RelaxedPlayChangesTheAdsecsToolTipsAlone) {
    ASSERT_EQ(host.resources->GameText, nullptr) << "the tips are their keys";
    // Builds the array again without the pointer strips; the last check of this test sees that
    // PointerImage stayed null.
    TPowerup::CreateArray(*host.resources, nullptr, {.LoadPointers = false});
    for (int type = 0; type < powerup::Count; ++type)
        for (int l = 0; l < powerup::Levels; ++l) {
            TPowerup& p = *Powerups[std::size_t(type)];
            // The keys count from one, the code from zero: type 5 at level 0 is "Powerup6 Tooltip
            // Level 1".
            const std::string timed =
                "Powerup" + std::to_string(type + 1) + " Tooltip Level " + std::to_string(l + 1);
            const std::string relaxed = type == powerup::Adsec ? timed + " Relaxed" : timed;
            p.Level = l;
            EXPECT_EQ(p.ToolTipAtLevel(false), timed);
            EXPECT_EQ(p.ToolTipAtLevel(true), relaxed);
        }
    // A level out of range is kept within the table.
    Powerups[powerup::Adsec]->Level = 7;
    EXPECT_EQ(Powerups[powerup::Adsec]->ToolTipAtLevel(true), "Powerup6 Tooltip Level 3 Relaxed");
    EXPECT_EQ(Powerups[0]->PointerImage, nullptr) << "no pointer strips read";
}

// At level 0 the syringe needs 100. The first 60 is too little, the second makes 120 and sets
// Ready, and the third makes 180, which is stored in full and not cut to 100.
TEST_F(PowerupsTest, ChargeMakesAPowerupReadyOnceAndKeepsTheSurplusUntilUsed) {
    TPowerup::InitArray();
    TPowerup& syringe = *Powerups[0];
    Grid.PowerupCharged = 0;
    syringe.IncreaseCharge(Grid, 60);
    EXPECT_EQ(syringe.Ready, 0);
    EXPECT_EQ(Grid.PowerupCharged, 0);
    syringe.IncreaseCharge(Grid, 60);
    EXPECT_EQ(syringe.Ready, 1);
    EXPECT_EQ(Grid.PowerupCharged, 1);
    // Cleared by hand so that the next charge would show if it raised the flag a second time.
    Grid.PowerupCharged = 0;
    syringe.IncreaseCharge(Grid, 60);
    EXPECT_EQ(Grid.PowerupCharged, 0) << "already ready: no second chime";
    EXPECT_EQ(PowerupSave.Charges[0], 180);
    // A level bought in the shop asks for more: ready no longer.
    PowerupSave.Levels[0] = 2;
    TPowerup::InitArray();
    EXPECT_EQ(syringe.Ready, 1);
    // Level 2 needs 175. The 180 saved so far still covered that, and 174 is one short, so the two
    // checks sit on either side of the limit.
    PowerupSave.Charges[0] = 174;
    TPowerup::InitArray();
    EXPECT_EQ(syringe.Ready, 0);
    syringe.ClearCharge();
    EXPECT_EQ(PowerupSave.Charges[0], 0);
    // A locked slot is not active, whatever it holds; a bad level from a file is kept in range.
    PowerupSave.Unlocked[3] = 0;
    PowerupSave.Levels[4] = 9;
    TPowerup::InitArray();
    EXPECT_EQ(Powerups[3]->Active, 0);
    EXPECT_EQ(Powerups[4]->Level, 2);
}

TEST_F(PowerupsTest, MatchedMedicalItemsChargeTheirPowerupsAndOthersChargeEveryUnlockedOne) {
    struct Case {
        const char* name;
        int mask;
        std::vector<int> unlocked;
        std::vector<int> charges; // by slot, once every particle has arrived
    };
    // Bit n of the mask stands for slot n, and each bit set brings a fifth of that power-up's need
    // at level 0: 250 / 5 = 50 for slot 1, 100 / 5 = 20 for slot 0, 600 / 5 = 120 for slot 7. A
    // mask of 0 means no medical item.
    const Case cases[] = {
        {"a run with a dropper item: a fifth of its need",
         1 << 1,
         {0, 1, 2, 3, 4, 5, 6, 7},
         {0, 50, 0, 0, 0, 0, 0, 0}},
        {"a run with syringe and torch items",
         (1 << 0) | (1 << 7),
         {0, 1, 2, 3, 4, 5, 6, 7},
         {20, 0, 0, 0, 0, 0, 0, 120}},
        {"destroyed, not matched: 5 to every unlocked one", 0, {1, 4, 6}, {0, 5, 0, 0, 5, 0, 5, 0}},
    };
    for (const Case& c : cases) {
        // Emptying the save puts the charges back to 0 and locks every slot; the loop below then
        // opens only those the case names.
        PowerupSave = {};
        for (int u : c.unlocked)
            PowerupSave.Unlocked[std::size_t(u)] = 1;
        TPowerup::InitArray();
        SendPowerupCharge(Grid, 200.0f, 200.0f, c.mask);
        Fly(600);
        // All eight slots are compared, so a charge that strayed to a locked slot or to one
        // outside the mask would show.
        for (int s = 0; s < 8; ++s)
            EXPECT_EQ(PowerupSave.Charges[std::size_t(s)], c.charges[std::size_t(s)])
                << c.name << " slot " << s;
        EXPECT_EQ(ParticleLayer(3)->Count(), 0) << c.name << ": every head arrived";
        KillParticleLayers();
        CreateParticleLayers();
    }
    // Two items of one type in a run charge it twice.
    PowerupSave = {};
    PowerupSave.Unlocked.fill(1);
    TPowerup::InitArray();
    // The two calls lie 48 apart, the width of one cell, as two items side by side in a run would.
    // Each brings 250 / 5 = 50 to slot 3, hence 100.
    SendPowerupCharge(Grid, 100.0f, 100.0f, 1 << 3);
    SendPowerupCharge(Grid, 148.0f, 100.0f, 1 << 3);
    Fly(600);
    EXPECT_EQ(PowerupSave.Charges[3], 100);
    EXPECT_TRUE(Heard("Medical Particle Hit"));
}

// The power-up is held over the middle cell of a 3 by 3 board in each case and nothing is pressed:
// only the marks that CalcAreaAffected leaves on the cells are read.
TEST_F(PowerupsTest, ThePowerupInHandShowsItsAreaAndWhereItCannotAct) {
    struct Case {
        const char* name;
        int slot, level;
        std::vector<std::string> rows, marks;
        std::vector<std::string> highlighted; // 'x' highlighted, '!' highlighted and no entry
    };
    const std::vector<std::string> gems = {"abc", "def", "ghi"};
    const std::vector<std::string> none;
    // In the marks 'o' is a plain cell and '#' a lock. In the rows of pieces 'o' is an empty cell,
    // 'S' a bonus item and 'Y' a bug.
    const std::vector<std::string> lockedMiddle = {"ooo", "o#o", "ooo"};
    const Case cases[] = {
        {"syringe level 1", 0, 0, gems, none, {"...", ".x.", "..."}},
        {"syringe level 2: four neighbours", 0, 1, gems, none, {".x.", "xxx", ".x."}},
        {"syringe level 3: and the diagonals", 0, 2, gems, none, {"xxx", "xxx", "xxx"}},
        {"syringe on a lock", 0, 0, gems, lockedMiddle, {"...", ".!.", "..."}},
        {"syringe on a bonus item", 0, 0, {"abc", "dSf", "ghi"}, none, {"...", ".!.", "..."}},
        {"syringe on an empty cell", 0, 0, {"abc", "dof", "ghi"}, none, {"...", ".!.", "..."}},
        {"dropper level 2: and the right", 1, 1, gems, none, {"...", ".xx", "..."}},
        {"dropper level 3: and the left", 1, 2, gems, none, {"...", "xxx", "..."}},
        {"dropper on a lock", 1, 0, gems, lockedMiddle, {"...", ".!.", "..."}},
        {"slide mode shows nothing", 2, 2, gems, none, {"...", "...", "..."}},
        {"leech", 3, 2, gems, none, {"...", ".x.", "..."}},
        {"zapper on a bug", 4, 0, {"abc", "dYf", "ghi"}, none, {"...", ".x.", "..."}},
        {"zapper without a bug", 4, 0, gems, none, {"...", ".!.", "..."}},
        {"adsec anywhere", 5, 0, gems, lockedMiddle, {"...", ".x.", "..."}},
        {"hammer on a lock, level 2", 6, 1, gems, lockedMiddle, {".x.", "xxx", ".x."}},
        {"hammer where there is no lock", 6, 0, gems, none, {"...", ".!.", "..."}},
        {"torch", 7, 0, gems, lockedMiddle, {"...", ".x.", "..."}},
    };
    for (const Case& c : cases) {
        Level(c.rows, c.marks);
        Arm(c.slot, c.level);
        // Marks left on the cells from before would be read back as part of this power-up's area.
        Grid.ClearHighlightedCells();
        Grid.Hand.CalcAreaAffected(1, 1);
        std::vector<std::string> seen;
        for (int y = 0; y < 3; ++y) {
            std::string row;
            for (int x = 0; x < 3; ++x) {
                const TCell* cell = Grid.Cells(x, y);
                // NoEntry is asked first, since a refused cell is highlighted too and would
                // otherwise be read as a plain 'x'.
                row += cell->NoEntry ? '!' : cell->Highlighted ? 'x' : '.';
            }
            seen.push_back(row);
        }
        EXPECT_EQ(seen, c.highlighted) << c.name;
        Reset();
    }
}

TEST_F(PowerupsTest, ABoardTakenOverByAnotherTakesItsHandAndTheHandStaysWithItsOwnBoard) {
    Level({"abc", "def", "ghi"});
    Arm(0, 1); // the syringe reaches the four neighbours
    TGameGrid kept;
    kept = std::move(Grid);
    // Puts a fresh board where the old one was. If the hand still pointed to its former place, the
    // marks would land on this board and the cells of kept would stay unmarked.
    Grid = TGameGrid();
    EXPECT_EQ(kept.Hand.PointerPowType, 0) << "the power-up in hand moves with the board";
    EXPECT_EQ(Grid.Hand.PointerPowType, -1) << "a fresh board starts with nothing in hand";
    kept.ClearHighlightedCells();
    kept.Hand.CalcAreaAffected(1, 1);
    std::vector<std::string> seen;
    for (int y = 0; y < 3; ++y) {
        std::string row;
        for (int x = 0; x < 3; ++x)
            row += kept.Cells(x, y)->Highlighted ? 'x' : '.';
        seen.push_back(row);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{".x.", "xxx", ".x."}))
        << "the hand marks the cells of its own board";
    // The board goes back because TearDown removes the power-ups from Grid, not from kept.
    Grid = std::move(kept);
}

// One click with an armed power-up: the board before it, the cell pressed at x, y, and the pieces
// and marks expected once the effects have run.
struct UseCase {
    const char* name;
    int slot, level;
    std::vector<std::string> rows, marks;
    int x, y;
    std::vector<std::string> after, marksAfter;
    // Decides two checks: true expects an empty hand (-1) and a charge of 0, false expects the
    // power-up still in hand with its 10000.
    bool used;
    const char* sound;
};

TEST_F(PowerupsTest, EachPowerupAtEachLevelActsOnItsReach) {
    const std::vector<std::string> gems = {"abc", "def", "ghi"};
    // Written out cell by cell because it also serves as the expected marks, which are compared
    // with what Marks returns; an empty list would not match.
    const std::vector<std::string> none = {"ooo", "ooo", "ooo"};
    // '*' is one layer of gunk and '+' two. The dropper takes one layer off each cell it reaches,
    // so the middle column goes from '+', '*', '+' to '*', 'o', '*'.
    const std::vector<std::string> gunkColumns = {"*+*", "***", "*+*", "ooo"};
    const std::vector<std::string> four = {"abc", "def", "ghi", "jkl"};
    // Text shows '#' in place of the letter of a locked piece, so a lock broken by the hammer
    // shows as its letter coming back, as the 'e' in "#e#". The dropper case with a lock cleans
    // row 1, stops at the lock in row 2 and leaves the gunk of row 3 beneath it.
    const UseCase cases[] = {
        {"syringe 1: the cell", 0, 0, gems, none, 1, 1, {"abc", "dof", "ghi"}, none, true, "Syringe"},
        {"syringe 2: and the four neighbours",
         0,
         1,
         gems,
         none,
         1,
         1,
         {"aoc", "ooo", "goi"},
         none,
         true,
         "Syringe"},
        {"syringe 3: all nine", 0, 2, gems, none, 1, 1, {"ooo", "ooo", "ooo"}, none, true, "Syringe"},
        {"syringe 3 leaves a locked neighbour alone",
         0,
         2,
         gems,
         {"#oo", "ooo", "ooo"},
         1,
         1,
         {"#oo", "ooo", "ooo"},
         {"#oo", "ooo", "ooo"},
         true,
         "Syringe"},
        {"syringe on a lock: only a click",
         0,
         2,
         gems,
         {"ooo", "o#o", "ooo"},
         1,
         1,
         {"abc", "d#f", "ghi"},
         {"ooo", "o#o", "ooo"},
         false,
         "locked click"},
        {"syringe on a bonus item: wasted",
         0,
         0,
         {"abc", "dSf", "ghi"},
         none,
         1,
         1,
         {"abc", "dSf", "ghi"},
         none,
         false,
         "Powerup Wasted"},
        {"dropper 1: one layer off each cell of its column",
         1,
         0,
         four,
         gunkColumns,
         1,
         0,
         four,
         {"***", "*o*", "***", "ooo"},
         true,
         "Varnholt Oil"},
        {"dropper 2: and the column on the right",
         1,
         1,
         four,
         gunkColumns,
         1,
         0,
         four,
         {"**o", "*oo", "**o", "ooo"},
         true,
         "Varnholt Oil"},
        {"dropper 3: and the one on the left",
         1,
         2,
         four,
         gunkColumns,
         1,
         0,
         four,
         {"o*o", "ooo", "o*o", "ooo"},
         true,
         "Varnholt Oil"},
        {"dropper stops at a lock below",
         1,
         0,
         four,
         {"*o*", "***", "*#*", "***"},
         1,
         0,
         {"abc", "def", "g#i", "jkl"},
         {"*o*", "*o*", "*#*", "***"},
         true,
         "Varnholt Oil"},
        {"leech 1: six bites along a row",
         3,
         0,
         {"abcdefgh"},
         {"oooooooo"},
         0,
         0,
         {"oooooogh"},
         {"oooooooo"},
         true,
         "leech placement"},
        {"leech 2: the second goes the other way",
         3,
         1,
         {"abcdefghijk"},
         {"ooooooooooo"},
         5,
         0,
         {"abcdooooooo"},
         {"ooooooooooo"},
         true,
         "leech placement"},
        {"leech bites gunk off", 3, 0, {"ab"}, {"+*"}, 0, 0, {"oo"}, {"oo"}, true, "leech placement"},
        {"leech on a lock: only a click", 3, 0, {"ab"}, {"#o"}, 0, 0, {"#b"}, {"#o"}, false, "locked click"},
        {"hammer 1: the lock",
         6,
         0,
         gems,
         {"###", "###", "###"},
         1,
         1,
         {"###", "#e#", "###"},
         {"###", "#o#", "###"},
         true,
         "Hammer Swing"},
        {"hammer 2: and the four neighbours",
         6,
         1,
         gems,
         {"###", "###", "###"},
         1,
         1,
         {"#b#", "def", "#h#"},
         {"#o#", "ooo", "#o#"},
         true,
         "Hammer Swing"},
        {"hammer 3: all nine", 6, 2, gems, {"###", "###", "###"}, 1, 1, gems, none, true, "Hammer Swing"},
        {"hammer without a lock: wasted, still in hand", 6, 2, gems, none, 1, 1, gems, none, false,
         "Powerup Wasted"},
        {"zapper without a bug: wasted", 4, 0, gems, none, 1, 1, gems, none, false, "Powerup Wasted"},
    };
    for (const UseCase& c : cases) {
        Level(c.rows, c.marks);
        Arm(c.slot, c.level);
        Click(c.x, c.y);
        // Long enough for each effect in the table to end. Run ticks only the pieces and the
        // effects, so cleared cells stay 'o' and the pieces above keep their places.
        Run(400);
        EXPECT_EQ(Text(), c.after) << c.name;
        EXPECT_EQ(Marks(), c.marksAfter) << c.name;
        EXPECT_TRUE(Heard(c.sound)) << c.name;
        EXPECT_EQ(Grid.Hand.PointerPowType, c.used ? -1 : c.slot)
            << c.name << ": used puts it down, else in hand";
        EXPECT_EQ(PowerupSave.Charges[std::size_t(c.slot)], c.used ? 0 : 10000) << c.name;
        Reset();
    }
}

TEST_F(PowerupsTest, ShotPiecesAllBurstTogetherAfterTheSyringesStroke) {
    Level({"abc", "def", "ghi"});
    Arm(0, 2);
    Click(1, 1);
    // The stroke: 320 ms less 128 ms.
    const int stroke = int(Game.CalcAnimLength(192));
    Run(stroke - 1);
    EXPECT_EQ(Text(), (std::vector<std::string>{"abc", "def", "ghi"}));
    // The two runs straddle the end of the stroke. One tick before it no piece has changed, one
    // tick after it all nine show '*', the sign of a piece that is bursting but not yet gone.
    // Pieces set off one after another would fail here.
    Run(2);
    EXPECT_EQ(Text(), (std::vector<std::string>{"***", "***", "***"}));
    EXPECT_EQ(Grid.ChainReactionDelay, 24) << "the board's own delay comes back";
}

TEST_F(PowerupsTest, TheLeechesByLevelAndALeechWithNowhereToGo) {
    for (int level = 0; level < 3; ++level) {
        Level({"abc", "def", "ghi"});
        Arm(3, level);
        Click(1, 1);
        // The leeches are counted as soon as the click lets them go, before any tick: one at level
        // 0, three at level 2.
        EXPECT_EQ(Grid.LeechesCount, level + 1) << level;
        Run(800);
        EXPECT_EQ(Grid.LeechesCount, 0) << level << ": every leech has gone";
        EXPECT_EQ(Text()[1][1], 'o');
        Reset();
    }
    // A single cell: it bites there, spins and leaves at once.
    Level({"a"});
    Arm(3, 2);
    Click(0, 0);
    // Read straight after the click with no tick run, so the first bite belongs to the placing
    // itself. The piece still shows '*' because nothing has aged it yet.
    EXPECT_EQ(Text(), std::vector<std::string>{"*"});
    EXPECT_LE(Grid.LeechesCount, 1);
    Run(300);
    EXPECT_EQ(Grid.LeechesCount, 0);
    // The count alone could reach 0 with a leech still drawn, so the layer must be empty as well.
    EXPECT_EQ(ParticleLayer(3)->Count(), 0);
}

// Leeches count and bite on the board that let them go, whichever board the game holds meanwhile.
TEST_F(PowerupsTest, LeechesCountAndBiteOnTheBoardThatLetThemGo) {
    Level({"abc", "def", "ghi"});
    TGameGrid thrower;
    thrower = std::move(Grid);
    Grid = TGameGrid();
    // 72 is 1 * 48 + 24, the centre of column 1 and of row 1.
    StartLeech(thrower, 72.0f, 72.0f, 0); // the middle cell
    EXPECT_EQ(thrower.LeechesCount, 1);
    EXPECT_EQ(Grid.LeechesCount, 0);
    // Fly moves the effects but does not tick the pieces, which is why the bitten piece is still
    // '*' below and not 'o'.
    Fly(800);
    EXPECT_EQ(thrower.LeechesCount, 0) << "the leech has gone";
    // Text reads Grid, so the board has to be moved back before its pieces can be checked.
    Grid = std::move(thrower);
    EXPECT_EQ(Text()[1][1], '*') << "bitten where it was let go";
    Reset();
}

// The chain takes 3 bugs at level 0, 5 at level 1 and 7 at level 2. The row holds 8 bugs, in the
// even columns, so even the longest chain ends at its own limit and not for want of bugs.
TEST_F(PowerupsTest, TheZapperChainsThroughNearbyBugsAndAllOfThemBurstAtTheChainsEnd) {
    struct Case {
        int level;
        std::string shocked; // 'x' for each bug of the chain
    };
    // Bugs with gems between them, so that no bug sets off its neighbour.
    const Case cases[] = {{0, "x.x.x.........."}, {1, "x.x.x.x.x......"}, {2, "x.x.x.x.x.x.x.."}};
    for (const Case& c : cases) {
        Level({"YaYaYaYaYaYaYaY"});
        Arm(4, c.level);
        Click(0, 0);
        EXPECT_TRUE(Heard("Bug Zapper"));
        const int n = 3 + 2 * c.level;
        const int end = int(Game.CalcAnimLength(ZapperChainMs(n)));
        // A bug shocked during the pieces' pass already counts in that tick: each hop may
        // end its bolt a tick early, never more.
        Run(end - n);
        std::string chain(15, '.');
        // The bolts name only the bugs they fly to. The first bug is the one clicked, so it is
        // entered by hand.
        chain[0] = 'x';
        for (const auto& b : zapper.bolts)
            chain[std::size_t(b.to->gx)] = 'x';
        EXPECT_EQ(chain, c.shocked) << c.level;
        // The bolts end together with the first: none has set its bug off yet.
        for (int x = 0; x < 15; x += 2)
            EXPECT_FALSE(At(x, 0)->IsAgitated()) << c.level << " " << x;
        Run(n + 1);
        // Checks both sides: the bugs of the chain must be agitated and those beyond its end must
        // have stayed calm.
        for (int x = 0; x < 15; x += 2)
            EXPECT_EQ(At(x, 0)->IsAgitated() != 0, chain[std::size_t(x)] == 'x') << c.level << " " << x;
        Reset();
    }
}

TEST_F(PowerupsTest, TheAdsecFliesToTheTimeBarAndGivesTimeBackByLevel) {
    for (int level = 0; level < 3; ++level) {
        Level({"abc", "def"});
        Arm(5, level);
        Click(2, 1);
        EXPECT_TRUE(Heard("Adsec Open"));
        Fly(30);
        EXPECT_EQ(host.secondsBack, 0) << "it waits before it flies";
        Fly(400);
        // 30, 45 and 60 seconds for the three levels.
        EXPECT_EQ(host.secondsBack, 30 + 15 * level);
        EXPECT_TRUE(Heard("Adsec Released"));
        EXPECT_TRUE(Heard("Adsec Hit"));
        EXPECT_EQ(Text(), (std::vector<std::string>{"abc", "def"})) << "no cell is touched";
        Reset();
    }
}

TEST_F(PowerupsTest, TheTorchBurnsOneFuelEachTickItActsUntilItGoesOut) {
    // The first cell is a lock on gunk, the second gunk, the third a lock, and the rest are plain.
    // Six cells against a fuel of 5 leave the last piece unburnt.
    Level({"abcdef"}, {"&*#ooo"});
    Arm(7, 0);
    ASSERT_EQ(Grid.Hand.Cauterizer.FuelMax, 5);
    // Held over a locked cell on gunk: the lock opens, the gunk goes, the piece too.
    auto hold = [this](int x) {
        Grid.BoardInput.Active = 1;
        Grid.BoardInput.Held = true;
        Grid.BoardInput.x = float(x * 48 + 24);
        Grid.BoardInput.y = 24.0f;
        Grid.CheckMouse();
        Grid.CheckMouseUp();
    };
    hold(0);
    EXPECT_TRUE(Grid.Hand.Cauterizer.On);
    EXPECT_TRUE(Heard("blowtorch loop"));
    EXPECT_EQ(Grid.Hand.Cauterizer.Fuel, 4);
    // One act opens the lock and removes the gunk beneath it, for one unit of fuel.
    EXPECT_EQ(Marks()[0].substr(0, 1), "o");
    hold(0); // nothing left to burn there: no fuel
    EXPECT_EQ(Grid.Hand.Cauterizer.Fuel, 4);
    hold(1);
    hold(2);
    hold(3);
    // Columns 1, 2 and 3 cost one each: 4, 3, 2, 1. The plain cell in column 3 costs as much as
    // the gunk and the lock.
    EXPECT_EQ(Grid.Hand.Cauterizer.Fuel, 1);
    EXPECT_EQ(Grid.Hand.PointerPowType, 7);
    hold(4);
    EXPECT_EQ(Grid.Hand.Cauterizer.Fuel, 0);
    EXPECT_FALSE(Grid.Hand.Cauterizer.On);
    EXPECT_EQ(Grid.Hand.PointerPowType, -1) << "burnt out, it counts as used";
    EXPECT_EQ(PowerupSave.Charges[7], 0);
    EXPECT_EQ(Text(), std::vector<std::string>{"*****f"});
    // Still held after it burnt out, the press neither selects nor swaps a piece.
    hold(5);
    // Columns 5 and 4 are neighbours, so this drag would start a swap if the press still counted
    // for the pieces.
    hold(4);
    EXPECT_EQ(Grid.Mode, 0);
    EXPECT_FALSE(Grid.SwapRunning());
    EXPECT_EQ(Text(), std::vector<std::string>{"*****f"});
}

TEST_F(PowerupsTest, PuttingAPowerupBackKeepsItsChargeUnlessATorchWasPartlyBurnt) {
    struct Case {
        const char* name;
        int slot;
        bool burnFirst;
        int chargeAfter;
    };
    const Case cases[] = {{"a syringe", 0, false, 10000},
                          {"an unburnt torch", 7, false, 10000},
                          {"a partly burnt torch", 7, true, 0}};
    for (const Case& c : cases) {
        Level({"ab.", "cd."}, {"*ooo", "oooo"});
        Arm(c.slot, 0);
        // Burns the gunk in the corner and so uses part of the fuel. With the torch not burnt out,
        // it is still in hand for the press that puts it back.
        if (c.burnFirst) Click(0, 0);
        Grid.MouseUpFlag = 1;
        // Pressed over a cell that is not part of the level.
        Grid.BoardInput.Active = 1;
        Grid.BoardInput.Held = true;
        // Column 2, a '.' in both rows.
        Grid.BoardInput.x = 2 * 48 + 24;
        Grid.BoardInput.y = 24;
        Grid.CheckMouse();
        EXPECT_EQ(Grid.Hand.PointerPowType, -1) << c.name;
        EXPECT_TRUE(Heard("Powerup Click Reverse")) << c.name;
        EXPECT_EQ(PowerupSave.Charges[std::size_t(c.slot)], c.chargeAfter) << c.name;
        Reset();
    }
}

TEST_F(PowerupsTest, ThePointerShowsTheToolAnimatesTurnsAndComesBack) {
    Arm(4, 0); // the zapper animates, counting its frames down from the last
    EXPECT_TRUE(Grid.Hand.PointerAnimated);
    const float length = Game.CalcAnimLength(480);
    EXPECT_FLOAT_EQ(Grid.Hand.PointerAnimCounter, length);
    Grid.Hand.ManagePointerAnim();
    EXPECT_EQ(Grid.Hand.Pointer.Frame, 6);
    // With the tick above this makes one more than the length, enough to carry the counter past
    // its end and show that it starts again.
    for (int i = 0; i < int(length); ++i)
        Grid.Hand.ManagePointerAnim();
    EXPECT_GT(Grid.Hand.PointerAnimCounter, 0.0f) << "it starts again";
    EXPECT_EQ(Grid.Hand.Pointer.HandleX, 27);
    // Hidden behind a menu and back, with its animation where it was.
    const float counter = Grid.Hand.PointerAnimCounter;
    // Toggle 2 puts the tool away but remembers it with its counter, and toggle 3 takes it back.
    // The handle moves from the zapper's 27 to the bare pointer's 6 meanwhile.
    Grid.Hand.TogglePointer(2);
    EXPECT_EQ(Grid.Hand.PointerPowType, -1);
    EXPECT_EQ(Grid.Hand.Pointer.HandleX, 6);
    Grid.Hand.TogglePointer(3);
    EXPECT_EQ(Grid.Hand.PointerPowType, 4);
    EXPECT_FLOAT_EQ(Grid.Hand.PointerAnimCounter, counter);
    // The leech turns two degrees a tick from 315.
    Grid.Hand.RestorePointer();
    Arm(3, 0);
    EXPECT_EQ(Grid.Hand.Pointer.Rotation, 315);
    for (int i = 0; i < 50; ++i)
        Grid.Hand.ManagePointerAnim();
    // 50 ticks of 2 degrees add 100 to 315; 415 wraps round to 55.
    EXPECT_EQ(Grid.Hand.Pointer.Rotation, 55);
    Grid.Hand.RestorePointer();
    EXPECT_EQ(Grid.Hand.Pointer.Rotation, 0);
    EXPECT_EQ(Grid.Hand.PointerRotate, 0.0f);
    // Nothing to re-arm: the third toggle does nothing.
    Grid.Hand.TogglePointer(2);
    // The hand was empty when it was hidden, so neither the leech just put down nor the zapper
    // remembered earlier may return.
    Grid.Hand.TogglePointer(3);
    EXPECT_EQ(Grid.Hand.PointerPowType, -1);
}

} // namespace
