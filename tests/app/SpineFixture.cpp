/*
 * Builds a game on a headless backend before each test and lets the test feed events and run
 * single logic ticks. Events from push wait in the backend's queue until a tick or a direct peek
 * reads them. The backend must be set before the framework starts.
 */
#include "SpineFixture.h"

#include <cstdlib>
#include <filesystem>

#include "app/ErrorReport.h"
#include "app/Framework.h"
#include "app/Input.h"

void SpineTest::SetUp() {
    auto backend = plat::createHeadlessBackend();
    // Taken before the move below, which hands over ownership; the tests use this pointer to reach
    // the backend.
    hb = backend.get();
    plat::setBackend(std::move(backend));
    hb->virtualClock().advance(1000.0);

    InitFramework();
    PolledInputActive = 0;
    ErrorBoxEnabled = 1;
    Delta = 1.0f;
    Game.FlipSync = 1;
    Game.DefaultFadeTime = 500;
    ExitProcessHandler = testsupport::ThrowProcessExit;
    MessageBoxPassHook = nullptr;

    fresh_.emplace();
    SetErrorLogFolder(tempDir + "/");
    Game.SubPath = tempDir + "/";
    Game.FixedRateLogic.JitterCorrection = 0;
    Game.FixedRateLogic.Create();
    Game.FixedRateLogic.Init();
    FlushInput();
}

void SpineTest::TearDown() {
    ExitProcessHandler = nullptr;
    MessageBoxPassHook = nullptr;
    // A screen local to a test body is already destroyed when this runs, so no pointer to it may
    // remain.
    Game.CurrentTScreen = nullptr;
    Game.DestinationTScreen = nullptr;
    Game.LastTScreen = nullptr;
}

void SpineTest::push(plat::Event::Type type, int keyCode, int button, float x, float y) {
    plat::Event ev;
    ev.type = type;
    ev.key = keyCode;
    ev.button = button;
    ev.x = x;
    ev.y = y;
    hb->pushEvent(ev);
}

int SpineTest::tick() {
    Game.FixedRateLogic.SetDelta(1.0f);
    return Game.LogicWrapper();
}
