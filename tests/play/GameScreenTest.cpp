// The game screen: the level start and its fatal end, the background, the tune, the
// order of the tick, and the level's sequences.
#include <algorithm>
#include <map>

#include "ScreenFixture.h"
#include "board/Cell.h"
#include "board/Gem.h"

namespace {

using screentest::ScreenTest;

// The deal gives up after a hundred fills (the board's deal tests count them); the
// level start reports the level and ends the game.
TEST_F(ScreenTest, ALevelWhoseFixedPiecesMakeARunEndsWithTheFatalReport) {
    // The top row is fixed as three equal pieces, so whatever the random cells receive, a run is
    // already there and no fill can be accepted.
    WriteLevel({"aaa", "???", "???"});
    screen->Load();
    EXPECT_THROW(screen->StartLevel(), boardtest::FatalReport);
    EXPECT_EQ(reports.LastMessage(), "Sorry, there appears to be a problem loading level \"Test Level\"");
}

TEST_F(ScreenTest, ALevelWithFewerThanThreeGemKindsIsReportedInsteadOfFilledForEver) {
    // The last two arguments leave the level with two kinds of gem only. The test would hang
    // instead of failing if the deal kept filling without a limit.
    WriteLevel({"????", "????", "????"}, {}, 0, 180, "1,2", "50,50");
    screen->Load();
    EXPECT_THROW(screen->StartLevel(), boardtest::FatalReport);
    EXPECT_EQ(reports.LastMessage(), "Sorry, there appears to be a problem loading level \"Test Level\"");
}

TEST_F(ScreenTest, ALevelNumberOutsideTheCampaignIsReported) {
    WriteLevel({"???", "???", "???"});
    // This is one past the last level that was read. It is set before the load and the start, so
    // that both work with the bad number.
    progress.Level = LevelsRead + 1;
    screen->Load();
    EXPECT_THROW(screen->StartLevel(), boardtest::FatalReport);
    EXPECT_NE(reports.LastMessage().find("problem loading level"), std::string::npos);
}

TEST_F(ScreenTest, ALevelStartsWithAMoveAndWithoutAReadyRun) {
    WriteLevel({"?????", "?????", "?????", "?????", "?????"});
    // The deal is random, so thirty seeds are tried, and the seed goes into the message to let a
    // failing board be dealt again. Each round loads the screen afresh and kills it at the end.
    for (unsigned seed = 1; seed <= 30; ++seed) {
        random.Seed(seed);
        screen->Load();
        ASSERT_EQ(screen->StartLevel(), 1);
        // NoMoreMoves answers 0 when a move exists, so 0 is the good result here.
        EXPECT_EQ(Grid().NoMoreMoves(0), 0) << "seed " << seed;
        // The scan is run by hand to count the runs on the fresh board, without counting them as a
        // combo. ClearMatches then takes the scan's marks away before the screen is used further.
        Grid().CheckMatches({.CountCombo = false});
        EXPECT_EQ(Grid().TotalMatches, 0) << "seed " << seed;
        Grid().ClearMatches();
        EXPECT_TRUE(screen->IntroRunning());
        screen->Kill();
    }
}

TEST_F(ScreenTest, BackgroundFilesAreNumberedWithTwoDigits) {
    WriteLevel({"???", "???", "???"});
    screen->Load();
    screen->LoadLevel();
    // One-digit numbers need a leading zero, while 12 shows that a number already two digits long
    // gets none.
    for (const auto& [background, file] : std::map<int, std::string>{
             {1, "backgrounds/bg01.png"}, {7, "backgrounds/bg07.png"}, {12, "backgrounds/bg12.png"}}) {
        Grid().Background = background;
        EXPECT_EQ(screen->GetBackgroundFileName(), file);
    }
}

TEST_F(ScreenTest, ALevelWithoutABackgroundIsDrawnOnBlack) {
    WriteLevel({"???", "???", "???"}, {}, 0);
    Enter();
    plat::Renderer& r = plat::backend().renderer();
    // Recording starts after the screen has been entered and the records are emptied, so the first
    // record is the first thing Draw itself does. The check for an empty list has to stop the
    // test, because front() on an empty vector is undefined.
    r.setRecording(true);
    r.clearRecords();
    screen->Draw();
    ASSERT_FALSE(r.records().empty());
    const plat::DrawRecord& first = r.records().front();
    EXPECT_EQ(first.kind, plat::DrawRecord::Clear);
    EXPECT_EQ(first.state.r + first.state.g + first.state.b, 0);
    r.setRecording(false);
}

TEST_F(ScreenTest, ALevelBackgroundIsDrawnSolidUnderEverything) {
    const std::string data = screentest::BuiltDataPrefix();
    // The picture comes from the built data set, so without one there is nothing to draw and the
    // test is skipped, not failed.
    if (data.empty()) GTEST_SKIP() << "no built data set";
    WriteLevel({"???", "???", "???"}, {}, 3);
    // The path has to be set before the screen is entered, as the picture must be there straight
    // afterwards.
    Game.ImagePath = data + "Data/graphics/";
    Enter();
    ASSERT_TRUE(screen->Image);
    plat::Renderer& r = plat::backend().renderer();
    r.setRecording(true);
    r.clearRecords();
    screen->Draw();
    ASSERT_FALSE(r.records().empty());
    const plat::DrawRecord& first = r.records().front();
    EXPECT_EQ(first.kind, plat::DrawRecord::ImageFrame);
    EXPECT_EQ(first.image, screen->Image.get());
    EXPECT_EQ(first.state.blend, plat::Blend::Solid);
    r.setRecording(false);
}

TEST_F(ScreenTest, EachLevelPlaysItsTuneInTurn) {
    // Five tunes go round, which fits (level - 1) % 5 + 1: level 6 gives 5 % 5 + 1 = 1, and level
    // 10 gives 9 % 5 + 1 = 5. The pairs sit on both sides of the wrap.
    for (const auto& [level, tune] : std::map<int, std::string>{
             {1, "game1.ogg"}, {5, "game5.ogg"}, {6, "game1.ogg"}, {7, "game2.ogg"}, {10, "game5.ogg"}}) {
        progress.Level = level;
        screen->LoadMusic();
        EXPECT_EQ(Game.Audio.MusicFileName, tune) << "level " << level;
    }
}

TEST_F(ScreenTest, TheMenuButtonSitsAtItsPlaceAndOpensTheInGameMenuAfterTheIntro) {
    WriteLevel({"???", "???", "???"});
    Enter();
    EXPECT_TRUE(Game.IgnoreEscapeKey) << "Esc is the screen's own";
    TButton* menu = screen->Menu->FindButton("Menu");
    ASSERT_NE(menu, nullptr);
    EXPECT_FLOAT_EQ(menu->x, float(TGameScreen::MENU_X));
    EXPECT_FLOAT_EQ(menu->y, float(TGameScreen::MENU_Y));
    EXPECT_EQ(screen->Menu->FindButton("Done")->Active, 0);
    // During the intro the button does nothing.
    Push(plat::Event::MouseMove, 0, 20, 130);
    Push(plat::Event::MouseDown, 1, 20, 130);
    Push(plat::Event::MouseUp, 1, 20, 130);
    Tick();
    EXPECT_FALSE(screen->InGameMenu.Active);
    PastIntro();
    // The same click is repeated without another move, since the pointer was left at 20,130. Only
    // the end of the intro differs between the two tries.
    Push(plat::Event::MouseDown, 1, 20, 130);
    Push(plat::Event::MouseUp, 1, 20, 130);
    Tick();
    EXPECT_TRUE(screen->InGameMenu.Active);
    EXPECT_FALSE(Game.Fading()) << "the level is paused, not left";
    EXPECT_EQ(Grid().Mode, 0); // the click did not reach the board
}

// --- the order of the tick ---

TEST_F(ScreenTest, DuringTheIntroNeitherTheClockNorTheBoardRuns) {
    WriteLevel({"????", "????", "????", "????"});
    Enter();
    ASSERT_TRUE(screen->IntroRunning());
    ClickCell(1, 1);
    // Mode stays 0 while no piece is picked. The same click after the intro turns it to 1 and puts
    // the picked column in cx, which proves that the click was aimed well and that the intro alone
    // held it back.
    EXPECT_EQ(Grid().Mode, 0);
    EXPECT_EQ(Player().LevelTimeTaken, 0.0f);
    EXPECT_EQ(Grid().Cells(0, 0)->glow, 0.0f);
    PastIntro();
    // The intro's end starts the flash sweep from the top-left corner.
    EXPECT_GT(Grid().Cells(0, 0)->glow, 0.4f);
    ClickCell(1, 1);
    EXPECT_EQ(Grid().Mode, 1);
    EXPECT_EQ(Grid().cx, 1);
    EXPECT_GT(Player().LevelTimeTaken, 0.0f);
}

TEST_F(ScreenTest, AFinderMoveClickedOnTheBoardScores) {
    WriteLevel({"?????", "?????", "?????", "?????", "?????"});
    Enter();
    PastIntro();
    // Besides answering 0 for a board with a move, the call leaves the move it found in DebugX,
    // DebugY and HintDirection, so those may be read only after it.
    ASSERT_EQ(Grid().NoMoreMoves(1), 0);
    const int d = Grid().HintDirection;
    ASSERT_TRUE(d >= 1 && d <= 4);
    // The tables are indexed by the direction from 1 to 4: below, right, above, left. Entry 0 is a
    // filler, which is why the range is asserted first. A move at 1,3 with direction 2 clicks 1,3
    // and then 2,3.
    static constexpr int StepX[] = {0, 0, 1, 0, -1}, StepY[] = {0, 1, 0, -1, 0};
    const int x = Grid().DebugX, y = Grid().DebugY;
    ClickCell(x, y);
    ClickCell(x + StepX[d], y + StepY[d]);
    // At 200 ticks a second this is two seconds, time for the swap to finish and the run to be
    // scored. A run takes at least three pieces, hence more than 2 kills.
    Ticks(400);
    EXPECT_GT(Player().LevelScore, 0);
    EXPECT_GT(Player().LevelKills, 2);
}

// --- the sequences ---

TEST_F(ScreenTest, NoMoreMovesDropsTheRowsBottomFirstAndDealsABoardWithAMove) {
    WriteLevel({"?????", "?????", "?????", "?????", "?????"}, {"*****"});
    Enter();
    PastIntro();
    screen->Quit();
    EXPECT_EQ(screen->NoMore, 1);
    EXPECT_EQ(Player().Alive, 0);
    std::map<int, int> firstFall; // row -> tick its pieces started falling
    // The loop stops when the sequence clears NoMore, and the limit of 700 ticks keeps a sequence
    // that never ends from hanging the test.
    for (int tick = 1; tick <= 700 && screen->NoMore; ++tick) {
        Tick();
        // Only the first tick at which a piece of the row has downward speed is kept. Later ticks
        // and other pieces of that row must not overwrite it, or the gaps between rows could not
        // be measured.
        for (const TGemPtr& g : Grid().GemList.Pieces())
            if (g->dy > 0.0f && !firstFall.count(g->gy)) firstFall[g->gy] = tick;
    }
    EXPECT_EQ(screen->NoMore, 0);
    EXPECT_EQ(progress.LevelEvents, std::vector<TLevelLogEvent>{TLevelLogEvent::NoMoreMoves})
        << "the log hears of it once the new board is dealt";
    // All five rows must be present before the gaps are taken, because operator[] on the map would
    // quietly insert a 0 for a row that never fell.
    ASSERT_EQ(firstFall.size(), 5u);
    // Row 4 is the bottom one and starts near tick 200. Each row above follows 12 ticks later, so
    // row 0 starts near 200 + 4 * 12 = 248.
    for (int row = 3; row >= 0; --row)
        EXPECT_EQ(firstFall[row] - firstFall[row + 1], 12) << "row " << row;
    EXPECT_NEAR(firstFall[4], 200, 2); // one second into the sequence
    EXPECT_EQ(Player().Alive, 1);
    EXPECT_EQ(Grid().GemSize, 1.0f);
    for (int i = 0; i < Grid().ActiveCellCount; ++i)
        EXPECT_TRUE(Grid().ActiveCells[std::size_t(i)]->Gem);
    // Runs the new deal happens to hold go off at once; once they have settled the
    // board has a move.
    for (int i = 0; i < 2000 && (Grid().BlockInput || screen->NoMore); ++i)
        Tick();
    EXPECT_EQ(Grid().NoMoreMoves(0), 0);
}

TEST_F(ScreenTest, AnEndSequenceStartedDuringASwapKeepsTheCursor) {
    WriteLevel({"?????", "?????", "?????", "?????", "?????"});
    Enter();
    PastIntro();
    ClickCell(1, 1);
    ASSERT_EQ(Grid().Mode, 1);
    Grid().SwapCounter = 10.0f; // a swap under way
    screen->StartNoMoreMoves();
    EXPECT_EQ(Grid().Mode, 1);
    Grid().SwapCounter = 0.0f;
    // The first sequence is wiped and the player revived, so the second one starts from ordinary
    // play. This time no swap is under way, and the start is expected to drop the picked piece and
    // return Mode to 0.
    screen->ClearCounters();
    Player().Alive = 1;
    screen->StartTimeUp();
    EXPECT_EQ(Grid().Mode, 0);
}

TEST_F(ScreenTest, TheOutroStartsOnlyOnceAndOnlyWhileThePlayerActs) {
    WriteLevel({"?????", "?????", "?????", "?????", "?????"});
    Enter();
    EXPECT_EQ(screen->StartOutroAnim(), 0) << "during the intro";
    PastIntro();
    Player().Alive = 0;
    EXPECT_EQ(screen->StartOutroAnim(), 0) << "while the player is not alive";
    // With the player alive again and the intro over, both earlier obstacles are gone. The refusal
    // after the successful start can then come only from the outro already running.
    Player().Alive = 1;
    EXPECT_EQ(screen->StartOutroAnim(), 1);
    EXPECT_EQ(Grid().BigTextShown, 1);
    EXPECT_EQ(screen->StartOutroAnim(), 0) << "a second time";
}

TEST_F(ScreenTest, TheOutroEndsTheLevelAndOpensTheResultOnceWithTheTotalsAdded) {
    WriteLevel({"?????", "?????", "?????", "?????", "?????"});
    Enter();
    PastIntro();
    ASSERT_EQ(Grid().StartLevelEnd(), 1);
    // The starting positions are taken before the first tick of the slide. The cell and the
    // board's origin are each measured against their own start, so one moving without the other is
    // noticed.
    const float startY = Grid().Cells(0, 0)->sy;
    const int startOrigin = Grid().sy;
    // The outro lasts 700 ticks, or 3.5 seconds. Stopping at 699 and then taking a single tick
    // pins the end to that exact tick: nothing is added before it, and the totals and the result
    // come with it.
    Ticks(699);
    EXPECT_EQ(totals.calls, 0);
    EXPECT_FALSE(screen->LevelCompleteScreen.Active);
    EXPECT_GT(Grid().Cells(0, 0)->sy, startY + 100.0f) << "the board slides away";
    // The cells are drawn from the board's origin: it goes with them.
    EXPECT_EQ(float(Grid().GridRowToScreenY(0)), Grid().Cells(0, 0)->sy);
    EXPECT_GT(Grid().sy, startOrigin + 100);
    EXPECT_EQ(screen->BoardSlide, 1);
    Tick();
    EXPECT_EQ(totals.calls, 1);
    EXPECT_TRUE(screen->LevelCompleteScreen.Active);
    EXPECT_FALSE(Game.Fading()) << "the result comes first";
    // The outro holds at its end under the result: its end is not taken again.
    const float clock = Player().LevelTimeTaken;
    // Another 300 ticks under the open result would show an end that is taken on every tick: the
    // calls and the wins would grow past 1.
    Ticks(300);
    EXPECT_EQ(totals.calls, 1);
    EXPECT_EQ(progress.Wins.size(), 1u);
    EXPECT_EQ(Player().LevelTimeTaken, clock) << "the level's clock stands under the result";
    EXPECT_FALSE(Game.Fading());
}

TEST_F(ScreenTest, TimeUpFadesToTheOfficeWithoutAResult) {
    // The last argument is the level's time, kept at 2 so that the clock runs out within the 1000
    // ticks the loop allows. If it never does, the loop still ends and the assertion after it
    // fails.
    WriteLevel({"?????", "?????", "?????", "?????", "?????"}, {"*****", "*****"}, 0, 2);
    progress.PlayMode = 1;
    Enter();
    PastIntro();
    int ticks = 0;
    while (!screen->TimeUp && ticks < 1000) {
        Tick();
        ++ticks;
    }
    ASSERT_EQ(screen->TimeUp, 1);
    EXPECT_EQ(Player().Alive, 0);
    const float taken = Player().LevelTimeTaken;
    // One tick is already spent, so 598 more make 599. The single tick further down is the 600th,
    // three seconds into the sequence, and there the fade to the office begins.
    Ticks(598); // the tick that started the sequence was its first
    EXPECT_EQ(screen->TimeUpFade, 0);
    EXPECT_EQ(Grid().alpha, 0.0f);
    // The log stays empty through the whole sequence. Its entry is checked only once the office is
    // the current screen, so it belongs to leaving the level and not to the clock running out.
    EXPECT_TRUE(progress.LevelEvents.empty());
    Tick();
    EXPECT_EQ(screen->TimeUpFade, 1);
    EXPECT_TRUE(Game.Fading());
    EXPECT_EQ(Game.DestinationTScreen, &office);
    EXPECT_EQ(Player().LevelTimeTaken, taken);
    while (Game.Fading())
        Tick();
    EXPECT_EQ(Game.CurrentTScreen, &office);
    EXPECT_EQ(totals.calls, 0);
    EXPECT_EQ(progress.LevelEvents, std::vector<TLevelLogEvent>{TLevelLogEvent::TimeUp});
}

TEST_F(ScreenTest, ATimeUpWhoseScreenChangeIsRefusedKeepsTheLevelGoingUntilItCanLeave) {
    WriteLevel({"?????", "?????", "?????", "?????", "?????"}, {"*****", "*****"}, 0, 2);
    progress.PlayMode = 1;
    Enter();
    PastIntro();
    for (int ticks = 0; !screen->TimeUp && ticks < 1000; ++ticks)
        Tick();
    ASSERT_EQ(screen->TimeUp, 1);
    // This brings the sequence to tick 598. The fade is then started, and the two ticks after it
    // reach tick 600, so the attempt to leave falls inside a fade that still has far to go.
    Ticks(597);
    // A fade of the screen's own, under which the level runs on, is still under way when
    // the sequence ends: the change to the office is refused.
    Game.GameFade.FadeIn(300, nullptr, {.AllowAnim = true});
    Ticks(2);
    ASSERT_TRUE(Game.Fading());
    // TimeUpFade has to stay 0 after the refusal, since it marks the change as made. Set too
    // early, it would keep the level from trying again.
    EXPECT_EQ(screen->TimeUpFade, 0) << "the board is not left to its last pieces";
    EXPECT_EQ(Game.DestinationTScreen, nullptr);
    EXPECT_TRUE(progress.LevelEvents.empty());
    EXPECT_EQ(Game.CurrentTScreen, screen.get()) << "the level is still the screen";
    // The loop ends when the blocking fade is over or when the change has been taken, whichever is
    // first. The extra tick after it covers the first case, where the level has not yet had a free
    // tick in which to leave.
    while (Game.Fading() && !screen->TimeUpFade)
        Tick();
    // As soon as a change can be made the level leaves for the office, once.
    Tick();
    EXPECT_EQ(screen->TimeUpFade, 1);
    EXPECT_EQ(Game.DestinationTScreen, &office);
    while (Game.Fading())
        Tick();
    EXPECT_EQ(Game.CurrentTScreen, &office);
    EXPECT_EQ(progress.LevelEvents, std::vector<TLevelLogEvent>{TLevelLogEvent::TimeUp});
    EXPECT_EQ(totals.calls, 0);
}

TEST_F(ScreenTest, ARefillThatCannotMakeAMoveIsReportedInsteadOfDealtForEver) {
    WriteLevel({"?????", "?????", "?????", "?????", "?????"}, {"*****"});
    Enter();
    PastIntro();
    // Only two cells are dealt again: no run can ever form.
    for (auto& column : Grid().RecordedGrid)
        std::fill(std::begin(column), std::end(column), 0);
    // The grid is indexed by column and then row, so the two marked cells lie side by side in row
    // 0. A run needs three.
    Grid().RecordedGrid[0][0] = Grid().RecordedGrid[1][0] = 1;
    EXPECT_THROW(screen->StartRefill(), boardtest::FatalReport);
    EXPECT_EQ(reports.LastMessage(), "Sorry, there appears to be a problem loading level \"Test Level\"");
}

TEST_F(ScreenTest, TheFreshStartThrowsThePiecesAwayAndDealsANewBoard) {
    WriteLevel({"?????", "?????", "?????", "?????", "?????"}, {"*****"});
    Enter();
    PastIntro();
    // The list is copied because the new deal replaces the board's own. The old pieces can then
    // still be read in flight and looked up afterwards.
    const std::vector<TGemPtr> before = Grid().GemList.Pieces();
    screen->StartFreshStart();
    EXPECT_EQ(Player().Alive, 0);
    EXPECT_EQ(Grid().BlockInput, 1);
    // The old piece is looked at midway, after 250 ticks, when it has to be above the board's top
    // edge: a smaller y is higher up. The next 150 bring the total to 400, or two seconds, by
    // which the new board must be in place.
    Ticks(250);
    EXPECT_LT(before.front()->y, float(Grid().sy)) << "thrown upward";
    Ticks(150);
    EXPECT_EQ(screen->FreshStartCounter, 0.0f);
    EXPECT_EQ(Player().Alive, 1);
    EXPECT_EQ(Grid().GemSize, 1.0f);
    for (const TGemPtr& g : before)
        EXPECT_FALSE(Grid().GemList.Contains(g));
    for (int i = 0; i < Grid().ActiveCellCount; ++i)
        EXPECT_TRUE(Grid().ActiveCells[std::size_t(i)]->Gem);
}

TEST_F(ScreenTest, AnIdleBoardShowsAHintAfterFifteenSeconds) {
    WriteLevel({"?????", "?????", "?????", "?????", "?????"}, {"*****"});
    Enter();
    PastIntro();
    // Fifteen seconds are 3000 ticks. The checks at 2990 and 3010 leave ten ticks of slack on
    // either side, so the hint can come neither clearly early nor clearly late.
    Ticks(2990);
    EXPECT_EQ(Grid().HintCounter, 0.0f);
    Ticks(20);
    EXPECT_GT(Grid().HintCounter, 0.0f);
    EXPECT_LT(screen->SwapHintCounter, 30.0f);
}

TEST_F(ScreenTest, TheBugGoalBlowsUpTheBugsLeftOnTheNextTick) {
    WriteLevel({"?????", "?????", "?????", "?????", "?????"}, {"*****"});
    Enter();
    PastIntro();
    // The start only sets the trigger. The next tick uses it up and sets BugsExploded, so the
    // explosion happens once and inside the tick, not in the middle of the call that reached the
    // goal.
    screen->StartBugsComplete();
    EXPECT_EQ(screen->BugsExplodedTrigger, 1);
    Tick();
    EXPECT_EQ(screen->BugsExplodedTrigger, 0);
    EXPECT_EQ(screen->BugsExploded, 1);
}

} // namespace
