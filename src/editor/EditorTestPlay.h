#pragma once
// The test play of the level being edited: it is written to the test layout (never to a
// level of the campaign) and played on the game screen, which reads that layout while the
// test runs. Every way out of the level (its result, time up, the in-game menu, Esc)
// leads back to the editor, which takes the tested level back onto its board. Nothing of
// the test reaches the player: no win, cash, best score, best time, lifetime total, hint
// or log line is recorded, the player's file is not written, and the power-ups are the
// editor's own.
#include <string>

#include "editor/EditorLevel.h"
#include "editor/EditorLoading.h"
#include "editor/EditorPowerups.h"
#include "play/PlayProgress.h"
#include "play/PlayerDisplay.h"

class TScreen;

// Level play's progress during a test play: the player's own for what the level shows
// (play mode, pages, money), the editor for every screen the level leads to, and nothing
// recorded.
class TTestPlayProgress : public IPlayProgress {
  public:
    IPlayProgress* Player = nullptr;
    TScreen* Editor = nullptr;

    int CurrentLevel() const override { return Player->CurrentLevel(); }
    void SetCurrentLevel(int) override {}
    bool TestingLevel() const override { return true; }
    int Timer() const override { return Player->Timer(); }
    bool ShowHint(int, bool) override { return false; }
    TScreen* ScreenAfterLevel() override { return Editor; }
    TScreen* TitleScreen() override { return Editor; }
    TLevelWinRecord RecordLevelWin(const TLevelWin&) override { return {}; }
    void SaveLevelResult() override {}
    std::string FormatMoney(int amount) const override { return Player->FormatMoney(amount); }
    TScreen* OptionsScreen() override { return Player->OptionsScreen(); }
    TScreen* InstructionsScreen() override { return Player->InstructionsScreen(); }
    void SaveProfile() override {}
    void LogLevelEvent(TLevelLogEvent) override {}
};

// The lifetime totals a test play would add: none.
class TTestPlayTotals : public IPlayerTotals {
  public:
    void AddLevelTotals(int, int, double) override {}
};

class TTestPlay {
  public:
    TTestPlay() = default;
    TTestPlay(const TTestPlay&) = delete;
    TTestPlay& operator=(const TTestPlay&) = delete;
    ~TTestPlay();

    // Starts the test play of the checked level on `board`: an unnamed level is named
    // "TestLevel", the file name is kept in OldFileName, the test layout is written, and
    // the editor fades to `gameScreen`, which leads back to `editor`. False with the
    // message the editor shows (in red) when the test layout cannot be written, and
    // with no message while a screen change is under way: nothing starts then.
    bool Start(TEditorLevel& level, TGameGrid& board, TScreen& editor, TScreen& gameScreen,
               std::string& error);
    // 1 from the start of a test play until the editor has taken the level back.
    int TestingLevel() const { return running_ ? 1 : 0; }
    // Back in the editor, on its fresh empty board: the test ends (the player's progress,
    // totals and power-ups are installed again) and the tested layout is loaded under the
    // file name the level had before.
    TLayoutLoad Return(TGameGrid& board, TEditorLevel& level);

  private:
    void Restore();

    bool running_ = false;
    TTestPlayProgress progress_;
    TTestPlayTotals totals_;
    TEditorPowerups powerups_;
    IPlayerTotals* playerTotals_ = nullptr;
};
