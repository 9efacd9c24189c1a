// Key hits and held keys, the character ring, mouse hits within a tick and the repeat classes.
#include "SpineFixture.h"

#include "app/Input.h"
#include "app/KeyRepeat.h"
#include "app/MouseRepeat.h"

namespace {

// Each press adds to a count that PendingKeyHits only looks at, while GameKeyHit returns 1 and
// clears the whole count. Key 66 was let go again before the peek, yet its hit remains: hits and
// held state are kept apart. Negative codes give 0.
TEST_F(SpineTest, KeyHitTwiceInOneTickIsReportedOnceAndNotFirst) {
    key(65);
    key(65);
    key(66);
    push(plat::Event::KeyUp, 66);
    Game.DoPeekEvent();
    EXPECT_EQ(PendingKeyHits(65), 2);
    EXPECT_EQ(FirstKeyHit(), 66) << "a count of 2 is not a first hit";
    EXPECT_EQ(GameKeyDown(65), 1);
    EXPECT_EQ(GameKeyDown(66), 0);
    EXPECT_EQ(GameKeyHit(65), 1);
    EXPECT_EQ(GameKeyHit(65), 0) << "both hits were taken";
    EXPECT_EQ(GameKeyHit(-1), 0);
    EXPECT_EQ(GameKeyDown(-5), 0);
}

TEST_F(SpineTest, AutoRepeatedKeyDownsAreIgnored) {
    plat::Event ev;
    ev.type = plat::Event::KeyDown;
    ev.key = 70;
    ev.repeat = true;
    hb->pushEvent(ev);
    Game.DoPeekEvent();
    EXPECT_EQ(PendingKeyHits(70), 0);
}

// The ring holds 256 characters and refuses a new one when full instead of overwriting the oldest.
// The last one read is therefore the one for i = 255, 'a' + 21 or 'v', and not the '!' that came
// after it.
TEST_F(SpineTest, CharacterRingDropsThe257th) {
    for (int i = 0; i < 257; ++i)
        InputChar(i < 256 ? 'a' + i % 26 : '!');
    int count = 0, last = 0;
    for (int c; (c = GameGetChar()) != 0;) {
        ++count;
        last = c;
    }
    EXPECT_EQ(count, 256);
    EXPECT_EQ(last, 'a' + 255 % 26);
    InputChar('z');
    EXPECT_EQ(GameGetChar(), 'z') << "reading made room again";
}

TEST_F(SpineTest, FlushForgetsKeysCharactersAndButtons) {
    InputKeyDown(13);
    InputChar('x');
    Game.Mouse.b1 = 1;
    Game.Mouse.h1 = 1;
    // The totals mb and mh are worked out from the single button fields, so setting b1 and h1 by
    // hand needs this call; without it the sums would not show what the flush has to clear.
    Game.Mouse.CalcButtonTotals();
    FlushInput();
    EXPECT_EQ(GameKeyDown(13), 0);
    EXPECT_EQ(GameGetChar(), 0);
    EXPECT_EQ(Game.Mouse.mb + Game.Mouse.mh, 0);
}

// Each press clears the hits before it but leaves the held buttons alone, so h1 is lost while mb
// counts both. No button is let go here, so the move that follows is still taken in the same tick.
TEST_F(SpineTest, SecondMouseDownInATickKeepsOnlyTheLaterHit) {
    push(plat::Event::MouseDown, 0, 1, 5, 5);
    push(plat::Event::MouseDown, 0, 2, 7, 9);
    push(plat::Event::MouseMove, 0, 0, 120, 80);
    Game.DoPeekEvent();
    EXPECT_EQ(Game.Mouse.h1, 0);
    EXPECT_EQ(Game.Mouse.h2, 1);
    EXPECT_EQ(Game.Mouse.mh, 1);
    EXPECT_EQ(Game.Mouse.mb, 2) << "both stay held";
    EXPECT_EQ(Game.Mouse.x, 120);
    EXPECT_EQ(Game.Mouse.y, 80);
    tick();
    EXPECT_EQ(Game.Mouse.mh, 0) << "hits last one tick";
    EXPECT_EQ(Game.Mouse.mb, 2);
}

// Two quick clicks that reach one tick stay two clicks: once the first press is let go,
// the pointer's next move or press waits for the next tick, and a flush forgets it.
TEST_F(SpineTest, AClickDoneWithinATickHoldsTheNextPointerEventsBack) {
    push(plat::Event::MouseMove, 0, 0, 10, 20);
    push(plat::Event::MouseDown, 0, 1, 10, 20);
    push(plat::Event::MouseUp, 0, 1, 10, 20);
    push(plat::Event::MouseMove, 0, 0, 60, 20);
    push(plat::Event::MouseDown, 0, 1, 60, 20);
    push(plat::Event::MouseUp, 0, 1, 60, 20);
    push(plat::Event::KeyDown, 13);
    // The peek stops at the move to x = 60, because the press at x = 10 has already been released.
    // Events keep their order, so the Enter key queued behind the second click is held back with
    // it.
    Game.DoPeekEvent();
    EXPECT_EQ(Game.Mouse.h1, 1);
    EXPECT_EQ(Game.Mouse.x, 10) << "the first click where it was made";
    EXPECT_EQ(Game.Mouse.mb, 0);
    EXPECT_EQ(GameKeyDown(13), 0) << "what came after waits too";
    // Stands in for the end of a tick. DoPeekEvent is called directly here, so nothing else clears
    // the first hit before the second click arrives.
    Game.Mouse.ClearMouseHit();
    Game.DoPeekEvent();
    EXPECT_EQ(Game.Mouse.h1, 1) << "the second click in the next tick";
    EXPECT_EQ(Game.Mouse.x, 60);
    EXPECT_EQ(GameKeyDown(13), 1);
    Game.Mouse.ClearMouseHit();
    push(plat::Event::MouseDown, 0, 1, 60, 20);
    push(plat::Event::MouseUp, 0, 1, 60, 20);
    push(plat::Event::MouseMove, 0, 0, 90, 20);
    // Takes the click at 60 and holds back the move to 90. The flush then drops that move, so the
    // second peek finds nothing and x stays at 60.
    Game.DoPeekEvent();
    FlushInput();
    Game.DoPeekEvent();
    EXPECT_EQ(Game.Mouse.x, 60) << "a flush drops the move held back";
}

// The two switches are separate: IgnoreFrameworkKeys stops S from changing the sound but lets P
// through, and only IgnorePauseKey makes the second P leave the pause as it is.
TEST_F(SpineTest, FrameworkHotkeysOffLeavePauseWorking) {
    Game.IgnoreFrameworkKeys = true;
    Game.Audio.Sound = 1;
    key(83); // S
    tick();
    EXPECT_EQ(Game.Audio.Sound, 1);
    key(80); // P
    tick();
    EXPECT_TRUE(Game.Paused);
    Game.IgnorePauseKey = true;
    key(80);
    tick();
    EXPECT_TRUE(Game.Paused);
}

TEST_F(SpineTest, AltEnterTogglesFullScreenEvenWhenReleasedWithinTheTick) {
    std::string error;
    // The window has to be open, as the test also checks that the switch reaches the platform
    // window and not just the game's own flag.
    ASSERT_TRUE(hb->window().open(plat::WindowConfig{}, error));
    Game.Window.FullScreen = 0;
    Game.IgnoreFrameworkKeys = true;
    key(164);
    key(13);
    // Both keys are up again before the tick ends, so a check of the held keys after reading the
    // queue would miss the shortcut.
    push(plat::Event::KeyUp, 13);
    push(plat::Event::KeyUp, 164);
    tick();
    EXPECT_EQ(Game.Window.FullScreen, 1);
    EXPECT_TRUE(hb->window().isFullScreen());

    key(13); // Enter alone
    tick();
    EXPECT_EQ(Game.Window.FullScreen, 1);
    // 165 works as the Alt key just as 164 does. Holding both keys through the tick toggles once,
    // from 1 back to 0.
    key(165);
    key(13);
    tick(); // both still held
    EXPECT_EQ(Game.Window.FullScreen, 0);
}

// In polled mode the getters read the platform queue themselves, without DoPeekEvent, and keep
// their hits apart from the framework's tables. The mouse needs its own Update call to take in
// queued events.
TEST_F(SpineTest, PolledInputReadsThePlatformQueue) {
    UsePolledInput();
    plat::Event ev;
    ev.type = plat::Event::Char;
    ev.ch = 'q';
    hb->pushEvent(ev);
    key(81);
    EXPECT_EQ(GameGetChar(), 'q');
    EXPECT_EQ(GameKeyHit(81), 1);
    EXPECT_EQ(PendingKeyHits(81), 0) << "the framework tables stay untouched";
    push(plat::Event::MouseDown, 0, 1, 30, 40);
    Game.Mouse.Update();
    EXPECT_EQ(Game.Mouse.h1, 1);
    EXPECT_EQ(Game.Mouse.x, 30);
    UseFrameworkInput();
    key(82);
    UseFrameworkInput(); // events made meanwhile are discarded
    Game.DoPeekEvent();
    EXPECT_EQ(PendingKeyHits(82), 0);
}

// A close request is never dropped with the input: a stop signal that lands while a
// screen opens (its input discarded) or while a modal box polls must still end the game.
TEST_F(SpineTest, CloseRequestsSurviveDiscardedInput) {
    struct Case {
        const char* when;
        bool polled;
    };
    for (const Case c : {Case{"while input is discarded", false}, Case{"while a modal box polls", true}}) {
        SCOPED_TRACE(c.when);
        // Cleared on each pass, or the second case would succeed on the flag left by the first.
        Game.TerminatedEvent = 0;
        if (c.polled) UsePolledInput();
        push(plat::Event::CloseRequested);
        key(82);
        if (c.polled) GameFlushKeys();
        UseFrameworkInput();
        EXPECT_EQ(Game.TerminatedEvent, 1);
        Game.DoPeekEvent();
        EXPECT_EQ(PendingKeyHits(82), 0) << "the other input is still dropped";
    }
    Game.TerminatedEvent = 0;
}

// Results of a held key, tick by tick, at 5 ms per tick: 20 ms initial, 10 ms repeat.
TEST_F(SpineTest, KeyRepeatActsAtOnceAfterTheDelayThenEveryRepeat) {
    TKeyRepeat rep = TKeyRepeat::Create(20, 10);
    InputKeyDown(40);
    std::vector<int> got;
    for (int i = 0; i < 9; ++i)
        got.push_back(rep.GetKey(40));
    EXPECT_EQ(got, (std::vector<int>{1, 0, 0, 0, 1, 0, 1, 0, 1}));
    InputKeyUp(40);
    EXPECT_EQ(rep.GetKey(40), 0);
    InputKeyDown(40);
    EXPECT_EQ(rep.GetKey(40), 1) << "a new press acts at once";
}

// The first press gives 1 and repeats give 2, so a caller can tell them apart. With 10 ms for both
// times, a repeat comes every second call, at indexes 2 and 4.
TEST_F(SpineTest, MouseRepeatGivesTwoForRepeats) {
    TMouseRepeat rep = TMouseRepeat::Create(10, 10);
    Game.Mouse.b1 = 1;
    Game.Mouse.CalcButtonTotals();
    std::vector<int> got;
    for (int i = 0; i < 5; ++i)
        got.push_back(rep.GetButton());
    EXPECT_EQ(got, (std::vector<int>{1, 0, 2, 0, 2}));
    Game.Mouse.ClearButtons();
    EXPECT_EQ(rep.GetButton(), 0);
}

} // namespace
