// The loading bar: its arithmetic over the steps and how each mode draws.
#include "app/LoadingBar.h"
#include "AudioTestSupport.h"
#include "platform/Image.h"

// The bar is centred on an 800 pixel wide screen: (800 - 400) / 2 = 200. One step is 400 / 243,
// about 1.646 pixels, so 242 steps reach 398.35 and the last one fills the bar and sets Finished.
TEST(LoadingBarTest, FourHundredPixelsOverTwoHundredFortyThreeSteps) {
    TLoadingBar bar;
    bar.Init(plat::createImage(400, 20, 0), nullptr, nullptr);
    bar.Centre(525);
    EXPECT_EQ(bar.x, 200);
    EXPECT_EQ(bar.y, 525);
    bar.SetSteps(243);
    EXPECT_NEAR(bar.StepSize, 1.646f, 0.001f);
    for (int i = 0; i < 242; ++i)
        bar.Progress();
    EXPECT_EQ(bar.Finished, 0) << "not full one step early";
    EXPECT_NEAR(bar.Position, 398.35f, 0.01f);
    bar.Progress();
    EXPECT_EQ(bar.Finished, 1);
    EXPECT_EQ(bar.CurrentStep, 243);
    EXPECT_NEAR(bar.Position, 400.0f, 0.01f);
}

// Mode is a choice made before Init and must survive it, while the step count, position and width
// start afresh from the new picture.
TEST(LoadingBarTest, InitKeepsTheModeAndResetsTheProgress) {
    TLoadingBar bar;
    bar.Mode = 2;
    bar.Init(plat::createImage(100, 10, 0), nullptr, nullptr);
    bar.SetSteps(4);
    bar.Progress();
    bar.Init(plat::createImage(50, 10, 0), nullptr, nullptr);
    EXPECT_EQ(bar.Mode, 2);
    EXPECT_EQ(bar.w, 50);
    EXPECT_EQ(bar.CurrentStep, 0);
    EXPECT_FLOAT_EQ(bar.Position, 0.0f);
}

TEST_F(AudioTest, LoadingBarDrawsEachModeAsItShould) {
    plat::Renderer& r = plat::backend().renderer();
    r.setRecording(true);
    TLoadingBar bar;
    bar.Mode = 1;
    EXPECT_FALSE(bar.Draw()) << "mode 1 without a bar picture draws nothing";
    EXPECT_TRUE(r.records().empty());

    plat::ImagePtr full = plat::createImage(100, 10, 0);
    bar.Init(full, nullptr, nullptr);
    // Four steps over 100 pixels make 25 each, so one Progress call shows a part 25 pixels wide.
    bar.SetSteps(4);
    bar.Progress();
    bar.Mode = 0;
    bar.SetBackgroundColour(10, 20, 30);
    r.clearRecords();
    EXPECT_TRUE(bar.Draw());
    ASSERT_FALSE(r.records().empty());
    // The background has to be the first record, or it would cover the bar. Colour and blend are
    // set back afterwards so that later drawing is not tinted.
    const plat::DrawRecord& bg = r.records().front();
    EXPECT_EQ(bg.kind, plat::DrawRecord::Rect);
    EXPECT_EQ(bg.state.r, 10);
    EXPECT_EQ(bg.state.b, 30);
    const plat::DrawRecord& part = r.records().back();
    ASSERT_EQ(part.kind, plat::DrawRecord::ImageRect);
    EXPECT_FLOAT_EQ(part.w, 25.0f) << "the left quarter of the bar";
    EXPECT_EQ(part.state.r, 255) << "colour back to white";
    EXPECT_EQ(r.state().blend, plat::Blend::Solid);
}
