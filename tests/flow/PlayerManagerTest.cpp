// The player manager as the game builds it, on the built data set: the list of players,
// choosing, creating through the name and mode dialogs, deleting, and its limits; and how
// the game's dialogs look: header and body apart, buttons pressed in their own colour.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <set>

#include "LoadingFixture.h"
#include "app/Game.h"
#include "app/GameText.h"
#include "app/IniFile.h"
#include "app/SoundBank.h"
#include "flow/ResourceLoading.h"
#include "flow/Screens.h"
#include "flow/save/GameDialogs.h"
#include "flow/save/ProfileHooks.h"
#include "flow/save/SaveData.h"
#include "support/InputSupport.h"
#include "support/ResourcesSupport.h"
#include "toolkit/Profile.h"
#include "ui/Button.h"
#include "ui/Menu.h"

namespace fs = std::filesystem;
using testsupport::KeysHit;
using testsupport::PointerAt;

namespace {

// The character code of N. In these tests it answers No to the deletion question and picks the
// relaxed game in the mode dialog.
constexpr int KeyN = 78;

// Drives a real player manager one tick at a time: a test writes players to disk, calls Open, and
// then feeds Manage made-up input until something happens. Game, Screens, SaveData and the current
// profile are globals that outlive a test, so SetUp points them at a scratch folder and TearDown
// puts them back.
class PlayerManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The skip leaves SetUp at once, but googletest still runs TearDown. That is why TearDown
        // checks Manager and Screens before using them.
        if (flowtest::BuiltData().empty()) GTEST_SKIP() << "the data set is not built";
        flowtest::PrepareGame(flowtest::BuiltData().parent_path(), scratch.path());
        // The closing slash is needed, because file names are appended to this string directly, as
        // in ProfilePath + "Cy.dat".
        Game.ProfilePath = scratch.folder() + "profiles/";
        fs::create_directories(Game.ProfilePath);
        // Has to be in place before Players() creates anyone, so that a profile carries the save
        // data the tests read back, such as the cash.
        ProfileCreateHook = InitSaveDataHook;
        LoadGameText(Screens->Resources);
        flowtest::LoadDialogSounds();
    }
    void TearDown() override {
        if (Manager) Manager->Kill();
        Manager.reset();
        SetCurrentProfile(nullptr);
        ProfileCreateHook = nullptr;
        PlayMode = 1;
        if (Screens) Screens->Resources.GameText.reset();
        flowtest::ReleaseGame();
    }
    // Players with their cash, the last one current.
    void Players(std::initializer_list<std::pair<const char*, int>> players) {
        // SaveData is one global record for whoever is current. The cash is therefore set after
        // CreateProfile, which fills the record, and saved before the next player takes it over.
        for (const auto& [name, cash] : players) {
            CreateProfile(name);
            SaveData.TotalCash = cash;
            SaveCurrentProfile();
        }
    }
    // Ticks with no input until the manager has slid in.
    void Open() {
        // In these tests a fatal error of the game arrives as a ProcessExit exception, so the
        // error log can be shown as the reason. FAIL leaves Open alone, not the test that called
        // it.
        try {
            Manager = CreatePlayerManager(testsupport::TestResources());
        } catch (const flowtest::ProcessExit&) {
            FAIL() << flowtest::ErrorLog(scratch.path());
        }
        // The limit of 200 ticks turns a slide that does not end into a failed check instead of a
        // hang. The pointer at -100, -100 lies off the screen, so no button is touched meanwhile.
        for (int t = 0; t < 200 && Manager->Transitioning != 0; ++t) {
            TInputSnapshot none = PointerAt(-100, -100);
            Manager->Manage(none);
        }
        ASSERT_EQ(Manager->Transitioning, 0);
    }
    // Moves the pointer to the middle of the button in one tick and presses in the next, as a real
    // mouse would, and returns what the manager answered to the press: 1 for OK, -1 for Cancel, 0
    // while it stays open. The name must be that of a button in the manager's own menu, because
    // the result of FindButton is used unchecked.
    int Click(const std::string& button) {
        const TButton* b = Manager->Menu->FindButton(button);
        TInputSnapshot at = PointerAt(b->x + b->offx + float(b->w) / 2, b->y + b->offy + float(b->h) / 2);
        Manager->Manage(at);
        TInputSnapshot press = PointerAt(at.MouseX, at.MouseY, true);
        try {
            return Manager->Manage(press);
        } catch (const flowtest::ProcessExit&) {
            // ADD_FAILURE records the failure and goes on. FAIL cannot be used here, since it
            // returns without a value and this method returns an int.
            ADD_FAILURE() << flowtest::ErrorLog(scratch.path());
            return 0;
        }
    }
    // Ticks until the manager answers; its answer (0 when it never did).
    int RunUntilAnswer(int limit = 400) {
        // Tests also call this with a small limit just to let a dialog slide out. The manager then
        // stays open, all the ticks are used up and the result is 0.
        for (int t = 0; t < limit; ++t) {
            TInputSnapshot none = PointerAt(-100, -100);
            if (const int r = Manager->Manage(none); r != 0) return r;
        }
        return 0;
    }
    std::vector<std::string> Listed() const { return Manager->ListBox->Strings; }
    // Ticks with no input until the dialog stands in place.
    void UntilInPlace(const TDialog& dialog) {
        // The ticks go through the manager, which passes them on to the dialog it has opened.
        // Input meant for a dialog is sent after this wait, once its transition is over.
        for (int t = 0; t < 200 && dialog.Transitioning != 0; ++t) {
            TInputSnapshot none = PointerAt(-100, -100);
            Manager->Manage(none);
        }
        ASSERT_EQ(dialog.Transitioning, 0);
    }
    // Ticks with no input for the given time.
    void Wait(int ms) {
        // CalcAnimLength turns milliseconds into a number of ticks, so the wait follows the game's
        // own clock rate rather than real time.
        for (int t = 0; t < int(Game.CalcAnimLength(ms)); ++t) {
            TInputSnapshot none = PointerAt(-100, -100);
            Manager->Manage(none);
        }
    }

    testsupport::TScratchDir scratch;
    std::unique_ptr<TPlayerManager> Manager;
};

TEST_F(PlayerManagerTest, ListsThePlayersWithTheCurrentOneChosenAndChoosesAnother) {
    Players({{"Ada", 100}, {"Bea", 200}, {"Cy", 300}});
    // Neither this name nor the next ends in .dat, so neither may appear in the list. Both streams
    // are temporaries that close at the end of their statement, so the files are complete before
    // Open reads the folder.
    std::ofstream(Game.ProfilePath + "Notes.txt") << "not a player";
    std::ofstream(Game.ProfilePath + "Old.dat.damaged") << "kept aside";
    Open();
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Ada", "Bea", "Cy"}));
    EXPECT_EQ(Manager->ListBox->Value, "Cy");

    // Moving the selection does not change the player yet; the OK below does. The cash of 100 then
    // shows that Ada's file was really read, since SaveData still held Cy's 300.
    Manager->ListBox->SetIndex(0);
    EXPECT_EQ(Click("OK"), 1);
    EXPECT_EQ(Game.ProfileName, "Ada");
    EXPECT_EQ(CurrentProfile()->Name, "Ada");
    EXPECT_EQ(SaveData.TotalCash, 100) << "the chosen player's progress is loaded";
}

TEST_F(PlayerManagerTest, DeletingTheLastNameSelectsTheNewLastAndCancelHandsOverToTheFirst) {
    Players({{"Ada", 100}, {"Bea", 200}, {"Cy", 300}});
    Open();
    ASSERT_EQ(Manager->ListBox->Value, "Cy");
    // The answer is 0 because the manager stays open and puts its question first. At this point
    // nothing has been deleted.
    EXPECT_EQ(Click("Delete"), 0);
    ASSERT_NE(Manager->DialogYesNo, nullptr) << "deleting asks first";
    for (int t = 0; t < 200 && Manager->DialogYesNo->Transitioning != 0; ++t) {
        TInputSnapshot none = PointerAt(-100, -100);
        Manager->Manage(none);
    }
    // 89 is the character code of Y, which answers Yes.
    TInputSnapshot yes = KeysHit({89});
    Manager->Manage(yes);
    // Gives the question time to slide out and be released, which the next check relies on. The
    // manager itself gives no answer here.
    RunUntilAnswer(100);
    EXPECT_EQ(Manager->DialogYesNo, nullptr);
    EXPECT_FALSE(fs::exists(Game.ProfilePath + "Cy.dat"));
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Ada", "Bea"}));
    EXPECT_EQ(Manager->ListBox->Value, "Bea");

    // The current player is gone at once: the save of a window closed now (before OK or
    // Cancel) brings back neither the file nor the settings' greeting.
    SaveCurrentProfile();
    EXPECT_FALSE(fs::exists(Game.ProfilePath + "Cy.dat"));
    EXPECT_EQ(Game.ProfileName, "");
    EXPECT_EQ(Game.Settings.Ini.Find("PROFILE NAME")->Value, "");

    // Leaving hands over to the first one listed.
    EXPECT_EQ(Click("Cancel"), -1);
    EXPECT_EQ(Game.ProfileName, "Ada");
    EXPECT_EQ(SaveData.TotalCash, 100);
}

// Files whose names differ only in letter case (or blanks) would be one player on a file
// system that ignores case: one is offered, each other one kept aside and reported, and
// the current player is never lost to a deletion of the other.
TEST_F(PlayerManagerTest, ACaseTwinOnDiskIsReportedAndKeptAsideNeverShared) {
    // One round of the test: two files that count as the same player, who is playing, which file
    // is newer, and what must be left in the list and in the folder afterwards.
    struct Case {
        const char* what;
        const char *name, *twin; // the two files' names
        const char* current;     // the player playing; "" for none (the settings named no one)
        const char* savedLast;   // the twin whose file is the newer
        std::vector<std::string> listed;
        const char* keptAside; // the file moved aside
    };
    // The current player decides before the file time does. In the first row "ann" is newer, but
    // "Ann" is playing, so "ann.dat" is moved. In the third row nobody is playing, so the newer
    // "ann" stays and "Ann.dat" goes. The fourth row finds "ann.dat.twin" in use already and must
    // take "-2".
    const Case cases[] = {
        {"the current player's file stays", "Ann", "ann", "Ann", "ann", {"Ann", "Cy"}, "ann.dat.twin"},
        {"whichever twin is current", "Ann", "ann", "ann", "Ann", {"ann", "Cy"}, "Ann.dat.twin"},
        {"without a current player the newer file", "Ann", "ann", "", "ann", {"ann", "Cy"}, "Ann.dat.twin"},
        {"an earlier copy aside stays", "Ann", "ann", "Ann", "ann", {"Ann", "Cy"}, "ann.dat.twin-2"},
        {"names that differ in blanks",
         "Bo Ek",
         "Bo  Ek",
         "Bo Ek",
         "Bo  Ek",
         {"Bo Ek", "Cy"},
         "Bo  Ek.dat.twin"},
        // A file copied from another system writes "ë" as "e" and a combining mark.
        {"a letter written with a combining mark",
         "Zo\u00EB",
         "Zoe\u0308",
         "Zo\u00EB",
         "Zo\u00EB",
         {"Cy", "Zo\u00EB"},
         "Zoe\u0308.dat.twin"},
        {"letters beyond ASCII in another case",
         "Zo\u00EB",
         "ZO\u00CB",
         "Zo\u00EB",
         "ZO\u00CB",
         {"Cy", "Zo\u00EB"},
         "ZO\u00CB.dat.twin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The rounds share one scratch folder. A copy left from an earlier round would push the
        // next one to a "-2" name, and an old log would satisfy the checks on its text.
        fs::remove_all(Game.ProfilePath);
        fs::create_directories(Game.ProfilePath);
        fs::remove(scratch.path() / "ErrorLog.txt");
        const std::string a = c.name, b = c.twin;
        Players({{a.c_str(), 100}, {"Cy", 300}});
        // The twin is made by copying the file, because going through CreateProfile would bring
        // the game's own handling of names into the setup.
        fs::copy_file(Game.ProfilePath + a + ".dat", Game.ProfilePath + b + ".dat");
        if (std::string(c.what) == "an earlier copy aside stays")
            std::ofstream(Game.ProfilePath + "ann.dat.twin") << "earlier";
        // One hour ahead keeps the twin the newer file even after the current player is saved
        // again a few lines below, whatever the precision of the file system's times.
        fs::last_write_time(Game.ProfilePath + c.savedLast + ".dat",
                            fs::file_time_type::clock::now() + std::chrono::hours(1));
        SetCurrentProfile(nullptr);
        Game.ProfileName = c.current;
        // With an empty name no profile is made current, so the choice between the twins is left
        // to the file times.
        if (*c.current) CreateProfile(c.current);
        SaveData.TotalCash = 777;
        SaveCurrentProfile();
        Open();
        EXPECT_EQ(Listed(), c.listed);
        EXPECT_TRUE(fs::exists(Game.ProfilePath + c.keptAside));
        const std::string log = flowtest::ErrorLog(scratch.path());
        EXPECT_NE(log.find("name one doctor"), std::string::npos) << log;
        EXPECT_NE(log.find("kept as " + Game.ProfilePath + c.keptAside), std::string::npos) << log;
        if (std::string(c.what) == "an earlier copy aside stays") {
            std::ifstream earlier(Game.ProfilePath + "ann.dat.twin");
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(earlier), {}), "earlier");
        }
        // Deleting the other player leaves the current one playing and saving.
        if (*c.current) {
            // Finds Cy's place in the sorted list: the front when the other name starts with Z,
            // otherwise the second line, after "Ann" or "Bo Ek".
            Manager->ListBox->SetIndex(c.listed.front() == "Cy" ? 0 : 1);
            Click("Delete");
            ASSERT_NE(Manager->DialogYesNo, nullptr);
            UntilInPlace(*Manager->DialogYesNo);
            TInputSnapshot yes = KeysHit({89});
            Manager->Manage(yes);
            RunUntilAnswer(100);
            EXPECT_FALSE(fs::exists(Game.ProfilePath + "Cy.dat"));
            ASSERT_NE(CurrentProfile(), nullptr);
            EXPECT_TRUE(CurrentProfile()->Writable) << "the current player is not forgotten";
            EXPECT_EQ(Game.ProfileName, c.current);
            // The file is removed first so that its return can only come from the save that
            // follows. A profile wrongly marked as deleted would write nothing.
            fs::remove(Game.ProfilePath + std::string(c.current) + ".dat");
            SaveCurrentProfile();
            EXPECT_TRUE(fs::exists(Game.ProfilePath + std::string(c.current) + ".dat")) << "and still saves";
        }
        Manager->Kill();
        Manager.reset();
    }
}

TEST_F(PlayerManagerTest, TheLastPlayerCannotBeDeletedAndAFullListTakesNoMore) {
    // With a single player the delete button opens a plain message instead of the yes or no
    // question, so there is no way on to a deletion.
    Players({{"Ada", 100}});
    Open();
    Click("Delete");
    EXPECT_NE(Manager->DialogOK, nullptr);
    EXPECT_EQ(Manager->DialogYesNo, nullptr);
    EXPECT_TRUE(fs::exists(Game.ProfilePath + "Ada.dat"));
    Manager->Kill();

    // Ada is still on disk, so these seven make eight, the number at which Create is refused with
    // a message.
    Players({{"B", 0}, {"C", 0}, {"D", 0}, {"E", 0}, {"F", 0}, {"G", 0}, {"H", 0}});
    Open();
    ASSERT_EQ(Manager->ListBox->Count(), 8);
    Click("Create");
    EXPECT_NE(Manager->DialogOK, nullptr) << "8 players fill the list";
    EXPECT_EQ(Manager->EnterName, nullptr);
}

TEST_F(PlayerManagerTest, CreatingAskesTheNameThenTheModeAndChoosesTheNewPlayer) {
    Players({{"Ada", 100}});
    Open();
    Click("Create");
    ASSERT_NE(Manager->EnterName, nullptr);
    TDialogTextInput& name = *Manager->EnterName;
    for (int t = 0; t < 200 && name.Transitioning != 0; ++t) {
        TInputSnapshot none = PointerAt(-100, -100);
        Manager->Manage(none);
    }
    // The text is set directly instead of being typed. The caret value is the length plus one: 5
    // for the four letters of "dora", as it is 4 for "ada" in the last test.
    name.TextInput->Text = "dora";
    name.TextInput->CurrentChar = 5;
    // 13 is the character code of Enter, which confirms the name as the OK button would.
    TInputSnapshot enter = testsupport::TypedChars({13});
    Manager->Manage(enter);
    ASSERT_NE(name.OKClickedDialog, nullptr) << "the mode is asked after the name";
    for (int t = 0; t < 200 && name.OKClickedDialog->Transitioning != 0; ++t) {
        TInputSnapshot none = PointerAt(-100, -100);
        Manager->Manage(none);
    }
    TInputSnapshot relaxed = KeysHit({KeyN});
    // The answer of this very tick is kept, as the loop below starts only while it is 0. Throwing
    // it away could lose the one tick in which the manager answers.
    int answer = Manager->Manage(relaxed);
    for (int t = 0; t < 400 && answer == 0; ++t) {
        TInputSnapshot none = PointerAt(-100, -100);
        answer = Manager->Manage(none);
    }
    EXPECT_EQ(answer, 1) << "a new player is chosen at once";
    // Typed as "dora", the name is stored with a capital letter, and the file checked below
    // carries the same spelling.
    EXPECT_EQ(Game.ProfileName, "Dora");
    // Timer 0 is the relaxed game that N picked; a timed one would have stored 1.
    EXPECT_EQ(SaveData.Timer, 0);
    EXPECT_EQ(SaveData.TotalCash, 0);
    EXPECT_EQ(fs::file_size(Game.ProfilePath + "Dora.dat"), 12244u);
}

// The edges go in as left, top, right and bottom, so the right and bottom ones are sums. A button
// at x 10 with width 50 gives a right edge of 60.
TDialogBox BoxOf(const TButton& b) {
    return {b.x, b.y, b.x + float(b.w), b.y + float(b.h)};
}

// However long the body, the header picture stands above it, both inside the dialog's picture
// and clear of the buttons.
TEST_F(PlayerManagerTest, TheErrorAndConfirmHeadersNeverCoverTheBody) {
    // Builds a body of n words, so words(2) is "Doctor doctor". The count sets how many lines the
    // dialog has to wrap.
    auto words = [](int n) {
        std::string out;
        for (int i = 0; i < n; ++i)
            out += i == 0 ? "Doctor" : " doctor";
        return out;
    };
    const struct {
        const char* what;
        std::string body;
    } bodies[] = {
        {"one word", "Taken"},
        {"the message of a taken name", Screens->Resources.GameText->FindString("Profile Exists")},
        {"the question of a deletion", Screens->Resources.GameText->FindString("Confirm Delete")},
        {"four lines", words(36)},
        {"a page", words(300)},
    };
    // The two functions make different dialog types. Wrapping both as makers of a TDialog lets one
    // loop check the same five bodies against each.
    const struct {
        const char* what;
        std::function<std::unique_ptr<TDialog>(const std::string&)> make;
    } dialogs[] = {
        {"error",
         [](const std::string& b) {
             return std::unique_ptr<TDialog>(CreateErrorDialog(testsupport::TestResources(), b));
         }},
        {"confirm",
         [](const std::string& b) {
             return std::unique_ptr<TDialog>(CreateConfirmDialog(testsupport::TestResources(), b));
         }},
    };
    for (const auto& dialog : dialogs)
        for (const auto& body : bodies) {
            SCOPED_TRACE(std::string(dialog.what) + ", " + body.what);
            // An empty body would have nothing for the header to cover, so a text absent from the
            // data set must fail here instead of passing unnoticed.
            ASSERT_FALSE(body.body.empty());
            std::unique_ptr<TDialog> d = dialog.make(body.body);
            const TDialogBox header = d->HeaderBox(), text = d->CaptionBox(), box = d->Box();
            ASSERT_FALSE(header.Empty());
            ASSERT_FALSE(text.Empty());
            EXPECT_FALSE(header.Intersects(text)) << "header " << header.top << ".." << header.bottom
                                                  << ", body " << text.top << ".." << text.bottom;
            // Stronger than the overlap check above, which a header below the body would also
            // pass. Vertical positions grow downwards, so a smaller value is higher up.
            EXPECT_LT(header.bottom, text.top);
            EXPECT_TRUE(header.Inside(box));
            EXPECT_TRUE(text.Inside(box));
            for (const auto& b : d->Menu->Buttons) {
                EXPECT_FALSE(BoxOf(*b).Intersects(text)) << b->name;
                EXPECT_FALSE(BoxOf(*b).Intersects(header)) << b->name;
            }
            d->Kill();
        }
}

// Each button presses in its own colour: its pressed picture is its own picture's "_down".
TEST_F(PlayerManagerTest, EveryDialogButtonPressesInItsOwnColour) {
    Players({{"Ada", 0}});
    Open();
    std::vector<std::unique_ptr<TDialog>> made;
    made.push_back(CreateErrorDialog(testsupport::TestResources(), "Taken"));
    made.push_back(CreateConfirmDialog(testsupport::TestResources(), "Sure?"));
    made.push_back(CreateSimpleOKDialog(testsupport::TestResources(), "Done", false));
    made.push_back(CreateEnterNameDialog(testsupport::TestResources(), true));
    made.push_back(CreateChooseModeDialog(testsupport::TestResources(), "Mode", "Which one?"));
    // Plain pointers for one common loop over the manager and the five dialogs. Manager and the
    // list above stay the owners and must outlive it.
    std::vector<TDialog*> all{Manager.get()};
    for (auto& d : made)
        all.push_back(d.get());
    std::set<std::string> families;
    for (TDialog* d : all)
        for (const auto& b : d->Menu->Buttons) {
            SCOPED_TRACE(b->name);
            ASSERT_NE(b->image, nullptr);
            ASSERT_NE(b->ImageMouseClick, nullptr);
            EXPECT_EQ(b->ImageMouseClick->name, b->image->name + "_DOWN");
            families.insert(b->image->name);
        }
    // Comparing the whole set shows that the loop really met these five pictures and that no
    // button uses another one.
    EXPECT_EQ(families, (std::set<std::string>{"BUTTONSMALL", "CANCEL", "NO", "OK", "YES"}));
    for (auto& d : made)
        d->Kill();
}

// A click that opens a dialog shows the button pressed for the usual moment, not for as long
// as the dialog it opened stays.
TEST_F(PlayerManagerTest, APressedButtonLetsGoWhileTheDialogItOpenedIsShown) {
    // Two players are needed, because with one the delete button would open a message and not the
    // question this test waits on.
    Players({{"Ada", 0}, {"Bea", 0}});
    Open();
    Click("Delete");
    ASSERT_NE(Manager->DialogYesNo, nullptr);
    const TButton& del = *Manager->Menu->FindButton("Delete");
    EXPECT_GT(del.MouseClickCounter, 0.0f);
    // The question stays open during these 400 milliseconds. The manager therefore has to go on
    // counting down its own button while another dialog takes the input.
    Wait(400);
    ASSERT_NE(Manager->DialogYesNo, nullptr);
    // The comparison is exact on purpose: the countdown has to end on 0, not just near it.
    EXPECT_EQ(del.MouseClickCounter, 0.0f);
    TInputSnapshot no = KeysHit({KeyN});
    Manager->Manage(no);
    RunUntilAnswer(100);
    ASSERT_EQ(Manager->DialogYesNo, nullptr);

    // The name dialog's OK under the error dialog of a taken name.
    Click("Create");
    ASSERT_NE(Manager->EnterName, nullptr);
    TDialogTextInput& name = *Manager->EnterName;
    UntilInPlace(name);
    // Differs from the existing "Ada" in case alone, which is enough to count as taken and to open
    // the error dialog over the name dialog.
    name.TextInput->Text = "ada";
    name.TextInput->CurrentChar = 4;
    const TButton& ok = *name.Menu->FindButton("OK");
    // Click looks up buttons in the manager's menu, so the point over the name dialog's own OK is
    // worked out here, again with one tick to hover and one to press.
    TInputSnapshot at = PointerAt(ok.x + float(ok.w) / 2, ok.y + float(ok.h) / 2);
    Manager->Manage(at);
    TInputSnapshot press = PointerAt(at.MouseX, at.MouseY, true);
    Manager->Manage(press);
    ASSERT_NE(name.DialogOK, nullptr) << "the taken name is reported";
    EXPECT_GT(ok.MouseClickCounter, 0.0f);
    Wait(400);
    ASSERT_NE(name.DialogOK, nullptr);
    EXPECT_EQ(ok.MouseClickCounter, 0.0f);
}

} // namespace
