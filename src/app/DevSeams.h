#pragma once
// Developer seams: the environment variables by which tests and tools steer the game
// (open a level or a screen at once, slow a sequence down, own power-ups) and the lines
// the game prints for their scripts (where to click, what has come to rest). They reach
// the game only through this interface. The player's build installs none: every
// variable reads as unset and every line goes nowhere, and the variables' names are not
// in the program at all.
#include <memory>
#include <string>

enum class DevVar {
    Level,          // a level opened at once after loading
    Show,           // a screen or dialog opened at once after loading
    Bonus,          // a bonus item put on the developer entry's level
    Powerups,       // every power-up owned at a level
    PlayMode,       // "relaxed": the developer entry's level played relaxed
    Instructions,   // "1": the how-to-play page before the level
    Cash,           // the shop's cash
    Day,            // the shop's day of the year
    CalendarDay,    // the calendar's first day
    CalendarStepMs, // how long each step of the calendar's cursor lasts
    IntroHoldMs,    // how long the splashes, the intro's classroom and its logo stand
    LoadingStepMs,  // how long each loading step lasts at least
    MissingImage,   // a missing picture loaded with a check once the window is open
    Editor,         // "1": the level editor opened at once after loading
    GunkCleared,    // "1": the developer entry's level loses its gunk once its board rests
    LockRefused,    // "1": the single-instance lock file cannot be opened, as one the player may not open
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

// The developer build's seams: the variables from the environment, the lines on stdout.
std::unique_ptr<TDevSeams> CreateEnvironmentSeams();
