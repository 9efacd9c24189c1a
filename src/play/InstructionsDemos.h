#pragma once
// The four small demonstration boards of the how-to-play page, three cells by two, each
// looping one rule of the game on a shared 4-second clock: the cursor glows over a piece
// for a second, two pieces of the middle column trade places for a second, and as the
// third phase begins the matched pieces burst into the page's own particle layers and
// stay gone until the cycle starts again.
#include <array>
#include <memory>
#include <vector>

#include "app/GameImage.h"
#include "toolkit/Animation.h"
#include "toolkit/SineCounter.h"

#include "board/GameGrid.h"

class TParticleList;
class TResources;

// The page's particle layers the demonstrations burst into: shards, sparks and flashes;
// the animated bug bursts; the gunk splashes under the pieces.
struct TInstructionLayers {
    TParticleList* Particles = nullptr;
    TParticleList* Animated = nullptr;
    TParticleList* Background = nullptr;
};

class TInstructionsDemos {
  public:
    static constexpr int BOARDS = 4, COLUMNS = 3, ROWS = 2, CELL = 48;
    // Phases of the clock, in ms: cursor, swap, burst, rest, rest.
    static constexpr std::array<int, 5> PHASE_MS{1000, 1000, 300, 700, 1000};
    static constexpr int CURSOR_PHASE = 0, SWAP_PHASE = 1, BURST_PHASE = 2;
    static constexpr int BUG_ANIM_MS = 1200, BUG_FRAMES = 6;
    // A cell's content: a frame of the piece strip, or a bug.
    static constexpr int BUG = -1;
    // Top-left corners of the four boards.
    static constexpr std::array<int, BOARDS> CoordsX{110, 498, 157, 533};
    static constexpr std::array<int, BOARDS> CoordsY{158, 158, 366, 366};
    static constexpr int GunkNone = 0, GunkAll = 1, GunkTopRow = 2;

    // One board's rule: its tile colour, whether its cells start gunked, its pieces in
    // reading order, and the rows its swap clears.
    struct TBoard {
        int TileColour;
        bool Gunked;
        std::array<int, COLUMNS * ROWS> Start;
        std::array<bool, ROWS> Cleared;
    };
    static const std::array<TBoard, BOARDS> Boards;

    // A piece where it is drawn this frame: its centre, and its strip frame or BUG.
    struct TPiece {
        float X, Y;
        int Content;
    };

    TAnimationPtr Anim1;        // the shared clock
    TSineCounterPtr glow;       // the cursor's pulse
    TAnimationPtr BugAnimation; // the bugs' fidget
    TGameImagePtr GemStrip, BugStrip, Cursor;

    // The clock, the pulse and the bugs' cycle made and running; the pictures found in
    // the image bank (those it lacks are not drawn).
    // Its pictures from the image bank of `resources`.
    void Load(const TResources& resources);
    void Kill();
    // Back to the start of the cycle.
    void Start();
    // One tick; as the burst phase begins, every board's matched pieces burst into
    // `layers`. True on that tick.
    bool Manage(const TInstructionLayers& layers);

    // The pieces of board n (0..3) as the clock stands.
    std::vector<TPiece> Pieces(int n) const;
    // The gunk of board n's cells as the clock stands.
    int Gunk(int n) const;
    bool CursorShown() const;

    // Board n: its cells in its tile colour, its pieces and the cursor.
    void DrawAnim(int n) const;
    // Six cells with their top-left corner at (x, y), in tile colour `colour`.
    void DrawCells(float x, float y, int colour, int gunk) const;
    void DrawCursor(float x, float y) const;
    // A ring growing over a cell whose top-left is (x, y) in the first 300 ms of the phase;
    // the page keeps it for demonstrations that want one.
    void DrawRing(float x, float y) const;
    // The bursts of board n's cleared rows.
    void Burst(int n, const TInstructionLayers& layers) const;
    // A piece's explosion at (x, y): debris, shards and a flash.
    static void ExplodeItem(float x, float y, const TInstructionLayers& layers);

  private:
    // The cells are drawn as a board of their own draws them, in each demonstration's
    // tile colour; the level's board is left alone.
    std::unique_ptr<TGameGrid> CellBoard = std::make_unique<TGameGrid>();
};
