// The player's level state: resets, counters, the goals and their tips, the level
// clock with its warnings and time up, the board's tally, and the board's host.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/AudioTestSupport.h"
#include "app/ChannelArray.h"
#include "app/Game.h"
#include "app/GameText.h"
#include "app/SoundBank.h"
#include "board/BoardHost.h"
#include "board/Cell.h"
#include "board/GameGrid.h"
#include "play/LevelSession.h"
#include "play/PlayBoardHost.h"
#include "play/PlayProgress.h"
#include "play/Player.h"
#include "play/PlayerDisplay.h"
#include "support/BoardFakes.h"
#include "support/GameScreenHost.h"
#include "support/LevelStateFake.h"
#include "support/ResourcesSupport.h"
#include "support/ScratchDir.h"

namespace {

// Keeps the tip list as the HUD would (removal by tag) and logs every call in order.
class FakeDisplay : public IPlayerDisplay {
  public:
    // Holds the player by pointer, so the player must outlive the display. Tests assign a fresh
    // `FakeDisplay{Player}` over the fixture's member to empty its tips, log and beep count at
    // once. The object keeps its address, so the display registered in SetUp and the level's
    // pointer to `log` stay valid.
    explicit FakeDisplay(const TPlayer& player) : player_(&player) {}
    // `added` keeps each tip ever sent, while `shown` loses those removed by tag. Tests use the
    // first to check that a tip came once, and the second to check what is left on the screen.
    std::vector<TPlayerTip> added, shown;
    std::vector<std::string> log;
    int beeps = 0;
    std::vector<float> beepLeftMs; // the raw time left at each beep

    void AddTip(const TPlayerTip& tip) override {
        added.push_back(tip);
        shown.push_back(tip);
        log.push_back("tip " + tip.Tag);
    }
    void RemoveTaggedTip(const std::string& tag) override {
        // A tag that matches nothing erases nothing, but the call is logged all the same, so tests
        // can check the order of removals even when no tip was up.
        std::erase_if(shown, [&](const TPlayerTip& t) { return t.Tag == tag; });
        log.push_back("remove " + tag);
    }
    void LowTimeBeep(TGameGrid&) override {
        ++beeps;
        // The clock is read during the call, so the list shows the exact tick a beep fell on, for
        // example 10000 ms for the first one.
        beepLeftMs.push_back(player_->GetTimeLeftMs());
    }
    void ClearCounters() override { log.push_back("display ClearCounters"); }
    float GetTimeX() const override { return 700.0f; }
    float GetTimeY() const override { return 20.0f; }
    float TimeTextHeight() const override { return 14.0f; }
    float TimeBarBottom() const override { return 450.0f; }
    // These sizes are the ones the position checks below count with: half of 40 and half of 60
    // place the clock's tip, and 112 or 230 decides where a goal tip's point falls. An unknown
    // picture measures zero.
    float ImageWidth(const std::string& image) const override {
        if (image == "TipArrowLeft") return 112.0f;
        if (image == "TipArrowLeft_BIG") return 230.0f;
        return image == "TipArrowUp" ? 40.0f : 0.0f;
    }
    float ImageHeight(const std::string& image) const override {
        if (image == "TipArrowLeft") return 44.0f;
        if (image == "TipArrowLeft_BIG") return 32.0f;
        return image == "TipArrowUp" ? 60.0f : 0.0f;
    }

  private:
    const TPlayer* player_; // whose clock the beeps read
};

// A goal tip centred on (X, Y), its picture `width` by `height`: its point stays right of
// the goal panel (150 wide) even at the left end of its 10-pixel bob, yet close beside it,
// and its top stays just below the level's name panel (32 high).
void ExpectClearOfTheGoalPanel(const TPlayerTip& tip, float width, float height) {
    // The tip is centred on X, so its point lies half a width to the left. Together the two bounds
    // put the point between 160 and 170: a 112 wide picture needs X from 216 to 226, a 230 wide
    // one from 275 to 285.
    const float point = tip.X - width / 2.0f;
    EXPECT_GE(point - 10.0f, 150.0f) << "the tip's point bobs over the goal panel's frame";
    EXPECT_LE(point, 170.0f) << "the tip stands away from the goals it points at";
    // The top must lie between 32 and 36, so a picture 44 high needs Y from 54 to 58, and one 32
    // high from 48 to 52.
    EXPECT_GE(tip.Y - height / 2.0f, 32.0f) << "the tip covers the level's name panel";
    EXPECT_LE(tip.Y - height / 2.0f, 36.0f) << "the tip hangs low, into the big texts' room";
}

class PlayerTest : public ::testing::Test {
  protected:
    testsupport::TCountingTotals totals;
    // The level the player reports to; Alive is noted as time up starts.
    testsupport::TFakeLevelState level;
    // Stays -1 until time up starts, which sets "it did not start" apart from an Alive of 0 or 1.
    int aliveAtTimeUp = -1;
    // The resources the session is made with: the tips' text and the beep's sound.
    TResources& resources = testsupport::TestResources();
    TLevelSession session{level, resources};
    TGameGrid& Grid = session.Grid;
    TPlayer& Player = session.Player;
    FakeDisplay display{Player};

    void SetUp() override {
        // At 5 ms a tick, 1000 / 5 gives the 200 ticks a second that the tick counts in the clock
        // tests are built on.
        Game.FixedRateLogic.MS = 5.0f; // 200 ticks a second
        Game.CurrentSpeed = 1.0f;
        Game.GameFade.Active = false;
        // Delta is a global that the clock adds on each tick. At 1 the time taken equals the
        // number of ticks.
        Delta = 1.0f;
        Grid.TimeLimit = 0.0f;
        Grid.IceTotal = 10;
        Grid.BugsTotal = 10;
        Grid.GameMode = 0;
        // With no other progress installed, the plain one is what the player reads, and it is the
        // one that `Level` and `Timed` write to.
        SetPlayProgress(nullptr);
        PlainPlayProgress() = TPlainPlayProgress{};
        // Level and display write into one log, so the order of calls across both can be compared
        // as a single list.
        level.log = &display.log;
        level.onTimeUp = [this] { aliveAtTimeUp = Player.Alive; };
        SetPlayerDisplay(&display);
        SetPlayerTotals(&totals);
        auto text = std::make_shared<TGameText>();
        TFileError error;
        // Each entry is a `[TEXT]` line, then the key, then the words shown. The tip tests compare
        // against these words, so a failed parse ends the set-up here.
        ASSERT_TRUE(text->Parse(
            "[TEXT]\nNearly Done Tip\nNearly done!\n[TEXT]\nLow Time Tip\nHurry, Doctor!\n", error))
            << error.Reason;
        resources.GameText = text;
        // Comes last so that the reset runs with the display, the totals and the texts in place,
        // and each test begins with a level just started.
        Player.InitNewLevelStats();
    }
    void TearDown() override {
        // The display, the totals and the board host are registered globally, while the objects
        // behind them belong to this fixture. They must be unhooked before the members are
        // destroyed, or the globals would dangle into the next test.
        SetPlayerDisplay(nullptr);
        SetPlayerTotals(nullptr);
        SetBoardHost(nullptr);
        // The resources are shared between tests, so this fixture's texts must not stay in them.
        resources.GameText.reset();
        Grid.Tally = {};
        Delta = 1.0f;
        Game.GameFade.Active = false;
    }

    static void Level(int n) { PlainPlayProgress().Level = n; }
    // The level played and the gunk and bugs still to clear.
    void Goals(int n, int ice, int bugs) {
        Level(n);
        Grid.IceTotal = ice;
        Grid.BugsTotal = bugs;
    }
    static void Timed(int on) { PlainPlayProgress().PlayMode = on; }
    // A clock that starts with `ms` milliseconds left.
    void TimeLimitMs(float ms) { Grid.TimeLimit = ms / Game.FixedRateLogic.MS; }
    // One `Manage` is one tick of the level clock, so `Ticks(200)` is one second while Delta is 1.
    void Ticks(int n) {
        for (int i = 0; i < n; ++i)
            Player.Manage();
    }
    // Lists the tips still up, in the order they came. A tip that was added and then removed by
    // its tag does not appear.
    std::vector<std::string> TextsShown() const {
        std::vector<std::string> t;
        for (const auto& tip : display.shown)
            t.push_back(tip.Text);
        return t;
    }
};

using IntField = int TPlayer::*;
// Pointers to members let one list serve both to fill the fields with junk and to check their
// reset. Alive, TargetMet, LastTimeTaken and LevelTimeTaken are checked by name, as they are of
// another type or start from another value.
const IntField ZeroedFields[] = {
    &TPlayer::Target,        &TPlayer::LevelMagicFreed, &TPlayer::LevelKills,     &TPlayer::LevelScore,
    &TPlayer::Match4s,       &TPlayer::Match4Bonuses,   &TPlayer::Match5s,        &TPlayer::BiggestCombo,
    &TPlayer::TilesRemoved,  &TPlayer::BugsKilled,      &TPlayer::CoinsCollected, &TPlayer::CoinsMissed,
    &TPlayer::WildcardsUsed, &TPlayer::MedicalDiplomas, &TPlayer::LevelCashBonus};

// --- resets and counters ---

TEST_F(PlayerTest, ANewPlayerIsAliveWithEverythingElseZero) {
    TPlayer fresh(level, Grid, testsupport::TestResources());
    EXPECT_EQ(fresh.Alive, 1);
    EXPECT_FALSE(fresh.TargetMet);
    // Only construction has run here, which leaves 0; starting a level is what sets this to 9999.
    EXPECT_EQ(fresh.LastTimeTaken, 0);
    EXPECT_EQ(fresh.LevelTimeTaken, 0.0f);
    for (IntField f : ZeroedFields)
        EXPECT_EQ(fresh.*f, 0);
}

TEST_F(PlayerTest, ANewLevelResetsEveryFieldAndDropsTheBoardsOldTally) {
    TPlayer p(level, Grid, testsupport::TestResources());
    // Any value but zero would do: a field that the reset forgets then keeps its 7 and fails the
    // check.
    for (IntField f : ZeroedFields)
        p.*f = 7;
    p.TargetMet = true;
    p.Alive = 0;
    p.LevelTimeTaken = 123.0f;
    p.LastTimeTaken = 4;
    // Points left in the board's tally by an earlier level, not yet taken over by the player.
    Grid.Tally.LevelScore = 50;
    Grid.Tally.BiggestCombo = 3;

    p.InitNewLevelStats();
    EXPECT_EQ(p.Alive, 1);
    EXPECT_FALSE(p.TargetMet);
    // 9999 is the resting value, far above the last ten seconds, and means that no low-time second
    // has been counted yet.
    EXPECT_EQ(p.LastTimeTaken, 9999);
    EXPECT_EQ(p.LevelTimeTaken, 0.0f);
    for (IntField f : ZeroedFields)
        EXPECT_EQ(p.*f, 0);
    // The reset must empty the board's tally as well as the player's fields. Otherwise this first
    // sync would bring the 50 points and the combo of 3 into the new level.
    p.SyncFromBoard();
    EXPECT_EQ(p.LevelScore, 0) << "points of an earlier level were carried over";
    EXPECT_EQ(p.BiggestCombo, 0);
}

TEST_F(PlayerTest, CountersAddWhatTheyAreGiven) {
    Player.IncreaseKills(3);
    Player.IncreaseKills(4);
    // Feeds BugsKilled and leaves LevelKills alone, which is why the kills stay at 3 + 4 = 7.
    Player.IncreaseKills2(1);
    Player.IncreaseScore(250);
    Player.IncreaseScore(50);
    EXPECT_EQ(Player.LevelKills, 7);
    EXPECT_EQ(Player.BugsKilled, 1);
    EXPECT_EQ(Player.LevelScore, 300);
    Player.ClearCounters();
}

TEST_F(PlayerTest, TimeGivenBackNeverMakesTheTimeTakenNegative) {
    struct Case {
        float taken;
        int seconds;
        float expected;
    };
    // A second given back is 200 ticks off the time taken: 1000 - 2 * 200 = 600, and 400 - 400 =
    // 0. Five seconds off 100 ticks would give -900, which is held at 0.
    for (const Case& c : {Case{1000.0f, 2, 600.0f}, Case{400.0f, 2, 0.0f}, Case{100.0f, 5, 0.0f},
                          Case{0.0f, 1, 0.0f}, Case{10.0f, 0, 10.0f}}) {
        Player.LevelTimeTaken = c.taken;
        Player.IncreaseTime(c.seconds);
        EXPECT_FLOAT_EQ(Player.LevelTimeTaken, c.expected) << c.taken << " ticks less " << c.seconds << " s";
    }
}

TEST_F(PlayerTest, TimeLeftIsTheLimitLessTheTimeTakenAndNeverBelowZero) {
    // The limit is in ticks and the result in milliseconds: 2000 ticks are 10000 ms, and 1999
    // ticks taken leave one tick, or 5 ms. At 2600 the limit is overrun and the result stays 0.
    Grid.TimeLimit = 2000.0f;
    struct Case {
        float taken, expectedMs;
    };
    for (const Case& c :
         {Case{0.0f, 10000.0f}, Case{1999.0f, 5.0f}, Case{2000.0f, 0.0f}, Case{2600.0f, 0.0f}}) {
        Player.LevelTimeTaken = c.taken;
        EXPECT_FLOAT_EQ(Player.GetTimeLeftMs(), c.expectedMs) << c.taken;
    }
}

TEST_F(PlayerTest, AWonLevelAddsItsMagicKillsAndTimeToTheTotals) {
    Player.LevelMagicFreed = 12;
    Player.LevelKills = 80;
    Player.LevelTimeTaken = 4321.5f;
    Player.CalcTotals();
    EXPECT_EQ(totals.calls, 1);
    EXPECT_EQ(totals.magic, 12);
    EXPECT_EQ(totals.kills, 80);
    EXPECT_DOUBLE_EQ(totals.time, 4321.5);
    // Totals are optional, so the call must also get through with none registered.
    SetPlayerTotals(nullptr);
    Player.CalcTotals(); // without profiles the totals go nowhere
}

// --- goals ---

TEST_F(PlayerTest, NoGunkAndNoBugsLeftMeetsTheTargetWhateverTheFlags) {
    struct Case {
        int ice, bugs, gunkFlag, bugsFlag;
    };
    // A goal counts as met at zero or below, so -1 bugs and -2 gunk pass too. The flags tell which
    // goal was just cleared and have no say in whether the target is met.
    for (const Case& c : {Case{0, 0, 0, 0}, Case{0, -1, 0, 0}, Case{-2, 0, 0, 1}, Case{0, 0, 1, 0}}) {
        Player.InitNewLevelStats();
        // Empties the log, so that entries 0 and 1 below come from this case's CheckTarget.
        display = FakeDisplay{Player};
        Grid.IceTotal = c.ice;
        Grid.BugsTotal = c.bugs;
        Player.CheckTarget(c.gunkFlag, c.bugsFlag);
        EXPECT_EQ(Player.TargetMet, 1) << c.ice << "/" << c.bugs;
        ASSERT_GE(display.log.size(), 2u);
        EXPECT_EQ(display.log[0], "remove Goal");
        EXPECT_EQ(display.log[1], "remove LowTime");
    }
}

TEST_F(PlayerTest, GoalsLeftKeepTheTargetUnmet) {
    Grid.IceTotal = 1;
    Grid.BugsTotal = 0;
    // The bugs' completion is reported although one gunk is left: a goal's own report does not
    // wait for the whole target.
    Player.CheckTarget(0, 1);
    EXPECT_EQ(Player.TargetMet, 0);
    EXPECT_EQ(level.gunkComplete, 0);
    EXPECT_EQ(level.bugsComplete, 1);
}

TEST_F(PlayerTest, TheNearlyDoneTipShowsOnceOnTheFirstSevenLevels) {
    // Level 7 is the last with this tip, and 5 and 3 are both within the limit of five left. The
    // later calls still qualify, so only the level's `nearlyDone` mark can hold the tip back.
    Goals(7, 5, 3);
    Player.CheckTarget(1, 0);
    Player.CheckTarget(1, 0);
    Grid.IceTotal = 4;
    Player.CheckTarget(1, 0);

    ASSERT_EQ(display.added.size(), 1u);
    const TPlayerTip& tip = display.added[0];
    EXPECT_EQ(tip.Image, "TipArrowLeft");
    ExpectClearOfTheGoalPanel(tip, 112.0f, 44.0f);
    EXPECT_EQ(tip.Text, "Nearly done!");
    EXPECT_EQ(std::vector<int>({tip.Param1, tip.Param2, tip.Param3}), std::vector<int>({1, 1, -1}));
    EXPECT_EQ(std::vector<int>({tip.LabelColour.R, tip.LabelColour.G, tip.LabelColour.B}),
              std::vector<int>({20, 215, 14}));
    EXPECT_EQ(tip.LabelDropY, -1.0f);
    EXPECT_EQ(tip.Tag, "Goal");
    // The old tip must go before the new one comes. Both carry the tag "Goal", so removing
    // afterwards would take the new one away as well.
    EXPECT_EQ(display.log.front(), "remove Goal") << "an older goal tip stays beside the new one";
    EXPECT_EQ(level.nearlyDone, 1);
    EXPECT_EQ(Player.TargetMet, 0);
}

TEST_F(PlayerTest, TheNearlyDoneTipNeedsFewGoalsLeftAndAnEarlyLevel) {
    struct Case {
        int level, ice, bugs;
        bool shown;
    };
    // Gunk and bugs must each be five or fewer: 6/0 and 2/6 fail on one count alone, while 0/5
    // passes with one goal already done. Levels 8 and 30 fail on the level even with few left.
    for (const Case& c : {Case{1, 5, 5, true}, Case{7, 0, 5, true}, Case{8, 5, 3, false},
                          Case{30, 1, 1, false}, Case{3, 6, 0, false}, Case{3, 2, 6, false}}) {
        Player.InitNewLevelStats();
        display = FakeDisplay{Player};
        // The mark for "already shown" lives in the level state, which the player's reset does not
        // cover. Left set, it would suppress the tip in each later case.
        level.nearlyDone = false;
        Goals(c.level, c.ice, c.bugs);
        Player.CheckTarget(0, 0);
        EXPECT_EQ(display.added.size(), c.shown ? 1u : 0u)
            << "level " << c.level << ", " << c.ice << "/" << c.bugs;
        EXPECT_EQ(level.nearlyDone, c.shown ? 1 : 0);
    }
}

TEST_F(PlayerTest, OnLevelSixTheFirstGoalClearedCelebratesAndPointsAtTheOther) {
    // With 0 and 3 left on level 6, both the nearly-done tip and the next-goal tip qualify. The
    // check is on the tips still shown, so only the one that must win may remain.
    Goals(6, 0, 3);
    Player.CheckTarget(1, 0);
    EXPECT_EQ(level.gunkComplete, 1);
    EXPECT_EQ(level.bugsComplete, 0);
    ASSERT_EQ(TextsShown(), std::vector<std::string>({"Now clear the Bugs"}))
        << "the nearly-done tip must give way to the next goal";
    const TPlayerTip& tip = display.shown[0];
    EXPECT_EQ(tip.Image, "TipArrowLeft_BIG");
    ExpectClearOfTheGoalPanel(tip, 230.0f, 32.0f);
    EXPECT_EQ(std::vector<int>({tip.Param1, tip.Param2, tip.Param3}), std::vector<int>({1, 1, -1}));
    EXPECT_EQ(std::vector<int>({tip.LabelColour.R, tip.LabelColour.G, tip.LabelColour.B}),
              std::vector<int>({0, 150, 220}));
    EXPECT_EQ(tip.LabelDropY, -1.0f);
    EXPECT_EQ(tip.Tag, "Goal");

    Player.InitNewLevelStats();
    display = FakeDisplay{Player};
    level.nearlyDone = false;
    // Nine is above the limit of five, so the nearly-done tip stays out of this half and only the
    // pointer to the gunk can come.
    Grid.IceTotal = 9;
    Grid.BugsTotal = 0;
    Player.CheckTarget(0, 1);
    EXPECT_EQ(level.bugsComplete, 1);
    EXPECT_EQ(TextsShown(), std::vector<std::string>({"Now clear the Gunk"}));
}

TEST_F(PlayerTest, TheNextGoalTipOnlyOnLevelsFiveToSevenAndOnlyWhileAGoalIsLeft) {
    struct Case {
        int level, ice, bugs, gunkFlag, bugsFlag;
        bool tip;
    };
    // Eight left of the other goal keeps the nearly-done tip away, so any tip counted is the
    // next-goal one. Levels 5 and 7 are the ends of its range, 4 and 8 lie just outside. In the
    // last two cases no goal is left to point at, yet the completion is still reported.
    for (const Case& c : {Case{5, 0, 8, 1, 0, true}, Case{7, 8, 0, 0, 1, true}, Case{4, 0, 8, 1, 0, false},
                          Case{8, 0, 8, 1, 0, false}, Case{8, 8, 0, 0, 1, false}, Case{6, 0, 0, 1, 0, false},
                          Case{6, 0, 0, 0, 1, false}}) {
        Player.InitNewLevelStats();
        display = FakeDisplay{Player};
        // The level state outlives each case, so reports from the last one must be cleared before
        // comparing with this case's flags.
        level.gunkComplete = level.bugsComplete = 0;
        Goals(c.level, c.ice, c.bugs);
        Player.CheckTarget(c.gunkFlag, c.bugsFlag);
        const std::string where =
            "level " + std::to_string(c.level) + ", " + std::to_string(c.ice) + "/" + std::to_string(c.bugs);
        EXPECT_EQ(level.gunkComplete, c.gunkFlag) << where;
        EXPECT_EQ(level.bugsComplete, c.bugsFlag) << where;
        EXPECT_EQ(display.added.size(), c.tip ? 1u : 0u) << where;
    }
}

TEST_F(PlayerTest, ClearingTheGunkTakesPrecedenceOverTheBugsInOneCall) {
    Goals(6, 0, 0);
    // Both flags in one call yield one report, for the gunk; the bugs' report is left out.
    Player.CheckTarget(1, 1);
    EXPECT_EQ(level.gunkComplete, 1);
    EXPECT_EQ(level.bugsComplete, 0);
}

TEST_F(PlayerTest, GoalsWorkWithoutAGameScreen) {
    // A second player on the same grid, but reporting to the empty level state. It uses the
    // fixture's display, so any tip it made would be seen there.
    TPlayer alone(NoLevelState(), Grid, testsupport::TestResources());
    alone.InitNewLevelStats();
    Goals(6, 0, 0);
    alone.CheckTarget(1, 0);
    EXPECT_EQ(alone.TargetMet, 1);
    // Three of each on level 6 would bring the nearly-done tip if a real level state were there to
    // keep the mark.
    Grid.IceTotal = 3;
    Grid.BugsTotal = 3;
    alone.TargetMet = 0;
    alone.CheckTarget(0, 0);
    EXPECT_TRUE(display.added.empty()) << "the nearly-done tip is shown once per level, kept by the screen";
}

// --- the level clock ---

TEST_F(PlayerTest, TheClockAdvancesByDeltaEachTick) {
    TimeLimitMs(60000.0f);
    // A quarter tick and then three full ones make 3.25, so the clock follows Delta and not the
    // number of calls.
    Delta = 0.25f;
    Player.Manage();
    Delta = 1.0f;
    Ticks(3);
    EXPECT_FLOAT_EQ(Player.LevelTimeTaken, 3.25f);
}

TEST_F(PlayerTest, TheClockStopsWhileThePlayerCannotAct) {
    struct Case {
        const char* what;
        int fade, gameMode, targetMet, alive;
    };
    // Each case sets one blocking condition and leaves the others open, so a failure names the
    // condition that was ignored.
    for (const Case& c : {Case{"a fade", 1, 0, 0, 1}, Case{"a power-up mode", 0, 2, 0, 1},
                          Case{"goals met", 0, 0, 1, 1}, Case{"a sequence", 0, 0, 0, 0}}) {
        Player.InitNewLevelStats();
        // 100 ms are 20 ticks, so 50 ticks would run well past the end if the clock moved.
        TimeLimitMs(100.0f); // would run out within the ticks below
        Game.GameFade.Active = c.fade;
        Grid.GameMode = c.gameMode;
        Player.TargetMet = c.targetMet;
        Player.Alive = c.alive;
        for (int i = 0; i < 50; ++i)
            Player.Manage();
        EXPECT_EQ(Player.LevelTimeTaken, 0.0f) << c.what;
        EXPECT_EQ(level.timeUp, 0) << c.what;
        EXPECT_EQ(display.beeps, 0) << c.what;
    }
    // The fade is a global, and the last cases must leave both settings as the fixture set them.
    Game.GameFade.Active = false;
    Grid.GameMode = 0;
}

TEST_F(PlayerTest, TheClockStopsDuringTheOutro) {
    level.outroRunning = true;
    ASSERT_TRUE(level.OutroRunning());
    TimeLimitMs(100.0f);
    Ticks(50);
    EXPECT_EQ(Player.LevelTimeTaken, 0.0f);
    EXPECT_EQ(level.timeUp, 0);
}

TEST_F(PlayerTest, TheLowTimeBeepSoundsOncePerWholeSecondOfTheLastTen) {
    // The seconds on show are rounded up: 10200 ms shows as 11, and only at 10000 does it turn to
    // 10.
    TimeLimitMs(10200.0f + 5.0f); // 10.2 s left after the first tick
    Player.Manage();
    ASSERT_FLOAT_EQ(Player.GetTimeLeftMs(), 10200.0f);
    EXPECT_EQ(display.beeps, 0) << "10.2 s shows as 11 s";
    EXPECT_EQ(Player.LastTimeTaken, 9999);

    // 39 ticks take off 195 ms and leave 10005, which still rounds up to 11. The one tick after
    // that reaches 10000 and sounds the first beep.
    Ticks(39); // 10.005 s left: still 11 s on show
    EXPECT_EQ(display.beeps, 0);
    Ticks(1);
    ASSERT_EQ(display.beeps, 1);
    EXPECT_FLOAT_EQ(display.beepLeftMs[0], 10000.0f);
    EXPECT_EQ(Player.LastTimeTaken, 10);

    // 2000 ticks are the last ten seconds. A beep falls on each whole second, and one more at 0,
    // on the tick the time runs out, so there are eleven in all.
    Ticks(2000);
    const std::vector<float> expected = {10000, 9000, 8000, 7000, 6000, 5000, 4000, 3000, 2000, 1000, 0};
    EXPECT_EQ(display.beepLeftMs, expected);
}

TEST_F(PlayerTest, TimeGivenBackAboveTenSecondsRearmsTheBeep) {
    TimeLimitMs(20000.0f);
    // 2200 of 4000 ticks are gone, which leaves 1800, or 9 s.
    Ticks(200 * 11); // 9 s left: beeps at 10 and 9
    EXPECT_EQ(display.beeps, 2);
    // Takes 1000 ticks off the time taken. After one more tick 1201 are gone, and 2799 * 5 = 13995
    // ms are left. Above ten seconds the last second counted goes back to 9999, without which
    // second 10 would not sound again.
    Player.IncreaseTime(5);
    Player.Manage(); // 13.995 s left
    EXPECT_EQ(Player.LastTimeTaken, 9999);
    EXPECT_EQ(display.beeps, 2);
    // 800 more ticks leave 9995 ms, which rounds up to 10. The clock passed 10000 one tick
    // earlier, so just one new beep has come.
    Ticks(200 * 4); // 10 s on show again
    EXPECT_EQ(display.beeps, 3);
    EXPECT_EQ(Player.LastTimeTaken, 10);
}

TEST_F(PlayerTest, TheLowTimeTipShowsOnceWhenThirtySecondsAreOnShow) {
    // Like the beep, the tip goes by the rounded seconds: 30005 ms shows as 31 and gives none, and
    // the next tick lands on 30000.
    TimeLimitMs(30000.0f + 10.0f);
    Player.Manage(); // 30.005 s: 31 on show
    EXPECT_TRUE(display.added.empty());
    Player.Manage();
    ASSERT_EQ(display.added.size(), 1u);
    // Two more seconds, to show that the tip does not come again while the time stays low.
    Ticks(400);
    ASSERT_EQ(display.added.size(), 1u);
    EXPECT_EQ(level.lowTime, 1);

    const TPlayerTip& tip = display.added[0];
    // Under the clock, in the screen's right column, pointing up at the time and still.
    EXPECT_EQ(tip.Image, "TipArrowUp");
    // Half of the 40 wide arrow and one pixel of margin in from the right edge of an 800 wide
    // screen: 779.
    EXPECT_FLOAT_EQ(tip.X, 800.0f - 1.0f - 20.0f);
    // Three pixels below the time bar's bottom at 450, plus half of the arrow's height of 60: 483.
    EXPECT_FLOAT_EQ(tip.Y, 450.0f + 3.0f + 30.0f);
    EXPECT_EQ(tip.Text, "Hurry, Doctor!");
    EXPECT_EQ(std::vector<int>({tip.Param1, tip.Param2, tip.Param3}), std::vector<int>({1, 1, 0}));
    EXPECT_EQ(std::vector<int>({tip.LabelColour.R, tip.LabelColour.G, tip.LabelColour.B}),
              std::vector<int>({255, 23, 0}));
    EXPECT_FLOAT_EQ(tip.LabelScale, 0.75f);
    EXPECT_EQ(tip.Tag, "LowTime");
}

TEST_F(PlayerTest, TimeUpStopsTheCountersEndsThePlayerThenStartsTheSequenceOnce) {
    // 20 ms are four ticks, so three leave time on the clock and the fourth brings it to zero and
    // ends the level.
    TimeLimitMs(20.0f);
    Ticks(3);
    EXPECT_EQ(level.timeUp, 0);
    // Drops what was logged so far, so the comparison below holds the calls of the last tick
    // alone.
    display.log.clear();
    Ticks(1);
    EXPECT_EQ(level.timeUp, 1);
    // Alive must already be 0 when the sequence starts, so that whatever runs from it finds a
    // player who can no longer act.
    EXPECT_EQ(aliveAtTimeUp, 0);
    EXPECT_EQ(display.log, std::vector<std::string>(
                               {"level ClearCounters", "display ClearCounters", "level StartTimeUp"}));
    // With Alive at 0 the clock stands still, which also keeps time up from starting a second
    // time.
    const float taken = Player.LevelTimeTaken;
    Ticks(100);
    EXPECT_EQ(level.timeUp, 1);
    EXPECT_EQ(Player.LevelTimeTaken, taken);
}

TEST_F(PlayerTest, TheRelaxedModeKeepsTheClockButGivesNoWarningsAndNoTimeUp) {
    Timed(0);
    TimeLimitMs(40000.0f);
    // A minute on a limit of 40 s passes the marks for the tip, the beeps and time up, yet only
    // the time taken moves.
    Ticks(200 * 60);
    EXPECT_FLOAT_EQ(Player.LevelTimeTaken, 200.0f * 60.0f);
    EXPECT_EQ(display.beeps, 0);
    EXPECT_TRUE(display.added.empty());
    EXPECT_EQ(level.lowTime, 0);
    EXPECT_EQ(level.timeUp, 0);
    EXPECT_EQ(Player.Alive, 1);
    EXPECT_EQ(Player.LastTimeTaken, 9999);
}

TEST_F(PlayerTest, TimeUpWithoutAGameScreenStillEndsThePlayer) {
    TPlayer alone(NoLevelState(), Grid, testsupport::TestResources());
    alone.InitNewLevelStats();
    // One tick's worth of time. The second Manage shows that a player already ended can go on
    // being ticked.
    TimeLimitMs(5.0f);
    alone.Manage();
    alone.Manage();
    EXPECT_EQ(alone.Alive, 0);
    EXPECT_TRUE(display.added.empty());
}

TEST_F(PlayerTest, WithoutAHeadsUpDisplayTheBeepPlaysOnTheBoardsChannels) {
    // The backend is shared by the whole process, so it is created only if no earlier test has
    // done so.
    if (!plat::hasBackend()) plat::setBackend(plat::createHeadlessBackend());
    plat::Mixer& mixer = plat::backend().mixer();
    const testsupport::TScratchDir scratch;
    const std::filesystem::path& folder = scratch.path();
    WriteWav(folder / "tick.wav", 1000.0);
    // Puts a bank of its own into the shared resources for this test. `Restore` has to run before
    // the end so that later tests find the former one.
    testsupport::TSoundBankInPlace own{resources};
    TSoundBank& bank = own.Bank();
    bank.SetPath(folder.string());
    bank.Load("tick", 1.0f, 1.0f, "time low tick", 0);
    own.Install();
    Grid.Channels = TChannelArray::Create(16);
    Game.Audio.Sound = 1;
    Game.Audio.SoundVolume = 100;
    // Silences whatever earlier tests left playing, so that the voice count below is the beep's
    // alone.
    mixer.stopAll();
    testsupport::TFakeBoardEffects listener;
    listener.Install();
    // A reference into the listener, which lives to the end of the test, so the list can still be
    // read after the listener is uninstalled.
    const std::vector<std::string>& heard = listener.sounds;
    SetPlayerDisplay(nullptr);

    // The first tick leaves exactly 10000 ms, so the beep comes at once.
    TimeLimitMs(10000.0f + 5.0f);
    Ticks(1);
    // Counted before the sounds are stopped below. The checks wait until everything is restored.
    const int voices = mixer.voiceCount();
    testsupport::TFakeBoardEffects::Uninstall();
    Grid.KillSounds();
    mixer.stopAll();
    own.Restore();

    EXPECT_EQ(voices, 1);
    EXPECT_EQ(heard, std::vector<std::string>({"time low tick"})) << "the board's listeners hear it too";
    EXPECT_EQ(PlayerDisplay().ImageWidth("TipArrowRight"), 0.0f) << "no picture loaded";
}

TEST_F(PlayerTest, WithoutTheBoardsChannelsOrTheSoundTheBeepIsSilent) {
    SetPlayerDisplay(nullptr);
    // A bank with nothing loaded, so the beep finds no sound to play even though the board has its
    // channels.
    testsupport::TSoundBankInPlace empty{resources};
    empty.Install();
    Grid.Channels = TChannelArray::Create(16);
    TimeLimitMs(10000.0f + 5.0f);
    EXPECT_NO_THROW(Ticks(1));
    Grid.KillSounds();
    empty.Restore();
    // The second is counted although nothing was heard, so the warning's state does not depend on
    // the sound.
    EXPECT_EQ(Player.LastTimeTaken, 10);
}

// --- the board's tally ---

TEST_F(PlayerTest, TheBoardsTallyIsTakenOnceAndAddsToTheLevelResultsBonuses) {
    // Filled by position: the score of 120 comes first, the 4 tiles and the combo of 3 last.
    Grid.Tally = {120, 1, 2, 1, 1, 4, 3};
    Player.SyncFromBoard();
    // A second sync with nothing new on the board must add nothing, or the 120 points would be
    // counted twice.
    Player.SyncFromBoard();
    Player.IncreaseScore(1000);
    EXPECT_EQ(Player.LevelScore, 1120);
    EXPECT_EQ(Player.WildcardsUsed, 1);
    EXPECT_EQ(Player.Match4s, 2);
    EXPECT_EQ(Player.Match4Bonuses, 1);
    EXPECT_EQ(Player.Match5s, 1);
    EXPECT_EQ(Player.TilesRemoved, 4);
    EXPECT_EQ(Player.BiggestCombo, 3);

    // Only what came since the last sync is added: 1120 + 30 = 1150 points and 4 + 1 = 5 tiles.
    Grid.Tally.LevelScore += 30;
    Grid.Tally.TilesRemoved += 1;
    Player.SyncFromBoard();
    EXPECT_EQ(Player.LevelScore, 1150);
    EXPECT_EQ(Player.TilesRemoved, 5);
}

TEST_F(PlayerTest, TheBiggestComboIsTheLongestCascadeNotASum) {
    for (const auto& [tally, expected] :
         {std::pair{4, 4}, std::pair{2, 4}, std::pair{4, 4}, std::pair{6, 6}}) {
        // The player keeps the maximum: after a 4, a cascade of 2 leaves it at 4, another 4 does
        // not make 8, and only the 6 raises it.
        Grid.Tally.BiggestCombo = std::max(Grid.Tally.BiggestCombo, tally); // as the board's gravity keeps it
        Player.SyncFromBoard();
        EXPECT_EQ(Player.BiggestCombo, expected);
    }
}

TEST_F(PlayerTest, PointsTheBoardScoresReachThePlayerOnce) {
    ShowMatchScore(Grid, -1, -1, 3, 1, 0, 0); // a special piece: 10 points
    ShowMatchScore(Grid, -1, -1, 3, 1, 0, 0);
    // Two pieces of 10 points wait in the board's tally until the first sync. The second finds
    // nothing left to add.
    Player.SyncFromBoard();
    Player.SyncFromBoard();
    EXPECT_EQ(Player.LevelScore, 20);
}

// --- the board's host in level play ---

TEST_F(PlayerTest, TheLevelPlayHostPassesTheBoardsReportsToThePlayer) {
    // From here the global `BoardHost()` is this session's, so calls made the way the board makes
    // them land in this player.
    session.InstallBoardHost();
    BoardHost().IncreaseKills(3);
    BoardHost().IncreaseKills2(1);
    EXPECT_EQ(Player.LevelKills, 3);
    EXPECT_EQ(Player.BugsKilled, 1);

    Grid.IceTotal = 0;
    Grid.BugsTotal = 0;
    BoardHost().CheckTarget(0, 1);
    EXPECT_EQ(Player.TargetMet, 1);
    EXPECT_EQ(level.bugsComplete, 1);
}

TEST_F(PlayerTest, RemovingTheLastGunkOnTheBoardMeetsTheTarget) {
    session.InstallBoardHost();
    TCell* cell = Grid.Cells.Make(0, 0);
    // The cell and the grid's total must agree: this is the one piece of gunk that the total
    // counts.
    cell->ice = 1;
    Grid.IceTotal = 1;
    Grid.BugsTotal = 0;
    // Taking the last gunk reports to the host, which checks the target. The tile count travels in
    // the tally instead, so it reaches the player only with the sync.
    Grid.RemoveIce(0, 0);
    Player.SyncFromBoard();
    Grid.Cells.ReleaseAll();
    EXPECT_EQ(Player.TilesRemoved, 1);
    EXPECT_EQ(Player.TargetMet, 1);
    EXPECT_EQ(level.gunkComplete, 1);
}

TEST_F(PlayerTest, TheLevelPlayHostAnswersFromTheProgressAndTheScreen) {
    session.InstallBoardHost();
    EXPECT_FALSE(BoardHost().TestingLevel());
    // The host looks the answer up on each call, so a change in the progress shows without
    // installing it again.
    PlainPlayProgress().Testing = 1;
    EXPECT_TRUE(BoardHost().TestingLevel());
    EXPECT_FALSE(BoardHost().BugExplosionRunning());
    level.bugExplosionRunning = true; // from the blow-up of the bugs left after the bug goal on
    EXPECT_TRUE(BoardHost().BugExplosionRunning());
    level.bugExplosionRunning = false;
    EXPECT_FALSE(BoardHost().OutroRunning());
    level.outroRunning = true;
    EXPECT_TRUE(BoardHost().OutroRunning());
    // Making a session is enough to put its host on the board. The fixture's level still has its
    // outro running, so the answer of false can only come from the new session's empty level.
    const TLevelSession alone(NoLevelState(), testsupport::TestResources());
    EXPECT_FALSE(BoardHost().OutroRunning()) << "a session on no level answers no outro";
}

// A session's player and host report to the level state the session was made with, from
// its making to its going; a session going leaves the others as they are.
TEST_F(PlayerTest, ThePlayerAndTheHostReportToTheirSessionsLevelUntilItGoes) {
    session.InstallBoardHost();
    Goals(6, 0, 0);
    testsupport::TFakeLevelState otherLevel;
    otherLevel.bugExplosionRunning = true;
    // Held by pointer so that the session can be ended in the middle of the test.
    auto other = std::make_unique<TLevelSession>(otherLevel, testsupport::TestResources());
    // Each session has its own grid, so the goals set above for the fixture's do not reach this
    // one.
    other->Grid.IceTotal = 0;
    other->Grid.BugsTotal = 0;
    other->Player.CheckTarget(true, false);
    EXPECT_EQ(otherLevel.gunkComplete, 1) << "a new session's player reports to its own level";
    EXPECT_EQ(level.gunkComplete, 0) << "a new session's player reported to another's level";
    EXPECT_TRUE(BoardHost().BugExplosionRunning()) << "the newest session's host is the board's";
    other.reset();
    EXPECT_FALSE(BoardHost().BugExplosionRunning()) << "a session going left its host behind";
    Player.CheckTarget(true, false);
    EXPECT_EQ(level.gunkComplete, 1) << "a session going took another's player along";
    EXPECT_EQ(otherLevel.gunkComplete, 1);
    // A session that goes does not hand the board back to the earlier one, so the remaining
    // session installs its host again before its level can answer.
    session.InstallBoardHost();
    level.bugExplosionRunning = true;
    EXPECT_TRUE(BoardHost().BugExplosionRunning());
}

} // namespace
