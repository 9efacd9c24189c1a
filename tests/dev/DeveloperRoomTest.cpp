// The developer's room: the seams that the developer's programs install fill every slot
// of the reporting interface, where the player's program goes its own way. The start-up's
// developer entry and the game screen's script, on the game's whole loading, headless.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/DevSeams.h"
#include "app/Game.h"
#include "board/GameGrid.h"
#include "board/Gem.h"
#include "dev/DeveloperEntry.h"
#include "dev/EnvironmentSeams.h"
#include "flow/LoadingFixture.h"
#include "flow/Screens.h"
#include "play/GameScreen.h"
#include "play/LevelSession.h"
#include "play/PlayProgress.h"
#include "support/GameScreenHost.h"
#include "support/TestRandom.h"

namespace {

TEST(StartLevel, AcceptsOnlyWholeLevelNumbersOfTheCampaign) {
    struct Case {
        const char* text;
        bool ok;
        int level;
    };
    const Case cases[] = {
        {"1", true, 1},           {"171", true, 171}, {"42", true, 42},
        {"007", true, 7},         {"0", false, 0},    {"172", false, 0},
        {"-3", false, 0},         {"", false, 0},     {"abc", false, 0},
        {"12x", false, 0},        {" 5", false, 0},   {"5 ", false, 0},
        {"+5", false, 0},         {"4.0", false, 0},  {"99999999999999999999", false, 0},
        {"4294967297", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        int level = -1;
        EXPECT_EQ(dev::ParseStartLevel(c.text, 171, level), c.ok);
        if (c.ok)
            EXPECT_EQ(level, c.level);
        else
            EXPECT_EQ(level, -1) << "a refused number leaves the level alone";
    }
    int level = -1;
    EXPECT_FALSE(dev::ParseStartLevel("1", 0, level)) << "no campaign read, no level";
}

TEST(PlayersSeams, StartTheLoadingBehindTheIntroAndReadNothing) {
    TDevSeams players;
    int starts = 0;
    bool intro = false;
    players.StartLoading([&](bool withIntro) {
        ++starts;
        intro = withIntro;
    });
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(intro);
    EXPECT_EQ(players.Value(DevVar::Level), nullptr);
    EXPECT_FALSE(players.DeveloperEntry());
}

// The variables this suite sets, unset again around every test.
constexpr const char* kVariables[] = {"FERROWNIB_LEVEL", "FERROWNIB_TEST_SHOW", "FERROWNIB_TEST_BONUS"};

class DeveloperRoom : public flowtest::WholeGameSuite {
  protected:
    void SetUp() override {
        if (!Loaded()) GTEST_SKIP() << "the data set is not built or did not load";
        for (const char* name : kVariables)
            unsetenv(name);
        random.Seed(20261217u);
        SetBoardRandom(&random);
        InstallDevSeams(CreateEnvironmentSeams());
    }
    void TearDown() override {
        if (!Loaded()) return;
        if (Game.CurrentTScreen == &Screens->GameScreen) Screens->GameScreen.Kill();
        Game.CurrentTScreen = nullptr;
        Game.DestinationTScreen = nullptr;
        InstallDevSeams(nullptr);
        SetBoardRandom(nullptr);
        for (const char* name : kVariables)
            unsetenv(name);
    }
    // The start-up's loading through the installed seams: how often it began, and whether
    // behind the intro.
    void StartLoading() {
        DevSeams().StartLoading([this](bool withIntro) {
            ++starts;
            intro = withIntro;
        });
    }

    int starts = 0;
    bool intro = false;
    testsupport::TTestRandom random{testsupport::TTestRandom::AllSeeded, 5489u};
    testsupport::TGameScreenHost host{[] { return hb_; }};
};

TEST_F(DeveloperRoom, WithoutItsVariablesTheStartUpGoesThePlayersWay) {
    TScreen* before = Game.CurrentTScreen;
    StartLoading();
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(intro);
    EXPECT_EQ(Game.CurrentTScreen, before) << "nothing opened";
}

TEST_F(DeveloperRoom, ABadLevelNumberIsReportedOnceTheLoadingHasBegunWithoutTheIntro) {
    setenv("FERROWNIB_LEVEL", "172", 1);
    EXPECT_THROW(StartLoading(), flowtest::ProcessExit);
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(intro);
    EXPECT_NE(
        flowtest::ErrorLog(scratch_->path()).find("FERROWNIB_LEVEL must be a level number from 1 to 171"),
        std::string::npos)
        << flowtest::ErrorLog(scratch_->path());
}

TEST_F(DeveloperRoom, TheLevelOpensWithItsBonusItemAndTheScriptIsToldWhereToClickIt) {
    setenv("FERROWNIB_LEVEL", "18", 1);
    setenv("FERROWNIB_TEST_BONUS", "32", 1);
    testing::internal::CaptureStdout();
    StartLoading();
    TGameScreen& screen = Screens->GameScreen;
    ASSERT_EQ(Game.CurrentTScreen, &screen) << "the level opens at once";
    EXPECT_FALSE(intro);
    EXPECT_EQ(PlayProgress().CurrentLevel(), 18);
    // The bonus item lies on the board as it is dealt.
    int bonuses = 0;
    for (int i = 0; i < screen.Session->Grid.ActiveCellCount; ++i) {
        const TCell* c = screen.Session->Grid.ActiveCells[std::size_t(i)];
        if (c->Gem && c->Gem->GemType == 32) ++bonuses;
    }
    EXPECT_EQ(bonuses, 1);
    // Once the board is at rest, the script is told where it lies, and a move.
    while (Game.Fading())
        host.Tick();
    ASSERT_TRUE(host.CloseHintScroll(screen));
    std::string out = "\n"; // every line, the first too, follows a line break
    for (int i = 0; i < 3000 && out.find("\nbonus ") == std::string::npos; i += 100) {
        host.Ticks(100);
        out += testing::internal::GetCapturedStdout();
        testing::internal::CaptureStdout();
    }
    out += testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("\nmove "), std::string::npos) << out;
    const std::size_t bonus = out.find("\nbonus ");
    ASSERT_NE(bonus, std::string::npos) << out;
    const std::string line = out.substr(bonus + 1, out.find('\n', bonus + 1) - bonus - 1);
    EXPECT_EQ(line.substr(line.rfind(' ')), " 32") << line;
}

} // namespace
