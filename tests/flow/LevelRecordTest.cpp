// A won level in the player's progress: cash, best score and time, the level's record,
// the disease it cures; and the player's files the result writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "LoadingFixture.h"
#include "app/Game.h"
#include "board/Disease.h"
#include "flow/campaign/YearFile.h"
#include "flow/save/BestLevelScores.h"
#include "flow/save/LevelRecord.h"
#include "flow/save/ProfileHooks.h"
#include "flow/save/SaveData.h"
#include "flow/save/SavedProgress.h"
#include "play/PlayProgress.h"
#include "support/ScratchDir.h"
#include "toolkit/Profile.h"

namespace fs = std::filesystem;

namespace {

// Two diseases: levels 1 and 2, then level 3; a patient day on 2 January.
class LevelRecordTest : public ::testing::Test {
  protected:
    // The diseases, the calendar days and the saved data are globals, so each test starts by
    // emptying and refilling them. addDisease appends at DiseaseCount, which is not reset here: it
    // has to be 0 on entry, and TearDown sees to that.
    void SetUp() override {
        flowtest::PrepareGame(scratch.path(), scratch.path());
        Game.ProfilePath = scratch.folder() + "profiles/";
        fs::create_directories(Game.ProfilePath);
        PatientDays = {};
        SalesmanDays = {};
        // Both indices count from zero, so month 0 and day 1 stand for 2 January.
        PatientDays[0][1] = 1;
        // The highest level number of the campaign, used below as the upper end of the tables.
        Game.MaxLevels = 171;
        for (auto& d : Diseases)
            d.reset();
        addDisease({1, 2});
        addDisease({3});
        SaveData.Init();
        TBestLevelScores::Create();
        // RecordWonLevel reports through these two globals as well as through its return value, so
        // a value left by an earlier test must not show here.
        LevelJustCompleted = DiseaseJustCured = false;
    }
    // Undoes the globals before the game itself is released. Clearing DiseaseCount lets the next
    // SetUp place its first disease at index 0 again, and Testing goes back to 0 because the last
    // test switches it.
    void TearDown() override {
        for (auto& d : Diseases)
            d.reset();
        DiseaseCount = 0;
        PlainPlayProgress().Testing = 0;
        SetCurrentProfile(nullptr);
        flowtest::ReleaseGame();
    }
    // Adds a disease that owns new levels with the given numbers. Its place is the count before
    // the increment, so the first call in SetUp makes disease 0 and the second disease 1.
    void addDisease(const std::vector<int>& levels) {
        auto d = std::make_unique<TDisease>();
        for (int number : levels) {
            auto level = std::make_unique<TLevel>();
            level->Number = number;
            d->Levels[std::size_t(d->LevelCount++)] = std::move(level);
        }
        Diseases[std::size_t(DiseaseCount++)] = std::move(d);
    }
    // Takes the time in milliseconds, as the win does, while the level's record keeps whole
    // seconds.
    static TLevelWin win(int level, int score, int ms, int cash) {
        TLevelWin w;
        w.Level = level;
        w.Score = score;
        w.TimeTakenMs = ms;
        w.Cash = cash;
        return w;
    }

    // As a member it outlives TearDown, so the folder is still there while the game that was given
    // its paths is released.
    testsupport::TScratchDir scratch;
};

// One win after a given past: what it records and what it leaves alone.
struct WinCase {
    // The rows below are filled by position, so a field moved or added here has to be moved or
    // added in every row too.
    const char* name;
    int currentDisease;
    std::vector<int> wonBefore; // levels with a record
    // Indices into Diseases, unlike wonBefore, which holds level numbers.
    std::vector<int> curedBefore;
    TBestScore bestBefore; // of the level won
    TLevelWin win;
    // expected
    int cashGained;
    // A replay leaves this false even when it beats a best: the record stays that of the first
    // win.
    bool recorded; // the level's record is this win
    bool scoreChanged, timeChanged;
    TBestScore bestAfter;
    // 3 is a cured disease, 1 an opened one and 0 one that is not open yet.
    int diseaseState0, diseaseState1;
    bool justCured, finished;
};

// Plays each row from a fresh state and checks every place a win can reach. Score and time are
// judged apart, each with its own holder: against Ann's 5000 points in 60000 ms, Eve's 4000 points
// in 50000 ms leave Ann the score and give Eve the time. A replay earns no cash in either case.
TEST_F(LevelRecordTest, AWinIsRecordedAsItsPastAllows) {
    // Its time, score and cash all differ from those of the replays below, so a record that was
    // overwritten by mistake would show.
    const TLevelStats earlier{1, 60, 5000, 120};
    const WinCase cases[] = {
        {"first win",
         0,
         {},
         {},
         {},
         win(1, 4200, 83999, 330),
         330,
         true,
         true,
         true,
         {4200, "Eve", 83999, "Eve"},
         1,
         0,
         false,
         false},
        {"replay with a lower score",
         0,
         {1},
         {},
         {5000, "Ann", 60000, "Ann"},
         win(1, 3000, 70000, 330),
         0,
         false,
         false,
         false,
         {5000, "Ann", 60000, "Ann"},
         1,
         0,
         false,
         false},
        {"replay with a better time",
         0,
         {1},
         {},
         {5000, "Ann", 60000, "Ann"},
         win(1, 4000, 50000, 330),
         0,
         false,
         false,
         true,
         {5000, "Ann", 50000, "Eve"},
         1,
         0,
         false,
         false},
        {"last level of a disease",
         0,
         {1},
         {},
         {},
         win(2, 900, 40000, 80),
         80,
         true,
         true,
         true,
         {900, "Eve", 40000, "Eve"},
         1,
         0,
         true,
         false},
        {"last disease",
         1,
         {1, 2},
         {0},
         {},
         win(3, 700, 30000, 50),
         50,
         true,
         true,
         true,
         {700, "Eve", 30000, "Eve"},
         3,
         1,
         true,
         true},
    };
    // The loop does not set LevelJustCompleted itself, so the false expected of a replay right
    // after the first win also shows that the flag does not stay set from one win to the next.
    for (const WinCase& c : cases) {
        SCOPED_TRACE(c.name);
        SaveData.Init();
        TBestLevelScores::Create();
        SaveData.CurrentDisease = c.currentDisease;
        SaveData.CalendarDateCurrent = 1;
        // A value no row expects to change, so that any move of the target is seen.
        SaveData.CalendarDateTarget = 77;
        // Starting above zero shows that cash is added to the total: the first win makes 1000 into
        // 1330.
        SaveData.TotalCash = 1000;
        for (int level : c.wonBefore)
            SaveData.LevelStats[std::size_t(level)] = earlier;
        for (int d : c.curedBefore)
            SaveData.DiseasesUnlocked[std::size_t(d)] = 3;
        // The bill would have opened the second disease, but no bill runs here, so the row about
        // the last disease opens it by hand.
        if (c.currentDisease == 1) SaveData.DiseasesUnlocked[1] = 1;
        // Best scores are kept from index 0 for level 1, while LevelStats is indexed by the level
        // number itself.
        BestScores[std::size_t(c.win.Level - 1)] = c.bestBefore;

        const TLevelWinRecord r = RecordWonLevel(c.win, "Eve", false);

        EXPECT_EQ(SaveData.TotalCash, 1000 + c.cashGained);
        const TLevelStats& stats = SaveData.LevelStats[std::size_t(c.win.Level)];
        if (c.recorded) {
            EXPECT_EQ(stats.Completed, 1);
            // The division drops the rest: 83999 ms are recorded as 83 seconds, not 84.
            EXPECT_EQ(stats.TimeTaken, c.win.TimeTakenMs / 1000);
            EXPECT_EQ(stats.Score, c.win.Score);
            EXPECT_EQ(stats.Cash, c.win.Cash);
        } else {
            EXPECT_EQ(stats.TimeTaken, earlier.TimeTaken);
            EXPECT_EQ(stats.Score, earlier.Score);
            EXPECT_EQ(stats.Cash, earlier.Cash);
        }
        EXPECT_EQ(LevelJustCompleted, c.recorded);
        // The bests from before the win, which the table itself may no longer hold: after the
        // first win it has 4200, while Previous still says 0.
        EXPECT_EQ(r.Previous.Score, c.bestBefore.Score);
        EXPECT_EQ(r.Previous.ScoreName, c.bestBefore.ScoreName);
        EXPECT_EQ(r.Previous.TimeTaken, c.bestBefore.TimeTaken);
        EXPECT_EQ(r.BestScoreChanged, c.scoreChanged);
        EXPECT_EQ(r.BestTimeChanged, c.timeChanged);
        const TBestScore& best = BestScores[std::size_t(c.win.Level - 1)];
        EXPECT_EQ(best.Score, c.bestAfter.Score);
        EXPECT_EQ(best.ScoreName, c.bestAfter.ScoreName);
        EXPECT_EQ(best.TimeTaken, c.bestAfter.TimeTaken);
        EXPECT_EQ(best.TimeName, c.bestAfter.TimeName);
        EXPECT_EQ(SaveData.DiseasesUnlocked[0], c.diseaseState0);
        EXPECT_EQ(SaveData.DiseasesUnlocked[1], c.diseaseState1);
        EXPECT_EQ(DiseaseJustCured, c.justCured);
        EXPECT_EQ(r.GameFinished, c.finished);
        // The disease being played stays the current one. A win that completes it only
        // makes its cure due: the bill records the cure, opens the next disease and moves
        // the calendar's target on, so nothing of that happens here.
        EXPECT_EQ(SaveData.CurrentDisease, c.currentDisease);
        EXPECT_EQ(SaveData.CureDue(c.currentDisease), c.justCured);
        EXPECT_EQ(SaveData.CalendarDateTarget, 77);
    }
}

// Guards the shift by one between the two tables. Level 171 belongs to no disease of this fixture,
// yet its win has to be recorded all the same.
TEST_F(LevelRecordTest, TheRecordAndTheBestScoreAreOfTheSameLevelAtBothEndsOfTheCampaign) {
    for (const int level : {1, 171}) {
        SCOPED_TRACE(level);
        SaveData.Init();
        TBestLevelScores::Create();
        RecordWonLevel(win(level, 1234, 5000, 10), "Eve", false);
        EXPECT_EQ(SaveData.LevelStats[std::size_t(level)].Score, 1234);
        EXPECT_EQ(BestScores[std::size_t(level - 1)].Score, 1234);
        // Their neighbours are untouched.
        EXPECT_EQ(SaveData.LevelStats[std::size_t(level - 1)].Completed, 0);
        EXPECT_EQ(SaveData.LevelStats[std::size_t(level + 1)].Completed, 0);
        EXPECT_EQ(BestScores[std::size_t(level)].Score, 0);
        // Level 1 has no lower neighbour in the best scores: its index would be -1, which the cast
        // turns into a huge one.
        if (level > 1) {
            EXPECT_EQ(BestScores[std::size_t(level - 2)].Score, 0);
        }
    }
}

// The win that completes a disease leaves its cure owed to the bill, which records it
// once: the next disease opens and the bonus is paid exactly once, however often the
// level is replayed in between.
TEST_F(LevelRecordTest, TheWinThatCompletesADiseaseLeavesItsCureToTheBillOnce) {
    Diseases[0]->CashBonus = 500;
    SaveData.CalendarDateCurrent = 1;
    RecordWonLevel(win(1, 100, 1000, 10), "Eve", false);
    EXPECT_FALSE(DiseaseJustCured);
    RecordWonLevel(win(2, 100, 1000, 20), "Eve", false);
    EXPECT_TRUE(DiseaseJustCured);
    EXPECT_EQ(SaveData.TotalCash, 30) << "the bonus waits for the bill";
    // A better score and time, but a replay, so the cash stays at 10 + 20 = 30.
    RecordWonLevel(win(2, 200, 900, 20), "Eve", false);
    EXPECT_TRUE(SaveData.CureDue(0)) << "a replay before the bill still leaves the cure owed";
    EXPECT_EQ(SaveData.TotalCash, 30);
    // The first call pays the bonus, 30 + 500 = 530, and opens the next disease. The second call
    // below returns false and pays nothing.
    EXPECT_TRUE(SaveData.RecordCure(0));
    EXPECT_EQ(SaveData.TotalCash, 530);
    EXPECT_EQ(SaveData.DiseasesUnlocked[0], 3);
    EXPECT_EQ(SaveData.DiseasesUnlocked[1], 1);
    EXPECT_FALSE(SaveData.RecordCure(0));
    RecordWonLevel(win(2, 300, 800, 20), "Eve", false);
    EXPECT_FALSE(DiseaseJustCured) << "a cured disease is not cured again";
    EXPECT_EQ(SaveData.TotalCash, 530);
}

TEST_F(LevelRecordTest, ATestPlayAndALevelOutsideTheTablesRecordNothing) {
    // The wins below, with 9000 points in 1000 ms, would beat both of these bests, so they survive
    // only if the win is refused.
    BestScores[0] = {5000, "Ann", 60000, "Ann"};
    SaveData.TotalCash = 10;
    const TLevelWinRecord test = RecordWonLevel(win(1, 9000, 1000, 330), "Eve", true);
    const TLevelWinRecord outside =
        RecordWonLevel(win(TSaveData::MaxLevelStats, 9000, 1000, 330), "Eve", false);
    // No level has the number 0, and its best score would lie at index -1.
    const TLevelWinRecord zero = RecordWonLevel(win(0, 9000, 1000, 330), "Eve", false);
    for (const TLevelWinRecord& r : {test, outside, zero}) {
        EXPECT_FALSE(r.BestScoreChanged);
        EXPECT_FALSE(r.BestTimeChanged);
        EXPECT_EQ(r.Previous.Score, 0) << "a test play shows no bests";
    }
    EXPECT_EQ(SaveData.TotalCash, 10);
    EXPECT_EQ(SaveData.LevelStats[1].Completed, 0);
    EXPECT_EQ(BestScores[0].Score, 5000);
    EXPECT_EQ(BestScores[0].TimeName, "Ann");
    EXPECT_FALSE(LevelJustCompleted);
}

// The running game's progress: the current player's win reaches their file and the best
// scores' file; after a test play the player's file is left as it was.
TEST_F(LevelRecordTest, TheResultWritesThePlayersFileAndTheBestScoresButNotAfterATestPlay) {
    InstallSavedProgress();
    CreateProfile("Eve");
    const fs::path profile = fs::path(Game.ProfilePath) / "Eve.dat";
    const fs::path best = scratch.path() / "BestLevel.dat";
    ASSERT_TRUE(fs::exists(profile));
    // The test play goes first, while the player's file holds no win yet; after the campaign win
    // its level would already be there.
    for (const bool testing : {true, false}) {
        SCOPED_TRACE(testing ? "test play" : "campaign");
        PlainPlayProgress().Testing = testing ? 1 : 0;
        // Removed in each pass, so that finding it again proves this pass wrote it.
        fs::remove(best);
        const auto stamp = fs::last_write_time(profile);
        const TLevelWinRecord r = PlayProgress().RecordLevelWin(win(1, 4200, 83000, 330));
        EXPECT_EQ(r.BestScoreChanged, !testing);
        PlayProgress().SaveLevelResult();
        EXPECT_TRUE(fs::exists(best));
        // Read back: the win is in the file (or, after the test play, nothing of it).
        SaveData.Init();
        // SaveData was emptied just before, so what it holds after the load comes from the file
        // and not from the win in memory.
        ASSERT_EQ(CurrentProfile()->Load(), 1);
        EXPECT_EQ(SaveData.LevelStats[1].Completed, testing ? 0 : 1);
        EXPECT_EQ(SaveData.TotalCash, testing ? 0 : 330);
        if (testing) {
            EXPECT_EQ(fs::last_write_time(profile), stamp);
        }
        // The table is emptied before it is loaded, for the same reason. After the test play the
        // file exists but holds neither score nor name.
        TBestLevelScores::Create();
        TBestLevelScores::Load();
        EXPECT_EQ(BestScores[0].Score, testing ? 0 : 4200);
        EXPECT_EQ(BestScores[0].ScoreName, testing ? "" : "Eve");
    }
    // Takes back the InstallSavedProgress from the start of the test, before TearDown lets go of
    // the profile.
    RemoveSavedProgress();
}

} // namespace
