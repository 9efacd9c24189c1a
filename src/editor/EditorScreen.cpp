/*
 * Runs the level editor's screen on a session and board of its own. On each tick Logic captures
 * the input, lets ManageKeys act, then serves one open dialog or else a picker choice, and outside
 * the preview the mouse. Prompts, messages and the picker answer on a later tick: whoever opens
 * one also stores a mode, and the Take methods read it when the answer comes. Painting goes
 * through Painter, files and test plays through LevelFiles. CoreStart makes Session, so the
 * operations on the board need it to have run first.
 */
#include "editor/EditorScreen.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/DevSeams.h"
#include "app/Framework.h"
#include "app/Game.h"
#include "app/IniFile.h"
#include "app/Resources.h"
#include "board/GameGrid.h"
#include "board/Gem.h"
#include "editor/EditorDialogs.h"
#include "editor/EditorLevelFiles.h"
#include "editor/EditorPreview.h"
#include "editor/LayoutWriter.h"
#include "platform/Backend.h"
#include "platform/Renderer.h"
#include "play/GameScreen.h"
#include "play/LevelSession.h"
#include "play/PlayBoardHost.h"
#include "play/PlayProgress.h"
#include "play/PlayerDisplay.h"
#include "play/hud/HUD.h"
#include "toolkit/Profile.h"

TEditorScreen* EditorScreen = nullptr;

namespace {

// Windows virtual-key codes of the editor's keys.
enum : int {
    kEnter = 13,
    kEsc = 27,
    kSpace = 32,
    kPageUp = 33,
    kPageDown = 34,
    kLeft = 37,
    kUp = 38,
    kRight = 39,
    kDown = 40,
    kDelete = 46,
    kL = 76,
    kS = 83,
    kPadPlus = 107,
    kPadMinus = 109,
    kF1 = 112,
    kLCtrl = 162,
    kRCtrl = 163,
    kEquals = 187,
    kMinus = 189,
};
// The codes of the function keys follow one another, so F(1) is 112 and F(12) is 112 + 12 - 1 =
// 123.
constexpr int F(int n) {
    return kF1 + n - 1;
}

constexpr int BackgroundCount = 10;
// Caps the plus key alone. A total typed into the prompt may reach 999, and the next plus then
// brings it down to 995.
constexpr int MaxBugs = 995;

} // namespace

TEditorScreen::TEditorScreen(const TResources& resources) : Resources(resources), SelectionScreen(resources) {
    name = "editor";
    EditorScreen = this;
    SetBoardEditor(this);
}

// The lent store is a member of this object, so the player's store has to be back before the
// members go. The registrations are cleared only where they still name this editor, which leaves a
// newer one in place. The picker is a member too, hence both addresses are looked for among the
// game's screen pointers.
TEditorScreen::~TEditorScreen() {
    LentPowerups.Remove();
    if (&BoardEditor() == this) SetBoardEditor(nullptr);
    if (EditorScreen == this) EditorScreen = nullptr;
    for (TScreen** s : {&Game.CurrentTScreen, &Game.LastTScreen, &Game.DestinationTScreen})
        if (*s == this || *s == &SelectionScreen) *s = nullptr;
}

bool TEditorScreen::EditorIsCurrent() const {
    return Game.CurrentTScreen == this;
}

bool TEditorScreen::CtrlHeld() const {
    return Input.KeysHeld[kLCtrl] || Input.KeysHeld[kRCtrl];
}

// --- the framework's calls ---

void TEditorScreen::Load() {
    name = "editor";
    GemsImage = Resources.ImageBank ? Resources.ImageBank->Find("gems") : nullptr;
    MenuButton = TGameImage::Create(Game.MenuPath + "menu.png", -1, 0);
}

void TEditorScreen::CoreStart() {
    TWidgetScreen::CoreStart();
    ResetStops();
    Game.IgnoreEscapeKey = true; // Esc is the editor's own key
    SetBoardEditor(this);
    // Back from the picker: the level and the editor's state stay as they were.
    if (Game.LastTScreen == &SelectionScreen) return;

    LevelNumber = 0;
    FileName.clear();
    TimeLimit = TIME_LIMIT_DEFAULT;
    PreviewMode = 0;
    Mode = MODE_CELL;
    // Starts the wheel from where it stands now; otherwise the first CheckMouse would take turns
    // made on another screen for a change of mode.
    LastMouseZ = Input.MouseZ;
    PossGemsClicked = PossBonusClicked = -1;
    FixedGem = 0;
    // A board, player and display of the editor's own, whose host answers as no level
    // plays: nothing of a level left behind by a test play reaches the edited board.
    Session = std::make_unique<TLevelSession>(NoLevelState(), Resources);
    // The painter is made from this session's grid, so whoever replaces Session has to make the
    // painter again as well.
    Painter = TEditorPainter(Session->Grid);
    Session->Player.InitNewLevelStats();
    PossGemsLocalClear();

    Session->Grid.Clear();
    Session->Grid.CentreOff();
    Session->Grid.CreateCells();
    Session->Grid.LevelName.clear();
    Session->Grid.CurrentTileColour = 0;
    Session->Grid.GemList.ClearAll();
    Session->Grid.Hand.PowerupUnderMouse = -1;
    Session->Grid.DiagonalMoves = false;
    Session->CreateHUD();
    if (GameScreen) GameScreen->ClearAll();
    Image.reset();

    // Every power-up, charged afresh, for as long as the editor and its test plays run.
    LentPowerups.Install();

    // The panel is placed before the labels are made, since Create takes the panel's PossGemsY.
    // The setters below come after Create because they do nothing while Labels.Made() is false.
    SidePanel.Place(Session->Grid.sy);
    Labels.Create(SidePanel.PossGemsY);
    SetNameLabel();
    SetBugsLabel();
    SetTimeLabel();
    SetBackgroundLabel();
    SetTileLabel();
    SetWildcardLabel();
    SetCoinLabel();

    // Stays behind the resets above: they set the fields to an empty level, and would wipe
    // whatever a return from a test play had put there earlier.
    if (PlayProgress().TestingLevel() && LevelFiles) LevelFiles->ReturnFromTestPlay();
    Game.GameFade.FadeIn(Game.DefaultFadeTime);
}

void TEditorScreen::PostFadeIn() {
    if (DevSeams().Is(DevVar::Editor, "1"))
        DevSeams().Line("editor " + std::to_string(Session->Grid.sx) + " " +
                        std::to_string(Session->Grid.sy));
}

void TEditorScreen::Kill() {
    TWidgetScreen::Kill();
    Prompt.reset();
    PromptOK.reset();
    Question.reset();
    // The pending action goes with its dialog, so it cannot outlive the screen and whatever it
    // captured.
    QuestionYes = nullptr;
    // With no state remembered, the next start reports its first state again even if it equals the
    // last one printed.
    ReportedState.clear();
    // The board stays for the editor's return from its file list; its pieces and the
    // display go.
    if (Session) {
        Session->Grid.GemList.ClearAll();
        Session->Grid.Kill();
        Session->Grid.Clear();
        Session->DropHUD();
    }
    GemsImage.reset();
    MenuButton.reset();
    Labels.Drop();
}

// --- the tick ---

void TEditorScreen::ReportState() {
    // Transitioning 1 is the only value that adds " coming"; with any other the dialog's bare name
    // is reported.
    const auto dialog = [](const char* what, const TDialog& d) {
        return std::string(what) + (d.Transitioning == 1 ? " coming" : "");
    };
    std::string state = "board";
    // The dialogs are tested in the order in which Logic serves them, so the one named here is the
    // one that receives the input. Keep both orders alike.
    if (Prompt)
        state = dialog("prompt", *Prompt);
    else if (Question)
        state = dialog("question", *Question);
    else if (PromptOK)
        state = dialog("message", *PromptOK);
    else if (PreviewMode)
        state = "preview";
    if (state == ReportedState) return;
    ReportedState = state;
    DevSeams().Line("editing " + state);
}

int TEditorScreen::Logic() {
    CaptureInput();
    // The editor's keys come first. One that flushed the input (the preview's start and
    // end) leaves the rest of the tick nothing held and nothing hit.
    const unsigned flushes = InputFlushCount();
    ManageKeys();
    if (InputFlushCount() != flushes) CaptureInput();
    ReportState();
    if (Prompt) {
        const int answer = Prompt->Manage(Input);
        if (answer == 0) return 0;
        // The text is copied and the prompt destroyed before the answer is used. Taking an answer
        // can lead the level files to open another dialog, and a reset done afterwards would close
        // that one instead. An answer other than 1 is dropped without touching the level.
        const std::string text = Prompt->TextInput ? Prompt->TextInput->Text : std::string();
        Prompt->Kill();
        Prompt.reset();
        if (answer == 1) TakePromptAnswer(text);
        return 0;
    }
    if (Question) {
        const int answer = Question->Manage(Input);
        if (answer == 0) return 0;
        Question->Kill();
        Question.reset();
        // The action is moved out of the member before it runs, because it may call Ask again.
        // That assigns QuestionYes, which would otherwise destroy the function while it is still
        // executing.
        std::function<void()> yes = std::move(QuestionYes);
        QuestionYes = nullptr;
        if (answer == 1 && yes) yes();
        return 0;
    }
    if (PromptOK) {
        if (PromptOK->Manage(Input) == 0) return 0;
        PromptOK->Kill();
        PromptOK.reset();
        // Called after the reset, since the follow-up may open a new dialog: a MODE_SAVE message
        // goes straight on to the save prompt.
        TakeMessageClosed();
        return 0;
    }
    if (SelectionScreen.SelectedValue != 0) TakePickerChoice();
    // The keys were already served by ManageKeys, so the preview can still be left; stopping here
    // keeps the mouse from painting on the drawn pieces.
    if (PreviewMode) return 0;
    TScreen::Logic();
    CheckMouse();
    return 0;
}

void TEditorScreen::TakePromptAnswer(const std::string& text) {
    // Read for every mode but used only by the numeric ones; names are taken from the text itself.
    const int number = ReadLenientInt(text);
    switch (PromptMode) {
    case MODE_SAVE:
        FileName = text;
        SaveLevel("");
        break;
    case MODE_LOAD: {
        // The old number and name travel along because FileName is overwritten before the load is
        // tried. LoadLevelWrapper needs them to put the screen back when nothing is loaded.
        const int oldNumber = LevelNumber;
        const std::string oldName = FileName;
        FileName = text;
        LoadLevelWrapper(oldNumber, oldName);
        break;
    }
    case MODE_NAME:
        Session->Grid.LevelName = text;
        SetNameLabel();
        break;
    case MODE_BUGS:
        Session->Grid.BugsTotal = number;
        SetBugsLabel();
        break;
    case MODE_TIME:
        TimeLimit = number;
        SetTimeLabel();
        break;
    case MODE_CHANCE:
        // PromptData holds the slot that was clicked. The label is told the value before the total
        // is asked for, as CalcGemChanceTotal passes no numbers to Labels.
        SetGemChanceLabel(PromptData, number);
        Session->Grid.GemChance[std::size_t(PromptData)] = number;
        CalcGemChanceTotal();
        break;
    default:
        break;
    }
}

// Carries on what the closed message interrupted: MODE_SAVE asks for the name again with the
// current one filled in, MODE_TEST goes on with the test play, and any other mode ends here.
void TEditorScreen::TakeMessageClosed() {
    if (PromptOKMode == MODE_SAVE) {
        PromptMode = MODE_SAVE;
        CreatePrompt("Save: Enter Level Name", FileName, {.FileNameSafe = true});
    } else if (PromptOKMode == MODE_TEST) {
        TestLevelPart2();
    }
}

// Keeps piece and chance in step. A piece put into a slot with chance 0 starts at 20, while one
// that replaces another keeps the slot's chance: a slot at 35 stays at 35. Emptying the slot sets
// the chance to 0, so the next piece put there begins at 20 again.
void TEditorScreen::SetPossGem(int slot, int type) {
    // PossGemsClicked rests at -1 while no slot is waiting for a choice, and that value is turned
    // away here before it can index the arrays.
    if (slot < 0 || slot >= PossGemSlots) return;
    const std::size_t s = std::size_t(slot);
    if (type > 0) {
        PossGemsLocal[s] = type;
        if (Session->Grid.GemChance[s] == 0) {
            Session->Grid.GemChance[s] = 20;
            SetGemChanceLabel(slot, 20);
        }
    } else {
        PossGemsLocal[s] = 0;
        Session->Grid.GemChance[s] = 0;
        SetGemChanceLabel(slot, 0);
    }
    CalcGemChanceTotal();
}

void TEditorScreen::TakePickerChoice() {
    const int v = SelectionScreen.SelectedValue;
    // The picker's empty cell carries -1 because 0 already means that nothing has been picked.
    // From here on 0 stands for empty, as in the slots and bonus boxes.
    const int chosen = v == -1 ? 0 : v;
    // The picker's modes are a number set apart from the prompts' modes: MODE_POSS_GEMS and
    // MODE_SAVE are both 1. Each set therefore has to stay in its own field.
    switch (SelectionScreenMode) {
    case MODE_POSS_GEMS:
        SetPossGem(PossGemsClicked, chosen);
        PossGemsClicked = -1;
        break;
    case MODE_FIXED_GEM:
        FixedGem = chosen;
        break;
    case MODE_BONUS1:
        Session->Grid.PossBonus1 = chosen;
        PossBonusClicked = -1;
        break;
    case MODE_BONUS2:
        Session->Grid.PossBonus2 = chosen;
        PossBonusClicked = -1;
        break;
    default:
        break;
    }
    // Marks the choice as taken; left standing, it would be applied again on every following tick.
    SelectionScreen.SelectedValue = 0;
}

int TEditorScreen::CheckMouse() {
    if (Input.MouseZ > LastMouseZ) ModeUp();
    if (Input.MouseZ < LastMouseZ) ModeDown();
    LastMouseZ = Input.MouseZ;
    Labels.ClearHighlights();
    SidePanel.ClearHighlights();

    const int mx = Input.MouseX, my = Input.MouseY, sx = Session->Grid.sx, sy = Session->Grid.sy;
    // A press released within the same tick is no longer held but still counts as a hit, so both
    // are tested and a quick click paints its cell.
    const bool left = Input.ButtonsHeld[0] || Input.ButtonHits[0] > 0;
    const bool right = Input.ButtonsHeld[1] || Input.ButtonHits[1] > 0;
    const bool ctrl = left && CtrlHeld();
    // The bounds are checked before the division. A point 10 pixels left of the board would give
    // -10 / 48 = 0 and paint the first column. Inside, 150 pixels from the left edge give column
    // 3, and the excluded far edge keeps the column below MAX_WIDTH.
    if (mx >= sx && mx < sx + MAX_WIDTH * 48 && my >= sy && my < sy + MAX_HEIGHT * 48) {
        const int x = (mx - sx) / 48, y = (my - sy) / 48;
        return Painter.Drag(x, y, left, right, ctrl, Mode, FixedGem);
    }

    // Off the board only a fresh press counts, so a button held down over a label runs its action
    // once and not on every tick.
    const bool press = Input.ButtonHits[0] > 0;
    const int label = Labels.ManageBand(mx, my, press);
    if (label >= 0) {
        RunLabel(EEditorLabel(label));
        return 1;
    }
    if (const int chance = Labels.ManageChances(mx, my, press); chance >= 0) {
        PromptMode = MODE_CHANCE;
        PromptData = chance;
        CreatePrompt("Enter % Chance (0-99)", "", {.NumbersOnly = true, .MaxLength = 2});
        return 1;
    }

    const TSidePanelHit hit = SidePanel.Check(Input, CtrlHeld());
    switch (hit.What) {
    case TSidePanelHit::Kind::Mode:
        if (hit.Click) Mode = hit.Index;
        break;
    case TSidePanelHit::Kind::FixedGem:
        if (hit.Click) {
            Mode = MODE_FIXED;
            // This call begins with SelectionScreen.Init, so the three extra cells can only be
            // added after it.
            CreateSelectionScreen(true, true);
            SelectionScreen.CellListAdd(TBonus::Image(gemtype::Coin), gemtype::Coin, 0);
            SelectionScreen.CellListAdd(TBonus::Image(gemtype::MedicalGrant), gemtype::MedicalGrant, 0);
            SelectionScreen.CellListAdd(GemsImage, gemtype::Wildcard, gemtype::Wildcard - 1);
            SelectionScreenMode = MODE_FIXED_GEM;
        }
        break;
    case TSidePanelHit::Kind::PossGem:
        if (hit.Click) {
            PossGemsClicked = hit.Index;
            CreateSelectionScreen(true, false);
            SelectionScreenMode = MODE_POSS_GEMS;
        } else if (hit.Clear) {
            SetPossGem(hit.Index, 0);
        }
        break;
    case TSidePanelHit::Kind::Bonus:
        if (hit.Click) {
            PossBonusClicked = hit.Index;
            CreateSelectionScreen(false, true);
            SelectionScreenMode = hit.Index == 0 ? MODE_BONUS1 : MODE_BONUS2;
        } else if (hit.Clear) {
            (hit.Index == 0 ? Session->Grid.PossBonus1 : Session->Grid.PossBonus2) = 0;
        }
        break;
    case TSidePanelHit::Kind::None:
        break;
    }
    return 1;
}

void TEditorScreen::RunLabel(EEditorLabel label) {
    switch (label) {
    case EEditorLabel::Name:
        // The mode is set before CreatePrompt, which reads it for the colour and for whether an
        // empty answer is allowed; TakePromptAnswer reads it again later.
        PromptMode = MODE_NAME;
        CreatePrompt("Enter Level Name (max. 25 chars)", Session->Grid.LevelName, {});
        break;
    case EEditorLabel::Bugs:
        PromptMode = MODE_BUGS;
        CreatePrompt("Enter Bugs Total", "", {.NumbersOnly = true, .MaxLength = 3});
        break;
    case EEditorLabel::Time:
        PromptMode = MODE_TIME;
        CreatePrompt("Enter Time Limit (in minutes)", "", {.NumbersOnly = true, .MaxLength = 1});
        break;
    case EEditorLabel::Background:
        CycleBackground(false);
        break;
    case EEditorLabel::Tile:
        CycleTile(false);
        break;
    case EEditorLabel::Wildcard:
        ToggleWildcards();
        break;
    case EEditorLabel::Coin:
        ToggleCoins();
        break;
    case EEditorLabel::Gunk:
        FillGunk();
        break;
    case EEditorLabel::Food:
        FillFood();
        break;
    case EEditorLabel::Delete:
        DeleteAll();
        break;
    case EEditorLabel::Preview:
        TogglePreview();
        break;
    case EEditorLabel::Screenshot:
        Game.Window.TakeScreenshot();
        break;
    case EEditorLabel::Test:
        TestLevel();
        break;
    case EEditorLabel::Save:
        StartSave(true);
        break;
    case EEditorLabel::Load:
        StartLoad();
        break;
    case EEditorLabel::Exit:
        StartExit();
        break;
    }
}

void TEditorScreen::ManageKeys() {
    // With a dialog open the keys belong to it: typing a name must not shift the board or delete
    // the level.
    if (PromptOK || Prompt || Question || Game.Fading() || Game.CurrentTScreen != this) return;
    const bool ctrl = Input.KeyDown(kLCtrl) || Input.KeyDown(kRCtrl);
    // Toggling flushes the input. Entering the preview with F10 thus finds no closing key in the
    // branch below, and leaving it finds no other key hit, so one press does one thing.
    if (Input.KeyHit(F(10))) TogglePreview();
    if (PreviewMode) {
        bool back = Input.KeyHit(kEnter);
        back = Input.KeyHit(kEsc) || back;
        back = Input.KeyHit(kSpace) || back;
        if (back || Input.MouseHit()) TogglePreview();
        return;
    }
    if (Input.KeyHit(kEsc)) {
        Game.Audio.EscapeSoundPlay();
        StartExit();
        return;
    }
    // True only for a name made of digits throughout; an empty name is excluded first, because
    // all_of answers true for an empty range.
    const bool numbered = !FileName.empty() && std::all_of(FileName.begin(), FileName.end(),
                                                           [](char c) { return c >= '0' && c <= '9'; });
    const int n = ReadLenientInt(FileName);
    const auto step = [this](int to) {
        const int oldNumber = LevelNumber;
        const std::string oldName = FileName;
        FileName = std::to_string(to);
        LoadLevelWrapper(oldNumber, oldName);
    };
    // Page Up needs a numbered level above 1, so it stops at "1". Page Down asks only that n is
    // below 999: "998" leads to "999" and there it ends.
    if (Input.KeyHit(kPageUp) && numbered && n > 1) step(n - 1);
    if (Input.KeyHit(kPageDown) && n < 999) step(n + 1);
    if (Input.KeyHit(kEquals) || Input.KeyHit(kPadPlus)) {
        Session->Grid.BugsTotal = std::min(MaxBugs, Session->Grid.BugsTotal + 5);
        SetBugsLabel();
    } else if (Input.KeyHit(kPadMinus) || Input.KeyHit(kMinus)) {
        Session->Grid.BugsTotal = std::max(0, Session->Grid.BugsTotal - 5);
        SetBugsLabel();
    }
    if (Input.KeyHit(F(1))) {
        // Runs through 1 to 9 and round again: 9 + 1 reaches 10 and becomes 1. The limit stays a
        // single digit, like the prompt's.
        TimeLimit = TimeLimit + 1 >= 10 ? 1 : TimeLimit + 1;
        SetTimeLabel();
    }
    if (Input.KeyHit(F(2)) || (ctrl && Input.KeyHit(kS))) StartSave(true);
    if (Input.KeyHit(F(3)) || (ctrl && Input.KeyHit(kL))) StartLoad();
    if (Input.KeyHit(F(4))) CycleBackground(ctrl);
    if (Input.KeyHit(F(5))) CycleTile(ctrl);
    if (Input.KeyHit(F(6))) ToggleWildcards();
    if (Input.KeyHit(F(7))) ToggleCoins();
    if (Input.KeyHit(F(8))) FillGunk();
    if (Input.KeyHit(F(9))) FillFood();
    if (Input.KeyHit(kDelete)) DeleteAll();
    if (Input.KeyHit(F(11))) TestLevel();
    // The label names the key: the game's framework keys, F12 among them, are off.
    if (Input.KeyHit(F(12))) Game.Window.TakeScreenshot();
    if (Input.KeyHit(kUp)) ShiftUp();
    if (Input.KeyHit(kDown)) ShiftDown();
    if (Input.KeyHit(kLeft)) ShiftLeft();
    if (Input.KeyHit(kRight)) ShiftRight();
}

// --- drawing ---

void TEditorScreen::Draw() {
    if (!plat::hasBackend()) return;
    plat::Renderer& r = plat::backend().renderer();
    r.resetState();
    r.setBlend(plat::Blend::Solid);
    if (Image)
        r.drawImage(*Image, 0, 0);
    else
        r.clear();
    r.setBlend(plat::Blend::Alpha);
    const int sx = Session->Grid.sx, sy = Session->Grid.sy;
    if (!PreviewMode) {
        r.setColor(255, 255, 255);
        // One line more than there are cells, hence <=, so that the last column gets its right
        // edge.
        for (int i = 0; i <= MAX_WIDTH; ++i)
            r.drawLine(float(sx + 48 * i), float(sy), float(sx + 48 * i), float(sy + 48 * MAX_HEIGHT));
        for (int i = 0; i <= MAX_HEIGHT; ++i)
            r.drawLine(float(sx), float(sy + 48 * i), float(sx + 48 * MAX_WIDTH), float(sy + 48 * i));
        r.setColor(255, 0, 0);
        for (const auto& [x, y] : TEditorPainter::BannedCells) {
            const float ax = float(sx + 48 * x), ay = float(sy + 48 * y);
            r.drawLine(ax, ay, ax + 48.0f, ay + 48.0f);
            r.drawLine(ax + 48.0f, ay, ax, ay + 48.0f);
        }
        r.setColor(255, 255, 255);
    }
    Session->Grid.Draw();
    // The grid's drawing may leave the renderer in another state, so it is set up anew before the
    // labels and panel, and once more before the dialogs.
    r.resetState();
    r.setBlend(plat::Blend::Alpha);
    if (!PreviewMode) {
        Labels.Draw({FileName, Session->Grid.IceTotal, Session->Grid.levelwidth, Session->Grid.levelheight,
                     SidePanel.PossGemsY});
        TEditorSidePanel::TContents contents;
        contents.Mode = Mode;
        contents.FixedGem = FixedGem;
        contents.PossGems = PossGemsLocal;
        contents.Bonus1 = Session->Grid.PossBonus1;
        contents.Bonus2 = Session->Grid.PossBonus2;
        SidePanel.Draw(contents);
    } else {
        if (Session->HUD) Session->HUD->Draw();
        r.resetState();
        r.setBlend(plat::Blend::Alpha);
        if (MenuButton && MenuButton->image) r.drawImage(*MenuButton->image, 2.0f, 124.0f);
    }
    r.resetState();
    r.setBlend(plat::Blend::Alpha);
    // Dialogs are drawn last so that they lie over the board, the labels and the panel.
    if (Prompt) Prompt->Draw();
    if (Question) Question->Draw();
    if (PromptOK) PromptOK->Draw();
    r.resetState();
}

// --- the editor's operations ---

void TEditorScreen::CalcGemChanceTotal() {
    Labels.CalcGemChanceTotal();
}

void TEditorScreen::ConvertToPreview(bool all) {
    ::ConvertToPreview(Session->Grid, EditedLevel(), all);
}

void TEditorScreen::ConvertFromPreview() {
    ::ConvertFromPreview(Session->Grid);
}

int TEditorScreen::CreateCell(int x, int y) {
    return Painter.CreateCell(x, y);
}

void TEditorScreen::CreateOKDialog(const std::string& text, bool red, int okMode) {
    PromptOK = CreateEditorMessage(Resources, text, red);
    PromptOKMode = okMode;
}

void TEditorScreen::CreatePrompt(const std::string& caption, const std::string& text,
                                 TEditorPromptOptions options) {
    switch (PromptMode) {
    case MODE_SAVE:
        options.Red = 255, options.Green = 50, options.Blue = 50;
        break;
    case MODE_LOAD:
        options.Red = 50, options.Green = 50, options.Blue = 255;
        break;
    // Shares the green of the bugs prompt by falling through. The time and chance prompts keep the
    // colours the caller's options came with.
    case MODE_NAME:
        options.AllowEmpty = true; // a level may have no name
        [[fallthrough]];
    case MODE_BUGS:
        options.Red = 50, options.Green = 255, options.Blue = 50;
        break;
    default:
        break;
    }
    Prompt = CreateEditorPrompt(Resources, caption, text, options);
}

void TEditorScreen::CreateSelectionScreen(bool gems, bool bonuses) {
    SelectionScreen.Init();
    // The empty choice comes first and is valued -1; TakePickerChoice turns it into 0.
    SelectionScreen.CellListAdd(nullptr, -1, 0);
    if (gems) {
        SelectionScreen.CellListAdd(GemsImage, gemtype::Random, gemtype::Random - 1);
        for (int v = 1; v <= 16; ++v)
            SelectionScreen.CellListAdd(GemsImage, v, v - 1);
        SelectionScreen.CellListAdd(GemsImage, gemtype::Medical, gemtype::Medical - 1);
    }
    if (bonuses)
        for (int v = gemtype::SquareBomb; v <= gemtype::SquareBomb + 7; ++v)
            SelectionScreen.CellListAdd(TBonus::Image(v), v, 0);
    SelectionScreen.CellWidth = SelectionScreen.CellHeight = 48;
    SelectionScreen.GridX = (ScreenWidth - 384) / 2;
    SelectionScreen.GridY = (ScreenHeight - 144) / 2;
    SelectionScreen.ButtonY = ScreenHeight - 100;
    SelectionScreen.Destination = this;
    // Both flags are set before the change of screen is asked for, so that the level outlasts the
    // visit to the picker. CoreStart calls ResetStops on the way back, so every visit has to set
    // them again.
    StopKill = true;
    StopInit = true;
    Game.FadeOff();
    Game.ChangeScreen(&SelectionScreen);
}

void TEditorScreen::LoadBackground() {
    // The old picture goes first, so background 0 leaves none and Draw clears the screen instead.
    Image.reset();
    if (Session->Grid.Background != 0)
        ImageLoad(TGameScreen::BackgroundFileName(Session->Grid.Background), 0, 1);
}

void TEditorScreen::CycleBackground(bool back) {
    int b = Session->Grid.Background + (back ? -1 : 1);
    // Wraps at both ends: 10 goes on to 1, and 1 goes back to 10. From background 0 a step leads
    // to 1 or 10, and cycling does not come back to 0.
    if (b < 1) b = BackgroundCount;
    if (b > BackgroundCount) b = 1;
    Session->Grid.Background = b;
    LoadBackground();
    SetBackgroundLabel();
}

void TEditorScreen::CycleTile(bool back) {
    const int count = board::TileColourCount;
    // In C++ the remainder of a negative number is negative, so count is added before the second
    // %. With five colours, going back from 0 gives -1, then 4.
    Session->Grid.TileColour = ((Session->Grid.TileColour + (back ? -1 : 1)) % count + count) % count;
    Session->Grid.CurrentTileColour = Session->Grid.TileColour;
    SetTileLabel();
}

void TEditorScreen::DeleteAll() {
    Session->Grid.LevelName.clear();
    // Name and number are dropped along with the pieces, so the empty board no longer passes for
    // the layout it came from. PossGemsLocal is left alone here: the slots keep their pieces.
    FileName.clear();
    LevelNumber = 0;
    SetNameLabel();
    Session->Grid.GemList.ClearAll();
    Session->Grid.Clear();
    TimeLimit = TIME_LIMIT_DEFAULT;
    SetTimeLabel();
    Session->Grid.IceTotal = 0;
    Session->Grid.BugsTotal = 0;
    SetBugsLabel();
    Session->Grid.CreateCells();
    Session->Grid.CalcSize();
    Session->Grid.MakeCoins = 1;
    Session->Grid.MakeWildCards = 1;
    SetWildcardLabel();
    SetCoinLabel();
}

int TEditorScreen::DeleteBannedCells() {
    return Painter.DeleteBannedCells();
}

int TEditorScreen::FillFood() {
    return Painter.FillFood();
}

int TEditorScreen::FillGunk() {
    return Painter.FillGunk();
}

std::string TEditorScreen::GetPossGemsString() const {
    return ::GetPossGemsString(EditedLevel());
}

std::string TEditorScreen::GetGemChancesString() const {
    return ::GetGemChancesString(EditedLevel(), Session->Grid);
}

TEditorLevel TEditorScreen::EditedLevel() const {
    TEditorLevel level;
    level.LevelNumber = LevelNumber;
    level.FileName = FileName;
    level.OldFileName = OldFileName;
    level.TimeLimit = TimeLimit;
    level.PossGemsLocal = PossGemsLocal;
    return level;
}

// Changes the fields only. The labels go on showing the old values until their setters are called.
void TEditorScreen::TakeEditedLevel(const TEditorLevel& level) {
    LevelNumber = level.LevelNumber;
    FileName = level.FileName;
    OldFileName = level.OldFileName;
    TimeLimit = level.TimeLimit;
    PossGemsLocal = level.PossGemsLocal;
}

void TEditorScreen::ModeUp() {
    // The wheel walks through modes 1 to 4: 1 goes to 4, and a mode above 4 is brought back to 4
    // at most. ModeDown sends 4 and anything above it to 1.
    Mode = Mode - 1 <= 0 ? 4 : std::min(Mode - 1, 4);
}

void TEditorScreen::ModeDown() {
    Mode = Mode + 1 > 4 ? 1 : Mode + 1;
}

void TEditorScreen::PossGemsLocalClear() {
    PossGemsLocal.fill(0);
    Session->Grid.PossGemCodes.fill(0);
}

void TEditorScreen::SetBackgroundLabel() {
    if (Labels.Made()) Labels.SetBackgroundLabel(Session->Grid.Background);
}
void TEditorScreen::SetBugsLabel() {
    if (Labels.Made()) Labels.SetBugsLabel(Session->Grid.BugsTotal);
}
void TEditorScreen::SetGemChanceLabel(int index, int value) {
    Labels.SetGemChanceLabel(index, value);
}
void TEditorScreen::SetNameLabel() {
    if (Labels.Made()) Labels.SetNameLabel(Session->Grid.LevelName);
}
void TEditorScreen::SetTileLabel() {
    if (Labels.Made()) Labels.SetTileLabel(Session->Grid.TileColour);
}
void TEditorScreen::SetTimeLabel() {
    if (Labels.Made()) Labels.SetTimeLabel(TimeLimit);
}
void TEditorScreen::SetWildcardLabel() {
    if (Labels.Made()) Labels.SetWildcardLabel(Session->Grid.MakeWildCards);
}
void TEditorScreen::SetCoinLabel() {
    if (Labels.Made()) Labels.SetCoinLabel(Session->Grid.MakeCoins);
}

// The board's own shifts; they clear the banned cells while the editor is current.
int TEditorScreen::ShiftDown() {
    Session->Grid.ShiftDown();
    return 0;
}
int TEditorScreen::ShiftLeft() {
    Session->Grid.ShiftLeft();
    return 0;
}
int TEditorScreen::ShiftRight() {
    Session->Grid.ShiftRight();
    return 0;
}
int TEditorScreen::ShiftUp() {
    Session->Grid.ShiftUp();
    return 0;
}

// The player's store returns before the profile is loaded; with the lent one still installed,
// power-ups read from the file would land in the editor's store.
void TEditorScreen::StartExit() {
    LentPowerups.Remove();
    if (CurrentProfile()) CurrentProfile()->Load();
    Game.ChangeScreen(PlayProgress().TitleScreen());
}

void TEditorScreen::StartLoad() {
    PromptMode = MODE_LOAD;
    CreatePrompt("Load: Enter Level Name", FileName, {.FileNameSafe = true});
}

void TEditorScreen::ToggleCoins() {
    Session->Grid.MakeCoins = Session->Grid.MakeCoins ? 0 : 1;
    SetCoinLabel();
}

void TEditorScreen::ToggleWildcards() {
    Session->Grid.MakeWildCards = Session->Grid.MakeWildCards ? 0 : 1;
    SetWildcardLabel();
}

void TEditorScreen::TogglePreview() {
    PreviewMode = PreviewMode ? 0 : 1;
    // The corner is noted before centring moves it. RealignCells then shifts the cells by the
    // difference: a corner going from 100 to 148 moves them 48 to the right.
    const int oldX = Session->Grid.sx, oldY = Session->Grid.sy;
    // Uses up the key or click that toggled the preview, so the click that ends it does not also
    // paint a cell.
    Input.TakeAll();
    if (PreviewMode) {
        Session->Grid.CentreOff();
        Session->Grid.CentreWrapper();
        Session->Grid.ClearBorderArray();
        // The cells' border marks are zeroed before CalcBorder works them out for the board as it
        // stands now; marks from an earlier preview would otherwise remain where cells have
        // changed.
        for (int i = 0; i < Session->Grid.ActiveCellCount; ++i) {
            TCell* c = Session->Grid.ActiveCells[std::size_t(i)];
            c->DrawLeft = c->DrawTop = c->DrawRight = c->DrawBottom = 0;
            c->DrawTL = c->DrawTR = c->DrawBR = c->DrawBL = c->DrawCorner = 0;
        }
        Session->Grid.CalcBorder();
        // Whole minutes become milliseconds first: 5 gives 300000, which CalcAnimLength then
        // converts.
        Session->Grid.TimeLimit = Game.CalcAnimLength(TimeLimit * 60000);
        ConvertToPreview(false);
    } else {
        Session->Grid.CentreOff();
        ConvertFromPreview();
    }
    Session->Grid.RealignCells(float(Session->Grid.sx - oldX), float(Session->Grid.sy - oldY));
}

// The action runs from Logic on a later tick, after the caller has returned, so it must not
// capture the caller's locals by reference. A second question replaces the first along with its
// action.
void TEditorScreen::Ask(const std::string& text, std::function<void()> yes) {
    Question = CreateEditorQuestion(Resources, text);
    QuestionYes = std::move(yes);
}

bool TEditorScreen::StartSave(bool prompt) {
    return LevelFiles ? LevelFiles->StartSave(prompt) : false;
}
void TEditorScreen::SaveLevel(const std::string& fileName) {
    if (LevelFiles) LevelFiles->SaveLevel(fileName);
}
void TEditorScreen::LoadLevelWrapper(int oldNumber, const std::string& oldName) {
    if (LevelFiles) {
        LevelFiles->LoadLevelWrapper(oldNumber, oldName);
        return;
    }
    // Callers have already put the wanted name into FileName, so with no level files to load it
    // the old number and name are put back.
    LevelNumber = oldNumber;
    FileName = oldName;
}
void TEditorScreen::TestLevel() {
    if (LevelFiles) LevelFiles->TestLevel();
}
void TEditorScreen::TestLevelPart2() {
    if (LevelFiles) LevelFiles->TestLevelPart2();
}
