// A new player's journey headless through the real screens and the whole data set, driven
// by the frame loop's ticks and a player's clicks and keys only: the first start's intro,
// which no click or key skips, loads the resources; the title asks the name and the mode, the doors open onto
// the calendar, which walks to the first patient day; the office scans the first disease, every level of it
// is won by scripted moves and its result leads back to the office, until the disease is cured, billed and
// the next one announced, and the calendar comes again. A second start then skips the intro at a click,
// greets the same player from the settings and carries on where the first one stopped.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "LoadingFixture.h"
#include "app/Game.h"
#include "app/IniFile.h"
#include "app/Input.h"
#include "app/SoundChannel.h"
#include "board/BoardInput.h"
#include "board/Disease.h"
#include "board/GameGrid.h"
#include "flow/GameVersion.h"
#include "flow/MainProgram.h"
#include "flow/ResourceLoading.h"
#include "flow/Screens.h"
#include "flow/campaign/OfficeRules.h"
#include "flow/campaign/ShopScreen.h"
#include "flow/front/IntroScreen.h"
#include "flow/front/TitleMenu.h"
#include "flow/save/ProfileHooks.h"
#include "flow/save/SaveData.h"
#include "flow/save/SavedProgress.h"
#include "play/PlayProgress.h"
#include "support/GameScreenHost.h"
#include "support/TestRandom.h"
#include "toolkit/Profile.h"
#include "ui/Button.h"
#include "ui/Menu.h"

namespace fs = std::filesystem;
using flowtest::ProcessExit;

namespace {

constexpr int kEnter = 13, kEsc = 27, kKeyY = 89;
constexpr int kTicksPerSecond = 200; // the test's logic rate

class JourneySession : public ::testing::Test {
  protected:
    void SetUp() override {
        if (flowtest::BuiltData().empty()) GTEST_SKIP() << "the data set is not built";
    }
    void TearDown() override {
        if (!hb) return;
        SetBoardRandom(nullptr);
        RemoveSavedProgress();
        SetCurrentProfile(nullptr);
        ProfileCreateHook = nullptr;
        flowtest::ReleaseGame();
    }

    // A start of the game as the main program makes it: its settings file read, then the
    // intro, which loads the resources as it ends and hands over to the loading screen.
    void start() {
        if (hb) {
            SetBoardRandom(nullptr);
            RemoveSavedProgress();
            SetCurrentProfile(nullptr);
            SaveData = TSaveData{};
            flowtest::ReleaseGame();
        }
        hb = &flowtest::PrepareGame(flowtest::BuiltData().parent_path(), scratch.path());
        // The settings as the main program reads them: the very first start copies the
        // data set's defaults, from a build tree that also holds CMake's own "data/". The
        // version written is the game's own, as the main program sets it.
        Game.DefaultVersionNumber = GameVersion;
        Game.UseCorrectPath = 1;
        try {
            Game.Settings.Init(0);
            WipeDataFromOldVersion();
            Game.FixedRateLogic.SetDefaultFramerate(200);
            ApplyDefaultSettings();
        } catch (const ProcessExit& e) {
            FAIL() << "the settings ended the start with " << e.code << ": "
                   << flowtest::ErrorLog(scratch.path());
        }
        Game.Audio.ChannelsCreate(16);
        ProfileCreateHook = InitSaveDataHook;
        InstallSavedProgress();
        random.Seed(20261216u);
        SetBoardRandom(&random);
        // The studio's splash waits on the real clock; headless it is passed.
        Game.PortalSplash = 0;
        try {
            StartIntroAndLoading(Screens->LoadingScreen, Screens->Resources, &Screens->IntroScreen);
        } catch (const ProcessExit& e) {
            FAIL() << "the start ended with " << e.code << ": " << flowtest::ErrorLog(scratch.path());
        }
        FlushInput();
    }
    // The intro runs until it hands over to the loading screen; false when it does not
    // within the seconds given.
    bool introUntilLoaded(int seconds) {
        try {
            return tickUntil([&] { return on(Screens->LoadingScreen); }, seconds);
        } catch (const ProcessExit& e) {
            ADD_FAILURE() << "the loading ended with " << e.code << ": "
                          << flowtest::ErrorLog(scratch.path());
            return false;
        }
    }

    void tick() { host.Tick(); }
    // Ticks (going through a level's result like a player) until `done`; false after `seconds`.
    bool tickUntil(const std::function<bool()>& done, int seconds) {
        for (int i = 0; i < seconds * kTicksPerSecond; ++i) {
            if (done()) return true;
            host.ClickThroughResult(Screens->GameScreen);
            tick();
        }
        return done();
    }
    bool on(const TScreen& screen) const { return Game.CurrentTScreen == &screen && !Game.Fading(); }
    void click(float x, float y) { host.Click(x, y); }
    void clickButton(const TButton& b) {
        click(b.x + b.offx + float(b.w) / 2, b.y + b.offy + float(b.h) / 2);
    }
    // On the calendar: waits until its cursor has landed on the next special day, then OK.
    ::testing::AssertionResult okOnTheCalendar() {
        TMapScreen& calendar = Screens->MapScreen;
        if (!tickUntil([&] { return on(calendar) && calendar.Walk.CursorPulse->Active; }, 60))
            return ::testing::AssertionFailure()
                   << "the calendar's cursor did not land: on "
                   << (Game.CurrentTScreen ? Game.CurrentTScreen->name : "nothing");
        const TButton* ok = calendar.Menu->FindButton("ok");
        if (!ok) return ::testing::AssertionFailure() << "the calendar has no OK";
        clickButton(*ok);
        return ::testing::AssertionSuccess();
    }
    void key(int code) { host.PressKey(code); }
    void type(const std::string& text) { host.Type(text); }

    // In the office with the disease scanned: plays the level of the hot spot as a
    // player does, through the how-to-play page and the hint scroll, and wins it by
    // scripted moves; true once its result has led back to the office.
    ::testing::AssertionResult playLevel(const TLevel& level) {
        TOfficeScreen& office = Screens->OfficeScreen;
        if (!tickUntil(
                [&] {
                    return on(office) && !office.BlockAll && !office.Scanner.BlockInput &&
                           !office.Scanner.Scanning();
                },
                30))
            return ::testing::AssertionFailure() << "the office did not show its hot spots";
        click(float(HotSpotCentreX(level)), float(HotSpotCentreY(level)));
        TInstructionsScreen& page = Screens->InstructionsScreen;
        TGameScreen& game = Screens->GameScreen;
        if (!tickUntil([&] { return on(page) || on(game); }, 30))
            return ::testing::AssertionFailure()
                   << "level " << level.Number << " did not open: on "
                   << (Game.CurrentTScreen ? Game.CurrentTScreen->name : "nothing");
        if (on(page)) {
            // The page takes a click once it has faded in.
            if (!tickUntil(
                    [&] {
                        if (on(game)) return true;
                        click(60.0f, 560.0f);
                        return false;
                    },
                    30))
                return ::testing::AssertionFailure() << "the how-to-play page did not lead on";
        }
        if (PlayProgress().CurrentLevel() != level.Number)
            return ::testing::AssertionFailure() << "level " << PlayProgress().CurrentLevel() << " opened";
        if (!host.CloseHintScroll(game)) return ::testing::AssertionFailure() << "the hint scroll stayed";
        int moves = 0;
        for (int t = 0; t < 600 * kTicksPerSecond && Game.CurrentTScreen == &game; ++t) {
            if (host.AwaitsMove(game) &&
                host.PlayOfferedSwap(game.Session->Grid, random,
                                     testsupport::TGameScreenHost::TSwapChoice::AfterGoals))
                ++moves;
            host.ClickThroughResult(game);
            tick();
        }
        if (!tickUntil([&] { return on(office); }, 30))
            return ::testing::AssertionFailure()
                   << "level " << level.Number << " did not lead back to the office";
        if (SaveData.LevelStats[std::size_t(level.Number)].Completed != 1)
            return ::testing::AssertionFailure()
                   << "level " << level.Number << " was not won in " << moves << " moves";
        return ::testing::AssertionSuccess();
    }

    testsupport::TScratchDir scratch;
    plat::HeadlessBackend* hb = nullptr;
    testsupport::TTestRandom random{testsupport::TTestRandom::AllSeeded, 5489u};
    testsupport::TGameScreenHost host{[this] { return hb; }};
};

TEST_F(JourneySession, ANewPlayerCuresTheFirstDiseaseAndASecondStartCarriesOn) {
    start();
    ASSERT_FALSE(HasFatalFailure());
    TIntroScreen& intro = Screens->IntroScreen;
    TTitleScreen& title = Screens->TitleScreen;
    TMapScreen& calendar = Screens->MapScreen;
    TOfficeScreen& office = Screens->OfficeScreen;
    // A first start begins from the shipped defaults, not from the program's own.
    const fs::path settings = scratch.path() / "ferrownib.ini";
    for (const char* key : {"INTRO", "MUSIC VOLUME", "SOUND DRIVER", "DRIVER", "PARTICLES"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(flowtest::SettingIn(settings, key),
                  flowtest::SettingIn(flowtest::BuiltData() / "Default.ini", key));
    }
    EXPECT_EQ(Game.IntroShow, 1);
    EXPECT_EQ(Game.Audio.MusicVolume, 80);
    ASSERT_EQ(Game.CurrentTScreen, &intro) << "a start opens with the intro";

    // The first start's intro cannot be skipped: a click, Enter and Esc in its cartoon
    // leave it running to its end, and only then do the resources load.
    ASSERT_TRUE(tickUntil([&] { return intro.IntroAnim && intro.IntroAnim->Active == 1; }, 60))
        << "the intro's cartoon did not begin";
    EXPECT_TRUE(tickUntil([] { return ChannelPlaying(Game.Audio.SpeechChannel); }, 30))
        << "the intro was not narrated";
    click(400.0f, 300.0f);
    key(kEnter);
    key(kEsc);
    tickUntil([] { return false; }, 1);
    EXPECT_EQ(Game.CurrentTScreen, &intro) << "the first start's intro was skipped";
    EXPECT_FALSE(intro.Closed());
    ASSERT_TRUE(introUntilLoaded(180)) << "the intro did not hand over to the loading";
    EXPECT_EQ(intro.Loads, 1);

    // The loading screen's click leads to the title, which asks a first player's name.
    click(400.0f, 500.0f);
    ASSERT_TRUE(tickUntil([&] { return on(title); }, 10));
    ASSERT_TRUE(title.Choice.NamePromptOpen());
    EXPECT_EQ(CurrentProfile(), nullptr);
    tickUntil([] { return false; }, 1); // the prompt slides in
    type("Ada");
    key(kEnter);
    tickUntil([] { return false; }, 1); // the mode question follows the name
    key(kKeyY);                         // timed
    ASSERT_TRUE(tickUntil([&] { return !title.Choice.Open(); }, 10)) << "the prompt did not close";
    ASSERT_NE(CurrentProfile(), nullptr);
    EXPECT_EQ(CurrentProfile()->Name, "Ada");
    EXPECT_EQ(SaveData.Timer, 1) << "the timed mode";
    ASSERT_NE(title.Welcome, nullptr);
    EXPECT_EQ(title.Welcome->Text, "Dr. Ada");

    // The play sign opens the doors onto the calendar, which walks to the first patient
    // day and leads to the office.
    const TButton* play = title.Menu->FindButton(titlemenu::Play);
    ASSERT_NE(play, nullptr);
    clickButton(*play);
    ASSERT_TRUE(tickUntil([&] { return on(calendar); }, 10)) << "the doors did not lead to the calendar";
    ASSERT_TRUE(okOnTheCalendar());
    ASSERT_TRUE(tickUntil([&] { return on(office); }, 10)) << "the calendar did not lead to the office";
    EXPECT_EQ(SaveData.CalendarDateCurrent, 2) << "the year's first patient day";

    // The office scans the first disease.
    ASSERT_GT(DiseaseCount, 1);
    const TDisease& first = *Diseases[0];
    ASSERT_TRUE(tickUntil([&] { return office.ScanButton && office.ScanButton->Active == 1; }, 30));
    clickButton(*office.ScanButton);
    ASSERT_TRUE(tickUntil([&] { return office.HotSpots.Visible(first.LevelCount - 1); }, 30))
        << "the scan revealed no hot spots";

    // Every level of it, one after the other, each won and back in the office; the last
    // one cures it.
    const int cash = SaveData.TotalCash;
    int levelCash = 0;
    for (int i = 0; i < first.LevelCount; ++i) {
        const TLevel& level = *first.Levels[std::size_t(i)];
        SCOPED_TRACE("level " + std::to_string(level.Number));
        ASSERT_TRUE(playLevel(level));
        levelCash += SaveData.LevelStats[std::size_t(level.Number)].Cash;
    }

    // Cured: the stamp, the bill, then the next disease announced and the calendar.
    ASSERT_TRUE(
        tickUntil([&] { return office.Cured.BillDialog && office.Cured.BillDialog->Transitioning == 0; }, 60))
        << "no bill";
    EXPECT_EQ(SaveData.TotalCash, cash + levelCash + first.CashBonus);
    key(kEsc);
    ASSERT_TRUE(tickUntil(
        [&] {
            return office.Cured.DiseaseUnlockedDialog &&
                   office.Cured.DiseaseUnlockedDialog->Transitioning == 0;
        },
        200))
        << "the next disease was not announced";
    EXPECT_EQ(SaveData.CurrentDisease, 1);
    key(kEsc);
    ASSERT_TRUE(tickUntil([&] { return on(calendar); }, 30)) << "the cure did not lead to the calendar";
    const TSaveData saved = flowtest::SavedPlayer("Ada");
    EXPECT_EQ(saved.DiseasesUnlocked[0], 3) << "the cure is in the player's file";
    EXPECT_EQ(saved.DiseasesUnlocked[1], 1);
    EXPECT_EQ(saved.CurrentDisease, 1);
    EXPECT_EQ(saved.TotalCash, SaveData.TotalCash);
    const int cashAfterCure = SaveData.TotalCash;
    // A setting the player changes is what the next start begins from.
    Game.Audio.MusicVolume = 55;
    Game.Settings.IniUpdate(true);

    // A second start: no name asked, the same player greeted, and the campaign goes on
    // from the calendar to the second disease's office.
    start();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Game.ProfileName, "Ada");
    EXPECT_EQ(Game.Audio.MusicVolume, 55) << "the second start went back to the defaults";
    // Now that a player exists a click skips the intro, and the resources still load.
    ASSERT_EQ(Game.CurrentTScreen, &Screens->IntroScreen);
    ASSERT_TRUE(tickUntil([] { return !Game.Fading(); }, 10));
    click(400.0f, 300.0f);
    ASSERT_TRUE(introUntilLoaded(5)) << "a click did not skip the second start's intro";
    EXPECT_EQ(Screens->IntroScreen.Loads, 1);
    click(400.0f, 500.0f);
    ASSERT_TRUE(tickUntil([&] { return on(Screens->TitleScreen); }, 10));
    TTitleScreen& again = Screens->TitleScreen;
    EXPECT_FALSE(again.Choice.Open()) << "the player is known";
    ASSERT_NE(CurrentProfile(), nullptr);
    EXPECT_EQ(CurrentProfile()->Name, "Ada");
    EXPECT_EQ(SaveData.Timer, 1);
    EXPECT_EQ(SaveData.TotalCash, cashAfterCure);
    EXPECT_EQ(SaveData.DiseasesUnlocked[0], 3) << "the first disease stays cured";
    EXPECT_EQ(SaveData.DiseasesUnlocked[1], 1);
    EXPECT_EQ(SaveData.CurrentDisease, 1);
    EXPECT_EQ(SaveData.CalendarDateCurrent, 2);
    // From the saved day the calendar walks on to the salesman's first day, his shop
    // leads back to it, and it walks on to the next patient's day in the office.
    clickButton(*again.Menu->FindButton(titlemenu::Play));
    ASSERT_TRUE(okOnTheCalendar());
    TShopScreen& shop = Screens->ShopScreen;
    ASSERT_TRUE(tickUntil([&] { return on(shop) && shop.GetSlideOffset() == 0.0f; }, 30))
        << "the salesman's day did not lead to the shop";
    EXPECT_EQ(SaveData.CalendarDateCurrent, 6);
    // The salesman does not let the player go without his syringe on his first day.
    const TShopItem& syringe = shop.Briefcase.Items[0];
    ASSERT_TRUE(syringe.Loaded());
    click(syringe.CentreX(), syringe.CentreY());
    clickButton(*shop.Menu->FindButton("buy"));
    EXPECT_EQ(SaveData.PowerupUnlocked[0], 1) << "the syringe is bought";
    EXPECT_LT(SaveData.TotalCash, cashAfterCure);
    clickButton(*shop.Menu->FindButton("ok"));
    ASSERT_TRUE(okOnTheCalendar());
    ASSERT_TRUE(tickUntil([&] { return on(Screens->OfficeScreen); }, 10))
        << "the calendar did not lead on to the office";
    EXPECT_EQ(SaveData.CalendarDateCurrent, 9);
    EXPECT_EQ(Screens->OfficeScreen.CurrentDisease, 1) << "the office opens on the second disease";
}

} // namespace
