// The floating tips under the headless clock at 200 ticks a second: what a tip draws, its
// bobbing and flashing, how long it lives and fades, and the list that takes tips away by tag.
#include <cmath>
#include <optional>

#include "play/hud/DynamicTip.h"
#include "ui/WidgetFixture.h"

namespace {

constexpr float kX = 195.0f, kY = 48.0f;

class DynamicTipTest : public WidgetTest {
  protected:
    void ResetGame() override {
        WidgetTest::ResetGame();
        Game.FixedRateLogic.SetDefaultFramerate(200);
        Game.FixedRateLogic.Init();
        WriteSolidPng(gfx / "TipArrowLeft.png", 40, 20, 0xff0000ff);
        arrow = TGameImage::Create(Game.ImagePath + "TipArrowLeft.png", plat::IMG_DEFAULT_FLAGS, 0);
        plat::backend().renderer().setRecording(true);
    }

    std::shared_ptr<TDynamicTip> MakeTip(const std::string& text, TDynamicTipStyle style) {
        auto tip = TDynamicTip::Create(arrow, kX, kY, text, style);
        if (tip->Label) tip->Label->Color = TColor::Create(20, 215, 14, 1.0f);
        return tip;
    }

    // What one Draw put on screen: the arrow's place and alpha, the text's place and alpha.
    struct Drawn {
        bool shown = false;
        std::optional<plat::DrawRecord> image, text;
    };
    static Drawn DrawOnce(TDynamicTip& tip) {
        plat::Renderer& r = plat::backend().renderer();
        r.clearRecords();
        Drawn d;
        d.shown = tip.Draw();
        for (const plat::DrawRecord& rec : r.records()) {
            if (rec.kind == plat::DrawRecord::ImageFrame && !d.image) d.image = rec;
            if (rec.kind == plat::DrawRecord::Text && !d.text) d.text = rec;
        }
        return d;
    }
    // Ticks until the tip reports it is finished, at most `limit`; the ticks taken or -1.
    static int TicksToFinish(TDynamicTip& tip, int limit) {
        for (int t = 1; t <= limit; ++t)
            if (tip.Manage()) return t;
        return -1;
    }

    TGameImagePtr arrow;
};

TEST_F(DynamicTipTest, ATipShowsItsArrowAndTextAndWithoutTextOnlyTheArrow) {
    auto tip = MakeTip("Nearly Done!", {});
    Drawn d = DrawOnce(*tip);
    EXPECT_TRUE(d.shown);
    ASSERT_TRUE(d.image && d.text);
    EXPECT_FLOAT_EQ(d.image->x, kX);
    EXPECT_FLOAT_EQ(d.image->y, kY);
    EXPECT_EQ(d.text->text, "Nearly Done!");
    EXPECT_EQ(tip->Label->Alignment, 1);
    EXPECT_EQ(d.text->state.g, 215);
    // The drawing state is left white and opaque for whatever comes next.
    EXPECT_FLOAT_EQ(plat::backend().renderer().state().alpha, 1.0f);
    EXPECT_EQ(plat::backend().renderer().state().r, 255);

    auto bare = MakeTip("", {});
    EXPECT_EQ(bare->Label, nullptr);
    d = DrawOnce(*bare);
    EXPECT_TRUE(d.shown && d.image);
    EXPECT_FALSE(d.text);
}

TEST_F(DynamicTipTest, APointingTipBobsTowardItsTargetWithItsText) {
    struct Case {
        int direction;
        float firstOffset; // 10 pixels times sin 30 degrees
    };
    auto still = MakeTip("Low Time!", {});
    const Drawn at = DrawOnce(*still);
    ASSERT_TRUE(at.image && at.text);
    for (Case c : {Case{-1, -5.0f}, Case{1, 5.0f}, Case{0, 0.0f}}) {
        SCOPED_TRACE(c.direction);
        auto tip = MakeTip("Low Time!", {.Direction = c.direction});
        Drawn d = DrawOnce(*tip);
        ASSERT_TRUE(d.image && d.text);
        EXPECT_NEAR(d.image->x - kX, c.firstOffset, 1e-4f);
        EXPECT_NEAR(d.text->x - at.text->x, c.firstOffset, 1e-4f); // the text moves with the arrow
        EXPECT_FLOAT_EQ(d.image->y, kY);
        // 100 ticks at 0.9 degrees: 120 degrees, sin 0.866, shown at the nearest whole
        // pixel; at 180 it starts again from 0. Every place of the bob is a whole pixel.
        for (int i = 0; i < 100; ++i) {
            tip->Manage();
            const float offset = DrawOnce(*tip).image->x - kX;
            EXPECT_EQ(offset, std::round(offset)) << "tick " << i;
        }
        EXPECT_EQ(DrawOnce(*tip).image->x - kX, float(c.direction) * 9.0f);
        for (int i = 0; i < 100; ++i)
            tip->Manage();
        EXPECT_NEAR(DrawOnce(*tip).image->x - kX, c.firstOffset, 1e-2f);
        // Only a moving text gives up whole pixels.
        EXPECT_EQ(tip->Label->RoundCoords, c.direction == 0 ? 1 : 0);
    }
}

TEST_F(DynamicTipTest, AFlashingTipHidesInItsOffPhasesButKeepsBobbing) {
    auto tip = MakeTip("Now clear the Bugs", {.Flash = true, .Fade = true, .Direction = -1});
    // On for 667 ms (133 ticks), then off for 333 ms.
    for (int i = 0; i < 130; ++i)
        tip->Manage();
    Drawn on = DrawOnce(*tip);
    EXPECT_TRUE(on.shown && on.image && on.text);
    for (int i = 0; i < 10; ++i)
        tip->Manage();
    const float angleBefore = tip->SineCounter->Counter;
    Drawn off = DrawOnce(*tip);
    EXPECT_FALSE(off.shown);
    EXPECT_FALSE(off.image || off.text);
    tip->Manage();
    EXPECT_FLOAT_EQ(tip->SineCounter->Counter, angleBefore + 0.9f);
    EXPECT_FALSE(DrawOnce(*tip).shown);
    // Back on after the off phase.
    for (int i = 0; i < 70; ++i)
        tip->Manage();
    EXPECT_TRUE(DrawOnce(*tip).shown);
}

TEST_F(DynamicTipTest, AFadingTipFadesOverHalfASecondWithItsText) {
    auto tip = MakeTip("Nearly Done!", {.Flash = true, .Fade = true, .Direction = -1});
    int t = 0;
    while (t < 2000 && tip->Flasher) {
        EXPECT_FALSE(tip->Manage());
        ++t;
    }
    EXPECT_EQ(t, 1000); // 5000 ms of flashing
    Drawn start = DrawOnce(*tip);
    ASSERT_TRUE(start.shown && start.image && start.text);
    EXPECT_NEAR(start.image->state.alpha, 1.0f, 1e-4f);
    for (int i = 0; i < 50; ++i)
        EXPECT_FALSE(tip->Manage());
    Drawn half = DrawOnce(*tip);
    ASSERT_TRUE(half.image && half.text);
    EXPECT_NEAR(half.image->state.alpha, 0.5f, 0.011f);
    EXPECT_NEAR(half.text->state.alpha, half.image->state.alpha, 1e-4f);
    // The label keeps its own colour; only the drawing was faded.
    EXPECT_FLOAT_EQ(tip->Label->Color->Alpha, 1.0f);
    EXPECT_FLOAT_EQ(plat::backend().renderer().state().alpha, 1.0f);
    EXPECT_EQ(TicksToFinish(*tip, 1000), 50);
    EXPECT_FALSE(DrawOnce(*tip).shown);
}

TEST_F(DynamicTipTest, HowLongATipLives) {
    struct Case {
        bool flash, fade;
        int ticks; // until the tip reports it is finished; -1 never by itself
    };
    for (Case c :
         {Case{true, true, 1100}, Case{true, false, 1000}, Case{false, false, 1000}, Case{false, true, -1}}) {
        SCOPED_TRACE(testing::Message() << "flash " << c.flash << " fade " << c.fade);
        auto tip = MakeTip("Tip", {.Flash = c.flash, .Fade = c.fade, .Direction = 1});
        EXPECT_EQ(TicksToFinish(*tip, 3000), c.ticks);
        // A tip without a fade vanishes at once when its time is up; a tip that does not
        // flash but would fade stays, whole and bobbing, until it is taken away by its tag.
        Drawn d = DrawOnce(*tip);
        EXPECT_EQ(d.shown, c.ticks < 0);
        if (c.ticks < 0) {
            ASSERT_TRUE(d.image);
            EXPECT_FLOAT_EQ(d.image->state.alpha, 1.0f);
            const float angle = tip->SineCounter->Counter;
            tip->Manage();
            EXPECT_NE(tip->SineCounter->Counter, angle);
        }
    }
}

TEST_F(DynamicTipTest, TheListRunsDrawsAndTakesTipsAwayByTag) {
    TDynamicTipList list;
    auto add = [&](const std::string& text, const std::string& tag, TDynamicTipStyle style) {
        auto tip = list.AddNew(arrow, kX, kY, text, style);
        tip->Tag = tag;
        return tip;
    };
    add("Nearly Done!", "Goal", {.Flash = true, .Fade = true});
    add("Now clear the Gunk", "Goal", {.Flash = true, .Fade = true});
    auto lowTime = add("Low Time!", "LowTime", {.Flash = true, .Fade = true});
    auto powerup = add("New Powerup!", "", {.Flash = true, .Fade = true});
    ASSERT_EQ(list.Count(), 4);

    auto textsDrawn = [&] {
        plat::backend().renderer().clearRecords();
        list.Draw();
        return TextsDrawn();
    };
    EXPECT_EQ(textsDrawn(),
              (std::vector<std::string>{"Nearly Done!", "Now clear the Gunk", "Low Time!", "New Powerup!"}));

    // A tag no tip carries changes nothing; tags are matched exactly.
    list.RemoveTaggedTip("Bugs");
    list.RemoveTaggedTip("goal");
    EXPECT_EQ(list.Count(), 4);
    list.RemoveTaggedTip("Goal");
    EXPECT_EQ(textsDrawn(), (std::vector<std::string>{"Low Time!", "New Powerup!"}));

    // Finished tips leave the list as it runs; one added later stays longer.
    for (int i = 0; i < 600; ++i)
        list.Manage();
    auto late = add("Nearly Done!", "Goal", {.Fade = true}); // stays until taken away
    for (int i = 0; i < 400; ++i)
        list.Manage();
    EXPECT_EQ(list.Count(), 3); // the first two are fading
    for (int i = 0; i < 100; ++i)
        list.Manage();
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.All().front(), late);
    EXPECT_EQ(lowTime->Image, nullptr); // killed on the way out
    EXPECT_EQ(powerup->Label, nullptr);

    add("Low Time!", "LowTime", {});
    list.Kill();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(late->Image, nullptr);
    EXPECT_TRUE(textsDrawn().empty());
}

} // namespace
