/*
 * Holds the model of the board and the order of its tick. Cells is the full grid, while
 * ActiveCells is a flat list drawn from it that must be rebuilt whenever a cell joins, leaves or
 * moves, after the level's size is known. IceTotal and BugsTotal are running counts taken from
 * that list and then adjusted piece by piece and layer by layer. LoadLevel empties the board,
 * reads a layout and, outside the editor, centres it and trims its empty edge. In play, Manage
 * opens the tick, and ManageEffects and CheckLevelEndAfterEffects follow it in that order.
 */
#include "board/GameGrid.h"

#include <algorithm>

#include "app/Game.h"
#include "app/Resources.h"
#include "app/Utility.h"
#include "board/BoardHost.h"
#include "board/Bonus.h"
#include "board/Border.h"
#include "board/Gem.h"
#include "board/GemList.h"

void TGameGrid::Reset() {
    // The pieces of the board that goes may hold each other (joined bugs): they go with it.
    GemList.ClearAll();
    // Assigning a fresh board replaces every field, so the popup pictures are set aside first and
    // put back afterwards.
    std::array<TGameImagePtr, 21> popups = ScorePopupImages;
    *this = TGameGrid();
    ScorePopupImages = std::move(popups);
    Init();
}

void TGameGrid::Init() {
    SlowMotionOff();
    SetImages();
    SetSounds();
    GrantNumber = 1;
    glow.Init(0.0f, 180.0f, 0.5f, 0);
    glow2.Init(0.0f, 180.0f, 0.75f, 0);
    // Lengths of time go through CalcAnimLength; those kept as whole ticks lose their fraction in
    // the cast.
    SwapTime = Game.CalcAnimLength(200);
    HintLength = Game.CalcAnimLength(2000);
    ChainReactionDelay = int(Game.CalcAnimLength(120));
    AgitatedBugLife = int(Game.CalcAnimLength(10000));
    AgitateStepTicks = int(Game.CalcAnimLength(40));
    ClearTopRow();
}

int TGameGrid::Kill() {
    // The board's channels are released with its sounds.
    KillSounds();
    return 0;
}

void TGameGrid::SetImages() {
    const TResources& resources = BoardHost().Resources();
    CursorImage = resources.ImageOrNull("cursor");
    HintArrowImage = resources.ImageOrNull("HintArrow");
    AreaAffectedImage = resources.ImageOrNull("AreaAffected");
    NoEntryImage = resources.ImageOrNull("no_entry");
}

// ActiveCells holds plain pointers to cells owned by the table. Releasing the cells without
// emptying the list would leave it pointing at cells that are gone, so the two are cleared
// together.
void TGameGrid::Clear() {
    ClearGrid();
    ClearBorderArray();
    ClearCellArray();
}

void TGameGrid::ClearGrid() {
    Cells.ReleaseAll();
    for (auto& column : RecordedGrid)
        std::fill(std::begin(column), std::end(column), 0);
}

void TGameGrid::ClearCellArray() {
    ActiveCells.fill(nullptr);
    ActiveCellCount = 0;
}

void TGameGrid::ClearBorderArray() {
    Borders.fill(TBorder{});
    BorderCount = 0;
}

void TGameGrid::ClearTopRow() {
    for (int c = 0; c < board::GridColumns; ++c) {
        std::fill(std::begin(TopRowCells[c]), std::end(TopRowCells[c]), 0);
        TopRowCount[c] = 0;
    }
}

void TGameGrid::CreateCells() {
    for (int x = 0; x < board::GridColumns; ++x)
        for (int y = 0; y < board::GridRows; ++y)
            Cells.Make(x, y);
}

// Only the area levelwidth by levelheight is searched, so the size must be up to date first. The
// order is row by row: a full two by two level gives (0,0), (1,0), (0,1), (1,1). Cells beyond
// MaxActiveCells are left out without a report.
void TGameGrid::FillCellArray() {
    ClearCellArray();
    for (int y = 0; y < levelheight; ++y)
        for (int x = 0; x < levelwidth; ++x)
            if (Cells.Active(x, y) && ActiveCellCount < board::MaxActiveCells)
                ActiveCells[ActiveCellCount++] = Cells(x, y);
}

// The bounds are those of the level, not of the grid, and the cell returned may be inactive. Code
// that must reach a place outside the present level, such as AddCell, asks Cells directly instead.
TCell* TGameGrid::GetCell(int x, int y) const {
    if (x < 0 || x >= levelwidth || y < 0 || y >= levelheight) return nullptr;
    return Cells(x, y);
}

TCell* TGameGrid::LevelCell(int x, int y) const {
    TCell* c = GetCell(x, y);
    return c != nullptr && c->active ? c : nullptr;
}

// The mark lasts until ClearHighlightedCells, which Manage runs early in its tick, so a highlight
// that should stay has to be set again.
void TGameGrid::HighlightCell(int x, int y) {
    if (TCell* cell = GetCell(x, y)) cell->Highlighted = 1;
}

void TGameGrid::ClearHighlightedCells() {
    for (int i = 0; i < ActiveCellCount; ++i) {
        ActiveCells[i]->Highlighted = 0;
        ActiveCells[i]->NoEntry = false;
    }
}

// The size is measured from column 0 and row 0, so empty leading lines count: active cells in
// columns 2 to 5 alone give a width of 6.
void TGameGrid::CalcSize() {
    levelwidth = 0;
    levelheight = 0;
    for (int x = 0; x < board::GridColumns; ++x)
        for (int y = 0; y < board::GridRows; ++y)
            if (Cells.Active(x, y)) {
                levelwidth = std::max(levelwidth, x + 1);
                levelheight = std::max(levelheight, y + 1);
            }
}

// Counts the rows above the first one with an active cell. A board without active cells gives
// PlayRows, as no row ends the count early.
int TGameGrid::CalcEmptyRows() const {
    int empty = 0;
    for (int y = 0; y < board::PlayRows; ++y) {
        for (int x = 0; x < board::GridColumns; ++x)
            if (Cells.Active(x, y)) return empty;
        ++empty;
    }
    return empty;
}

int TGameGrid::CalcEmptyColumns() const {
    int empty = 0;
    for (int x = 0; x < board::GridColumns; ++x) {
        for (int y = 0; y < board::PlayRows; ++y)
            if (Cells.Active(x, y)) return empty;
        ++empty;
    }
    return empty;
}

// A cell with both ice and armour counts as 2. The goal is set to the same sum, so calling this
// again during play would also move the goal. It reads ActiveCells, which must be filled first.
void TGameGrid::CalcIce() {
    IceTotal = 0;
    for (int i = 0; i < ActiveCellCount; ++i)
        IceTotal += ActiveCells[i]->ice + ActiveCells[i]->armour;
    IceGoal = IceTotal;
}

void TGameGrid::CalcBugs() {
    BugsTotal = 0;
    for (int i = 0; i < ActiveCellCount; ++i)
        if (ActiveCells[i]->Gem && gemtype::IsBug(ActiveCells[i]->Gem->GemType)) ++BugsTotal;
    BugsGoal = BugsTotal;
}

// Types that are not bugs leave the count alone, and so does a bug that goes while the bug
// explosion or the outro runs; neither kills nor target are touched then.
void TGameGrid::DecreaseBugsTotal(int type) {
    if (!gemtype::IsBug(type)) return;
    IBoardHost& host = BoardHost();
    if (host.BugExplosionRunning() || host.OutroRunning()) return;
    BugsTotal -= 1;
    host.IncreaseKills2(1);
    host.CheckTarget(0, 1);
}

void TGameGrid::DeleteGem(int x, int y) {
    TCell* cell = Cells(x, y);
    if (cell == nullptr || !cell->Gem) return;
    // This handle keeps the piece alive while the list and then the cell let go of it.
    const TGemPtr gem = cell->Gem;
    if (gem->GemType == gemtype::Zadovav) gem->UnjoinWrapper();
    // In the editor a removed bug is not a kill, so neither the count nor the host's target is
    // touched.
    if (!BoardEditor().EditorIsCurrent()) DecreaseBugsTotal(gem->GemType);
    GemList.Remove(gem);
    gem->Kill();
    cell->Gem = nullptr;
}

// The result tells whether a piece was destroyed or exploded, not whether anything changed: a
// locked cell with destroyLockedPiece 0 has Unlock called on it and still returns false. The
// itemSound choice matters only for a piece that is not locked.
bool TGameGrid::DestroyCell(int x, int y, int destroyLockedPiece, int itemSound) {
    TCell* cell = GetCell(x, y);
    if (cell == nullptr) return false;
    if (cell->GemLocked) {
        cell->Unlock(1);
        if (destroyLockedPiece == 1 && cell->Gem) {
            cell->Gem->Destroy();
            return true;
        }
        return false;
    }
    if (!cell->Gem) return false;
    cell->Gem->Explode({.ItemSound = itemSound != 0});
    return true;
}

TCell* TGameGrid::AddCell(int x, int y) {
    TCell* cell = Cells(x, y);
    // An inactive cell is replaced rather than switched on, so no ice, armour or lock from earlier
    // use comes back with it. A cell already active is kept as it is.
    if (cell == nullptr || !cell->active) cell = Cells.Make(x, y);
    if (cell == nullptr) return nullptr;
    cell->active = 1;
    // The size grows before the list is rebuilt, since FillCellArray would miss a cell outside it.
    // Adding (7, 3) to a level of 6 by 6 gives 8 by 6.
    levelwidth = std::max(levelwidth, x + 1);
    levelheight = std::max(levelheight, y + 1);
    FillCellArray();
    return cell;
}

void TGameGrid::RemoveCell(int x, int y) {
    if (TCell* cell = Cells(x, y); cell != nullptr && cell->active) {
        DeleteGem(x, y);
        // The layers leave the running count with the cell; IceGoal stays as it was.
        IceTotal -= cell->ice + cell->armour;
        cell->active = 0;
    }
    // Taking a cell away can shrink the level, which needs a full measurement, unlike the simple
    // maximum in AddCell.
    CalcSize();
    FillCellArray();
}

void TGameGrid::ResetCell(int x, int y) {
    DeleteGem(x, y);
    Cells.Make(x, y);
}

// IceTotal follows each layer actually added: on a bare cell the first call sets ice, the second
// armour, and a third changes nothing, for a total of 2.
void TGameGrid::AddGunkLayer(int x, int y) {
    TCell* cell = Cells(x, y);
    if (cell == nullptr || !cell->active) return;
    if (!cell->ice) {
        cell->ice = 1;
        ++IceTotal;
    } else if (!cell->armour) {
        cell->armour = 1;
        ++IceTotal;
    }
}

// Layers come off in the reverse order, armour before ice, and a bare cell leaves IceTotal alone,
// so it is not lowered for a layer that was not there.
void TGameGrid::RemoveGunkLayer(int x, int y) {
    TCell* cell = Cells(x, y);
    if (cell == nullptr || !cell->active) return;
    if (cell->armour) {
        cell->armour = 0;
        --IceTotal;
    } else if (cell->ice) {
        cell->ice = 0;
        --IceTotal;
    }
}

void TGameGrid::SetPiece(int x, int y, int type) {
    TCell* cell = Cells(x, y);
    if (cell == nullptr || !cell->active) return;
    if (!cell->Gem) {
        // A new piece has to be in both GemList and its cell: the list runs and moves the pieces,
        // the cell is how the board finds them by place.
        const TGemPtr gem = TGem::CreateSpecial(*this, x, y, type, 0);
        if (cell->GemLocked) gem->Locked = 1;
        GemList.InsertGem(gem);
        cell->Gem = gem;
        return;
    }
    TGem& gem = *cell->Gem;
    gem.GemType = type;
    gem.SubType = 0;
    if (type == gemtype::Coin) {
        gem.SetImage(TBonus::Image(gemtype::Coin));
        gem.ImageFrame = 0;
    } else if (type < gemtype::FirstBonus) {
        gem.SetImage(TGem::GemStrip);
        // Ordinary types count from 1 and the frames of the strip from 0, so type 3 shows frame 2.
        gem.ImageFrame = type - 1;
    } else {
        gem.SetImage(TBonus::Image(type));
        gem.ImageFrame = 0;
    }
}

void TGameGrid::SetCellLocked(int x, int y, bool locked) {
    TCell* cell = Cells(x, y);
    if (cell == nullptr || !cell->active) return;
    cell->GemLocked = locked ? 1 : 0;
    if (cell->Gem) cell->Gem->Locked = locked ? 1 : 0;
}

// The shift is in pixels and leaves grid coordinates alone. Cells and pieces each store their own
// screen position, so both must move or the pieces would drift off their cells.
void TGameGrid::RealignCells(float dx, float dy) {
    for (int x = 0; x < levelwidth; ++x)
        for (int y = 0; y < levelheight; ++y)
            if (TCell* cell = Cells(x, y)) {
                cell->sx += dx;
                cell->sy += dy;
            }
    GemList.ForEach([dx, dy](const TGemPtr& gem) {
        gem->x += dx;
        gem->y += dy;
    });
}

void TGameGrid::Shift(int dx, int dy) {
    // Exactly one of the two steps must be nonzero: (0, 0) and (1, 1) both make the comparison
    // true and are refused, as is any step longer than one place.
    if ((dx != 0) == (dy != 0) || dx < -1 || dx > 1 || dy < -1 || dy > 1) return;
    constexpr int lastRow = board::PlayRows - 1;
    // The pieces on the edge that leaves are destroyed with it.
    const int edgeX = dx < 0 ? 0 : board::GridColumns - 1, edgeY = dy < 0 ? 0 : lastRow;
    if (dx != 0) {
        for (int y = 0; y < board::PlayRows; ++y)
            if (TCell* cell = Cells(edgeX, y); cell != nullptr && cell->Gem) DeleteGem(edgeX, y);
    } else {
        for (int x = 0; x < board::GridColumns; ++x)
            if (TCell* cell = Cells(x, edgeY); cell != nullptr && cell->Gem) DeleteGem(x, edgeY);
    }
    // Cells move with everything they hold; the line that comes free is new.
    const int rows = dx != 0 ? board::GridRows : board::PlayRows;
    // A sideways move takes whole columns, including the rows below the play area; an up or down
    // move stays within the play rows. The coordinates are changed while the table still has its
    // old order, so the edge line to skip is the one that leaves.
    for (int x = 0; x < board::GridColumns; ++x)
        for (int y = 0; y < rows; ++y) {
            if ((dx != 0 && x == edgeX) || (dy != 0 && y == edgeY)) continue;
            if (TCell* cell = Cells(x, y)) {
                cell->x += dx;
                cell->y += dy;
                cell->sx += float(dx * board::CellSize);
                cell->sy += float(dy * board::CellSize);
            }
        }
    Cells.Move(dx, dy, lastRow);
    GemList.ForEach([dx, dy](const TGemPtr& gem) {
        gem->x += float(dx * board::CellSize);
        gem->y += float(dy * board::CellSize);
        gem->gx += dx;
        gem->gy += dy;
    });
    if (BoardEditor().EditorIsCurrent()) BoardEditor().EditorDeleteBannedCells();
    // Each step reads the result of the one before: the list needs the size, and the ice count
    // needs the list. CalcIce also sets the ice goal anew.
    CalcSize();
    FillCellArray();
    CalcIce();
}

void TGameGrid::ShiftUp() {
    return Shift(0, -1);
}

void TGameGrid::ShiftDown() {
    return Shift(0, 1);
}

void TGameGrid::ShiftLeft() {
    return Shift(-1, 0);
}

void TGameGrid::ShiftRight() {
    return Shift(1, 0);
}

// The counts are taken before the shifts, because each shift lowers what a new count would give. A
// result of 1 tells LoadLevel that the cells moved and the board's origin must make up for it.
int TGameGrid::TrimEmptyCells() {
    const int rows = CalcEmptyRows();
    for (int i = 0; i < rows; ++i)
        ShiftUp();
    const int columns = CalcEmptyColumns();
    for (int i = 0; i < columns; ++i)
        ShiftLeft();
    CalcSize();
    return rows > 0 || columns > 0 ? 1 : 0;
}

int TGameGrid::UseShotToHealth(int x, int y) {
    TCell* cell = GetCell(x, y);
    return cell != nullptr ? cell->UseShotToHealth() : 0;
}

bool TGameGrid::UseCrudHammer(int x, int y) {
    TCell* cell = GetCell(x, y);
    if (cell == nullptr || !cell->GemLocked) return false;
    cell->Unlock(1);
    return true;
}

void TGameGrid::RecordGrid() {
    for (auto& column : RecordedGrid)
        std::fill(std::begin(column), std::end(column), 0);
    for (int i = 0; i < ActiveCellCount; ++i) {
        const TCell* cell = ActiveCells[i];
        // The cell's own coordinates serve as the index, so they are checked against the grid
        // before the write.
        if (cell->Gem && board::InsideGrid(cell->x, cell->y)) RecordedGrid[cell->x][cell->y] = 1;
    }
}

// Empties the board for a refill. If bugs are still to be cleared but the level's piece list holds
// no bug type, the bugs on the board are noted by type before the pieces go, up to the size of
// StoredBugsType; otherwise the store is emptied.
void TGameGrid::UnFill() {
    bool bugsPossible = false;
    for (int i = 0; i < PossGemsCount; ++i)
        if (gemtype::IsBug(PossGems[i])) bugsPossible = true;
    // Bugs still waiting from an earlier refill stay while the bug goal is open.
    if (BugsTotal > 0 && !bugsPossible) {
        GemList.ForEach([this](const TGemPtr& gem) {
            if (gem->IsBug() && StoredBugsCount < int(StoredBugsType.size()))
                StoredBugsType[StoredBugsCount++] = gem->GemType;
        });
    } else {
        StoredBugsCount = 0;
    }
    GemList.ClearAll();
    for (int i = 0; i < ActiveCellCount; ++i) {
        // Cells keep handles of their own, so clearing the list alone would leave the old pieces
        // in place.
        ActiveCells[i]->Gem = nullptr;
        ActiveCells[i]->TaggedBy = nullptr;
    }
}

std::string TGameGrid::LayoutFolder() {
    return Game.LevelsPath + "Layouts/";
}

// A number other than 0 decides the file and the name is ignored: 12 reads "12.txt". With 0 the
// name is used, as ".txt" if that exists and else as ".properties". A test play overrides both.
// The old board is cleared before reading, so it is lost even when the load fails.
bool TGameGrid::LoadLevel(int levelNumber, const std::string& name) {
    int number = levelNumber;
    std::string stem = name;
    if (BoardHost().TestingLevel()) {
        number = 0;
        stem = TestLayoutName;
    }
    const std::string folder = LayoutFolder();
    Clear();
    bool loaded = false;
    if (number != 0) {
        loaded = LoadLevelDownloadVersion(folder + std::to_string(number) + ".txt");
    } else {
        const std::string txt = folder + stem + ".txt";
        if (FileExists(txt))
            loaded = LoadLevelDownloadVersion(txt);
        else
            loaded = LoadLevelOnlineVersion(folder + stem + ".properties");
    }
    if (!loaded) return false;
    if (!BoardEditor().EditorIsCurrent()) {
        const int oldX = sx, oldY = sy;
        CentreWrapper();
        // The empty lines are counted before trimming, since afterwards there are none left to
        // count.
        const int e = CalcEmptyColumns();
        const int f = CalcEmptyRows();
        if (TrimEmptyCells()) {
            // The cells moved up and left; the board moves the other way so they stay put.
            sx += board::CellSize * e;
            sy += board::CellSize * f;
        }
        // The correction joins the centring and the trim. If centring moves the board by 100
        // pixels and two columns are trimmed, the cells have gone two cell widths left and now go
        // 100 pixels plus two widths right, a net move of 100.
        RealignCells(float(sx - oldX), float(sy - oldY));
    }
    CalcTopRowY();
    CalcBorder();
    return true;
}

void TGameGrid::Manage() {
    // A new tick: the sounds and the level-end marks of the last one are gone.
    ClearSoundTriggers();
    MatchesProcessed = 0;
    ForceCheckLevelEnd = 0;
    // Kept from before this tick's changes, to tell below the tick in which the board comes to
    // rest from the ticks in which it is already at rest.
    const int blockedBefore = BlockInput;
    IBoardHost& host = BoardHost();
    Vibrating = 0;
    ChainReacting = 0;
    ClearHighlightedCells();
    ManageSlowMotion();
    CheckMouse();
    CheckMouseUp();
    Hand.ManagePointerAnim();
    ManageIntroFlash();
    CheckRandomFlash();
    ManageFlash();
    glow.Manage();
    glow2.Manage();
    ManageHint();
    ManageSound();
    ManageSwap();
    const int exploding = GemList.Manage() != 0 ? 1 : 0;
    // During the outro the board leaves BlockInput as it stands.
    if (!host.OutroRunning()) BlockInput = exploding;
    DropGems();
    // A swap under way blocks input even when no piece explodes. This has to follow the assignment
    // above, which would otherwise wipe it out.
    if (SwapCounter > 0.0f) BlockInput = 1;
    // True only in the tick where BlockInput falls from 1 to 0, so a resting board is not scored
    // again every tick. Matches are marked first, then processed, and their result goes to the
    // kills before the level end is judged.
    if (blockedBefore == 1 && BlockInput == 0 && !host.OutroRunning() && GameMode == 0) {
        // The pieces have come to rest: the move is settled.
        CheckMatches();
        host.IncreaseKills(ProcessMatches());
        CurrentMatchSound = 1;
        CheckLevelEnd();
        CheckNoMoreMoves();
    }
}

void TGameGrid::ManageEffects(const std::function<void()>& effects) {
    // Starting from an empty list means that only locks listed while the effects run are processed
    // here.
    UnlockList.clear();
    effects();
    ProcessUnlocks();
}

// Manage resets both marks at its start, so this must run in the same tick. If input is blocked
// the check is skipped; in normal play Manage makes its own check once the board settles.
void TGameGrid::CheckLevelEndAfterEffects() {
    if ((MatchesProcessed || ForceCheckLevelEnd) && BlockInput == 0) CheckLevelEnd();
}
