#pragma once
#include "board/BoardHost.h"

// The board's host while a level is played: what the board reports goes to the player,
// and the level-end states come from the game screen.
class TPlayBoardHost : public IBoardHost {
  public:
    bool TestingLevel() const override;
    bool OutroRunning() const override;
    bool BugExplosionRunning() const override;
    void IncreaseKills(int n) override;
    void IncreaseKills2(int n) override;
    void CheckTarget(int gunkCleared, int bugsCleared) override;

    // Set by the game screen while its bug explosion at the level end runs.
    bool BugExplosion = false;
};

// The one level-play host.
TPlayBoardHost& PlayBoardHost();
// Makes the level-play host the board's host (the game screen, at each level start).
void InstallPlayBoardHost();
