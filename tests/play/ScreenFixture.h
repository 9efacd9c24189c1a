#pragma once
// The game screen on the headless backend: a fresh application object, reports that
// throw, the shared random fake (scripted, else seeded), the plain progress with two stand-in
// screens to leave to, and levels written as layout files into a temporary folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AudioTestSupport.h"
#include "app/BitmapFont.h"
#include "app/ErrorReport.h"
#include "app/Framework.h"
#include "app/Game.h"
#include "app/ImageBank.h"
#include "app/Input.h"
#include "board/BoardHost.h"
#include "board/BoardInput.h"
#include "board/BoardTestSupport.h"
#include "board/Disease.h"
#include "board/GameGrid.h"
#include "board/GemList.h"
#include "platform/Backend.h"
#include "platform/Files.h"
#include "platform/Image.h"
#include "play/GameScreen.h"
#include "play/LevelSession.h"
#include "play/PlayProgress.h"
#include "play/Player.h"
#include "play/PlayerDisplay.h"
#include "play/hud/HUD.h"
#include "support/BoardAlphabet.h"
#include "support/DataFolders.h"
#include "support/GameScreenHost.h"
#include "support/GameState.h"
#include "support/ImageSupport.h"
#include "support/ResourcesSupport.h"
#include "support/TestRandom.h"
#include "toolkit/ParticleLayers.h"

namespace screentest {

using Destination = testsupport::TDestination;

using testsupport::BuiltDataPrefix;

class ScreenTest : public ::testing::Test {
  protected:
    // The campaign slot the written level is played in: one that opens no hint scroll,
    // so that the level starts at once (the scroll's own tests choose their level).
    static constexpr int TestSlot = 11;

    void SetUp() override {
        auto backend = plat::createHeadlessBackend();
        headless = backend.get();
        plat::setBackend(std::move(backend));
        InitFramework();
        PolledInputActive = 0;
        fresh_.emplace();
        Game.FixedRateLogic.SetDefaultFramerate(200);
        Game.FixedRateLogic.JitterCorrection = 0;
        Game.FixedRateLogic.Init();
        Game.Audio.Music = 0; // no tune is decoded; its name is still chosen
        Game.Audio.Sound = 0;
        Delta = 1.0f;
        Game.DefaultFadeTime = 300;
        CreateParticleLayers();
        SetBoardRandom(&random);
        savedLevelsRead_ = LevelsRead;
        savedLevelFile_ = LevelFileNames[TestSlot - 1];
        progress.Title = &title;
        progress.AfterLevel = &office;
        SetPlayProgress(&progress);
        SetPlayerTotals(&totals);
        screen = std::make_unique<TGameScreen>(testsupport::TestResources());
        GameScreen = screen.get();
        Game.ImagePath = layouts_.folder() + "graphics/";
        Game.LevelsPath = layouts_.folder();
        WriteMenuPictures();
        WriteHudPictures();
        Game.SoundPath = layouts_.folder() + "sound/";
        WriteWav(Game.SoundPath + "buttonMO.wav", 20);
        WriteWav(Game.SoundPath + "buttonclick.wav", 20);
    }
    // The pictures of the screen's "Menu" and "Done" buttons, of the OK button of the hint
    // scroll and the level result, and of the in-game menu (its buttons and its panel),
    // plain blocks of their size.
    void WriteMenuPictures() {
        Game.MenuPath = layouts_.folder() + "menus/";
        for (const char* n : {"Menu", "MenuMO", "menu_down", "DoneButton", "DoneButtonMO", "DoneButton_down"})
            testsupport::WriteSolidPng(Game.MenuPath + n + ".png", 100, 34, 0xffffffff);
        for (const char* n : {"OK", "OKMO", "OK_down"})
            testsupport::WriteSolidPng(Game.MenuPath + n + ".png", 130, 44, 0xffffffff);
        for (const char* n : {"button", "buttonMO", "button_down"})
            testsupport::WriteSolidPng(Game.MenuPath + n + ".png", 170, 44, 0xffffffff);
        testsupport::WriteSolidPng(Game.ImagePath + "GameScreen/InGameMenu.png", 300, 380, 0x2d4a9aff);
    }
    // The heads-up display's panels, its tool tip, the relaxed picture, the slide-mode
    // background and the level result's panel, divider and badge, plain blocks of the data
    // set's sizes.
    void WriteHudPictures() {
        struct Picture {
            const char* file;
            int w, h;
        };
        for (const Picture& p :
             {Picture{"HUD/panels/GoalPanel.png", 150, 82}, Picture{"HUD/panels/PowerupPanel.png", 110, 207},
              Picture{"HUD/panels/LevelNamePanel.png", 338, 32},
              Picture{"HUD/panels/ScorePanel.png", 200, 36}, Picture{"HUD/panels/TopClamp.png", 24, 50},
              Picture{"HUD/panels/BottomClamp.png", 24, 26},
              Picture{"HUD/panels/DoneButtonPanel.png", 76, 54}, Picture{"HUD/Relaxed.png", 20, 170},
              Picture{"HUD/tooltip.png", 126, 70}, Picture{"HUD/TipArrowDown.png", 90, 58},
              Picture{"HUD/TipArrowUp.png", 46, 58}, Picture{"LevelComplete/Level_Complete.png", 560, 540},
              Picture{"LevelComplete/line.png", 360, 6}, Picture{"LevelComplete/best.png", 64, 34},
              // The decoder goes by the bytes, not the name.
              Picture{"backgrounds/slide_mode.jpg", 80, 60}})
            testsupport::WriteSolidPng(Game.ImagePath + p.file, p.w, p.h, 0xff804020);
    }
    void TearDown() override {
        if (Game.CurrentTScreen == screen.get()) Game.CurrentTScreen = nullptr;
        Game.DestinationTScreen = nullptr;
        // The screen's level session goes with it: its board, display and host.
        SetPlayerDisplay(nullptr);
        GameScreen = nullptr;
        screen.reset();
        SetPlayProgress(nullptr);
        SetPlayerTotals(nullptr);
        SetBoardRandom(nullptr);
        SetBoardHost(nullptr);
        LevelsRead = savedLevelsRead_;
        LevelFileNames[TestSlot - 1] = savedLevelFile_;
        KillParticleLayers();
        testsupport::TestResources().FontAbadiSmall.reset();
    }

    // The game's small font of the built data set in the screens' resources, until the test
    // ends (where a test measures its texts); false with `error` without it.
    bool UseGameSmallFont(std::string& error) {
        const std::string data = BuiltDataPrefix();
        if (data.empty()) {
            error = "no built data set (its font is needed)";
            return false;
        }
        TBitmapFontPtr& font = testsupport::TestResources().FontAbadiSmall;
        font = std::make_shared<TBitmapFont>();
        return font->Load(data + "Data/fonts/AbadiSmall", 6, error);
    }

    // A level of the campaign slot `TestSlot` from its rows in the shared alphabet: '.' not part
    // of the level, '?' a random piece, the piece letters a..i and W for those pieces;
    // `marks` marks locked cells with '#' and gunk with '*'. A level without gunk is won
    // at its first settled move. Every level has the gem kinds 1 to 4 at equal chances.
    void WriteLevel(const std::vector<std::string>& rows, const std::vector<std::string>& marks = {},
                    int background = 0, int timeLimit = 180, const std::string& kinds = "1,2,3,4",
                    const std::string& chances = "25,25,25,25") {
        const int h = int(rows.size()), w = int(rows[0].size());
        std::string text =
            "Name=Test Level\r\nBackground=" + std::to_string(background) +
            "\r\nTile Colour=1\r\nTime Limit=" + std::to_string(timeLimit) +
            "\r\nGunk Goal=0\r\nBugs Goal=0\r\nGem Types=" + kinds + "\r\nGem Chances=" + chances +
            "\r\nWildcards=0\r\nCoins=0\r\nBonus Types=0,0\r\nBonus1 Chance=0\r\nSize=" + std::to_string(w) +
            "," + std::to_string(h) + "\r\nPixel Offset=0,0\r\n";
        auto grid = [&](const char* header, auto code) {
            text += header;
            text += "\r\n";
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    if (x > 0) text += ",";
                    text += std::to_string(code(x, y));
                }
                text += "\r\n";
            }
        };
        auto marksAt = [&](int x, int y) { return testsupport::MarksOf(testsupport::LetterAt(marks, x, y)); };
        grid("Active/Gunk Cells:", [&](int x, int y) {
            return !testsupport::PartOfLevel(rows[y][x]) ? 0 : marksAt(x, y).gunk ? 2 : 1;
        });
        grid("Crud Cells:", [&](int x, int y) { return marksAt(x, y).locked ? 1 : 0; });
        grid("Gems:", [&](int x, int y) {
            const char c = rows[y][x];
            return !testsupport::PartOfLevel(c)  ? 0
                   : testsupport::RandomPiece(c) ? -1
                                                 : testsupport::TypeOf(c);
        });
        text += "END\r\n";
        WriteLayout(text);
    }
    // A level of the campaign slot `TestSlot` from a layout file's whole text, in the
    // format its file name's extension names.
    void WriteLayout(const std::string& text, const std::string& file = "testlevel1.txt") {
        layouts_.write("Layouts/" + file, text);
        LevelFileNames[TestSlot - 1] = file.substr(0, file.rfind('.'));
        LevelDisplayNames[TestSlot - 1] = "Test Level";
        LevelsRead = std::max(LevelsRead, TestSlot);
        progress.Level = TestSlot;
    }

    // The level loaded on the screen and its parts (the level must be loaded).
    TLevelSession& Session() { return *screen->Session; }
    TGameGrid& Grid() { return Session().Grid; }
    // The power-ups of the shared board tests removed, with the pointer of the level's hand
    // put back (on a board of its own when the level went with its board).
    void RemovePowerups() {
        TGameGrid gone;
        boardtest::RemovePowerups(screen->Session ? Grid() : gone);
    }
    TPlayer& Player() { return Session().Player; }
    std::unique_ptr<THUD>& HUD() { return Session().HUD; }
    TSlowMotion& SlowMotionControl() { return Session().SlowMotionControl; }
    TProjectionMatrix& ProjectionMatrix() { return Session().ProjectionMatrix; }

    // The shared host's driving: ticks, the entry fade, events, clicks on cells.
    void Enter() { host_.Enter(*screen); }
    int Tick() { return host_.Tick(); }
    void Ticks(int n) { host_.Ticks(n); }
    void Push(plat::Event::Type type, int button, float x, float y) { host_.Push(type, button, x, y); }
    // A click at the centre of a cell, its press and release in the same tick.
    void ClickCell(int column, int row) { host_.ClickCell(Grid(), column, row); }
    // Ticks until the intro has ended.
    void PastIntro() {
        for (int i = 0; i < 1000 && screen->IntroRunning(); ++i)
            Tick();
    }

    plat::HeadlessBackend* headless = nullptr;
    std::optional<testsupport::FreshGame> fresh_;
    testsupport::TTestRandom random{testsupport::TTestRandom::AllSeeded};
    boardtest::ReportGuard reports;
    TPlainPlayProgress progress;
    Destination title{"title"}, office{"office"};
    std::unique_ptr<TGameScreen> screen;

    testsupport::TCountingTotals totals;

  private:
    testsupport::TGameScreenHost host_{[this] { return headless; }};
    boardtest::TempFolder layouts_;
    int savedLevelsRead_ = 0;
    std::string savedLevelFile_;
};

// An image bank of the test's own in the place of the bank of the resources the screens
// are made with (testsupport::TestResources()), no missing entry reported (the rest of the
// screen does without the pictures it does not hold); Restore (or the end of its life)
// puts the one that was there back.
class TOwnBank {
  public:
    TOwnBank() = default;
    TOwnBank(const TOwnBank&) = delete;
    TOwnBank& operator=(const TOwnBank&) = delete;
    ~TOwnBank() { Restore(); }
    void Install() {
        if (installed_) return;
        savedReport_ = ReportMissingBankEntry;
        inPlace_.Install();
        ReportMissingBankEntry = 0;
        installed_ = true;
    }
    void Restore() {
        if (!installed_) return;
        inPlace_.Restore();
        ReportMissingBankEntry = savedReport_;
        installed_ = false;
    }

  private:
    testsupport::TImageBankInPlace inPlace_{testsupport::TestResources()};
    int savedReport_ = 1;
    bool installed_ = false;

  public:
    TImageBank& Bank = inPlace_.Bank();
};

} // namespace screentest
