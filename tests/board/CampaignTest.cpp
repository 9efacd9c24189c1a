// The game's own campaign: every disease, every level and the particle list read
// headless without a single report.
#include <cstdlib>

#include "board/BoardTestSupport.h"
#include "board/Border.h"
#include "board/Disease.h"
#include "board/GameParticles.h"
#include "platform/Files.h"
#include "support/DataFolders.h"
#include "support/GameState.h"

namespace {

// Loads the real data set through the same readers the game uses and fails on any report, even if
// the reader itself returned success. SetUp points the game's paths at that data before each test.
// The disease list comes first, since the level loop takes its count and file names from it; every
// level then goes through the one shared Grid, reset in between.
class Campaign : public boardtest::BoardFixture {
  protected:
    void SetUp() override {
        BoardFixture::SetUp();
        Game.DataPrefix = testsupport::LevelDataPrefix();
        Game.LevelsPath = Game.DataPrefix + "Data/levels/";
    }

  private:
    // Constructed with the fixture and therefore before SetUp, so it captures the values before
    // they are overwritten.
    testsupport::KeepValues<std::string, std::string, int> keep_{Game.DataPrefix, Game.LevelsPath,
                                                                 Game.MaxLevels};
};

TEST_F(Campaign, EveryLevelOfEveryDiseaseLoads) {
    ASSERT_TRUE(plat::fileExists(Game.DataPrefix + "Data/levels/All Diseases.csv")) << Game.DataPrefix;
    ASSERT_TRUE(TDisease::ReadAllDiseases());
    ASSERT_GT(DiseaseCount, 0);
    // Fatal, because with no levels the loop below would pass without checking anything.
    ASSERT_GT(Game.MaxLevels, 0);
    EXPECT_GT(AilmentCount, 0);
    for (int n = 1; n <= Game.MaxLevels; ++n) {
        // Levels count from 1, the name arrays from 0.
        const std::string& name = LevelFileNames[std::size_t(n - 1)];
        Grid.Reset();
        ASSERT_TRUE(Grid.LoadLevel(0, name)) << name;
        EXPECT_FALSE(reports.Reported()) << name << ": " << reports.LastMessage();
        EXPECT_GT(Grid.ActiveCellCount, 0) << name;
        EXPECT_GT(Grid.GemChanceArraySize, 0) << name;
        EXPECT_GT(Grid.BorderCount, 0) << name;
        EXPECT_FALSE(LevelDisplayNames[std::size_t(n - 1)].empty()) << name;
        // The placed board lies on the screen.
        EXPECT_GE(Grid.sx, 0) << name;
        // The right edge is the left edge plus the width in cells; touching the screen's border is
        // allowed.
        EXPECT_LE(Grid.sx + board::CellSize * Grid.levelwidth, ScreenWidth) << name;
        EXPECT_GE(Grid.sy, 0) << name;
        EXPECT_LE(Grid.sy + board::CellSize * Grid.levelheight, ScreenHeight) << name;
    }
}

TEST_F(Campaign, EveryLayoutFileReads) {
    const auto folder = plat::resolveCase(Game.LevelsPath + "Layouts");
    ASSERT_TRUE(folder.has_value());
    int read = 0;
    for (const std::string& file : plat::listFolder(*folder, true, false)) {
        const std::string path = *folder + "/" + file;
        Grid.Reset();
        Grid.Clear();
        bool loaded = false;
        // The length check comes first because the subtraction is unsigned and would wrap on a
        // shorter name. "a.properties" has 12 characters, so its last 11 are compared; files with
        // other endings are skipped.
        if (file.size() > 4 && file.substr(file.size() - 4) == ".txt")
            loaded = Grid.LoadLevelDownloadVersion(path);
        else if (file.size() > 11 && file.substr(file.size() - 11) == ".properties")
            loaded = Grid.LoadLevelOnlineVersion(path);
        else
            continue;
        EXPECT_TRUE(loaded) << file;
        EXPECT_FALSE(reports.Reported()) << file << ": " << reports.LastMessage();
        ++read;
    }
    // Guards against a folder in which no file had a known ending.
    EXPECT_GT(read, 0);
}

TEST_F(Campaign, TheParticleListLoads) {
    const std::string list = Game.DataPrefix + "Data/graphics/Particles/particles.txt";
    if (!plat::fileExists(list)) GTEST_SKIP() << "the pictures are built with the data set: " << list;
    // Zero means success here, unlike the level loaders, which return true.
    ASSERT_EQ(GameParticles.Load(list), 0);
    EXPECT_GT(GameParticles.Count, 0);
    for (int n : {1, 2, 4, 10, 22, 25, 29, 45, 49, 68, 71})
        EXPECT_NE(GameParticles.Image(n), nullptr) << n;
    GameParticles.Clear();
}

} // namespace
