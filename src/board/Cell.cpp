/*
 * Carries out what happens to single squares of the board and to the table that owns them.
 * TCellTable creates, shifts and drops the cells, and each cell reaches locks, counters and delays
 * through its pointer to the board. A blow arrives through ChainReact, which queues a lock, starts
 * a delay, agitates the piece or explodes it, depending on what the cell holds. Unlock is the step
 * that removes a lock and lowers the board's count.
 */
#include "board/Cell.h"

#include <string>

#include "app/Resources.h"
#include "board/GameGrid.h"
#include "board/Gem.h"
#include "board/VisualEffects.h"

TGameImagePtr TCell::GunkImage, TCell::ArmourImage, TCell::MagicHighlightImage, TCell::MatchHighlightImage,
    TCell::TilesImage;
std::array<TGameImagePtr, board::BorderImageCount> TCell::BorderImages;
// Has the same index order as BorderImages, so one border index picks either version.
std::array<TGameImagePtr, board::BorderImageCount> TCell::BlueBorderImages;

namespace {

// In the order of the border indexes.
const char* const kBorderNames[board::BorderImageCount] = {
    "Border_Bottom",    "Border_Left",      "Border_Right",     "Border_Top",
    "Corner_BL",        "Corner_BR",        "Corner_TL",        "Corner_TR",
    "Inside_Corner_BL", "Inside_Corner_BR", "Inside_Corner_TL", "Inside_Corner_TR"};

} // namespace

// The cells arrive still pointing at their former board, so each one is turned to this table's
// board.
TCellTable& TCellTable::operator=(TCellTable&& other) noexcept {
    Items = std::move(other.Items);
    for (auto& cell : Items)
        if (cell) cell->OwnBoard = Board;
    return *this;
}

// The table keeps ownership of the new cell. A cell already in the slot is destroyed, so earlier
// pointers to it must not be used again.
TCell* TCellTable::Make(int x, int y) {
    if (!board::InsideGrid(x, y)) return nullptr;
    auto& slot = Items[board::CellIndex(x, y)];
    slot = TCell::Create(*Board, x, y);
    return slot.get();
}

void TCellTable::Move(int dx, int dy, int lastRow) {
    const int columns = board::GridColumns, rows = dy != 0 ? lastRow + 1 : board::GridRows;
    // Refuses a shift of nothing, one along both axes and one of more than a single place.
    if (rows < 2 || rows > board::GridRows || (dx != 0) == (dy != 0) || dx < -1 || dx > 1 || dy < -1 ||
        dy > 1)
        return;
    // Walk from the edge the cells move towards, so each cell is taken before it is overwritten.
    const int across = dx != 0 ? columns : rows;
    const int step = dx + dy;
    for (int i = 0; i < across - 1; ++i) {
        // With dx = 1 on 15 columns, column 13 goes to 14 first and column 0 to 1 last; with dx =
        // -1, column 1 goes to 0 first.
        const int to = step < 0 ? i : across - 1 - i;
        const int from = to - step;
        for (int k = 0; k < (dx != 0 ? rows : columns); ++k) {
            const int fromIndex = dx != 0 ? board::CellIndex(from, k) : board::CellIndex(k, from);
            const int toIndex = dx != 0 ? board::CellIndex(to, k) : board::CellIndex(k, to);
            Items[std::size_t(toIndex)] = std::move(Items[std::size_t(fromIndex)]);
        }
    }
    // The line left empty by the shift: column 0 after dx = 1, the last column after dx = -1.
    const int fresh = step < 0 ? across - 1 : 0;
    for (int k = 0; k < (dx != 0 ? rows : columns); ++k)
        if (dx != 0)
            Make(fresh, k);
        else
            Make(k, fresh);
}

void TCellTable::ReleaseAll() {
    for (auto& slot : Items)
        slot.reset();
}

std::unique_ptr<TCell> TCell::Create(TGameGrid& board, int x, int y) {
    auto cell = std::make_unique<TCell>(board);
    cell->SetCoords(x, y);
    return cell;
}

void TCell::Load(TImageBank* bank) {
    if (bank == nullptr) return;
    GunkImage = bank->Find("Gunk");
    ArmourImage = bank->Find("armour");
    MagicHighlightImage = bank->Find("MagicHighlight");
    MatchHighlightImage = bank->Find("MatchHighlight");
    TilesImage = bank->Find("tiles");
    for (int i = 0; i < board::BorderImageCount; ++i) {
        BorderImages[i] = bank->Find(kBorderNames[i]);
        BlueBorderImages[i] = bank->Find(std::string(kBorderNames[i]) + "_blue");
    }
}

// The screen position is stored, not worked out on each use, so a cell that changes place, as in
// TCellTable::Move, needs this call again.
void TCell::SetCoords(int cx, int cy) {
    x = cx;
    y = cy;
    sx = float(Board().GridColumnToScreenX(cx));
    sy = float(Board().GridRowToScreenY(cy));
}

void TCell::ChainReact() {
    if (GemLocked) {
        // The lock takes the blow; it breaks when the unlocks are processed.
        Board().UnlockList.push_back(this);
        return;
    }
    if (!Gem || Gem->Swapping) return;
    const int type = Gem->GemType;
    if (type == gemtype::Razovuru) {
        // Zero means no countdown is running; a second blow does not restart one that is.
        if (Gem->ChainReactCounter == 0.0f) {
            Gem->ChainReactCounter = float(Board().ChainReactionDelay);
            Board().ChainReacting = 1;
        }
        return;
    }
    if (type == gemtype::Rodovadi) {
        if (!Gem->IsAgitated()) Gem->Agitate();
        return;
    }
    if (gemtype::IsBonus(type)) return;
    const TGemPtr gem = Gem; // the explosion may clear the cell
    Board().Unselect(x, y);
    gem->Explode();
    Board().RemoveIce(x, y);
}

int TCell::CheckForAgitatedBug() const {
    return Gem && Gem->IsAgitated() ? 1 : 0;
}

int TCell::CheckForNonAgitatedBug() const {
    return Gem && Gem->IsBug() && !Gem->IsAgitated() ? 1 : 0;
}

// Join must accept the side before `gem` is recorded, as the left partner for side 1 and the right
// for any other value. Only this piece's end of the link is set here.
TGemPtr TCell::CheckForPinkBug(int side, const TGemPtr& gem) {
    if (!Gem || Gem->GemType != gemtype::Zadovav || GemLocked || Gem->Locked || Gem->Swapping) return nullptr;
    if (!Gem->Join(side)) return nullptr; // that side is joined already
    if (side == 1)
        Gem->JoinedLeftGem = gem;
    else
        Gem->JoinedRightGem = gem;
    return Gem;
}

void TCell::Draw() {
    // Cells are drawn with the board.
}

void TCell::Tag(const TGemPtr& gem) {
    TaggedBy = gem;
    if (gem) {
        gem->tagx = x;
        gem->tagy = y;
    }
}

// Undoes both halves of Tag. The value -1 lies off the grid, so it cannot be mistaken for a cell.
void TCell::UnTag(const TGemPtr& gem) {
    TaggedBy = nullptr;
    if (gem) {
        gem->tagx = -1;
        gem->tagy = -1;
    }
}

void TCell::Unlock(int big) {
    if (GemLocked) {
        // Only a lock that was there breaks into sparks and leaves the count, so
        // the board's Locked stays the number of locks.
        SpawnUnlockSparks(sx + 24.0f, sy + 24.0f, big ? 15 : 5);
        GemLocked = 0;
        Board().Locked -= 1;
    }
    // The piece has a lock of its own, so it is freed even when the cell had none.
    if (Gem) Gem->Unlock();
    Board().Unlocked = 1;
}

// Accepts types 1 to Zadovav and Medical, and returns false for anything else or behind a lock. A
// joined Zadovav is parted first; then a Rodovadi is agitated, while other pieces start the chain
// reaction delay unless it is running already.
bool TCell::UseShotToHealth() {
    if (!Gem || GemLocked || Gem->Locked) return false;
    const int type = Gem->GemType;
    if (type <= 0 || (type > gemtype::Zadovav && type != gemtype::Medical)) return false;
    if (type == gemtype::Zadovav && Gem->Joined) Gem->UnjoinWrapper();
    if (type == gemtype::Rodovadi)
        Gem->Agitate();
    else if (Gem->ChainReactCounter == 0.0f)
        Gem->ChainReactCounter = float(Board().ChainReactionDelay);
    return true;
}
