#pragma once
#include <array>
#include <memory>

#include "app/GameImage.h"
#include "board/BoardGeometry.h"

class TGameGrid;
class TGem;
class TImageBank;
using TGemPtr = std::shared_ptr<TGem>;

// One square of the 15 by 12 board: whether it belongs to the level, its gunk and
// lock, the piece resting in it and what is placed there when the board fills.
class TCell {
  public:
    // A cell of `board`, which it reaches for its place on the screen, its locks and
    // the pieces it sets off.
    explicit TCell(TGameGrid& board) : OwnBoard(&board) {}
    virtual ~TCell() = default;

    TGameGrid& Board() const { return *OwnBoard; }

    TGemPtr Gem;
    int x = 0, y = 0;
    float sx = 0.0f, sy = 0.0f;
    int active = 0;
    int ice = 0;
    int armour = 0;
    int match = 0;
    int bonus = 0;
    int ShowMatch = 0;
    int GemFillType = 0;
    int GemLocked = 0;
    float glow = 0.0f;
    float MOglow = 0.0f;
    TGemPtr TaggedBy;
    int Highlighted = 0;
    bool NoEntry = false;
    int DrawLeft = 0, DrawTop = 0, DrawRight = 0, DrawBottom = 0;
    int DrawCorner = 0;
    int DrawTL = 0, DrawTR = 0, DrawBR = 0, DrawBL = 0;

    // Class-wide pictures, found in the image bank once by Load.
    static TGameImagePtr GunkImage, ArmourImage, MagicHighlightImage, MatchHighlightImage, TilesImage;
    static std::array<TGameImagePtr, board::BorderImageCount> BorderImages;
    static std::array<TGameImagePtr, board::BorderImageCount> BlueBorderImages;

    static std::unique_ptr<TCell> Create(TGameGrid& board, int x, int y);
    // From `bank`; nothing without one.
    static void Load(TImageBank* bank);

    void ChainReact();
    int CheckForAgitatedBug() const;
    int CheckForNonAgitatedBug() const;
    // The cell's piece when it is an unlocked Zadovav that is not swapping and
    // accepted the join on `side`; else null.
    TGemPtr CheckForPinkBug(int side, const TGemPtr& gem);
    void Draw();
    void SetCoords(int cx, int cy);
    void Tag(const TGemPtr& gem);
    void Unlock(int big);
    void UnTag(const TGemPtr& gem);
    bool UseShotToHealth();

  private:
    friend class TCellTable;
    TGameGrid* OwnBoard; // never null; a table moved to another board re-points it
};

// Every cell of the board, active or not. Reads outside the 15 by 12 grid, and of
// cells not created, give null, so neighbour tests at the edges see no cell.
class TCellTable {
  public:
    explicit TCellTable(TGameGrid& board) : Board(&board) {}
    TCellTable(const TCellTable&) = delete;
    // The cells move to this table's board.
    TCellTable& operator=(TCellTable&& other) noexcept;
    TCell* operator()(int x, int y) const {
        return board::InsideGrid(x, y) ? Items[board::CellIndex(x, y)].get() : nullptr;
    }
    // 1 when the cell exists inside the grid and belongs to the level.
    int Active(int x, int y) const {
        const TCell* c = (*this)(x, y);
        return c != nullptr && c->active != 0;
    }
    TCell* Make(int x, int y);
    void ReleaseAll();
    // Every cell moves one place by (dx, dy), one of them -1 or 1 and the other 0: a row
    // shift moves rows 0..lastRow only, a column shift the whole height. The cells of the
    // line that leaves are dropped and the line that comes free gets new cells; the moved
    // cells' own coordinates are the caller's to change.
    void Move(int dx, int dy, int lastRow);

  private:
    TGameGrid* Board;
    std::array<std::unique_ptr<TCell>, board::CellCount> Items;
};
