// The tick's input as widgets read it: what a capture holds, and that every hit is
// handled once whoever takes it.
#include "ui/InputSnapshot.h"

#include "app/Input.h"
#include "app/SpineFixture.h"

namespace {

class InputSnapshotTest : public SpineTest {
  protected:
    // The events arrive as in a tick, then the screen captures.
    TInputSnapshot captureAfterEvents() {
        Game.Mouse.ClearMouseHit();
        Game.DoPeekEvent();
        TInputSnapshot in;
        in.Capture();
        return in;
    }
};

TEST_F(InputSnapshotTest, CaptureHoldsTheTicksPointerButtonsKeysAndCharacters) {
    push(plat::Event::MouseMove, 0, 0, 123, 45);
    push(plat::Event::MouseDown, 0, 2, 123, 45);
    key(65);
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
    EXPECT_TRUE(in.ButtonsHeld[1]);
}

TEST_F(InputSnapshotTest, AKeyHitIsTakenOncePerTickAndFromTheFramework) {
    key(13);
    TInputSnapshot in = captureAfterEvents();
    EXPECT_TRUE(in.KeyHit(13));
    EXPECT_FALSE(in.KeyHit(13)) << "a second widget does not get it";
    EXPECT_EQ(KeyHitCounts[13], 0) << "taken from the framework too";
    in = captureAfterEvents();
    EXPECT_FALSE(in.KeyHit(13)) << "nor does the next tick";
}

TEST_F(InputSnapshotTest, AnUntakenHitStaysPendingAndAHitTakenElsewhereIsGone) {
    key(32);
    key(40);
    TInputSnapshot in = captureAfterEvents();
    EXPECT_EQ(GameKeyHit(40), 1); // taken by code that reads the framework directly
    EXPECT_FALSE(in.KeyHit(40)) << "one hit, one reaction";
    in = captureAfterEvents();
    EXPECT_TRUE(in.KeyHit(32)) << "nobody took it in the first tick; it is still pending";
}

TEST_F(InputSnapshotTest, MouseHitsCanBeLookedAtAndAreTakenOnce) {
    push(plat::Event::MouseDown, 0, 1, 10, 10);
    TInputSnapshot in = captureAfterEvents();
    EXPECT_EQ(in.MouseHits(), 1);
    EXPECT_EQ(in.MouseHits(), 1) << "looking takes nothing";
    EXPECT_TRUE(in.MouseHit());
    EXPECT_FALSE(in.MouseHit());
    EXPECT_EQ(in.MouseHits(), 0);
    EXPECT_EQ(Game.Mouse.mh, 0) << "taken from the pointer too";
}

TEST_F(InputSnapshotTest, TypedCharactersAreTakenInOrderAndTheRestStayQueued) {
    for (int c : {int('x'), int('y'), 8})
        hb->pushEvent({.type = plat::Event::Char, .ch = std::uint32_t(c)});
    TInputSnapshot in = captureAfterEvents();
    EXPECT_EQ(in.GetChar(), 'x');
    in = captureAfterEvents();
    EXPECT_EQ(in.Chars, (std::vector<int>{'y', 8}));
    EXPECT_EQ(in.GetChar(), 'y');
    EXPECT_EQ(in.GetChar(), 8);
    EXPECT_EQ(in.GetChar(), 0);
    EXPECT_EQ(GameGetChar(), 0) << "the ring is empty";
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
    EXPECT_EQ(KeyHitCounts[13], 1);
    in.Capture();
    in.Clear();
    EXPECT_FALSE(in.KeyHit(13)) << "cleared: no input and no link";
    EXPECT_EQ(KeyHitCounts[13], 1);
}

TEST_F(InputSnapshotTest, CodesOutsideTheTableAreNeverHitNorHeld) {
    TInputSnapshot in;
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
    for (Case c : {Case{300, 477, true}, Case{499, 526, true}, Case{500, 500, false}, Case{400, 527, false},
                   Case{299, 500, false}, Case{300, 476, false}}) {
        s.MouseX = c.x;
        s.MouseY = c.y;
        EXPECT_EQ(s.PointerIn(300, 477, 200, 50), c.in) << c.x << "," << c.y;
    }
}

} // namespace
