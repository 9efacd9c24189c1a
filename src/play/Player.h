#pragma once
#include "toolkit/Sprite.h"

class ILevelState;
class TGameGrid;
class TResources;

// What the player has done in the level being played: the score, the time taken, the
// counters the level result shows, and whether the player may act and has met the
// goals. The level session makes one for its level. The goals met and the clock's
// warnings and time up go to the level state it is given. It is never drawn; it is a sprite only to
// share the game objects' base.
class TPlayer : public TSprite {
  public:
    // The level state the player reports to and the board whose goals and clock it reads.
    TPlayer(ILevelState& level, TGameGrid& grid, const TResources& resources)
        : Level(level), Grid(grid), Resources(resources) {}

    bool Alive = true;
    int Target = 0;
    bool TargetMet = false;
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
    virtual void CalcTotals();
    // Called by the board when gunk or a bug is cleared.
    virtual void CheckTarget(bool gunkCleared, bool bugsCleared);
    virtual void ClearCounters();
    virtual void IncreaseKills(int n);
    virtual void IncreaseKills2(int n);
    virtual void IncreaseScore(int n);
    // Gives time back; the time taken never goes below 0.
    virtual void IncreaseTime(int seconds);
    virtual void InitNewLevelStats();
    // The level clock, its warnings and the time up; once per logic tick.
    virtual void Manage();
    virtual void StartDeathAnim();

    // Takes what the board's matching and gravity added to its tally since the last
    // call into the fields above, and empties the tally, so nothing is counted twice.
    // The game screen calls it after the board's tick; `InitNewLevelStats` drops
    // whatever the tally held before the level started.
    void SyncFromBoard();

    // The time left in milliseconds: the level's limit minus the time taken; 0 when none.
    float GetTimeLeftMs() const;

  private:
    ILevelState& Level;
    TGameGrid& Grid;
    const TResources& Resources;
};
