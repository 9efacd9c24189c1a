#include "flow/save/LogEvents.h"

#include <cmath>

#include "app/Game.h"
#include "board/Disease.h"
#include "board/GameGrid.h"
#include "flow/GameVersion.h"
#include "flow/Screens.h"
#include "flow/save/SaveData.h"
#include "platform/System.h"
#include "play/GameScreen.h"
#include "play/PlayProgress.h"
#include "play/Player.h"
#include "toolkit/Profile.h"

namespace {

// The name the title screen holds while its player manager is open (the player before the
// change), else the current player's; empty with no player.
std::string TitleProfileName() {
    if (Screens && !Screens->TitleScreen.CurrentName.empty()) return Screens->TitleScreen.CurrentName;
    return CurrentProfile() ? CurrentProfile()->Name : std::string();
}

int RoundedSeconds(double ms) {
    return int(std::lround(ms / 1000.0));
}

// The level being played, from the player's level state and the board's goals.
TLogLevelDetails LevelDetails(TLogAction action) {
    TLogLevelDetails level;
    const double msPerTick = double(Game.FixedRateLogic.MS);
    level.LevelNum = PlayProgress().CurrentLevel();
    if (level.LevelNum >= 1 && level.LevelNum <= int(LevelDisplayNames.size()))
        level.LevelName = LevelDisplayNames[std::size_t(level.LevelNum - 1)];
    // The level's events come from level play, whose session holds what they tell.
    if (!GameScreen || !GameScreen->Session) return level;
    const TGameGrid& grid = GameScreen->Session->Grid;
    const TPlayer& player = GameScreen->Session->Player;
    level.TimeLimit = RoundedSeconds(double(grid.TimeLimit) * msPerTick);
    level.TimePlayed = RoundedSeconds(double(player.LevelTimeTaken) * msPerTick);
    level.TimeLeft = int(std::ceil(double(player.GetTimeLeftMs()) / 1000.0));
    level.LevelScore = player.LevelScore;
    // Only a won level earns its cash, as its result worked it out.
    if (action == TLogAction::LevelComplete) level.LevelCash = GameScreen->LevelCompleteScreen.LevelCash;
    level.CoinsCollected = player.CoinsCollected;
    level.CoinsMissed = player.CoinsMissed;
    level.BiggestCombo = player.BiggestCombo;
    level.BugsTarget = grid.BugsGoal;
    level.BugsKilled = player.BugsKilled;
    level.GunkTarget = grid.IceGoal;
    level.GunkRemoved = player.TilesRemoved;
    level.Match4s = player.Match4s;
    level.Match5s = player.Match5s;
    return level;
}

bool IsLevelEvent(TLogAction action) {
    return action == TLogAction::LevelComplete || action == TLogAction::TimeUp ||
           action == TLogAction::LevelAborted || action == TLogAction::NoMoreMoves;
}

} // namespace

void LogEvent(TLogAction action, const std::string& text, const TProfile* profile) {
    if (!LogFile || !TFNLogFile::WritesRows()) return;
    TLogRowFacts facts;
    facts.DateTime = TLogFile::GetDateTime();
    facts.Version = VersionText;
    facts.Profile = TitleProfileName();
    facts.ClockMs = std::int64_t(plat::clock().millis());
    facts.TotalCash = SaveData.TotalCash;
    facts.MusicVolume = Game.Audio.MusicVolume;
    facts.SoundVolume = Game.Audio.SoundVolume;
    facts.Particles = Game.Particles;
    facts.FullScreen = Game.Window.FullScreen;
    if (IsLevelEvent(action)) facts.Level = LevelDetails(action);
    LogFile->Log(action, text, profile, facts);
}

void StartTestLog() {
    LogFile = TFNLogFile::Create();
    LogEvent(TLogAction::GameLoaded);
}
