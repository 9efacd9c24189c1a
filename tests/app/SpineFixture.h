#pragma once
// A fresh application object on the headless backend for every test, with
// reports that throw instead of ending the test program.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/Screen.h"
#include "platform/Backend.h"
#include "support/GameState.h"
#include "support/ReportSupport.h"
#include "support/ScratchDir.h"

// What a fatal or ending report would have done.
using ProcessExit = testsupport::TProcessExit;

class SpineTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Queues a platform event for the next tick.
    void push(plat::Event::Type type, int key = 0, int button = 0, float x = 0, float y = 0);
    void key(int code) { push(plat::Event::KeyDown, code); }
    // Runs one logic tick with a whole step.
    int tick();

    plat::HeadlessBackend* hb = nullptr;
    std::optional<testsupport::FreshGame> fresh_;
    testsupport::TScratchDir scratch;
    std::string tempDir = scratch.path().string();
};

// A screen that counts what the frame loop asks of it.
class CountingScreen : public TScreen {
  public:
    int Logic() override {
        deltas.push_back(Delta);
        if (endAfter > 0 && int(deltas.size()) == endAfter) Game.InstantExit = 1;
        return 0;
    }
    void PostFadeIn() override { ++postFadeIns; }
    void Kill() override {
        ++kills;
        TScreen::Kill();
    }
    void Load() override {
        ++loads;
        TScreen::Load();
    }
    void SetEscDestination() override {
        Game.ChangeScreen(escTarget ? escTarget : Game.ExitScreen.get(), Game.EscapeChange(escMs));
    }
    std::vector<float> deltas;
    int endAfter = 0;
    int postFadeIns = 0;
    int kills = 0;
    int loads = 0;
    int escMs = 0;
    TScreen* escTarget = nullptr;
};
