// The headless campaign player on two small levels of its own, one it must win and one
// that cannot be won, and its plan of the power-ups owned along the real campaign.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/Game.h"
#include "board/Disease.h"
#include "campaign/CampaignPlayer.h"
#include "flow/LoadingFixture.h"

namespace {

// A square key-value layout of `size` cells with gunk on the cells `gunk` names (row,
// column), the given goals, gem types and time.
std::string Layout(const char* name, int size, const std::vector<std::pair<int, int>>& gunk, int bugsGoal,
                   int seconds) {
    std::string s =
        std::string("Name=") + name +
        "\r\nBackground=1\r\nTile Colour=0\r\nTime Limit=" + std::to_string(seconds) +
        "\r\nGunk Goal=" + std::to_string(gunk.size()) + "\r\nBugs Goal=" + std::to_string(bugsGoal) +
        "\r\nGem Types=1,2,3,4\r\nGem Chances=25,25,25,25\r\nWildcards=0\r\nCoins=0\r\nBonus "
        "Types=0,0\r\nBonus1 Chance=0\r\nSize=" +
        std::to_string(size) + "," + std::to_string(size) + "\r\nPixel Offset=0,0\r\nActive/Gunk Cells:\r\n";
    auto grid = [&](auto cell) {
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x)
                s += (x ? "," : "") + std::to_string(cell(x, y));
            s += "\r\n";
        }
    };
    grid([&](int x, int y) {
        for (const auto& [gy, gx] : gunk)
            if (gx == x && gy == y) return 2;
        return 1;
    });
    s += "Crud Cells:\r\n";
    grid([](int, int) { return 0; });
    s += "Gems:\r\n";
    grid([](int, int) { return -1; });
    return s + "END\r\n";
}

class CampaignPlayer : public flowtest::WholeGameSuite {
  protected:
    void SetUp() override {
        if (!Loaded()) GTEST_SKIP() << "the data set is not built or did not load";
        savedPath_ = Game.LevelsPath;
        savedName_ = LevelFileNames[0];
        std::filesystem::create_directories(levels_.path() / "Layouts");
        Game.LevelsPath = levels_.path().string() + "/";
    }
    void TearDown() override {
        if (!Loaded()) return;
        Game.LevelsPath = savedPath_;
        LevelFileNames[0] = savedName_;
    }
    // Makes the layout the campaign's level 1 for the test.
    void AsLevelOne(const std::string& stem, const std::string& text) {
        std::ofstream(levels_.path() / "Layouts" / (stem + ".txt"), std::ios::binary) << text;
        LevelFileNames[0] = stem;
    }

    flowtest::ScratchDir levels_;
    std::string savedPath_, savedName_;
};

TEST_F(CampaignPlayer, WinsAnEasyLevelInTimeAndAnswersEveryClick) {
    AsLevelOne("player_easy", Layout("Easy", 6, {{5, 2}, {4, 3}}, 0, 120));
    for (unsigned seed = 1; seed <= 3; ++seed) {
        const campaign::TRunResult r = campaign::PlayLevel(1, seed, {});
        EXPECT_TRUE(r.Won) << "seed " << seed;
        EXPECT_GT(r.TimeShare, 0.0) << "seed " << seed;
        EXPECT_LT(r.TimeShare, 0.5) << "seed " << seed;
        EXPECT_GT(r.Score, 0) << "seed " << seed;
        EXPECT_GT(r.Moves, 0) << "seed " << seed;
        EXPECT_EQ(r.UnansweredClicks, 0) << "seed " << seed;
    }
}

TEST_F(CampaignPlayer, PlaysAnImpossibleLevelUntilItsTimeRunsOut) {
    // Bugs to clear on a board where none can ever appear.
    AsLevelOne("player_wall", Layout("Wall", 6, {{5, 2}}, 3, 8));
    for (unsigned seed = 1; seed <= 2; ++seed) {
        const campaign::TRunResult r = campaign::PlayLevel(1, seed, {});
        EXPECT_FALSE(r.Won) << "seed " << seed;
        EXPECT_DOUBLE_EQ(r.TimeShare, 1.0) << "seed " << seed;
        EXPECT_GT(r.Moves, 2) << "seed " << seed << ": it kept playing";
        EXPECT_EQ(r.UnansweredClicks, 0) << "seed " << seed;
    }
    // A player who takes longer for the second piece than the level has time: the time
    // runs out under the selection, and the board, no longer offering a swap, owes no answer.
    campaign::TPlayerPace slow;
    slow.SecondClickMin = slow.SecondClickMax = 8 * 200 + 400;
    const campaign::TRunResult r = campaign::PlayLevel(1, 1, {}, slow);
    EXPECT_FALSE(r.Won);
    EXPECT_DOUBLE_EQ(r.TimeShare, 1.0);
    EXPECT_EQ(r.Moves, 1);
    EXPECT_EQ(r.UnansweredClicks, 0);
}

// Each level of a disease pays 10 for every piece of its goals, on top of the bill: a
// level one with three more gunk cells and a bug to clear pays the first disease 40 more.
TEST_F(CampaignPlayer, CountsEachLevelsGoalsInItsDiseasesPay) {
    // The campaign's other layouts beside the test's level one.
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(savedPath_) / "layouts"))
        std::filesystem::create_symlink(entry.path(), levels_.path() / "Layouts" / entry.path().filename());
    AsLevelOne("pay_small", Layout("Small", 6, {{5, 2}, {4, 3}}, 0, 120));
    const std::vector<int> small = campaign::DiseasePay();
    AsLevelOne("pay_large", Layout("Large", 6, {{5, 0}, {5, 1}, {5, 2}, {5, 3}, {4, 3}}, 1, 120));
    const std::vector<int> large = campaign::DiseasePay();
    ASSERT_EQ(int(small.size()), DiseaseCount);
    ASSERT_EQ(large.size(), small.size());
    EXPECT_EQ(large[0] - small[0], 40);
    EXPECT_GE(small[0], Diseases[0]->CashBonus + 20 + 10 * (Diseases[0]->LevelCount - 1))
        << "every other level of the disease has goals too";
    EXPECT_EQ(large[1], small[1]) << "the other diseases' pay does not change";
}

// The campaign's own layouts: every disease pays more than its bill, since every level has
// goals.
TEST_F(CampaignPlayer, PaysEveryDiseaseItsLevelsCash) {
    Game.LevelsPath = savedPath_;
    const std::vector<int> pay = campaign::DiseasePay();
    ASSERT_EQ(int(pay.size()), DiseaseCount);
    for (int d = 0; d < DiseaseCount; ++d)
        EXPECT_GE(pay[std::size_t(d)],
                  Diseases[std::size_t(d)]->CashBonus + 10 * Diseases[std::size_t(d)]->LevelCount)
            << "disease " << d + 1;
}

// The first disease is played empty-handed; the syringe, which the shop insists on at
// the first visit, comes with the second disease, fully charged on its first level.
TEST_F(CampaignPlayer, OwnsWhatTheCalendarAndTheCashAllowAtEachLevel) {
    Game.LevelsPath = savedPath_; // the campaign's own layouts
    const std::vector<campaign::TOwnedPowerups> plan = campaign::CampaignPowerups();
    ASSERT_EQ(int(plan.size()), Game.MaxLevels);
    const int second = Diseases[0]->LevelCount + 1;
    for (int n = 1; n < second; ++n)
        EXPECT_EQ(plan[std::size_t(n - 1)].Unlocked, (std::array<int, 8>{})) << "level " << n;
    EXPECT_EQ(plan[std::size_t(second - 1)].Unlocked[0], 1);
    EXPECT_GT(plan[std::size_t(second - 1)].Charges[0], 0);
    EXPECT_EQ(plan[std::size_t(second)].Charges[0], 0) << "charged in play after the first level";
    // Owned once, owned for good; the last level owns more than the first owned level.
    int before = 0;
    for (const campaign::TOwnedPowerups& p : plan) {
        int owned = 0;
        for (int u : p.Unlocked)
            owned += u;
        EXPECT_GE(owned, before);
        before = owned;
    }
    EXPECT_GT(before, 2);
}

} // namespace
