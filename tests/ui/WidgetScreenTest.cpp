// The screen base: it captures the tick's input for its widgets, manages and draws
// them in order over its background, settles them as it starts and drops them on Kill.
#include "ui/WidgetScreen.h"

#include <string>
#include <vector>

#include "app/Input.h"
#include "app/SpineFixture.h"

namespace {

// A widget that writes down what it was asked, and takes a click inside its box.
class Probe : public TWidget {
  public:
    // The log is held by reference and shared between probes, so that one list shows the order of
    // calls across widgets. It has to outlive them.
    Probe(std::vector<std::string>& log, std::string name, int left)
        : log(log), name(std::move(name)), left(left) {}

    void Manage(TInputSnapshot& input) override {
        seenX = input.MouseX;
        // MouseHit uses the click up, so it is asked last: a probe away from the pointer leaves
        // the click for the next one.
        if (input.PointerIn(float(left), 0, 100, 100) && input.MouseHit()) ++clicks;
        log.push_back(name + ".manage");
    }
    void Settle(TInputSnapshot& input) override {
        // Notes where the pointer is without asking for the click, so a click that survived the
        // start would still show up in Manage.
        over = input.PointerIn(float(left), 0, 100, 100);
        log.push_back(name + ".settle");
    }
    int Draw() override {
        log.push_back(name + ".draw");
        if (plat::hasBackend()) plat::backend().renderer().drawRect(float(left), 0, 100, 100);
        return 0;
    }
    void Kill() override { log.push_back(name + ".kill"); }

    std::vector<std::string>& log;
    std::string name;
    int left;
    int seenX = -1, clicks = 0;
    bool over = false;
};

class WidgetScreenTest : public SpineTest {
  protected:
    void SetUp() override {
        SpineTest::SetUp();
        // The screen owns the probes; a and b are for looking inside them and are not valid after
        // Kill.
        a = &screen.AddWidget(std::make_unique<Probe>(log, "a", 0));
        b = &screen.AddWidget(std::make_unique<Probe>(log, "b", 50)); // overlaps a from x 50 to 99
    }
    // Declared before the screen and so destroyed after it, as the probes refer to it.
    std::vector<std::string> log;
    TWidgetScreen screen;
    Probe* a = nullptr;
    Probe* b = nullptr;
};

// The press at x 70 lies in both boxes, 0 to 99 and 50 to 149, so only the order decides who gets
// it.
TEST_F(WidgetScreenTest, EachTickTheWidgetsReadTheCapturedInputInOrder) {
    screen.PreStart();
    // Starting has already logged the two settle calls, which are not wanted in the comparison
    // below.
    log.clear();
    push(plat::Event::MouseMove, 0, 0, 70, 20);
    push(plat::Event::MouseDown, 0, 1, 70, 20);
    tick();
    EXPECT_EQ(log, (std::vector<std::string>{"a.manage", "b.manage"}));
    EXPECT_EQ(a->seenX, 70);
    EXPECT_EQ(b->seenX, 70);
    EXPECT_EQ(a->clicks, 1) << "the first widget takes the click";
    EXPECT_EQ(b->clicks, 0) << "so the one under it does not get it too";

    // The pointer moves to where only b lies, with no new press: a click left over from the last
    // tick would be counted by b here.
    push(plat::Event::MouseMove, 0, 0, 120, 20);
    tick();
    EXPECT_EQ(b->seenX, 120) << "the next tick's pointer";
    EXPECT_EQ(b->clicks, 0) << "a click counts in its own tick only";
}

TEST_F(WidgetScreenTest, StartingSettlesTheWidgetsAndForgetsTheInput) {
    push(plat::Event::MouseMove, 0, 0, 120, 20);
    push(plat::Event::MouseDown, 0, 1, 120, 20);
    // Takes the queued events in before the start, so that there really is a click to forget.
    Game.DoPeekEvent();
    screen.PreStart();
    EXPECT_EQ(log, (std::vector<std::string>{"a.settle", "b.settle"}));
    EXPECT_FALSE(a->over);
    EXPECT_TRUE(b->over);
    EXPECT_EQ(Game.CurrentTScreen, &screen);
    EXPECT_EQ(Game.Mouse.mh, 0) << "the click made before the start is forgotten";
    tick();
    EXPECT_EQ(b->clicks, 0);
}

TEST_F(WidgetScreenTest, DrawsBackgroundThenWidgetsAndClearsWithoutOne) {
    plat::Renderer& r = plat::backend().renderer();
    r.setRecording(true);
    screen.Draw();
    // One clear and one rectangle for each probe; records 1 and 2 are told apart by their left
    // edges, 0 and 50.
    ASSERT_EQ(r.records().size(), 3u);
    EXPECT_EQ(r.records()[0].kind, plat::DrawRecord::Clear) << "no background: black";
    EXPECT_EQ(r.records()[1].x, 0.0f);
    EXPECT_EQ(r.records()[2].x, 50.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"a.draw", "b.draw"}));

    screen.Image = plat::createImage(800, 600, 0);
    r.clearRecords();
    screen.Draw();
    // Still three, since the picture replaces the clear and does not add to it.
    ASSERT_EQ(r.records().size(), 3u);
    EXPECT_EQ(r.records()[0].image, screen.Image.get());
}

TEST_F(WidgetScreenTest, KillDropsEveryWidgetAfterKillingIt) {
    screen.Image = plat::createImage(8, 8, 0);
    screen.Kill();
    EXPECT_EQ(log, (std::vector<std::string>{"a.kill", "b.kill"}));
    EXPECT_EQ(screen.WidgetCount(), 0u);
    EXPECT_FALSE(screen.Image);
    // Empties the log of the kill lines, so that any later call to a probe would stand out.
    log.clear();
    tick();
    screen.Draw();
    EXPECT_TRUE(log.empty());
}

} // namespace
