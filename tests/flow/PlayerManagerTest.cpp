// The player manager as the game builds it, on the built data set: the list of players,
// choosing, creating through the name and mode dialogs, deleting, and its limits.
#include <gtest/gtest.h>

#include <fstream>

#include "LoadingFixture.h"
#include "app/Game.h"
#include "app/GameText.h"
#include "app/SoundBank.h"
#include "flow/ResourceLoading.h"
#include "flow/save/GameDialogs.h"
#include "flow/save/ProfileHooks.h"
#include "flow/save/SaveData.h"
#include "support/InputSupport.h"
#include "toolkit/Profile.h"
#include "ui/Button.h"
#include "ui/Menu.h"

namespace fs = std::filesystem;
using testsupport::KeysHit;
using testsupport::PointerAt;

namespace {

constexpr int KeyN = 78;

class PlayerManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (flowtest::BuiltData().empty()) GTEST_SKIP() << "the data set is not built";
        flowtest::PrepareGame(flowtest::BuiltData().parent_path(), scratch.path());
        Game.ProfilePath = scratch.folder() + "profiles/";
        fs::create_directories(Game.ProfilePath);
        ProfileCreateHook = InitSaveDataHook;
        LoadGameText();
        flowtest::LoadDialogSounds();
    }
    void TearDown() override {
        if (Manager) Manager->Kill();
        Manager.reset();
        CurrentProfileObject.reset();
        Game.CurrentProfile = nullptr;
        ProfileCreateHook = nullptr;
        PlayMode = 1;
        GameText.reset();
        flowtest::ReleaseGame();
    }
    // Players with their cash, the last one current.
    void Players(std::initializer_list<std::pair<const char*, int>> players) {
        for (const auto& [name, cash] : players) {
            CreateProfile(name);
            SaveData.TotalCash = cash;
            SaveCurrentProfile();
        }
    }
    // Ticks with no input until the manager has slid in.
    void Open() {
        try {
            Manager = CreatePlayerManager();
        } catch (const flowtest::ProcessExit&) {
            FAIL() << flowtest::ErrorLog(scratch.path());
        }
        for (int t = 0; t < 200 && Manager->Transitioning != 0; ++t) {
            TInputSnapshot none = PointerAt(-100, -100);
            Manager->Manage(none);
        }
        ASSERT_EQ(Manager->Transitioning, 0);
    }
    int Click(const std::string& button) {
        const TButton* b = Manager->Menu->FindButton(button);
        TInputSnapshot at = PointerAt(b->x + b->offx + float(b->w) / 2, b->y + b->offy + float(b->h) / 2);
        Manager->Manage(at);
        TInputSnapshot press = PointerAt(at.MouseX, at.MouseY, true);
        try {
            return Manager->Manage(press);
        } catch (const flowtest::ProcessExit&) {
            ADD_FAILURE() << flowtest::ErrorLog(scratch.path());
            return 0;
        }
    }
    // Ticks until the manager answers; its answer (0 when it never did).
    int RunUntilAnswer(int limit = 400) {
        for (int t = 0; t < limit; ++t) {
            TInputSnapshot none = PointerAt(-100, -100);
            if (const int r = Manager->Manage(none); r != 0) return r;
        }
        return 0;
    }
    std::vector<std::string> Listed() const { return Manager->ListBox->Strings; }

    testsupport::TScratchDir scratch;
    std::unique_ptr<TPlayerManager> Manager;
};

TEST_F(PlayerManagerTest, ListsThePlayersWithTheCurrentOneChosenAndChoosesAnother) {
    Players({{"Ada", 100}, {"Bea", 200}, {"Cy", 300}});
    std::ofstream(Game.ProfilePath + "Notes.txt") << "not a player";
    std::ofstream(Game.ProfilePath + "Old.dat.damaged") << "kept aside";
    Open();
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Ada", "Bea", "Cy"}));
    EXPECT_EQ(Manager->ListBox->Value, "Cy");

    Manager->ListBox->SetIndex(0);
    EXPECT_EQ(Click("OK"), 1);
    EXPECT_EQ(Game.ProfileName, "Ada");
    EXPECT_EQ(Game.CurrentProfile->Name, "Ada");
    EXPECT_EQ(SaveData.TotalCash, 100) << "the chosen player's progress is loaded";
}

TEST_F(PlayerManagerTest, DeletingTheLastNameSelectsTheNewLastAndCancelHandsOverToTheFirst) {
    Players({{"Ada", 100}, {"Bea", 200}, {"Cy", 300}});
    Open();
    ASSERT_EQ(Manager->ListBox->Value, "Cy");
    EXPECT_EQ(Click("Delete"), 0);
    ASSERT_NE(Manager->DialogYesNo, nullptr) << "deleting asks first";
    for (int t = 0; t < 200 && Manager->DialogYesNo->Transitioning != 0; ++t) {
        TInputSnapshot none = PointerAt(-100, -100);
        Manager->Manage(none);
    }
    TInputSnapshot yes = KeysHit({89});
    Manager->Manage(yes);
    RunUntilAnswer(100);
    EXPECT_EQ(Manager->DialogYesNo, nullptr);
    EXPECT_FALSE(fs::exists(Game.ProfilePath + "Cy.dat"));
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Ada", "Bea"}));
    EXPECT_EQ(Manager->ListBox->Value, "Bea");

    // The current player is gone: leaving hands over to the first one listed.
    EXPECT_EQ(Click("Cancel"), -1);
    EXPECT_EQ(Game.ProfileName, "Ada");
    EXPECT_EQ(SaveData.TotalCash, 100);
}

TEST_F(PlayerManagerTest, TheLastPlayerCannotBeDeletedAndAFullListTakesNoMore) {
    Players({{"Ada", 100}});
    Open();
    Click("Delete");
    EXPECT_NE(Manager->DialogOK, nullptr);
    EXPECT_EQ(Manager->DialogYesNo, nullptr);
    EXPECT_TRUE(fs::exists(Game.ProfilePath + "Ada.dat"));
    Manager->Kill();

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
    name.TextInput->Text = "dora";
    name.TextInput->CurrentChar = 5;
    TInputSnapshot enter = testsupport::TypedChars({13});
    Manager->Manage(enter);
    ASSERT_NE(name.OKClickedDialog, nullptr) << "the mode is asked after the name";
    for (int t = 0; t < 200 && name.OKClickedDialog->Transitioning != 0; ++t) {
        TInputSnapshot none = PointerAt(-100, -100);
        Manager->Manage(none);
    }
    TInputSnapshot relaxed = KeysHit({KeyN});
    int answer = Manager->Manage(relaxed);
    for (int t = 0; t < 400 && answer == 0; ++t) {
        TInputSnapshot none = PointerAt(-100, -100);
        answer = Manager->Manage(none);
    }
    EXPECT_EQ(answer, 1) << "a new player is chosen at once";
    EXPECT_EQ(Game.ProfileName, "Dora");
    EXPECT_EQ(SaveData.Timer, 0);
    EXPECT_EQ(SaveData.TotalCash, 0);
    EXPECT_EQ(fs::file_size(Game.ProfilePath + "Dora.dat"), 12244u);
}

} // namespace
