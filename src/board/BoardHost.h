#pragma once
// What the board asks of the layers above it, in one place: level play (the game
// screen's sequences, the player and the settings) through `IBoardHost`, the level
// editor through `IBoardEditor`. Level play and the editor install their own; until
// then the neutral answers noted here serve (nothing runs, the player is alive, no
// editor). The random sources are a seam of their own.
class TGem;
class TGameGrid;
class TPowerupHand;
class TResources;

// The board's view of level play.
class IBoardHost {
  public:
    virtual ~IBoardHost() = default;

    // --- the game's resources ---
    // The images, sounds and text the board draws, plays and shows: level play's. The
    // neutral ones hold nothing (the board draws no pictures and stays silent): they serve
    // tests of the rules, never the game, so what runs before a level (the loading of the
    // power-ups, pieces, cells and bonuses) is handed the game's resources itself.
    virtual const TResources& Resources() const;

    // --- the game screen's sequences ---
    virtual bool OutroRunning() const { return false; }
    // The remaining bugs were blown up after the bug goal was met.
    virtual bool BugExplosionRunning() const { return false; }
    virtual bool TimeUpRunning() const { return false; }
    virtual bool NoMoreMovesRunning() const { return false; }
    // The counter of the no-more-moves or time-up sequence runs.
    virtual bool EndSequenceRunning() const { return false; }
    // That counter, for the board's shake.
    virtual float EndSequenceCounter() const { return 0.0f; }
    virtual bool FreshStartRunning() const { return false; }
    virtual bool TimeUpFadeRunning() const { return false; }
    // The board found no move: the game screen starts its no-more-moves sequence.
    virtual void NoMoreMovesFound() {}
    // Both goals are met: the game screen's outro, false when it refuses.
    virtual bool StartOutroAnim() { return false; }
    virtual void TimeUpExplosion() {}
    // A hint was shown, or a match or gunk sound ends the one showing.
    virtual void ResetSwapHintCounter() {}
    virtual void ClearHint() {}
    // The Mega Pill's slow motion: some board sounds play softer.
    virtual bool SlowMotionActive() const { return false; }
    // The pill at (x, y) slows the game and zooms toward it; false when the game is
    // already speeding up again (nothing starts then).
    virtual bool StartSlowMotion(float, float) { return false; }
    // Back to normal speed and zoom, smoothly; at once with ResetSlowMotion.
    virtual void EndSlowMotion() {}
    virtual void ResetSlowMotion() {}
    // A level test-played from the editor.
    virtual bool TestingLevel() const { return false; }

    // --- the player ---
    virtual bool PlayerAlive() const { return true; }
    virtual void IncreaseKills(int) {}
    virtual void IncreaseKills2(int) {}
    virtual void CheckTarget(int, int) {}
    virtual void CoinMissed() {}
    virtual void MagicFreed() {}
    // A falling coin caught by the pointer at (x, y): it flies to the cash display. The
    // board takes it off the board itself.
    virtual void CoinCaught(TGem&, float, float) {}
    // A coin collected from the board (counted at once; its score comes on arrival).
    virtual void CoinCollected() {}
    virtual void IncreaseScore(int) {}
    // The adsec gives back time: the clock loses `seconds` of the time taken.
    virtual void IncreaseTime(int /*seconds*/) {}
    // Where the adsec flies: the tip of the time bar (a neutral point at the right edge).
    virtual void TimeBarTip(float& x, float& y) const {
        x = 775.0f;
        y = 105.0f;
    }
    // A medical grant was opened; a complete grant pays `cash`.
    virtual void MedicalGrantOpened() {}
    virtual void GrantPaid(int /*cash*/) {}
    // The fresh-start bonus: the game screen clears the board and refills it.
    virtual void StartFreshStart() {}
    // The power-ups the player has unlocked, and the type of an unlocked slot.
    virtual int PowsUnlocked() const { return 0; }
    virtual int UnlockedPowerupType(int slot) const { return slot; }
    // The profile's first-time hints.
    virtual void ShowProfileHint(int, int) {}

    // --- settings and the heads-up display ---
    virtual void PlayBiteSound() {}
    // The torch's flame goes out: by default its loop stops at once (the heads-up display
    // fades it out instead).
    virtual void CauterizerOff(TGameGrid& board);
    // The hand's pointer changed (`hand.Pointer`): level play puts it on the pointer; with
    // no pointer (tests, benchmarks) nothing is drawn.
    virtual void ShowPointer(const TPowerupHand&) {}
    // A tool's strip hides the pointer while it plays where the pointer was, and shows it
    // again at its end.
    virtual void PointerVisible(bool) {}
};

// The board's view of the level editor.
class IBoardEditor {
  public:
    virtual ~IBoardEditor() = default;
    virtual bool EditorIsCurrent() const { return false; }
    virtual bool EditorPreviewMode() const { return false; }
    // The editor clears the cells its rules forbid after the level was shifted.
    virtual void EditorDeleteBannedCells() {}
};

// A random source. The rules (deals, refills, bonus choices, bug moves...) draw from the
// board's, `BoardRandom`; the decorations (sparks, shards, flashes, fireworks, trails,
// the torch's flicker) from their own, `EffectsRandom`, so that how many of them are
// drawn (the particle amount, how often the screen is drawn) never changes the game.
class IBoardRandom {
  public:
    virtual ~IBoardRandom() = default;
    // The 15-bit generator: lo + r mod (hi - lo + 1), both bounds inclusive.
    virtual int RandomRange(int lo, int hi) = 0;
    // The uniform generator.
    virtual int UniformInt(int lo, int hi) = 0;
    virtual float UniformFloat(float lo, float hi) = 0;
};

// The installed host, editor and random sources (never null: null installs the defaults).
// The board's default draws from the framework's two generators; the effects' default is
// an engine of its own.
IBoardHost& BoardHost();
void SetBoardHost(IBoardHost* host);
IBoardEditor& BoardEditor();
void SetBoardEditor(IBoardEditor* editor);
IBoardRandom& BoardRandom();
void SetBoardRandom(IBoardRandom* random);
IBoardRandom& EffectsRandom();
void SetEffectsRandom(IBoardRandom* random);

// Seeds the default sources from one number, as FERROWNIB_SEED does: the rules' uniform
// generator with `seed`, their 15-bit one with `seed` + 1, the effects' engine with
// `seed` + 2.
void SeedRandomSources(unsigned seed);
// The effects' engine alone.
void SeedEffectsRandom(unsigned seed);
