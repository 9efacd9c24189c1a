/*
 * Holds the board's links to level play, the editor and its random sources, each as a pointer that
 * starts at a built-in default. The getters return whatever is installed at that moment, and the
 * setters put the default back on null, so callers need no null test. Installed objects are not
 * owned here: they must outlive their use, or be replaced first.
 */
#include "board/BoardHost.h"
#include "app/Resources.h"

#include "app/Framework.h"
#include "board/GameGrid.h"
#include "board/Powerup.h"

namespace {

// The board's neighbours before level play or the editor install their own.
class TNullBoardHost : public IBoardHost {};
class TNullBoardEditor : public IBoardEditor {};

// The framework's two generators.
class TFrameworkRandom : public IBoardRandom {
  public:
    // The :: reaches the framework's function; without it the method would call itself without
    // end.
    int RandomRange(int lo, int hi) override { return ::RandomRange(lo, hi); }
    int UniformInt(int lo, int hi) override { return UniformRandInt(lo, hi); }
    float UniformFloat(float lo, float hi) override { return UniformRandFloat(lo, hi); }
};

// The effects' engine: one uniform generator of its own serves all three draws.
class TEffectsEngine : public IBoardRandom {
  public:
    int RandomRange(int lo, int hi) override { return generator.Int(lo, hi); }
    int UniformInt(int lo, int hi) override { return generator.Int(lo, hi); }
    float UniformFloat(float lo, float hi) override { return generator.Float(lo, hi); }

    // The fixed starting seed makes the effects repeat from run to run until SeedEffectsRandom is
    // called.
    TUniformGenerator generator{5491u};
};

TNullBoardHost nullHost;
TNullBoardEditor nullEditor;
TFrameworkRandom frameworkRandom;
TEffectsEngine effectsEngine;
IBoardHost* currentHost = &nullHost;
IBoardEditor* currentEditor = &nullEditor;
IBoardRandom* currentRandom = &frameworkRandom;
IBoardRandom* currentEffectsRandom = &effectsEngine;

} // namespace

const TResources& IBoardHost::Resources() const {
    // Static, so the returned reference stays valid after the call.
    static const TResources none;
    return none;
}

void IBoardHost::CauterizerOff(TGameGrid& board) {
    board.Hand.Cauterizer.On = false;
    board.StopTorchLoop();
}

IBoardHost& BoardHost() {
    return *currentHost;
}

void SetBoardHost(IBoardHost* host) {
    currentHost = host != nullptr ? host : &nullHost;
}

IBoardEditor& BoardEditor() {
    return *currentEditor;
}

void SetBoardEditor(IBoardEditor* editor) {
    currentEditor = editor != nullptr ? editor : &nullEditor;
}

IBoardRandom& BoardRandom() {
    return *currentRandom;
}

void SetBoardRandom(IBoardRandom* random) {
    currentRandom = random != nullptr ? random : &frameworkRandom;
}

IBoardRandom& EffectsRandom() {
    return *currentEffectsRandom;
}

void SetEffectsRandom(IBoardRandom* random) {
    currentEffectsRandom = random != nullptr ? random : &effectsEngine;
}

void SeedRandomSources(unsigned seed) {
    SeedUniformGenerator(seed);
    // The addition is done unsigned, so the largest seed wraps to 0 instead of overflowing.
    SeedRandomRange(int(seed + 1u));
    SeedEffectsRandom(seed + 2u);
}

void SeedEffectsRandom(unsigned seed) {
    // Seeds the built-in engine even while another effects source is installed; that source is
    // unaffected.
    effectsEngine.generator.Seed(seed);
}
