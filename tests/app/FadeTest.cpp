// The blocking fade: its loops run on the millisecond clock and end early on a key or click.
#include <functional>

#include "AudioTestSupport.h"
#include "app/Fade.h"
#include "app/SoundChannel.h"
#include "platform/System.h"

namespace {

// A clock that moves on by `step` ms each time it is read, as frames would take
// time; `at` runs once when the clock first reaches `atTime`.
class SteppingClock : public plat::Clock {
  public:
    explicit SteppingClock(double step) : step_(step) {}
    // Goes through millisPrecise, so a read in whole milliseconds also moves the clock on and can
    // set off `at`.
    std::uint64_t millis() override { return std::uint64_t(millisPrecise()); }
    double millisPrecise() override {
        double t = now_;
        now_ += step_;
        // The test uses the time after the step, while the caller gets the time before it. The
        // callback has therefore already run when the read that sets it off returns.
        if (at && now_ >= atTime) {
            // The callback is taken out and cleared before it is called, so a clock read inside it
            // cannot start it again and it may set a new one.
            auto f = std::move(at);
            at = nullptr;
            f();
        }
        return t;
    }
    // Sleeping moves the time but does not run `at`; a callback passed over this way runs on the
    // next read.
    void sleep(int ms) override { now_ += ms; }
    std::function<void()> at;
    double atTime = 0.0;

  private:
    // `atTime` is compared with this absolute time, so 1300 means 300 ms after the clock's start.
    double now_ = 1000.0;
    double step_;
};

class FadeTest : public AudioTest {
  protected:
    void TearDown() override {
        UseFrameworkInput();
        // A test's stepping clock is a local of its body and is gone by now, so the headless clock
        // must be back before the base class tears down.
        plat::setClock(&headless->virtualClock());
        AudioTest::TearDown();
    }
    void Install(SteppingClock& clock) { plat::setClock(&clock); }
};

} // namespace

TEST_F(FadeTest, FadeRunsToTheEndWithTheChannelFollowing) {
    SteppingClock clock(7);
    Install(clock);
    plat::VoiceId ch = 0;
    ChannelCue(ch, ToneSound(5000), false, 1.0f);
    ChannelStart(ch);
    TFade fade;
    fade.Init(500.0f, plat::createImage(100, 50, 0), ch);
    fade.CentreImage();
    // Centred on an 800 by 600 screen: (800 - 100) / 2 = 350 and (600 - 50) / 2 = 275.
    EXPECT_EQ(fade.X, 350);
    EXPECT_EQ(fade.Y, 275);
    EXPECT_TRUE(fade.FadeDo(0));
    EXPECT_FLOAT_EQ(fade.Ratio, 1.0f);
    EXPECT_NEAR(Peak(), 16000.0f / 32767.0f, 0.01f);

    fade.Reset();
    EXPECT_TRUE(fade.FadeDo(1));
    EXPECT_FLOAT_EQ(fade.Ratio, 0.0f);
    EXPECT_EQ(Peak(), 0.0f) << "the channel faded with the picture";
    EXPECT_EQ(plat::backend().renderer().state().alpha, 1.0f) << "drawing state reset";
}

TEST_F(FadeTest, FadeDoCutShortByAKeyOnPolledInput) {
    SteppingClock clock(5);
    Install(clock);
    UsePolledInput();
    TFade fade;
    fade.Init(1000.0f, plat::createImage(10, 10, 0), 0);
    clock.atTime = 1000.0 + 300.0;
    clock.at = [this] { headless->pushEvent({.type = plat::Event::KeyDown, .key = 65}); };
    EXPECT_FALSE(fade.FadeDo(0));
    // The key arrives 300 ms into a fade of 1000 ms, hence 0.3. The tolerance of 0.02 is 20 ms, or
    // four clock reads.
    EXPECT_NEAR(fade.Ratio, 0.3f, 0.02f) << "left at the alpha of that moment";
    EXPECT_EQ(GameKeyHit(65), 0) << "the key is forgotten";
}

TEST_F(FadeTest, FadeDoAndWaitForTimeCutShortByAClick) {
    SteppingClock clock(5);
    Install(clock);
    UsePolledInput();
    TFade fade;
    fade.Init(1000.0f, plat::createImage(10, 10, 0), 0);
    clock.atTime = 1200.0;
    clock.at = [this] { headless->pushEvent({.type = plat::Event::MouseDown, .button = 1, .x = 5, .y = 5}); };
    EXPECT_FALSE(fade.FadeDo(1));
    // Fading out runs from 1 down to 0, so a click after 200 of 1000 ms leaves 0.8.
    EXPECT_NEAR(fade.Ratio, 0.8f, 0.02f);

    // The clock cleared `at` when the click was sent, so both the time and the callback are set
    // again for the wait.
    clock.atTime = 1500.0;
    clock.at = [this] { headless->pushEvent({.type = plat::Event::KeyDown, .key = 32}); };
    EXPECT_FALSE(fade.WaitForTime(5000.0f));
    // Nothing is left to interrupt this wait, so it lasts its full 100 ms and returns true.
    EXPECT_TRUE(fade.WaitForTime(100.0f));
    EXPECT_FLOAT_EQ(fade.Ratio, 1.0f);
}

TEST_F(FadeTest, BackgroundScrollsWithRealTimeWhateverTheFrameRate) {
    for (double step : {1.0, 16.0, 37.0}) {
        SteppingClock clock(step);
        Install(clock);
        TFade fade;
        fade.Init(1000.0f, plat::createImage(10, 10, 0), 0);
        fade.Background = plat::createImage(1600, 1200, 0);
        fade.BackgroundXSpeed = 10.0f;
        fade.BackgroundZoomSpeed = 0.1f;
        EXPECT_TRUE(fade.WaitForTime(1000.0f));
        // The speeds are per second, so one second moves the background by 10 and takes the zoom
        // from 1 to 1.1. The tolerance of 0.5 equals 50 ms of scrolling, more than the longest
        // step of 37 ms.
        EXPECT_NEAR(fade.BackgroundX, 10.0f, 0.5f) << "step " << step;
        EXPECT_NEAR(fade.BackgroundZoom, 1.1f, 0.01f) << "step " << step;
        EXPECT_FLOAT_EQ(fade.BackgroundAlpha, 1.0f);
        // This pass's clock is destroyed at the end of the loop body, so it must not stay
        // installed.
        plat::setClock(&headless->virtualClock());
    }
}

TEST_F(FadeTest, BackgroundAlphaFollowsTheFadeDirection) {
    TFade fade;
    fade.Length = 1000.0f;
    fade.BackgroundFadeTime = 200.0f;
    struct Case {
        int out;
        float elapsed;
        float alpha;
    };
    // With a background fade time of 200 ms, fading in gives 100 / 200 = 0.5. Fading out counts
    // back from the length of 1000: (1000 - 900) / 200 = 0.5. Results are held between 0 and 1, so
    // 1100 gives 0. With Out at -1 the background stays at full alpha.
    for (Case c : {Case{-1, 50, 1.0f}, Case{0, 100, 0.5f}, Case{0, 400, 1.0f}, Case{1, 500, 1.0f},
                   Case{1, 900, 0.5f}, Case{1, 1100, 0.0f}}) {
        fade.Out = c.out;
        fade.LastTime = 0.0;
        fade.MoveBackground(0.0, c.elapsed);
        EXPECT_FLOAT_EQ(fade.BackgroundAlpha, c.alpha) << c.out << " at " << c.elapsed;
    }
}

TEST_F(FadeTest, DrawPutsTheBackgroundUnderThePicture) {
    TFade fade;
    fade.Image = plat::createImage(10, 10, 0);
    fade.X = 40;
    fade.Y = 30;
    fade.Background = plat::createImage(1600, 1200, 0);
    fade.BackgroundX = 20.0f;
    fade.BackgroundZoom = 2.0f;
    fade.BackgroundAlpha = 0.25f;
    plat::Renderer& r = plat::backend().renderer();
    r.setRecording(true);
    fade.Ratio = 0.5f;
    fade.Draw();
    const auto& rec = r.records();
    ASSERT_EQ(rec.size(), 3u);
    EXPECT_EQ(rec[0].kind, plat::DrawRecord::Clear);
    EXPECT_EQ(rec[1].image, fade.Background.get());
    // The scroll is multiplied by the zoom and negated: -(20 * 2) = -40.
    EXPECT_FLOAT_EQ(rec[1].x, -40.0f);
    EXPECT_FLOAT_EQ(rec[1].state.alpha, 0.25f);
    EXPECT_EQ(rec[2].image, fade.Image.get());
    EXPECT_FLOAT_EQ(rec[2].state.alpha, 0.5f);
    // The background's zoom of 2 must not carry over to the picture drawn after it.
    EXPECT_FLOAT_EQ(rec[2].state.scaleX, 1.0f);
    r.clearRecords();
    fade.Full();
    EXPECT_FLOAT_EQ(r.records().back().state.alpha, 1.0f);
    fade.Zero();
    EXPECT_FLOAT_EQ(fade.Ratio, 0.0f);
}
