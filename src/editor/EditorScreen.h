#pragma once
// The level editor: a designer paints a level cell by cell on the game's own board, sets
// its goals, time limit, background, tile colour, possible pieces with their chances and
// its bonus items, previews it as it will look in play, and saves, loads and test-plays
// it. The screen orchestrates: the board painting, the side panel, the labels, the
// picker and the dialogs are objects of their own.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "app/GameImage.h"
#include "board/BoardHost.h"
#include "editor/EditorDialogs.h"
#include "editor/EditorLabels.h"
#include "editor/EditorLevel.h"
#include "editor/EditorPainter.h"
#include "editor/EditorPowerups.h"
#include "editor/EditorSidePanel.h"
#include "editor/SelectionScreen.h"
#include "play/LevelSession.h"
#include "ui/DialogOK.h"
#include "ui/DialogTextInput.h"
#include "ui/DialogYesNo.h"
#include "ui/WidgetScreen.h"

class IEditorLevelFiles;

class TEditorScreen : public TWidgetScreen, public IBoardEditor {
  public:
    static constexpr int MAX_WIDTH = editor::MAX_WIDTH, MAX_HEIGHT = editor::MAX_HEIGHT;
    static constexpr int TIME_LIMIT_DEFAULT = 5;
    static constexpr int HUD_X = 2, HUD_Y = 2;
    static constexpr int MODE_CELL = editor::MODE_CELL, MODE_ICE = editor::MODE_ICE,
                         MODE_GEM = editor::MODE_GEM, MODE_LOCK = editor::MODE_LOCK,
                         MODE_FIXED = editor::MODE_FIXED;
    // What a prompt's answer is for (MODE_TEST is a message's follow-up).
    static constexpr int MODE_NOTHING = 0, MODE_SAVE = 1, MODE_LOAD = 2, MODE_NAME = 3, MODE_BUGS = 4,
                         MODE_TIME = 5, MODE_CHANCE = 6, MODE_TEST = 7;
    // What the picker chooses.
    static constexpr int MODE_POSS_GEMS = 1, MODE_FIXED_GEM = 2, MODE_BONUS1 = 3, MODE_BONUS2 = 4;
    static constexpr int PossGemSlots = TEditorSidePanel::PossGemSlots;

    // The editor's pictures, sounds, fonts and text, also its level's.
    explicit TEditorScreen(const TResources& resources);
    ~TEditorScreen() override;

    const TResources& Resources;

    int LevelNumber = 0;
    std::string FileName;
    std::string OldFileName;
    int TimeLimit = TIME_LIMIT_DEFAULT; // whole minutes
    int PreviewMode = 0;
    TGameImagePtr GemsImage;
    TGameImagePtr MenuButton;
    int Mode = MODE_CELL;
    int LastMouseZ = 0;
    int FixedGem = 0;
    int PossGemsClicked = -1;
    std::array<int, PossGemSlots> PossGemsLocal{}; // 0 empty, 27 the random piece
    int PossBonusClicked = -1;
    std::unique_ptr<TDialogTextInput> Prompt;
    int PromptMode = MODE_NOTHING;
    int PromptData = 0;
    std::unique_ptr<TDialogOK> PromptOK;
    int PromptOKMode = MODE_NOTHING;
    TSelectionScreen SelectionScreen;
    int SelectionScreenMode = 0;

    // The edited level's board, player and display, made as the editor starts (null
    // before its first start); the board stays while the file list is open.
    std::unique_ptr<TLevelSession> Session;
    // The parts the screen drives.
    TEditorPainter Painter;
    TEditorSidePanel SidePanel;
    TEditorLabels Labels;
    // The checks, the layout files and the test play; null until they are installed.
    IEditorLevelFiles* LevelFiles = nullptr;
    // The installed ones, owned here.
    std::unique_ptr<IEditorLevelFiles> OwnLevelFiles;
    // The open question before a save replaces a layout, and what Yes does.
    std::unique_ptr<TDialogYesNo> Question;
    std::function<void()> QuestionYes;

    // --- the framework's calls ---
    void Load() override;
    void CoreStart() override;
    // Developer runs (FERROWNIB_TEST_EDITOR): "editor <x> <y>" on stdout, the board
    // frame's corner, once the editor has faded in.
    void PostFadeIn() override;
    // Developer runs: "editing <board|prompt|question|message|preview>" on stdout whenever
    // that changes, with " coming" while a dialog still moves in, so that scripts wait for
    // what the editor shows instead of sleeping over it.
    void ReportState();
    std::string ReportedState;
    void Kill() override;
    int Logic() override;
    void Draw() override;
    // The editor's keys (preview, Esc, level numbers, bugs, time, save, load, the F keys,
    // moving the level), read from this tick's snapshot.
    void ManageKeys();

    // --- the board's view of the editor ---
    bool EditorIsCurrent() const override;
    bool EditorPreviewMode() const override { return PreviewMode != 0; }
    void EditorDeleteBannedCells() override { Painter.DeleteBannedCells(); }

    // --- the editor's operations ---
    void CalcGemChanceTotal();
    void ConvertFromPreview();
    void ConvertToPreview(bool all);
    int CheckMouse();
    int CreateCell(int x, int y);
    void CreateOKDialog(const std::string& text, bool red, int okMode);
    // The caption's colour and whether an empty answer is taken follow PromptMode.
    void CreatePrompt(const std::string& caption, const std::string& text, TEditorPromptOptions options);
    void CreateSelectionScreen(bool gems, bool bonuses);
    void CycleBackground(bool back);
    void CycleTile(bool back);
    void DeleteAll();
    int DeleteBannedCells();
    int FillFood();
    int FillGunk();
    // The possible pieces of the slots, as the layout writes them: "-1" for the random
    // piece, "0" when every slot is empty; and the chances of the same slots.
    std::string GetPossGemsString() const;
    std::string GetGemChancesString() const;
    // The screen's bookkeeping as the layout writer and the loader take it, and back.
    TEditorLevel EditedLevel() const;
    void TakeEditedLevel(const TEditorLevel& level);
    void ModeUp();
    void ModeDown();
    void PossGemsLocalClear();
    void SetBackgroundLabel();
    void SetBugsLabel();
    void SetGemChanceLabel(int index, int value);
    void SetNameLabel();
    void SetTileLabel();
    void SetTimeLabel();
    void SetWildcardLabel();
    void SetCoinLabel();
    int ShiftDown();
    int ShiftLeft();
    int ShiftRight();
    int ShiftUp();
    void StartExit();
    void StartLoad();
    void ToggleCoins();
    void TogglePreview();
    void ToggleWildcards();
    // What the level files do (nothing while they are not installed).
    bool StartSave(bool prompt);
    void SaveLevel(const std::string& name);
    void LoadLevelWrapper(int oldNumber, const std::string& oldName);
    void TestLevel();
    void TestLevelPart2();
    // Asks `text` with Yes and No; Yes runs `yes`, No changes nothing.
    void Ask(const std::string& text, std::function<void()> yes);
    // The screen's picture: the level's background, none for background 0.
    void LoadBackground();

    // Every power-up, lent from CoreStart until the editor is left: a store of their own
    // stands in for the player's, so none of them can reach the player's file.
    TEditorPowerups LentPowerups;

  private:
    // A prompt's answer, a closed message's follow-up and the picker's choice.
    void TakePromptAnswer(const std::string& text);
    void TakeMessageClosed();
    void TakePickerChoice();
    // The action of a clicked label of the top band.
    void RunLabel(EEditorLabel label);
    // A slot's or box's piece chosen or emptied.
    void SetPossGem(int slot, int type);
    bool CtrlHeld() const;
};

// The one editor, made with the other screens in the designer build; null otherwise.
extern TEditorScreen* EditorScreen;
