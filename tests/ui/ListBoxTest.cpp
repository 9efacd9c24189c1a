// List box and scroll bar, headless: selection by the keys and the mouse, double clicks,
// locked lines, scrolling by the wheel, the arrows and the dragged slider, and the
// edge cases of an empty list and of a bar with nothing to scroll or no room to move.
#include "ui/ListBox.h"

#include <cmath>
#include <functional>

#include "WidgetFixture.h"
#include "app/Input.h"
#include "ui/ScrollBar.h"

namespace {

constexpr int Up = 38, Down = 40;

class ListBoxTest : public WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        WriteSolidPng(gfx / "slider.png", 20, 30, 0xffd23fff);
        for (const char* n : {"up", "upMO", "down", "downMO", "up_disabled"})
            WriteSolidPng(menus / (std::string(n) + ".png"), 20, 16, 0x3a7bd5ff);
        for (const char* n : {"buttonMO", "buttonclick", "tick"})
            WriteWav(scratch / "sound" / (std::string(n) + ".wav"), 40);
    }

    // `n` items "item 0".., at most `limit` shown, in a box at (100, 100), 200 wide.
    std::unique_ptr<TListBox> Make(int n, int limit) {
        auto l = TListBox::Create(10, 2, 0, 1, 500);
        l->SetCoords(100, 100, 200, 300);
        l->SetupFont(nullptr, TColor::Create(0, 120, 0, 1), nullptr, nullptr, TColor::Create(0, 0, 0, 1));
        l->Limit = limit;
        for (int i = 0; i < n; ++i)
            l->Strings.push_back("item " + std::to_string(i));
        return l;
    }
    // A vertical bar beside the list, its track 150 long, its maximum items - limit.
    static void AttachBar(TListBox& l, int size = 150) {
        auto slider = TGameImage::Create(Game.ImagePath + "slider.png", plat::IMG_DEFAULT_FLAGS, 0);
        l.ScrollBar = TScrollBar::Create(slider, size, double(l.Count() - l.Limit), 320, 120, 1);
        l.ScrollBar->SetArrows("up", "down", 200);
    }
    // The middle of shown line k.
    static TInputSnapshot ClickLine(const TListBox& l, int k) {
        return Pointer(150, l.Box.Y + (float(k) + 0.5f) * float(l.LineHeight), true);
    }
    static void Tick(TListBox& l, TInputSnapshot in) { l.Manage(in); }
    static void TapKey(TListBox& l, int key) {
        Tick(l, Keys({key}));
        Tick(l, Pointer(-100, -100)); // released
    }
    int SoundsPlaying() { return mixer().voiceCount(); }
};

TEST_F(ListBoxTest, ArrowKeysMoveTheSelectionAndScrollToIt) {
    auto l = Make(10, 6);
    TapKey(*l, Up);
    EXPECT_EQ(l->Index, -1) << "Up without a selection does nothing";
    TapKey(*l, Down);
    EXPECT_EQ(l->Index, 0) << "Down without a selection takes the first";
    TapKey(*l, Up);
    EXPECT_EQ(l->Index, 0) << "Up at the first does nothing";
    for (int i = 0; i < 8; ++i)
        TapKey(*l, Down);
    EXPECT_EQ(l->Index, 8);
    EXPECT_EQ(l->Value, "item 8");
    EXPECT_EQ(l->TopIndex, 3);
    for (int i = 0; i < 7; ++i)
        TapKey(*l, Up);
    EXPECT_EQ(l->Index, 1);
    EXPECT_EQ(l->TopIndex, 1);
    TapKey(*l, Down);
    for (int i = 0; i < 9; ++i)
        TapKey(*l, Down);
    EXPECT_EQ(l->Index, 9) << "Down at the last does nothing";

    // Held, the key acts at once, after 400 ms (80 ticks) and then every 100 ms (20 ticks).
    l->SetIndex(0);
    TInputSnapshot held = Pointer(-100, -100);
    held.KeysHeld[Down] = true;
    for (int t = 0; t < 120; ++t)
        Tick(*l, held);
    EXPECT_EQ(l->Index, 3) << "at once, at tick 80 and at tick 100";

    // A tap read from the framework is taken: it moves the selection once, not every tick.
    l->SetIndex(0);
    InputKeyDown(Down);
    InputKeyUp(Down);
    for (int t = 0; t < 200; ++t) {
        TInputSnapshot live;
        live.Capture();
        l->Manage(live);
    }
    EXPECT_EQ(l->Index, 1);
    EXPECT_EQ(GameKeyHit(Down), 0);

    // An empty list takes no key.
    auto empty = Make(0, 6);
    TapKey(*empty, Down);
    TapKey(*empty, Up);
    EXPECT_EQ(empty->Index, -1);
    EXPECT_EQ(empty->Value, "");
}

TEST_F(ListBoxTest, TopIndexStaysWithinTheItems) {
    struct Case {
        int items, limit, asked, top;
    };
    for (const Case& c : {Case{10, 6, 9, 4}, Case{10, 6, -2, 0}, Case{10, 6, 2, 2}, Case{3, 6, 2, 0}}) {
        auto l = Make(c.items, c.limit);
        l->SetTopIndex(c.asked);
        EXPECT_EQ(l->TopIndex, c.top) << c.items << " items, " << c.limit << " shown, asked " << c.asked;
    }
    // Only -1 or an item can be selected.
    auto l = Make(3, 6);
    l->SetIndex(1);
    l->SetIndex(3);
    l->SetIndex(-5);
    EXPECT_EQ(l->Index, 1);
    l->SetIndex(-1);
    EXPECT_EQ(l->Index, -1);
    EXPECT_EQ(l->Value, "");
}

TEST_F(ListBoxTest, AClickSelectsTheLineUnderThePointer) {
    auto l = Make(10, 6);
    l->SetTopIndex(2);
    const float lh = float(l->LineHeight), top = l->Box.Y;
    struct Case {
        const char* where;
        float x, y;
        int index;
    };
    const Case cases[] = {
        {"middle of the first shown line", 150, top + lh / 2, 2},
        {"middle of the third", 150, top + 2.5f * lh, 4},
        {"left edge", 100, top + lh / 2, 2},
        {"border between two lines", 150, top + lh, -1},
        {"top edge", 150, top, -1},
        {"right edge", 300, top + lh / 2, -1},
        {"below the last shown line", 150, top + 6.5f * lh, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        l->ClearIndex();
        TInputSnapshot in = Pointer(c.x, c.y, true);
        l->Manage(in);
        EXPECT_EQ(l->Index, c.index);
        EXPECT_EQ(in.MouseHits(), c.index == -1 ? 1 : 0) << "a click on a line is taken";
        l->DoubleClickCounter = 0;
    }
}

TEST_F(ListBoxTest, ASecondClickOnTheSameLineSoonIsADoubleClick) {
    auto l = Make(10, 6);
    l->SetClickSound(TGameSound::Create(Game.SoundPath + "tick.wav", 0));
    l->SetTopIndex(3);
    Tick(*l, ClickLine(*l, 1));
    EXPECT_EQ(l->Index, 4);
    EXPECT_EQ(SoundsPlaying(), 1);
    mixer().stopAll();
    for (int t = 0; t < 50; ++t)
        Tick(*l, Pointer(-100, -100));
    Tick(*l, ClickLine(*l, 1));
    EXPECT_EQ(l->GetDoubleClicked(), 4) << "a scrolled list reports the item, not the line";
    EXPECT_EQ(l->GetDoubleClicked(), -1) << "once";
    EXPECT_EQ(SoundsPlaying(), 0) << "a double click makes no click sound";

    // A third click soon after is a plain click again; so is a click on another line,
    // and a second click after the double-click time (500 ms, 100 ticks).
    Tick(*l, ClickLine(*l, 1));
    EXPECT_EQ(l->GetDoubleClicked(), -1);
    Tick(*l, ClickLine(*l, 2));
    EXPECT_EQ(l->GetDoubleClicked(), -1);
    EXPECT_EQ(l->Index, 5);
    for (int t = 0; t < 100; ++t)
        Tick(*l, Pointer(-100, -100));
    Tick(*l, ClickLine(*l, 2));
    EXPECT_EQ(l->GetDoubleClicked(), -1);
}

TEST_F(ListBoxTest, LockedLinesAreDrawnInTheirColourAndAShortTableLocksNoMore) {
    auto l = Make(5, 6);
    l->LockedColor = TColor::Create(150, 0, 0, 0.8f);
    l->LockedArray = {0, 1, 1}; // items 3 and 4 are not in the table
    l->SetIndex(2);
    EXPECT_FALSE(l->Locked(0));
    EXPECT_TRUE(l->Locked(1));
    EXPECT_FALSE(l->Locked(3));
    EXPECT_FALSE(l->Locked(4));
    EXPECT_FALSE(l->Locked(-1));
    plat::Renderer& r = plat::backend().renderer();
    r.setRecording(true);
    l->Draw();
    r.setRecording(false);
    std::vector<std::pair<std::string, int>> colours;
    for (const plat::DrawRecord& d : r.records())
        if (d.kind == plat::DrawRecord::Text) colours.emplace_back(d.text, d.state.r);
    // No shadow: one text each, in order: plain, locked, selected (inverse, over its lock), plain.
    ASSERT_EQ(colours.size(), 5u);
    EXPECT_EQ(colours[0], (std::pair<std::string, int>{"item 0", 0}));
    EXPECT_EQ(colours[1], (std::pair<std::string, int>{"item 1", 150}));
    EXPECT_EQ(colours[2], (std::pair<std::string, int>{"item 2", 0}));
    EXPECT_EQ(colours[3], (std::pair<std::string, int>{"item 3", 0}));
    EXPECT_EQ(r.state().r, 255) << "the drawing colour is white again";
}

TEST_F(ListBoxTest, TheWheelScrollsTheListOverItOrItsBar) {
    for (bool withBar : {false, true}) {
        SCOPED_TRACE(withBar ? "with a bar" : "without a bar");
        auto l = Make(10, 6);
        if (withBar) AttachBar(*l);
        TInputSnapshot start = Pointer(150, 150);
        l->Settle(start);
        auto wheel = [&](int z, float x) {
            TInputSnapshot in = Pointer(x, 150);
            in.MouseZ = z;
            l->Manage(in);
        };
        wheel(-2, 150); // two steps toward the player
        EXPECT_EQ(l->TopIndex, 2);
        wheel(-10, 150);
        EXPECT_EQ(l->TopIndex, 4) << "no further than the last page";
        wheel(-12, 600);
        EXPECT_EQ(l->TopIndex, 4) << "the wheel elsewhere does nothing";
        wheel(-11, withBar ? 330 : 150);
        EXPECT_EQ(l->TopIndex, 3);
        wheel(20, 150);
        EXPECT_EQ(l->TopIndex, 0);
        if (withBar) {
            EXPECT_EQ(l->ScrollBar->SliderPosition, 0);
            EXPECT_EQ(l->ScrollBar->Value, 0);
        }
    }
}

TEST_F(ListBoxTest, TheBarsArrowsStepTheListAndTheUpArrowIsDisabledAtTheTop) {
    auto l = Make(10, 6);
    AttachBar(*l);
    TScrollBar& b = *l->ScrollBar;
    TButton* up = b.Menu->FindButton("up");
    TButton* down = b.Menu->FindButton("down");
    EXPECT_FLOAT_EQ(up->y, 120.0f - 16.0f) << "the up arrow ends where the track starts";
    EXPECT_FLOAT_EQ(down->y, 270.0f);
    EXPECT_FLOAT_EQ(up->x, 320.0f);
    EXPECT_EQ(up->Disabled, 1) << "at 0, and it has a disabled picture";
    auto click = [&](TButton* arrow) {
        Tick(*l, Pointer(arrow->x + 5, arrow->y + 5, true));
        Tick(*l, Pointer(-100, -100));
    };
    for (int i = 0; i < 3; ++i)
        click(down);
    EXPECT_EQ(b.Value, 3);
    EXPECT_EQ(l->TopIndex, 3);
    EXPECT_EQ(b.SliderPosition, 90) << "3 of 4 along a free length of 120";
    EXPECT_EQ(up->Disabled, 0);
    click(down);
    click(down);
    EXPECT_EQ(b.Value, 4) << "not beyond the maximum";
    EXPECT_EQ(down->Disabled, 0) << "no disabled picture: it stays enabled";
    click(up);
    EXPECT_EQ(l->TopIndex, 3);

    // Selecting by the keys moves the slider with the list.
    l->SetIndex(0);
    EXPECT_EQ(b.SliderPosition, 0);
    EXPECT_EQ(up->Disabled, 1);
    TapKey(*l, Down);
    EXPECT_EQ(l->TopIndex, 0);
}

TEST_F(ListBoxTest, DraggingTheSliderStopsAtTheEndsAndTheListFollows) {
    auto l = Make(10, 6);
    AttachBar(*l);
    TScrollBar& b = *l->ScrollBar;
    auto drag = [&](float y, bool press = false) {
        TInputSnapshot in = Pointer(330, y, press, true);
        l->Manage(in);
    };
    drag(130, true); // grabbed 10 pixels into the slider
    EXPECT_EQ(b.SliderSelected, 1);
    EXPECT_EQ(b.SliderOffset, 10);
    drag(200);
    EXPECT_EQ(b.SliderPosition, 70);
    EXPECT_EQ(b.Value, 2) << "70 of 120 is 2.33";
    drag(900);
    EXPECT_EQ(b.SliderPosition, 120);
    EXPECT_EQ(b.Value, 4);
    EXPECT_EQ(l->TopIndex, 4);
    drag(-500);
    EXPECT_EQ(b.SliderPosition, 0);
    drag(190); // 60 of 120: 2.0
    EXPECT_EQ(b.Value, 2);
    EXPECT_EQ(l->TopIndex, 2);
    Tick(*l, Pointer(330, 190));
    EXPECT_EQ(b.SliderSelected, 0) << "let go";
    // A press beside the slider does not grab it.
    drag(300, true);
    EXPECT_EQ(b.SliderSelected, 0);
}

TEST_F(ListBoxTest, ABarWithNothingToScrollOrNoRoomStaysAtTheStart) {
    struct Case {
        const char* what;
        int items, size;
    };
    for (const Case& c : {Case{"as many items as lines", 6, 150}, Case{"fewer items", 3, 150},
                          Case{"a track no longer than the slider", 10, 30}}) {
        SCOPED_TRACE(c.what);
        auto l = Make(c.items, 6);
        AttachBar(*l, c.size);
        TScrollBar& b = *l->ScrollBar;
        EXPECT_GE(b.ValueMax, 0.0);
        for (float y : {135.0f, 900.0f, -50.0f}) {
            TInputSnapshot in = Pointer(330, y, y == 135.0f, true);
            l->Manage(in);
            EXPECT_EQ(b.SliderPosition, 0);
            EXPECT_FALSE(std::isnan(b.ValuePrecise));
        }
        if (c.items <= 6) {
            EXPECT_EQ(b.Value, 0);
        }
        // Keys still scroll a list whose bar has no room to move.
        l->SetIndex(c.items - 1);
        Tick(*l, Pointer(-100, -100));
        EXPECT_EQ(l->TopIndex, std::max(0, c.items - 6));
    }
}

} // namespace
