#pragma once
#include "toolkit/Sprite.h"

// What the player has done in the level being played: the score, the time taken, the
// counters the level result shows, and whether the player may act and has met the
// goals. One instance, `Player`, serves every level; `InitNewLevelStats` resets it.
// It is never drawn; it is a sprite only to share the game objects' base.
class TPlayer : public TSprite {
  public:
    TPlayer();

    int Alive = 1;
    int Target = 0;
    int TargetMet = 0;
    int LevelMagicFreed = 0;
    int LevelKills = 0;
    int LevelScore = 0;
    float LevelTimeTaken = 0.0f; // logic ticks
    int LastTimeTaken = 0;       // the last whole second beeped; 9999 when none
    int Match4s = 0;
    int Match4Bonuses = 0;
    int Match5s = 0;
    int BiggestCombo = 0;
    int TilesRemoved = 0;
    int BugsKilled = 0;
    int CoinsCollected = 0;
    int CoinsMissed = 0;
    int WildcardsUsed = 0;
    int MedicalDiplomas = 0;
    int LevelCashBonus = 0;

    // Adds the level to the lifetime totals (once per won level, when the outro ends).
    virtual int CalcTotals();
    // Called by the board when gunk (1, 0) or a bug (0, 1) is cleared.
    virtual int CheckTarget(int gunkCleared, int bugsCleared);
    virtual int ClearCounters();
    virtual int IncreaseKills(int n);
    virtual int IncreaseKills2(int n);
    virtual int IncreaseScore(int n);
    // Gives time back; the time taken never goes below 0.
    virtual int IncreaseTime(int seconds);
    virtual int InitNewLevelStats();
    // The level clock, its warnings and the time up; once per logic tick.
    virtual int Manage();
    virtual int StartDeathAnim();

    // Takes what the board's matching and gravity added to its tally since the last
    // call into the fields above, and empties the tally, so nothing is counted twice.
    // The game screen calls it after the board's tick; `InitNewLevelStats` drops
    // whatever the tally held before the level started.
    void SyncFromBoard();
};

// The one player, reused for every level.
extern TPlayer Player;

// The time left in milliseconds: the level's limit minus the time taken; 0 when none.
float GetTimeLeftMs();
