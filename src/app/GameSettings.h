#pragma once
#include <string>

#include "app/HighScoreList.h"
#include "app/IniFile.h"
#include "app/PartOf.h"

class TGame;

// The settings file of the game (its 23 keys), the high-score tables, the clean-exit
// markers beside the settings and the start-up that reads them. A part of the
// application object, which it is made with.
class TGameSettings {
  public:
    explicit TGameSettings(TGame& game);
    TGameSettings(const TGameSettings&) = delete;
    TGameSettings& operator=(const TGameSettings&) = delete;
    TGameSettings& operator=(TGameSettings&&) noexcept;
    ~TGameSettings();

    TIniFile Ini;
    THighScoreList HighScores;
    // The start-up of the application object: the shared data folder, the settings, the
    // profiles folder, the sound output and the logic timer.
    void Init(int soundDriverChoice);
    void IniFill();
    void IniExtract();
    // Writes the settings; `changed` also leaves the marker that a crash before the next
    // clean exit turns into a return to the defaults.
    void IniUpdate(bool changed);
    void MakeGoodExit();
    void CheckGoodExit();
    // The settings file: in the shared data folder, or beside the program without it.
    std::string SettingsFilePath() const;
    void ParticlesSet(int percent, bool save);
    void ParticlesChange(int step);
    void DeleteAllProfiles();
    // A player's file is in the profiles folder.
    bool ProfileFolderInUse();
    // The step of the start-up now running (Init's numbers), for a report of a fault in it.
    int StartupStage = 0;
    // While set, the file is written with the version it was read with (Init sets it; the
    // start-up clears it once an older version's data is out of the way).
    bool KeepStoredVersion = false;

  private:
    TPartOf<TGame> game_;
};
