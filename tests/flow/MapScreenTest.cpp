// The calendar on the built data set under the headless clock: the cursor's walk as a
// state machine (within a month, across a page turn, a target in the next month whose
// cell number comes up on the way), its sounds, the click, Esc and OK that jump to the
// target at any moment, and where the calendar leads from a date.
#include "flow/campaign/MapScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "LoadingFixture.h"
#include "app/FrameGlobals.h"
#include "app/Game.h"
#include "app/GameText.h"
#include "app/SoundBank.h"
#include "flow/ResourceLoading.h"
#include "flow/Screens.h"
#include "flow/campaign/YearFile.h"
#include "flow/save/ProfileHooks.h"
#include "flow/save/SaveData.h"
#include "play/PlayProgress.h"
#include "support/InputSupport.h"
#include "toolkit/Profile.h"
#include "ui/Button.h"
#include "ui/Menu.h"

namespace fs = std::filesystem;
using testsupport::KeysHit;
using testsupport::PointerAt;

namespace {

constexpr int kEsc = 27;

TInputSnapshot idle() {
    return PointerAt(-100, -100);
}

int ticksOf(int ms) {
    return int(Game.CalcAnimLength(ms) + 0.5f);
}

// A screen that only stands for where the calendar leads.
class TPlace : public TScreen {};

class MapScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (flowtest::BuiltData().empty()) GTEST_SKIP() << "the data set is not built";
        hb = &flowtest::PrepareGame(flowtest::BuiltData().parent_path(), scratch.path());
        LoadGameText(Screens->Resources);
        flowtest::LoadDialogSounds();
        for (const char* sound : {"Calendar/page turn", "Calendar/Calendar Cursor Landing.ogg"})
            Screens->Resources.SoundBank->Load(sound, 1.0f, 1.0f, "", 0);
        Game.ProfilePath = scratch.folder() + "profiles/";
        fs::create_directories(Game.ProfilePath);
        ProfileCreateHook = InitSaveDataHook;
        // A small year: patient days on 9 January and 8 February, the salesman on
        // 15 January and on 1 February, and both on 20 February.
        PatientDays = {};
        SalesmanDays = {};
        PatientDays[0][8] = 1;
        PatientDays[1][7] = 1;
        PatientDays[1][19] = 1;
        SalesmanDays[0][14] = 1;
        SalesmanDays[1][0] = 1;
        SalesmanDays[1][19] = 1;
        CreateProfile("Anna");
        Map = &Screens->MapScreen;
        Map->Office = &office;
        Map->Shop = &shop;
    }
    void TearDown() override {
        if (Map && Game.CurrentTScreen == Map) Map->Kill();
        if (Map) Map->Office = Map->Shop = nullptr;
        Map = nullptr;
        SetCurrentProfile(nullptr);
        ProfileCreateHook = nullptr;
        PatientDays = {};
        SalesmanDays = {};
        if (Screens) Screens->Resources.GameText.reset();
        flowtest::ReleaseGame();
    }
    // The calendar opened on `from` with the target `to`, its fade-in over.
    void open(int from, int to) {
        SaveData.CalendarDateCurrent = from;
        SaveData.CalendarDateTarget = to;
        Game.GameFade.Finish();
        ASSERT_TRUE(Game.ChangeScreen(Map, {.AtOnce = true}));
        ASSERT_EQ(Game.CurrentTScreen, Map);
        Game.GameFade.Finish();
    }
    void tick(TInputSnapshot in = idle()) { Map->Manage(in); }
    bool playing(plat::VoiceId v) const { return v != 0 && hb->mixer().isPlaying(v); }
    // The date in the player's file.
    int savedDate() {
        const TSaveData now = SaveData;
        SaveData = TSaveData{};
        SetCurrentProfile(nullptr);
        LoadLastPlayer("Anna");
        const int date = SaveData.CalendarDateCurrent;
        SaveData = now;
        return date;
    }

    testsupport::TScratchDir scratch;
    plat::HeadlessBackend* hb = nullptr;
    TMapScreen* Map = nullptr;
    TPlace office, shop;
};

TEST_F(MapScreenTest, TheCursorWalksDayByDayTurnsPagesAndLandsOnTheTarget) {
    struct Case {
        const char* name;
        int from, to;
        int steps, pages;
        bool landingSound; // only a landing by a step is heard; after a page turn it is not
    };
    const Case cases[] = {
        {"within January", 6, 9, 3, 0, true},
        {"to the 1st of the next month", 30, 32, 1, 1, false},
        // 8 February lies in cell 7, as does 4 January: the cursor walks on past it.
        {"to a day of the next month sharing a cell with a day on the way", 2, 39, 36, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.from, c.to);
        EXPECT_EQ(Map->Walk.CurrentMonth, MonthFromDayOfYear(c.from, 0));
        EXPECT_EQ(Map->MonthImage->name, "CALENDAR_" + std::to_string(Map->Walk.CurrentMonth));
        EXPECT_FALSE(Map->Walk.CursorPulse->Active) << "no pulse before it has landed";

        int ticks = 0, pages = 0, month = Map->Walk.CurrentMonth, date = c.from;
        bool pageTurnHeard = false;
        while (!Map->Walk.CursorPulse->Active && ticks < 20000) {
            tick();
            ++ticks;
            ASSERT_GE(SaveData.CalendarDateCurrent, date) << "the date never goes back";
            ASSERT_LE(SaveData.CalendarDateCurrent, date + 1) << "a day at a time";
            ASSERT_LE(SaveData.CalendarDateCurrent, c.to) << "never past the target";
            date = SaveData.CalendarDateCurrent;
            pageTurnHeard = pageTurnHeard || playing(Map->PageTurnVoice);
            if (Map->Walk.CurrentMonth != month) {
                ++pages;
                month = Map->Walk.CurrentMonth;
                EXPECT_EQ(DayOfMonthFromDayOfYear(date, 0), 1) << "a new page starts on its 1st";
                EXPECT_EQ(Map->MonthImage->name, "CALENDAR_" + std::to_string(month));
            }
        }
        EXPECT_EQ(SaveData.CalendarDateCurrent, c.to);
        EXPECT_TRUE(Map->Walk.Arrived());
        EXPECT_EQ(pages, c.pages);
        EXPECT_EQ(pageTurnHeard, c.pages > 0);
        EXPECT_EQ(playing(Map->LandingVoice), c.landingSound);
        EXPECT_NEAR(ticks, c.steps * ticksOf(450) + c.pages * ticksOf(600), 2 * (c.steps + c.pages));

        // Landed, the cursor pulses on its cell and nothing moves any more.
        for (int i = 0; i < 400; ++i)
            tick();
        EXPECT_EQ(SaveData.CalendarDateCurrent, c.to);
        EXPECT_FALSE(Game.Fading()) << "the calendar waits for the player";
    }
}

TEST_F(MapScreenTest, TheCursorIsDrawnBetweenTwoCellsWhileItStepsAndShrinksWhileThePageTurns) {
    open(30, 32);
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    Map->GetCellCoords(Map->Walk.CurrentCell, x0, y0);
    Map->GetCellCoords(Map->Walk.CurrentCell + 1, x1, y1);
    EXPECT_EQ(x1 - x0, 59.0f) << "neighbouring cells share their border line";
    for (int i = 0; i < ticksOf(450) / 2; ++i)
        tick();
    float x = 0, y = 0, scale = 0;
    Map->Walk.CursorPlace(x, y, scale);
    EXPECT_NEAR(x, (x0 + x1) / 2, 1.5f) << "half-way through its step";
    EXPECT_EQ(scale, 1.0f);
    while (!Map->Walk.PageTurnAnim->Active)
        tick();
    for (int i = 0; i < ticksOf(600) / 2; ++i)
        tick();
    Map->Walk.CursorPlace(x, y, scale);
    EXPECT_NEAR(scale, 0.5f, 0.02f) << "half-way through the page turn";
}

TEST_F(MapScreenTest, LandedTheCursorSwellsInTwentyStepsThatComeRoundAgain) {
    open(9, 9);
    ASSERT_TRUE(Map->Walk.CursorPulse->Active) << "on its target from the start";
    Delta = 1.0f;
    // A pulse takes 180 ticks, in 20 steps of 9; the second takes the same sizes at the
    // same ticks, so the renderer can copy each in once it has drawn it.
    std::vector<float> pulses[2];
    int steps = 0;
    float x = 0, y = 0, before = 0;
    Map->Walk.CursorPlace(x, y, before);
    for (int i = 0; i < 360; ++i) {
        tick();
        float scale = 0;
        Map->Walk.CursorPlace(x, y, scale);
        pulses[i / 180].push_back(scale);
        steps += scale != before;
        before = scale;
        EXPECT_GE(scale, 1.0f);
        EXPECT_LE(scale, 1.3f + 1e-6f);
    }
    EXPECT_EQ(steps, 40);
    EXPECT_FLOAT_EQ(*std::max_element(pulses[0].begin(), pulses[0].end()), 1.3f);
    EXPECT_EQ(pulses[0], pulses[1]);
}

TEST_F(MapScreenTest, AClickEscOrOKJumpsToTheTargetAtOnceSavesAndLeaves) {
    struct Case {
        const char* name;
        int afterTicks;
        bool esc, onOK;
    };
    const Case cases[] = {
        {"a click on the page at once", 0, false, false},
        {"Esc in the middle of the walk", ticksOf(450) * 3 + 10, true, false},
        {"the OK button while the page turns", ticksOf(450) * 5 + 30, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 26 January to the salesman on 1 February: five steps, then the page turn.
        open(26, 32);
        for (int i = 0; i < c.afterTicks; ++i)
            tick();
        const TButton* ok = Map->Menu->FindButton("ok");
        ASSERT_NE(ok, nullptr);
        TInputSnapshot press = c.esc ? KeysHit({kEsc})
                               : c.onOK
                                   ? PointerAt(ok->x + float(ok->w) / 2, ok->y + float(ok->h) / 2, true, true)
                                   : PointerAt(400, 400, true, true);
        tick(press);
        EXPECT_EQ(SaveData.CalendarDateCurrent, 32);
        EXPECT_TRUE(Game.Fading());
        EXPECT_EQ(Game.DestinationTScreen, &shop);
        EXPECT_EQ(savedDate(), 32) << "the date is in the player's file before the screen fades";
        // The walk stands still under the fade-out: the date stays on the target.
        for (int i = 0; i < ticksOf(1200); ++i)
            tick(press);
        EXPECT_EQ(SaveData.CalendarDateCurrent, 32);
        EXPECT_EQ(Game.DestinationTScreen, &shop) << "one change only";
    }
}

TEST_F(MapScreenTest, WithNoSpecialDayLeftTheCalendarStaysOnItsDayAndLeadsToTheOffice) {
    open(300, -1);
    EXPECT_EQ(Map->MonthImage->name, "CALENDAR_10") << "the current date's page";
    EXPECT_TRUE(Map->Walk.Arrived());
    EXPECT_TRUE(Map->Walk.CursorPulse->Active);
    EXPECT_FALSE(playing(Map->LandingVoice)) << "no landing: it never walked";
    tick(PointerAt(400, 400, true, true));
    EXPECT_EQ(SaveData.CalendarDateCurrent, 300);
    EXPECT_EQ(Game.DestinationTScreen, &office);
}

TEST(MapDestinationTest, PatientDaysLeadToTheOfficeAndSalesmanDaysToTheShop) {
    const TDayTable patient = PatientDays, salesman = SalesmanDays;
    PatientDays = {};
    SalesmanDays = {};
    PatientDays[0][1] = 1;  // 2 January
    SalesmanDays[0][5] = 1; // 6 January
    PatientDays[3][2] = 1;  // 3 April, both
    SalesmanDays[3][2] = 1;
    const struct {
        int day;
        TMapDestination to;
    } cases[] = {{2, TMapDestination::Office}, {6, TMapDestination::Shop},    {93, TMapDestination::Office},
                 {7, TMapDestination::Office}, {-1, TMapDestination::Office}, {366, TMapDestination::Office}};
    for (const auto& c : cases)
        EXPECT_EQ(CalendarDestination(c.day), c.to) << "day " << c.day;
    PatientDays = patient;
    SalesmanDays = salesman;
}

TEST_F(MapScreenTest, WhileTheOfficeOrShopIsMissingTheCalendarLeadsToTheTitle) {
    Map->Office = nullptr;
    Map->Shop = nullptr;
    for (const int day : {9, 15}) {
        EXPECT_NE(Map->DestinationScreen(day), nullptr) << "day " << day;
        EXPECT_EQ(Map->DestinationScreen(day), PlayProgress().TitleScreen()) << "day " << day;
    }
}

} // namespace
