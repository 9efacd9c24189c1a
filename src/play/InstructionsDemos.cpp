/*
 * Runs four small looping boards from a fixed table, all on one clock. Manage advances the clock
 * and, on the tick the burst phase begins, sends the cleared rows' bursts into the caller's
 * particle layers. The pieces' positions are not stored between frames: DrawAnim asks Pieces, Gunk
 * and CursorShown, which work out the picture from the table and the current phase. Load has to
 * come before Start, and without a clock the boards are shown as in the first phase.
 */
#include "play/InstructionsDemos.h"

#include <algorithm>

#include "app/Game.h"
#include "app/Resources.h"
#include "app/Utility.h"
#include "board/Cell.h"
#include "board/GameGrid.h"
#include "board/GameParticles.h"
#include "board/VisualEffects.h"
#include "platform/Backend.h"
#include "platform/Renderer.h"

namespace {

constexpr int B = TInstructionsDemos::BUG;
constexpr int kRingParticle = 10;
constexpr float kRingGrowMs = 300.0f, kRingFadeMs = 100.0f;

// Null when no backend is set up, so callers test the result before drawing.
plat::Renderer* Gfx() {
    return plat::hasBackend() ? &plat::backend().renderer() : nullptr;
}

} // namespace

// A swap that makes a row of three; a match that washes gunk away; bugs matched, their
// burst taking the pieces beside them along; a row of medical bags.
const std::array<TInstructionsDemos::TBoard, TInstructionsDemos::BOARDS> TInstructionsDemos::Boards{{
    {10, false, {5, 10, 7, 10, 6, 10}, {false, true}},
    {6, true, {2, 10, 3, 10, 1, 10}, {false, true}},
    {20, false, {8, B, 9, B, 4, B}, {true, true}},
    {12, false, {1, 18, 2, 17, 11, 17}, {false, true}},
}};

void TInstructionsDemos::Load(const TResources& resources) {
    Anim1 = TAnimation::Create(PHASE_MS[0], {.Cycle = true});
    // Create has already made phase 0, so the loop adds the others from index 1; a whole cycle is
    // 1000 + 1000 + 300 + 700 + 1000 = 4000 ms.
    for (std::size_t i = 1; i < PHASE_MS.size(); ++i)
        Anim1->AddPhase(PHASE_MS[i]);
    glow = TSineCounter::Create(0.0f, 180.0f, 0.5f, 0);
    BugAnimation = TAnimation::Create(BUG_ANIM_MS, {.Cycle = true});
    BugAnimation->Start();
    GemStrip = resources.ImageOrNull("gems");
    BugStrip = resources.ImageOrNull("razovuru_fidget");
    Cursor = resources.ImageOrNull("cursor");
}

void TInstructionsDemos::Kill() {
    Anim1.reset();
    glow.reset();
    BugAnimation.reset();
    GemStrip.reset();
    BugStrip.reset();
    Cursor.reset();
}

void TInstructionsDemos::Start() {
    if (!Anim1) return;
    // Phase and counter go back to zero first, so a page opened again does not resume in the
    // middle of a swap.
    Anim1->CurrentPhase = 0;
    Anim1->Counter = 0.0f;
    Anim1->Start();
}

bool TInstructionsDemos::Manage(const TInstructionLayers& layers) {
    if (glow) glow->Manage();
    if (BugAnimation) BugAnimation->Manage();
    // The order of the tests matters: Manage has to advance the clock before CurrentPhase is read.
    // A result of 1 marks the end of a phase, so the burst goes off on the tick that ends the swap
    // and not on the later ticks of the burst phase.
    if (!Anim1 || Anim1->Manage() != 1 || Anim1->CurrentPhase != BURST_PHASE) return false;
    for (int n = 0; n < BOARDS; ++n)
        Burst(n, layers);
    return true;
}

// Works from the start layout each time. On the first board the rows 5 10 7 and 10 6 10 become 5 6
// 7 and 10 10 10, and the lower row is left out from the burst phase on.
std::vector<TInstructionsDemos::TPiece> TInstructionsDemos::Pieces(int n) const {
    const TBoard& board = Boards[std::size_t(n)];
    const float X = float(CoordsX[std::size_t(n)]), Y = float(CoordsY[std::size_t(n)]);
    const int phase = Anim1 ? Anim1->CurrentPhase : 0;
    std::vector<TPiece> pieces;
    for (int r = 0; r < ROWS; ++r) {
        for (int c = 0; c < COLUMNS; ++c) {
            const float cx = X + float(CELL * c + CELL / 2), cy = Y + float(CELL * r + CELL / 2);
            const int here = board.Start[std::size_t(r * COLUMNS + c)];
            // The outer columns stand still throughout, and so does the middle one until the swap.
            if (c != 1 || phase < SWAP_PHASE) {
                if (phase < BURST_PHASE || !board.Cleared[std::size_t(r)]) pieces.push_back({cx, cy, here});
            } else if (phase == SWAP_PHASE) {
                // The upper piece goes down as the lower one comes up.
                const float moved = float(CELL) * Anim1->GetRatioInv();
                // With moved at 24, half a cell, both centres are at Y + 48, the line between the
                // two rows.
                pieces.push_back({cx, r == 0 ? cy + moved : cy - moved, here});
            } else if (!board.Cleared[std::size_t(r)]) {
                // The two have traded places.
                pieces.push_back({cx, cy, board.Start[std::size_t((1 - r) * COLUMNS + c)]});
            }
        }
    }
    return pieces;
}

// Testing Cleared[0] alone is enough after the burst, because each board in the table clears its
// lower row.
int TInstructionsDemos::Gunk(int n) const {
    const TBoard& board = Boards[std::size_t(n)];
    if (!board.Gunked) return GunkNone;
    if (!Anim1 || Anim1->CurrentPhase < BURST_PHASE) return GunkAll;
    return board.Cleared[0] ? GunkNone : GunkTopRow;
}

// Shown when there is no clock, in line with Pieces, which then takes phase 0.
bool TInstructionsDemos::CursorShown() const {
    return !Anim1 || Anim1->CurrentPhase == CURSOR_PHASE;
}

void TInstructionsDemos::DrawAnim(int n) const {
    const float X = float(CoordsX[std::size_t(n)]), Y = float(CoordsY[std::size_t(n)]);
    DrawCells(X, Y, Boards[std::size_t(n)].TileColour, Gunk(n));
    plat::Renderer* r = Gfx();
    if (r == nullptr) return;
    r->setBlend(plat::Blend::Alpha);
    r->setColor(255, 255, 255);
    const int bugFrame = BugAnimation ? BugAnimation->GetAnimFrame(BUG_FRAMES) : 0;
    for (const TPiece& p : Pieces(n)) {
        // BUG is -1 and so no frame of the gem strip: it selects the other strip, with the frame
        // of the bugs' own cycle.
        const TGameImagePtr& strip = p.Content == BUG ? BugStrip : GemStrip;
        if (strip && strip->image)
            r->drawImage(*strip->image, p.X, p.Y, p.Content == BUG ? bugFrame : p.Content);
    }
    if (CursorShown()) DrawCursor(X, Y);
}

void TInstructionsDemos::DrawCells(float x, float y, int colour, int gunk) const {
    // The four demonstrations share this one board, so the colour is set again on each call.
    CellBoard->CurrentTileColour = colour;
    for (int r = 0; r < ROWS; ++r) {
        for (int c = 0; c < COLUMNS; ++c) {
            TCell cell(*CellBoard);
            cell.active = 1;
            cell.ice = gunk == GunkAll || (gunk == GunkTopRow && r == 0) ? 1 : 0;
            CellBoard->DrawCellAt(cell, x + float(CELL * c), y + float(CELL * r));
        }
    }
}

void TInstructionsDemos::DrawCursor(float x, float y) const {
    if (!Cursor || !Cursor->image) return;
    plat::Renderer* r = Gfx();
    if (r == nullptr) return;
    r->drawImage(*Cursor->image, x + float(CELL), y);
    // The light is strongest when the pulse is low: 0.7 at a ratio of 0, 0.2 at a ratio of 1.
    const float pulse = glow ? glow->ratio : 0.0f;
    DrawImageLight(*Cursor->image, x + float(CELL), y, 0.2f + (1.0f - pulse) * 0.5f, 1.0f, 1.0f, 1.0f, 0);
}

void TInstructionsDemos::DrawRing(float x, float y) const {
    const TGameImagePtr ring = GameParticles.Image(kRingParticle);
    plat::Renderer* r = Gfx();
    if (!ring || !ring->image || r == nullptr || !Anim1) return;
    // The counter runs down in ticks: length minus counter is the time spent in this phase, which
    // MS turns into milliseconds.
    const float elapsedMs =
        (Anim1->Length[std::size_t(Anim1->CurrentPhase)] - Anim1->Counter) * Game.FixedRateLogic.MS;
    // The scale goes from 0.2 to 1.2, passing 0.7 at 150 ms, while the alpha is full after 100 ms.
    const float scale = 0.2f + std::min(1.0f, elapsedMs / kRingGrowMs);
    r->setScale(scale, scale);
    r->setAlpha(std::min(1.0f, elapsedMs / kRingFadeMs));
    r->drawImage(*ring->image, x + float(CELL / 2), y + float(CELL / 2));
    r->setScale(1.0f, 1.0f);
    r->setRotation(0.0f);
    r->setAlpha(1.0f);
}

void TInstructionsDemos::Burst(int n, const TInstructionLayers& layers) const {
    // Without the page's own layers the bursts would land in the level's.
    if (!layers.Particles || !layers.Animated || !layers.Background) return;
    const TBoard& board = Boards[std::size_t(n)];
    const float X = float(CoordsX[std::size_t(n)]), Y = float(CoordsY[std::size_t(n)]);
    for (int r = 0; r < ROWS; ++r) {
        if (!board.Cleared[std::size_t(r)]) continue;
        for (int c = 0; c < COLUMNS; ++c) {
            // What stands in the cell once the middle column has swapped.
            const int row = c == 1 ? 1 - r : r;
            // Has to follow the same swap as Pieces. On the third board the lower middle cell
            // reads index 1, a bug, and the upper one index 4, an ordinary piece.
            const int content = board.Start[std::size_t(row * COLUMNS + c)];
            const float left = X + float(CELL * c), top = Y + float(CELL * r);
            const float cx = left + float(CELL / 2), cy = top + float(CELL / 2);
            if (content == BUG)
                SpawnType14BugBurst(cx, cy, 1.0f, layers.Animated);
            else
                ExplodeItem(cx, cy, layers);
            if (board.Gunked) SpawnGunkRemovedSplash(left, top, 0, layers.Background);
        }
    }
}

void TInstructionsDemos::ExplodeItem(float x, float y, const TInstructionLayers& layers) {
    SpawnPieceExplosion(x, y, false, 0.0f, 0.0f, 1.0f, layers.Particles);
}
