#pragma once
// What level play needs from the game's progress: which level is played, whether it
// is a test play from the editor, the play mode, the player's first-time hints, the
// screens a level leads to, where a won level is recorded, and what leaving a level
// through the in-game menu keeps.
// The front end installs its own (profiles, save data, office, title, editor); until
// then the plain progress below serves and tests set its fields.
#include <set>
#include <string>
#include <vector>

class TScreen;

// What level play tells the play-test log: a level that ended with the time, one left
// through the in-game menu, and a board that had no more moves and was dealt anew.
enum class TLevelLogEvent { TimeUp, LevelAborted, NoMoreMoves };

// --- the level result ---
// A level's best score and best time on this machine, with who set them; a score of 0
// means no best yet.
struct TLevelBest {
    int Score = 0;
    std::string ScoreName;
    int TimeTaken = 0; // milliseconds
    std::string TimeName;
};
// A won level as its result hands it over: the score with the bonuses added.
struct TLevelWin {
    int Level = 0; // from 1
    int Score = 0;
    int TimeTakenMs = 0;
    int Cash = 0;
};
// What recording a win did.
struct TLevelWinRecord {
    TLevelBest Previous; // the bests before this win (none in test play)
    bool BestScoreChanged = false, BestTimeChanged = false;
    bool GameFinished = false; // this win cured the last disease still open
};

class IPlayProgress {
  public:
    virtual ~IPlayProgress() = default;
    // The current profile's level, counted from 1.
    virtual int CurrentLevel() const = 0;
    virtual void SetCurrentLevel(int level) = 0;
    // True while the editor's test play runs.
    virtual bool TestingLevel() const = 0;
    // The save data's play mode: 1 timed, 0 relaxed.
    virtual int Timer() const = 0;
    // The current player's first-time hints: true the first time `hint` is asked for (it is
    // then marked as seen, and with `save` the player's file is written at once), false after.
    virtual bool ShowHint(int hint, bool save) = 0;
    // Where a level ends up: the office (the editor in test play) after time up or the
    // level result, and the title screen for Esc.
    virtual TScreen* ScreenAfterLevel() = 0;
    virtual TScreen* TitleScreen() = 0;

    // --- the level result ---
    // Records a won level: its cash, the level's best score and best time, the level's
    // record and the disease's progress (each as test play and replays allow).
    virtual TLevelWinRecord RecordLevelWin(const TLevelWin& win) = 0;
    // Writes what the result recorded (the player's file, the best scores).
    virtual void SaveLevelResult() = 0;
    // An amount of cash as the player reads it (with the region's currency symbol).
    virtual std::string FormatMoney(int amount) const = 0;

    // The pages the in-game menu opens over a paused level; null while the game has none
    // (the menu's button then stays away). The instructions are level play's own page.
    virtual TScreen* OptionsScreen() { return nullptr; }
    virtual TScreen* InstructionsScreen();
    // Writes the current player's file (a level left through the in-game menu).
    virtual void SaveProfile() {}
    // The play-test log's row of a level event, with the level's figures.
    virtual void LogLevelEvent(TLevelLogEvent event) {}
};

// Progress kept in plain fields.
class TPlainPlayProgress : public IPlayProgress {
  public:
    int Level = 1;
    bool Testing = false;
    int PlayMode = 1;
    std::set<int> HintsShown;
    TScreen* AfterLevel = nullptr;
    TScreen* Title = nullptr;
    TScreen* Options = nullptr;
    TScreen* Instructions = nullptr;
    int ProfileSaves = 0;
    std::vector<TLevelLogEvent> LevelEvents; // what the level told the log, in order

    int CurrentLevel() const override { return Level; }
    void SetCurrentLevel(int level) override { Level = level; }
    bool TestingLevel() const override { return Testing; }
    int Timer() const override { return PlayMode; }
    bool ShowHint(int hint, bool) override { return HintsShown.insert(hint).second; }
    TScreen* ScreenAfterLevel() override { return AfterLevel; }
    TScreen* TitleScreen() override { return Title; }

    // --- the level result: wins are kept here, Record is what recording one gives ---
    std::vector<TLevelWin> Wins;
    TLevelWinRecord Record;
    int ResultSaves = 0;
    TLevelWinRecord RecordLevelWin(const TLevelWin& win) override {
        Wins.push_back(win);
        return Record;
    }
    void SaveLevelResult() override { ++ResultSaves; }
    std::string FormatMoney(int amount) const override { return "$" + std::to_string(amount); }
    TScreen* OptionsScreen() override { return Options; }
    // A test's stand-in page, else the game's.
    TScreen* InstructionsScreen() override {
        return Instructions ? Instructions : IPlayProgress::InstructionsScreen();
    }
    void SaveProfile() override { ++ProfileSaves; }
    void LogLevelEvent(TLevelLogEvent event) override { LevelEvents.push_back(event); }
};

// The installed progress (never null: null installs the plain progress).
IPlayProgress& PlayProgress();
void SetPlayProgress(IPlayProgress* progress);
// The plain progress that serves while nothing else is installed.
TPlainPlayProgress& PlainPlayProgress();
