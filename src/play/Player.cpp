// The player's level state: the level clock of the timed mode and the goals.
#include "play/Player.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/Game.h"
#include "app/Resources.h"
#include "app/Utility.h"
#include "board/GameGrid.h"
#include "play/LevelState.h"
#include "play/PlayProgress.h"
#include "play/PlayerDisplay.h"

namespace {
constexpr int NoSecondBeeped = 9999;
// The goal tips stand right of the goal panel, their point clear of its frame even at the
// far end of their bob, their top just below the level's name panel (and the gunk's big
// text below them).
constexpr float GoalTipLeft = 162.0f, NamePanelBottom = 33.0f;
constexpr int NearlyDoneMaxLeft = 5, NearlyDoneLastLevel = 7;
constexpr int FirstGoalTipLevel = 5, LastGoalTipLevel = 7;
constexpr float BeepFromMs = 10000.0f, LowTimeTipFromMs = 30000.0f;
constexpr float LowTimeTipGap = 3.0f; // between the clock's foot and the low-time tip's point

std::string TableText(const TResources& resources, const char* key) {
    return resources.Text(key, std::string());
}

// A tip beside the goals at the top left, tagged "Goal".
TPlayerTip GoalTip(const char* image, std::string text, TColor colour) {
    TPlayerTip tip;
    tip.Image = image;
    tip.X = GoalTipLeft + PlayerDisplay().ImageWidth(tip.Image) / 2.0f;
    tip.Y = NamePanelBottom + PlayerDisplay().ImageHeight(tip.Image) / 2.0f;
    tip.Text = std::move(text);
    tip.Param1 = 1;
    tip.Param2 = 1;
    tip.Param3 = -1;
    tip.LabelColour = colour;
    // The small font's glyphs stand 6 pixels below the middle of their line box: the line
    // goes 1 pixel up, the glyphs' middle on the picture's.
    tip.LabelDropY = -1.0f;
    tip.Tag = "Goal";
    return tip;
}

void ShowGoalTip(TPlayerTip tip) {
    PlayerDisplay().RemoveTaggedTip("Goal");
    PlayerDisplay().AddTip(tip);
}

bool GoalTipLevel(int level) {
    return level >= FirstGoalTipLevel && level <= LastGoalTipLevel;
}
} // namespace

void TPlayer::CalcTotals() {
    PlayerTotals().AddLevelTotals(LevelMagicFreed, LevelKills, double(LevelTimeTaken));
}

void TPlayer::CheckTarget(bool gunkCleared, bool bugsCleared) {
    const int level = PlayProgress().CurrentLevel();
    if (Grid.IceTotal <= 0 && Grid.BugsTotal <= 0) {
        TargetMet = true;
        PlayerDisplay().RemoveTaggedTip("Goal");
        PlayerDisplay().RemoveTaggedTip("LowTime");
    } else if (Grid.IceTotal <= NearlyDoneMaxLeft && Grid.BugsTotal <= NearlyDoneMaxLeft &&
               level <= NearlyDoneLastLevel && Level.MarkNearlyDone()) {
        ShowGoalTip(
            GoalTip("TipArrowLeft", TableText(Resources, "Nearly Done Tip"), TColor(20, 215, 14, 1.0f)));
    }

    if (gunkCleared && Grid.IceTotal == 0) {
        Level.StartGunkComplete();
        if (!TargetMet && GoalTipLevel(level))
            ShowGoalTip(GoalTip("TipArrowLeft_BIG", "Now clear the Bugs", TColor(0, 150, 220, 1.0f)));
    } else if (bugsCleared && Grid.BugsTotal == 0) {
        Level.StartBugsComplete();
        if (!TargetMet && GoalTipLevel(level))
            ShowGoalTip(GoalTip("TipArrowLeft_BIG", "Now clear the Gunk", TColor(0, 150, 220, 1.0f)));
    }
}

void TPlayer::ClearCounters() {}

void TPlayer::IncreaseKills(int n) {
    LevelKills += n;
}

void TPlayer::IncreaseKills2(int n) {
    BugsKilled += n;
}

void TPlayer::IncreaseScore(int n) {
    LevelScore += n;
}

void TPlayer::IncreaseTime(int seconds) {
    LevelTimeTaken = std::max(0.0f, LevelTimeTaken - Game.CalcAnimLength(seconds * 1000));
}

void TPlayer::InitNewLevelStats() {
    ClearCounters();
    Alive = true;
    Target = 0;
    TargetMet = false;
    LevelMagicFreed = 0;
    LevelKills = 0;
    LevelScore = 0;
    LevelTimeTaken = 0.0f;
    LastTimeTaken = NoSecondBeeped;
    Match4s = 0;
    Match4Bonuses = 0;
    Match5s = 0;
    BiggestCombo = 0;
    TilesRemoved = 0;
    BugsKilled = 0;
    CoinsCollected = 0;
    CoinsMissed = 0;
    WildcardsUsed = 0;
    MedicalDiplomas = 0;
    LevelCashBonus = 0;
    // Whatever the board tallied before this level belongs to no level.
    Grid.Tally = {};
}

void TPlayer::Manage() {
    if (Level.OutroRunning()) return;
    if (TargetMet || !Alive || Grid.GameMode != 0 || Game.Fading()) return;

    LevelTimeTaken += Delta;
    const float left = std::ceil(GetTimeLeftMs() / 1000.0f) * 1000.0f;
    // A layout without a time limit plays as relaxed play does.
    const bool timed = PlayProgress().Timer() == 1 && Grid.TimeLimit > 0.0f;

    if (timed && left <= BeepFromMs) {
        int minutes = 0, seconds = 0;
        MillisecsToMinSec(left, minutes, seconds);
        if (seconds != LastTimeTaken) {
            PlayerDisplay().LowTimeBeep(Grid);
            LastTimeTaken = seconds;
        }
    } else {
        LastTimeTaken = NoSecondBeeped;
    }

    if (timed && left <= LowTimeTipFromMs && Level.MarkLowTime()) {
        IPlayerDisplay& display = PlayerDisplay();
        TPlayerTip tip;
        // Under the clock, pointing up at it, in the screen's right column: the board's
        // frame ends left of it on every layout. It stands still (a bob would carry it out
        // of the column), and its text wraps inside it.
        tip.Image = "TipArrowUp";
        tip.X = float(ScreenWidth) - 1.0f - display.ImageWidth(tip.Image) / 2.0f;
        tip.Y = display.TimeBarBottom() + LowTimeTipGap + display.ImageHeight(tip.Image) / 2.0f;
        tip.Text = TableText(Resources, "Low Time Tip");
        tip.Param1 = 1;
        tip.Param2 = 1;
        tip.Param3 = 0;
        tip.LabelColour = TColor(255, 23, 0, 1.0f);
        tip.LabelScale = 0.75f;
        tip.Tag = "LowTime";
        display.AddTip(tip);
    }

    if (timed && left <= 0.0f) {
        Level.ClearCounters();
        PlayerDisplay().ClearCounters();
        StartDeathAnim();
        Level.StartTimeUp();
    }
}

void TPlayer::StartDeathAnim() {
    Alive = false;
}

void TPlayer::SyncFromBoard() {
    TGameGrid::TMatchTally& tally = Grid.Tally;
    LevelScore += tally.LevelScore;
    WildcardsUsed += tally.WildcardsUsed;
    Match4s += tally.Match4s;
    Match4Bonuses += tally.Match4Bonuses;
    Match5s += tally.Match5s;
    TilesRemoved += tally.TilesRemoved;
    // The board keeps the longest cascade as a maximum, not a sum.
    BiggestCombo = std::max(BiggestCombo, tally.BiggestCombo);
    tally = {};
}

float TPlayer::GetTimeLeftMs() const {
    const float ms = (Grid.TimeLimit - LevelTimeTaken) * Game.FixedRateLogic.MS;
    return ms < 0.0f ? 0.0f : ms;
}
