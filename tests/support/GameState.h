#pragma once
// The game-wide state a test changes, put back by guards instead of by hand: the game
// object and a few of its values (the current player: PlayerState.h).
#include <string>
#include <tuple>

#include "app/Game.h"

namespace testsupport {

// A fresh game object as the guard is made and again as it goes: a member of a fixture,
// it gives each test a new game and leaves none of its changes behind.
// A fixture that must set up the backend or other state first holds it in a
// std::optional and makes it at that point of its SetUp.
class FreshGame {
  public:
    FreshGame() { Game.Reset(); }
    // A new game object made under the given version, as the program's start sets it; the
    // version the game had before is put back as the guard goes.
    explicit FreshGame(const std::string& version)
        : savedVersion_(Game.DefaultVersionNumber), setVersion_(true) {
        Game.DefaultVersionNumber = version;
        Game.Reset();
    }
    FreshGame(const FreshGame&) = delete;
    FreshGame& operator=(const FreshGame&) = delete;
    ~FreshGame() {
        if (setVersion_) Game.DefaultVersionNumber = savedVersion_;
        Game.Reset();
    }

  private:
    std::string savedVersion_;
    bool setVersion_ = false;
};

// Puts the variables it is given back to their values of its making as it goes, for a
// test that changes a few of the game's settings in a suite whose start-up made the rest.
template <class... T> class KeepValues {
  public:
    explicit KeepValues(T&... values) : places_(values...), saved_(values...) {}
    KeepValues(const KeepValues&) = delete;
    KeepValues& operator=(const KeepValues&) = delete;
    ~KeepValues() { places_ = saved_; }

  private:
    std::tuple<T&...> places_;
    std::tuple<T...> saved_;
};

} // namespace testsupport
