#pragma once
// What level play needs from the game's progress: which level is played, whether it
// is a test play from the editor, the play mode, the player's first-time hints, and the
// screens a level leads to.
// The front end installs its own (profiles, save data, office, title, editor); until
// then the plain progress below serves and tests set its fields.
#include <set>

class TScreen;

class IPlayProgress {
  public:
    virtual ~IPlayProgress() = default;
    // The current profile's level, counted from 1.
    virtual int CurrentLevel() const = 0;
    virtual void SetCurrentLevel(int level) = 0;
    // 1 while the editor's test play runs.
    virtual int TestingLevel() const = 0;
    // The save data's play mode: 1 timed, 0 relaxed.
    virtual int Timer() const = 0;
    // The current player's first-time hints: true the first time `hint` is asked for (it is
    // then marked as seen, and with `save` the player's file is written at once), false after.
    virtual bool ShowHint(int hint, bool save) = 0;
    // Where a level ends up: the office (the editor in test play) after time up or the
    // level result, and the title screen for Esc.
    virtual TScreen* ScreenAfterLevel() = 0;
    virtual TScreen* TitleScreen() = 0;
};

// Progress kept in plain fields.
class TPlainPlayProgress : public IPlayProgress {
  public:
    int Level = 1;
    int Testing = 0;
    int PlayMode = 1;
    std::set<int> HintsShown;
    TScreen* AfterLevel = nullptr;
    TScreen* Title = nullptr;

    int CurrentLevel() const override { return Level; }
    void SetCurrentLevel(int level) override { Level = level; }
    int TestingLevel() const override { return Testing; }
    int Timer() const override { return PlayMode; }
    bool ShowHint(int hint, bool) override { return HintsShown.insert(hint).second; }
    TScreen* ScreenAfterLevel() override { return AfterLevel; }
    TScreen* TitleScreen() override { return Title; }
};

// The installed progress (never null: null installs the plain progress).
IPlayProgress& PlayProgress();
void SetPlayProgress(IPlayProgress* progress);
// The plain progress that serves while nothing else is installed.
TPlainPlayProgress& PlainPlayProgress();
