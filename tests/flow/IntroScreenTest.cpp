// The intro on the built data set under the headless clock: its timeline from the end of
// the fade-in to the hand-over (classroom, cross-fade, cartoon with narration and call-outs,
// loading picture, logo, hold), the close that loads once however many triggers come in a
// tick, who may skip it and how, the "Intro" setting off; and the strip list's integers.
#include "flow/front/IntroScreen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "LoadingFixture.h"
#include "app/Game.h"
#include "app/Input.h"
#include "app/SoundChannel.h"
#include "flow/Screens.h"
#include "platform/Backend.h"
#include "support/InputSupport.h"

namespace fs = std::filesystem;
using testsupport::KeysHit;
using testsupport::PointerAt;

namespace {

constexpr int kEnter = 13, kSpace = 32;

TInputSnapshot idle() {
    return PointerAt(-100, -100);
}

class IntroScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (flowtest::BuiltData().empty()) GTEST_SKIP() << "the data set is not built";
        flowtest::PrepareGame(flowtest::BuiltData().parent_path(), scratch.path());
        flowtest::LoadDialogSounds();
        Game.ProfilePath = (scratch.path() / "profiles").string() + "/";
        fs::create_directories(Game.ProfilePath);
        Game.IntroShow = 1;
        // The studio's splash ("Fade" on) waits on the real clock; headless it is passed.
        Game.PortalSplash = 0;
        Intro = &Screens->IntroScreen;
        // The loading itself is the loading tests' business: here it is counted.
        Intro->Loading = nullptr;
        Intro->Destination = &Next;
    }
    void TearDown() override {
        if (Game.CurrentTScreen == Intro && Intro) Intro->Kill();
        Intro = nullptr;
        flowtest::ReleaseGame();
    }
    void aPlayerExists() { std::ofstream(fs::path(Game.ProfilePath) / "Ada.dat") << "x"; }
    // The intro becomes current as the start-up makes it; its fade-in runs.
    void start() {
        Intro->PreStart();
        ASSERT_EQ(Game.CurrentTScreen, Intro);
        ASSERT_TRUE(Game.Fading());
    }
    void endFadeIn() { Game.GameFade.Finish(); }
    void tick(TInputSnapshot in = idle()) { Intro->Manage(in); }
    static int ticksOf(int ms) { return int(Game.CalcAnimLength(ms) + 0.5f); }
    bool speaking() const { return ChannelPlaying(Game.Audio.SpeechChannel); }
    // Ticks until the cartoon shows frame `frame` (counted from 1).
    void tickToFrame(int frame) {
        for (int i = 0; i < 8000 && !(Intro->IntroAnim && Intro->IntroAnim->Active == 1 &&
                                      Intro->IntroAnim->GetFrame() + 1 >= frame);
             ++i)
            tick();
        ASSERT_TRUE(Intro->IntroAnim && Intro->IntroAnim->GetFrame() + 1 >= frame);
    }

    // The pictures one frame draws.
    std::vector<const plat::Image*> drawn() {
        plat::Renderer& r = plat::backend().renderer();
        r.clearRecords();
        r.setRecording(true);
        Intro->Draw();
        r.setRecording(false);
        std::vector<const plat::Image*> out;
        for (const plat::DrawRecord& d : r.records())
            if (d.kind == plat::DrawRecord::ImageFrame) out.push_back(d.image);
        return out;
    }
    static int count(const std::vector<const plat::Image*>& in, const TGameImagePtr& image) {
        int n = 0;
        for (const plat::Image* i : in)
            if (image && i == image->image.get()) ++n;
        return n;
    }
    int callOutsDrawn(const std::vector<const plat::Image*>& in) const {
        int n = 0;
        for (const TGameImagePtr& c : Intro->CallOuts.CallOutImages)
            n += count(in, c);
        return n;
    }

    flowtest::ScratchDir scratch;
    TIntroScreen* Intro = nullptr;
    flowtest::TStandInScreen Next; // where the intro leads
};

TEST_F(IntroScreenTest, ThePhasesFollowEachOtherFromTheClassroomToTheHandOver) {
    start();
    ASSERT_NE(Intro->IntroAnim, nullptr);
    EXPECT_EQ(Intro->IntroAnim->TotalFrames, 320);
    EXPECT_TRUE(Intro->FirstRun) << "no player yet";
    EXPECT_TRUE(Game.IgnoreEscapeKey);
    const auto underFade = drawn();
    EXPECT_EQ(count(underFade, Intro->ClassRoom), 1) << "the classroom comes up under the fade-in";
    EXPECT_EQ(count(underFade, Intro->Backdrop), 0);
    endFadeIn();

    // Each phase from the ms the one before it ended, and what holds once it is over.
    struct Phase {
        const char* name;
        int ms;
        std::function<bool()> over;
        std::function<void()> then;
    };
    const Phase phases[] = {
        {"the classroom holds", 1000, [&] { return Intro->Timeline.CrossFade1->Active == 1; },
         [&] {
             EXPECT_EQ(Game.Audio.SpecialChannel, Intro->ProjectorChannel->Channel)
                 << "the music switch mutes the hum";
         }},
        {"the backdrop fades in", 1000, [&] { return Intro->IntroAnim->Active == 1; },
         [&] {
             EXPECT_TRUE(speaking()) << "the narration starts with the cartoon";
             EXPECT_EQ(Game.Audio.SpeechVolume, Game.Audio.SoundVolume);
         }},
        {"the cartoon to its frame 300", 25000, [&] { return Intro->Timeline.CrossFade2->Active == 1; },
         [&] { EXPECT_EQ(Intro->IntroAnim->GetFrame(), 300); }},
        {"the loading picture fades in", 1000, [&] { return Intro->Timeline.LogoAnim->Active == 1; },
         [&] { EXPECT_FLOAT_EQ(Intro->Timeline.ProjectorShare(), 0.0f) << "the hum has faded out"; }},
        {"the logo grows", 300, [&] { return Intro->Timeline.Hold2->Active == 1; }, [] {}},
        {"the logo holds", 1500, [&] { return Intro->Closed(); }, [] {}},
    };
    int elapsed = 0;
    float lastHum = 2.0f;
    for (const Phase& p : phases) {
        SCOPED_TRACE(p.name);
        const int begun = elapsed;
        while (!p.over() && elapsed < 8000) {
            EXPECT_FALSE(Intro->Closed());
            tick();
            ++elapsed;
            // The hum fades out while the loading picture fades in.
            if (const float share = Intro->Timeline.ProjectorShare(); share >= 0.0f) {
                EXPECT_LE(share, lastHum);
                lastHum = share;
            }
        }
        EXPECT_NEAR(elapsed - begun, ticksOf(p.ms), 2);
        p.then();
    }
    EXPECT_TRUE(Intro->Closed());
    EXPECT_EQ(Intro->Loads, 1);
    EXPECT_EQ(Game.CurrentTScreen, &Next) << "the loading comes at once";
    EXPECT_EQ(Next.Starts, 1);
    EXPECT_EQ(Game.Audio.SpecialChannel, 0u);
}

TEST_F(IntroScreenTest, TheCartoonShowsItsStripAndTheCallOutsReachedMidStrip) {
    aPlayerExists();
    start();
    endFadeIn();
    tick();
    EXPECT_EQ(count(drawn(), Intro->ClassRoom), 1) << "only the classroom while it holds";
    // Frame by frame: the section of the frame and the call-outs its frame has reached.
    const struct {
        int frame;
        const char* strip;
        int callOuts;
    } cases[] = {{20, "cartoon_arrival", 0},
                 {90, "cartoon_ailments", 2},
                 {150, "cartoon_ailments", 4},
                 {236, "cartoon_ailments", 11},
                 {280, "cartoon_doctor", 11}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        tickToFrame(c.frame);
        const TIntroSection* section = Intro->IntroAnim->CurrentSection();
        ASSERT_NE(section, nullptr);
        EXPECT_EQ(section->Layout.File, c.strip);
        EXPECT_EQ(TIntroCallOuts::ShownAt(Intro->IntroAnim->GetFrame() + 1), c.callOuts);
        const auto frame = drawn();
        EXPECT_EQ(count(frame, section->Image), 1);
        EXPECT_EQ(count(frame, Intro->Backdrop), 1);
        EXPECT_EQ(callOutsDrawn(frame), c.callOuts);
        EXPECT_EQ(count(frame, Intro->LoadingScreen), 0);
    }
}

TEST_F(IntroScreenTest, ItClosesAndLoadsOnceHoweverManyTriggersComeInOneTick) {
    aPlayerExists();
    struct Case {
        const char* name;
        bool atTheEnd; // in the tick the logo's hold ends
        TInputSnapshot input;
        bool escFirst; // the framework's Esc comes first in the tick
    };
    const Case cases[] = {
        {"the end and a click", true, PointerAt(300, 300, true, true), false},
        {"the end and Enter", true, KeysHit({kEnter}), false},
        {"Esc, then a click, Enter and Space", false,
         [] {
             TInputSnapshot in = KeysHit({kEnter, kSpace});
             in.ButtonHits[0] = 1;
             return in;
         }(),
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Next.Starts = 0;
        start();
        endFadeIn();
        if (c.atTheEnd) {
            for (int i = 0;
                 i < 8000 && !(Intro->Timeline.Hold2->Active == 1 && Intro->Timeline.Hold2->Counter <= 1.0f);
                 ++i)
                tick();
            ASSERT_EQ(Intro->Timeline.Hold2->Active, 1);
        } else {
            tickToFrame(100);
        }
        if (c.escFirst) Intro->SetEscDestination();
        tick(c.input);
        Intro->SetEscDestination(); // and once more, late
        EXPECT_TRUE(Intro->Closed());
        EXPECT_EQ(Intro->Loads, 1);
        EXPECT_EQ(Next.Starts, 1);
        EXPECT_EQ(Game.CurrentTScreen, &Next);
    }
}

TEST_F(IntroScreenTest, OnTheFirstRunNothingSkipsIt) {
    start();
    Game.GameFade.FadeInAborted = 1; // a key cut the fade-in short
    endFadeIn();
    tick();
    EXPECT_FALSE(Intro->Closed()) << "a cut-short fade-in";
    tickToFrame(60);
    for (const TInputSnapshot& in : {PointerAt(300, 300, true, true), KeysHit({kEnter}), KeysHit({kSpace}),
                                     PointerAt(10, 10, true, true)})
        tick(in);
    EXPECT_FALSE(Intro->Closed());
    EXPECT_TRUE(Game.IgnoreEscapeKey) << "Esc is kept from the framework, which would skip";
    EXPECT_TRUE(speaking());
    EXPECT_EQ(Game.CurrentTScreen, Intro);
}

TEST_F(IntroScreenTest, OnceAPlayerExistsAClickEnterSpaceEscOrACutFadeSkipsItAndStillLoads) {
    aPlayerExists();
    struct Case {
        const char* name;
        int how; // 0 input, 1 Esc, 2 the fade-in cut short
        TInputSnapshot input;
    };
    const Case cases[] = {{"a click", 0, PointerAt(300, 300, true, true)},
                          {"Enter", 0, KeysHit({kEnter})},
                          {"Space", 0, KeysHit({kSpace})},
                          {"Esc", 1, idle()},
                          {"a key in the fade-in", 2, idle()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Next.Starts = 0;
        start();
        EXPECT_FALSE(Intro->FirstRun);
        EXPECT_FALSE(Game.IgnoreEscapeKey);
        if (c.how == 2) {
            Game.GameFade.FadeInAborted = 1;
            endFadeIn();
            tick();
        } else {
            endFadeIn();
            tickToFrame(120);
            ASSERT_TRUE(speaking());
            const plat::VoiceId hum = Intro->ProjectorChannel->Channel;
            if (c.how == 1)
                Intro->SetEscDestination();
            else
                tick(c.input);
            EXPECT_FALSE(speaking()) << "the narration stops at once";
            EXPECT_FALSE(ChannelPlaying(hum)) << "and the projector's hum";
        }
        EXPECT_TRUE(Intro->Closed());
        EXPECT_EQ(Intro->Loads, 1) << "skipped, the resources still load";
        EXPECT_EQ(Game.Audio.SpecialChannel, 0u);
        EXPECT_EQ(Game.CurrentTScreen, &Next);
        EXPECT_EQ(Next.Starts, 1);
    }
}

TEST_F(IntroScreenTest, WithTheIntroOffTheResourcesLoadAtOnceAndNothingOfItShows) {
    Game.IntroShow = 0;
    Intro->PreStart();
    EXPECT_EQ(Intro->Loads, 1);
    EXPECT_EQ(Game.CurrentTScreen, &Next) << "the loading screen follows without a fade";
    EXPECT_FALSE(Game.Fading());
    EXPECT_EQ(Next.Starts, 1);
    EXPECT_EQ(Intro->ClassRoom, nullptr);
    EXPECT_EQ(Intro->IntroAnim, nullptr);
}

TEST(IntroTimeline, ACartoonShorterThanTheLoadingPicturesFrameStillLeadsOn) {
    // Sections made by hand, without pictures: 24 frames at 12 a second, two seconds.
    auto cartoon = TIntroAnim::Create("nowhere");
    auto section = std::make_unique<TIntroSection>();
    section->Layout = {"a", 1, 24, 0, 0, 8, 8, 1, false};
    cartoon->Sections.push_back(std::move(section));
    cartoon->Init(1, 12);
    TIntroTimeline timeline;
    timeline.Create();
    timeline.Start();
    int ticks = 0;
    bool ended = false;
    while (!ended && ticks < 10000) {
        ended = timeline.Tick(*cartoon).Ended;
        ++ticks;
    }
    EXPECT_TRUE(ended);
    EXPECT_LE(ticks, 200 + 200 + 400 + 200 + 60 + 300 + 4) << ticks;
}

TEST(StripList, ReadsItsIntegersAsTheFrameworkDoes) {
    const std::string header = "File,StartFrame,EndFrame,X,Y,Width,Height,AnimFrames,Loop";
    std::vector<TIntroSectionLayout> out;
    TFileError error;
    // Leading blanks, a sign, digits up to the first other character.
    ASSERT_TRUE(ParseAnimStripList({header, "a,  +3,12x, -7,  +8, 64px,48,4 frames,Y"}, out, error));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].StartFrame, 3);
    EXPECT_EQ(out[0].EndFrame, 12);
    EXPECT_EQ(out[0].X, -7);
    EXPECT_EQ(out[0].Y, 8);
    EXPECT_EQ(out[0].Width, 64);
    EXPECT_EQ(out[0].AnimFrames, 4);
    // No digits read as 0, which a frame or a size cannot be.
    EXPECT_FALSE(ParseAnimStripList({header, "a,one,12,0,0,64,48,4,Y"}, out, error));
    EXPECT_EQ(error.Line, 2);
    ASSERT_TRUE(ParseAnimStripList({header, "a,1,12,left,top,64,48,4,y"}, out, error));
    EXPECT_EQ(out[0].X, 0);
    EXPECT_FALSE(out[0].Loop) << "only \"Y\" loops";
    // "END" is its first three characters, even with more after them.
    ASSERT_TRUE(ParseAnimStripList({header, "a,1,2,0,0,8,8,1,N", "END of the cartoon", "b,3,4,0,0,8,8,1,N"},
                                   out, error));
    EXPECT_EQ(out.size(), 1u);
}

} // namespace
