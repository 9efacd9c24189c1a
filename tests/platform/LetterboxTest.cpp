// Where the 800x600 picture lands in a window's drawable.
#include <gtest/gtest.h>

#include "platform/SdlWindow.h"

namespace {

TEST(Letterbox, FitsThePictureWithEvenBars) {
    struct Case {
        int dw, dh;
        int x, y, w, h;
        float scale;
    };
    const Case cases[] = {
        {800, 600, 0, 0, 800, 600, 1.0f},       // the window as opened
        {1600, 1200, 0, 0, 1600, 1200, 2.0f},   // the same window on a HiDPI screen
        {1280, 1024, 0, 32, 1280, 960, 1.6f},   // bars above and below
        {1920, 1080, 240, 0, 1440, 1080, 1.8f}, // bars left and right
        {600, 1000, 0, 275, 600, 450, 0.75f},   // smaller than the picture
        {0, 0, 0, 0, 800, 600, 1.0f},           // a window with no size yet
    };
    for (const Case& c : cases) {
        const plat::Letterbox lb = plat::letterboxFor(c.dw, c.dh);
        EXPECT_EQ(lb.x, c.x) << c.dw << "x" << c.dh;
        EXPECT_EQ(lb.y, c.y) << c.dw << "x" << c.dh;
        EXPECT_EQ(lb.w, c.w) << c.dw << "x" << c.dh;
        EXPECT_EQ(lb.h, c.h) << c.dw << "x" << c.dh;
        EXPECT_FLOAT_EQ(lb.scale, c.scale) << c.dw << "x" << c.dh;
    }
}

} // namespace
