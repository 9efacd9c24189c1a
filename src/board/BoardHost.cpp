#include "board/BoardHost.h"

#include "app/Framework.h"

namespace {

// The board's neighbours before level play installs its own: nothing is running.
class TNullBoardHost : public IBoardHost {};

// The framework's two generators.
class TFrameworkRandom : public IBoardRandom {
  public:
    int RandomRange(int lo, int hi) override { return ::RandomRange(lo, hi); }
    int UniformInt(int lo, int hi) override { return UniformRandInt(lo, hi); }
    float UniformFloat(float lo, float hi) override { return UniformRandFloat(lo, hi); }
};

TNullBoardHost nullHost;
TFrameworkRandom frameworkRandom;
IBoardHost* currentHost = &nullHost;
IBoardRandom* currentRandom = &frameworkRandom;

} // namespace

IBoardHost& BoardHost() {
    return *currentHost;
}

void SetBoardHost(IBoardHost* host) {
    currentHost = host != nullptr ? host : &nullHost;
}

IBoardRandom& BoardRandom() {
    return *currentRandom;
}

void SetBoardRandom(IBoardRandom* random) {
    currentRandom = random != nullptr ? random : &frameworkRandom;
}
