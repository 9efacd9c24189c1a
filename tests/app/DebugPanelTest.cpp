// The timing values of the debug panel and the panel's lines.
#include <gtest/gtest.h>

#include "app/DebugPanel.h"
#include "app/DebugVar.h"
#include "app/FPSCounter.h"
#include "app/Game.h"
#include "app/Screen.h"
#include "platform/Backend.h"
#include "support/GameState.h"

namespace {

// Checks the debug panel from its timers up to what it draws. Each test gets a new headless
// backend, and time is moved by hand with `advance`, so the measured durations are exact. The
// timer tests use counters of their own, while the panel tests set fields of the global Game and
// then read the lines built from it or the renderer's records.
class Debug : public ::testing::Test {
  protected:
    void SetUp() override {
        auto backend = plat::createHeadlessBackend();
        // The raw pointer is taken while the local still owns the backend, because the next line
        // gives that ownership away.
        headless = backend.get();
        plat::setBackend(std::move(backend));
    }
    testsupport::FreshGame fresh_;
    plat::HeadlessBackend* headless = nullptr;
};

} // namespace

TEST_F(Debug, ADurationShowsItsMaximumCappedAt999) {
    TDebugVar v;
    v.Label = "Draw    ";
    v.Init();
    v.Start();
    headless->advance(7);
    v.Calc();
    EXPECT_EQ(v.GetDisplay(), "Draw    007/007");
    v.Start();
    headless->advance(1500);
    v.Calc();
    // The cap applies to the maximum alone: `current` keeps the true 1500.
    EXPECT_EQ(v.current, 1500);
    EXPECT_EQ(v.maximum, 999);
    v.Start();
    headless->advance(3);
    v.Calc();
    EXPECT_EQ(v.GetDisplay(), "Draw    003/999");
}

TEST_F(Debug, FramesPerSecondChangeOnlyAfterMoreThan1001Ms) {
    TFPSCounter fps;
    fps.Label = "FPS     ";
    fps.Init();
    // Until a first measurement is complete, the current value is 0 and the minimum stands at its
    // starting value of 999.
    EXPECT_EQ(fps.GetDisplay(), "FPS     000/999");
    for (int i = 0; i < 50; ++i) {
        headless->advance(20); // 1000 ms after 50 frames
        fps.Calc();
    }
    EXPECT_EQ(fps.current, 0);
    headless->advance(1); // 1001: not yet past
    fps.Calc();
    EXPECT_EQ(fps.current, 0);
    headless->advance(1);
    fps.Calc();
    // The value is the number of Calc calls since the count began: 50 + 1 + 1 = 52.
    EXPECT_EQ(fps.current, 52);
    EXPECT_EQ(fps.GetDisplay(), "FPS     052/052") << "the minimum, not the maximum, follows the slash";
    for (int i = 0; i < 30; ++i) {
        // 29 calls reach 986 ms and the 30th reaches 1020, which is past the limit. The result is
        // the plain count of 30; scaled to one second it would be about 29.
        headless->advance(34);
        fps.Calc();
    }
    EXPECT_EQ(fps.GetDisplay(), "FPS     030/030");
    EXPECT_EQ(fps.maximum, 52);
}

TEST_F(Debug, ResetClearsTheTimingValues) {
    Game.FixedRateLogic.maximum = 9;
    Game.Diagnostics.LogicTime.maximum = 40;
    Game.Diagnostics.FPS.minimum = 3;
    Game.Diagnostics.DebugReset();
    EXPECT_EQ(Game.FixedRateLogic.maximum, 0);
    EXPECT_EQ(Game.Diagnostics.LogicTime.maximum, 0);
    // The minimum goes back to 999 rather than 0, since from 0 no later measurement could lower
    // it.
    EXPECT_EQ(Game.Diagnostics.FPS.minimum, 999);
    EXPECT_EQ(Game.Diagnostics.LogicTime.Label, "Logic   ");
}

TEST_F(Debug, ThePanelLinesShowEveryValue) {
    TScreen screen;
    screen.name = "title";
    Game.CurrentTScreen = &screen;
    Game.Audio.SoundDriver = "Caudamix";
    Game.Window.Driver = 1;
    Game.Audio.Music = 0;
    Game.Audio.MusicVolume = 40;
    Game.Audio.SpeechVolume = 80;
    Game.Diagnostics.Debug3 = 0.5f;
    Game.Mouse.x = 12;
    Game.NoTiming = 0;
    Game.FixedRateLogic.Label = "Ticks   ";
    Game.FixedRateLogic.current = 1;
    Game.FixedRateLogic.maximum = 4;
    std::vector<std::string> lines = DebugPanelLines(Game);
    ASSERT_EQ(lines.size(), 27u);
    EXPECT_EQ(lines[0], "Logic   000/000");
    EXPECT_EQ(lines[5], "Ticks   001/004");
    // The line shows the opposite of the field: NoTiming is 0, so timing reads as 1.
    EXPECT_EQ(lines[10], "Timing  1");
    EXPECT_EQ(lines[11], "Gfx Drv OpenGL");
    EXPECT_EQ(lines[12], "Snd Drv Caudamix");
    // The memory figures vary from run to run, so only the fixed text of these two lines is
    // checked.
    EXPECT_EQ(lines[14].rfind("GC Mem  ", 0), 0u);
    EXPECT_NE(lines[15].find("MB Used/"), std::string::npos);
    EXPECT_NE(lines[15].find("% Load"), std::string::npos);
    EXPECT_EQ(lines[16], "M. Vol. 40 (off)");
    EXPECT_EQ(lines[18], "Sp. Vol.80 (on)");
    EXPECT_EQ(lines[19], "Mouse X 12");
    EXPECT_EQ(lines[21], "Screen  title");
    EXPECT_EQ(lines[25], "Debug3  0.5");
    Game.Window.Driver = 0;
    // Graphic placement adds two lines at the end, 27 + 2 = 29, which makes GP Y the last one at
    // index 28.
    Game.Diagnostics.GraphicPlacement = true;
    Game.Diagnostics.SetGP(3, -4);
    lines = DebugPanelLines(Game);
    ASSERT_EQ(lines.size(), 29u);
    EXPECT_EQ(lines[11], "Gfx Drv OpenGL") << "OpenGL is the one renderer, whatever the driver key says";
    EXPECT_EQ(lines[28], "GP Y    -4");
    // This setting wins over graphic placement, which is still on: one line remains, and the row
    // count agrees.
    Game.Diagnostics.DebugShowFPSOnly = 1;
    EXPECT_EQ(DebugPanelLines(Game).size(), 1u);
    EXPECT_EQ(DebugPanelRows(Game), 1);
    // The screen is a local of this test, so the global must stop pointing to it before the test
    // returns.
    Game.CurrentTScreen = nullptr;
}

TEST_F(Debug, ThePanelIsDrawnOnlyWhenSwitchedOnAndItsBackgroundOnlyWithAnAlpha) {
    plat::Renderer& r = headless->renderer();
    r.setRecording(true);
    auto count = [&](plat::DrawRecord::Kind kind) {
        int n = 0;
        for (const auto& rec : r.records())
            n += rec.kind == kind;
        return n;
    };
    Game.Diagnostics.DebugDisplayX = 5;
    Game.Diagnostics.DebugDisplayY = 98;
    Game.Diagnostics.DebugPrint();
    EXPECT_TRUE(r.records().empty());
    Game.Diagnostics.Debug = 1;
    Game.Diagnostics.DebugPrint();
    ASSERT_EQ(count(plat::DrawRecord::Rect), 1);
    // The background reaches 5 pixels beyond the text position: 5 - 5 = 0 across and 98 - 5 = 93
    // down. Its height is 27 rows of 12 plus 5 above and 5 below, 334 in all.
    EXPECT_FLOAT_EQ(r.records()[0].x, 0);
    EXPECT_FLOAT_EQ(r.records()[0].y, 93);
    EXPECT_FLOAT_EQ(r.records()[0].w, 350);
    EXPECT_FLOAT_EQ(r.records()[0].h, 27 * 12 + 10);
    EXPECT_FLOAT_EQ(r.records()[0].state.alpha, 0.4f);
    EXPECT_EQ(count(plat::DrawRecord::Text), 2 * 27) << "every line with its shadow";
    r.clearRecords();
    Game.Diagnostics.DebugPanel = 0;
    Game.Diagnostics.DebugShadow = false;
    Game.Diagnostics.DebugPrint();
    EXPECT_EQ(count(plat::DrawRecord::Rect), 0);
    EXPECT_EQ(count(plat::DrawRecord::Text), 27);
    // With no background and no shadows in the list, record 1 is the second line of text, one row
    // of 12 below the first.
    EXPECT_FLOAT_EQ(r.records()[1].y, 98 + 12);
}
