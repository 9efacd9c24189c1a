// The office's rules on small campaigns drawn in the test: the ailment group and its
// gauge, the disease list's lines, the hot spots' boxes, which levels can be chosen and
// where a chosen level starts.
#include "flow/campaign/OfficeRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/Disease.h"
#include "flow/save/SaveData.h"

namespace {

// A campaign of diseases, each a count of levels numbered on from 1, and the index of
// the last disease of each ailment group.
class OfficeRulesTest : public ::testing::Test {
  protected:
    void Campaign(const std::vector<int>& levels, const std::vector<int>& groupEnds) {
        Clear();
        int number = 1;
        for (const int count : levels) {
            auto d = std::make_unique<TDisease>();
            d->Name = "Disease " + std::to_string(DiseaseCount + 1);
            for (int i = 0; i < count; ++i) {
                auto level = std::make_unique<TLevel>();
                level->Number = number++;
                d->Levels[std::size_t(d->LevelCount++)] = std::move(level);
            }
            Diseases[std::size_t(DiseaseCount++)] = std::move(d);
        }
        AilmentCount = int(groupEnds.size());
        for (std::size_t g = 0; g < groupEnds.size(); ++g)
            AilmentEnd[g] = groupEnds[g];
    }
    void Clear() {
        for (auto& d : Diseases)
            d.reset();
        DiseaseCount = 0;
        AilmentEnd = {};
        AilmentCount = 0;
    }
    void TearDown() override { Clear(); }

    // States from a string, one digit per disease.
    TSaveData Save(const std::string& states, const std::vector<int>& won = {}) {
        TSaveData s;
        for (std::size_t i = 0; i < states.size(); ++i)
            s.DiseasesUnlocked[i] = states[i] - '0';
        for (const int n : won)
            s.LevelStats[std::size_t(n)].Completed = 1;
        return s;
    }
};

TEST_F(OfficeRulesTest, TheAilmentGroupAndItsGaugeFollowTheLastDiseaseOpen) {
    // Groups: diseases 0-1 (levels 1-2, 3-5), disease 2 (6-7), diseases 3-4 (8, 9-10).
    Campaign({2, 3, 2, 1, 2}, {1, 2, 4});
    struct Case {
        const char* name;
        std::string states;
        std::vector<int> won;
        bool justCured;
        int frame;
        float ratio;
        bool ailmentCured;
    };
    const Case cases[] = {
        {"a new game: the first group, nothing won", "1", {}, false, 0, 0.0f, false},
        {"two of the first group's five levels", "32", {1, 2}, false, 0, 0.4f, false},
        {"the cure of a group's last disease, bill owed", "32", {1, 2, 3, 4, 5}, true, 0, 1.0f, true},
        {"the same, seen again once billed", "331", {1, 2, 3, 4, 5}, false, 1, 0.0f, false},
        {"a cure inside a group does not end it",
         "3332",
         {1, 2, 3, 4, 5, 6, 7, 8},
         true,
         2,
         1.0f / 3.0f,
         false},
        {"a disease cured out of its row does not count", "30300", {6}, false, 0, 0.0f, false},
        {"the last disease cured ends the last group",
         "33332",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
         true,
         2,
         1.0f,
         true},
        {"nothing open at all reads as the first group", "0", {}, false, 0, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TAilmentProgress p = CalcAilmentProgress(Save(c.states, c.won), c.justCured);
        EXPECT_EQ(p.NibFrame, c.frame);
        EXPECT_FLOAT_EQ(p.GaugeRatio, c.ratio);
        EXPECT_EQ(p.AilmentCured, c.ailmentCured);
    }
}

TEST_F(OfficeRulesTest, TheGroupStaysInsideTheTablesAndAGroupWithoutLevelsReadsZero) {
    struct Case {
        const char* name;
        std::vector<int> levels;
        std::vector<int> ends;
        std::string states;
        int frame;
        float ratio;
    };
    const Case cases[] = {
        // The catalogue ends its last group early: diseases past it belong to the last group.
        {"diseases past the last group's end", {1, 1, 1, 1}, {0, 1}, "3331", 1, 0.0f},
        {"a group of diseases without levels", {0, 0, 2}, {1, 2}, "21", 0, 0.0f},
        {"no groups at all", {1}, {}, "1", 0, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Campaign(c.levels, c.ends);
        const TAilmentProgress p = CalcAilmentProgress(Save(c.states), false);
        EXPECT_EQ(p.NibFrame, c.frame);
        EXPECT_FLOAT_EQ(p.GaugeRatio, c.ratio);
    }
    // All eleven groups ended and one disease beyond them: the eleventh group, never a twelfth.
    Campaign(std::vector<int>(12, 1), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    EXPECT_EQ(CalcAilmentProgress(Save("333333333333"), false).NibFrame, 10);
}

TEST_F(OfficeRulesTest, TheListNumbersEveryDiseaseAndNamesTheOnesReached) {
    Campaign({1, 1, 1, 1}, {3});
    struct Case {
        const char* name;
        std::string states;
        int current;
        bool hideNext;
        std::vector<std::string> texts;
        std::vector<bool> locked;
    };
    const Case cases[] = {
        {"a new game",
         "1000",
         0,
         false,
         {"1. Disease 1", "2. ???", "3. ???", "4. ???"},
         {false, true, true, true}},
        {"two reached",
         "3100",
         1,
         false,
         {"1. Disease 1", "2. Disease 2", "3. ???", "4. ???"},
         {false, false, true, true}},
        // Billed but its unlocking not shown yet: the next disease stays a secret.
        {"the next one hidden until it is unlocked",
         "3310",
         1,
         true,
         {"1. Disease 1", "2. Disease 2", "3. ???", "4. ???"},
         {false, false, true, true}},
        {"nothing hidden past the last disease",
         "3333",
         3,
         true,
         {"1. Disease 1", "2. Disease 2", "3. Disease 3", "4. Disease 4"},
         {false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<TDiseaseLine> lines = DiseaseListLines(Save(c.states), c.current, c.hideNext);
        ASSERT_EQ(lines.size(), c.texts.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].Text, c.texts[i]) << "line " << i;
            EXPECT_EQ(lines[i].Locked, c.locked[i]) << "line " << i;
        }
    }
    // Twelve diseases count on past 9 and 10.
    Campaign(std::vector<int>(12, 1), {11});
    EXPECT_EQ(DiseaseListLines(Save("1"), 0, false)[11].Text, "12. ???");
}

TEST(OfficeHotSpotBox, AClickHitsOnePixelBeyondTheDrawnRectangle) {
    TLevel level;
    level.X = 40;
    level.Y = 100;
    level.W = 30;
    level.H = 20;
    const THotSpotBox drawn = HotSpotRect(level);
    EXPECT_EQ(drawn.X, 366);
    EXPECT_EQ(drawn.Y, 244);
    EXPECT_EQ(HotSpotCentreX(level), 381);
    EXPECT_EQ(HotSpotCentreY(level), 254);
    const THotSpotBox hit = HotSpotHitBox(level);
    struct Case {
        int x, y;
        bool hits;
    };
    const Case cases[] = {
        {366, 244, true}, {365, 244, true},  {364, 244, false}, // left edge, one out, two out
        {395, 263, true}, {396, 264, true},  {397, 250, false}, // right edge and one beyond
        {380, 243, true}, {380, 242, false}, {380, 265, false}, // top one out; bottom two out
    };
    for (const Case& c : cases)
        EXPECT_EQ(hit.Contains(c.x, c.y), c.hits) << c.x << "," << c.y;
    // An odd size keeps its centre on whole pixels.
    level.W = 31;
    level.H = 21;
    EXPECT_EQ(HotSpotCentreX(level), 381);
    EXPECT_EQ(HotSpotCentreY(level), 254);
}

// A hovered spot's name stands above it, as long as it covers no other spot shown: then
// below, to the right or to the left, and above again when every place covers one.
TEST(OfficeHotSpotName, StandsWhereItCoversNoOtherSpot) {
    const auto spotAt = [](int x, int y) {
        TLevel level;
        level.X = x;
        level.Y = y;
        level.W = level.H = 24;
        return level;
    };
    const TLevel hovered = spotAt(100, 200); // drawn at (426, 344), 24 by 24
    const auto box = [](int x, int y) { return THotSpotBox{x, y, 24, 24}; };
    struct Case {
        const char* name;
        std::vector<THotSpotBox> others;
        int x, y; // where the name's box stands
    };
    const Case cases[] = {
        {"alone: above", {}, 381, 313},
        {"a spot far away", {box(200, 100)}, 381, 313},
        {"one right above: below", {box(426, 316)}, 381, 371},
        {"a column: to the right", {box(426, 316), box(426, 372)}, 453, 342},
        {"a column and one at the right: to the left",
         {box(426, 316), box(426, 372), box(453, 344)},
         310,
         342},
        {"hemmed in: above", {box(426, 316), box(426, 372), box(453, 344), box(399, 344)}, 381, 313},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const THotSpotBox name = HotSpotNameBox(hovered, 100, 15, c.others);
        EXPECT_EQ(std::make_pair(name.X, name.Y), std::make_pair(c.x, c.y));
        EXPECT_EQ(std::make_pair(name.W, name.H), std::make_pair(113, 28));
    }
}

TEST(OfficeChoosableLevel, AWonLevelIsChosenAgainOnlyOnACuredDiseaseNotBeingShown) {
    TLevel level;
    level.Number = 7;
    TSaveData open;
    TSaveData won;
    won.LevelStats[7].Completed = 1;
    struct Case {
        const char* name;
        const TSaveData* save;
        TDiseaseState state;
        bool oldLevels, justCompleted, choosable;
    };
    const Case cases[] = {
        {"not won yet", &open, TDiseaseState::Scanned, true, false, true},
        {"not won yet, old levels off", &open, TDiseaseState::Scanned, false, false, true},
        {"won on a disease still open", &won, TDiseaseState::Scanned, true, false, false},
        {"won on a cured disease: a replay", &won, TDiseaseState::Cured, true, false, true},
        {"won on a cured disease without old levels", &won, TDiseaseState::Cured, false, false, false},
        {"won on the disease whose cure is being shown", &won, TDiseaseState::Cured, true, true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LevelChoosable(*c.save, level, c.state, c.oldLevels, c.justCompleted), c.choosable)
            << c.name;
    // A level number outside the records is never taken as won.
    level.Number = TSaveData::MaxLevelStats;
    EXPECT_TRUE(LevelChoosable(won, level, TDiseaseState::Scanned, false, false));
}

TEST(OfficeLevelStart, TheInstructionsComeOnlyBeforeAPlayersFirstLevelWhenItIsLevelOneOrTwo) {
    struct Case {
        int level;
        bool first;
        TLevelStart start;
    };
    const Case cases[] = {
        {1, true, TLevelStart::Instructions}, {2, true, TLevelStart::Instructions},
        {3, true, TLevelStart::Game},         {1, false, TLevelStart::Game},
        {2, false, TLevelStart::Game},        {170, true, TLevelStart::Game},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LevelStartFor(c.level, c.first), c.start)
            << "level " << c.level << (c.first ? " first" : "");
}

} // namespace
