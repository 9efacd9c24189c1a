// The title on the built data set under the headless clock: what each tick's order lets
// through (the new player's prompt before all, the doors before the menu, the exit
// question), the last player taken from the settings, and the greeting on the plate.
#include "flow/front/TitleScreen.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "LoadingFixture.h"
#include "app/Game.h"
#include "app/GameText.h"
#include "flow/ResourceLoading.h"
#include "flow/Screens.h"
#include "flow/front/TitleMenu.h"
#include "flow/save/GameDialogs.h"
#include "flow/save/ProfileHooks.h"
#include "flow/save/SaveData.h"
#include "support/InputSupport.h"
#include "support/PlayerState.h"
#include "toolkit/Profile.h"
#include "ui/Button.h"
#include "ui/Menu.h"

namespace fs = std::filesystem;
using testsupport::KeysHit;
using testsupport::PointerAt;
using testsupport::TypedChars;

namespace {

constexpr int kEsc = 27, kEnter = 13, kKeyE = 69, kKeyN = 78, kKeyY = 89, kLCtrl = 162;

TInputSnapshot idle() {
    return PointerAt(-100, -100);
}

class TitleScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (flowtest::BuiltData().empty()) GTEST_SKIP() << "the data set is not built";
        flowtest::PrepareGame(flowtest::BuiltData().parent_path(), scratch.path());
        ProfileCreateHook = InitSaveDataHook;
        LoadGameText(Screens->Resources);
        flowtest::LoadDialogSounds();
        Title = &Screens->TitleScreen;
        Title->MapScreen = &Calendar;
    }
    void TearDown() override {
        if (Title) {
            Title->Kill();
            Title->MapScreen = nullptr;
            Title->Editor = nullptr;
        }
        Game.GameFade.Finish();
        testsupport::LeaveScreensAndPlayer();
        Game.ProfileName.clear();
        ProfileCreateHook = nullptr;
        PlayMode = 1;
        if (Screens) Screens->Resources.GameText.reset();
        flowtest::ReleaseGame();
    }
    // A player's file on disk, and the settings naming `last`.
    void playerOnDisk(const std::string& name, const std::string& last) {
        CreateProfile(name);
        SaveCurrentProfile();
        SetCurrentProfile(nullptr);
        Game.ProfileName = last;
    }
    // As the game does it: loaded during the loading, shown after the loading screen,
    // with its fade-in over.
    void showAfterLoading() {
        try {
            Title->SpecialLoad(true, false);
            Game.CurrentTScreen = &Screens->LoadingScreen;
            ASSERT_TRUE(Game.ChangeScreen(Title, {.AtOnce = true}));
        } catch (const flowtest::ProcessExit&) {
            FAIL() << flowtest::ErrorLog(scratch.path());
        }
        ASSERT_EQ(Game.CurrentTScreen, Title);
        ASSERT_TRUE(Game.Fading()) << "the title fades in";
        Game.GameFade.Finish();
        Title->PostFadeIn();
    }
    void tick(TInputSnapshot in = idle()) { Title->Manage(in); }
    void wait(int ms) {
        for (int t = 0; t < ticksOf(ms); ++t)
            tick();
    }
    static int ticksOf(int ms) { return int(Game.CalcAnimLength(ms) + 0.5f); }
    TButton& button(const char* name) {
        TButton* b = Title->Menu->FindButton(name);
        EXPECT_NE(b, nullptr) << name;
        return *b;
    }
    // The pointer moves onto the button, then presses it.
    void click(const char* name) {
        const TButton& b = button(name);
        const float x = b.x + b.offx + float(b.w) / 2, y = b.y + b.offy + float(b.h) / 2;
        tick(PointerAt(x, y));
        tick(PointerAt(x, y, true));
    }
    template <class D> void untilInPlace(const D& dialog) {
        for (int t = 0; t < 400 && dialog.Transitioning != 0; ++t)
            tick();
        ASSERT_EQ(dialog.Transitioning, 0);
    }
    bool noPendingClick() {
        for (const auto& b : Title->Menu->Buttons)
            if (b->Clicked != 0 || b->MouseClickCounter > 0.0f) return false;
        return true;
    }

    testsupport::TScratchDir scratch;
    TTitleScreen* Title = nullptr;
    TScreen Calendar; // where the doors lead
    TScreen Editor;   // the designer build's, when a test gives it
};

TEST_F(TitleScreenTest, TheNewPlayersPromptBlocksEverythingUntilTheNameAndModeAreChosen) {
    showAfterLoading();
    ASSERT_TRUE(Title->Choice.NamePromptOpen()) << "no player on disk: the title asks first";
    EXPECT_EQ(Title->Welcome, nullptr);
    EXPECT_FALSE(Title->Logo.AnimateLogo) << "no bounce under the prompt";

    // The menu does not act while it is open.
    click(titlemenu::Play);
    click(titlemenu::Exit);
    EXPECT_TRUE(Title->Choice.NamePromptOpen());
    EXPECT_EQ(Title->ExitDialog, nullptr);
    EXPECT_FALSE(Title->Doors.Opening());
    EXPECT_FALSE(Game.Fading());

    // Nobody asked for it, so Esc leaves it; without a player the doors stay shut and
    // "play" asks again.
    wait(1000);
    TInputSnapshot esc = TypedChars({kEsc});
    esc.KeyHits[kEsc] = 1;
    tick(esc);
    for (int t = 0; t < 600 && Title->Choice.NamePromptOpen(); ++t)
        tick();
    ASSERT_FALSE(Title->Choice.NamePromptOpen()) << "Esc leaves the prompt";
    EXPECT_EQ(CurrentProfile(), nullptr);
    EXPECT_EQ(Title->Welcome, nullptr);
    EXPECT_EQ(Title->ExitDialog, nullptr) << "the Esc that left the prompt asks nothing more";
    click(titlemenu::Play);
    EXPECT_TRUE(Title->Choice.NamePromptOpen()) << "playing needs a player";
    EXPECT_FALSE(Title->Doors.Opening());

    // The name, then the mode asked inside the prompt.
    wait(1000);
    for (int c : {'A', 'd', 'a'})
        tick(TypedChars({c}));
    TInputSnapshot enter = TypedChars({kEnter});
    enter.KeyHits[kEnter] = 1;
    tick(enter);
    wait(1000);
    tick(KeysHit({kKeyY}));
    for (int t = 0; t < 600 && Title->Choice.NamePromptOpen(); ++t)
        tick();
    ASSERT_FALSE(Title->Choice.NamePromptOpen()) << "the prompt closed after the mode";
    ASSERT_NE(CurrentProfile(), nullptr);
    EXPECT_EQ(CurrentProfile()->Name, "Ada");
    EXPECT_TRUE(fs::exists(Game.ProfilePath + "Ada.dat"));
    ASSERT_NE(Title->Welcome, nullptr);
    EXPECT_EQ(Title->Welcome->Text, "Dr. Ada");
    EXPECT_TRUE(Title->Logo.AnimateLogo) << "the logo bounces once the player is there";
    EXPECT_TRUE(noPendingClick()) << "the prompt's last key reaches no button";
}

// A developer entry opens its screen right after the loading, over a first start's prompt:
// the prompt holds the keys only once the title shows it.
TEST_F(TitleScreenTest, APromptMadeDuringTheLoadingHoldsTheKeysOnlyWhileTheTitleShowsIt) {
    Game.BlockKeys = false;
    Game.IgnoreEscapeKey = false;
    Game.CurrentTScreen = &Screens->LoadingScreen;
    Title->SpecialLoad(true, false);
    ASSERT_TRUE(Title->Choice.NamePromptOpen()) << "no player on disk: the title asks first";
    EXPECT_FALSE(Game.BlockKeys) << "the loading screen keeps its keys";
    EXPECT_FALSE(Game.IgnoreEscapeKey);

    ASSERT_TRUE(Game.ChangeScreen(&Editor, {.AtOnce = true}));
    EXPECT_FALSE(Game.BlockKeys) << "the screen opened instead of the title keeps its keys";

    ASSERT_TRUE(Game.ChangeScreen(Title, {.AtOnce = true}));
    Game.GameFade.Finish();
    ASSERT_TRUE(Title->Choice.NamePromptOpen()) << "the title still asks for the name";
    EXPECT_TRUE(Game.BlockKeys) << "the prompt on the title holds the keys";
    EXPECT_TRUE(Game.IgnoreEscapeKey);
    Title->Choice.Kill();
    EXPECT_FALSE(Game.BlockKeys) << "and gives them back when it goes";
}

TEST_F(TitleScreenTest, TheDoorsBlockTheMenuAndADoubleClickStartsOneFade) {
    playerOnDisk("Ada", "Ada");
    showAfterLoading();
    ASSERT_FALSE(Title->Choice.Open());
    click(titlemenu::Play);
    ASSERT_TRUE(Title->Doors.Opening());

    // Half-way: a second click on play, the change button, the options and Esc do nothing.
    wait(250);
    click(titlemenu::Play);
    click(titlemenu::ChangePlayer);
    click(titlemenu::Options);
    tick(KeysHit({kEsc}));
    EXPECT_FALSE(Title->Choice.Open());
    EXPECT_EQ(Title->ExitDialog, nullptr);
    EXPECT_FALSE(Game.Fading()) << "the doors are still opening";
    EXPECT_GT(Title->Doors.DoorsFrame, 0);
    EXPECT_LT(Title->Doors.DoorsFrame, TTitleDoors::Frames - 1);

    // The doors open in 600 ms from the first click, not from the second.
    for (int t = 0; t < ticksOf(400) && !Game.Fading(); ++t)
        tick();
    ASSERT_TRUE(Game.Fading()) << "the fade starts 600 ms after the first click";
    EXPECT_EQ(Game.DestinationTScreen, &Calendar);
    EXPECT_EQ(Game.GameFade.Channel, Game.Audio.MusicChannel) << "the title tune fades with the picture";
    EXPECT_TRUE(Title->Exited);
    EXPECT_EQ(Title->Doors.DoorsFrame, TTitleDoors::Frames - 1);

    // The doors stay open while the fade runs; no second fade starts after it.
    Game.GameFade.Finish();
    tick();
    EXPECT_FALSE(Game.Fading()) << "one fade only";
}

// The swing doors are the way in as much as the sign above them: a click on them shows
// the sign pressed and opens them; a click beside them does nothing.
TEST_F(TitleScreenTest, AClickOnTheDoorsPressesThePlaySign) {
    playerOnDisk("Ada", "Ada");
    showAfterLoading();
    const float x = TTitleDoors::X, y = TTitleDoors::Y;
    const float w = float(TTitleDoors::FrameW), h = float(TTitleDoors::FrameH);
    for (const auto& [px, py] : {std::pair{x - 2.0f, y + h / 2}, std::pair{x + w / 2, y + h + 2.0f}}) {
        tick(PointerAt(px, py));
        tick(PointerAt(px, py, true));
        EXPECT_FALSE(Title->Doors.Opening()) << "beside the doors at " << px << "," << py;
    }
    tick(PointerAt(x + w / 2, y + h / 2));
    tick(PointerAt(x + w / 2, y + h / 2, true));
    EXPECT_TRUE(Title->Doors.Opening());
    EXPECT_GT(button(titlemenu::Play).MouseClickCounter, 0.0f) << "the sign shows its press";
}

TEST_F(TitleScreenTest, EscAsksFirstAndNoLeavesNoPendingClickWhileYesLeavesTheGame) {
    playerOnDisk("Ada", "Ada");
    showAfterLoading();

    tick(KeysHit({kEsc}));
    ASSERT_NE(Title->ExitDialog, nullptr) << "Esc asks before leaving";
    EXPECT_FALSE(Game.Fading()) << "it does not leave at once";
    EXPECT_GT(button(titlemenu::Exit).MouseClickCounter, 0.0f) << "the exit button shows the press";
    untilInPlace(*Title->ExitDialog);
    click(titlemenu::Play); // under the question: the menu does not act
    EXPECT_FALSE(Title->Doors.Opening());

    tick(KeysHit({kKeyN}));
    for (int t = 0; t < 400 && Title->ExitDialog; ++t)
        tick();
    ASSERT_EQ(Title->ExitDialog, nullptr);
    EXPECT_FALSE(Game.Fading());
    EXPECT_TRUE(noPendingClick()) << "no click left after No";
    wait(100);
    EXPECT_EQ(Title->ExitDialog, nullptr) << "the question does not come back by itself";
    EXPECT_FALSE(Title->Doors.Opening());

    // The exit button asks too; Yes fades out with the music to the end of the program.
    click(titlemenu::Exit);
    ASSERT_NE(Title->ExitDialog, nullptr);
    untilInPlace(*Title->ExitDialog);
    tick(KeysHit({kKeyY}));
    for (int t = 0; t < 400 && Title->ExitDialog; ++t)
        tick();
    ASSERT_TRUE(Game.Fading());
    EXPECT_EQ(Game.DestinationTScreen, Game.ExitScreen.get());
    EXPECT_EQ(Game.GameFade.Channel, Game.Audio.MusicChannel);
}

TEST_F(TitleScreenTest, OnlyTheDesignerBuildShowsTheEditorButtonAndOpensTheEditorWithItOrCtrlE) {
    TInputSnapshot ctrlE = KeysHit({kKeyE});
    ctrlE.KeysHeld[kLCtrl] = true;

    // The player's build: no fifth button, and Ctrl+E does nothing.
    playerOnDisk("Ada", "Ada");
    showAfterLoading();
    EXPECT_EQ(Title->Menu->FindButton(titlemenu::Editor), nullptr);
    TInputSnapshot in = ctrlE;
    tick(in);
    EXPECT_FALSE(Game.Fading());
    Title->Kill();

    // The designer build: the button in the top right corner with its caption; it and
    // Ctrl+E each fade out with the music to the editor.
    Title->Editor = &Editor;
    showAfterLoading();
    const TButton& editor = button(titlemenu::Editor);
    EXPECT_FLOAT_EQ(editor.x + float(editor.w), float(ScreenWidth));
    EXPECT_FLOAT_EQ(editor.y, 0.0f);
    ASSERT_NE(editor.Caption, nullptr);
    EXPECT_EQ(editor.Caption->Text, Screens->Resources.GameText->FindString("Button Editor"));
    click(titlemenu::Editor);
    ASSERT_TRUE(Game.Fading());
    EXPECT_EQ(Game.DestinationTScreen, &Editor);
    EXPECT_EQ(Game.GameFade.Channel, Game.Audio.MusicChannel);
    Game.GameFade.Finish();
    Game.DestinationTScreen = nullptr;

    Title->Kill();
    showAfterLoading();
    in = ctrlE;
    tick(in);
    ASSERT_TRUE(Game.Fading());
    EXPECT_EQ(Game.DestinationTScreen, &Editor);
    EXPECT_EQ(Game.GameFade.Channel, Game.Audio.MusicChannel);
    Game.GameFade.Finish();
    Game.DestinationTScreen = nullptr;

    // A quick chord: Ctrl pressed and already let go again within the tick of the E.
    Title->Kill();
    showAfterLoading();
    in = KeysHit({kLCtrl, kKeyE});
    tick(in);
    ASSERT_TRUE(Game.Fading());
    EXPECT_EQ(Game.DestinationTScreen, &Editor);
    Game.GameFade.Finish();
    Game.DestinationTScreen = nullptr;

    // An E alone opens nothing.
    Title->Kill();
    showAfterLoading();
    in = KeysHit({kKeyE});
    tick(in);
    EXPECT_FALSE(Game.Fading());
}

// The settings name the last player (a spoiled file names no one): a player on disk is
// played on or offered, never hidden behind a first start's prompt.
TEST_F(TitleScreenTest, TheLastPlayerIsLoadedOnlyUnderAValidNameAndOtherwiseThePlayersAreOffered) {
    struct Case {
        const char* name;
        const char* last; // the name the settings give
        bool offered;     // the player manager opens instead
    };
    const Case cases[] = {
        {"a valid name is loaded", "Ada", false},
        {"in another letter case too", "aDA", false},
        {"a path is never a file name", "../Ada", true},
        {"a leading dot is refused", ".Ada", true},
        {"no name at all", "", true},
        {"a player without a file begins one", "Bob", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        playerOnDisk("Ada", c.last);
        Title->SpecialLoad(true, false);
        EXPECT_FALSE(Title->Choice.NamePromptOpen()) << "a first start's prompt only without players";
        EXPECT_EQ(Title->Choice.Open(), c.offered);
        const bool bob = std::string(c.last) == "Bob";
        if (!c.offered) {
            ASSERT_NE(CurrentProfile(), nullptr);
            EXPECT_EQ(CurrentProfile()->Name, bob ? "Bob" : "Ada");
            EXPECT_EQ(SaveData.Timer, 1);
        } else {
            EXPECT_EQ(CurrentProfile(), nullptr);
        }
        EXPECT_EQ(std::distance(fs::directory_iterator(Game.ProfilePath), fs::directory_iterator()),
                  bob ? 2 : 1)
            << "no second file for a player of another letter case";
        fs::remove(Game.ProfilePath + "Bob.dat");
        EXPECT_FALSE(fs::exists(fs::path(Game.ProfilePath).parent_path().parent_path() / "Ada.dat"))
            << "nothing is written outside the players' folder";
        Title->Kill();
        SetCurrentProfile(nullptr);
    }
}

// Offered because the settings named no one, the player manager shows the player saved
// last, and leaving it plays on with that player.
TEST_F(TitleScreenTest, LeavingTheOfferedPlayersPlaysOnWithTheOneSavedLast) {
    playerOnDisk("Bea", "");
    playerOnDisk("Ada", "");
    fs::last_write_time(Game.ProfilePath + "Bea.dat",
                        fs::file_time_type::clock::now() + std::chrono::hours(1));
    showAfterLoading();
    ASSERT_TRUE(Title->Choice.Open());
    ASSERT_FALSE(Title->Choice.NamePromptOpen());
    wait(1000);
    TInputSnapshot esc = KeysHit({kEsc});
    tick(esc);
    for (int t = 0; t < 600 && Title->Choice.Open(); ++t)
        tick();
    ASSERT_FALSE(Title->Choice.Open()) << "Esc leaves the player manager";
    ASSERT_NE(CurrentProfile(), nullptr);
    EXPECT_EQ(CurrentProfile()->Name, "Bea");
    EXPECT_EQ(Game.ProfileName, "Bea");
    ASSERT_NE(Title->Welcome, nullptr);
    EXPECT_EQ(Title->Welcome->Text, "Dr. Bea");
}

TEST_F(TitleScreenTest, ALongNameShrinksOntoThePlateInHundredths) {
    const std::string longName(30, 'W');
    playerOnDisk(longName, longName);
    showAfterLoading();
    ASSERT_NE(Title->Welcome, nullptr);
    EXPECT_LE(Title->Welcome->CalcWidth(), 120.0f);
    EXPECT_LT(Title->Welcome->Scale, 0.75f);
    // The step above was still too wide: it shrank in steps of 0.01 only as far as needed.
    const float scale = Title->Welcome->Scale;
    Title->Welcome->Scale = scale + 0.01f;
    EXPECT_GT(Title->Welcome->CalcWidth(), 120.0f);
    Title->Welcome->Scale = scale;

    // A short name keeps its scale, and the plate sits above the change button.
    Title->Kill();
    SetCurrentProfile(nullptr);
    playerOnDisk("Bo", "Bo");
    showAfterLoading();
    ASSERT_NE(Title->Welcome, nullptr);
    EXPECT_FLOAT_EQ(Title->Welcome->Scale, 0.75f);
    const TButton& change = button(titlemenu::ChangePlayer);
    EXPECT_FLOAT_EQ(Title->Reserved->X, float(int(change.x + float(change.w) / 2)));
    EXPECT_FLOAT_EQ(Title->Reserved->Y, float(int(change.y - 48)));
}

} // namespace
