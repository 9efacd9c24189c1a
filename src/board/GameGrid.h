#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ErrorReport.h"
#include "app/GameImage.h"
#include "app/GameSound.h"
#include "board/BoardGeometry.h"
#include "board/BoardInput.h"
#include "board/Bonus.h"
#include "board/Border.h"
#include "board/Cell.h"
#include "board/GemList.h"
#include "board/PowerupHand.h"
#include "toolkit/SineCounter.h"

class TChannelArray;
class TGameChannel;

// Which runs a matching pass looks for: swapping pieces too or not, along rows and along
// columns, and whether each run found counts toward the combo.
struct TMatchScan {
    bool IncludeSwapping = false;
    bool Rows = true, Columns = true;
    bool CountCombo = true;
};

// Gravity switches fixed for the game; the falls (Gravity.cpp) read them.
namespace gravity {
constexpr int MatchWhenStationary = 0;
constexpr int MatchOnLanding = 1;
constexpr float FallDelay = 6.0f;
constexpr float StartSpeed = 0.05f, Acceleration = 0.05f, MaxSpeed = 2.5f, SlideSpeed = 1.2f;
} // namespace gravity

// The board of the current level: its size and place on the screen, the level's
// goals and settings as loaded, the chances of its pieces, the state of moves, hints
// and effects, and the per-tick order in which the board's rules run.
class TGameGrid {
  public:
    TGameGrid() = default;
    virtual ~TGameGrid() = default;
    // Its cells and pieces know their board: a board is reset by assigning a fresh one
    // (they move over), never copied or moved into a new object.
    TGameGrid(const TGameGrid&) = delete;
    TGameGrid& operator=(TGameGrid&&) = default;

    // --- the board-wide tables ---
    // Every cell, active or not.
    TCellTable Cells{*this};
    // The active cells in the layout's reading order; most loops of the board run over them.
    std::array<TCell*, board::MaxActiveCells> ActiveCells{};
    int ActiveCellCount = 0;
    // The frame drawn around the active cells; `BorderCount` pieces are in use.
    std::array<TBorder, board::MaxBorders> Borders{};
    int BorderCount = 0;
    // Per column, the rows at which new pieces enter, and their number.
    int TopRowCells[board::GridColumns][board::MaxEntryCells] = {};
    int TopRowCount[board::GridColumns] = {};
    // 1 where a cell held a piece when RecordGrid ran.
    int RecordedGrid[board::GridColumns][board::GridRows] = {};
    // Every piece of the level.
    TGemList GemList{*this};
    // The piece types of the level, as written in its layout (-1 kept as 27), and their number.
    std::array<int, board::MaxPossGems> PossGems{};
    std::array<int, board::MaxPossGems> PossGemCodes{};
    int PossGemsCount = 0;
    // The tile frame of plain cells.
    int CurrentTileColour = 0;
    // Ticks before a piece reached by a chain reaction explodes, an agitated Rodovadi's
    // life and the step of its shake; set by Init.
    int ChainReactionDelay = 0;
    int AgitatedBugLife = 0;
    int AgitateStepTicks = 0;
    // The pointer as the board sees it in this tick (the game screen fills it).
    TBoardInput BoardInput;

    int Visible = 1;
    int levelwidth = 0, levelheight = 0;
    int sx = 0, sy = 0;
    int w = 0, h = 0;
    int LevelOffsetX = 0, LevelOffsetY = 0;
    std::string LevelName;
    int Background = 0;
    int TileColour = 0;
    float TimeLimit = 0.0f;
    int IceTotal = 0;
    int BugsTotal = 0;
    int IceGoal = 0, BugsGoal = 0;
    int Locked = 0;
    int MakeWildCards = 1;
    int MakeCoins = 1;
    int LevelEndBugCount = 0;
    int PossBonus1 = 0, PossBonus1Chance = 25, PossBonus2 = 0;
    std::array<int, board::MaxPossGems> GemChance{};
    std::array<int, board::MaxGemChanceArray> GemChanceArray{};
    int GemChanceArraySize = 0;
    int GameMode = 0;
    float ModeCounter = 0.0f;
    int ModeLength = 0;
    int ModeStopped = 0, PlayedUnFreeze = 0;
    int Mode = 0;
    bool MouseUpFlag = true;
    float MouseOverCounter = 0.0f;
    int Lastmx = -1, Lastmy = -1;
    int BlockInput = 0;
    int ComboTotal = 0;
    int GrantNumber = 1;
    std::vector<TGrantCounter> GrantList;
    int DragMode = 0, DragModeOriginalX = 0, DragModeOriginalY = 0, DragModeX = 0, DragModeY = 0;
    float DragTotalX = 0.0f, DragTotalY = 0.0f;
    int DragDirection = 0, DragReverting = 0;
    int cx = -1, cy = -1;
    int dx = -1, dy = -1;
    int mx = -1, my = -1;
    float SwapCounter = 0.0f, SwapTime = 200.0f;
    TGemPtr SwapSource, SwapDest;
    // A swap whose last step was held back by the game screen's sequences; it is
    // finished (or sent back) as soon as they let it.
    bool SwapPending = false;
    bool FailedMove = false;
    int TotalMatches = 0, TotalMatchesForScore = 0;
    int Match4sTotal = 0;
    float yacc = 0.0f;
    float alpha = 1.0f;
    bool DynamicDebug = false;
    bool Stationary = true;
    std::vector<TCell*> UnlockList;
    int MatchesProcessed = 0, ForceCheckLevelEnd = 0;
    int Vibrating = 0, ChainReacting = 0;
    int LeechesCount = 0;
    int StoredBugsCount = 0;
    std::array<int, 165> StoredBugsType{};
    // Sound triggers: set by the rules during a tick, played once at its end.
    int DestroyItem = 0, GeneralMatch = 0, YellowBugMatch = 0, GreenBugMatch = 0, PinkBugMatch = 0,
        BlueBugExplode = 0, MagicPlaying = 0, IceRemoved = 0, DoubleIceRemoved = 0, Unlocked = 0,
        JoinOccured = 0, CoinLost = 0, BiteOccurred = 0, Bonus1Created = 0, Bonus2Created = 0,
        PowerupCharged = 0;
    // The power-up in the player's hand (PowerupHand.cpp).
    TPowerupHand Hand{*this};
    TSineCounter glow, glow2, HintGlow;
    float JiggleOffset = 0.0f;
    int JiggleDirection = 0;
    float JiggleMax = 4.0f;
    int Exploded = 0, BigTextShown = 0;
    // The no-more-moves sequence's row drop: the row falling next (from the bottom up, -1
    // once the top row has gone) and the ticks to its fall.
    int NoMoreRow = 0;
    float NoMoreDelayCounter = 0.0f;
    bool Refilling = false;
    float GemSize = 1.0f;
    float HintCounter = 0.0f, HintLength = 2000.0f;
    int HintCurrent = 1, HintX = -1, HintY = -1, DebugX = -1, DebugY = -1;
    std::array<TGemPtr, 3> HintGem;
    TGemPtr HintedGem;
    int HintDirection = 0, TestDirection = 0;
    float IntroCounter = 0.0f, IntroLimit = 50.0f;
    int IntroColumn = 0;
    float FallCounter = 6.0f;
    float MegaPillCounter = 0.0f;
    TGameImagePtr CursorImage, HintArrowImage, AreaAffectedImage, NoEntryImage;
    // The board's sounds, found by name in the sound bank by SetSounds (null without a bank).
    TGameSoundPtr ClickSound, ClickReverseSound, FailedSlideSound, InvalidSound, InvalidZadovavSound,
        SwapSound, FailedSound, Match1Sound, Match2Sound, Match3Sound, MatchIceSound, MatchDoubleIceSound,
        YellowBugMatchSound, BlueBugMatchSound, PinkBugMatchSound, GreenBugMatchSound, PinkBugJoinSound,
        GreenBugSplatSound, LockedSound, UnlockSound, HintSound, ExplodeSound, LandSound, WastedPowerupSound,
        CoinHitSound, AdsecReleaseSound, AdsecHitSound, MedicalParticleHitSound, DestroyItemSound, MagicSound,
        GP1AppearsSound, GP2AppearsSound, CoinLostSound, SlowDownSound, SpeedUpSound;
    // Also played by the board: the pop of each row leaving a board without moves, and the
    // charge of a power-up (on the game's pool).
    TGameSoundPtr RowPopSound, PowerupChargedSound;
    // The board's own pool of 16 channels; the landing sound keeps to its first one.
    std::shared_ptr<TChannelArray> Channels;
    TGameChannel* LandChannel = nullptr;
    TGameChannel* TorchChannel = nullptr;
    float MatchPitch = 1.0f;
    int CurrentMatchSound = 1;
    int MedicalParticleSoundCounter = 0;
    // True while clicking a bonus item where it lies acts, so the item counts as a move of its
    // own in the no-more-moves check (tests switch it off to see the swaps alone).
    bool BonusClicksAct = true;
    bool MoveNeedsMatchFlag = true;
    bool DropGemsFlag = true;
    bool MakeNewGems = true;
    bool DiagonalMoves = false;
    bool DiagonalFalling = true;
    // Pieces cast shadows at a shadow setting of 50 or more; the game offers no such
    // setting, so they cast none (tests raise it).
    int ShadowSetting = 0;
    // Falling pieces start slow and accelerate; without gravity they fall at a constant
    // pixel a tick (tests switch it off).
    bool GravityOn = true;

    // The score popup pictures "score1" to "score100" by popup index, which matching
    // shows; the screen that plays the level fills them.
    std::array<TGameImagePtr, 21> ScorePopupImages;

    // Starts again as a fresh board, initialised; the popup pictures stay.
    void Reset();

    // --- the model (GameGrid.cpp) ---
    void Init();
    int Kill();
    void Clear();
    void ClearGrid();
    void ClearCellArray();
    void ClearBorderArray();
    void ClearTopRow();
    void CreateCells();
    void FillCellArray();
    TCell* GetCell(int x, int y) const;
    // The cell at (x, y) when it is an active cell of the level; cells off the grid or off
    // the level count as inactive (null).
    TCell* LevelCell(int x, int y) const;
    void HighlightCell(int x, int y);
    void ClearHighlightedCells();
    void CalcSize();
    int CalcEmptyRows() const;
    int CalcEmptyColumns() const;
    void CalcIce();
    void CalcBugs();
    void DecreaseBugsTotal(int type);
    void DeleteGem(int x, int y);
    bool DestroyCell(int x, int y, int destroyLockedPiece, int itemSound);
    // --- changes to the layout as the level editor makes them (GameGrid.cpp) ---
    // Cell (x, y) becomes part of the level (a fresh cell when it was not) and the level
    // grows to take it in; null outside the grid.
    TCell* AddCell(int x, int y);
    // Cell (x, y) leaves the level with its piece and its gunk layers.
    void RemoveCell(int x, int y);
    // Cell (x, y) is replaced by a fresh one outside the level; its piece goes.
    void ResetCell(int x, int y);
    // One gunk layer more on cell (x, y) of the level (gunk, then armour), or one less.
    void AddGunkLayer(int x, int y);
    void RemoveGunkLayer(int x, int y);
    // A piece of `type` on cell (x, y) of the level: a new one (locked when the cell is)
    // on an empty cell, else the cell's piece takes the type and its picture.
    void SetPiece(int x, int y, int type);
    // Cell (x, y) of the level and its piece locked, or unlocked.
    void SetCellLocked(int x, int y, bool locked);
    void RealignCells(float dx, float dy);
    int TrimEmptyCells();
    // Move every cell of the level one place (the row or column leaving the grid is
    // dropped with its pieces and comes back empty at the other side); trimming uses up
    // and left, the editor all four. Rows move within the 11 a level may use.
    void Shift(int dx, int dy);
    void ShiftUp();
    void ShiftDown();
    void ShiftLeft();
    void ShiftRight();
    int UseShotToHealth(int x, int y);
    bool UseCrudHammer(int x, int y);
    void RecordGrid();
    void UnFill();
    void SetImages();
    bool LoadLevel(int levelNumber, const std::string& name); // false: the layout was refused
    // The folder of the layout files (with a trailing "/"): the game reads them there and
    // the editor writes them there; its letter case is found on disk.
    static std::string LayoutFolder();
    // The layout a test play from the editor writes and the board reads while it runs:
    // one name, found without letter case like every data file.
    static constexpr const char* TestLayoutName = "testlevel";

    // --- answered here: coordinates relative to this board's `sx`, `sy`, the swap under way ---
    int GridColumnToScreenX(int c) const { return ::GridColumnToScreenX(sx, c); }
    int GridRowToScreenY(int r) const { return ::GridRowToScreenY(sy, r); }
    int ScreenXToGridColumn(float px) const { return ::ScreenXToGridColumn(sx, px); }
    int ScreenYToGridRow(float py) const { return ::ScreenYToGridRow(sy, py); }
    int SwapRunning() const { return SwapCounter > 0.0f || SwapPending; }

    // --- placement on the screen (GridPlacement.cpp) ---
    void CentreOff();
    void CentreX();
    void CentreY();
    void CentreTestX();
    void CentreTestY();
    void CentreTestXTopLeft(int a, int b);
    void CentreTestXBottomLeft(int a, int b);
    void CentreTestYTopLeft(int a, int b);
    void CentreTestYBottomLeft(int a, int b);
    void CentreShiftLeft();
    void CentreShiftDown();
    void CentreWrapper();
    void CalcTopRowY();
    void AddBorder(int x, float y, int index);
    int CalcBorder();

    // --- layout files and chances (LevelLayout.cpp) ---
    bool LoadLevelDownloadVersion(const std::string& path); // false: refused or unreadable
    bool LoadLevelOnlineVersion(const std::string& path);   // false: refused or unreadable
    // The readers behind the two loaders, on the file's lines: false with `error` (and the
    // grid cleared) for a layout the game cannot play; the warnings that a property
    // layout's corrections make land in `warnings`. Nothing is reported.
    bool ReadLevelDownloadVersion(std::vector<std::string> lines, TFileError& error);
    bool ReadLevelOnlineVersion(std::vector<std::string> lines, TFileError& error,
                                std::vector<std::string>& warnings);
    int SetPossGems(const std::string& list);
    void SetGemChance(const std::string& list);
    void FillGemChanceArray();
    void ClearGemChances();
    void ReplaceBugsInGemChance();

    // --- the tick (GameGrid.cpp) ---
    // The board's tick, in its fixed order; it starts a new tick for the sound triggers
    // and the level-end marks. Level play follows it with the effects and, once its other
    // parts have run, with the level-end check and the tick's sounds:
    //   Manage, ManageEffects, CheckLevelEndAfterEffects, ProcessSoundTriggers.
    void Manage();
    // The effects of the tick (the particle layers, whose callbacks act on the board), run
    // by `effects`: the locks they open are processed once they have all run.
    void ManageEffects(const std::function<void()>& effects);
    // The level end is checked when a pass or an effect of this tick changed the board
    // (`MatchesProcessed`, `ForceCheckLevelEnd`) and the board is at rest for input.
    void CheckLevelEndAfterEffects();

    // --- matching and scoring (Matching.cpp) ---
    // Marks the runs of three or more on the board.
    void CheckMatches(const TMatchScan& scan = {});
    int ProcessMatches();
    // What the passes add to the player's record of the level; level play reads it.
    struct TMatchTally {
        int LevelScore = 0, WildcardsUsed = 0, Match4s = 0, Match4Bonuses = 0, Match5s = 0, TilesRemoved = 0,
            BiggestCombo = 0;
    };
    TMatchTally Tally;
    int MarkMatchesHoriz(int startX, int endX, int y, int& count, int length, int medical, bool countCombo);
    int MarkMatchesVert(int x, int startY, int endY, int& count, int length, int medical, bool countCombo);
    // One run of `length` cells from (x, y) in steps of (stepX, stepY); both directions share it.
    void MarkRun(int x, int y, int stepX, int stepY, int cellsLeft, int& count, int length, int medical,
                 bool countCombo);
    static void CalcMedicalValue(int powerup, int& mask);
    void ProcessUnlocks();
    int CreateBonus(int x, int y, int length);
    void ClearMatches();
    void CalcShowMatches();
    void ClearShowMatches();
    bool RemoveIce(int x, int y);

    // --- gravity and refill (Gravity.cpp) ---
    int DropGems();
    void CheckStaticGems();
    void DropSingleGem(const TGemPtr& gem, int x, int y, int direction);
    int CheckDiagonal(int x, int y, const TGemPtr& gem);
    int CheckVerticalMovement(int x, int y);
    void CheckTopRow();
    int Refill();

    // --- slide mode (SlideMode.cpp) ---
    // The mode starts with `seconds` on its clock, no drag and no hint; the runs on the
    // board are shown.
    void StartSlideMode(int seconds);
    // What one tick of the mode's clock came to: the "Done" button may show (the panel has
    // dropped in and time is left), the thaw has come (once, in the last 500 ms), the time
    // is up (the counter is held at 0 until the mode can stop). A drag being taken back
    // slides home on the way. Nothing outside the mode.
    struct TSlideModeTick {
        bool DoneDue = false, Thaws = false, TimeUp = false;
    };
    TSlideModeTick ManageSlideMode();
    // "Done": the mode ends within half a second and its countdown shows 0.
    void SlideModeDone();
    // The mode ends, the drag under way finished first; false (nothing done) while a drag
    // is still being taken back.
    bool StopSlideMode();
    // Back to normal play: locked pieces let go of their chain reactions and shakes, and
    // the runs made by sliding are scored, all together.
    void SlideModeFinalise();
    // 0 outside slide mode; in it rising to 1 over its first 250 ms and falling back over its last.
    float CalcSlideModeRatio() const;
    bool CheckSlideModeMouse();
    bool CheckSlideModeMouseUp();
    void ClearDrag();
    void RevertDrag();
    void DragRow(const TGemPtr& gem, float distance, int row);
    void DragCol(const TGemPtr& gem, float distance, int column);
    void CheckSlideX(const TGemPtr& gem, int row, int step);
    void CheckSlideY(const TGemPtr& gem, int column, int step);

    // --- moves, hints, slow motion, flashes, level end (Moves.cpp) ---
    bool ManageSlowMotion();
    void SlowMotionOff();
    int CheckMouse();
    bool CheckMouseUp();
    void ManageIntroFlash();
    void CheckRandomFlash();
    void ManageFlash();
    void ManageHint();
    int ManageSwap();
    int CheckLevelEnd();
    bool CheckNoMoreMoves();
    void Unselect(int x, int y);
    bool CheckBrowseMode();
    bool CheckEditMode();
    bool CheckDestination();
    void SetCursor(int x, int y);
    void ClearCursor();
    bool StartSwap();
    bool SwapGems();
    void ReverseSwap();
    bool NoMoreMoves(int n);
    // A swap the move finder offers: a cell and the neighbour it swaps with.
    struct TOfferedSwap {
        int x, y, tx, ty;
    };
    // Every swap the finder offers, in its order (bonus items, clicked where they lie, are
    // left out); the hint's state is left as it was.
    std::vector<TOfferedSwap> OfferedSwaps();
    bool CheckMove(int n, int x, int y, int tx, int ty, int direction, int diagonal, int& found);
    bool CheckQuickMatchHoriz(int x, int y, int diagonal);
    bool CheckQuickMatchVert(int x, int y, int diagonal);
    bool StartHint();
    void StopHint();
    void ClearHintGem();
    bool StartLevelEnd();
    void StartIntroFlash();
    void FlashColumn(int d);

    // --- drawing (BoardDraw.cpp) ---
    bool Draw(); // false while the board is hidden
    // One cell as the board draws it (tile, gunk, highlights), its top-left at (x, y):
    // pages other than the level draw small boards of their own with it.
    void DrawCellAt(const TCell& cell, float x, float y) const;
    void DrawBorder();
    void ManageJiggle(float threshold);
    void DrawLocks();

    // --- bonus items where they lie (BonusItems.cpp) ---
    // A bonus item clicked where it lies acts: 1 when it was one.
    bool StartInstantBonus(int x, int y);
    // A bomb under the resting pointer shows its reach.
    bool CalcGPAreaAffected(int x, int y);

    // --- the board's sound pool (BoardSounds.cpp) ---
    void ManageSound();
    // The torch's looping sound.
    void StartTorchLoop();
    void StopTorchLoop();
    void SetSounds();
    void ClearSoundTriggers();
    void ProcessSoundTriggers();
    void PlayMatchSound();
    void PlayIceRemovedSound();
    void PlayDoubleIceRemovedSound();
    void PlayMagicSound();
    void PlayUnlockSound();
    // Plays a board sound by its name at volume 1.0; the installed effects hear every
    // sound the board plays (tests listen there). Unknown names and a missing bank are silent.
    void PlayBoardSound(const std::string& name);
    // "shape landing" on LandChannel, unless the last landing still plays.
    void PlayLandSound();
    // Stops the board's channels and drops its sounds.
    void KillSounds();

  private:
    bool PreviousBlockInput = false;
};

// --- matching and scoring (Matching.cpp) ---
// Scores one exploded piece of a pass of n pieces; 0 when n is 0, else 1.
bool ShowMatchScore(TGameGrid& grid, int x, int y, int n, int special, int popupY, int bugGoal);
