#pragma once
// The pointer as the board sees it in one tick, and the few answers the board needs
// from the game screen's sequences while it handles moves, hints and the level end.
// The game screen fills both; tests script them.
#include <functional>

class TGem;

// The pointer in one tick: position, button held, button hit since the last clear.
struct TBoardInput {
    int Active = 1; // 0 while the pointer is hidden or captured elsewhere
    float x = 0.0f, y = 0.0f;
    int Held = 0;
    int Hit = 0;
    void ClearHits() { Hit = 0; }
};

// The game screen's side of moves, hints and the level end. Unset fields give the
// neutral answer noted beside them.
struct TMoveHooks {
    std::function<bool()> NoMoreMovesCounterRunning; // unset: idle
    std::function<bool()>
        PlayerEndCounterRunning; // the no-more-moves counter after the player's end (unset: idle)
    std::function<bool()> FreshStartCounterRunning; // unset: idle
    std::function<bool()> TimeUpFadeRunning;        // unset: idle
    std::function<bool()> OutroRunning;
    // The counter of the running no-more-moves or time-up sequence, for the shake (unset: 0).
    std::function<float()> EndSequenceCounter;
    std::function<void(const char* name, int ms)> ShowBigText;
    std::function<void()> TimeUpExplosion;          // the game screen's explosion sound
    std::function<void(int count)> SpawnJiggleDust; // unset: idle
    std::function<void()> NoMoreMovesFound;         // starts the no-more-moves sequence
    // The level end needs the game screen's outro; without a game screen none starts.
    std::function<bool()> StartOutroAnim; // unset: refused
    std::function<void()> ResetSwapHintCounter;
    std::function<void()> ClearHint;     // a match or gunk sound ends the game screen's hint
    std::function<void()> PlayBiteSound; // the heads-up display's bite
    // The Mega Pill's slow motion is in effect: some board sounds play softer (unset: off).
    std::function<bool()> SlowMotionActive;
    // The profile's first-time hints (unset: none).
    std::function<void(int hint, int force)> ShowProfileHint;
    std::function<void()> RestorePointer;
    // Bonus items and power-ups: 1 when they acted on the cell (unset: 0).
    std::function<int(int x, int y)> StartInstantBonus;
    std::function<int(int x, int y)> StartRemoteBonus;
    std::function<void(int x, int y)> CalcAreaAffected;
    // A falling coin caught by the pointer at (x, y): its grant counts it and it flies
    // to the cash display. The board takes it off the board itself.
    std::function<void(TGem& coin, float x, float y)> CoinCaught;
};

extern TMoveHooks MoveHooks;
