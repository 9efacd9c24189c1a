#include "board/BoardHost.h"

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
    int RandomRange(int lo, int hi) override { return ::RandomRange(lo, hi); }
    int UniformInt(int lo, int hi) override { return UniformRandInt(lo, hi); }
    float UniformFloat(float lo, float hi) override { return UniformRandFloat(lo, hi); }
};

TNullBoardHost nullHost;
TNullBoardEditor nullEditor;
TFrameworkRandom frameworkRandom;
IBoardHost* currentHost = &nullHost;
IBoardEditor* currentEditor = &nullEditor;
IBoardRandom* currentRandom = &frameworkRandom;

} // namespace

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
