// The screen fade's states, what ends it early, and what Esc does in which order.
#include "SpineFixture.h"

#include "app/GameChannel.h"
#include "app/Input.h"
#include "platform/Files.h"

namespace {

// Steps the one screen fade by hand through Manage, or through whole ticks, and checks how it ends
// and what follows. A fade can run out, be cut short by a key or click, or finish in Init when
// fades are switched off; each way leaves a done flag that GetDone hands out once. A screen change
// is tied to a fade-out: ChangeScreen starts the fade and sets the destination, and the change
// happens when the fade is done. The Esc tests check that the key does just one thing, chosen in a
// fixed order.
TEST_F(SpineTest, FadeRunsItsLengthAndReportsItsEndOnce) {
    TGameFade& f = Game.GameFade;
    ASSERT_TRUE(f.Init(300, {.Out = true, .AllowAnim = true}));
    EXPECT_EQ(f.Length, 60);
    EXPECT_FLOAT_EQ(f.Ratio, 1.0f);
    // A tick lasts 5 ms, so 300 ms is 60 ticks. The first 59 calls bring the ratio down to 1/60,
    // and the 60th ends the fade.
    for (int i = 1; i < 60; ++i)
        ASSERT_EQ(f.Manage(), TFadeTick::NoEnd) << i;
    EXPECT_NEAR(f.Ratio, 1.0f / 60.0f, 1e-5);
    EXPECT_EQ(f.Manage(), TFadeTick::RanOut);
    EXPECT_FALSE(f.Active);
    EXPECT_FLOAT_EQ(f.Ratio, 0.0f);
    EXPECT_TRUE(f.GetDone());
    // Reading the flag clears it; otherwise one finished fade could trigger two screen changes.
    EXPECT_FALSE(f.GetDone());
}

TEST_F(SpineTest, FadeStartedWhileOneRunsIsIgnored) {
    TGameFade& f = Game.GameFade;
    f.Init(300, {.Out = false});
    EXPECT_FALSE(f.Init(1000, {.Out = true, .AllowAnim = true}));
    EXPECT_FALSE(f.Out);
    // 60 is the first fade's length; the refused one would have had 1000 / 5 = 200.
    EXPECT_EQ(f.Length, 60);
}

// A screen's fade-in: from black, the music channel left alone, the sound channel given
// following it, the screen still under it unless asked.
TEST_F(SpineTest, FadeInRunsFromBlackWithTheChannelAndAnimationAsked) {
    TGameFade& f = Game.GameFade;
    TGameChannel channel;
    f.FadeIn(300, &channel);
    EXPECT_TRUE(f.Active);
    EXPECT_FALSE(f.Out);
    EXPECT_EQ(f.Length, 60);
    EXPECT_FLOAT_EQ(f.Ratio, 0.0f);
    EXPECT_FLOAT_EQ(f.Counter, 0.0f);
    EXPECT_EQ(f.Channel, plat::VoiceId(0));
    EXPECT_EQ(f.Channel2, &channel);
    EXPECT_FALSE(f.AllowAnim);

    f.FadeIn(1000, nullptr, {.AllowAnim = true});
    EXPECT_EQ(f.Length, 60) << "a running fade keeps going";
    EXPECT_EQ(f.Channel2, &channel);
    // FadeIn is ignored while a fade is active, so the running one has to be ended before the next
    // can be tried.
    f.Finish();
    f.Channel2 = nullptr;

    f.FadeIn(500, nullptr, {.AllowAnim = true});
    EXPECT_EQ(f.Length, 100);
    EXPECT_TRUE(f.AllowAnim);
    EXPECT_EQ(f.Channel2, nullptr);
}

TEST_F(SpineTest, FadesSwitchedOffFinishAsTheyStart) {
    // Two ways to switch fades off: round 0 uses the lasting setting, round 1 leaves that on and
    // uses NoFade, which covers a single fade.
    for (int fadeSetting : {0, 1}) {
        Game.Fade = fadeSetting;
        Game.NoFade = fadeSetting == 1 ? 1 : 0;
        Game.GameFade.Init(300, {.Out = true, .AllowAnim = true});
        EXPECT_FALSE(Game.GameFade.Active);
        EXPECT_TRUE(Game.GameFade.GetDone());
        EXPECT_EQ(Game.NoFade, 0) << "a finished fade clears the one-shot switch";
    }
}

TEST_F(SpineTest, ZeroLengthFadeEndsOnItsFirstTick) {
    Game.GameFade.Init(0, {.Out = true, .AllowAnim = true});
    // Unlike a fade that is switched off, one of length 0 is still active after Init and needs a
    // call to Manage to end.
    EXPECT_TRUE(Game.GameFade.Active);
    EXPECT_EQ(Game.GameFade.Manage(), TFadeTick::RanOut);
}

TEST_F(SpineTest, KeyOrClickEndsAFadeAtOnceAndIsTaken) {
    CountingScreen screen;
    Game.CurrentTScreen = &screen;

    Game.GameFade.Init(300, {.Out = false});
    Game.GameFade.Manage();
    InputKeyDown(65);
    EXPECT_EQ(Game.GameFade.Manage(), TFadeTick::CutShort);
    EXPECT_EQ(Game.GameFade.FadeInAborted, 1);
    EXPECT_EQ(Game.GameFade.AbortKey, 65);
    // One tick had run before the key, and the abort keeps that count although the fade jumps to
    // its end.
    EXPECT_FLOAT_EQ(Game.GameFade.FadeCounterBeforeAbort, 1.0f);
    EXPECT_FLOAT_EQ(Game.GameFade.Ratio, 1.0f) << "the picture shows fully";
    // The screen's call after a fade-in must come even when the fade is cut short, since a screen
    // may wait for it.
    EXPECT_EQ(screen.postFadeIns, 1);
    EXPECT_EQ(GameKeyHit(65), 0) << "the key does not reach the screen";

    Game.GameFade.Init(300, {.Out = true, .AllowAnim = true});
    Game.Mouse.h1 = 1;
    // The button was set by hand, so the totals that Manage looks at have to be worked out again.
    Game.Mouse.CalcButtonTotals();
    EXPECT_EQ(Game.GameFade.Manage(), TFadeTick::CutShort);
    EXPECT_EQ(Game.GameFade.FadeInAborted, 0);
    EXPECT_EQ(Game.Mouse.mh, 0);
}

TEST_F(SpineTest, ScreenChangesOnlyAfterAFinishedFadeOut) {
    CountingScreen from, to;
    from.name = "from";
    Game.CurrentTScreen = &from;

    Game.GameFade.Init(10, {.Out = false}); // a fade-in changes nothing
    EXPECT_FALSE(Game.ChangeScreen(&to, {.FadeMs = 10})) << "no change while a fade runs";
    tick();
    tick();
    EXPECT_EQ(Game.CurrentTScreen, &from);

    // 10 ms is two ticks, so the old screen is still current after the first and is replaced in
    // the second.
    ASSERT_TRUE(Game.ChangeScreen(&to, {.FadeMs = 10}));
    tick();
    EXPECT_EQ(Game.CurrentTScreen, &from);
    tick();
    EXPECT_EQ(Game.CurrentTScreen, &to);
    EXPECT_EQ(Game.LastTScreen, &from);
    EXPECT_EQ(from.kills, 1);
}

TEST_F(SpineTest, StopKillAndStopInitCarryAScreenThroughAChange) {
    CountingScreen from, to;
    Game.CurrentTScreen = &from;
    from.StopKill = 1;
    to.StopInit = 1;
    // With fades off the fade-out is done as soon as it starts, so a single tick carries out the
    // change.
    Game.Fade = 0;
    Game.ChangeScreen(&to, {.FadeMs = 300});
    tick();
    EXPECT_EQ(from.kills, 0);
    EXPECT_EQ(to.loads, 0) << "only CoreStart ran";
    EXPECT_EQ(Game.CurrentTScreen, &to);
}

TEST_F(SpineTest, FinishedFadeOutWithoutDestinationIsFatal) {
    CountingScreen screen;
    screen.name = "lonely";
    Game.CurrentTScreen = &screen;
    Game.Fade = 0;
    Game.ChangeScreen(nullptr, {.FadeMs = 300});
    // The fatal report ends the program through ProcessExit, which arrives here as an exception,
    // so the exit code and the log can be checked.
    try {
        tick();
        FAIL() << "no report";
    } catch (const ProcessExit& e) {
        EXPECT_EQ(e.code, 1);
    }
    std::vector<std::string> lines;
    std::string error;
    ASSERT_TRUE(plat::readLines(tempDir + "/ErrorLog.txt", lines, error));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2], "Screen 'lonely' does not have a destination screen set!");
}

// Esc, in order of precedence.
struct EscCase {
    const char* name;
    bool fadingIn, paused, ignoreEscape;
    // expectPutBack means that Esc is again waiting in the key queue, for the screen to read
    // itself.
    bool expectFadeOut, expectPaused, expectPutBack;
};

class EscapeTest : public SpineTest, public ::testing::WithParamInterface<EscCase> {};

TEST_P(EscapeTest, TakesTheFirstRuleThatApplies) {
    const EscCase& c = GetParam();
    CountingScreen screen;
    Game.CurrentTScreen = &screen;
    if (c.fadingIn) Game.GameFade.Init(300, {.Out = false});
    if (c.paused) Game.TogglePause();
    Game.IgnoreEscapeKey = c.ignoreEscape;

    key(27);
    tick();

    EXPECT_EQ(Game.Paused, c.expectPaused);
    EXPECT_EQ(Game.Fading() && Game.GameFade.Out, c.expectFadeOut);
    EXPECT_EQ(PendingKeyHits(27) == 1, c.expectPutBack);
    if (c.fadingIn) {
        EXPECT_FALSE(Game.GameFade.Active);
        // An Esc that ends a fade-in is not recorded as the abort key, unlike the ordinary key 65
        // in the test above.
        EXPECT_EQ(Game.GameFade.AbortKey, 0);
        EXPECT_EQ(screen.postFadeIns, 1);
    }
    if (c.expectFadeOut) {
        EXPECT_EQ(Game.DestinationTScreen, Game.ExitScreen.get());
    }
}

INSTANTIATE_TEST_SUITE_P(Rules, EscapeTest,
                         ::testing::Values(EscCase{"FadeFirst", true, true, true, false, true, false},
                                           EscCase{"PauseNext", false, true, true, false, false, false},
                                           EscCase{"ScreenHandlesIt", false, false, true, false, false, true},
                                           EscCase{"LeavesTheScreen", false, false, false, true, false,
                                                   false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpineTest, EscFadeLastsTheScreensLengthOrTheDefault) {
    CountingScreen screen, target;
    Game.CurrentTScreen = &screen;
    Game.DefaultFadeTime = 300;
    key(27);
    tick();
    EXPECT_EQ(Game.GameFade.Length, 60);
    EXPECT_TRUE(Game.GameFade.AllowAnim);

    Game.GameFade.Finish();
    // Called for its side effect: it clears the done flag, so the second Esc doesn't meet the
    // first fade's end.
    Game.GameFade.GetDone();
    screen.escMs = 1000;
    screen.escTarget = &target;
    key(27);
    tick();
    // The screen's own 1000 ms gives 200 ticks, in place of the default 300 ms and its 60.
    EXPECT_EQ(Game.GameFade.Length, 200);
    EXPECT_EQ(Game.DestinationTScreen, &target);
}

TEST_F(SpineTest, EscWithFadesOffChangesScreenInTheSameTick) {
    CountingScreen screen;
    Game.CurrentTScreen = &screen;
    Game.Fade = 0;
    key(27);
    EXPECT_EQ(tick(), -1);
    EXPECT_EQ(Game.CurrentTScreen, Game.ExitScreen.get());
    EXPECT_TRUE(screen.deltas.empty()) << "the exit screen's own operations never run";
}

} // namespace
