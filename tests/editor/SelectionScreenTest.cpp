// The picker: which cell a point falls on, choosing and leaving; and the clickable labels.
#include <gtest/gtest.h>

#include "editor/EditorFixture.h"
#include "editor/InteractiveLabel.h"
#include "editor/SelectionScreen.h"
#include "support/ResourcesSupport.h"

namespace {

class SelectionTest : public screentest::ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        editortest::WritePickerPictures();
        picker.Destination = &back;
        Fill();
    }
    // As the editor fills it before each visit (leaving drops the cells), laid out on the
    // 800 by 600 screen in rows of 8 cells.
    void Fill() {
        picker.Init();
        picker.CellWidth = picker.CellHeight = 48;
        picker.GridX = 208;
        picker.GridY = 228;
        picker.ButtonY = 500;
        picker.CellListAdd(nullptr, -1, 0); // "none"
        for (int v = 1; v <= 9; ++v)
            picker.CellListAdd(nullptr, v, v - 1);
    }
    void TearDown() override {
        if (Game.CurrentTScreen == &picker) picker.Kill();
        for (TScreen** s : {&Game.CurrentTScreen, &Game.LastTScreen, &Game.DestinationTScreen})
            if (*s == &picker || *s == &back) *s = nullptr;
        ScreenTest::TearDown();
    }
    void Key(int code) const {
        plat::Event ev;
        ev.type = plat::Event::KeyDown;
        ev.key = code;
        headless->pushEvent(ev);
        ev.type = plat::Event::KeyUp;
        headless->pushEvent(ev);
    }
    void Click(float x, float y) const {
        host.Push(plat::Event::MouseMove, 0, x, y);
        host.Push(plat::Event::MouseDown, 1, x, y);
        host.Push(plat::Event::MouseUp, 1, x, y);
        host.Tick();
    }

    TSelectionScreen picker{testsupport::TestResources()};
    testsupport::TDestination back{"editor"};
    testsupport::TGameScreenHost host{[this] { return headless; }};
};

TEST_F(SelectionTest, CellUnderThePointer) {
    struct Case {
        int x, y, cell;
    };
    for (const Case& c : {Case{208, 228, 0}, Case{255, 275, 0}, Case{256, 228, 1}, Case{591, 228, 7},
                          Case{208, 276, 8}, Case{300, 300, 9},
                          // left of, above, right of the last column; past the short last row; below it
                          Case{207, 228, -1}, Case{208, 227, -1}, Case{592, 228, -1}, Case{304, 276, -1},
                          Case{208, 324, -1}}) {
        EXPECT_EQ(picker.CellAt(c.x, c.y), c.cell) << c.x << "," << c.y;
    }
}

TEST_F(SelectionTest, AClickOnACellChoosesItsValueAndReturnsAtOnce) {
    struct Case {
        float x, y;
        int value;
    };
    // The "none" cell answers -1 like any other cell.
    for (const Case& c : {Case{240.0f, 250.0f, -1}, Case{290.0f, 300.0f, 9}, Case{400.0f, 240.0f, 4}}) {
        Fill();
        host.Enter(picker);
        ASSERT_EQ(Game.CurrentTScreen, &picker);
        Click(c.x, c.y);
        EXPECT_EQ(picker.SelectedValue, c.value) << c.value;
        EXPECT_FALSE(picker.Cancelled);
        host.Tick();
        EXPECT_EQ(Game.CurrentTScreen, &back) << "the way back takes no fade";
    }
}

TEST_F(SelectionTest, ClicksBesideTheCellsChooseNothing) {
    host.Enter(picker);
    for (const auto& [x, y] :
         {std::pair{100.0f, 250.0f}, std::pair{350.0f, 300.0f}, std::pair{240.0f, 400.0f}}) {
        Click(x, y);
        EXPECT_EQ(picker.SelectedValue, 0);
        EXPECT_EQ(Game.CurrentTScreen, &picker);
    }
}

TEST_F(SelectionTest, EscAndTheCancelButtonLeaveWithoutAChoice) {
    for (const bool esc : {true, false}) {
        Fill();
        host.Enter(picker);
        if (esc) {
            Key(27);
            host.Tick();
        } else {
            // The cancel button sits centred at ButtonY.
            host.Push(plat::Event::MouseMove, 0, 400.0f, 520.0f);
            host.Tick();
            Click(400.0f, 520.0f);
        }
        host.Tick();
        EXPECT_TRUE(picker.Cancelled) << esc;
        EXPECT_EQ(picker.SelectedValue, 0) << esc;
        EXPECT_EQ(Game.CurrentTScreen, &back) << esc;
    }
}

TEST(InteractiveLabel, HitAreaHighlightAndClick) {
    auto label = TInteractiveLabel::Create(100, 50);
    label->Text = "Save (F2)"; // 9 characters of 6 pixels, 12 high
    struct Case {
        int x, y;
        bool press;
        int clicked, highlighted;
    };
    for (const Case& c : {Case{99, 49, false, 0, 1}, Case{154, 60, false, 0, 1}, Case{155, 50, false, 0, 0},
                          Case{98, 50, false, 0, 0}, Case{100, 61, false, 0, 0}, Case{100, 48, false, 0, 0},
                          // the tick of the press reports the click instead of lighting up
                          Case{120, 55, true, 1, 0}, Case{300, 55, true, 0, 0}}) {
        label->Highlighted = 0;
        EXPECT_EQ(label->Manage(c.x, c.y, c.press), c.clicked) << c.x << "," << c.y;
        EXPECT_EQ(label->Highlighted, c.highlighted) << c.x << "," << c.y;
    }
    // An empty label still has a hit area two borders wide.
    label->Text.clear();
    EXPECT_TRUE(label->Contains(99, 50));
    EXPECT_TRUE(label->Contains(100, 50));
    EXPECT_FALSE(label->Contains(101, 50));
}

} // namespace
