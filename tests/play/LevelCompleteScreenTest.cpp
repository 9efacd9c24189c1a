// The level result on the game screen: the bonuses and the cash, the bests it shows, the
// reveal of its table, skipping it, and where the panel leads once it has gone.
#include <algorithm>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "board/GameGrid.h"
#include "play/LevelCompleteScreen.h"

namespace {

using screentest::ScreenTest;

// Runs the result on a real game screen, with a progress object that keeps the wins and counts the
// saves. Some tests call UpdateProfile and CreateStats directly to check figures; the others win a
// level and follow the panel through its slide, its reveal and its way out.
class ResultTest : public ScreenTest {
  protected:
    TLevelCompleteScreen& result() { return screen->LevelCompleteScreen; }
    // A level won at once: its outro runs and the result opens.
    void WinLevel() {
        // Returns as soon as the result is active, while its panel is still sliding up. Tests that
        // need it at rest call PanelInPlace next. What the win should record, such as a new best,
        // must be set in progress before this call.
        WriteLevel({"?????", "?????", "?????", "?????", "?????"});
        Enter();
        PastIntro();
        ASSERT_EQ(Grid().StartLevelEnd(), 1);
        for (int i = 0; i < 2000 && !result().Active; ++i)
            Tick();
        ASSERT_TRUE(result().Active);
    }
    void PanelInPlace() {
        // Waits at most 200 ticks, one second, so a panel that never stops fails the test instead
        // of hanging it.
        for (int i = 0; i < 200 && result().Moving(); ++i)
            Tick();
        ASSERT_FALSE(result().Moving());
    }
    void ClickAnywhere() {
        Push(plat::Event::MouseMove, 0, 700.0f, 60.0f);
        Push(plat::Event::MouseDown, 1, 700.0f, 60.0f);
        Push(plat::Event::MouseUp, 1, 700.0f, 60.0f);
        Tick();
    }
    void PressEsc() {
        plat::Event ev;
        ev.type = plat::Event::KeyDown;
        ev.key = 27;
        headless->pushEvent(ev);
        Tick();
    }
    // How often the game screen's frame draws the picture.
    int Drawn(const TGameImagePtr& picture) {
        // Draws one frame outside the ticks and counts the draws that use this very image. A null
        // picture counts as not drawn, so a picture that has not been loaded gives 0.
        plat::Renderer& r = plat::backend().renderer();
        r.setRecording(true);
        r.clearRecords();
        screen->Draw();
        const std::vector<plat::DrawRecord> records = r.records();
        r.setRecording(false);
        return int(std::count_if(records.begin(), records.end(), [&](const plat::DrawRecord& d) {
            return picture && d.image == picture->image.get();
        }));
    }
    // A row's animation is Active once it has begun and Finished once it has run out; the reveal
    // tests tell the order of the rows from these two.
    bool RowDone(int row) { return result().StatAnims[std::size_t(row)]->Finished != 0; }
    bool RowStarted(int row) { return result().StatAnims[std::size_t(row)]->Active != 0; }
    std::string Value(int row) {
        const TLevelEndStat* cell = result().Col2Stats[std::size_t(row)].get();
        // A missing cell gives a text of its own, so a comparison fails readably instead of
        // through a null pointer.
        return cell ? cell->Text : "<none>";
    }
};

// Ticks of a time in milliseconds at 200 ticks a second.
float TicksOf(float ms) {
    // One tick is 5 ms, so three minutes, 180000 ms, are 36000 ticks.
    return ms / 5.0f;
}

TEST_F(ResultTest, TheBonusesAreTenPointsASecondLeftAndAHundredAComboStep) {
    struct Case {
        const char* name;
        float limitMs, takenMs;
        int combo;
        float timeLeft;
        int timeBonus, comboBonus;
    };
    // The time left is rounded up to whole seconds and is not allowed below zero. 180000 - 96600 =
    // 83400 ms becomes 84 s, worth 840 points; 5 ms, a single tick, still counts as a second and
    // gives 10. A combo of 4 adds 400.
    const Case cases[] = {
        {"83.4 s left, combo 4", 180000.0f, 96600.0f, 4, 84000.0f, 840, 400},
        {"no time left, no combo", 180000.0f, 180000.0f, 0, 0.0f, 0, 0},
        {"over the limit (relaxed)", 60000.0f, 75000.0f, 1, 0.0f, 0, 100},
        {"a millisecond left is a second", 60000.0f, 59995.0f, 2, 1000.0f, 10, 200},
        {"the longest limit untouched", 99.0f * 60000.0f, 0.0f, 9, 99.0f * 60000.0f, 59400, 900},
    };
    WriteLevel({"???", "???", "???"});
    Enter();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Grid().TimeLimit = TicksOf(c.limitMs);
        Player().LevelTimeTaken = TicksOf(c.takenMs);
        Player().BiggestCombo = c.combo;
        // Set anew for each case, because UpdateProfile adds the bonuses to this score.
        Player().LevelScore = 1000;
        result().UpdateProfile(Session());
        EXPECT_EQ(result().LevelTimeLeft, c.timeLeft);
        EXPECT_EQ(result().TimeBonus, c.timeBonus);
        EXPECT_EQ(result().ComboBonus, c.comboBonus);
        EXPECT_EQ(Player().LevelScore, 1000 + c.timeBonus + c.comboBonus);
        // Asserted, since the checks below read the last element of the list.
        ASSERT_FALSE(progress.Wins.empty());
        EXPECT_EQ(progress.Wins.back().Score, Player().LevelScore) << "the win is recorded with its bonuses";
        EXPECT_EQ(progress.Wins.back().TimeTakenMs, int(c.takenMs));
        EXPECT_EQ(progress.Wins.back().Level, TestSlot);
    }
}

TEST_F(ResultTest, TheCashIsTenForEachGunkAndBugFiftyForEachCoinAndTheGrant) {
    WriteLevel({"???", "???", "???"});
    Enter();
    for (const int grant : {0, 75}) {
        Grid().IceGoal = 12;
        Grid().BugsGoal = 6;
        Player().CoinsCollected = 3;
        Player().LevelCashBonus = grant;
        result().UpdateProfile(Session());
        // (12 + 6) x 10 for gunk and bugs and 3 x 50 for coins make 330; the grant is added as it
        // is, so 75 gives 405.
        EXPECT_EQ(result().LevelCash, 330 + grant);
        EXPECT_EQ(progress.Wins.back().Cash, 330 + grant);
    }
}

TEST_F(ResultTest, TheBestsShownAreThoseBeforeTheWinWithBadgesForNewOnes) {
    struct Case {
        const char* name;
        int testing;
        TLevelWinRecord record;
        const char *timeText, *scoreText, *timeLabel, *scoreLabel;
        bool timeBadge, scoreBadge;
    };
    const TLevelBest before{5000, "Ann", 83000, "Bob"};
    // In each record the first flag marks a new best score and the second a new best time. A
    // changed best turns its label to Previous and earns a badge, while the text keeps the value
    // from before: 83000 ms reads 1:23. Test play shows None even though the record holds bests.
    const Case cases[] = {
        {"first win",
         0,
         {{}, true, true, false},
         "None",
         "None",
         "Previous Best Time",
         "Previous Best Score",
         true,
         true},
        {"a better score",
         0,
         {before, true, false, false},
         "1:23 (Dr. Bob)",
         "5000 (Dr. Ann)",
         "Best Time",
         "Previous Best Score",
         false,
         true},
        {"no new best",
         0,
         {before, false, false, false},
         "1:23 (Dr. Bob)",
         "5000 (Dr. Ann)",
         "Best Time",
         "Best Score",
         false,
         false},
        {"test play",
         1,
         {before, false, false, false},
         "None",
         "None",
         "Best Time",
         "Best Score",
         false,
         false},
    };
    WriteLevel({"???", "???", "???"});
    Enter();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        progress.Testing = c.testing;
        progress.Record = c.record;
        // The order matters: UpdateProfile works out the texts and figures, and CreateStats then
        // builds the table's cells from them.
        result().UpdateProfile(Session());
        result().CreateStats();
        EXPECT_EQ(result().BestTimeText, c.timeText);
        EXPECT_EQ(result().BestScoreText, c.scoreText);
        EXPECT_EQ(Value(14), c.timeText);
        EXPECT_EQ(Value(15), c.scoreText);
        EXPECT_EQ(result().Col1Stats[14]->Text, c.timeLabel);
        EXPECT_EQ(result().Col1Stats[15]->Text, c.scoreLabel);
        // The time's badge sits in row 0 beside the time it crowns, whereas the score's badge has
        // row 16 to itself.
        EXPECT_EQ(result().Col3Stats[0] != nullptr, c.timeBadge);
        EXPECT_EQ(result().Col3Stats[16] != nullptr, c.scoreBadge);
    }
}

// Walks through the whole reveal without input. The win is recorded as soon as the result opens,
// but the save waits until the panel is in place. Rows 0 to 4 then appear, the score counts up,
// rows 5 to 9 follow, and the rest come after them.
TEST_F(ResultTest, ThePanelSlidesUpSavesOnceInPlaceAndRevealsItsTableRowByRow) {
    WinLevel();
    EXPECT_GT(result().GetTopY(), 500.0f) << "the panel starts below the screen";
    ASSERT_NE(result().OKButton(), nullptr);
    EXPECT_EQ(result().OKButton()->Active, 0);
    EXPECT_EQ(progress.ResultSaves, 0);
    EXPECT_EQ(progress.Wins.size(), 1u);
    PanelInPlace();
    EXPECT_EQ(result().GetTopY(), 0.0f);
    EXPECT_EQ(progress.ResultSaves, 1);
    EXPECT_EQ(result().OKButton()->Active, 1);
    for (int row = 0; row < TLevelCompleteScreen::MAX_STATS; ++row)
        EXPECT_EQ(RowStarted(row), row <= 4) << "row " << row;

    // The score counts up once row 4 has appeared.
    int ticks = 0;
    // The counter runs on through the later loops, so 1000, 2000 and 5000 are limits for the
    // waiting as a whole and not for each loop.
    while (!result().StatsCount1->Active && ticks++ < 1000)
        Tick();
    ASSERT_TRUE(RowDone(4));
    EXPECT_LT(std::stoi(Value(4)), Player().LevelScore / 10) << "the count starts near 0";
    // 120 ticks are 600 ms, meant to land inside the count: the value must have left zero without
    // having reached the score.
    Ticks(120);
    const int halfway = std::stoi(Value(4));
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, Player().LevelScore);
    EXPECT_FALSE(RowStarted(5)) << "the cash waits for the score";
    while (result().StatsCount1->Active && ticks++ < 2000)
        Tick();
    EXPECT_EQ(Value(4), std::to_string(Player().LevelScore));
    // Without a new best score, the next rows follow the count at once.
    EXPECT_FALSE(RowStarted(16));
    EXPECT_TRUE(RowStarted(5));
    EXPECT_TRUE(RowStarted(9));
    EXPECT_FALSE(RowStarted(10));

    while (result().Animating && ticks++ < 5000)
        Tick();
    EXPECT_EQ(result().Animating, 0);
    // Row 16 is left out, as it starts only for a new best score.
    for (int row = 0; row <= 15; ++row)
        EXPECT_TRUE(RowDone(row)) << "row " << row;
    EXPECT_EQ(Value(9), "$" + std::to_string(result().LevelCash));
    EXPECT_EQ(progress.ResultSaves, 1);
    EXPECT_FALSE(Game.Fading()) << "the result waits for the player";
}

TEST_F(ResultTest, ThePanelCoversTheDisplayWhichIsNotDrawnUnderIt) {
    WriteLevel({"?????", "?????", "?????", "?????", "?????"});
    Enter();
    PastIntro();
    ASSERT_NE(HUD(), nullptr);
    // The level is won by hand here, not through WinLevel, because the display must first be seen
    // drawn on its own before the outro begins.
    EXPECT_EQ(Drawn(HUD()->GoalPanel), 1);
    EXPECT_EQ(Drawn(result().PanelImage), 0);
    ASSERT_EQ(Grid().StartLevelEnd(), 1);
    for (int i = 0; i < 2000 && !result().Active; ++i)
        Tick();
    PanelInPlace();
    EXPECT_EQ(Drawn(HUD()->GoalPanel), 0);
    EXPECT_EQ(Drawn(result().PanelImage), 1);
}

// The best time's badge is taller than its row: it stands right of the time bonus in the
// row under it as well as of the time it crowns, whatever their widths.
TEST_F(ResultTest, TheBestTimesBadgeStandsClearOfTheTimeBonusBelowIt) {
    if (screentest::BuiltDataPrefix().empty()) GTEST_SKIP() << "no built data set (its font is needed)";
    std::string error;
    ASSERT_TRUE(UseGameSmallFont(error)) << error;
    // Both flags are set before the win, so that the time's badge exists to be measured.
    progress.Record = {{}, true, true, false};
    WinLevel();
    // From one digit to six, so that the bonus is at times narrow and at times wide beside the
    // time in the row above.
    for (const int bonus : {0, 1790, 123456}) {
        SCOPED_TRACE(bonus);
        result().TimeBonus = bonus;
        result().CreateStats();
        // Fetched again after each CreateStats, which makes the cells anew.
        const TLevelEndStat* badge = result().Col3Stats[0].get();
        const TLevelEndStat* time = result().Col2Stats[0].get();
        const TLevelEndStat* below = result().Col3Stats[1].get();
        ASSERT_TRUE(badge && time && below);
        // Without a measurable text the two distances below would prove nothing.
        EXPECT_GT(below->TextWidth(), 0.0f);
        EXPECT_GE(badge->x, below->x + below->TextWidth() + 10.0f);
        EXPECT_GE(badge->x, time->x + time->TextWidth() + 10.0f);
    }
}

TEST_F(ResultTest, ANewBestScoreShowsItsBadgeBetweenTheScoreAndTheCash) {
    progress.Record.BestScoreChanged = true;
    WinLevel();
    PanelInPlace();
    int ticks = 0;
    // The badge's row takes its turn after the score has finished counting, and the cash rows wait
    // until the badge is done.
    while (!RowStarted(16) && ticks++ < 2000)
        Tick();
    ASSERT_TRUE(RowStarted(16));
    EXPECT_FALSE(result().StatsCount1->Active);
    EXPECT_FALSE(RowStarted(5));
    while (!RowDone(16) && ticks++ < 2000)
        Tick();
    EXPECT_TRUE(RowStarted(5));
}

TEST_F(ResultTest, AClickSkipsTheRevealAndTheNextSendsThePanelAwayToTheOffice) {
    WinLevel();
    ClickAnywhere(); // while the panel slides: nothing
    EXPECT_TRUE(result().Moving());
    PanelInPlace();
    EXPECT_EQ(result().Animating, 1);
    ClickAnywhere();
    // One click completes the whole reveal: the rows are finished and both counted values jump to
    // their final figures. The same click must not also send the panel away.
    EXPECT_EQ(result().Animating, 0);
    for (int row = 0; row <= 15; ++row)
        EXPECT_TRUE(RowDone(row)) << "row " << row;
    EXPECT_EQ(Value(4), std::to_string(Player().LevelScore));
    EXPECT_EQ(Value(9), "$" + std::to_string(result().LevelCash));
    EXPECT_FALSE(result().Moving());

    ClickAnywhere();
    // The button goes inactive as soon as the panel leaves, and the fade to the office begins only
    // once the panel is below the screen.
    EXPECT_TRUE(result().Moving());
    EXPECT_EQ(result().OKButton()->Active, 0);
    for (int i = 0; i < 200 && !Game.Fading(); ++i)
        Tick();
    EXPECT_GT(result().GetTopY(), 500.0f) << "the panel has gone below the screen";
    ASSERT_TRUE(Game.Fading());
    EXPECT_EQ(Game.DestinationTScreen, &office);
    while (Game.Fading())
        Tick();
    EXPECT_EQ(Game.CurrentTScreen, &office);
    EXPECT_EQ(office.starts, 1);
    // Skipping and leaving must neither record the win again nor save it a second time.
    EXPECT_EQ(progress.Wins.size(), 1u);
    EXPECT_EQ(progress.ResultSaves, 1);
}

TEST_F(ResultTest, EscSkipsAndSendsThePanelAwayInsteadOfLeavingTheLevel) {
    WinLevel();
    PanelInPlace();
    // The first press only ends the reveal; the second rolls the panel down. The game screen
    // beneath must not act on either.
    PressEsc();
    EXPECT_EQ(result().Animating, 0);
    EXPECT_FALSE(Game.Fading()) << "Esc does not leave for the title under the result";
    PressEsc();
    EXPECT_TRUE(result().Moving());
    for (int i = 0; i < 200 && !Game.Fading(); ++i)
        Tick();
    EXPECT_EQ(Game.DestinationTScreen, &office);
}

TEST_F(ResultTest, WithoutAScreenAfterTheLevelTheTitleServesAndWithoutEitherTheResultStays) {
    for (const bool title : {true, false}) {
        SCOPED_TRACE(title ? "title" : "neither");
        WinLevel();
        // Changed while the result is already open, so the way out has to be looked up when the
        // panel leaves and not when the level is won.
        progress.AfterLevel = nullptr;
        if (!title) progress.Title = nullptr;
        PanelInPlace();
        result().StopAllAnims();
        result().RollUp();
        Ticks(100);
        // The loop's flag hides the fixture's title screen, hence this->title in the next line.
        // With neither screen to go to, no fade may start.
        EXPECT_EQ(Game.Fading(), title);
        EXPECT_EQ(Game.DestinationTScreen, title ? &this->title : nullptr);
        while (Game.Fading())
            Tick();
        // Cleared because the second round expects no destination, and one left by the first would
        // be taken for its own.
        Game.DestinationTScreen = nullptr;
        progress.AfterLevel = &office;
        progress.Title = &this->title;
    }
}

TEST_F(ResultTest, TheResultsTuneIsSwitchedToOnlyWhenItWasLoaded) {
    // The music was off when the level loaded, so the result has no tune; turned on since,
    // the level's own tune is kept rather than switched to nothing.
    WriteLevel({"?????", "?????", "?????", "?????", "?????"});
    Enter();
    PastIntro();
    const std::string tune = Game.Audio.MusicFileName;
    // The case rests on this: with a tune loaded the switch would be right, and the test would
    // prove nothing.
    ASSERT_EQ(result().PrecachedMusic, nullptr);
    Game.Audio.Music = 1;
    ASSERT_EQ(Grid().StartLevelEnd(), 1);
    for (int i = 0; i < 2000 && !result().Active; ++i)
        Tick();
    ASSERT_TRUE(result().Active);
    EXPECT_EQ(Game.Audio.MusicFileName, tune);
    // The audio settings belong to the shared game, so the music is turned off again for the tests
    // that follow.
    Game.Audio.Music = 0;
}

} // namespace
