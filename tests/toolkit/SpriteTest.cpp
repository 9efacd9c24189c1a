/*
 * Drives sprites tick by tick without a window and checks their fields and the draws they make. A
 * test builds a sprite from a small generated picture, sets up one behaviour, calls the matching
 * Manage method or Move once per tick, and then reads public fields such as frame, Rotation or
 * Glow. The fixture sets Delta to 1, so one call is one tick, and Ms turns ticks into the
 * milliseconds that the setup calls take. The drawing tests call Draw instead and inspect the
 * renderer's records and state, which the fixture clears beforehand.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ToolkitFixture.h"
#include "toolkit/Sprite.h"

using toolkit_test::MakeImage;
using toolkit_test::Ms;

namespace {

struct SpriteTest : toolkit_test::HeadlessTest {};

TEST_F(SpriteTest, OneFrameNeverAnimates) {
    auto s = TSprite::Create(MakeImage(10, 10), 0, 0);
    int calls = 0;
    s->AnimStoppedFunction = [&](TSprite&) { ++calls; };
    s->SetupAnim(1, Ms(10), {.CountsUp = false});
    s->ImageFrame = 0;
    // Fifty ticks are five times the 10-tick duration, so a wrap would have shown up as a callback
    // or a non-zero result.
    for (int t = 0; t < 50; ++t)
        EXPECT_EQ(s->ManageAnim(), 0);
    EXPECT_EQ(s->frame, 0);
    EXPECT_EQ(calls, 0);
}

TEST_F(SpriteTest, LoopingFourFramesShowEachFrameAndCallBackAtEachWrap) {
    auto s = TSprite::Create(MakeImage(10, 10, 4), 0, 0);
    int calls = 0;
    s->AnimStoppedFunction = [&](TSprite&) { ++calls; };
    // Forty ticks over four frames give 10 ticks a frame, so the 80 ticks below make exactly two
    // passes.
    s->SetupAnim(4, Ms(40), {.CountsUp = false});
    std::vector<int> frames;
    for (int t = 0; t < 80; ++t) {
        s->ManageAnim();
        // Sampling in the middle of a frame's 10 ticks keeps the check clear of the exact tick on
        // which the frame changes.
        if (t % 10 == 5) frames.push_back(s->frame);
    }
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 3, 0, 1, 2, 3}));
    EXPECT_EQ(calls, 2);
}

TEST_F(SpriteTest, NonLoopingHoldsItsLastFrameAndCallsBackEveryLaterTick) {
    auto s = TSprite::Create(MakeImage(10, 10, 4), 0, 0);
    int calls = 0;
    s->AnimStoppedFunction = [&](TSprite&) { ++calls; };
    // Four frames in 8 ticks is 2 ticks a frame. The eighth tick ends the pass and makes the first
    // callback.
    s->SetupAnim(4, Ms(8), {.CountsUp = false, .Loop = false});
    for (int t = 0; t < 8; ++t)
        s->ManageAnim();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(s->frame, 3);
    for (int t = 0; t < 5; ++t)
        s->ManageAnim();
    // The callback repeats while the animation stands at its end: 1 from the pass plus 5 later
    // ticks. Callers that need a single notice must guard against the repeats.
    EXPECT_EQ(calls, 6);
    EXPECT_EQ(s->frame, 3);
}

TEST_F(SpriteTest, FiniteLoopCountEndsWithoutTheCallback) {
    auto s = TSprite::Create(MakeImage(10, 10, 2), 0, 0);
    int calls = 0;
    s->AnimStoppedFunction = [&](TSprite&) { ++calls; };
    s->SetupAnim(2, Ms(4), {.CountsUp = false});
    // A pass lasts 4 ticks, so the 12 ticks below cover exactly the three passes counted here.
    s->LoopCount = 3;
    for (int t = 0; t < 12; ++t)
        s->ManageAnim();
    // Two passes wrap with the callback; the third ends the looping quietly.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(s->Loop, 0);
    s->ManageAnim();
    EXPECT_EQ(calls, 3); // from then on it behaves as a stopped animation
}

// One position and the expected answer; mid puts the handle at the picture's centre instead of its
// top-left corner.
struct BoundsCase {
    bool mid;
    float x, y;
    int out;
};

TEST_F(SpriteTest, OutOfBoundsWithCentredAndTopLeftHandles) {
    // The screen is 800 by 600 and the picture 40 by 40. A sprite is out only when wholly past an
    // edge, and touching the edge still counts as in: centred at x = -20 its right side is at 0,
    // which is in, while -20.5 is out.
    const BoundsCase cases[] = {
        {true, 0, 300, 0},    {true, -20, 300, 0},   {true, -20.5f, 300, 1}, {true, 820, 300, 0},
        {true, 821, 300, 1},  {true, 400, 621, 1},   {false, -40, 300, 0},   {false, -40.5f, 300, 1},
        {false, 800, 300, 0}, {false, 800.5f, 0, 1}, {false, 0, -20, 0},     {false, 0, 600.5f, 1},
    };
    for (const auto& c : cases) {
        auto s = TSprite::Create(MakeImage(40, 40, 1, c.mid), c.x, c.y);
        EXPECT_EQ(s->OutOfBounds(), c.out) << (c.mid ? "centred " : "top-left ") << c.x << "," << c.y;
    }
}

TEST_F(SpriteTest, ScaleRotationAndGlowRules) {
    auto s = TSprite::Create(MakeImage(10, 10), 0, 0);
    // A zero second factor means "same as the first", so ScaleY becomes 2 and not 0.
    s->SetScaleXY(2, 0);
    EXPECT_FLOAT_EQ(s->ScaleY, 2.0f);

    s->SetupRotation(7.0f, 0, 1, 0);
    // 200 ticks of 7 degrees make 1400, more than three full turns, so the wrap into 0 up to but
    // not including 360 is exercised repeatedly.
    for (int t = 0; t < 200; ++t) {
        s->ManageRotation();
        ASSERT_GE(s->Rotation, 0.0f);
        ASSERT_LT(s->Rotation, 360.0f);
    }
    auto timed = TSprite::Create(MakeImage(10, 10), 0, 0);
    // 2 degrees a tick for 30 ticks is 60 degrees; the other 70 calls must not turn it further.
    timed->SetupRotation(2.0f, Ms(30), 0, 0);
    for (int t = 0; t < 100; ++t)
        timed->ManageRotation();
    EXPECT_FLOAT_EQ(timed->Rotation, 60.0f);

    auto fade = TSprite::Create(MakeImage(10, 10), 0, 0);
    fade->SetGlow(TGlowMode::Fade, 1.0f, 0.01f, 0, 1);
    // After 99 steps of 0.01 about 0.01 is left. The ten further steps would go below zero, so
    // they check that the glow stops at 0.
    for (int t = 0; t < 99; ++t)
        fade->ManageGlow();
    EXPECT_GT(fade->Glow, 0.0f);
    for (int t = 0; t < 10; ++t)
        fade->ManageGlow();
    EXPECT_FLOAT_EQ(fade->Glow, 0.0f);

    auto pulse = TSprite::Create(MakeImage(10, 10), 0, 0);
    pulse->SetGlow(TGlowMode::Pulse, 0.2f, 3.0f, 0.2f, 0.8f);
    for (int t = 0; t < 500; ++t) {
        pulse->ManageGlow();
        ASSERT_GE(pulse->Glow, 0.2f - 1e-5f);
        ASSERT_LE(pulse->Glow, 0.8f + 1e-5f);
    }
}

TEST_F(SpriteTest, MotionUsesTheVelocityBeforeGravity) {
    auto s = TSprite::Create(MakeImage(10, 10), 0, 0);
    s->dx = 1;
    s->ygravity = 0.5f;
    // The first Move adds dy = 0 to y and then raises dy to 0.5; the second adds that 0.5 and
    // raises dy to 1. Applying gravity first would give y = 1.5.
    s->Move();
    s->Move();
    EXPECT_FLOAT_EQ(s->x, 2.0f);
    EXPECT_FLOAT_EQ(s->y, 0.5f);
    EXPECT_FLOAT_EQ(s->dy, 1.0f);
}

TEST_F(SpriteTest, InvisibleDrawsNothingNotEvenTheGlow) {
    auto s = TSprite::Create(MakeImage(10, 10), 5, 5);
    // A full-strength glow is set so that a glow pass ignoring visible would leave a record.
    s->SetGlow(TGlowMode::Steady, 1.0f, 0, 0, 1);
    s->visible = 0;
    s->Draw();
    EXPECT_TRUE(renderer().records().empty());
}

TEST_F(SpriteTest, DrawsShadowImageAndGlowThenPutsTheStateBack) {
    auto s = TSprite::Create(MakeImage(10, 10), 5, 5);
    s->SetShadow(1, 3, 4, 0.5f);
    s->Color = TColor::Create(10, 20, 30, 1.0f);
    s->Alpha = 0.8f;
    s->SetScaleXY(2, 0);
    s->Rotation = 30;
    s->SetGlow(TGlowMode::Steady, 0.5f, 0, 0, 1);
    s->Draw();
    const auto& rec = renderer().records();
    // The glow pass draws the whole sprite again, its (black, so invisible) shadow included.
    ASSERT_EQ(rec.size(), 4u);
    // Shadow: black, faded by the sprite's alpha, offset.
    EXPECT_EQ(rec[0].state.r, 0);
    // The shadow's 0.5 times the sprite's 0.8. Its position is the sprite's (5, 5) plus the offset
    // (3, 4).
    EXPECT_NEAR(rec[0].state.alpha, 0.4f, 1e-5);
    EXPECT_FLOAT_EQ(rec[0].x, 8.0f);
    EXPECT_FLOAT_EQ(rec[0].y, 9.0f);
    // The picture, tinted, scaled and turned.
    EXPECT_EQ(rec[1].state.r, 10);
    EXPECT_FLOAT_EQ(rec[1].state.scaleX, 2.0f);
    EXPECT_FLOAT_EQ(rec[1].state.rotation, 30.0f);
    // The glow is additive, at the glow's strength.
    EXPECT_EQ(rec[3].state.blend, plat::Blend::Light);
    EXPECT_EQ(rec[3].state.r, 10); // the sprite's own tint still applies
    // Draw must restore the shared renderer state, or the next thing drawn would inherit this
    // sprite's scale, turn and tint.
    const plat::DrawState& after = renderer().state();
    EXPECT_FLOAT_EQ(after.scaleX, 1.0f);
    EXPECT_FLOAT_EQ(after.rotation, 0.0f);
    EXPECT_FLOAT_EQ(after.alpha, 1.0f);
    EXPECT_EQ(after.r, 255);
    EXPECT_EQ(after.g, 255);
}

TEST_F(SpriteTest, KillDetachesAndKillsTheAttachedSpriteOnlyWhenAsked) {
    struct Counting : TSprite {
        int kills = 0;
        void Kill() override {
            ++kills;
            TSprite::Kill();
        }
    };
    // The test keeps its own shared pointer, so the count can still be read after the sprites let
    // go of it.
    auto keep = std::make_shared<Counting>();
    auto s = TSprite::Create(MakeImage(4, 4), 0, 0);
    s->AttachedSprite = keep;
    s->KillAttachedSprite = 0;
    s->Kill();
    EXPECT_EQ(keep->kills, 0);
    EXPECT_EQ(s->AttachedSprite, nullptr);
    auto s2 = TSprite::Create(MakeImage(4, 4), 0, 0);
    s2->AttachedSprite = keep;
    // KillAttachedSprite is left at its default here, which passes the kill on.
    s2->Kill();
    EXPECT_EQ(keep->kills, 1);
}

} // namespace
