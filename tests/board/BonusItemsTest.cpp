// Bonus items clicked where they lie: what each one does to a small board once its flying
// effects have landed, the grant coins' counters and the coin's flight to the score.
#include <string>
#include <vector>

#include "BoardClickFixture.h"
#include "board/BoardInput.h"
#include "board/BonusEffects.h"
#include "toolkit/ParticleLayers.h"

namespace {
using gems_test::GemFixture;

// These tests click bonus items on small boards drawn as rows of letters and check what is left.
// The usual path is Level to lay the pieces, Click to launch the item, Fly to let its effects
// land, then Text for the board or the recorded counters of host and effects. What happens at the
// click and what happens on landing are separate steps, so several tests check between Click and
// Fly. Tests that play several boards in a row clear the pieces, and often the particle layers, so
// that nothing carries over. GrantTest builds on the same path to follow the coins of a grant
// through collection, expiry and loss.
struct BonusItemsTest : gems_test::BoardClickFixture {};

// One board and one click: `locks` may stay empty, x and y name the clicked cell, and `after` is
// compared with Text(). There '*' is a cell whose piece was destroyed or used up, and '#' is a
// cell that is still locked, whatever piece it holds.
struct BonusCase {
    const char* name;
    std::vector<std::string> rows, locks;
    int x, y;
    std::vector<std::string> after;
};

TEST_F(BonusItemsTest, EachBonusItemActsOnItsReachOnceItsEffectsLand) {
    // Take the locked row bomb: H at (1, 0) clears a, itself and c, while b only loses its lock,
    // giving "**b*". The square bomb at (1, 1) covers columns 0 to 2 of each row, so column 3 with
    // d, g and k survives.
    const BonusCase cases[] = {
        {"square bomb: the 3 by 3 square", {"abcd", "eSfg", "hijk"}, {}, 1, 1, {"***d", "***g", "***k"}},
        {"square bomb in a corner: clipped to the level", {"Sab", "cde"}, {}, 0, 0, {"**b", "**e"}},
        {"square bomb opens a lock and keeps its piece", {"Sa", "bc"}, {".#", ".."}, 0, 0, {"*a", "**"}},
        {"row bomb: its row, both ways", {"abHcd", "efghi"}, {}, 2, 0, {"*****", "efghi"}},
        {"row bomb unlocks its row's locked cells without taking their pieces",
         {"aHbc", "defg"},
         {"..#.", "...."},
         1,
         0,
         {"**b*", "defg"}},
        {"row bomb passes inactive cells", {"a.Hb", "cdef"}, {}, 2, 0, {"*.**", "cdef"}},
        {"column bomb: its column", {"abc", "dUe", "fgh"}, {}, 1, 1, {"a*c", "d*e", "f*h"}},
        {"cross bomb: row and column", {"abc", "dXe", "fgh"}, {}, 1, 1, {"a*c", "***", "f*h"}},
        {"diagonal cross bomb: the four diagonals",
         {"abcde", "fghij", "klDab", "cdefg", "hijkl"},
         {},
         2,
         2,
         {"*bcd*", "f*h*j", "kl*ab", "c*e*g", "*ijk*"}},
        {"candy bag: every other cell without a bonus item gets a wildcard",
         {"aKb", "cCd"},
         {},
         1,
         0,
         {"W*W", "WCW"}},
        {"candy bag: a locked cell gets a locked wildcard", {"Ka"}, {".#"}, 0, 0, {"*#"}},
        {"medical grant: coins on the unlocked cells without bonus items",
         {"GaS", "bcd"},
         {"...", ".#."},
         0,
         0,
         {"*CS", "C#C"}},
        {"fresh start: only the item goes", {"Fa", "bc"}, {}, 0, 0, {"*a", "bc"}},
    };
    for (const auto& c : cases) {
        Level(c.rows, c.locks);
        // The recorded counters start from zero for each case; the host is installed again after
        // being overwritten.
        host = {};
        host.Install();
        Click(c.x, c.y);
        // The board may only be read after this, because the effects change cells when they land,
        // not when they are launched.
        Fly(400);
        EXPECT_EQ(Text(), c.after) << c.name;
        // A locked wildcard from the candy bag is locked like its cell.
        for (int y = 0; y < Grid.levelheight; ++y)
            for (int x = 0; x < Grid.levelwidth; ++x)
                if (const TGemPtr g = At(x, y)) {
                    // The lock is stored twice, on the piece and on its cell, and the two must
                    // agree in every case: both set under a locked wildcard, both cleared once a
                    // bomb has opened the cell.
                    EXPECT_EQ(g->Locked != 0, Grid.Cells(x, y)->GemLocked != 0)
                        << c.name << " " << x << "," << y;
                }
        // An effect still in the air would otherwise land on the next case's board.
        KillParticleLayers();
        CreateParticleLayers();
        Grid.GemList.ClearAll();
        Grid.GrantList.clear();
        // The grant case moves the number on, so it goes back to 1 along with the emptied list.
        Grid.GrantNumber = 1;
    }
}

// The candies land on the board that threw them, whichever board the game holds meanwhile.
TEST_F(BonusItemsTest, AnItemsFlyingEffectsLandOnTheBoardThatLaunchedThem) {
    Level({"aKb", "cCd"});
    TGameGrid thrower;
    // The pieces now belong to `thrower`, and Grid becomes a fresh board that stands in for
    // whatever the game holds during the flight.
    thrower = std::move(Grid);
    Grid = TGameGrid();
    // The item is started directly on `thrower`, since that is no longer the game's board; 1 means
    // it started.
    ASSERT_EQ(thrower.StartInstantBonus(1, 0), 1);
    Fly(400);
    // Moved back only after the landing, because Text reads Grid. Had the wildcards gone to the
    // fresh board, the letters a, b and d would still be here.
    Grid = std::move(thrower);
    EXPECT_EQ(Text(), (std::vector<std::string>{"W*W", "WCW"}));
    // `thrower` is a local, so the layers are rebuilt before it goes out of scope.
    KillParticleLayers();
    CreateParticleLayers();
}

// Of the pill's neighbours only b at (2, 0) is hit: a lies on the other side, and S at (3, 0) is
// spared as a bonus item.
TEST_F(BonusItemsTest, TheMegaPillsRingHitsWhatItCrossesButNoBonusItem) {
    // The scripted angle is 359 degrees: the ring's hits fall just right of the pill.
    Level({"aPbS", "cdef"});
    Click(1, 0);
    // The counter is set by the click itself, before any flying, to 2000 ms expressed in ticks.
    EXPECT_EQ(Grid.MegaPillCounter, Game.CalcAnimLength(2000));
    Fly(400);
    EXPECT_EQ(Text(), (std::vector<std::string>{"a**S", "cdef"}));
}

TEST_F(BonusItemsTest, TheMegaPillsSlowMotionEndsAfterTwoSecondsOfTheNormalRate) {
    Game.FixedRateLogic.FullDelta = 1.0f;
    for (bool allowed : {true, false}) {
        Level({"aPb", "cde"});
        host.slowMotionAllowed = allowed;
        effects.sounds.clear();
        // The host is not reset between the two passes, so the expectations are differences from
        // these starting values.
        const int starts = host.slowMotionStarts, ends = host.slowMotionEnds;
        Click(1, 0);
        EXPECT_EQ(host.slowMotionStarts, starts + (allowed ? 1 : 0));
        EXPECT_EQ(std::count(effects.sounds.begin(), effects.sounds.end(), "slow down"), allowed ? 1 : 0);
        // Slowed or not, the pill's counter runs on unscaled ticks.
        Delta = 0.25f;
        // The first length - 1 calls must leave the slow motion running and the next one must end
        // it. With Delta at 0.25, a counter scaled by Delta would need about four times as many
        // calls.
        const int length = int(Game.CalcAnimLength(2000));
        for (int i = 0; i < length - 1; ++i)
            Grid.ManageSlowMotion();
        EXPECT_EQ(host.slowMotionEnds, ends);
        Grid.ManageSlowMotion();
        // The end is reported, and "speed up" played, even in the pass where slowing down was not
        // allowed.
        EXPECT_EQ(host.slowMotionEnds, ends + 1);
        EXPECT_EQ(std::count(effects.sounds.begin(), effects.sounds.end(), "speed up"), 1);
        // Back to the normal rate before the next pass clicks its pill.
        Delta = 1.0f;
        Grid.GemList.ClearAll();
    }
}

TEST_F(BonusItemsTest, ASquareBombBurnsAPieceFallingThroughAnEmptyCellOfItsSquare) {
    Level({"oa", "Sb"});
    // This piece is put in the list but assigned to no cell, so a bomb that looked only at the
    // cells of its square would miss it.
    TGemPtr falling = TGem::CreateSpecial(Grid, 0, 0, 1, 0);
    falling->SetPosition(24.0f, 48.0f); // on the lower edge of the empty cell
    falling->dy = 1.0f;
    Grid.GemList.InsertGem(falling);
    // The bomb at (0, 1) reaches rows 0 and 1. There is no Fly here: the falling piece must
    // already be exploding right after the click.
    Click(0, 1);
    EXPECT_TRUE(falling->IsExploding());
}

TEST_F(BonusItemsTest, AClickedItemPlaysItsSoundStopsTheHintAndCountsAsAMove) {
    const struct {
        char item;
        const char* sound;
    } items[] = {{'C', "coin"},        {'S', "bomb"},      {'H', "fireball"},  {'D', "fireball"},
                 {'F', "Fresh Start"}, {'K', "Candy Bag"}, {'P', "Mega Pill"}, {'G', "Medical Grant"}};
    for (const auto& it : items) {
        Level({std::string("a") + it.item, "bc"});
        // The letters a, b and c are all different, so no swap could make a run and the 0 can only
        // come from the item.
        EXPECT_EQ(Grid.NoMoreMoves(0), 0) << it.item; // the item alone is a move
        // Emptied after the board is laid, so the first entry is the sound of this click.
        effects.sounds.clear();
        const int resets = host.hintCounterResets;
        Click(1, 0);
        // Only the first sound counts, as an item may play more later. The empty check matters
        // because front() on an empty vector is undefined.
        EXPECT_EQ(effects.sounds.empty() ? "" : effects.sounds.front(), it.sound) << it.item;
        EXPECT_EQ(host.hintCounterResets, resets + 1) << it.item;
        EXPECT_EQ(Grid.Mode, 0) << it.item << ": no piece is selected";
        KillParticleLayers();
        CreateParticleLayers();
        Grid.GemList.ClearAll();
    }
}

TEST_F(BonusItemsTest, ACollectedCoinFliesToTheScoreAndPaysOnArrival) {
    Level({"Ca"});
    Click(0, 0);
    // The coin is counted at the click, while its score is added only on arrival.
    EXPECT_EQ(host.coinsCollected, 1);
    EXPECT_EQ(host.score, 0); // still flying
    Fly(400);
    EXPECT_EQ(host.score, CoinScore);
    EXPECT_EQ(std::count(effects.sounds.begin(), effects.sounds.end(), "Coin Hit"), 1);
}

TEST_F(BonusItemsTest, TheFreshStartAndTheGrantReachLevelPlay) {
    Level({"Fa", "bc"});
    // A value other than zero, so that the reset by the fresh start can be seen.
    Grid.ComboTotal = 5;
    Click(0, 0);
    EXPECT_EQ(host.freshStarts, 1);
    EXPECT_EQ(Grid.ComboTotal, 0);
    EXPECT_EQ(effects.bigTexts, (std::vector<std::string>{"Fresh_Start"}));
    Level({"Ga", "bc"});
    Click(0, 0);
    EXPECT_EQ(host.grantsOpened, 1);
}

// --- grant coins ---

struct GrantTest : BonusItemsTest {
    // A grant opened at (0, 0) whose coins have landed.
    void OpenGrant(const std::vector<std::string>& rows) {
        // The rows must have their G at (0, 0), the cell that is clicked next.
        Level(rows);
        Click(0, 0);
        Fly(400);
    }
    // Filtering by number leaves out ordinary coins and those of other grants. The returned
    // pointers share ownership, so a coin stays readable after it has left the piece list.
    std::vector<TGemPtr> GrantCoins(int number) const {
        std::vector<TGemPtr> out;
        for (const TGemPtr& g : Grid.GemList.Pieces())
            if (g->GemType == gemtype::Coin && g->GrantNumber == number) out.push_back(g);
        return out;
    }
};

TEST_F(GrantTest, AGrantPaysOnceWhenEveryCoinIsCollected) {
    OpenGrant({"Gab", "cde"});
    ASSERT_EQ(Grid.GrantList.size(), 1u);
    EXPECT_EQ(Grid.GrantList[0].GrantNumber, 1);
    // Six cells less the grant's own make five coins.
    EXPECT_EQ(Grid.GrantList[0].CoinsTarget, 5);
    EXPECT_EQ(Grid.GrantNumber, 2);
    const auto coins = GrantCoins(1);
    ASSERT_EQ(coins.size(), 5u);
    // The coins live for the rest of the grant's 5000 ms.
    for (const auto& c : coins) {
        EXPECT_GT(c->LifeCounter, 0.0f);
        // Strictly below the full time, because the flight has already used up part of it.
        EXPECT_LT(c->LifeCounter, Game.CalcAnimLength(5000));
    }
    for (const auto& c : coins) {
        // Checked before each click, so four of five coins pay nothing and only the last one does.
        EXPECT_EQ(host.grantCash, 0);
        Click(c->gx, c->gy);
    }
    EXPECT_EQ(host.grantCash, TGrantCounter::GrantCash);
    EXPECT_EQ(std::count(effects.bigTexts.begin(), effects.bigTexts.end(), "Grant Bonus"), 1);
    ASSERT_EQ(Grid.GrantList.size(), 1u); // a complete grant's counter stays
    EXPECT_EQ(Grid.GrantList[0].CoinsCollected, 5);
}

TEST_F(GrantTest, AGrantWithALostCoinPaysNothingAndLeavesTheList) {
    OpenGrant({"Gab", "cde"});
    auto coins = GrantCoins(1);
    ASSERT_EQ(coins.size(), 5u);
    // Short enough for a single Manage call to end it.
    coins[0]->LifeCounter = 1.0f;
    Grid.GemList.Manage(); // its life runs out
    EXPECT_EQ(Grid.GrantList[0].CoinsLost, 1);
    // Starts at 1 because the first coin is gone. Four collected and one lost account for all
    // five, which closes the grant without paying.
    for (std::size_t i = 1; i < coins.size(); ++i)
        Click(coins[i]->gx, coins[i]->gy);
    EXPECT_EQ(host.grantCash, 0);
    EXPECT_TRUE(Grid.GrantList.empty());
}

TEST_F(GrantTest, AGrantWithoutAFreeCellThrowsNoCoinAndKeepsNoCounter) {
    // S, C and K are bonus items, so no cell can take a coin. The grant still uses up its number
    // and is still reported as opened.
    OpenGrant({"GS", "CK"});
    EXPECT_TRUE(Grid.GrantList.empty());
    EXPECT_EQ(Grid.GrantNumber, 2);
    EXPECT_EQ(host.grantsOpened, 1);
}

TEST_F(GrantTest, ACoinWhoseTargetCellIsGoneIsLostToItsGrant) {
    Level({"Ga"});
    Click(0, 0);
    // Done between launch and landing, when the only coin is already on its way to (1, 0).
    Grid.Cells(1, 0)->active = 0; // the editor or a refill took the cell meanwhile
    Fly(400);
    EXPECT_TRUE(Grid.GrantList.empty());
}

// --- the bombs' reach under the resting pointer ---

TEST_F(BonusItemsTest, ABombShowsItsReachOnceThePointerRestsOnIt) {
    const struct {
        const char* name;
        std::vector<std::string> rows;
        std::vector<std::string> lit;
    } cases[] = {
        {"square", {"abcd", "eSfg", "hijk"}, {"###.", "###.", "###."}},
        {"row", {"abc", "dHe", "fgh"}, {"...", "###", "..."}},
        {"column", {"abc", "dUe", "fgh"}, {".#.", ".#.", ".#."}},
        {"cross", {"abc", "dXe", "fgh"}, {".#.", "###", ".#."}},
        {"diagonal", {"abc", "dDe", "fgh"}, {"#.#", ".#.", "#.#"}},
        {"no bomb", {"abc", "dPe", "fgh"}, {"...", "...", "..."}},
    };
    const int rest = int(Game.CalcAnimLength(250));
    for (const auto& c : cases) {
        Level(c.rows);
        // No cell is remembered, so the first call on (1, 1) begins a new wait.
        Grid.Lastmx = Grid.Lastmy = -1;
        // Draws the highlighted cells in the same '#' and '.' form as the expected rows.
        auto lit = [this] {
            std::vector<std::string> out;
            for (int y = 0; y < Grid.levelheight; ++y) {
                std::string row;
                for (int x = 0; x < Grid.levelwidth; ++x)
                    row += Grid.Cells(x, y)->Highlighted ? '#' : '.';
                out.push_back(row);
            }
            return out;
        };
        // The call that begins the wait does not shorten it: after `rest` calls nothing is lit,
        // and one more lights the reach.
        for (int i = 0; i < rest; ++i)
            Grid.CalcGPAreaAffected(1, 1);
        EXPECT_EQ(lit(), (std::vector<std::string>(c.rows.size(), std::string(c.rows[0].size(), '.'))))
            << c.name << ": not yet";
        Grid.CalcGPAreaAffected(1, 1);
        EXPECT_EQ(lit(), c.lit) << c.name;
        // The highlights are cleared by hand so that the check after moving sees only new ones.
        Grid.ClearHighlightedCells();
        // Another cell starts the wait again.
        Grid.CalcGPAreaAffected(0, 0);
        Grid.CalcGPAreaAffected(1, 1);
        EXPECT_EQ(lit(), (std::vector<std::string>(c.rows.size(), std::string(c.rows[0].size(), '.'))))
            << c.name << ": after moving";
        Grid.GemList.ClearAll();
    }
}

} // namespace
