// The one screen-change call: behind a fade or at once, with or without the music,
// what it does to the two screens, and what it refuses.
#include "SpineFixture.h"

#include "app/Input.h"

namespace {

// Holds the two screens of a change. They count their loads and kills and note a delta for each
// run of their logic, which shows who ran in which tick.
class ChangeScreenTest : public SpineTest {
  protected:
    // Answers the ticks it took. The limit ends the loop if the change never comes, and the screen
    // checks that follow then fail.
    int runUntilLeft(TScreen* from, int limit = 1000) {
        int n = 0;
        while (Game.CurrentTScreen == from && n < limit) {
            tick();
            ++n;
        }
        return n;
    }
    CountingScreen from, to;
};

struct FadeCase {
    const char* name;
    TScreenChangeOptions how;
    int expectTicks; // ticks of the fade-out, the change coming in the last one
    bool expectMusic;
    bool expectAnimated; // the leaving screen's logic runs under the fade
};

class ChangeScreenFadeTest : public ChangeScreenTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(ChangeScreenFadeTest, FadesOutThenChanges) {
    const FadeCase& c = GetParam();
    // The length for the cases without a FadeMs of their own. A tick is 5 ms, so 300 ms make 60
    // ticks and 1000 ms make 200.
    Game.DefaultFadeTime = 300;
    // Any number but 0 will do: it tells a fade that takes the music along from one that leaves
    // its Channel at 0.
    Game.Audio.MusicChannel = 7;
    Game.CurrentTScreen = &from;
    ASSERT_TRUE(Game.ChangeScreen(&to, c.how));
    EXPECT_EQ(Game.DestinationTScreen, &to);
    EXPECT_TRUE(Game.GameFade.Active);
    EXPECT_TRUE(Game.GameFade.Out);
    EXPECT_EQ(Game.GameFade.Channel, c.expectMusic ? Game.Audio.MusicChannel : 0u);
    EXPECT_EQ(Game.GameFade.AllowAnim, c.expectAnimated ? 1 : 0);
    EXPECT_EQ(from.kills, 0) << "nothing changes before the fade is over";

    // With 60 ticks the leaving screen's logic runs in the first 59 if it is animated, and the new
    // screen's in the 60th.
    EXPECT_EQ(runUntilLeft(&from), c.expectTicks);
    EXPECT_EQ(Game.CurrentTScreen, &to);
    EXPECT_EQ(Game.LastTScreen, &from);
    EXPECT_EQ(from.kills, 1);
    EXPECT_EQ(to.loads, 1);
    // In the last tick the change comes first and the new screen runs.
    EXPECT_EQ(from.deltas.size(), c.expectAnimated ? std::size_t(c.expectTicks - 1) : 0u);
    EXPECT_EQ(to.deltas.size(), 1u);
    Game.Audio.MusicChannel = 0;
}

INSTANTIATE_TEST_SUITE_P(Cases, ChangeScreenFadeTest,
                         ::testing::Values(FadeCase{"DefaultLength", {}, 60, false, true},
                                           FadeCase{"OwnLength", {.FadeMs = 1000}, 200, false, true},
                                           FadeCase{"WithTheMusic", {.FadeMusic = true}, 60, true, true},
                                           FadeCase{
                                               "LeavingScreenStill", {.AllowAnim = false}, 60, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChangeScreenTest, AtOnceChangesWithinTheCall) {
    Game.CurrentTScreen = &from;
    key(65); // pending input is forgotten by the change
    // Takes the key event in before the change, so that there is a hit for the change to forget.
    Game.DoPeekEvent();
    ASSERT_TRUE(Game.ChangeScreen(&to, {.AtOnce = true}));
    EXPECT_EQ(Game.CurrentTScreen, &to);
    EXPECT_EQ(Game.LastTScreen, &from);
    EXPECT_EQ(from.kills, 1);
    EXPECT_EQ(to.loads, 1);
    EXPECT_FALSE(Game.GameFade.Active);
    EXPECT_EQ(Game.NoFade, 0) << "only this change was instant";
    EXPECT_EQ(PendingKeyHits(65), 0);
    tick();
    EXPECT_EQ(Game.CurrentTScreen, &to) << "and nothing is left for the next tick";
    EXPECT_EQ(to.deltas.size(), 1u);
}

TEST_F(ChangeScreenTest, AtOnceFromNoScreenStartsTheFirstOne) {
    ASSERT_TRUE(Game.ChangeScreen(&to, {.AtOnce = true}));
    EXPECT_EQ(Game.CurrentTScreen, &to);
    EXPECT_EQ(Game.LastTScreen, nullptr);
}

TEST_F(ChangeScreenTest, NoChangeWhileAFadeRuns) {
    CountingScreen other;
    Game.CurrentTScreen = &from;
    // A fade-in that belongs to no change comes first, then the fade-out of a change. The order
    // matters: the checks after the loop let that last fade run out and expect it to reach its own
    // screen.
    for (bool out : {false, true}) {
        // Ends the fade of the round before, since ChangeScreen refuses while one is active.
        Game.GameFade.Finish();
        Game.GameFade.GetDone();
        if (out)
            ASSERT_TRUE(Game.ChangeScreen(&to, {.FadeMs = 100}));
        else
            Game.GameFade.Init(100, {.Out = false});
        TScreen* destination = Game.DestinationTScreen;
        const int length = Game.GameFade.Length;
        EXPECT_FALSE(Game.ChangeScreen(&other, {.FadeMs = 1000})) << out;
        EXPECT_FALSE(Game.ChangeScreen(&other, {.AtOnce = true})) << out;
        EXPECT_EQ(Game.DestinationTScreen, destination) << "the running fade keeps its destination";
        EXPECT_EQ(Game.GameFade.Length, length);
        EXPECT_EQ(Game.CurrentTScreen, &from);
    }
    runUntilLeft(&from);
    EXPECT_EQ(Game.CurrentTScreen, &to);
    EXPECT_EQ(other.loads, 0);
}

TEST_F(ChangeScreenTest, StopKillAndStopInitKeepBothScreensState) {
    // Entered through ChangeScreen rather than by setting CurrentTScreen, so that its one load is
    // counted before the flags are tried.
    ASSERT_TRUE(Game.ChangeScreen(&from, {.AtOnce = true}));
    ASSERT_EQ(from.loads, 1);
    // StopKill spares the screen as it is left, and StopInit below spares it a second load on the
    // way back. The other screen has neither flag and is killed as usual.
    from.StopKill = 1;
    ASSERT_TRUE(Game.ChangeScreen(&to, {.AtOnce = true}));
    EXPECT_EQ(from.kills, 0);
    from.StopInit = 1;
    ASSERT_TRUE(Game.ChangeScreen(&from, {}));
    runUntilLeft(&to);
    EXPECT_EQ(Game.CurrentTScreen, &from);
    EXPECT_EQ(to.kills, 1);
    EXPECT_EQ(from.loads, 1) << "resumed with CoreStart only";
}

TEST_F(ChangeScreenTest, EscDuringTheChangesFadeOnlyHurriesIt) {
    CountingScreen escTarget;
    Game.CurrentTScreen = &from;
    from.escTarget = &escTarget;
    ASSERT_TRUE(Game.ChangeScreen(&to, {}));
    // One tick gets the fade going, so Esc falls in the middle of it.
    tick();
    key(27);
    tick();
    EXPECT_EQ(Game.CurrentTScreen, &to) << "the fade ends and the change follows in the same tick";
    EXPECT_EQ(escTarget.loads, 0) << "Esc did not pick another destination";
}

TEST_F(ChangeScreenTest, EscStartsTheChangeTheScreenAsksFor) {
    Game.CurrentTScreen = &from;
    from.escTarget = &to;
    // 200 ms at 5 ms a tick give the fade length of 40 checked below.
    from.escMs = 200;
    // Holds for one change only: the Esc change leaves the music alone although a channel is set,
    // and the flag is true again afterwards.
    Game.FadeMusic = false;
    Game.Audio.MusicChannel = 7;
    key(27);
    tick();
    EXPECT_EQ(Game.DestinationTScreen, &to);
    EXPECT_EQ(Game.GameFade.Length, 40);
    EXPECT_EQ(Game.GameFade.Channel, 0u) << "FadeMusic 0: the music keeps playing this once";
    EXPECT_TRUE(Game.FadeMusic);
    Game.Audio.MusicChannel = 0;
}

} // namespace
