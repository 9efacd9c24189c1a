// The calendar in a scripted session on the full data set: after the real loading (the
// shipped year file) a new player's calendar walks from the 1st of January to the first
// patient day and leads, through the frame loop's fade, to where patient days lead; a
// later visit is cut short by a click on its way to the first salesman day. Each time
// the player's file holds the new date.
#include <gtest/gtest.h>

#include <filesystem>

#include "LoadingFixture.h"
#include "app/Game.h"
#include "flow/ResourceLoading.h"
#include "flow/Screens.h"
#include "flow/campaign/YearFile.h"
#include "flow/save/ProfileHooks.h"
#include "flow/save/SaveData.h"
#include "toolkit/Profile.h"

namespace fs = std::filesystem;
using flowtest::ProcessExit;

namespace {

plat::Event mouse(plat::Event::Type type, float x, float y) {
    plat::Event ev;
    ev.type = type;
    ev.button = 1;
    ev.x = x;
    ev.y = y;
    return ev;
}

class MapSession : public ::testing::Test {
  protected:
    void SetUp() override {
        if (flowtest::BuiltData().empty()) GTEST_SKIP() << "the data set is not built";
        hb = &flowtest::PrepareGame(flowtest::BuiltData().parent_path(), scratch.path());
        try {
            StartIntroAndLoading(Screens->LoadingScreen);
        } catch (const ProcessExit& e) {
            FAIL() << "the loading ended with " << e.code << ": " << flowtest::ErrorLog(scratch.path());
        }
        Game.ProfilePath = scratch.folder() + "profiles/";
        fs::create_directories(Game.ProfilePath);
        ProfileCreateHook = InitSaveDataHook;
        CreateProfile("Ada");
    }
    void TearDown() override {
        CurrentProfileObject.reset();
        Game.CurrentProfile = nullptr;
        ProfileCreateHook = nullptr;
        flowtest::ReleaseGame();
    }
    // Frame-loop ticks until the calendar has been left (at most `limit`); the ticks taken.
    int runUntilLeft(int limit) {
        int ticks = 0;
        while (Game.CurrentTScreen == &Screens->MapScreen && ticks < limit) {
            Game.FixedRateLogic.SetDelta(1.0f);
            Game.LogicWrapper();
            ++ticks;
        }
        return ticks;
    }
    // The date in the player's file, read back as the next start would.
    int savedDate() {
        SaveData = TSaveData{};
        CurrentProfileObject.reset();
        Game.CurrentProfile = nullptr;
        LoadLastPlayer("Ada");
        return SaveData.CalendarDateCurrent;
    }

    testsupport::TScratchDir scratch;
    plat::HeadlessBackend* hb = nullptr;
};

TEST_F(MapSession, ANewPlayersCalendarWalksToThePatientDayThenAClickCutsTheNextWalkShort) {
    TMapScreen& map = Screens->MapScreen;
    ASSERT_EQ(SaveData.CalendarDateCurrent, 1);
    ASSERT_EQ(SaveData.CalendarDateTarget, 2) << "the shipped year's first patient day";
    ASSERT_EQ(CalendarDestination(2), TMapDestination::Office);
    TScreen* office = map.DestinationScreen(2);

    Game.GameFade.Finish();
    ASSERT_TRUE(Game.ChangeScreen(&map, {.AtOnce = true}));
    // The fade-in, one step and the landing; the player then clicks anywhere.
    int ticks = runUntilLeft(int(Game.CalcAnimLength(DefaultFadeTime + 450)) + 20);
    EXPECT_EQ(Game.CurrentTScreen, &map) << "the calendar waits once the cursor has landed";
    EXPECT_EQ(SaveData.CalendarDateCurrent, 2);
    EXPECT_TRUE(map.Walk.CursorPulse->Active);
    hb->pushEvent(mouse(plat::Event::MouseDown, 400, 300));
    hb->pushEvent(mouse(plat::Event::MouseUp, 400, 300));
    ticks = runUntilLeft(2000);
    EXPECT_LT(ticks, 2000);
    EXPECT_EQ(Game.CurrentTScreen, office);
    EXPECT_EQ(savedDate(), 2);

    // A disease later: the next special day is the salesman's on 6 January. The player
    // clicks while the cursor is still on its way.
    SaveData.CalendarDateTarget = GetDestinationDay(SaveData.CalendarDateCurrent);
    ASSERT_EQ(SaveData.CalendarDateTarget, 6);
    ASSERT_EQ(CalendarDestination(6), TMapDestination::Shop);
    Game.GameFade.Finish();
    ASSERT_TRUE(Game.ChangeScreen(&map, {.AtOnce = true}));
    runUntilLeft(int(Game.CalcAnimLength(DefaultFadeTime + 450)) + 20);
    EXPECT_EQ(SaveData.CalendarDateCurrent, 3) << "a step on after the fade-in";
    TScreen* shop = map.DestinationScreen(6);
    hb->pushEvent(mouse(plat::Event::MouseDown, 300, 400));
    hb->pushEvent(mouse(plat::Event::MouseUp, 300, 400));
    EXPECT_LT(runUntilLeft(2000), 2000);
    EXPECT_EQ(SaveData.CalendarDateCurrent, 6) << "the click jumped to the target";
    EXPECT_EQ(Game.CurrentTScreen, shop);
    EXPECT_EQ(savedDate(), 6);
}

} // namespace
