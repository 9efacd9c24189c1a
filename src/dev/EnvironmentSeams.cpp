// The developer build's seams: the test variables read from the environment, the
// script lines written to standard output, the developer entry and the game screen's
// script. Linked only into programs built with FERROWNIB_DEV_SEAMS, so the player's
// program holds none of these names.
#include "dev/EnvironmentSeams.h"

#include <cstdio>
#include <cstdlib>

#include "dev/DeveloperEntry.h"
#include "dev/LevelScript.h"
#include "play/GameScreen.h"

namespace {

// Gives the environment name for each variable; the switch has no default, so a compiler that
// warns about unhandled enumerators can point out a new DevVar without a name.
const char* nameOf(DevVar var) {
    switch (var) {
    case DevVar::Level:
        return "FERROWNIB_LEVEL";
    case DevVar::Show:
        return "FERROWNIB_TEST_SHOW";
    case DevVar::Bonus:
        return "FERROWNIB_TEST_BONUS";
    case DevVar::Powerups:
        return "FERROWNIB_TEST_POWERUPS";
    case DevVar::PlayMode:
        return "FERROWNIB_TEST_PLAY_MODE";
    case DevVar::Instructions:
        return "FERROWNIB_TEST_INSTRUCTIONS";
    case DevVar::Cash:
        return "FERROWNIB_TEST_CASH";
    case DevVar::Day:
        return "FERROWNIB_TEST_DAY";
    case DevVar::CalendarDay:
        return "FERROWNIB_TEST_CALENDAR_DAY";
    case DevVar::CalendarStepMs:
        return "FERROWNIB_TEST_CALENDAR_STEP_MS";
    case DevVar::IntroHoldMs:
        return "FERROWNIB_TEST_INTRO_HOLD_MS";
    case DevVar::LoadingStepMs:
        return "FERROWNIB_TEST_LOADING_STEP_MS";
    case DevVar::MissingImage:
        return "FERROWNIB_TEST_MISSING_IMAGE";
    case DevVar::Editor:
        return "FERROWNIB_TEST_EDITOR";
    case DevVar::GunkCleared:
        return "FERROWNIB_TEST_GUNK_CLEARED";
    case DevVar::LockRefused:
        return "FERROWNIB_TEST_LOCK_REFUSED";
    case DevVar::OldVersionStepMs:
        return "FERROWNIB_TEST_OLD_VERSION_STEP_MS";
    }
    // A value outside the cases still yields a real string, because getenv and the std::string
    // built in Name must not be given null.
    return "";
}

class TEnvironmentSeams final : public TDevSeams {
  public:
    // Null means unset, while a variable set to nothing gives an empty string, so callers that
    // test only for null treat it as present. The text belongs to the environment and must not be
    // freed.
    const char* Value(DevVar var) const override { return std::getenv(nameOf(var)); }
    std::string Name(DevVar var) const override { return nameOf(var); }
    void Line(const std::string& line) override {
        std::fputs(line.c_str(), stdout);
        std::fputc('\n', stdout);
        // Output to a pipe is usually buffered in blocks, so without the flush a waiting script
        // would see the line late.
        std::fflush(stdout);
    }
    // The dev:: qualifier is needed: unqualified, the name would find this member and call itself.
    void StartLoading(const std::function<void(bool withIntro)>& start) override { dev::StartLoading(start); }
    void LevelMoment(TScreen& gameScreen, DevLevelMoment moment) override {
        // The pointer cast gives null for another kind of screen, and the moment is then dropped.
        if (auto* game = dynamic_cast<TGameScreen*>(&gameScreen)) Level.Moment(*game, moment);
    }

  private:
    TLevelScript Level;
};

} // namespace

std::unique_ptr<TDevSeams> CreateEnvironmentSeams() {
    return std::make_unique<TEnvironmentSeams>();
}
