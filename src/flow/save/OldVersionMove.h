#pragma once
// An older version's player data (its profiles, best scores and test log) moved into a
// dated folder "Old version <date> <time>/" beside it, in steps that a stop can cut short
// anywhere. A marker file in that folder says how far the move got, and the next start
// finishes it before anything reads a player: the files still to move are moved, the
// players this version reads whole are copied back to play on, and the marker goes once
// the settings record this version.
#include <string>

enum class TOldVersionMove {
    None,       // no move is under way
    Finished,   // moved and copied back; waits for the settings to record this version
    Unfinished, // copies back still missing (a full disk): the next start goes on with them
    Blocked,    // nothing could be moved: the files stay where they are, a later start tries again
};

// Finishes the move an earlier start left unfinished, if there is one; None when there is
// none (a new move may then begin).
TOldVersionMove FinishOldVersionMove();
// Moves the player data of the older version `version` aside and copies back what plays
// on, then reports where it all went.
TOldVersionMove MoveOldVersionData(const std::string& version);
// The settings now record this version: a finished move's marker goes.
void SettleOldVersionMove();
