// The finale on the built data set under the headless clock: its timeline from the end of
// the fade-in to the closed iris, the way out to the title, and the strip animations it
// plays (their list file, the frame each tick shows, an animation without frames).
#include "flow/front/GameFinishedScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LoadingFixture.h"
#include "app/Game.h"
#include "app/GameText.h"
#include "flow/ResourceLoading.h"
#include "flow/Screens.h"
#include "flow/front/IntroAnim.h"
#include "platform/Backend.h"
#include "support/InputSupport.h"
#include "ui/Button.h"
#include "ui/Menu.h"

using testsupport::KeysHit;
using testsupport::PointerAt;

namespace {

// Steps the finale by hand and checks both its state and what it draws. The fixture switches to
// the screen at once, endFadeIn finishes the fade that holds the scene back, and from there each
// tick is one call of Manage, so elapsed ticks measure the scene's own time. drawFrame records one
// Draw and reduces it to the two facts the black ending depends on. The strip tests at the end
// need no screen: they feed lines to the list parser, or build sections by hand and read which
// strip frame each tick selects.
constexpr int kEsc = 27;

TInputSnapshot idle() {
    // The pointer lies far outside the screen, so no button sees it hovering.
    return PointerAt(-100, -100);
}

class GameFinishedScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (flowtest::BuiltData().empty()) GTEST_SKIP() << "the data set is not built";
        flowtest::PrepareGame(flowtest::BuiltData().parent_path(), scratch.path());
        LoadGameText(Screens->Resources);
        flowtest::LoadDialogSounds();
        Finale = &Screens->GameFinishedScreen;
        ASSERT_TRUE(Game.ChangeScreen(Finale, {.AtOnce = true}));
        ASSERT_EQ(Game.CurrentTScreen, Finale);
    }
    void TearDown() override {
        // After a skipped SetUp both pointers can be null and so compare equal; the second
        // condition keeps Kill from being called on null.
        if (Game.CurrentTScreen == Finale && Finale) Finale->Kill();
        Finale = nullptr;
        if (Screens) Screens->Resources.GameText.reset();
        flowtest::ReleaseGame();
    }
    // The 900 ms fade-in ends: the strips and the scene's clock start.
    void endFadeIn() {
        EXPECT_TRUE(Game.Fading());
        // Finishing the fade directly takes no ticks, so counts that begin after this call begin
        // at the scene's time 0.
        Game.GameFade.Finish();
    }
    void tick(TInputSnapshot in = idle()) { Finale->Manage(in); }
    // Rounds to the nearest tick. A tick is 5 ms, so 8666 ms is 1733.2 and becomes 1733.
    static int ticksOf(int ms) { return int(Game.CalcAnimLength(ms) + 0.5f); }

    // What the frame draws: the count of black rectangles covering the whole screen, and
    // whether the OK button is drawn after the last of them.
    struct Frame {
        int blackScreens = 0;
        bool okOnTop = false;
    };
    Frame drawFrame() {
        plat::Renderer& r = plat::backend().renderer();
        // Records of earlier draws would be counted as part of this frame, so they are cleared
        // before recording starts.
        r.clearRecords();
        r.setRecording(true);
        Finale->Draw();
        r.setRecording(false);
        Frame f;
        const TButton* ok = Finale->Menu->FindButton("ok");
        for (const plat::DrawRecord& d : r.records()) {
            if (d.kind == plat::DrawRecord::Rect && d.x <= 0 && d.y <= 0 && d.w >= 800 && d.h >= 600 &&
                d.state.r == 0 && d.state.g == 0 && d.state.b == 0) {
                ++f.blackScreens;
                // A black screen hides what was drawn before it, so a button seen earlier no
                // longer counts. Only one drawn after the last black rectangle leaves this true.
                f.okOnTop = false;
            }
            if (d.kind == plat::DrawRecord::ImageFrame && ok)
                for (const TGameImagePtr& picture : {ok->image, ok->ImageMouseOver, ok->ImageMouseClick})
                    if (picture && d.image == picture->image.get()) f.okOnTop = true;
        }
        return f;
    }

    flowtest::ScratchDir scratch;
    TGameFinishedScreen* Finale = nullptr;
};

TEST_F(GameFinishedScreenTest, TheSceneRunsMaskAndIrisInTurnAndEndsBlackUnderTheOKButton) {
    EXPECT_EQ(Finale->Anim1->Active, 0) << "nothing moves under the fade-in";
    endFadeIn();
    EXPECT_EQ(Finale->Anim1->Active, 1);
    EXPECT_EQ(Finale->Anim1->TotalFrames, 77);
    EXPECT_EQ(Finale->CircleAnim1->Active, 1);

    // The phases in turn; each starts in the tick after the one before ends.
    const struct {
        int ms;
        TAnimation* anim;
    } phases[] = {{TGameFinishedScreen::kSceneMs, Finale->CircleAnim1.get()},
                  {TGameFinishedScreen::kMaskInMs, Finale->CircleAnim2.get()},
                  {TGameFinishedScreen::kMaskRestMs, Finale->CircleAnim3.get()},
                  {TGameFinishedScreen::kIrisMs, Finale->CircleAnim4.get()}};
    int elapsed = 0, expected = 0;
    for (const auto& p : phases) {
        // Expected time adds up over the phases rather than restarting, so drift would show. The
        // tolerance of 4 leaves one tick for each of the four phases, as each starts a tick after
        // the last.
        expected += ticksOf(p.ms);
        // A phase is over when its animation either goes inactive or reports itself finished. The
        // cap of 4000 ticks, more than twice the whole scene, stops the loop if neither happens.
        while (!(p.anim->Active == 0 || p.anim->Finished == 1) && elapsed < 4000) {
            ASSERT_EQ(drawFrame().blackScreens, 0) << "black only once the iris has closed, tick " << elapsed;
            tick();
            ++elapsed;
        }
        EXPECT_NEAR(elapsed, expected, 4) << p.ms;
    }
    EXPECT_TRUE(Finale->Closed());
    EXPECT_NEAR(elapsed, ticksOf(8666), 4) << "8666 ms after the fade-in the screen is black";
    EXPECT_EQ(Finale->Anim1->Active, 0);
    EXPECT_NE(Finale->Anim1->CurrentSection(), nullptr) << "Nib's last frame stays under the iris";

    // Two more seconds with no input: the black screen must neither go away nor start leaving by
    // itself.
    for (int i = 0; i < 400; ++i)
        tick();
    const Frame black = drawFrame();
    EXPECT_EQ(black.blackScreens, 1) << "it stays black until the player leaves";
    EXPECT_TRUE(black.okOnTop);
    EXPECT_FALSE(Game.Fading()) << "the finale leaves only when the player says so";
}

TEST_F(GameFinishedScreenTest, OKEscOrAnyClickLeavesForTheTitleWithTheMusicAtAnyMoment) {
    struct Case {
        const char* name;
        int afterTicks;
        TInputSnapshot press;
    };
    const TButton* ok = Finale->Menu->FindButton("ok");
    ASSERT_NE(ok, nullptr);
    // The centre is kept as numbers because the OK case runs after the screen has been left and
    // entered again.
    const float okX = ok->x + float(ok->w) / 2, okY = ok->y + float(ok->h) / 2;
    // The moments are 50 ms, 6.6 s and 9 s after the fade-in. The last lies past the closing of
    // the iris at 8666 ms, so OK is pressed on the black screen.
    const Case cases[] = {
        {"a click while Nib jumps", 10, PointerAt(200, 200, true, true)},
        {"Esc under the mask", ticksOf(6600), KeysHit({kEsc})},
        {"OK once it is black", ticksOf(9000), PointerAt(okX, okY, true, true)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case uses the screen SetUp opened; the later ones have ended on the title and
        // must enter the finale again.
        if (Game.CurrentTScreen != Finale) {
            ASSERT_TRUE(Game.ChangeScreen(Finale, {.AtOnce = true}));
        }
        endFadeIn();
        for (int i = 0; i < c.afterTicks; ++i)
            tick();
        tick(c.press);
        EXPECT_TRUE(Game.Fading());
        EXPECT_EQ(Game.DestinationTScreen, &Screens->TitleScreen) << "the title";
        EXPECT_EQ(Game.GameFade.Channel, Game.Audio.MusicChannel) << "the outro fades with the picture";
        tick(KeysHit({kEsc}));
        EXPECT_EQ(Game.DestinationTScreen, &Screens->TitleScreen) << "a second press changes nothing";
        // The fade is finished first and the change made by hand, since no game loop runs here to
        // do either.
        Game.GameFade.Finish();
        Game.ScreenChange();
        EXPECT_EQ(Game.CurrentTScreen, &Screens->TitleScreen);
        // Ends whatever fade the title came in with, so the fade the next case finishes is the
        // finale's own.
        Game.GameFade.Finish();
    }
}

TEST(StripList, ReadsItsSectionsAndRefusesWhatCannotPlay) {
    const std::string header = "File,StartFrame,EndFrame,X,Y,Width,Height,AnimFrames,Loop";
    std::vector<TIntroSectionLayout> out;
    TFileError error;
    // Also covers a space after a comma, a negative position and a line after END, which must not
    // be read.
    ASSERT_TRUE(ParseAnimStripList(
        {header, "walk, 1,10,5,-6,64,48,4,Y", "wave,11,20,0,0,32,32,1,N", "END", "ignored,1,1,1,1,1,1,1,Y"},
        out, error));
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].File, "walk");
    EXPECT_EQ(out[0].StartFrame, 1);
    EXPECT_EQ(out[0].Y, -6);
    EXPECT_EQ(out[0].Width, 64);
    EXPECT_TRUE(out[0].Loop);
    EXPECT_FALSE(out[1].Loop);
    ASSERT_TRUE(ParseAnimStripList({header, "walk,1,10,5,6,64,48,4,Y"}, out, error)) << "no END: to the end";
    // The list held two sections before, so a size of 1 shows that parsing replaces its contents
    // instead of adding to them.
    EXPECT_EQ(out.size(), 1u);
    ASSERT_TRUE(ParseAnimStripList({header}, out, error));
    EXPECT_TRUE(out.empty());

    // Each line spoils one thing in an otherwise good entry, so a refusal can only come from that
    // field.
    const struct {
        const char* line;
        const char* why;
    } bad[] = {
        {"walk,1,10,5,6,64,48,4", "eight fields"},
        {",1,10,5,6,64,48,4,Y", "no strip name"},
        {"../../secret,1,10,5,6,64,48,4,Y", "a name above the list's folder"},
        {"/etc/passwd,1,10,5,6,64,48,4,Y", "an absolute name"},
        {"walk,0,10,5,6,64,48,4,Y", "frames from 0"},
        {"walk,10,9,5,6,64,48,4,Y", "frames backwards"},
        {"walk,1,10,5,6,0,48,4,Y", "no width"},
        {"walk,1,10,5,6,64,99999,4,Y", "a frame too tall"},
        {"walk,1,10,5,6,64,48,0,Y", "an empty strip"},
    };
    for (const auto& b : bad) {
        SCOPED_TRACE(b.why);
        // The good line in between puts the bad one third, and the reported line shows that
        // counting starts at 1 with the header.
        EXPECT_FALSE(ParseAnimStripList({header, "ok,1,1,0,0,8,8,1,N", b.line}, out, error));
        EXPECT_EQ(error.Line, 3);
        EXPECT_FALSE(error.Reason.empty());
    }
}

// Sections made by hand, without pictures: which one shows, and which frame of its strip.
std::unique_ptr<TIntroAnim> handMade(const std::vector<TIntroSectionLayout>& layouts) {
    auto a = TIntroAnim::Create("nowhere");
    for (const TIntroSectionLayout& s : layouts) {
        auto section = std::make_unique<TIntroSection>();
        section->Layout = s;
        // Both ends belong to the section, hence the + 1: frames 9 to 12 are a run of 4.
        section->RunFrames = s.EndFrame - s.StartFrame + 1;
        a->Sections.push_back(std::move(section));
    }
    return a;
}

TEST(StripAnimation, EachTickShowsTheFrameOfItsSectionAndStrip) {
    // Frames 1 to 6 loop a strip of 4; 7 and 8 show nothing; 9 to 12 play a strip of 2
    // once and hold its last frame.
    auto a = handMade({{"a", 1, 6, 0, 0, 8, 8, 4, true}, {"b", 9, 12, 0, 0, 8, 8, 2, false}});
    a->Init(1, 10); // 100 ms a frame: 20 ticks
    EXPECT_EQ(a->TotalFrames, 12);
    a->Start();
    std::vector<std::string> shown;
    for (int frame = 0; frame < 12; ++frame) {
        // Sampling ten ticks into a frame of twenty keeps rounding at the frame borders from
        // changing the result.
        for (int t = 0; t < 10; ++t) // to the middle of the frame
            a->Manage();
        const TIntroSection* s = a->CurrentSection();
        // GetFrame counts from 0 and sections from 1, hence the + 1. Frame 5 of the looping strip
        // is 4 frames in and wraps to a0; frame 12 is 3 frames into a strip of 2 and stays on b1.
        shown.push_back(s ? s->Layout.File + std::to_string(s->StripFrame(a->GetFrame() + 1)) : "-");
        for (int t = 0; t < 10; ++t)
            a->Manage();
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"a0", "a1", "a2", "a3", "a0", "a1", "-", "-", "b0", "b1", "b1",
                                               "b1"}));
    EXPECT_EQ(a->Active, 0);
}

TEST(StripAnimation, WithoutFramesItEndsAtOnceAndDrawsNothing) {
    // A rate of 0 gives no usable frame length, so an empty animation has to end without relying
    // on one.
    for (const int fps : {12, 0}) {
        SCOPED_TRACE(fps);
        auto a = handMade({});
        a->Init(1, fps);
        EXPECT_EQ(a->TotalFrames, 0);
        a->Start();
        EXPECT_EQ(a->GetFrame(), 0);
        EXPECT_EQ(a->CurrentSection(), nullptr);
        EXPECT_EQ(a->Draw(0, 0), 0);
        // Manage returns true only in the tick that ends the animation; the call after it returns
        // false.
        EXPECT_TRUE(a->Manage()) << "nothing to play: over in its first tick";
        EXPECT_FALSE(a->Manage());
    }
}

} // namespace
