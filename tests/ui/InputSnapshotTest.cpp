// The tick's input as widgets read it: what a capture holds, that the capture takes it
// from the framework, and that every hit is handled once whoever takes it.
#include "ui/InputSnapshot.h"

#include "app/Input.h"
#include "app/SpineFixture.h"

namespace {

// Feeds events into the framework and checks what TInputSnapshot makes of them. The two helpers of
// the fixture play one tick against the global Game: the mouse hits are cleared, the queued events
// delivered, then Capture moves hits and characters into the snapshot. The helper that returns a
// snapshot starts from an empty one, while the other adds to what its argument still holds, so the
// tests on pending input use the second. Later tests fill the snapshot by hand or call the
// framework's input functions directly.
class InputSnapshotTest : public SpineTest {
  protected:
    // The events arrive as in a tick, then the screen captures.
    TInputSnapshot captureAfterEvents() {
        // This has to come before DoPeekEvent: clearing afterwards would wipe the presses the
        // events have just counted.
        Game.Mouse.ClearMouseHit();
        Game.DoPeekEvent();
        TInputSnapshot in;
        in.Capture();
        return in;
    }
    // The same, into the snapshot a screen keeps from tick to tick.
    void captureAfterEvents(TInputSnapshot& in) {
        Game.Mouse.ClearMouseHit();
        Game.DoPeekEvent();
        // Capture adds to `in` instead of replacing it, so hits nobody took in an earlier tick are
        // still there.
        in.Capture();
    }
};

TEST_F(InputSnapshotTest, CaptureHoldsTheTicksPointerButtonsKeysAndCharacters) {
    push(plat::Event::MouseMove, 0, 0, 123, 45);
    // Events number the buttons from 1 and the snapshot from 0, so button 2 shows up as index 1
    // below.
    push(plat::Event::MouseDown, 0, 2, 123, 45);
    key(65);
    // No key-up follows, so 16 still counts as held when the capture is made.
    push(plat::Event::KeyDown, 16);
    hb->pushEvent({.type = plat::Event::Char, .ch = 'a'});
    hb->pushEvent({.type = plat::Event::Char, .ch = 0x20ac}); // the euro sign
    TInputSnapshot in = captureAfterEvents();
    EXPECT_EQ(in.MouseX, 123);
    EXPECT_EQ(in.MouseY, 45);
    EXPECT_TRUE(in.ButtonsHeld[1]);
    EXPECT_FALSE(in.ButtonsHeld[0]);
    EXPECT_EQ(in.ButtonHits[1], 1);
    EXPECT_EQ(in.MouseHits(), 1);
    EXPECT_TRUE(in.MouseHeld());
    EXPECT_TRUE(in.KeyDown(16));
    EXPECT_FALSE(in.KeyDown(17));
    EXPECT_EQ(in.KeyHits[65], 1);
    EXPECT_EQ(in.Chars, (std::vector<int>{'a', 0x20ac}));

    // The next tick sees where the pointer went and that the button is still held.
    push(plat::Event::MouseMove, 0, 0, 700, 590);
    in = captureAfterEvents();
    EXPECT_EQ(in.MouseX, 700);
    EXPECT_EQ(in.MouseY, 590);
    EXPECT_EQ(in.MouseHits(), 0) << "a press counts in its own tick only";
    // No MouseUp was pushed. The fresh snapshot learns this from the framework, which keeps the
    // held state across ticks.
    EXPECT_TRUE(in.ButtonsHeld[1]);
}

TEST_F(InputSnapshotTest, AKeyHitIsTakenOncePerTickAndTheFrameworkKeepsNoCopy) {
    key(13);
    TInputSnapshot in;
    captureAfterEvents(in);
    EXPECT_EQ(PendingKeyHits(13), 0) << "the capture took it from the framework";
    EXPECT_EQ(GameKeyHit(13), 0) << "so the framework's own readers do not get it again";
    EXPECT_TRUE(in.KeyHit(13));
    EXPECT_FALSE(in.KeyHit(13)) << "a second widget does not get it";
    captureAfterEvents(in);
    EXPECT_FALSE(in.KeyHit(13)) << "nor does the next tick";
}

TEST_F(InputSnapshotTest, AnUntakenHitStaysPendingUntilTakenOrFlushed) {
    key(32);
    key(40);
    TInputSnapshot in;
    captureAfterEvents(in);
    EXPECT_TRUE(in.KeyHit(40));
    key(41);
    captureAfterEvents(in);
    EXPECT_TRUE(in.KeyHit(32)) << "nobody took it in the first tick; it is still pending";
    EXPECT_FALSE(in.KeyHit(40)) << "one hit, one reaction";
    EXPECT_TRUE(in.KeyHit(41)) << "the new tick's hits join the pending ones";

    key(33);
    captureAfterEvents(in);
    // The hit of 33 has already moved into `in`, so emptying the framework's own table would not
    // be enough: the next capture has to drop what the snapshot holds as well.
    FlushInput();
    captureAfterEvents(in);
    EXPECT_FALSE(in.KeyHit(33)) << "a flush forgets what was pending";
    EXPECT_TRUE(captureAfterEvents().KeyHits == TInputSnapshot().KeyHits)
        << "a fresh snapshot has nothing pending";
}

TEST_F(InputSnapshotTest, MouseHitsCanBeLookedAtAndAreTakenOnce) {
    push(plat::Event::MouseDown, 0, 1, 10, 10);
    TInputSnapshot in = captureAfterEvents();
    EXPECT_EQ(in.MouseHits(), 1);
    EXPECT_EQ(in.MouseHits(), 1) << "looking takes nothing";
    EXPECT_TRUE(in.MouseHit());
    EXPECT_FALSE(in.MouseHit());
    EXPECT_EQ(in.MouseHits(), 0);
    EXPECT_EQ(Game.Mouse.mh, 0) << "the capture took the presses from the pointer";
}

TEST_F(InputSnapshotTest, TypedCharactersAreTakenInOrderAndTheRestStayQueued) {
    for (int c : {int('x'), int('y'), 8})
        hb->pushEvent({.type = plat::Event::Char, .ch = std::uint32_t(c)});
    TInputSnapshot in;
    captureAfterEvents(in);
    EXPECT_EQ(GameGetChar(), 0) << "the capture emptied the ring";
    EXPECT_EQ(in.GetChar(), 'x');
    captureAfterEvents(in);
    // Nothing was typed in between; the second capture keeps the two characters left over.
    EXPECT_EQ(in.Chars, (std::vector<int>{'y', 8}));
    EXPECT_EQ(in.GetChar(), 'y');
    EXPECT_EQ(in.GetChar(), 8);
    // 0 stands for no character.
    EXPECT_EQ(in.GetChar(), 0);
    EXPECT_EQ(GameGetChar(), 0) << "the ring is empty";
}

TEST_F(InputSnapshotTest, UntakenCharactersAreKeptUpTo256AsTheRingKeepsThem) {
    TInputSnapshot in;
    // The ring is emptied after each 150 characters, so the limit met here is the snapshot's own:
    // 150 fit, then 106 of the next 150, and 44 are dropped.
    for (int tick = 0; tick < 2; ++tick) {
        for (int i = 0; i < 150; ++i)
            InputChar('a' + (tick * 150 + i) % 26);
        in.Capture();
    }
    ASSERT_EQ(in.Chars.size(), 256u) << "the later characters are dropped";
    EXPECT_EQ(in.GetChar(), 'a') << "the oldest first";
    // The last one kept has index 255, and 255 % 26 is 21, so it is 'v'.
    EXPECT_EQ(in.Chars.back(), 'a' + 255 % 26);
}

TEST_F(InputSnapshotTest, AFilledSnapshotLeavesTheFrameworkAlone) {
    InputKeyDown(13);
    TInputSnapshot in;
    in.KeyHits[13] = 1;
    in.ButtonHits[0] = 1;
    in.Chars = {'q'};
    EXPECT_TRUE(in.KeyHit(13));
    EXPECT_TRUE(in.MouseHit());
    EXPECT_EQ(in.GetChar(), 'q');
    EXPECT_EQ(PendingKeyHits(13), 1) << "a snapshot filled by hand takes nothing from the framework";
    in.TakeAll();
    EXPECT_EQ(PendingKeyHits(13), 1) << "not even when it takes all";
    // Only now does the hit made by InputKeyDown leave the framework; Clear then forgets it, and
    // the capture after that finds nothing new.
    in.Capture();
    EXPECT_EQ(PendingKeyHits(13), 0);
    in.Clear();
    EXPECT_FALSE(in.KeyHit(13)) << "cleared: no input";
    in.Capture();
    EXPECT_FALSE(in.KeyHit(13)) << "and nothing pending";
}

TEST_F(InputSnapshotTest, CodesOutsideTheTableAreNeverHitNorHeld) {
    TInputSnapshot in;
    // The table covers 0 to 255, so 256 is the first code past its end; the range must be tested
    // before the table is indexed.
    for (int code : {-1, 256, 100000}) {
        EXPECT_FALSE(in.KeyHit(code)) << code;
        EXPECT_FALSE(in.KeyDown(code)) << code;
    }
}

TEST(InputSnapshotPointerTest, TheBoxHoldsItsLeftAndTopEdgesOnly) {
    struct Case {
        int x, y;
        bool in;
    };
    TInputSnapshot s;
    // The box covers x 300 to 499 and y 477 to 526: 300 + 200 = 500 and 477 + 50 = 527 are already
    // outside.
    for (Case c : {Case{300, 477, true}, Case{499, 526, true}, Case{500, 500, false}, Case{400, 527, false},
                   Case{299, 500, false}, Case{300, 476, false}}) {
        s.MouseX = c.x;
        s.MouseY = c.y;
        EXPECT_EQ(s.PointerIn(300, 477, 200, 50), c.in) << c.x << "," << c.y;
    }
}

} // namespace
