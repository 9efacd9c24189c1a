// The player's moves, no more moves, hints, the level end and the flash sweeps.
#include <algorithm>
#include <cstdlib>
#include <limits>

#include "app/Game.h"
#include "board/BoardHost.h"
#include "board/BoardInput.h"
#include "board/GameGrid.h"
#include "board/Gem.h"
#include "board/GemList.h"

namespace {
// A sweep lights diagonals 0 to 29; IntroColumn at 30 means that none is running.
constexpr int IntroDiagonals = 30;

bool NoMoreCounter() {
    return BoardHost().EndSequenceRunning();
}
bool FreshStart() {
    return BoardHost().FreshStartRunning();
}
bool Outro() {
    return BoardHost().OutroRunning();
}
bool JoinedZadovav(const TGemPtr& g) {
    return g && g->GemType == gemtype::Zadovav && g->Joined != 0;
}
// The type a quick run test sees in a cell: 0 for no piece or a cell off the level.
int TypeAt(const TGameGrid& grid, int x, int y) {
    const TCell* c = grid.LevelCell(x, y);
    return c && c->Gem ? c->Gem->GemType : 0;
}

// Counts a run along a line of cells for the quick test; the run's pieces go to HintGem.
class RunCounter {
  public:
    // Feed it neighbouring cells in order and use a new counter for each line, or pieces of
    // separate lines would join into one run.
    explicit RunCounter(TGameGrid& board) : Board(board) {}
    // 1 when the cell completes a run of three.
    bool Add(int x, int y) {
        const int t = TypeAt(Board, x, y);
        const TGemPtr g = t != 0 ? Board.Cells(x, y)->Gem : nullptr;
        // An empty cell or a type outside 1 to LastMagic breaks the run.
        if (t < 1 || t > gemtype::LastMagic) {
            Reset();
            return false;
        }
        // A run made only of wildcards so far takes the type of the first ordinary piece, so W R R
        // is a run of R.
        if (count > 0 && (t == type || t == gemtype::Wildcard || type == gemtype::Wildcard)) {
            if (type == gemtype::Wildcard) type = t;
            Push(g);
        } else {
            // A wildcard just before the mismatch also belongs to the new run. In R W B B, the
            // first B restarts the count with W and B, and the second B completes three.
            const bool afterWild = count > 0 && lastWild;
            const TGemPtr wild = afterWild ? pieces[std::size_t(count - 1)] : nullptr;
            count = 0;
            type = t;
            if (afterWild) Push(wild);
            Push(g);
        }
        lastWild = t == gemtype::Wildcard;
        if (count >= 3) {
            // CheckMove looks through these pieces to learn which side of the swap joins the run.
            for (int i = 0; i < 3; ++i)
                Board.HintGem[std::size_t(i)] = pieces[std::size_t(i)];
            return true;
        }
        return false;
    }
    void Reset() {
        count = 0;
        type = 0;
        lastWild = false;
    }

  private:
    TGameGrid& Board;
    void Push(const TGemPtr& g) {
        // Keeps the latest three pieces by dropping the oldest, so the index stays inside the
        // array.
        if (count == 3) {
            pieces[0] = pieces[1];
            pieces[1] = pieces[2];
            count = 2;
        }
        pieces[std::size_t(count++)] = g;
    }
    std::array<TGemPtr, 3> pieces;
    int count = 0, type = 0;
    bool lastWild = false;
};

void MoveSwapping(const TGemPtr& g) {
    if (!g) return;
    const float mx = g->xspeed * Delta, my = g->yspeed * Delta;
    g->x += mx;
    g->y += my;
    // The attached sprite has its own position and must move by the same step to stay with the
    // piece.
    if (g->AttachedSprite) {
        g->AttachedSprite->x += mx;
        g->AttachedSprite->y += my;
    }
}

// Puts a piece of a swap back to rest at its cell.
void SettleSwapping(const TGemPtr& g, int agitate) {
    // A swap into an empty cell has no second piece, so null is accepted here and in MoveSwapping.
    if (!g) return;
    g->CalcCoords(g->gx, g->gy);
    g->xspeed = 0.0f;
    g->yspeed = 0.0f;
    g->Swapping = false;
    if (agitate) {
        g->AgitateWrapper();
        g->JoinWrapper();
    }
}

} // namespace

// --- the pointer ---

int TGameGrid::CheckMouse() {
    // Control goes from blocked input to the pointer's cell, then to the selection, and last to a
    // new pick or a destination. Areas under the pointer are worked out even without a press; the
    // rest needs the button held.
    if (!BoardInput.Active) return 0;
    if (SwapRunning() || Outro() || NoMoreCounter() || FreshStart()) {
        // Presses made while the board is busy are dropped rather than acted on afterwards.
        BoardInput.ClearHits();
        return 0;
    }
    if (GameMode == 1) return CheckSlideModeMouse();
    mx = ScreenXToGridColumn(BoardInput.x);
    my = ScreenYToGridRow(BoardInput.y);
    if (mx < 0 || my < 0 || mx >= levelwidth || my >= levelheight) {
        mx = my = -1;
        Hand.DropPowerup();
        return 0;
    }
    if (!Cells.Active(mx, my)) {
        Hand.DropPowerup();
        return 0;
    }
    if (Hand.PointerPowType >= 0)
        Hand.CalcAreaAffected(mx, my);
    else
        CalcGPAreaAffected(mx, my);
    if (!BoardInput.Held) return 0;
    UnlockList.clear();
    if (Mode == 1) {
        // A nonzero result means the press is used up. On 0 the selection may have been cleared,
        // so Mode is read again below and the same press can pick a new piece.
        if (const int r = CheckEditMode(); r != 0) return r;
    }
    if (Mode == 0 && Hand.PointerPowType < 0) return CheckBrowseMode();
    return CheckDestination();
}

// MouseUpFlag remembers that the button was let go. It stays set until a click uses it, and the
// result is true only on the call that sets it.
bool TGameGrid::CheckMouseUp() {
    const int before = MouseUpFlag;
    if (!BoardInput.Held || BoardInput.Released || (GameMode == 1 && DragReverting)) MouseUpFlag = 1;
    if (before != 0 || MouseUpFlag == 0) return false;
    Hand.TorchReleased();
    if (GameMode == 1) CheckSlideModeMouseUp();
    return true;
}

bool TGameGrid::CheckBrowseMode() {
    if (!MouseUpFlag) return false;
    // Used up before any check, so holding the button on an unusable cell gives one refusal sound,
    // not one each tick.
    MouseUpFlag = 0;
    TCell* cell = Cells(mx, my);
    if (cell == nullptr) return false;
    if (cell->GemLocked) {
        PlayBoardSound("locked click");
        return false;
    }
    const TGemPtr g = cell->Gem;
    if (!g) {
        // A coin falling past the pointer can be caught in flight (the first in list order).
        for (const TGemPtr& coin : GemList.Pieces()) {
            if (coin->GemType != gemtype::Coin) continue;
            // Accepts a box of 48 by 48 around the coin's position, with the lower edge included
            // and the upper one not.
            const float ox = BoardInput.x - coin->x, oy = BoardInput.y - coin->y;
            if (ox < -24.0f || ox >= 24.0f || oy < -24.0f || oy >= 24.0f) continue;
            if (coin->GrantNumber > 0)
                if (TGrantCounter* grant = TGrantCounter::FindCounter(*this, coin->GrantNumber))
                    grant->IncCoinsCollected(*this);
            BoardHost().CoinCaught(*coin, BoardInput.x, BoardInput.y);
            // The coin may be tagged at one cell and held by another. Each link is cut only if it
            // still points to this coin, so another piece's claim is left alone.
            if (TCell* t = Cells(coin->tagx, coin->tagy); t != nullptr && t->TaggedBy == coin) t->UnTag(coin);
            if (TCell* c = Cells(coin->gx, coin->gy); c != nullptr && c->Gem == coin) c->Gem = nullptr;
            GemList.Remove(coin);
            coin->Kill();
            return true;
        }
        PlayBoardSound("Invalid Click");
        return false;
    }
    if (g->IsExploding()) {
        PlayBoardSound("Invalid Click");
        return false;
    }
    if (JoinedZadovav(g)) {
        PlayBoardSound("InvalidZadovav");
        return false;
    }
    // A bonus that starts at once is not selected; one that does not start is picked like an
    // ordinary piece.
    if (gemtype::IsBonus(g->GemType) && StartInstantBonus(mx, my)) return true;
    SetCursor(mx, my);
    PlayBoardSound("click");
    return true;
}

bool TGameGrid::CheckEditMode() {
    // The selected piece may have burst, fallen or gone since it was picked: the press then
    // counts as a fresh one instead of starting a swap without a piece.
    if (const TCell* selected = Cells(cx, cy);
        selected == nullptr || !selected->Gem || selected->Gem->IsExploding()) {
        ClearCursor();
        return false;
    }
    if (mx == cx && my == cy) {
        // Only a fresh press deselects. Without the flag, the press that made the selection would
        // cancel it on the next tick.
        if (MouseUpFlag) {
            MouseUpFlag = 0;
            ClearCursor();
            PlayBoardSound("click reverse");
        }
        return true; // holding the button on the selected piece does nothing more
    }
    const int ax = std::abs(mx - cx), ay = std::abs(my - cy);
    // False lets CheckMouse go on to CheckDestination. From (2, 2), cell (3, 2) qualifies, while
    // (3, 3) does so only with DiagonalMoves. Anything farther clears the selection, and the press
    // is handled as a new pick.
    if (ax + ay == 1 || (DiagonalMoves && ax == 1 && ay == 1)) return false;
    ClearCursor();
    return false;
}

bool TGameGrid::CheckDestination() {
    // A powerup in hand gets the first chance at the cell, and this path can be reached with no
    // piece selected.
    if (Hand.StartRemoteBonus(mx, my)) return true;
    if (Mode != 1) return false;
    TCell* cell = Cells(mx, my);
    if (cell == nullptr) return false;
    // An empty cell passes the checks below: a piece may be moved into it. MouseUpFlag is not
    // asked for, so dragging from the selected piece to a neighbour also starts a swap.
    const TGemPtr g = cell->Gem;
    if (cell->GemLocked || (g && g->Locked)) {
        PlayBoardSound("locked click");
        ClearCursor();
        return false;
    }
    if (JoinedZadovav(g)) {
        PlayBoardSound("InvalidZadovav");
        ClearCursor();
        return false;
    }
    if (g && g->IsExploding()) {
        // The selection stays for the next press; the refusal is heard.
        PlayBoardSound("Invalid Click");
        return false;
    }
    StartSwap();
    return true;
}

// Mode 1 and a valid cx, cy go together; ClearCursor resets both.
void TGameGrid::SetCursor(int x, int y) {
    cx = x;
    cy = y;
    Mode = 1;
}

void TGameGrid::ClearCursor() {
    cx = cy = -1;
    Mode = 0;
}

void TGameGrid::Unselect(int x, int y) {
    if (x == cx && y == cy) ClearCursor();
}

// --- the swap ---

bool TGameGrid::StartSwap() {
    // Starts only the movement. The cells keep their pieces until SwapGems, so an interrupted swap
    // can be undone by settling both pieces.
    TCell* from = Cells(cx, cy);
    TCell* to = Cells(mx, my);
    if (from == nullptr || to == nullptr || !from->Gem) return false;
    // The destination is stored apart, since mx and my go on following the pointer during the
    // swap.
    dx = mx;
    dy = my;
    StopHint();
    // Guards the divisions below against a zero or negative SwapTime.
    const float time = SwapTime > 0.0f ? SwapTime : 1.0f;
    const float vx = float((dx - cx) * board::CellSize) / time;
    const float vy = float((dy - cy) * board::CellSize) / time;
    SwapSource = from->Gem;
    SwapDest = to->Gem;
    SwapSource->xspeed = vx;
    SwapSource->yspeed = vy;
    // Keeps the moving pieces out of ordinary run checks; only a scan with IncludeSwapping sees
    // them.
    SwapSource->Swapping = true;
    if (SwapDest) {
        SwapDest->xspeed = -vx;
        SwapDest->yspeed = -vy;
        SwapDest->Swapping = true;
    }
    FailedMove = false;
    SwapPending = false;
    PlayBoardSound("swap");
    SwapCounter = time;
    return true;
}

// Drives both the way out and, after a refused move, the way back. Each ends in SwapGems, which
// tells them apart by FailedMove.
int TGameGrid::ManageSwap() {
    if (SwapPending) return SwapGems();
    if (SwapCounter <= 0.0f) return 0;
    SwapCounter -= Delta;
    // The tick that uses up the time does not move the pieces; settling them puts them exactly in
    // place.
    if (SwapCounter > 0.0f) {
        MoveSwapping(SwapSource);
        MoveSwapping(SwapDest);
        return 0;
    }
    SwapCounter = 0.0f;
    return SwapGems();
}

// Finishes the swap, or sends it back when it makes no run. True means the swap is over, including
// the end of a way back; false means it is held, reversed or dropped for want of a cell.
bool TGameGrid::SwapGems() {
    // Held back while the game screen's sequences run; ManageSwap asks again each
    // tick, so the swap is finished or sent back once they end.
    const bool noMore = NoMoreCounter() && !BoardHost().PlayerAlive() && JiggleOffset == 0.0f;
    if (noMore || FreshStart()) {
        SwapPending = true;
        // The least positive count keeps the tick treating the swap as running (input
        // stays blocked) without moving the pieces any further.
        SwapCounter = std::numeric_limits<float>::min();
        return false;
    }
    SwapPending = false;
    SwapCounter = 0.0f;
    IBoardHost& host = BoardHost();
    TCell* from = Cells(cx, cy);
    TCell* to = Cells(dx, dy);
    if (from == nullptr || to == nullptr) {
        SettleSwapping(SwapSource, 0);
        SettleSwapping(SwapDest, 0);
        SwapSource = SwapDest = nullptr;
        ClearCursor();
        return false;
    }
    if (FailedMove) {
        FailedMove = false;
        // The cells never changed, so settling is enough. Runs are checked again because both
        // pieces were left out of the scans while they moved.
        SettleSwapping(SwapSource, 1);
        SettleSwapping(SwapDest, 1);
        SwapSource = SwapDest = nullptr;
        ClearCursor();
        CheckMatches();
        host.IncreaseKills(ProcessMatches());
        return true;
    }
    if (MoveNeedsMatchFlag) {
        if (!SwapDest && to->Gem) { // a piece fell into the empty cell
            ReverseSwap();
            return false;
        }
        // The trial exchange lets CheckMatches see the board as it would be after the move. It is
        // undone at once, but the marks stay for ProcessMatches if the move holds.
        std::swap(from->Gem, to->Gem);
        // A run counts only through one of the two cells (a mark there means a run was found).
        CheckMatches({.IncludeSwapping = true});
        const int ok = from->match != 0 || to->match != 0;
        // A run elsewhere does not justify the move, and its marks must not survive into a later
        // scan.
        if (!ok) ClearMatches();
        std::swap(from->Gem, to->Gem);
        if (!ok) {
            ReverseSwap();
            return false;
        }
    }
    // SwapDest may be null, which leaves the starting cell empty.
    from->Gem = SwapDest;
    to->Gem = SwapSource;
    const bool counter = NoMoreCounter();
    // Has to come before ClearCursor, which sets cx and cy to -1.
    SwapSource->CalcCoords(dx, dy);
    if (SwapDest) SwapDest->CalcCoords(cx, cy);
    if (!counter) {
        SettleSwapping(SwapSource, 1);
        SettleSwapping(SwapDest, 1);
    }
    SwapSource = SwapDest = nullptr;
    ClearCursor();
    GemList.SortAll();
    if (!counter) {
        // When a run was required, the marks from the trial are still in place and a second scan
        // would count them twice.
        if (!MoveNeedsMatchFlag) CheckMatches();
        host.IncreaseKills(ProcessMatches());
    }
    return true;
}

// Turns the speeds round and allows the same time again, so the pieces retrace their path.
// FailedMove makes the next SwapGems settle them instead of testing the move again.
void TGameGrid::ReverseSwap() {
    if (!NoMoreCounter() && !FreshStart()) PlayBoardSound("failed swap");
    for (const TGemPtr& g : {SwapSource, SwapDest})
        if (g) {
            g->xspeed = -g->xspeed;
            g->yspeed = -g->yspeed;
        }
    SwapCounter = SwapTime > 0.0f ? SwapTime : 1.0f;
    FailedMove = true;
}

// --- moves left ---

bool TGameGrid::CheckQuickMatchHoriz(int x, int y, int diagonal) {
    // A swap to the right (TestDirection 2) changes one row; a swap downwards changes two.
    const int last = TestDirection != 2 ? std::min(y + 1, levelheight - 1) : y;
    for (int row = y; row <= last; ++row) {
        const int wide = diagonal && row == last ? 1 : 0;
        // For a swap of columns x and x + 1, a run of three through either lies between x - 2 and
        // x + 3. With x = 4 that is columns 2 to 7, cut off at the level's edges.
        const int x0 = std::max(0, x - 2 - wide), x1 = std::min(levelwidth - 1, x + 3 + wide);
        RunCounter run(*this);
        for (int col = x0; col <= x1; ++col)
            if (run.Add(col, row)) return true;
    }
    return false;
}

bool TGameGrid::CheckQuickMatchVert(int x, int y, int diagonal) {
    const int first = diagonal == 1 ? x - 1 : x;
    const int last = TestDirection != 1 ? first + 1 : first;
    for (int col = std::max(0, first); col <= std::min(last, levelwidth - 1); ++col) {
        const int tall = diagonal && col == last ? 1 : 0;
        // The same window as in the row test, turned upright: for y = 4, rows 2 to 7.
        const int y0 = std::max(0, y - 2 - tall), y1 = std::min(levelheight - 1, y + 3 + tall);
        RunCounter run(*this);
        for (int row = y0; row <= y1; ++row)
            if (run.Add(col, row)) return true;
    }
    return false;
}

// Tries one swap on the real cells and puts them back before returning, whatever the result. With
// n = 0 any run will do; otherwise found is carried over from call to call until it reaches n.
bool TGameGrid::CheckMove(int n, int x, int y, int tx, int ty, int direction, int diagonal, int& found) {
    TCell* source = Cells(x, y);
    TCell* target = Cells(tx, ty);
    if (source == nullptr || target == nullptr || !target->active || target->GemLocked) return false;
    if (tx >= levelwidth || ty >= levelheight) return false;
    const TGemPtr moved = source->Gem;
    const TGemPtr other = target->Gem;
    if (other && (JoinedZadovav(other) || other->IsExploding())) return false;
    std::swap(source->Gem, target->Gem);
    int hit = 0;
    for (int test = 0; test < 2 && !hit; ++test) {
        const int run =
            test == 0 ? CheckQuickMatchHoriz(x, y, diagonal) : CheckQuickMatchVert(x, y, diagonal);
        // A row run and a column run from the same swap count separately, so one swap can take two
        // numbers.
        if (run && (n == 0 || ++found == n)) hit = 1;
    }
    std::swap(source->Gem, target->Gem);
    if (!hit) return false;
    // The hint should point to the piece that joins the run. If that is not the source piece, or
    // the source cell is empty, the target cell is shown and the arrow turns round: down (1)
    // becomes up (3), right (2) becomes left (4).
    const bool sourceInRun = moved && std::find(HintGem.begin(), HintGem.end(), moved) != HintGem.end();
    if (sourceInRun) {
        DebugX = x;
        DebugY = y;
    } else {
        DebugX = tx;
        DebugY = ty;
        direction = direction == 1 ? 3 : direction == 2 ? 4 : direction;
    }
    if (n > 0) HintDirection = direction;
    return true;
}

std::vector<TGameGrid::TOfferedSwap> TGameGrid::OfferedSwaps() {
    static constexpr int StepX[] = {0, 0, 1, 0, -1}, StepY[] = {0, 1, 0, -1, 0};
    // NoMoreMoves writes to these four fields, so they are saved and put back to leave the current
    // hint undisturbed.
    const int savedHint = HintCurrent, savedDirection = HintDirection, savedX = DebugX, savedY = DebugY;
    std::vector<TOfferedSwap> swaps;
    // The finder starts again from the first move after the last one: the bound stops that.
    for (int n = 1; n <= 4 * board::CellCount && !NoMoreMoves(n); ++n)
        if (const int d = HintDirection; d >= 1 && d <= 4)
            swaps.push_back({DebugX, DebugY, DebugX + StepX[d], DebugY + StepY[d]});
    HintCurrent = savedHint;
    HintDirection = savedDirection;
    DebugX = savedX;
    DebugY = savedY;
    return swaps;
}

// Returns false when it finds the n-th move, left in DebugX, DebugY and HintDirection, or any move
// at all for n = 0. True means that there is no such move.
bool TGameGrid::NoMoreMoves(int n) {
    int found = 0;
    for (int i = 0; i < ActiveCellCount; ++i) {
        const TCell* c = ActiveCells[std::size_t(i)];
        if (c == nullptr || !c->active || c->GemLocked) continue;
        const TGemPtr g = c->Gem;
        if (JoinedZadovav(g)) continue;
        const int x = c->x, y = c->y;
        if (g && g->GemType > gemtype::Random && BonusClicksAct && (n == 0 || ++found == n)) {
            DebugX = x;
            DebugY = y;
            if (n > 0) HintDirection = 0; // clicked where it lies: no arrow
            ClearHintGem();
            return false;
        }
        if (g && g->IsExploding()) continue;
        const bool notBottom = y < levelheight - 1, notLast = x < levelwidth - 1;
        int done = 0;
        // Trying only downwards and to the right covers each neighbouring pair once; the opposite
        // swap is the same pair seen from the other cell.
        if (notBottom) {
            TestDirection = 1;
            done = CheckMove(n, x, y, x, y + 1, 1, 0, found);
        }
        if (!done && notLast) {
            TestDirection = 2;
            done = CheckMove(n, x, y, x + 1, y, 2, 0, found);
        }
        if (!done && DiagonalMoves && notBottom) {
            if (x > 0) done = CheckMove(n, x, y, x - 1, y + 1, TestDirection, 1, found);
            if (!done && notLast) done = CheckMove(n, x, y, x + 1, y + 1, TestDirection, 2, found);
        }
        if (done) {
            ClearHintGem();
            return false;
        }
    }
    // Moves exist but fewer than n, so the hints start again from the first one.
    if (n > 0 && found > 0) HintCurrent = 1;
    DebugX = DebugY = -1;
    ClearHintGem();
    return true;
}

bool TGameGrid::CheckNoMoreMoves() {
    if (NoMoreCounter() || FreshStart()) return false;
    // While pieces still shake, react or swap, the board can change, so a lack of moves is not yet
    // final.
    if (Vibrating || ChainReacting || BlockInput || SwapRunning()) return false;
    if (!NoMoreMoves(0)) return false;
    BoardHost().NoMoreMovesFound();
    return true;
}

// --- hints ---

bool TGameGrid::StartHint() {
    // A hint already on show is not restarted, and none begins during the game screen's sequences.
    if (HintCounter > 0.0f || NoMoreCounter() || Outro() || FreshStart()) return false;
    if (BlockInput || SwapRunning()) return false;
    // A board without a move shows no hint and keeps its state.
    if (NoMoreMoves(HintCurrent) && NoMoreMoves(HintCurrent)) return false;
    PlayBoardSound("hint");
    BoardHost().ResetSwapHintCounter();
    HintCounter = HintLength;
    // The next hint shows the next move. With three moves and HintCurrent at 4, the first search
    // above fails and resets it to 1, the second finds move 1, and this leaves 2.
    ++HintCurrent;
    HintX = DebugX;
    HintY = DebugY;
    // The piece itself is remembered, so StopHint ends the wobble of the right one even if it has
    // left the cell.
    HintedGem = Cells(HintX, HintY) ? Cells(HintX, HintY)->Gem : nullptr;
    if (HintedGem) HintedGem->SetHintWobble(1);
    HintGlow.Init(0.0f, 180.0f, 0.86f, 0);
    return true;
}

void TGameGrid::ManageHint() {
    if (HintCounter <= 0.0f) return;
    HintCounter -= Delta;
    HintGlow.Manage();
    if (HintCounter <= 0.0f) StopHint();
}

// Also called by StartSwap and StartLevelEnd, and does no harm when no hint is showing.
void TGameGrid::StopHint() {
    HintCounter = 0.0f;
    if (HintedGem) HintedGem->SetHintWobble(0);
    HintedGem = nullptr;
}

void TGameGrid::ClearHintGem() {
    HintGem.fill(nullptr);
}

// --- the level end ---

int TGameGrid::CheckLevelEnd() {
    // RemoveIce lowers IceTotal by one for each layer, so armour and ice must both be gone.
    if (IceTotal == 0 && BugsTotal <= 0) return StartLevelEnd();
    return 0;
}

bool TGameGrid::StartLevelEnd() {
    // If the host does not start the outro, nothing on the board is changed.
    if (!BoardHost().StartOutroAnim()) return false;
    if (SwapRunning()) {
        // The cells never changed during the swap: the pieces go back to their own.
        SettleSwapping(SwapSource, 0);
        SettleSwapping(SwapDest, 0);
        SwapSource = SwapDest = nullptr;
        SwapCounter = 0.0f;
        SwapPending = false;
        FailedMove = false;
    }
    Hand.PutBackPowerupAtLevelEnd();
    ClearCursor();
    StopHint();
    BlockInput = 1;
    // Comes after the swap is settled and the hint and selection are dropped, so none of them
    // still refers to a piece that is bursting.
    GemList.ExplodeAll();
    return true;
}

// --- flash sweeps and the cells' lights ---

void TGameGrid::FlashColumn(int d) {
    // Diagonal 2 is made of (0, 2), (1, 1) and (2, 0). A number past the last corner lights
    // nothing.
    for (int x = 0; x < levelwidth; ++x)
        for (int y = 0; y < levelheight; ++y)
            if (x + y == d)
                if (TCell* c = Cells(x, y)) c->glow = 0.5f;
}

void TGameGrid::StartIntroFlash() {
    IntroLimit = Game.CalcAnimLength(50);
    IntroCounter = 0.0f;
    IntroColumn = 0;
    FlashColumn(0);
}

void TGameGrid::ManageIntroFlash() {
    if (IntroColumn >= IntroDiagonals) return;
    IntroCounter += Delta;
    // Moves on by one diagonal a call at most, and time beyond the limit is not carried over.
    if (IntroCounter >= IntroLimit) {
        ++IntroColumn;
        IntroCounter = 0.0f;
        if (IntroColumn < IntroDiagonals) FlashColumn(IntroColumn);
    }
}

void TGameGrid::CheckRandomFlash() {
    if (IntroColumn < IntroDiagonals) return;
    // The chance grows with Delta, so sweeps come about equally often at any tick rate: at Delta 1
    // a draw below 15 out of 100000 starts one.
    if (float(BoardRandom().RandomRange(1, 100000)) < 15.0f * Delta) StartIntroFlash();
}

void TGameGrid::ManageFlash() {
    const bool alive = BoardHost().PlayerAlive();
    const bool outro = Outro();
    for (int i = 0; i < ActiveCellCount; ++i) {
        TCell* c = ActiveCells[std::size_t(i)];
        if (c == nullptr) continue;
        // A flash starts at 0.5 and is gone after 25 units of Delta.
        if (c->glow > 0.0f) c->glow = std::max(0.0f, c->glow - 0.02f * Delta);
        // The piece under the pointer, or the selected one, lights up while it could be moved.
        const TGemPtr& g = c->Gem;
        const bool pointed = (c->x == mx && c->y == my) || (c->x == cx && c->y == cy);
        // Pieces that are locked, bursting, joined or in motion do not light up. The light reaches
        // 0.3 in 10 units of Delta and takes 20 to fade.
        const bool movable = g && !g->Locked && !c->GemLocked && !g->IsExploding() && !g->Swapping &&
                             !g->Joined && g->xspeed == 0.0f && g->yspeed == 0.0f;
        if (pointed && alive && !outro && movable)
            c->MOglow = std::min(0.3f, c->MOglow + 0.03f * Delta);
        else
            c->MOglow = std::max(0.0f, c->MOglow - 0.015f * Delta);
    }
}

// --- slow motion ---

bool TGameGrid::ManageSlowMotion() {
    // True is returned only on the tick the time runs out, so the sound and the host's ending
    // happen once.
    if (MegaPillCounter <= 0.0f) return false;
    // The pill's time runs at the normal rate, however slow the game is.
    MegaPillCounter -= Game.FixedRateLogic.FullDelta;
    if (MegaPillCounter > 0.0f) return false;
    MegaPillCounter = 0.0f;
    PlayBoardSound("speed up");
    BoardHost().EndSlowMotion();
    return true;
}
// Stops slow motion at once, without the sound, and zeroes the counter so that ManageSlowMotion
// does not end it again.
void TGameGrid::SlowMotionOff() {
    BoardHost().ResetSlowMotion();
    MegaPillCounter = 0.0f;
}
