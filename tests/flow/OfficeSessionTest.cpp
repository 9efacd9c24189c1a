// A stretch of the campaign headless, after the real loading: a player whose first disease
// has one level left chooses its hot spot in the office, wins the level with scripted
// moves, goes through its result back to the office, and sees the disease cured, billed
// and the next one unlocked, all of it in the player's file.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "LoadingFixture.h"
#include "OfficeFixture.h"
#include "app/Game.h"
#include "app/Input.h"
#include "board/BoardInput.h"
#include "board/Disease.h"
#include "board/GameGrid.h"
#include "flow/ResourceLoading.h"
#include "flow/Screens.h"
#include "flow/campaign/OfficeScreen.h"
#include "flow/save/ProfileHooks.h"
#include "flow/save/SaveData.h"
#include "flow/save/SavedProgress.h"
#include "play/GameScreen.h"
#include "play/PlayProgress.h"
#include "play/Player.h"
#include "support/GameScreenHost.h"
#include "support/TestRandom.h"
#include "toolkit/Profile.h"

namespace {

constexpr int kEsc = 27;

// Builds a complete game in a scratch folder and drives it through a host that ticks, clicks and
// presses keys. SetUp loads the resources, makes the random numbers repeatable and connects saved
// progress before it creates the player. The test then moves on by waiting for a state with
// tickUntil before each input, and TearDown undoes the global hooks before the game is released.
class OfficeSession : public ::testing::Test {
  protected:
    void SetUp() override {
        // Skipping here leaves hb null, which tells TearDown that there is nothing to undo.
        if (flowtest::BuiltData().empty()) GTEST_SKIP() << "the data set is not built";
        flowtest::MirrorData(scratch.path() / "root", [](const std::string&) { return true; });
        flowtest::StandInOfficePictures(scratch.path() / "root" / "Data");
        hb = &flowtest::PrepareGame(scratch.path() / "root", scratch.path());
        Game.Audio.ChannelsCreate(16);
        try {
            LoadAllResources(Screens->LoadingScreen, Screens->Resources);
        } catch (const flowtest::ProcessExit&) {
            GTEST_SKIP() << "the data set did not load";
        }
        Game.Audio.Music = 0;
        FlushInput();
        // One generator serves both the board and the choice of scripted moves, so a fixed seed
        // repeats the whole game.
        random.Seed(20261216u);
        SetBoardRandom(&random);
        Game.ProfilePath = scratch.folder() + "profiles/";
        std::filesystem::create_directories(Game.ProfilePath);
        // The hook and the saved progress must be in place before CreateProfile below, so that
        // Anna's profile is created with them.
        ProfileCreateHook = InitSaveDataHook;
        InstallSavedProgress();
        PlainPlayProgress().AfterLevel = &Screens->OfficeScreen;
        CreateProfile("Anna");
    }
    void TearDown() override {
        if (!hb) return;
        // These globals outlive the fixture, while the generator is one of its members, so the
        // board must let go of it here.
        SetBoardRandom(nullptr);
        RemoveSavedProgress();
        SetCurrentProfile(nullptr);
        ProfileCreateHook = nullptr;
        flowtest::ReleaseGame();
    }

    void tick() { host.Tick(); }
    // The condition is tested before each tick and once more after the last, so a limit of 0 only
    // tests it. Each pass also clicks through a level result, which would otherwise hold up the
    // wait.
    bool tickUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            host.ClickThroughResult(Screens->GameScreen);
            tick();
        }
        return done();
    }
    void click(float x, float y) { host.Click(x, y); }
    void pressEsc() { host.PressKey(kEsc); }

    testsupport::TScratchDir scratch;
    plat::HeadlessBackend* hb = nullptr;
    testsupport::TTestRandom random{testsupport::TTestRandom::AllSeeded, 5489u};
    // The lambda reads hb at each call because hb is still null when the host is constructed.
    testsupport::TGameScreenHost host{[this] { return hb; }};
};

TEST_F(OfficeSession, TheLastLevelOfADiseaseIsPlayedFromTheOfficeAndTheDiseaseIsCured) {
    ASSERT_GT(DiseaseCount, 1);
    const TDisease& first = *Diseases[0];
    ASSERT_GT(first.LevelCount, 0);
    // Every level of the first disease is won but its first one, level 1.
    const TLevel& last = *first.Levels[0];
    ASSERT_EQ(last.Number, 1);
    // The first disease starts at 2 and is expected at 3 once billed, while the second is expected
    // to reach 1.
    SaveData.DiseasesUnlocked[0] = 2;
    for (int i = 1; i < first.LevelCount; ++i)
        SaveData.LevelStats[std::size_t(first.Levels[std::size_t(i)]->Number)] = {1, 60, 5000, 200};
    CurrentProfile()->ShowHint(19, false); // the how-to-play page was seen
    SaveCurrentProfile();
    // Taken before the level is played, so the later check covers both payments: from 500, a bonus
    // of 1000 and level cash of 200 must give 1700.
    const int cash = SaveData.TotalCash;

    TOfficeScreen& office = Screens->OfficeScreen;
    host.Enter(office);
    ASSERT_EQ(Game.CurrentTScreen, &office);
    // The hot spot is clicked only once the scanner is drawn.
    ASSERT_TRUE(tickUntil([&] { return office.Scanner.DrawScanner; }, 2000));
    const THotSpotBox spot = HotSpotRect(last);
    click(float(spot.X + spot.W / 2), float(spot.Y + spot.H / 2));
    ASSERT_TRUE(tickUntil([&] { return Game.CurrentTScreen == &Screens->GameScreen; }, 2000));
    EXPECT_EQ(PlayProgress().CurrentLevel(), 1);
    ASSERT_TRUE(host.CloseHintScroll(Screens->GameScreen));

    int moves = 0;
    // The tick limit ends a game that never finishes. A swap is tried only when the board awaits a
    // move, and only a swap that was played counts.
    for (int t = 0; t < 60000 && Game.CurrentTScreen == &Screens->GameScreen; ++t) {
        if (host.AwaitsMove(Screens->GameScreen) &&
            host.PlayOfferedSwap(Screens->GameScreen.Session->Grid, random))
            ++moves;
        host.ClickThroughResult(Screens->GameScreen);
        tick();
    }
    ASSERT_EQ(Game.CurrentTScreen, &office) << moves << " moves";
    EXPECT_TRUE(SaveData.CureDue(0)) << "the result leaves the cure to the bill";

    // The hot spot pops, the stamp comes down, the bill opens and pays.
    ASSERT_TRUE(tickUntil(
        [&] { return office.Cured.BillDialog && office.Cured.BillDialog->Transitioning == 0; }, 5000));
    // The level's own win left the cure due, so these values show that the bill made the change.
    EXPECT_EQ(SaveData.DiseasesUnlocked[0], 3);
    EXPECT_EQ(SaveData.DiseasesUnlocked[1], 1);
    EXPECT_EQ(SaveData.TotalCash, cash + first.CashBonus + SaveData.LevelStats[1].Cash);
    pressEsc();
    ASSERT_TRUE(tickUntil(
        [&] {
            return office.Cured.DiseaseUnlockedDialog &&
                   office.Cured.DiseaseUnlockedDialog->Transitioning == 0;
        },
        20000));
    EXPECT_EQ(SaveData.CurrentDisease, 1);
    pressEsc();
    // The dialog has to be gone and the fade finished before the current screen is checked.
    ASSERT_TRUE(tickUntil([&] { return !office.Cured.DiseaseUnlockedDialog; }, 2000));
    ASSERT_TRUE(tickUntil([&] { return !Game.Fading(); }, 2000));
    EXPECT_EQ(Game.CurrentTScreen, &Screens->MapScreen) << "a cure leads to the calendar";

    // All of it is in the player's file.
    const int bonusCash = SaveData.TotalCash;
    // Clearing the data in memory and detaching the profile means the values below can only come
    // from what LoadLastPlayer reads back. The test itself last saved before the level, so the
    // cure must have been saved by the game.
    SaveData = TSaveData{};
    SetCurrentProfile(nullptr);
    LoadLastPlayer("Anna");
    EXPECT_EQ(SaveData.DiseasesUnlocked[0], 3);
    EXPECT_EQ(SaveData.DiseasesUnlocked[1], 1);
    EXPECT_EQ(SaveData.CurrentDisease, 1);
    EXPECT_EQ(SaveData.TotalCash, bonusCash);
    EXPECT_EQ(SaveData.LevelStats[1].Completed, 1);
}

} // namespace
