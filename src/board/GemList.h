#pragma once
#include <functional>
#include <list>
#include <vector>

#include "board/Gem.h"

class TGameGrid;

// Every piece of the current level, kept from the lowest on the screen to the
// highest (left to right on one height); runs the pieces' behaviours each tick,
// retires exploded pieces, draws them and offers the level start and end motions.
class TGemList {
  public:
    explicit TGemList(TGameGrid& board) : OwnBoard(&board) {}
    TGemList(const TGemList&) = delete;
    // The pieces move to this list's board.
    TGemList& operator=(TGemList&& other) noexcept;
    TGameGrid& Board() const { return *OwnBoard; }

    // Ordered insert: before the first piece above it, or on its height further right.
    int InsertGem(const TGemPtr& gem);
    // Takes the piece out of the list (safe during Manage and every other walk).
    bool Remove(const TGemPtr& gem);
    int Contains(const TGemPtr& gem) const;
    int Count() const;
    int Empty() const { return Count() == 0; }
    TGemPtr First() const;
    // The live pieces in list order (a copy, so callers may change the list).
    std::vector<TGemPtr> Pieces() const;
    // Calls fn on every live piece in order; fn may remove pieces or insert new ones.
    void ForEach(const std::function<void(const TGemPtr&)>& fn);

    int ApplyLocks();
    void ClearAll();
    int CountBugs();
    int Draw();
    int ExplodeAll();
    void ExplodeBugs();
    void JoinAll();
    int Manage();
    int MoveAll();
    void SetShadow();
    int SnapToGrid();
    int SnapToGridPart2();
    int SortAll();
    int SpreadAll();
    void ThrowUp();

  private:
    TGameGrid* OwnBoard;
    std::list<TGemPtr> Items; // removed entries stay as null until the walk ends
    int Walking = 0;
    bool Blanked = false; // some entry is null
    void Compact();
};
