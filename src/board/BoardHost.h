#pragma once
// What the board needs from the layers above it (the game screen, the player, the
// editor) and the two random sources it draws from. The higher layers install their
// own implementations; until then a neutral host and the framework's generators serve,
// and tests install fakes.

// The board's view of level play, the player and the editor.
class IBoardHost {
  public:
    virtual ~IBoardHost() = default;

    // Screens.
    virtual bool EditorIsCurrent() const { return false; }
    virtual bool EditorPreviewMode() const { return false; }
    // A level test-played from the editor.
    virtual bool TestingLevel() const { return false; }
    // The editor clears the cells its rules forbid after the level was shifted.
    virtual void EditorDeleteBannedCells() {}

    // The game screen's level-end states.
    virtual bool OutroRunning() const { return false; }
    virtual bool BugExplosionRunning() const { return false; }

    // The player's level state.
    virtual void IncreaseKills(int) {}
    virtual void IncreaseKills2(int) {}
    virtual void CheckTarget(int, int) {}
};

// The two random sources of the game logic.
class IBoardRandom {
  public:
    virtual ~IBoardRandom() = default;
    // The 15-bit generator: lo + r mod (hi - lo + 1), both bounds inclusive.
    virtual int RandomRange(int lo, int hi) = 0;
    // The uniform generator.
    virtual int UniformInt(int lo, int hi) = 0;
    virtual float UniformFloat(float lo, float hi) = 0;
};

// The installed host and random sources (never null: null installs the defaults).
IBoardHost& BoardHost();
void SetBoardHost(IBoardHost* host);
IBoardRandom& BoardRandom();
void SetBoardRandom(IBoardRandom* random);
