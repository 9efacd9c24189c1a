// The office on the built data set under the headless clock, driven tick by tick: the
// scan, the hot spots and where a chosen level leads, the keys and buttons, and the cured
// sequence with the player's file looked at (and the game killed) at each of its saves.
#include "flow/campaign/OfficeScreen.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "LoadingFixture.h"
#include "OfficeFixture.h"
#include "app/BitmapFont.h"
#include "app/Game.h"
#include "app/Resources.h"
#include "app/SoundBank.h"
#include "board/Disease.h"
#include "flow/ResourceLoading.h"
#include "flow/Screens.h"
#include "flow/campaign/OfficeSounds.h"
#include "flow/campaign/YearFile.h"
#include "flow/save/LevelRecord.h"
#include "flow/save/ProfileHooks.h"
#include "flow/save/SaveData.h"
#include "play/PlayProgress.h"
#include "support/ImageSupport.h"
#include "support/InputSupport.h"
#include "toolkit/Profile.h"
#include "ui/Button.h"

namespace fs = std::filesystem;
using testsupport::KeysHit;
using testsupport::PointerAt;

namespace {

// Enter stands in for the scan button; Esc closes an open dialog or, with none open, leaves the
// office for the title.
constexpr int kEsc = 27, kEnter = 13;

// Three diseases: the first two make up the first ailment group, the third the second.
void officeCampaign() {
    // Level numbers run on across the diseases because they index the save's LevelStats, while the
    // hot spots are indexed by place within one disease: level 3 is hot spot 0 of disease 1.
    const struct {
        const char* name;
        int bonus;
        std::vector<std::array<int, 5>> levels; // number, x, y, w, h
    } diseases[] = {
        {"Sneezy Nose", 1000, {{1, 40, 300, 40, 40}, {2, 120, 60, 40, 40}}},
        {"Pink Eye", 1500, {{3, 60, 200, 30, 30}}},
        {"Funny Bone", 2000, {{4, 80, 100, 30, 30}}},
    };
    // The slots are refilled from index 0, and each assignment frees what the slot held before.
    // Slots past the third are left alone here; TearDown empties the whole table.
    DiseaseCount = 0;
    for (const auto& d : diseases) {
        auto disease = std::make_unique<TDisease>();
        disease->Name = d.name;
        disease->CashBonus = d.bonus;
        for (const auto& l : d.levels) {
            auto level = std::make_unique<TLevel>();
            level->Number = l[0];
            level->X = l[1];
            level->Y = l[2];
            level->W = l[3];
            level->H = l[4];
            level->DisplayName = "Level " + std::to_string(l[0]);
            disease->Levels[std::size_t(disease->LevelCount++)] = std::move(level);
        }
        Diseases[std::size_t(DiseaseCount++)] = std::move(disease);
    }
    // Each entry is the index of a group's last disease, itself included: 1 ends the group of
    // diseases 0 and 1, and 2 makes disease 2 a group of its own. So curing disease 0 ends no
    // group, while curing disease 1 or 2 does.
    AilmentEnd = {};
    AilmentEnd[0] = 1;
    AilmentEnd[1] = 2;
    AilmentCount = 2;
}

// Gives each test a fresh player and an office on the small campaign. No frame loop runs here: the
// helpers call the screen's Load, Start, PostFadeIn, Manage and Kill themselves. They are public
// so that TCureRun, which is not a subclass, can use them.
class OfficeScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (flowtest::BuiltData().empty()) GTEST_SKIP() << "the data set is not built";
        flowtest::MirrorData(scratch.path() / "root", [](const std::string&) { return true; });
        flowtest::StandInOfficePictures(scratch.path() / "root" / "Data");
        hb = &flowtest::PrepareGame(scratch.path() / "root", scratch.path());
        LoadGameText(Screens->Resources);
        flowtest::LoadDialogSounds();
        // The dialogs' sounds and whatever the office's sounds the data set has by now.
        for (const fs::path folder : {"dialogs", "Office"})
            for (const auto& e : fs::directory_iterator(fs::path(Game.SoundPath) / folder))
                Screens->Resources.SoundBank->Load((folder / e.path().filename()).string(), 1.0f, 1.0f, "",
                                                   0);
        Game.Audio.ChannelsCreate(8);
        Game.Audio.Music = 0; // the office's tunes are not what is tested here
        TResources& resources = Screens->Resources;
        // The full loading is not run in these tests, so these fonts are created one by one.
        // TearDown resets the same five; a font added here has to be added there too.
        resources.FontFlyer40 = TBitmapFont::Create(Game.DataPrefix + "Data/fonts/Flyer40", plat::IMG_FILTER);
        resources.FontHandwriting =
            TBitmapFont::Create(Game.DataPrefix + "Data/fonts/Handwriting", plat::IMG_FILTER);
        resources.FontListHandwriting =
            TBitmapFont::Create(Game.DataPrefix + "Data/fonts/ListHandwriting", plat::IMG_FILTER);
        resources.FontAbadiSmall =
            TBitmapFont::Create(Game.DataPrefix + "Data/fonts/AbadiSmall", plat::IMG_FILTER);
        resources.FontArialNarrow15 =
            TBitmapFont::Create(Game.DataPrefix + "Data/fonts/ArialNarrow15", plat::IMG_FILTER);
        Game.ProfilePath = scratch.folder() + "profiles/";
        fs::create_directories(Game.ProfilePath);
        // The hook has to be in place before CreateProfile below makes the player.
        ProfileCreateHook = InitSaveDataHook;
        // The indexes start at zero, so [0][9] is the tenth day, the date the player is given
        // below. The two days in the second row lie ahead of it, and there is no salesman's day in
        // between.
        PatientDays = {};
        SalesmanDays = {};
        PatientDays[0][9] = 1;
        PatientDays[1][0] = 1;
        PatientDays[1][5] = 1;
        officeCampaign();
        CreateProfile("Anna");
        SaveData.CalendarDateCurrent = 10;
        SaveData.CalendarDateTarget = 10;
        // A disease's state is 0 while locked, 1 once open, 2 once scanned and 3 once cured. The
        // player starts with the first disease open and not yet scanned.
        SaveData.DiseasesUnlocked[0] = 1;
        SaveCurrentProfile();
        // The sound counts and LevelJustCompleted are shared by the whole program, so they are
        // reset here; otherwise an earlier test could upset the exact counts checked below.
        OfficeSoundsPlayed().clear();
        LevelJustCompleted = false;
    }
    void TearDown() override {
        // TearDown runs even when SetUp has skipped. hb is still null then, nothing has been
        // prepared, and the office must not be touched.
        if (!hb) return;
        // The office is killed first, while the diseases, fonts and sound channels still exist.
        // ReleaseGame comes last because Screens and Game are used up to that point.
        office().Kill();
        for (auto& d : Diseases)
            d.reset();
        DiseaseCount = 0;
        AilmentEnd = {};
        AilmentCount = 0;
        SetCurrentProfile(nullptr);
        ProfileCreateHook = nullptr;
        TResources& resources = Screens->Resources;
        for (auto* f : {&resources.FontFlyer40, &resources.FontHandwriting, &resources.FontListHandwriting,
                        &resources.FontAbadiSmall, &resources.FontArialNarrow15})
            f->reset();
        Game.Audio.ChannelsKill();
        flowtest::ReleaseGame();
    }

  public:
    TOfficeScreen& office() { return Screens->OfficeScreen; }
    // Enters the office as the frame loop does, coming from `from` (the game screen after a
    // level), and lets its fade-in end.
    void enter(bool fromGame) {
        // LastTScreen is set before Load and again before Start, so that both see the same origin
        // whatever Load does to it. The origin matters: coming from the game the scanner stands
        // ready, otherwise it slides in first.
        Game.LastTScreen = fromGame ? static_cast<TScreen*>(&Screens->GameScreen) : &Screens->TitleScreen;
        Game.CurrentTScreen = nullptr;
        office().Load();
        Game.LastTScreen = fromGame ? static_cast<TScreen*>(&Screens->GameScreen) : &Screens->TitleScreen;
        office().Start();
        // With no frame loop to run the fade down, it is switched off and PostFadeIn is called by
        // hand.
        Game.GameFade.Active = false; // the fade-in ends at once
        office().PostFadeIn();
    }
    void leave() {
        office().Kill();
        Game.GameFade.Active = false;
        // Cleared so that the next check of where the office leads cannot pass on a destination
        // left from an earlier visit.
        Game.DestinationTScreen = nullptr;
    }
    // The default pointer lies off the screen, so an idle tick points at no hot spot or button.
    void tick(TInputSnapshot in = PointerAt(-100, -100)) { office().Manage(in); }
    // Ticks until `done` holds; false when it does not within the limit.
    bool tickUntil(const std::function<bool()>& done, int limit = 5000) {
        // The condition is asked before each tick and once more after the last. One that already
        // holds costs no tick, and one with side effects, as in the scan test, sees the state
        // between any two ticks.
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            tick();
        }
        return done();
    }
    // The first tick only points, the second presses at the same place. No release follows: the
    // office acts on the press.
    void click(int x, int y) {
        tick(PointerAt(float(x), float(y)));
        tick(PointerAt(float(x), float(y), true));
    }
    // The game killed: what is in the player's file is all that comes back.
    void killAndRestart() {
        // SaveData is wiped before the file is read, so a value that was never saved cannot
        // survive in memory. The office is left as well; a test that goes on in it has to call
        // enter again.
        leave();
        SaveData = TSaveData{};
        SetCurrentProfile(nullptr);
        LoadLastPlayer("Anna");
    }
    // What the level result leaves after a win of `number`.
    void won(int number) {
        // The 150 goes into both the level's record and the player's cash, and everything is saved
        // before the office is entered. LevelJustCompleted is not part of the file: entering the
        // office uses it up, so after a restart a cure can be recognised from the saved states and
        // records alone.
        SaveData.LevelStats[std::size_t(number)] = {1, 40, 2000, 150};
        SaveData.TotalCash += 150;
        PlayProgress().SetCurrentLevel(number);
        LevelJustCompleted = true;
        SaveCurrentProfile();
    }
    // Both indexes count from zero, unlike the level numbers: level(0, 1) is level 2.
    const TLevel& level(int disease, int i) {
        return *Diseases[std::size_t(disease)]->Levels[std::size_t(i)];
    }

    testsupport::TScratchDir scratch;
    plat::HeadlessBackend* hb = nullptr;
    // What a test puts in the shop's place; it outlives the office, which points at it.
    TScreen standInShop;
    // The office is given this flag's address; pressing the shop button sets it.
    bool shopPhoned = false;
};

TEST_F(OfficeScreenTest, AScanRevealsTheHotSpotsBottomUpAndLeavesTheDiseaseScanned) {
    enter(false);
    EXPECT_TRUE(office().Scanner.BlockInput) << "the scanner slides in first";
    ASSERT_TRUE(tickUntil([&] { return office().Scanner.DrawScanner; }));
    ASSERT_NE(office().ScanButton, nullptr);
    EXPECT_EQ(office().ScanButton->Active, 1) << "an open disease can be scanned";
    EXPECT_FALSE(office().HotSpots.Visible(0));
    EXPECT_FALSE(office().HotSpots.Visible(1));

    tick(KeysHit({kEnter}));
    tick();
    // The disease counts as scanned from the start of the scan, while input is still blocked, and
    // not from its end.
    EXPECT_EQ(SaveData.DiseasesUnlocked[0], 2);
    EXPECT_EQ(office().ScanButton->Active, 0);
    EXPECT_TRUE(office().Scanner.BlockInput);
    // Level 1 lies low on the screen, level 2 high: the rising line finds level 1 first.
    int firstSeen = -1;
    // The condition notes the first moment at which exactly one spot is visible. Level 1 is drawn
    // from y = 300 + 144 = 444 and level 2 from 60 + 144 = 204, so a line rising from the bottom
    // meets level 1 first. Had both appeared in one tick, firstSeen would stay -1 and the check
    // below would fail.
    ASSERT_TRUE(tickUntil([&] {
        if (firstSeen < 0 && office().HotSpots.Visible(0) != office().HotSpots.Visible(1))
            firstSeen = office().HotSpots.Visible(0) ? 0 : 1;
        return !office().Scanner.Scanning();
    }));
    EXPECT_EQ(firstSeen, 0);
    EXPECT_TRUE(office().HotSpots.Visible(0) && office().HotSpots.Visible(1));
    EXPECT_FALSE(office().Scanner.BlockInput);
    EXPECT_EQ(OfficeSoundsPlayed()["HotSpot_Found"], 2);
    EXPECT_EQ(OfficeSoundsPlayed()["scan"], 2) << "once for each pass";
    EXPECT_EQ(office().ScanButton->Active, 0);
}

TEST_F(OfficeScreenTest, AScannedDiseaseShowsItsHotSpotsAtOnceAndOnlyTheLevelsStillToWinAreHit) {
    SaveData.DiseasesUnlocked[0] = 2;
    SaveData.LevelStats[1].Completed = 1;
    // With HintsShown empty, a start of level 2 would lead to the instructions page. This entry
    // makes it lead to the game, as expected at the end of this test.
    PlainPlayProgress().HintsShown = {19};
    enter(true);
    EXPECT_TRUE(office().Scanner.DrawScanner) << "back from a level the scanner stands ready";
    EXPECT_TRUE(office().HotSpots.Visible(0) && office().HotSpots.Visible(1));
    EXPECT_EQ(office().ScanButton->Active, 0);

    // The won level 1 takes no click.
    const THotSpotBox one = HotSpotRect(level(0, 0));
    // The point is well inside the box, so the click is refused because the level is won and not
    // because it missed. A highlight of -1 means no spot.
    click(one.X + 5, one.Y + 5);
    EXPECT_EQ(office().HotSpots.HotSpotHighlighted, -1);
    EXPECT_EQ(Game.DestinationTScreen, nullptr);
    // Level 2, pointed at one pixel left of and above its box.
    const THotSpotBox two = HotSpotRect(level(0, 1));
    // Level 2's box starts at (120 + 326, 60 + 144) = (446, 204), so the pointer is at (445, 203),
    // the outermost pixel that still hits. Pointing and pressing are separate ticks here so that
    // the highlight and its sound can be checked in between.
    tick(PointerAt(float(two.X - 1), float(two.Y - 1)));
    EXPECT_EQ(office().HotSpots.HotSpotHighlighted, 1);
    EXPECT_EQ(OfficeSoundsPlayed()["HotSpot Mouse Over"], 1);
    tick(PointerAt(float(two.X - 1), float(two.Y - 1), true));
    EXPECT_EQ(Game.DestinationTScreen, &Screens->GameScreen);
    EXPECT_EQ(PlayProgress().CurrentLevel(), 2);
}

TEST_F(OfficeScreenTest, TheInstructionsComeBeforeAFirstLevelOneOrTwoAndNeverAfter) {
    struct Case {
        const char* name;
        int level;
        std::vector<TScreen*> destinations; // of three starts in a row
    };
    TScreen* game = &Screens->GameScreen;
    TScreen* page = &Screens->InstructionsScreen;
    const Case cases[] = {
        {"level 1 first", 1, {page, game, game}},
        {"level 2 first", 2, {page, game, game}},
        {"level 3 first: the page never comes", 3, {game, game, game}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case begins as a player who has seen nothing. HintsShown is not cleared between the
        // three starts, so it is the first start itself that keeps the page from coming again.
        PlainPlayProgress().HintsShown.clear();
        for (TScreen* expected : c.destinations) {
            enter(true);
            PlayProgress().SetCurrentLevel(c.level);
            office().PlayLevel();
            EXPECT_EQ(Game.DestinationTScreen, expected);
            leave();
            PlayProgress().SetCurrentLevel(c.level == 3 ? 1 : c.level); // later starts of level 1 or 2
        }
    }
}

TEST_F(OfficeScreenTest, ReplayingALevelOfACuredDiseaseAsksOncePerPlayer) {
    // Both levels of the first disease are won and the disease is cured, which makes its levels
    // open to replay.
    SaveData.DiseasesUnlocked[0] = 3;
    SaveData.DiseasesUnlocked[1] = 1;
    SaveData.LevelStats[1].Completed = SaveData.LevelStats[2].Completed = 1;
    PlainPlayProgress().HintsShown = {19};
    enter(true);
    const THotSpotBox one = HotSpotRect(level(0, 0));
    click(one.X + 2, one.Y + 2);
    ASSERT_NE(office().DialogOK, nullptr) << "the replay question";
    EXPECT_EQ(Game.DestinationTScreen, nullptr);
    // Esc is sent only after the dialog has stopped moving. It does not refuse the replay: once
    // the dialog has gone, the office leads to the game.
    ASSERT_TRUE(tickUntil([&] { return office().DialogOK->Transitioning == 0; }));
    tick(KeysHit({kEsc}));
    ASSERT_TRUE(tickUntil([&] { return !office().DialogOK; }));
    EXPECT_EQ(Game.DestinationTScreen, &Screens->GameScreen);
    leave();

    // The office was killed and loaded anew, so the fact that the question was asked is kept with
    // the player's progress and not in the screen.
    enter(true);
    click(one.X + 2, one.Y + 2);
    EXPECT_EQ(office().DialogOK, nullptr) << "asked once";
    EXPECT_EQ(Game.DestinationTScreen, &Screens->GameScreen);
}

TEST_F(OfficeScreenTest, EscLeavesForTheTitleAndSavesAndTheShopOpensOnlyAfterFourVisits) {
    office().Shop = nullptr;
    enter(true);
    EXPECT_EQ(office().ShopButton, nullptr) << "no shop, no button";
    SaveData.TotalCash = 4321; // only in memory so far
    tick(KeysHit({kEsc}));
    EXPECT_EQ(Game.DestinationTScreen, PlayProgress().TitleScreen());
    killAndRestart();
    EXPECT_EQ(SaveData.TotalCash, 4321) << "leaving saved the player's file";

    // The shop and its flag are set before enter, since the button exists only in an office
    // entered with a shop.
    office().Shop = &standInShop;
    office().ShopPhoneCall = &shopPhoned;
    // The two sides of the limit: after three visits the button is there but inactive, after four
    // it can be pressed.
    for (const int visits : {3, 4}) {
        SCOPED_TRACE(visits);
        SaveData.ShopDay = visits;
        enter(true);
        ASSERT_NE(office().ShopButton, nullptr);
        EXPECT_EQ(office().ShopButton->Active, visits >= 4 ? 1 : 0);
        if (visits >= 4) {
            const TButton& b = *office().ShopButton;
            click(int(b.x) + b.w / 2, int(b.y) + b.h / 2);
            EXPECT_EQ(Game.DestinationTScreen, &standInShop);
            EXPECT_TRUE(shopPhoned);
        }
        leave();
    }
}

// The cured sequence's steps, as the test waits for them.
struct TCureRun {
    // No dialog is kept here: the office creates and drops them as the sequence runs, so each step
    // looks them up afresh.
    OfficeScreenTest& t;
    bool billOpen() { return t.office().Cured.BillDialog && t.office().Cured.BillDialog->Transitioning == 0; }
    bool dialogOpen() {
        return t.office().Cured.DiseaseUnlockedDialog &&
               t.office().Cured.DiseaseUnlockedDialog->Transitioning == 0;
    }
    // Waits for the bill to come to rest, presses Esc and ticks until it is gone. A failed ASSERT
    // leaves only this helper; the calling test goes on.
    void closeBill() {
        ASSERT_TRUE(t.tickUntil([&] { return billOpen(); }));
        t.tick(KeysHit({kEsc}));
        ASSERT_TRUE(t.tickUntil([&] { return !t.office().Cured.BillDialog; }));
    }
    void closeDialog() {
        // The limit is higher than the usual 5000 ticks because the list of ailments or the final
        // smile may play between the bill and this dialog.
        ASSERT_TRUE(t.tickUntil([&] { return dialogOpen(); }, 20000));
        t.tick(KeysHit({kEsc}));
        ASSERT_TRUE(t.tickUntil([&] { return !t.office().Cured.DiseaseUnlockedDialog; }));
    }
};

TEST_F(OfficeScreenTest, ALevelThatDoesNotCureItsDiseaseOnlyPopsItsHotSpot) {
    SaveData.DiseasesUnlocked[0] = 2;
    won(1);
    enter(true);
    EXPECT_TRUE(office().BlockAll);
    // The fading spot is given by its index, so 0 is level 1, the level just won.
    EXPECT_EQ(office().HotSpots.FadingHotSpot, 0);
    EXPECT_FALSE(LevelJustCompleted);
    ASSERT_TRUE(tickUntil([&] { return !office().BlockAll; }, 200));
    EXPECT_EQ(OfficeSoundsPlayed()["HotSpotPop"], 1);
    EXPECT_EQ(office().Cured.BillDialog, nullptr);
    EXPECT_EQ(SaveData.DiseasesUnlocked[0], 2);
    // Free again: level 2 can be chosen.
    PlainPlayProgress().HintsShown = {19};
    const THotSpotBox two = HotSpotRect(level(0, 1));
    click(two.X + 1, two.Y + 1);
    EXPECT_EQ(Game.DestinationTScreen, &Screens->GameScreen);
}

TEST_F(OfficeScreenTest, ACureIsStampedBilledAndUnlocksTheNextDiseaseWithTheFileRightAtEachSave) {
    // Disease 1 has a single level, so winning level 3 completes it while its state is still 2: a
    // cure is owed. It is also the last disease of its group, which brings the list of ailments
    // into the sequence.
    SaveData.DiseasesUnlocked[0] = 3;
    SaveData.DiseasesUnlocked[1] = 2;
    SaveData.CurrentDisease = 1;
    SaveData.LevelStats[1] = SaveData.LevelStats[2] = {1, 30, 1000, 100};
    SaveData.TotalCash = 500;
    won(3); // the last level of the group's last disease
    // 500 and the 150 from won make 650; with the bonus of 1500 the file must read 2150 after each
    // of the saves below.
    const int cash = SaveData.TotalCash;
    enter(true);
    EXPECT_TRUE(office().AilmentCured);
    EXPECT_TRUE(office().List.Locked(2)) << "the next disease stays a secret until it is unlocked";
    TCureRun run{*this};
    ASSERT_TRUE(tickUntil([&] { return office().Cured.BillDialog != nullptr; }));
    EXPECT_EQ(OfficeSoundsPlayed()["DiseaseCured"], 1) << "the stamp came down first";

    // The bill's save: cured, the next disease open, the bonus paid.
    killAndRestart();
    // All of this is in the file as soon as the bill appears, before the player closes it. Only
    // CurrentDisease stays behind: it moves on with the unlock dialog.
    EXPECT_EQ(SaveData.DiseasesUnlocked[1], 3);
    EXPECT_EQ(SaveData.DiseasesUnlocked[2], 1);
    EXPECT_EQ(SaveData.TotalCash, cash + 1500);
    EXPECT_EQ(SaveData.CurrentDisease, 1);

    // Killed at the bill, the office comes back without a bill owed; played on instead:
    SaveData.DiseasesUnlocked[1] = 2;
    // The file is put back to the moment before the bill. The records of levels 1 to 3 remain, so
    // the cure is owed again although LevelJustCompleted is now false.
    SaveData.DiseasesUnlocked[2] = 0;
    SaveData.TotalCash = cash;
    SaveCurrentProfile();
    enter(true);
    ASSERT_TRUE(tickUntil([&] { return office().Cured.BillDialog != nullptr; }))
        << "a cure owed from before is stamped and billed without a won level";
    run.closeBill();
    EXPECT_FALSE(office().Scanner.DrawScanner) << "the scanner folds away";
    ASSERT_TRUE(tickUntil([&] { return office().Cured.AilmentListShowing(); }));
    for (const TGameImagePtr& callOut : office().Cured.CallOuts)
        EXPECT_TRUE(callOut && callOut->image) << "every ailment's call-out picture is found";
    ASSERT_TRUE(tickUntil([&] { return office().Cured.CallOutFlasher != nullptr; }));
    ASSERT_TRUE(tickUntil([&] { return office().Cured.DiseaseUnlockedDialog != nullptr; }, 20000));
    EXPECT_EQ(OfficeSoundsPlayed()["AilmentFadeOut"], 1);
    EXPECT_EQ(SaveData.CurrentDisease, 2);

    // The unlock dialog's save.
    killAndRestart();
    EXPECT_EQ(SaveData.CurrentDisease, 2);
    EXPECT_EQ(SaveData.TotalCash, cash + 1500) << "paid once";
    EXPECT_FALSE(SaveData.CureDue(1));

    // Seen to its end, the office opens on the next disease.
    SaveData.CurrentDisease = 1;
    SaveData.DiseasesUnlocked[1] = 2;
    SaveData.DiseasesUnlocked[2] = 0;
    SaveData.TotalCash = cash;
    enter(true);
    run.closeBill();
    run.closeDialog();
    EXPECT_FALSE(office().List.Locked(2));
    ASSERT_NE(office().Calendar, nullptr);
    EXPECT_EQ(Game.DestinationTScreen, office().Calendar) << "a cure leads to the calendar";
    leave();
    // Entered as from another screen than the game, so the scanner has to slide in before the new
    // disease can be scanned.
    enter(false);
    EXPECT_EQ(office().CurrentDisease, 2);
    EXPECT_EQ(office().Cured.BillDialog, nullptr);
    ASSERT_TRUE(tickUntil([&] { return office().Scanner.DrawScanner; }));
    EXPECT_EQ(office().ScanButton->Active, 1);
    EXPECT_EQ(SaveData.TotalCash, cash + 1500);
}

TEST_F(OfficeScreenTest, ACureInsideAGroupGoesStraightToTheUnlockDialog) {
    // Disease 0 is not the last of its group, which ends at index 1, so its cure is billed but
    // ends no ailment.
    SaveData.DiseasesUnlocked[0] = 2;
    SaveData.LevelStats[1] = {1, 30, 1000, 100};
    won(2);
    enter(true);
    EXPECT_FALSE(office().AilmentCured);
    TCureRun run{*this};
    run.closeBill();
    ASSERT_TRUE(tickUntil([&] { return office().Cured.DiseaseUnlockedDialog != nullptr; }));
    EXPECT_FALSE(office().Cured.AilmentListShowing()) << "no list of ailments inside a group";
    ASSERT_NE(office().Cured.DiseaseUnlockedDialog->DiseaseLabel, nullptr);
    EXPECT_EQ(SaveData.CurrentDisease, 1);
}

TEST_F(OfficeScreenTest, TheLastCureSmilesShowsTheFinalDialogAndLeavesTheGameCuredForGood) {
    // Only the last disease is left, with level 4 as its single level, so this one win completes a
    // disease, a group and the whole campaign.
    SaveData.DiseasesUnlocked[0] = SaveData.DiseasesUnlocked[1] = 3;
    SaveData.DiseasesUnlocked[2] = 2;
    SaveData.CurrentDisease = 2;
    for (const int n : {1, 2, 3})
        SaveData.LevelStats[std::size_t(n)] = {1, 30, 1000, 100};
    won(4);
    const int cash = SaveData.TotalCash;
    enter(true);
    EXPECT_TRUE(office().Cured.Facts.GameFinished);
    TCureRun run{*this};
    run.closeBill();
    ASSERT_TRUE(tickUntil([&] { return office().Cured.SmileAnim1->Active == 1; }, 20000));
    ASSERT_TRUE(tickUntil([&] { return office().Cured.DiseaseUnlockedDialog != nullptr; }, 20000));
    EXPECT_TRUE(office().Cured.FinalDialog);
    // The index stays on the last disease, since there is no disease 3 for it to move to.
    EXPECT_EQ(SaveData.CurrentDisease, 2) << "nothing to unlock after the last disease";

    // The final dialog's save point: cured once and for good.
    killAndRestart();
    EXPECT_EQ(SaveData.DiseasesUnlocked[2], 3);
    EXPECT_EQ(SaveData.TotalCash, cash + 2000);
    EXPECT_FALSE(SaveData.CureDue(2)) << "never billed again";
    // The state in the file is now 3, so this visit finds nothing owed: no bill comes and the
    // office is free at once.
    enter(true);
    EXPECT_EQ(office().Cured.BillDialog, nullptr);
    EXPECT_FALSE(office().BlockAll);
    leave();

    // Seen to its end: the slow fade to the finale.
    SaveData.DiseasesUnlocked[2] = 2;
    // won adds its 150 again, which brings the cash back to the earlier amount; the bonus then
    // makes it that amount plus 2000, as after the restart above.
    SaveData.TotalCash = cash - 150; // before the level's own cash
    won(4);
    enter(true);
    run.closeBill();
    run.closeDialog();
    // After the last cure the closed dialog leads to the finale, where an earlier cure leads to
    // the calendar.
    EXPECT_EQ(Game.DestinationTScreen, &Screens->GameFinishedScreen);
    EXPECT_EQ(SaveData.DiseasesUnlocked[2], 3);
    EXPECT_EQ(SaveData.TotalCash, cash + 2000);
}

} // namespace
