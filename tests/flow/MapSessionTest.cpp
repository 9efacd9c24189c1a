// The calendar in a scripted session on the full data set: after the real loading (the
// shipped year file) a new player's calendar walks from the 1st of January to the first
// patient day and leads, through the frame loop's fade, to where patient days lead; a
// later visit is cut short by a click on its way to the first salesman day. Each time
// the player's file holds the new date. A player on the salesman's way is walked into
// the shop, buys the syringe there, and goes back through the calendar to the office,
// the purchase in the file from the moment it is paid for.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "LoadingFixture.h"
#include "app/Game.h"
#include "flow/ResourceLoading.h"
#include "flow/Screens.h"
#include "flow/campaign/ShopScreen.h"
#include "flow/campaign/YearFile.h"
#include "flow/save/ProfileHooks.h"
#include "flow/save/SaveData.h"
#include "flow/save/SavedProgress.h"
#include "support/GameScreenHost.h"
#include "toolkit/Profile.h"
#include "ui/Button.h"
#include "ui/Menu.h"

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
            StartIntroAndLoading(Screens->LoadingScreen, Screens->Resources);
        } catch (const ProcessExit& e) {
            FAIL() << "the loading ended with " << e.code << ": " << flowtest::ErrorLog(scratch.path());
        }
        Game.ProfilePath = scratch.folder() + "profiles/";
        fs::create_directories(Game.ProfilePath);
        ProfileCreateHook = InitSaveDataHook;
        InstallSavedProgress();
        CreateProfile("Ada");
    }
    void TearDown() override {
        if (!hb) return;
        RemoveSavedProgress();
        SetCurrentProfile(nullptr);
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
    int savedDate() { return flowtest::SavedPlayer("Ada").CalendarDateCurrent; }
    // Frame-loop ticks until `done` (at most `limit`); whether it came.
    bool tickUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit && !done(); ++i)
            host.Tick();
        return done();
    }
    // A click of the player's at (x, y), through the frame loop.
    void click(float x, float y) {
        host.Push(plat::Event::MouseMove, 0, x, y);
        host.Tick();
        host.Push(plat::Event::MouseDown, 1, x, y);
        host.Tick();
        host.Push(plat::Event::MouseUp, 1, x, y);
        host.Tick();
    }
    void clickButton(TMenu& menu, const char* name) {
        const TButton* b = menu.FindButton(name);
        ASSERT_NE(b, nullptr) << name;
        click(b->x + b->offx + float(b->w) / 2, b->y + b->offy + float(b->h) / 2);
    }

    testsupport::TScratchDir scratch;
    plat::HeadlessBackend* hb = nullptr;
    testsupport::TGameScreenHost host{[this] { return hb; }};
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
    int ticks = runUntilLeft(int(Game.CalcAnimLength(Game.DefaultFadeTime + 450)) + 20);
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
    runUntilLeft(int(Game.CalcAnimLength(Game.DefaultFadeTime + 450)) + 20);
    EXPECT_EQ(SaveData.CalendarDateCurrent, 3) << "a step on after the fade-in";
    TScreen* shop = map.DestinationScreen(6);
    hb->pushEvent(mouse(plat::Event::MouseDown, 300, 400));
    hb->pushEvent(mouse(plat::Event::MouseUp, 300, 400));
    EXPECT_LT(runUntilLeft(2000), 2000);
    EXPECT_EQ(SaveData.CalendarDateCurrent, 6) << "the click jumped to the target";
    EXPECT_EQ(Game.CurrentTScreen, shop);
    EXPECT_EQ(savedDate(), 6);
}

TEST_F(MapSession, TheSalesmanDayLeadsToTheShopWhereAPurchaseIsKeptAndTheCalendarWalksOnToTheOffice) {
    TMapScreen& map = Screens->MapScreen;
    TShopScreen& shop = Screens->ShopScreen;
    // The first patient has been seen; the salesman's first day comes next, then a patient.
    SaveData.CalendarDateCurrent = 2;
    SaveData.CalendarDateTarget = GetDestinationDay(2);
    ASSERT_EQ(SaveData.CalendarDateTarget, 6);
    ASSERT_EQ(GetDestinationDay(6), 9);
    ASSERT_EQ(CalendarDestination(9), TMapDestination::Office);
    SaveData.TotalCash = 600;
    SaveCurrentProfile();

    Game.GameFade.Finish();
    ASSERT_TRUE(Game.ChangeScreen(&map, {.AtOnce = true}));
    ASSERT_TRUE(
        tickUntil([&] { return SaveData.CalendarDateCurrent == 6 && map.Walk.CursorPulse->Active; }, 4000))
        << "the cursor lands on the salesman's day";
    clickButton(*map.Menu, "ok");
    ASSERT_TRUE(tickUntil([&] { return Game.CurrentTScreen == &shop && !Game.Fading(); }, 2000));
    EXPECT_EQ(savedDate(), 6);
    EXPECT_EQ(SaveData.ShopDay, 1);
    EXPECT_EQ(SaveData.ShopPowerupsUnlocked[0], 1) << "the first visit brings the syringe";
    ASSERT_TRUE(tickUntil([&] { return shop.GetSlideOffset() == 0.0f; }, 1000))
        << "the salesman comes to rest";

    const TShopItem& syringe = shop.Briefcase.Items[0];
    ASSERT_TRUE(syringe.Loaded());
    click(syringe.CentreX(), syringe.CentreY());
    EXPECT_EQ(shop.Briefcase.ClickedPowerup, 0);
    ASSERT_EQ(shop.BuyButton()->Active, 1);
    clickButton(*shop.Menu, "buy");
    EXPECT_EQ(SaveData.TotalCash, 100);
    const TSaveData paid = flowtest::SavedPlayer("Ada");
    EXPECT_EQ(paid.TotalCash, 100) << "the purchase is in the file while the player is still in the shop";
    EXPECT_EQ(paid.PowerupUnlocked[0], 1);
    EXPECT_EQ(paid.PowerupCharges[0], 100);
    EXPECT_EQ(paid.ShopDay, 1);

    // "Done" leads back to the calendar, which walks on to the next patient's day.
    clickButton(*shop.Menu, "ok");
    ASSERT_TRUE(tickUntil([&] { return Game.CurrentTScreen == &map && !Game.Fading(); }, 2000));
    EXPECT_EQ(SaveData.CalendarDateCurrent, 6);
    EXPECT_EQ(SaveData.CalendarDateTarget, 9);
    ASSERT_TRUE(
        tickUntil([&] { return SaveData.CalendarDateCurrent == 9 && map.Walk.CursorPulse->Active; }, 4000));
    clickButton(*map.Menu, "ok");
    ASSERT_TRUE(
        tickUntil([&] { return Game.CurrentTScreen == &Screens->OfficeScreen && !Game.Fading(); }, 2000));

    const TSaveData disk = flowtest::SavedPlayer("Ada");
    EXPECT_EQ(disk.CalendarDateCurrent, 9);
    EXPECT_EQ(disk.TotalCash, 100);
    EXPECT_EQ(disk.PowerupUnlocked[0], 1);
    EXPECT_EQ(disk.ShopDay, 1) << "one visit, one delivery";
}

} // namespace
