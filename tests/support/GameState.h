#pragma once
// The game-wide state a test changes, put back by guards instead of by hand: the game
// object and a few of its values (the current player: PlayerState.h).
#include <tuple>

#include "app/Game.h"

namespace testsupport {

// A fresh game object as the guard is made and again as it goes: a member of a fixture,
// it gives each test a new game and leaves none of its changes behind.
class FreshGame {
  public:
    FreshGame() { Game.Reset(); }
    FreshGame(const FreshGame&) = delete;
    FreshGame& operator=(const FreshGame&) = delete;
    ~FreshGame() { Game.Reset(); }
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
