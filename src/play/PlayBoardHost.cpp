// The board's host during level play.
#include "play/PlayBoardHost.h"

#include "play/GameScreen.h"
#include "play/PlayProgress.h"
#include "play/Player.h"

bool TPlayBoardHost::TestingLevel() const {
    return PlayProgress().TestingLevel() != 0;
}

bool TPlayBoardHost::OutroRunning() const {
    return GameScreen && GameScreen->OutroRunning();
}

bool TPlayBoardHost::BugExplosionRunning() const {
    return BugExplosion;
}

void TPlayBoardHost::IncreaseKills(int n) {
    Player.IncreaseKills(n);
}

void TPlayBoardHost::IncreaseKills2(int n) {
    Player.IncreaseKills2(n);
}

void TPlayBoardHost::CheckTarget(int gunkCleared, int bugsCleared) {
    Player.CheckTarget(gunkCleared, bugsCleared);
}

TPlayBoardHost& PlayBoardHost() {
    static TPlayBoardHost host;
    return host;
}

void InstallPlayBoardHost() {
    SetBoardHost(&PlayBoardHost());
}
