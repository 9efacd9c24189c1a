// The mega pill's slow motion and zoom as a state machine under the headless clock: ramps
// down, hold, ramp up, a second pill mid-ramp, and the pointer projected through the zoom.
#include <gtest/gtest.h>

#include <string>

#include "app/Game.h"
#include "platform/Backend.h"
#include "play/LevelSession.h"
#include "play/PlayBoardHost.h"
#include "play/ProjectionMatrix.h"
#include "play/SlowMotion.h"
#include "support/LevelStateFake.h"
#include "support/ResourcesSupport.h"

namespace {

struct SlowMotionTest : ::testing::Test {
    // A level of its own: its slow motion, its zoom and the board's host that drives both.
    testsupport::TFakeLevelState level;
    TLevelSession session{level, testsupport::TestResources()};
    TSlowMotion& SlowMotionControl = session.SlowMotionControl;
    TProjectionMatrix& ProjectionMatrix = session.ProjectionMatrix;

    void SetUp() override {
        Game.FixedRateLogic.FullDelta = 1.0f;
        SlowMotionControl.Reset();
        ProjectionMatrix.SetSize(800.0f, 600.0f);
        ProjectionMatrix.ClearZoom();
    }
    void TearDown() override {
        SlowMotionControl.Reset();
        ProjectionMatrix.ClearZoom();
        Delta = 1.0f;
    }
    // Ticks until the ramp reports its end (at most `limit`); the ticks taken.
    int RunRamp(int limit) {
        for (int t = 1; t <= limit; ++t)
            if (SlowMotionControl.Manage() != 0) return t;
        return -1;
    }
};

TEST_F(SlowMotionTest, APillSlowsDownHoldsAndSpeedsUpAtTheNormalRate) {
    TPlayBoardHost& host = session.Host;
    ASSERT_TRUE(host.StartSlowMotion(400.0f, 300.0f));
    EXPECT_TRUE(host.SlowMotionActive());
    // 500 ms of slow-down: 100 ticks at 200 a second, however slow the game gets meanwhile.
    EXPECT_NEAR(RunRamp(1000), 100, 1);
    EXPECT_FLOAT_EQ(Game.FixedRateLogic.DeltaMultiplier, 0.25f);
    EXPECT_FLOAT_EQ(Delta, 0.25f);
    EXPECT_EQ(SlowMotionControl.Manage(), 0); // held
    EXPECT_TRUE(host.SlowMotionActive());
    host.EndSlowMotion();
    EXPECT_NEAR(RunRamp(1000), 200, 1);
    EXPECT_FLOAT_EQ(Delta, 1.0f);
    EXPECT_FALSE(host.SlowMotionActive());
}

TEST_F(SlowMotionTest, ASecondPillMidRampNeverLeavesARampThatCannotEnd) {
    TPlayBoardHost& host = session.Host;
    ASSERT_TRUE(host.StartSlowMotion(400.0f, 300.0f));
    RunRamp(50);
    // While slowing down a second pill starts again from where the factor stands.
    EXPECT_TRUE(host.StartSlowMotion(400.0f, 300.0f));
    EXPECT_GT(RunRamp(1000), 0);
    // Held at the slow speed a pill starts nothing; a ramp toward the speed it already has
    // ends on its first step.
    EXPECT_FALSE(host.StartSlowMotion(400.0f, 300.0f));
    SlowMotionControl.StartSlowDown(0.25f, 500.0f);
    EXPECT_EQ(SlowMotionControl.Manage(), -1);
    // During the speed-up a pill starts nothing; the speed-up ends as planned.
    host.EndSlowMotion();
    RunRamp(10);
    EXPECT_FALSE(host.StartSlowMotion(400.0f, 300.0f));
    EXPECT_GT(RunRamp(1000), 0);
    EXPECT_FALSE(host.SlowMotionActive());
    // A speed-up toward the speed it has ends at once too.
    SlowMotionControl.StartSpeedUp(1.0f, 1000.0f);
    EXPECT_EQ(SlowMotionControl.Manage(), 1);
    EXPECT_FALSE(SlowMotionControl.IsActive());
}

TEST_F(SlowMotionTest, TheZoomRampsInAndOutAboutItsCentreAndClicksLandWhereTheyLook) {
    ProjectionMatrix.SetZoomCentre(400.0f, 300.0f);
    ProjectionMatrix.StartZoomIn(1.5f, 250.0f, 0);
    int ticks = 0, result = 0;
    while (result == 0 && ticks < 1000) {
        result = ProjectionMatrix.ManageZoom();
        ++ticks;
    }
    EXPECT_EQ(result, 1);
    EXPECT_NEAR(ticks, 50, 1);
    EXPECT_DOUBLE_EQ(ProjectionMatrix.Zoom, 1.5);
    // (500, 300) is drawn at (550, 300); a click there acts on (500, 300).
    float x = 550.0f, y = 300.0f;
    ProjectionMatrix.ProjectMouse(x, y);
    EXPECT_FLOAT_EQ(x, 500.0f);
    EXPECT_FLOAT_EQ(y, 300.0f);
    ProjectionMatrix.StartZoomOut(1.0f, 500.0f, 1);
    result = 0;
    for (ticks = 0; result == 0 && ticks < 1000; ++ticks)
        result = ProjectionMatrix.ManageZoom();
    EXPECT_EQ(result, -1);
    EXPECT_DOUBLE_EQ(ProjectionMatrix.Zoom, 1.0);
    EXPECT_EQ(ProjectionMatrix.ZoomDirection, 0.0);
    x = 550.0f;
    ProjectionMatrix.ProjectMouse(x, y);
    EXPECT_FLOAT_EQ(x, 550.0f);
}

} // namespace

// Coming back to the game (the application's resume hook): full screen gets its pointer
// back on every screen and the zoom of the level in play back, a window is left as it is.
TEST_F(SlowMotionTest, ResumingPutsBackThePointerAndTheZoomInFullScreenOnly) {
    plat::setBackend(plat::createHeadlessBackend());
    std::string error;
    ASSERT_TRUE(plat::backend().window().open(plat::WindowConfig{}, error)) << error;
    const struct {
        int fullScreen;
        bool inLevel; // a level is in play, whose projection the hook is given
    } cases[] = {{1, true}, {0, true}, {1, false}, {0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "full screen " << c.fullScreen << ", in a level " << c.inLevel);
        Game.Window.FullScreen = c.fullScreen;
        ProjectionMatrix.SetZoomCentre(400.0f, 300.0f);
        ProjectionMatrix.Zoom = 1.5;
        // What was away while the game was: the renderer's view and the pointer.
        plat::backend().renderer().setView(1.0f, 0.0f, 0.0f);
        plat::backend().window().warpPointer(5.0f, 5.0f);
        Game.Mouse.x = 120;
        Game.Mouse.y = 80;
        ResumeFullScreen(c.inLevel ? &ProjectionMatrix : nullptr);
        float x = 0.0f, y = 0.0f;
        int buttons = 0;
        plat::backend().window().pointerState(x, y, buttons);
        const bool full = c.fullScreen == 1;
        EXPECT_EQ(plat::backend().renderer().viewZoom(), full && c.inLevel ? 1.5f : 1.0f);
        EXPECT_EQ(x, full ? 120.0f : 5.0f);
        EXPECT_EQ(y, full ? 80.0f : 5.0f);
    }
    ProjectionMatrix.ClearZoom();
    plat::setBackend(nullptr);
    Game.Window.FullScreen = 1;
}
