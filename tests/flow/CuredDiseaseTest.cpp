// A cured disease on the built data set under the headless clock: the bill adds up the
// disease's levels and pays the cure's bonus exactly once, in the save that records the
// cure, whenever the game is killed; the unlock dialog names the next disease half a
// second after it opens, and names none after the last disease.
#include "flow/campaign/Bill.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "LoadingFixture.h"
#include "app/BitmapFont.h"
#include "app/Game.h"
#include "app/GameText.h"
#include "app/Resources.h"
#include "app/SoundBank.h"
#include "board/Disease.h"
#include "flow/ResourceLoading.h"
#include "flow/Screens.h"
#include "flow/campaign/CongratsDialog.h"
#include "flow/campaign/YearFile.h"
#include "flow/save/GameDialogs.h"
#include "flow/save/MoneyText.h"
#include "flow/save/ProfileHooks.h"
#include "flow/save/SaveData.h"
#include "support/InputSupport.h"
#include "support/ResourcesSupport.h"
#include "toolkit/Profile.h"

namespace fs = std::filesystem;
using testsupport::KeysHit;
using testsupport::PointerAt;

namespace {

// Runs the bill and the unlock dialog against the game's global state. SetUp fills the disease
// table with a small campaign and creates a player whose file lies in a scratch folder. Tests
// record level results with win or winAll, then call makeBill, and creating the bill is what pays
// the bonus and marks the cure. They judge it by comparing SaveData before and after, and
// killAndRestart blanks the memory and reloads the file to separate what was saved from what was
// only in memory. The dialog tests take the next disease's name from the same table and drive
// Manage tick by tick.
constexpr int kEsc = 27;

// Three diseases: the first of three levels (numbers 1 to 3, bonus 1000), the second of
// two (4 and 5, bonus 1630) and the last of one (6, bonus 2320).
void smallCampaign() {
    const struct {
        const char* name;
        int bonus;
        std::vector<int> levels;
    } diseases[] = {
        {"Tennis Elbow", 1000, {1, 2, 3}}, {"Racket Twinge", 1630, {4, 5}}, {"Funny Bone", 2320, {6}}};
    // The count doubles as the next free slot, so it goes back to 0 first and the three diseases
    // land in slots 0 to 2.
    DiseaseCount = 0;
    for (const auto& d : diseases) {
        auto disease = std::make_unique<TDisease>();
        disease->Name = d.name;
        disease->CashBonus = d.bonus;
        for (const int number : d.levels) {
            auto level = std::make_unique<TLevel>();
            // Level numbers run on through the whole campaign while slots restart in each disease:
            // number 4 sits in slot 0 of the second disease. LevelStats is indexed by the number,
            // not the slot.
            level->Number = number;
            disease->Levels[std::size_t(disease->LevelCount++)] = std::move(level);
        }
        Diseases[std::size_t(DiseaseCount++)] = std::move(disease);
    }
}

class CuredDiseaseTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (flowtest::BuiltData().empty()) GTEST_SKIP() << "the data set is not built";
        hb = &flowtest::PrepareGame(flowtest::BuiltData().parent_path(), scratch.path());
        LoadGameText(Screens->Resources);
        flowtest::LoadDialogSounds();
        // The thump test listens for a new mixer voice, so the sounds must be loaded and the
        // channels opened before any dialog runs.
        for (const char* sound :
             {"dialogs/bigslide.ogg", "dialogs/unlock_disease.ogg", "Office/LabelThump.ogg"})
            Screens->Resources.SoundBank->Load(sound, 1.0f, 1.0f, "", 0);
        Game.Audio.ChannelsCreate(8);
        Screens->Resources.FontFlyer40 =
            TBitmapFont::Create(Game.DataPrefix + "Data/fonts/Flyer40", plat::IMG_FILTER);
        Screens->Resources.FontHandwriting =
            TBitmapFont::Create(Game.DataPrefix + "Data/fonts/Handwriting", plat::IMG_FILTER);
        Game.ProfilePath = scratch.folder() + "profiles/";
        fs::create_directories(Game.ProfilePath);
        // The hook must be in place before CreateProfile below, which makes the player whose save
        // data the tests then adjust.
        ProfileCreateHook = InitSaveDataHook;
        PatientDays = {};
        SalesmanDays = {};
        // Both indices count from 0 and the calendar date is a day of the year: month 0, day 9 is
        // day 10, and month 1, day 0 is 31 + 1 = 32. The cure must move the target from the first
        // to the second.
        PatientDays[0][9] = 1; // 10 January
        PatientDays[1][0] = 1; // 1 February
        smallCampaign();
        CreateProfile("Anna");
        SaveData.CalendarDateCurrent = 10;
        SaveData.CalendarDateTarget = 10;
        // State 2 is the one a won disease can be cured from. The bill turns it into 3 and opens
        // the next disease with 1.
        SaveData.DiseasesUnlocked[0] = 2;
    }
    // GoogleTest calls this even after SetUp skipped, so the bill and Screens may both be null
    // here. The bill is killed first, while the resources and audio it was made with still exist.
    void TearDown() override {
        if (bill) bill->Kill();
        bill.reset();
        for (auto& d : Diseases)
            d.reset();
        DiseaseCount = 0;
        SetCurrentProfile(nullptr);
        ProfileCreateHook = nullptr;
        if (Screens) {
            Screens->Resources.GameText.reset();
            Screens->Resources.FontFlyer40.reset();
            Screens->Resources.FontHandwriting.reset();
        }
        Game.Audio.ChannelsKill();
        flowtest::ReleaseGame();
    }

  public:
    // What the level result records for a win of level `number`.
    void win(int number, int seconds, int score, int cash) {
        TLevelStats& s = SaveData.LevelStats[std::size_t(number)];
        s = {1, seconds, score, cash};
        // A win pays its cash at once, as the level result does, so the bill may add only the
        // bonus. Winning the same number again overwrites its stats but adds the cash a second
        // time.
        SaveData.TotalCash += cash;
    }
    void winAll(int disease) {
        const TDisease& d = *Diseases[std::size_t(disease)];
        for (int i = 0; i < d.LevelCount; ++i)
            win(d.Levels[std::size_t(i)]->Number, 30, 1000, 100);
    }
    // The game killed: what is in the player's file is all that comes back.
    void killAndRestart() {
        // Blanking SaveData before the reload is what gives the test its force: a change that
        // never reached the file cannot survive in memory and pass for a saved one.
        SaveData = TSaveData{};
        SetCurrentProfile(nullptr);
        LoadLastPlayer("Anna");
    }
    // The index goes through unchecked, so tests can ask for diseases that do not exist. Each call
    // replaces the bill before it, and may pay.
    void makeBill(int disease) {
        if (bill) bill->Kill();
        bill = TBill::CreateSpecial(Screens->Resources,
                                    TGameImage::Create(Game.ImagePath + "Office/bill.png", 0, 0), disease);
    }
    int mixerVoices() const { return hb->mixer().voiceCount(); }

    testsupport::TScratchDir scratch;
    plat::HeadlessBackend* hb = nullptr;
    std::unique_ptr<TBill> bill;
};

TEST_F(CuredDiseaseTest, TheBillAddsUpTheDiseasesLevelsAndPaysOnlyTheBonus) {
    struct Case {
        const char* name;
        int seconds[3];
        int scores[3];
        int cash[3];
        const char* time;
    };
    // Seconds are added up and shown with two digits, minutes without an hour part: 50 + 40 + 35 =
    // 125 gives 2:05, and 3 x 1200 = 3600 gives 60:00.
    const Case cases[] = {
        {"50, 40 and 35 seconds pass two minutes", {50, 40, 35}, {1200, 900, 1500}, {150, 80, 200}, "2:05"},
        {"under a minute keeps its leading zero", {20, 20, 19}, {10, 20, 30}, {0, 0, 0}, "0:59"},
        {"a whole hour is counted in minutes", {1200, 1200, 1200}, {5, 5, 5}, {1, 2, 3}, "60:00"},
        {"no time at all", {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, "0:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The bill of the case before left this at 3, which would make the next one pay nothing.
        SaveData.DiseasesUnlocked[0] = 2;
        SaveData.TotalCash = 500;
        for (int i = 0; i < 3; ++i)
            win(i + 1, c.seconds[i], c.scores[i], c.cash[i]);
        // Taken after the wins, which have already paid their cash. In the first case that is 500
        // + 430 = 930, so the player must end with 1930, while the bill itself shows 430 + 1000 =
        // 1430.
        const int cashBefore = SaveData.TotalCash;
        const int received = c.cash[0] + c.cash[1] + c.cash[2];
        makeBill(0);
        EXPECT_EQ(bill->TotalTimeString, c.time);
        EXPECT_EQ(bill->TotalScore, c.scores[0] + c.scores[1] + c.scores[2]);
        EXPECT_EQ(bill->CashReceived, FormatMoney(std::to_string(received)));
        EXPECT_EQ(bill->BonusCash, "$1000");
        EXPECT_EQ(bill->TotalCash, FormatMoney(std::to_string(received + 1000)));
        EXPECT_EQ(SaveData.TotalCash, cashBefore + 1000) << "the levels' cash was paid by their results";
        EXPECT_TRUE(bill->CurePaid);
        EXPECT_EQ(SaveData.DiseasesUnlocked[0], 3);
    }
}

TEST_F(CuredDiseaseTest, TheBonusIsPaidExactlyOnceWheneverTheGameIsKilled) {
    struct Case {
        const char* name;
        // The cases get the fixture as an argument because their lambdas capture nothing. Its
        // helpers are public for this: through a plain CuredDiseaseTest reference the test's
        // derived class could not reach protected members.
        std::function<void(CuredDiseaseTest&)> run;
    };
    const Case cases[] = {
        {"killed after the last level's result, before the bill",
         [](CuredDiseaseTest& t) {
             SaveCurrentProfile(); // the level result's save
             t.killAndRestart();
             EXPECT_TRUE(SaveData.CureDue(0)) << "the office finds the bill owed";
             t.makeBill(0);
         }},
        {"killed right after the bill's save, the bill shown again",
         [](CuredDiseaseTest& t) {
             t.makeBill(0);
             t.killAndRestart();
             // The reloaded file already holds state 3, so the cure is no longer due and the
             // second bill only displays.
             EXPECT_FALSE(SaveData.CureDue(0));
             t.makeBill(0);
             EXPECT_FALSE(t.bill->CurePaid);
         }},
        {"the bill made twice in one run",
         [](CuredDiseaseTest& t) {
             t.makeBill(0);
             // No reload comes between the two, so here the state in memory alone has to stop the
             // second payment.
             t.makeBill(0);
         }},
        {"killed before the bill and again after it",
         [](CuredDiseaseTest& t) {
             SaveCurrentProfile();
             t.killAndRestart();
             t.makeBill(0);
             t.killAndRestart();
             t.makeBill(0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from fresh save data, otherwise the cure and cash of the one before
        // would carry over.
        SaveData = TSaveData{};
        SaveData.Init();
        SaveData.CalendarDateCurrent = 10;
        SaveData.DiseasesUnlocked[0] = 2;
        SaveData.TotalCash = 700;
        winAll(0); // 3 levels of 100
        c.run(*this);
        EXPECT_EQ(SaveData.TotalCash, 700 + 300 + 1000);
        EXPECT_EQ(SaveData.DiseasesUnlocked[0], 3);
        EXPECT_EQ(SaveData.DiseasesUnlocked[1], 1) << "the next disease opens with the cure";
        EXPECT_EQ(SaveData.CalendarDateTarget, 32) << "the calendar walks on to the next patient day";
        // One more kill after the case has run. Had the bonus and the cure been written by
        // separate saves, or one of them not at all, the reloaded cash and state would disagree.
        killAndRestart();
        EXPECT_EQ(SaveData.TotalCash, 2000) << "the file holds the cure and its bonus together";
        EXPECT_EQ(SaveData.DiseasesUnlocked[0], 3);
    }
}

TEST_F(CuredDiseaseTest, ABillForADiseaseNotYetWonOrCuredAlreadyPaysNothing) {
    // State 2 alone is not enough for a cure: every level of the disease needs a win, and here
    // only two of three have one.
    win(1, 30, 100, 50);
    win(2, 30, 100, 50); // level 3 is still to play
    const int before = SaveData.TotalCash;
    makeBill(0);
    EXPECT_FALSE(bill->CurePaid);
    EXPECT_EQ(SaveData.TotalCash, before);
    EXPECT_EQ(SaveData.DiseasesUnlocked[0], 2);

    // One index below the table, the one just past its three diseases, and one far beyond. Each
    // must still give a bill that can be shown, with zero time and no payment.
    for (const int disease : {-1, 3, 99}) {
        makeBill(disease);
        EXPECT_FALSE(bill->CurePaid) << disease;
        EXPECT_EQ(bill->TotalTimeString, "0:00");
    }
    EXPECT_EQ(SaveData.TotalCash, before);
}

TEST_F(CuredDiseaseTest, TheLastDiseaseIsCuredAndBilledOnceAndUnlocksNothing) {
    SaveData.DiseasesUnlocked = {};
    SaveData.DiseasesUnlocked[0] = SaveData.DiseasesUnlocked[1] = 3;
    SaveData.DiseasesUnlocked[2] = 2;
    SaveData.CurrentDisease = 2;
    winAll(2);
    EXPECT_TRUE(SaveData.CureEndsGame(2));
    EXPECT_FALSE(SaveData.CureEndsGame(1)) << "cured already";
    // Reopened for one check only and set back to 3 before the bill, since the game ends only when
    // every other disease is cured.
    SaveData.DiseasesUnlocked[1] = 2;
    EXPECT_FALSE(SaveData.CureEndsGame(2)) << "another disease is still open";
    SaveData.DiseasesUnlocked[1] = 3;
    const int before = SaveData.TotalCash;
    makeBill(2);
    EXPECT_FALSE(SaveData.CureEndsGame(2)) << "the game ends once";
    EXPECT_TRUE(bill->CurePaid);
    EXPECT_EQ(SaveData.TotalCash, before + 2320);
    EXPECT_EQ(SaveData.DiseasesUnlocked[3], 0) << "nothing past the last disease is touched";
    makeBill(2);
    EXPECT_EQ(SaveData.TotalCash, before + 2320);

    // The argument is the disease just cured and the result names the one after it, so index 2,
    // the last, has nothing to name.
    EXPECT_EQ(UnlockedDiseaseName(0), "Racket Twinge");
    EXPECT_EQ(UnlockedDiseaseName(1), "Funny Bone");
    EXPECT_EQ(UnlockedDiseaseName(2), "") << "there is no disease after the last";
    EXPECT_EQ(UnlockedDiseaseName(-1), "");
    auto last = CreateUnlockedDialog(Screens->Resources, "Well done!", "Nothing more to unlock");
    last->CreateExtra(Screens->Resources, UnlockedDiseaseName(2));
    EXPECT_EQ(last->DiseaseLabel, nullptr);
    // At 100 ticks for 500 ms this is a full second, twice the label's delay, so Manage passes the
    // moment of the thump with no label to show.
    for (int i = 0; i < 200; ++i) {
        TInputSnapshot idle = PointerAt(-100, -100);
        EXPECT_EQ(last->Manage(idle), 0);
    }
    last->Kill();
}

TEST_F(CuredDiseaseTest, ALongNameShrinksTheTitleUntilItFits) {
    const TBitmapFontPtr& font = Screens->Resources.FontFlyer40;
    ASSERT_NE(font, nullptr);
    winAll(0);
    makeBill(0);
    EXPECT_EQ(bill->TitleText(), "Bill from Dr. Anna");
    EXPECT_FLOAT_EQ(bill->TitleScale(), 1.0f);
    // The name changes under a bill that already exists: title and scale are worked out from the
    // current profile on each call, not kept from creation.
    CurrentProfile()->Name = "Wilhelmina Bartholomew-Smythe";
    const float scale = bill->TitleScale();
    const double width = font->StringWidth(bill->TitleText());
    EXPECT_LT(scale, 1.0f);
    EXPECT_LE(width * scale, 400.0);
    // The scale is the largest that fits, to within a hundredth: that much more would push the
    // title past 400 pixels.
    EXPECT_GT(width * (scale + 0.01f), 400.0) << "it shrinks no further than it must";
    EXPECT_GT(bill->RowWidth, bill->WidestLabel + bill->ColumnGap);
}

TEST_F(CuredDiseaseTest, TheUnlockedDiseaseThumpsOnHalfASecondAfterTheDialogOpens) {
    // Adding 0.5 rounds to the nearest tick, where the cast alone would cut a value just under 100
    // down to 99.
    const int ticks = int(Game.CalcAnimLength(500) + 0.5f);
    ASSERT_EQ(ticks, 100);
    struct Case {
        const char* name;
        int escAt; // 0: never
        bool shows;
    };
    const Case cases[] = {{"left open", 0, true}, {"closed before", ticks / 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto d = CreateUnlockedDialog(Screens->Resources, "Well done!", "Nib feels much better already.");
        d->CreateExtra(Screens->Resources, UnlockedDiseaseName(0));
        ASSERT_NE(d->DiseaseLabel, nullptr);
        EXPECT_EQ(d->DiseaseLabel->Text, "Racket Twinge");
        int shownAt = 0;
        // Ticks count from 1, which leaves 0 free to mean never, both for escAt and for shownAt.
        for (int tick = 1; tick <= 3 * ticks; ++tick) {
            TInputSnapshot in = tick == c.escAt ? KeysHit({kEsc}) : PointerAt(-100, -100);
            // Counted just before Manage, so a rise can only come from the tick that made the
            // label visible.
            const int voices = mixerVoices();
            d->Manage(in);
            if (shownAt == 0 && d->DiseaseLabel->Visible == 1) {
                shownAt = tick;
                EXPECT_GT(mixerVoices(), voices) << "the label lands with its thump";
            }
        }
        EXPECT_EQ(shownAt, c.shows ? ticks : 0);
        d->Kill();
    }
}

} // namespace
