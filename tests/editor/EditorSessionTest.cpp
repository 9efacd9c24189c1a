// A level designed in the editor, headless, with the game's own resources: painted,
// checked, saved, loaded back and test-played on the game screen to its end, however the
// test ends, and back in the editor with nothing of the test kept by the player.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/Input.h"
#include "board/BoardHost.h"
#include "board/GameGrid.h"
#include "board/Gem.h"
#include "board/Powerup.h"
#include "editor/EditorChecks.h"
#include "editor/EditorFiles.h"
#include "editor/EditorLoading.h"
#include "editor/EditorScreen.h"
#include "editor/EditorTestPlay.h"
#include "editor/LayoutWriter.h"
#include "flow/LoadingFixture.h"
#include "flow/ResourceLoading.h"
#include "flow/Screens.h"
#include "flow/save/BestLevelScores.h"
#include "flow/save/ProfileHooks.h"
#include "flow/save/SaveData.h"
#include "flow/save/SavedProgress.h"
#include "play/GameScreen.h"
#include "play/LevelSession.h"
#include "play/Player.h"
#include "support/GameScreenHost.h"
#include "support/PlayerState.h"
#include "support/TestRandom.h"
#include "toolkit/Profile.h"

namespace {

using Destination = testsupport::TDestination;

// The board's view of the editor: current while the stand-in of its screen is.
class EditorStandIn : public testsupport::TDestination, public IBoardEditor {
  public:
    EditorStandIn() : TDestination("editor") {}
    bool EditorIsCurrent() const override { return Game.CurrentTScreen == this; }
};

std::string bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

enum class TWayOut { Won, TimeUp, MenuSaveAndExit };

class EditorSessionBase : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        if (flowtest::BuiltData().empty()) return;
        scratch_ = new flowtest::ScratchDir();
        // A data folder of its own, so the layouts written here stay out of the build's.
        flowtest::MirrorData(scratch_->path(), [](const std::string&) { return true; });
        std::filesystem::create_directories(scratch_->path() / "user");
        hb_ = &flowtest::PrepareGame(scratch_->path(), scratch_->path() / "user");
        Game.Audio.ChannelsCreate(16);
        try {
            LoadAllResources(Screens->LoadingScreen, Screens->Resources);
            loaded_ = true;
        } catch (const flowtest::ProcessExit&) {
            std::fprintf(stderr, "%s\n", flowtest::ErrorLog(scratch_->path() / "user").c_str());
        }
        FlushInput();
    }
    static void TearDownTestSuite() {
        flowtest::ReleaseGame();
        delete scratch_;
        scratch_ = nullptr;
    }

    void SetUp() override {
        if (!loaded_) GTEST_SKIP() << "the data set is not built or did not load";
        random.Seed(20261216u);
        SetBoardRandom(&random);
        board_.Reset(); // as the editor makes its board
        SetBoardEditor(&editor);
        Game.ProfilePath = scratch_->folder() + "user/profiles/";
        std::filesystem::create_directories(Game.ProfilePath);
        InstallSavedProgress();
        ProfileCreateHook = InitSaveDataHook;
        CreateProfile("Designer");
        ASSERT_NE(CurrentProfile(), nullptr);
        SaveCurrentProfile();
        PlainPlayProgress().Title = &title;
        PlainPlayProgress().AfterLevel = &office;
        host_.Enter(editor);
    }
    void TearDown() override {
        if (!loaded_) return;
        if (Game.CurrentTScreen == &Screens->GameScreen) Screens->GameScreen.Kill();
        board_.GemList.ClearAll();
        board_.Clear();
        ProfileCreateHook = nullptr;
        RemoveSavedProgress();
        testsupport::LeaveScreensAndPlayer();
        PlainPlayProgress().Title = nullptr;
        PlainPlayProgress().AfterLevel = nullptr;
        SetBoardEditor(nullptr);
        SetBoardRandom(nullptr);
    }

    // A 6 by 5 level of random pieces right of the heads-up display, with gunk to clear,
    // as the editor's painting modes make it: cells, then gunk, then pieces.
    // The board the level is edited on: the stand-in editor's own here, the editor
    // screen's where the screen itself is tested.
    virtual TGameGrid& Grid() { return board_; }
    // The level in test play on the game screen; null while none is loaded.
    static TLevelSession* Played() { return Screens->GameScreen.Session.get(); }

    // An empty board in the editor's frame, as the editor starts every level.
    void FreshBoard() {
        Grid().Clear();
        Grid().CentreOff();
        Grid().CreateCells();
        Grid().GemList.ClearAll();
    }
    void PaintLevel() {
        FreshBoard();
        for (int x = 4; x < 10; ++x)
            for (int y = 2; y < 7; ++y) {
                TCell* cell = Grid().Cells(x, y);
                cell->active = 1;
                if (y == 4 && x < 7) cell->ice = 1;
                TGemPtr gem = TGem::CreateSpecial(Grid(), x, y, gemtype::Random, 0);
                cell->Gem = gem;
                Grid().GemList.InsertGem(gem);
            }
        Grid().CalcSize();
        Grid().FillCellArray();
        Grid().CalcIce();
        Grid().LevelName.clear();
        Grid().Background = 3;
        Grid().TileColour = 2;
        Grid().PossBonus1 = 29;
        Grid().PossBonus2 = 30;
        level.TimeLimit = 3;
        level.PossGemsLocal = {1, 2, 3, 4, 5};
        Grid().GemChance = {20, 20, 20, 20, 20};
    }

    std::vector<int> CellsAndPieces() {
        std::vector<int> v;
        for (int x = 0; x < board::GridColumns; ++x)
            for (int y = 0; y < board::PlayRows; ++y) {
                const TCell* c = Grid().Cells(x, y);
                v.push_back(c->active * 100 + c->ice * 10 + (c->Gem ? c->Gem->GemType : 0));
            }
        return v;
    }

    bool Quiet() const { return host_.AwaitsMove(Screens->GameScreen); }
    void PlayOneMove() {
        TGameGrid& grid = Played()->Grid;
        const std::vector<TGameGrid::TOfferedSwap> moves = grid.OfferedSwaps();
        if (moves.empty()) return;
        const TGameGrid::TOfferedSwap m = moves[std::size_t(random.Int(0, int(moves.size()) - 1))];
        host_.ClickCell(grid, m.x, m.y, {.releaseNextTick = true});
        host_.ClickCell(grid, m.tx, m.ty, {.releaseNextTick = true});
    }
    // The test play from its start to whatever it leads to.
    void PlayTest(TWayOut way) {
        TGameScreen& screen = Screens->GameScreen;
        for (int i = 0; i < 2000 && Game.CurrentTScreen != &screen; ++i)
            host_.Tick();
        ASSERT_EQ(Game.CurrentTScreen, &screen);
        EXPECT_FALSE(screen.HintScreen.Active) << "no hint scroll in test play";
        EXPECT_EQ(PowerupStore().PowsUnlocked(), powerup::Count) << "every power-up, for the test";
        for (int i = 0; i < 1000 && screen.IntroRunning(); ++i)
            host_.Tick();
        ASSERT_NE(Played(), nullptr);
        if (way == TWayOut::TimeUp) Played()->Grid.TimeLimit = Game.CalcAnimLength(1500);
        if (way == TWayOut::MenuSaveAndExit) {
            screen.InGameMenu.Show(true);
            for (int i = 0; i < 400 && screen.InGameMenu.Opening(); ++i)
                host_.Tick();
            const TButton* b = screen.InGameMenu.Menu->FindButton("saveandexit");
            ASSERT_NE(b, nullptr);
            const float x = b->x + float(b->w) / 2.0f, y = b->y + float(b->h) / 2.0f;
            host_.Push(plat::Event::MouseMove, 0, x, y);
            host_.Push(plat::Event::MouseDown, 1, x, y);
            host_.Push(plat::Event::MouseUp, 1, x, y);
        }
        for (int tick = 0; tick < 80000 && Game.CurrentTScreen == &screen; ++tick) {
            if (way == TWayOut::Won && Quiet()) PlayOneMove();
            host_.ClickThroughResult(screen);
            if (Played()) targetMetInPlay = Played()->Player.TargetMet;
            host_.Tick();
        }
    }

    static plat::HeadlessBackend* hb_;
    static flowtest::ScratchDir* scratch_;
    static bool loaded_;
    testsupport::TTestRandom random{testsupport::TTestRandom::AllSeeded, 5489u};
    testsupport::TGameScreenHost host_{[] { return hb_; }};
    EditorStandIn editor;
    Destination title{"title"}, office{"office"};
    TEditorLevel level;
    TTestPlay testPlay;
    // The stand-in editor's board.
    TGameGrid board_;
    // Whether the level's goals were met, as it stood when the test play was left (the
    // editor starts the player's level state afresh).
    int targetMetInPlay = 0;
};

plat::HeadlessBackend* EditorSessionBase::hb_ = nullptr;
flowtest::ScratchDir* EditorSessionBase::scratch_ = nullptr;
bool EditorSessionBase::loaded_ = false;

class EditorSession : public EditorSessionBase, public ::testing::WithParamInterface<TWayOut> {};

TEST_P(EditorSession, APaintedLevelIsSavedLoadedTestPlayedAndBackInTheEditor) {
    const std::filesystem::path profile = Game.ProfilePath + "Designer.dat";
    const std::string profileBefore = bytesOf(profile);
    ASSERT_FALSE(profileBefore.empty());
    const TSaveData saveDataBefore = SaveData;
    const std::filesystem::path layouts = scratch_->path() / "Data/levels/layouts";
    const std::string campaignLevel = bytesOf(layouts / "level001.txt");
    const std::vector<std::uint8_t> bestBefore = TBestLevelScores::Serialize(Game.MaxLevels);
    const std::string bestFileBefore = bytesOf(TBestLevelScores::FilePath());

    PaintLevel();
    const std::vector<int> painted = CellsAndPieces();
    const TLevelCheck check = CheckEditedLevel(Grid(), level);
    ASSERT_EQ(check.Outcome, TCheckOutcome::Passed) << check.Message;
    std::string error;
    level.FileName = "Session Level";
    ASSERT_TRUE(WriteLayout(level.FileName, LayoutText(Grid(), level), error)) << error;

    // A fresh board, then the saved layout loaded back.
    FreshBoard();
    level = {};
    level.FileName = "session level";
    const TLayoutLoad loaded = LoadEditorLayout(Grid(), level, 0, "");
    ASSERT_TRUE(loaded.Loaded) << loaded.Message;
    EXPECT_EQ(CellsAndPieces(), painted);
    EXPECT_EQ(level.TimeLimit, 3);

    ASSERT_TRUE(testPlay.Start(level, Grid(), editor, Screens->GameScreen, error)) << error;
    EXPECT_EQ(testPlay.TestingLevel(), 1);
    EXPECT_EQ(Grid().LevelName, "TestLevel") << "an unnamed level is named for its test";
    EXPECT_TRUE(std::filesystem::exists(layouts / "testlevel.txt"));
    PlayTest(GetParam());
    ASSERT_EQ(Game.CurrentTScreen, &editor) << "every way out of a test play leads back to the editor";
    if (GetParam() == TWayOut::Won) {
        EXPECT_EQ(targetMetInPlay, 1);
    }
    if (GetParam() == TWayOut::TimeUp) {
        EXPECT_EQ(Screens->GameScreen.TimeUp, 1);
    }

    // The editor's fresh board, and the tested level back on it under its own name.
    FreshBoard();
    const TLayoutLoad back = testPlay.Return(Grid(), level);
    ASSERT_TRUE(back.Loaded) << back.Message;
    EXPECT_EQ(testPlay.TestingLevel(), 0);
    EXPECT_EQ(level.FileName, "session level");
    EXPECT_EQ(CellsAndPieces(), painted);
    EXPECT_EQ(Grid().LevelName, "TestLevel");

    // Nothing of the test reached the player or the campaign.
    EXPECT_EQ(PlayProgress().TestingLevel(), 0);
    EXPECT_EQ(bytesOf(profile), profileBefore);
    SaveCurrentProfile();
    EXPECT_EQ(bytesOf(profile), profileBefore) << "the player's own power-ups, cash and totals";
    EXPECT_EQ(SaveData.PowsUnlocked, saveDataBefore.PowsUnlocked);
    EXPECT_EQ(SaveData.PowerupUnlocked, saveDataBefore.PowerupUnlocked);
    EXPECT_EQ(SaveData.PowerupCharges, saveDataBefore.PowerupCharges);
    EXPECT_EQ(PowerupStore().PowsUnlocked(), saveDataBefore.PowsUnlocked);
    EXPECT_EQ(bytesOf(layouts / "level001.txt"), campaignLevel);
    EXPECT_EQ(TBestLevelScores::Serialize(Game.MaxLevels), bestBefore) << "no best score or time";
    EXPECT_EQ(bytesOf(TBestLevelScores::FilePath()), bestFileBefore);
    EXPECT_EQ(office.starts + title.starts, 0);
}

INSTANTIATE_TEST_SUITE_P(EditorWaysOut, EditorSession,
                         ::testing::Values(TWayOut::Won, TWayOut::TimeUp, TWayOut::MenuSaveAndExit),
                         [](const ::testing::TestParamInfo<TWayOut>& info) {
                             switch (info.param) {
                             case TWayOut::Won:
                                 return "Won";
                             case TWayOut::TimeUp:
                                 return "TimeUp";
                             default:
                                 return "MenuSaveAndExit";
                             }
                         });

// The same on the editor's own screen: painted by clicks, saved and loaded back through its
// keys' actions, test-played to its end and back on the editor's board.
class EditorScreenSession : public EditorSessionBase {
  protected:
    void SetUp() override {
        EditorSessionBase::SetUp();
        if (!loaded_) return;
        SetBoardEditor(nullptr);
        screen = std::make_unique<TEditorScreen>(Screens->Resources);
        files = std::make_unique<TEditorFiles>(*screen);
        screen->LevelFiles = files.get();
        host_.Enter(*screen);
    }
    void TearDown() override {
        if (loaded_ && screen) {
            if (Game.CurrentTScreen == screen.get()) screen->Kill();
            if (Game.CurrentTScreen == screen.get()) Game.CurrentTScreen = nullptr;
            screen->LevelFiles = nullptr;
            files.reset();
            screen.reset();
        }
        EditorSessionBase::TearDown();
    }
    void ClickAt(float x, float y) {
        host_.Push(plat::Event::MouseMove, 0, x, y);
        host_.Push(plat::Event::MouseDown, 1, x, y);
        host_.Tick();
        host_.Push(plat::Event::MouseUp, 1, x, y);
        host_.Tick();
    }
    void ClickCell(int x, int y) { ClickAt(float(80 + 48 * x + 24), float(72 + 48 * y + 24)); }
    // The editor screen's board: the one of the session it made as it was last entered.
    TGameGrid& Grid() override { return screen->Session->Grid; }
    std::unique_ptr<TEditorScreen> screen;
    std::unique_ptr<TEditorFiles> files;
};

TEST_F(EditorScreenSession, APaintedLevelIsSavedLoadedTestPlayedToItsEndAndBackOnTheEditorsBoard) {
    ASSERT_EQ(Game.CurrentTScreen, screen.get());
    const std::string profileBefore = bytesOf(Game.ProfilePath + "Designer.dat");
    for (int x = 4; x < 10; ++x)
        for (int y = 2; y < 7; ++y)
            ClickCell(x, y);
    // Gunk on three cells (the panel's second mode), then random pieces everywhere.
    ClickAt(40.0f, float(72 + 12 + 30 + 15));
    for (int x = 4; x < 7; ++x)
        ClickCell(x, 4);
    screen->FillFood();
    Grid().PossBonus1 = 29;
    Grid().PossBonus2 = 30;
    const std::vector<int> painted = CellsAndPieces();
    ASSERT_EQ(Grid().IceTotal, 3);

    screen->FileName = "clicked";
    screen->SaveLevel("");
    ASSERT_FALSE(screen->PromptOK) << screen->PromptOK->Caption->Text;
    screen->DeleteAll();
    ASSERT_NE(CellsAndPieces(), painted);
    screen->FileName = "clicked";
    screen->LoadLevelWrapper(0, "");
    ASSERT_FALSE(screen->PromptOK) << screen->PromptOK->Caption->Text;
    EXPECT_EQ(CellsAndPieces(), painted);

    screen->TestLevel();
    ASSERT_FALSE(screen->PromptOK) << screen->PromptOK->Caption->Text;
    PlayTest(TWayOut::Won);
    ASSERT_EQ(Game.CurrentTScreen, screen.get()) << "the test play leads back to the editor";
    for (int i = 0; i < 200 && Game.Fading(); ++i)
        host_.Tick();
    EXPECT_EQ(targetMetInPlay, 1);
    EXPECT_EQ(PlayProgress().TestingLevel(), 0);
    EXPECT_EQ(screen->FileName, "clicked");
    EXPECT_EQ(CellsAndPieces(), painted) << "the tested level is on the editor's board again";
    EXPECT_EQ(bytesOf(Game.ProfilePath + "Designer.dat"), profileBefore);
}

// The editor lends every power-up, fully charged, from the moment it opens until it is
// left, without touching what the player owns: a closing window saving the player's file
// in the middle of it, or a charge spent, keeps the player's own power-ups.
TEST_F(EditorScreenSession, LentPowerupsStayOutOfThePlayersFileWhileOpenAndAfterLeaving) {
    // The player owns one power-up, half charged; the editor is opened afresh on it.
    screen->StartExit();
    for (int i = 0; i < 400 && Game.CurrentTScreen == screen.get(); ++i)
        host_.Tick();
    ASSERT_NE(Game.CurrentTScreen, screen.get());
    SaveData.PowerupUnlocked = {};
    SaveData.PowerupUnlocked[2] = 1;
    SaveData.PowerupCharges = {};
    SaveData.PowerupCharges[2] = 123;
    SaveData.PowsUnlocked = 1;
    SaveCurrentProfile();
    const std::filesystem::path profile = Game.ProfilePath + "Designer.dat";
    const std::string profileBefore = bytesOf(profile);
    const TSaveData before = SaveData;
    host_.Enter(*screen);
    ASSERT_EQ(Game.CurrentTScreen, screen.get());

    EXPECT_EQ(PowerupStore().PowsUnlocked(), powerup::Count);
    for (int slot = 0; slot < powerup::Count; ++slot) {
        EXPECT_EQ(PowerupStore().LevelOf(slot), 0) << slot;
        ASSERT_NE(Powerups[std::size_t(slot)], nullptr);
        EXPECT_EQ(Powerups[std::size_t(slot)]->CalcReady(), 1) << "slot " << slot << " charged";
    }
    Powerups[2]->ClearCharge(); // spent in the editor
    SaveCurrentProfile();       // as a closing window does
    EXPECT_EQ(bytesOf(profile), profileBefore);
    EXPECT_EQ(SaveData.PowerupUnlocked, before.PowerupUnlocked);
    EXPECT_EQ(SaveData.PowerupCharges, before.PowerupCharges);
    EXPECT_EQ(SaveData.PowsUnlocked, 1);

    screen->StartExit();
    EXPECT_EQ(PowerupStore().PowsUnlocked(), 1) << "the player's own store is back at once";
    EXPECT_EQ(PowerupStore().ChargeOf(2), 123);
    EXPECT_EQ(Powerups[2]->Active, 1);
    EXPECT_EQ(Powerups[0]->Active, 0);
    for (int i = 0; i < 400 && Game.CurrentTScreen == screen.get(); ++i)
        host_.Tick();
    SaveCurrentProfile();
    EXPECT_EQ(bytesOf(profile), profileBefore);
}

} // namespace
