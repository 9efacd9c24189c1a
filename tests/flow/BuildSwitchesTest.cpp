// The code behind the build switches (flow/BuildSwitches.h), run where the game runs it.
// This source is built twice: into flow_build_switches_off_test on the game's flow, where
// every switch is off, and into flow_build_switches_on_test on the flow with every switch on
// (FN_SWITCHES_ON), so the same cases show what each build does.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "LoadingFixture.h"
#include "app/ErrorReport.h"
#include "app/Game.h"
#include "app/IniFile.h"
#include "board/Disease.h"
#include "board/GameGrid.h"
#include "flow/BuildSwitches.h"
#include "flow/GameVersion.h"
#include "flow/MainProgram.h"
#include "flow/Screens.h"
#include "flow/campaign/Bill.h"
#include "flow/save/LogEvents.h"
#include "flow/save/ProfileHooks.h"
#include "flow/save/SaveData.h"
#include "flow/save/SavedProgress.h"
#include "play/GameScreen.h"
#include "play/LevelSession.h"
#include "play/PlayProgress.h"
#include "play/Player.h"
#include "support/ResourcesSupport.h"
#include "toolkit/Profile.h"

namespace fs = std::filesystem;

namespace {

// Each program names its suites after its build, so that every test has a name of its own.
#ifdef FN_SWITCHES_ON
constexpr bool kSwitchesOn = true;
#define SWITCHED(suite) suite##On
#else
constexpr bool kSwitchesOn = false;
#define SWITCHED(suite) suite##Off
#endif

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// The file's lines without their CR LF.
std::vector<std::string> rowsOf(const std::string& text) {
    std::vector<std::string> rows;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find("\r\n", at);
        if (end == std::string::npos) break;
        rows.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return rows;
}

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

} // namespace

TEST(SWITCHED(BuildSwitches), TheProgramRunsTheFlowItWasBuiltFor) {
    EXPECT_EQ(TestLogRowsBuilt(), kSwitchesOn);
    EXPECT_EQ(SettingsFormatCheckBuilt(), kSwitchesOn);
    EXPECT_EQ(WipeOnVersionChangeBuilt(), kSwitchesOn);
    EXPECT_EQ(TFNLogFile::WritesRows(), kSwitchesOn);
}

// --- the test log's rows ---

// The game on the headless backend with its player's files in a scratch folder, the saved
// progress installed as the main program installs it, and a level with known figures.
class TestLogEvents : public ::testing::Test {
  protected:
    void SetUp() override {
        hb = &flowtest::PrepareGame(scratch.path(), scratch.path());
        ProfileCreateHook = InitSaveDataHook;
        InstallSavedProgress();
        DiseaseCount = 0;
    }
    void TearDown() override {
        RemoveSavedProgress();
        SetCurrentProfile(nullptr);
        ProfileCreateHook = nullptr;
        LogFile.reset();
        if (GameScreen) GameScreen->Session.reset();
        LevelDisplayNames[11].clear();
        for (auto& d : Diseases)
            d.reset();
        DiseaseCount = 0;
        SaveData = TSaveData{};
        flowtest::ReleaseGame();
    }

    // A screen change an event starts is over at once: the next event is not refused.
    static void endFade() {
        Game.GameFade.Active = false;
        Game.DestinationTScreen = nullptr;
    }

    // Level 12, "Fever Pitch", of three minutes, played for 95.4 s (84.6 s left), with
    // every figure of its row distinct.
    static void knownLevel() {
        CurrentProfile()->CurrentLevel = 12;
        LevelDisplayNames[11] = "Fever Pitch";
        const float ticksPerMs = 1.0f / Game.FixedRateLogic.MS;
        // The level in play on the game screen, whose session the level's rows read.
        if (!GameScreen->Session)
            GameScreen->Session = std::make_unique<TLevelSession>(*GameScreen, GameScreen->Resources);
        TGameGrid& Grid = GameScreen->Session->Grid;
        TPlayer& Player = GameScreen->Session->Player;
        Grid.TimeLimit = 180000.0f * ticksPerMs;
        Grid.BugsGoal = 10;
        Grid.IceGoal = 20;
        Player.LevelTimeTaken = 95400.0f * ticksPerMs;
        Player.LevelScore = 12000;
        Player.CoinsCollected = 7;
        Player.CoinsMissed = 2;
        Player.BiggestCombo = 5;
        Player.BugsKilled = 9;
        Player.TilesRemoved = 18;
        Player.Match4s = 3;
        Player.Match5s = 1;
        GameScreen->LevelCompleteScreen.LevelCash = 300;
    }

    // A disease of one level, won, whose cure is due.
    static void curedDisease() {
        auto disease = std::make_unique<TDisease>();
        disease->Name = "Tennis Elbow";
        disease->CashBonus = 1000;
        auto level = std::make_unique<TLevel>();
        level->Number = 1;
        disease->Levels[std::size_t(disease->LevelCount++)] = std::move(level);
        Diseases[0] = std::move(disease);
        DiseaseCount = 1;
        SaveData.LevelStats[1] = {1, 30, 1000, 100};
        SaveData.DiseasesUnlocked[0] = 2;
    }

    fs::path logPath() const { return scratch.path() / "Test Log.csv"; }

    flowtest::ScratchDir scratch;
    plat::HeadlessBackend* hb = nullptr;
};

using SWITCHED(TestLogEvents) = TestLogEvents;

// Every event of the log, in the order a play-test could meet them, each called where the
// game calls it, with the fields its row must hold (by column; the header names them).
TEST_F(SWITCHED(TestLogEvents), EveryEventWritesItsRowOnlyWhenTheRowsAreBuiltIn) {
    using Fields = std::map<int, std::string>;
    const std::string levelFigures[] = {"12", quoted("Fever Pitch"), "180", "95", "85", "12000"};
    const auto level = [&](const std::string& cash) {
        Fields f{{6, "\"\""}, {7, ""},    {15, "7"},  {16, "2"}, {17, "5"}, {18, "10"},
                 {19, "9"},   {20, "20"}, {21, "18"}, {22, "3"}, {23, "1"}, {24, "4321"}};
        for (int i = 0; i < 6; ++i)
            f[8 + i] = levelFigures[i];
        f[14] = cash;
        return f;
    };
    struct Event {
        TLogAction action;
        std::function<void()> call;
        std::string profile; // the Profile column
        Fields fields;
        std::size_t columns; // how many fields the row has
    };
    TOptionsScreen& options = Screens->OptionsScreen;
    TShopScreen& shop = Screens->ShopScreen;
    const Event events[] = {
        {TLogAction::GameLoaded, [] { StartTestLog(); }, "", {{6, "\"\""}}, 7},
        {TLogAction::PlayerCreated, [] { CreateProfile("Bo"); }, "Bo", {{6, quoted("Bo")}, {24, "0"}}, 25},
        {TLogAction::PlayerAutoLoaded,
         [] { LoadLastPlayer("Ada"); },
         "Ada",
         {{6, quoted("Ada")}, {7, ""}, {8, ""}, {23, ""}, {24, "4321"}},
         25},
        {TLogAction::PlayerChanged,
         [] {
             // The player manager was opened over Bo and closed on Ada.
             Screens->TitleScreen.CurrentName = "Bo";
             Screens->TitleScreen.PlayerManagerClosed();
         },
         "Bo",
         {{6, quoted("Ada")}, {24, "4321"}},
         25},
        {TLogAction::PlayerDeleted,
         [] { LogPlayerDeleted("Bo"); },
         "Ada",
         {{6, quoted("Bo")}, {24, "4321"}},
         25},
        {TLogAction::OptionsChanged,
         [&] {
             Game.Audio.MusicVolume = 60;
             Game.Audio.SoundVolume = 40;
             Game.Particles = 70;
             Game.Window.FullScreen = 0;
             options.OptionsChanged = true;
             options.Close();
         },
         "Ada",
         {{6, "\"\""}, {24, "4321"}, {25, ""}, {26, "60"}, {27, "40"}, {28, "70"}, {29, "0"}},
         30},
        {TLogAction::ShopExited,
         [&] {
             shop.Stock.PowerupsBought = "POW1 LEV1 / POW4 LEV2";
             shop.PhoneCall = true; // back to the office
             shop.Close();
         },
         "Ada",
         {{6, "\"\""}, {24, "4321"}, {25, quoted("POW1 LEV1 / POW4 LEV2")}},
         26},
        {TLogAction::LevelComplete,
         [] {
             knownLevel();
             PlayProgress().SaveLevelResult();
         },
         "Ada", level("300"), 25},
        {TLogAction::TimeUp, [] { PlayProgress().LogLevelEvent(TLevelLogEvent::TimeUp); }, "Ada", level("0"),
         25},
        {TLogAction::LevelAborted, [] { PlayProgress().LogLevelEvent(TLevelLogEvent::LevelAborted); }, "Ada",
         level("0"), 25},
        {TLogAction::NoMoreMoves, [] { PlayProgress().LogLevelEvent(TLevelLogEvent::NoMoreMoves); }, "Ada",
         level("0"), 25},
        {TLogAction::DiseaseComplete,
         [] {
             curedDisease();
             TBill bill(testsupport::TestResources());
             bill.Disease = 0;
             bill.UpdateProfile(); // pays the cure's 1000
         },
         "Ada",
         {{6, "\"\""}, {24, "5321"}},
         25},
        {TLogAction::GameExited,
         [this] {
             hb->virtualClock().advance(61600.0);
             EXPECT_THROW(ExitGame(), flowtest::ProcessExit);
         },
         "Ada",
         {{6, quoted("Total Seconds")}, {7, "62"}},
         8},
    };
    // Ada's file, from an earlier start, holds 4321 in cash.
    CreateProfile("Ada");
    SaveData.TotalCash = 4321;
    SaveCurrentProfile();
    SetCurrentProfile(nullptr);
    SaveData = TSaveData{};
    ASSERT_FALSE(fs::exists(logPath()));

    std::size_t rows = 0;
    for (const Event& e : events) {
        const int number = int(e.action);
        SCOPED_TRACE("action " + std::to_string(number));
        testing::internal::CaptureStderr();
        e.call();
        const std::string console = testing::internal::GetCapturedStderr();
        endFade();
        // The file is there from the first event on, with its header first.
        const std::vector<std::string> lines = rowsOf(readFile(logPath()));
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines[0], TFNLogFile::Header);
        if (!kSwitchesOn) {
            EXPECT_EQ(lines.size(), 1u) << "only the header, whatever happens";
            EXPECT_EQ(console.find("Log Entry Type"), std::string::npos);
            continue;
        }
        ASSERT_EQ(lines.size(), rows + 2) << "one row for the event";
        ++rows;
        const std::vector<std::string> f = flowtest::CsvFields(lines.back());
        ASSERT_EQ(f.size(), e.columns) << lines.back();
        EXPECT_EQ(f[2], quoted(VersionText));
        EXPECT_EQ(f[3], quoted(e.profile));
        EXPECT_EQ(f[4], std::to_string(number));
        EXPECT_EQ(f[5], quoted(TFNLogFile::ActionName(e.action)));
        for (const auto& [column, value] : e.fields)
            EXPECT_EQ(f[std::size_t(column)], value) << "column " << column;
        EXPECT_NE(console.find("Log Entry Type " + std::to_string(number) + "\n"), std::string::npos)
            << console;
    }
}

// --- the settings file's format check and the wipe on any version change ---

// A shared data folder an earlier start left: settings as given, a profile and best scores.
class SwitchedStartup : public ::testing::Test {
  protected:
    void SetUp() override {
        plat::setBackend(plat::createHeadlessBackend());
        Game.DefaultVersionNumber = GameVersion;
        Game.Reset();
        ExitProcessHandler = testsupport::ThrowProcessExit;
        ErrorBoxEnabled = 1;
        plat::setNoticesToStderr(true);
        flowtest::UseSharedFolderIn(dir.path());
    }
    void TearDown() override {
        ExitProcessHandler = nullptr;
        Game.Reset();
    }
    fs::path shared(const std::string& name) const { return fs::path(Game.SubPath) / name; }

    // The start-up's step 8.
    void start(const std::string& settings) {
        writeFile(shared("ferrownib.ini"), settings);
        writeFile(shared("profiles/Ada.dat"), "a");
        writeFile(shared("BestLevel.dat"), "scores");
        ReadSettingsAtStart();
    }
    // Where the player data went: one dated folder beside it, or none.
    int keptAside() const {
        int folders = 0;
        for (const auto& entry : fs::directory_iterator(Game.SubPath))
            if (entry.path().filename().string().rfind("Old version ", 0) == 0) {
                ++folders;
                EXPECT_EQ(readFile(entry.path() / "profiles/Ada.dat"), "a");
                EXPECT_EQ(readFile(entry.path() / "BestLevel.dat"), "scores");
            }
        EXPECT_EQ(fs::exists(shared("profiles/Ada.dat")), folders == 0);
        return folders;
    }

    flowtest::ScratchDir dir;
};

using SWITCHED(SwitchedStartup) = SwitchedStartup;

TEST_F(SWITCHED(SwitchedStartup), PlayerDataIsKeptAsideOnlyWhereASwitchSaysSo) {
    struct Case {
        const char* settings;
        bool aside; // with the switches on
    };
    const Case cases[] = {
        {"Version No=1.0\r\nMusic Volume=33\r\n", false},
        {"VERSION NO=1.0\r\nINTRO=0\r\n", false},
        // Settings written by no version of this game: their first line is not the version.
        {"Music Volume=33\r\nVersion No=1.0\r\n", true},
        {"[settings]\r\nVersion No=1.0\r\n", true},
        // Any version but this one.
        {"Version No=1.1\r\n", true},
        {"Version No=2.5\r\n", true},
        {"Version No=0.99\r\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        fs::remove_all(Game.SubPath);
        Game.Reset();
        flowtest::UseSharedFolderIn(dir.path());
        start(c.settings);
        const bool aside = kSwitchesOn && c.aside;
        EXPECT_EQ(keptAside(), aside ? 1 : 0);
        // A newer version's file keeps naming it, unless its data was moved aside.
        const std::string stored = flowtest::SettingIn(shared("ferrownib.ini"), "VERSION NO");
        EXPECT_EQ(stored, !aside && VersionIsNewer(Game.VersionNumber, "1.0") ? Game.VersionNumber : "1.0");
    }
}

TEST_F(SWITCHED(SwitchedStartup), AMissingSettingsFileStartsAfreshWithNothingMoved) {
    Game.Settings.CheckGoodExit();
    writeFile(shared("profiles/Ada.dat"), "a");
    CheckIniVersion();
    Game.Settings.Init(0);
    WipeDataFromOldVersion();
    EXPECT_TRUE(fs::exists(shared("profiles/Ada.dat")));
}
