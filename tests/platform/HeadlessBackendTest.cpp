// The headless backend: scripted events, the virtual clock, the mixer advanced
// with it, counted frames and the backend slot.
#include <gtest/gtest.h>

#include "platform/Backend.h"

namespace {

using plat::Event;

// The key field keeps its Event default here, so a key event has to be filled in by hand, as the
// first test does.
Event ev(Event::Type t, float x = 0, float y = 0, int button = 0) {
    Event e;
    e.type = t;
    e.x = x;
    e.y = y;
    e.button = button;
    return e;
}

TEST(HeadlessBackend, DeliversTheScriptInOrderAndTracksWhatItSays) {
    auto b = plat::createHeadlessBackend();
    plat::Window& w = b->window();
    std::string error;
    ASSERT_TRUE(w.open(plat::WindowConfig{}, error));
    EXPECT_TRUE(b->headless());
    EXPECT_TRUE(w.hasFocus());
    EXPECT_FALSE(w.isMinimised());

    Event key;
    key.type = Event::KeyDown;
    key.key = 0x41;
    b->pushEvent(key);
    b->pushEvent(ev(Event::MouseDown, 120, 80, 2));
    b->pushEvent(ev(Event::FocusLost));
    b->pushEvent(ev(Event::Minimised));
    b->pushEvent(ev(Event::MouseMove, 400.5f, 300));
    b->pushEvent(ev(Event::MouseUp, 401, 301, 2));
    b->pushEvent(ev(Event::Restored));
    b->pushEvent(ev(Event::FocusGained));

    struct Expect {
        Event::Type type;
        bool focus, minimised;
        float x, y;
        int buttons;
    };
    // Each row is the state wanted just after that event is taken. Events that carry no position
    // leave the pointer where it was: after MouseDown at 120,80 it stays there through FocusLost
    // and Minimised. Losing the focus does not let go of a held button either; the state stays 2
    // until MouseUp makes it 0.
    const Expect steps[] = {
        {Event::KeyDown, true, false, 0, 0, 0},          {Event::MouseDown, true, false, 120, 80, 2},
        {Event::FocusLost, false, false, 120, 80, 2},    {Event::Minimised, false, true, 120, 80, 2},
        {Event::MouseMove, false, true, 400.5f, 300, 2}, {Event::MouseUp, false, true, 401, 301, 0},
        {Event::Restored, false, false, 401, 301, 0},    {Event::FocusGained, true, false, 401, 301, 0},
    };
    for (const Expect& s : steps) {
        Event got;
        // All eight events were queued before the first poll, so the checks below also show that
        // state changes when an event is taken and not when it is pushed. After KeyDown the window
        // still has the focus although FocusLost is already waiting.
        ASSERT_TRUE(w.pollEvent(got));
        EXPECT_EQ(got.type, s.type);
        EXPECT_EQ(w.hasFocus(), s.focus) << got.type;
        EXPECT_EQ(w.isMinimised(), s.minimised) << got.type;
        float x, y;
        int buttons;
        w.pointerState(x, y, buttons);
        EXPECT_FLOAT_EQ(x, s.x) << got.type;
        EXPECT_FLOAT_EQ(y, s.y) << got.type;
        EXPECT_EQ(buttons, s.buttons) << got.type;
    }
    Event none;
    // Eight events went in and eight came out: neither opening the window nor the state changes
    // queued any of their own.
    EXPECT_FALSE(w.pollEvent(none));
}

TEST(HeadlessBackend, WindowReportsSensibleFigures) {
    auto b = plat::createHeadlessBackend();
    plat::Window& w = b->window();
    int dw, dh;
    w.desktopSize(dw, dh);
    EXPECT_GE(dw, plat::kScreenWidth);
    EXPECT_GE(dh, plat::kScreenHeight);
    EXPECT_GT(w.refreshRate(), 0);
    EXPECT_TRUE(w.canFullScreen());
    EXPECT_TRUE(w.setFullScreen(true));
    EXPECT_TRUE(w.isFullScreen());
    w.setVSync(-1);
    EXPECT_EQ(w.vsync(), -1);
    // A missing icon file is reported by the return value and does not stop the test with an
    // exception.
    EXPECT_FALSE(w.setIcon("/nonexistent/icon.png"));

    w.minimise();
    EXPECT_FALSE(w.isMinimised()); // not before its event is taken
    plat::Event e;
    // No pushEvent is needed here, as minimise() queues the Minimised event itself.
    ASSERT_TRUE(w.pollEvent(e));
    EXPECT_EQ(e.type, plat::Event::Minimised);
    EXPECT_TRUE(w.isMinimised());
}

TEST(HeadlessBackend, InstallsItsVirtualClockWhileItLives) {
    {
        // The inner scope destroys the backends before the last check, which looks at the clock in
        // place once they are gone.
        auto b = plat::createHeadlessBackend();
        EXPECT_EQ(&plat::clock(), &b->virtualClock());
        EXPECT_EQ(plat::clock().millis(), 0u);
        b->advance(16.5);
        b->advance(-5); // time never runs backwards
        EXPECT_DOUBLE_EQ(plat::clock().millisPrecise(), 16.5);
        plat::clock().sleep(10);
        // Sleeping moves the virtual time on: 16.5 + 10 is 26.5, which millis() cuts to 26. Had
        // the step of -5 counted, this would be 21.
        EXPECT_EQ(plat::clock().millis(), 26u);

        // Replacing it with a newer backend leaves the newer one's clock in place.
        auto newer = plat::createHeadlessBackend();
        // The older backend goes first, so its cleanup runs while the newer clock is installed and
        // must not disturb it.
        b.reset();
        EXPECT_EQ(&plat::clock(), &newer->virtualClock());
    }
    // A clock can still be had with both backends gone, but it is of another kind, so the cast
    // gives null.
    EXPECT_FALSE(dynamic_cast<plat::VirtualClock*>(&plat::clock()));
}

TEST(HeadlessBackend, AdvanceMovesTheMixerWithTheClock) {
    auto b = plat::createHeadlessBackend();
    auto s = std::make_shared<plat::Sound>();
    s->samples.assign(plat::kMixRate / 10, 1000); // 100 ms of mono
    const plat::VoiceId v = b->mixer().play(s, plat::VoiceParams{});
    ASSERT_NE(v, 0u);
    // 60 of the sound's 100 ms are played here, so the voice is still going; the second step
    // reaches 120 ms and passes its end.
    b->advance(60);
    EXPECT_TRUE(b->mixer().isPlaying(v));
    b->advance(60);
    EXPECT_FALSE(b->mixer().isPlaying(v));
}

TEST(HeadlessBackend, CountsFramesAndReadsBackTheClearColour) {
    auto b = plat::createHeadlessBackend();
    plat::Renderer& r = b->renderer();
    plat::Pixels px;
    px.w = px.h = 4;
    // 4 x 4 pixels of 4 bytes each are 64 bytes, all 255, which is opaque white.
    px.rgba.assign(64, 255);
    auto img = plat::imageFromPixels(px, 0);
    r.clear(10, 20, 30);
    for (int i = 0; i < 50; ++i)
        r.drawImage(*img, float(i), 0);
    r.drawRect(0, 0, 5, 5);
    r.present();
    // The fifty draws of one image share a draw call and the rectangle takes the second, while
    // quads counts each shape: 50 + 1 = 51.
    EXPECT_EQ(r.lastFrameStats().drawCalls, 2);
    EXPECT_EQ(r.lastFrameStats().quads, 51);

    plat::Pixels shot;
    ASSERT_TRUE(r.readFramebuffer(shot));
    EXPECT_EQ(shot.w, plat::kScreenWidth);
    EXPECT_EQ(shot.h, plat::kScreenHeight);
    // The images end at x 53 and y 4 and the rectangle at 5,5, so this pixel shows only the clear
    // colour: 10, 20, 30 is 0x0A141E, with full alpha behind it.
    EXPECT_EQ(shot.get(799, 599), 0x0A141EFFu);
}

TEST(BackendSlot, HoldsTheBackendSetAtStart) {
    // Empties the slot first, so the result does not depend on what ran before in the same
    // process.
    plat::setBackend(nullptr);
    EXPECT_FALSE(plat::hasBackend());
    auto b = plat::createHeadlessBackend();
    // Taken before the move, since b is null afterwards.
    plat::Backend* raw = b.get();
    plat::setBackend(std::move(b));
    EXPECT_TRUE(plat::hasBackend());
    EXPECT_EQ(&plat::backend(), raw);
    plat::setBackend(nullptr);
    EXPECT_FALSE(plat::hasBackend());
}

} // namespace

namespace {

// A picture of a cleared screen, three still boxes and one that may move.
void drawScene(plat::Renderer& r, float movingX) {
    // Everything but movingX is the same on each call, so two calls with equal movingX describe
    // the same frame. A full drawing counts five pieces: the clear, three still boxes and the
    // moving one.
    r.clear(10, 20, 30);
    r.setColor(200, 100, 50);
    for (float x : {40.0f, 400.0f, 700.0f})
        r.drawRect(x, 500, 30, 30);
    r.setColor(0, 255, 0);
    r.drawRect(movingX, 100, 20, 20);
    r.present();
}

// True also when edges coincide. x1 and y1 lie one past the last pixel, so a box 20 wide at 100
// runs from 100 to 120.
bool inside(const plat::PixelRect& in, const plat::PixelRect& r) {
    return in.x0 <= r.x0 && in.y0 <= r.y0 && r.x1 <= in.x1 && r.y1 <= in.y1;
}

} // namespace

TEST(HeadlessBackend, AFrameDrawsNothingWhenNothingChangedAndOnlyThePartThatDid) {
    auto b = plat::createHeadlessBackend();
    plat::Renderer& r = b->renderer();
    drawScene(r, 100);
    ASSERT_EQ(b->lastFrameParts().rects.size(), 1u) << "the first frame is drawn whole";
    EXPECT_EQ(b->lastFrameParts().rects[0], plat::kWholeTarget);
    EXPECT_EQ(b->lastFrameParts().pieces, 5);

    drawScene(r, 100);
    EXPECT_TRUE(b->lastFrameParts().rects.empty());
    EXPECT_EQ(b->lastFrameParts().pieces, 0);

    // The box moves: its old and its new place are drawn (a pixel around each), with the
    // clear under them; the still boxes far away are not.
    drawScene(r, 300);
    const auto& moved = b->lastFrameParts();
    ASSERT_EQ(moved.rects.size(), 2u);
    long area = 0;
    for (const plat::PixelRect& rect : moved.rects)
        area += rect.area();
    // With a pixel around it a 20 x 20 box takes 22 x 22. The limit of 24 x 24 for each place
    // leaves a little room, yet is far below the area of one rectangle spanning both places.
    EXPECT_LE(area, 2L * 24 * 24);
    // The order of the two rectangles is not laid down, so each place is looked for in both.
    const bool oldPlace =
        inside(moved.rects[0], {100, 100, 120, 120}) || inside(moved.rects[1], {100, 100, 120, 120});
    const bool newPlace =
        inside(moved.rects[0], {300, 100, 320, 120}) || inside(moved.rects[1], {300, 100, 320, 120});
    EXPECT_TRUE(oldPlace && newPlace);
    EXPECT_EQ(moved.pieces, 2) << "the clear and the moved box";

    drawScene(r, 300);
    EXPECT_EQ(b->lastFrameParts().pieces, 0);

    // Another clear colour changes every pixel: the whole frame again.
    r.clear(90, 90, 90);
    r.present();
    ASSERT_EQ(b->lastFrameParts().rects.size(), 1u);
    EXPECT_EQ(b->lastFrameParts().rects[0], plat::kWholeTarget);
}

TEST(HeadlessBackend, AChangeThatComesRoundAgainIsCopiedFromItsKeptPartFromItsThirdShowing) {
    auto b = plat::createHeadlessBackend();
    plat::Renderer& r = b->renderer();
    drawScene(r, 100);
    // To and fro between two places: each place's part is kept from its second showing
    // and comes from there from its third, drawing nothing.
    const float places[] = {300, 100, 300, 100, 300, 100};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        drawScene(r, places[i]);
        const auto& parts = b->lastFrameParts();
        ASSERT_EQ(parts.rects.size(), 2u) << "where the box was and where it is";
        // The frame before the loop had the box at 100, so even steps go from 100 to 300 and odd
        // steps back. Steps 0 and 2 draw the first change, and step 4 is its third showing; steps
        // 1, 3 and 5 do the same for the way back.
        EXPECT_EQ(parts.kept, i >= 4);
        EXPECT_EQ(parts.pieces, i >= 4 ? 0 : 2);
    }
    // A place never seen is drawn, and one still moment changes nothing.
    drawScene(r, 500);
    EXPECT_FALSE(b->lastFrameParts().kept);
    EXPECT_EQ(b->lastFrameParts().pieces, 2);
    drawScene(r, 500);
    EXPECT_TRUE(b->lastFrameParts().rects.empty());
    // The kept flag belongs to the last frame alone, and a frame without changes copies nothing.
    EXPECT_FALSE(b->lastFrameParts().kept);
}
