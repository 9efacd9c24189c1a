#pragma once
// The office's rules, apart from its pictures: which ailment group the campaign is in and
// how far it has come, what the disease list shows, which hot spots can be clicked and
// where a chosen level starts. They read the save data and the disease tables only.
#include <string>
#include <vector>

class TSaveData;
class TLevel;

// Where the disease stands in the save data.
enum class TDiseaseState { Locked = 0, Open = true, Scanned = 2, Cured = 3 };

// The state of `disease` (an index into Diseases); anything outside the tables is locked.
TDiseaseState DiseaseStateOf(const TSaveData& save, int disease);

// The ailment group the campaign has reached and the share of its levels won.
struct TAilmentProgress {
    int NibFrame = 0;          // the group, 0 to AilmentCount - 1
    float GaugeRatio = 0.0f;   // levels of the group won, 0 to 1
    bool AilmentCured = false; // the disease cured now ends its group
};

// The group of the last disease open in a row from the first (the one just cured, when
// `justCured`: its cure is recorded only by the bill, so nothing after it is open yet).
// The group never lies past the last ailment, and a group without levels reads 0.
TAilmentProgress CalcAilmentProgress(const TSaveData& save, bool justCured);

// The disease list: one line per disease, its name once it is reached, else its number
// and "???". The disease after `current` stays hidden while its unlocking is still to be
// shown (`hideNext`).
struct TDiseaseLine {
    std::string Text;
    bool Locked = false;
};
std::vector<TDiseaseLine> DiseaseListLines(const TSaveData& save, int current, bool hideNext);

// A level's hot spot on the screen (the rectangle drawn) and the box a click hits, which
// reaches one pixel beyond it on each side.
struct THotSpotBox {
    int X = 0, Y = 0, W = 0, H = 0;
    bool Contains(int px, int py) const { return px >= X && px < X + W && py >= Y && py < Y + H; }
};
THotSpotBox HotSpotRect(const TLevel& level);
THotSpotBox HotSpotHitBox(const TLevel& level);
int HotSpotCentreX(const TLevel& level);
int HotSpotCentreY(const TLevel& level);
// The box of a hovered hot spot's name (its text `textW` by `textH`, drawn 7 pixels in and
// 3 down): above the spot, or, where that box would cover one of the `others` (the other
// hot spots shown, rings included), below it, to its right or to its left, the first of
// these that covers none and stays on the screen; above it when every one would.
THotSpotBox HotSpotNameBox(const TLevel& level, int textW, int textH, const std::vector<THotSpotBox>& others);

// A level can be chosen while it is not won yet, or, on a cured disease whose cure is
// not being shown right now, to be replayed.
bool LevelChoosable(const TSaveData& save, const TLevel& level, TDiseaseState state, bool playOldLevels,
                    bool justCompleted);
// The level's record says it is won.
bool LevelWon(const TSaveData& save, const TLevel& level);

// Where a chosen level starts: the how-to-play page before the first level a player
// starts when that level is 1 or 2, else the game screen.
enum class TLevelStart { Instructions, Game };
TLevelStart LevelStartFor(int level, bool firstStart);
