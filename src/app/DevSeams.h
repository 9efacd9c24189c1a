#pragma once
// Developer seams: the environment variables by which tests and tools steer the game
// (open a level or a screen at once, slow a sequence down, own power-ups) and the lines
// the game prints for their scripts (where to click, what has come to rest). They reach
// the game only through this interface. The player's build installs none: every
// variable reads as unset, every line goes nowhere, the start-up and level play go the
// player's way, and the variables' names are not in the program at all. The developer's
// programs install theirs from src/dev/, the room above flow/ that holds the developer
// entry and the game screen's lines for scripts.
#include <functional>
#include <memory>
#include <string>

class TScreen;

enum class DevVar {
    Level,            // a level opened at once after loading
    Show,             // a screen or dialog opened at once after loading
    Bonus,            // a bonus item put on the developer entry's level
    Powerups,         // every power-up owned at a level
    PlayMode,         // "relaxed": the developer entry's level played relaxed
    Instructions,     // "1": the how-to-play page before the level
    Cash,             // the shop's cash
    Day,              // the shop's day of the year
    CalendarDay,      // the calendar's first day
    CalendarStepMs,   // how long each step of the calendar's cursor lasts
    IntroHoldMs,      // how long the splashes, the intro's classroom and its logo stand
    LoadingStepMs,    // how long each loading step lasts at least
    MissingImage,     // a missing picture loaded with a check once the window is open
    Editor,           // "1": the level editor opened at once after loading
    GunkCleared,      // "1": the developer entry's level loses its gunk once its board rests
    LockRefused,      // "1": the single-instance lock file cannot be opened, as one the player may not open
    OldVersionStepMs, // how long each step of moving an older version's files aside waits
};

// The moments of level play at which the game screen hands itself to the seams.
enum class DevLevelMoment {
    Entered, // the game screen became the current screen (a level begins, or a page of its menu is left)
    Dealt,   // a level's board is dealt, before its intro runs
    Ticked,  // one of the screen's logic ticks is over
};

class TDevSeams {
  public:
    virtual ~TDevSeams() = default;
    // The variable's text; nullptr when it is not set.
    virtual const char* Value(DevVar var) const;
    // The variable's name, for a report about a bad value.
    virtual std::string Name(DevVar var) const;
    // One line for scripts on standard output, written at once.
    virtual void Line(const std::string& line);
    // The start-up's loading of the shared resources: `start` begins it, behind the intro
    // when handed true. The player's way is start(true); the developer entry first looks
    // at its variables, may begin the loading without the intro, and then opens its level
    // or screen.
    virtual void StartLoading(const std::function<void(bool withIntro)>& start);
    // Level play on `gameScreen` at `moment`; nothing in the player's program.
    virtual void LevelMoment(TScreen& gameScreen, DevLevelMoment moment);

    // Whether the value is set and not empty.
    bool Set(DevVar var) const;
    // Whether the value is exactly `text`.
    bool Is(DevVar var, const char* text) const;
    // The developer entry runs: a level or a screen opened from the environment.
    bool DeveloperEntry() const { return Set(DevVar::Level) || Set(DevVar::Show); }
};

// The seams in use: the player's (none) until a developer build installs its own.
TDevSeams& DevSeams();
void InstallDevSeams(std::unique_ptr<TDevSeams> seams);
