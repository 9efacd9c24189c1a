// Buttons and menus: hit boxes, disabled buttons, OK buttons, overlapping buttons, the
// pressed picture's time, growth, the pictures drawn, and a menu's layout and answers.
#include "ui/Button.h"

#include <functional>

#include "WidgetFixture.h"
#include "ui/Menu.h"

namespace {

// Writes the solid 100 by 40 pictures that the button and menu tests load by name, so the expected
// coordinates follow from that one size.
class ButtonTest : public WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        WriteSolidPng(gfx / "btn.png", 100, 40, 0x3070c0ff);
        WriteSolidPng(gfx / "btnMO.png", 100, 40, 0x60a0f0ff);
        WriteSolidPng(gfx / "btn_down.png", 100, 40, 0x204080ff);
        WriteSolidPng(gfx / "btn_disabled.png", 100, 40, 0x808080ff);
        // Only "c" gets a "_down" file, which lets the menu test compare a button that has a
        // pressed picture with one that has none.
        for (const char* n : {"a", "aMO", "b", "bMO", "c", "cMO", "c_down"})
            WriteSolidPng(menus / (std::string(n) + ".png"), 100, 40, 0xc0c040ff);
    }

    // A button at (200, 100), 100 by 40.
    static std::unique_ptr<TButton> Make() {
        auto b = TButton::CreateSpecial("btn", "btnMO", "", "");
        b->x = 200;
        b->y = 100;
        return b;
    }
};

// One row of the table: setup changes a fresh button and may be empty, input builds the tick's
// snapshot, and the last two fields are the values expected after one Manage.
struct Case {
    const char* what;
    std::function<void(TButton&)> setup;
    std::function<TInputSnapshot()> input;
    int clicked, mouseOver;
};

TEST_F(ButtonTest, ClicksAndHoversByCase) {
    // The box includes its left and top edges and excludes its right and bottom ones: x 200 to
    // 299, y 100 to 139. A key press on an OK button reports MouseOver as well as Clicked,
    // although the pointer is not used.
    const std::vector<Case> cases = {
        {"top-left corner is inside", {}, [] { return Pointer(200, 100, true); }, 1, 1},
        {"last pixel inside", {}, [] { return Pointer(299, 139, true); }, 1, 1},
        {"right edge is outside", {}, [] { return Pointer(300, 120, true); }, 0, 0},
        {"bottom edge is outside", {}, [] { return Pointer(250, 140, true); }, 0, 0},
        {"left of the box", {}, [] { return Pointer(199, 120, true); }, 0, 0},
        {"hover without a press", {}, [] { return Pointer(250, 120); }, 0, 1},
        {"disabled still clicks by default", [](TButton& b) { b.Disabled = 1; },
         [] { return Pointer(250, 120, true); }, 1, 1},
        {"disabled and inert", [](TButton& b) { b.Disabled = 1, b.ClickDisabled = 0; },
         [] { return Pointer(250, 120, true); }, 0, 0},
        {"inactive", [](TButton& b) { b.Active = 0; }, [] { return Pointer(250, 120, true); }, 0, 0},
        {"Enter on an OK button", [](TButton& b) { b.OKButton = 1; }, [] { return Keys({13}); }, 1, 1},
        {"Space on an OK button", [](TButton& b) { b.OKButton = 1; }, [] { return Keys({32}); }, 1, 1},
        {"Space refused", [](TButton& b) { b.OKButton = 1, b.OKButtonUseSpace = 0; },
         [] { return Keys({32}); }, 0, 0},
        {"Enter on a plain button", {}, [] { return Keys({13}); }, 0, 0},
        {"hover refused by the owner", [](TButton& b) { b.MouseOverUserFunction = [] { return 1; }; },
         [] { return Pointer(250, 120, true); }, 0, 0},
        {"offset moves the box", [](TButton& b) { b.offx = 50; }, [] { return Pointer(340, 120, true); }, 1,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto b = Make();
        // An empty std::function throws when called, so rows without a setup must be skipped here.
        if (c.setup) c.setup(*b);
        // The snapshot is made anew for each row because Manage takes presses out of the one it is
        // given.
        TInputSnapshot in = c.input();
        b->Manage(in);
        EXPECT_EQ(b->Clicked, c.clicked);
        EXPECT_EQ(b->MouseOver, c.mouseOver);
        if (c.clicked == 1 && in.ButtonHits[0] == 0 && in.MouseHits() == 0) {
            // The key or the click was taken: nothing else sees it.
            EXPECT_FALSE(in.KeyHit(13));
            EXPECT_FALSE(in.KeyHit(32));
        }
    }
}

TEST_F(ButtonTest, OnlyTheFirstOfTwoOverlappingButtonsGetsTheClick) {
    auto first = Make(), second = Make();
    // The boxes now span 200 to 299 and 250 to 349, so the pointer at 260 is inside both.
    second->x = 250;
    TInputSnapshot in = Pointer(260, 120, true);
    // Both buttons share one snapshot, so the order of the Manage calls decides who wins: the
    // first takes the press out. The pointer position stays, which is why the second still reports
    // a hover.
    first->Manage(in);
    second->Manage(in);
    EXPECT_EQ(first->Clicked, 1);
    EXPECT_EQ(second->Clicked, 0);
    EXPECT_EQ(second->MouseOver, 1);
    // The next tick without a press: neither is clicked any more.
    TInputSnapshot quiet = Pointer(260, 120);
    first->Manage(quiet);
    EXPECT_EQ(first->Clicked, 0);
}

// The counter starts at 10 and drops by one per Manage, the clicking tick included. While it is
// above zero, further presses are ignored unless ClickWhenDown is set.
TEST_F(ButtonTest, PressedPictureShowsForItsTimeAndBlocksClicksMeanwhile) {
    auto b = Make();
    b->LoadMouseClick("btn_down", 50); // 10 ticks at 200 a second
    EXPECT_FLOAT_EQ(b->MouseClickDuration, 10.0f);
    TInputSnapshot in = Pointer(250, 120, true);
    b->Manage(in);
    ASSERT_EQ(b->Clicked, 1);
    EXPECT_FLOAT_EQ(b->MouseClickCounter, 9.0f); // this tick already counts

    plat::Renderer& r = plat::backend().renderer();
    r.setRecording(true);
    b->Draw();
    ASSERT_FALSE(ImagesDrawn().empty());
    EXPECT_EQ(ImagesDrawn().back()->image, b->ImageMouseClick->image.get());

    // These eight ticks take the counter from 9 to 1, each with a new press that must be refused.
    for (int i = 0; i < 8; ++i) {
        TInputSnapshot again = Pointer(250, 120, true);
        b->Manage(again);
        EXPECT_EQ(b->Clicked, 0) << "tick " << i;
    }
    // The last blocked tick carries no press; it only brings the counter to 0, so the press after
    // it is the first that can count.
    TInputSnapshot wait = Pointer(250, 120);
    b->Manage(wait);
    EXPECT_FLOAT_EQ(b->MouseClickCounter, 0.0f);
    TInputSnapshot later = Pointer(250, 120, true);
    b->Manage(later);
    EXPECT_EQ(b->Clicked, 1);

    // With ClickWhenDown, a click during the pressed picture counts.
    auto d = Make();
    d->LoadMouseClick("btn_down", 50);
    d->ClickWhenDown = 1;
    TInputSnapshot one = Pointer(250, 120, true), two = Pointer(250, 120, true);
    d->Manage(one);
    // Clicked is worked out afresh by each Manage, so a 1 here comes from the second press and is
    // not left over from the first.
    d->Manage(two);
    EXPECT_EQ(d->Clicked, 1);
}

TEST_F(ButtonTest, PicturesDrawnForEachState) {
    plat::Renderer& r = plat::backend().renderer();
    r.setRecording(true);
    // Returns the last picture drawn by one Draw, or null if none was drawn. Records are cleared
    // first, so an earlier state's picture cannot be mistaken for this one's.
    auto drawnAfter = [&](TButton& b) {
        r.clearRecords();
        b.Draw();
        auto d = ImagesDrawn();
        return d.empty() ? nullptr : d.back()->image;
    };
    auto b = Make();
    EXPECT_EQ(drawnAfter(*b), b->image->image.get());
    b->MouseOver = 1;
    EXPECT_EQ(drawnAfter(*b), b->ImageMouseOver->image.get());
    // The hover is taken back so that the next checks depend on Disabled alone.
    b->MouseOver = 0;
    // Disabled without a disabled picture: the normal one, and no file is asked for.
    b->Disabled = 1;
    EXPECT_EQ(drawnAfter(*b), b->image->image.get());
    EXPECT_FALSE(b->ImageDisabled);
    b->LoadDisabled("btn_disabled");
    EXPECT_EQ(drawnAfter(*b), b->ImageDisabled->image.get());
    b->Active = 0;
    EXPECT_EQ(drawnAfter(*b), nullptr);
    // AlwaysDraw overrides Active for drawing: the button is still inactive here and yet appears.
    b->AlwaysDraw = 1;
    EXPECT_NE(drawnAfter(*b), nullptr);
    // Drawing leaves the state as it found it.
    EXPECT_FLOAT_EQ(r.state().scaleX, 1.0f);
    EXPECT_FLOAT_EQ(r.state().alpha, 1.0f);
}

TEST_F(ButtonTest, GrowsOnHoverAndShrinksBack) {
    auto b = Make();
    // The arguments are the largest scale, the growth per tick and the shrinkage per tick. Three
    // hover ticks give 1.03, 1.06 and 1.09; the fourth would give 1.12 and is held at 1.1.
    b->SetupScaleOnMO(1.1f, 0.03f, 0.01f);
    for (int i = 0; i < 3; ++i) {
        TInputSnapshot in = Pointer(250, 120);
        b->Manage(in);
    }
    EXPECT_LT(b->ScaleOnMO, 1.1f);
    TInputSnapshot in = Pointer(250, 120);
    b->Manage(in);
    EXPECT_FLOAT_EQ(b->ScaleOnMO, 1.1f);
    TInputSnapshot away = Pointer(0, 0);
    b->Manage(away);
    EXPECT_NEAR(b->ScaleOnMO, 1.09f, 1e-5);
    // Ten steps of 0.01 are enough to get from 1.1 to 1, so the surplus ticks check that the scale
    // does not fall below 1.
    for (int i = 0; i < 20; ++i)
        b->Manage(away);
    EXPECT_FLOAT_EQ(b->ScaleOnMO, 1.0f);
}

TEST_F(ButtonTest, MovingTakesTheCaptionAlong) {
    auto b = Make();
    b->SetupCaption("Menu", nullptr, TColor::Create(235, 235, 235, 1), nullptr, nullptr, nullptr);
    // The caption sits at the button's centre: 200 + 50 and 100 + 20. After MoveTo(10, 20) the
    // same half sizes give 60 and 40.
    EXPECT_FLOAT_EQ(b->Caption->X, 250.0f);
    EXPECT_FLOAT_EQ(b->Caption->Y, 120.0f);
    b->MoveTo(10, 20);
    EXPECT_FLOAT_EQ(b->Caption->X, 60.0f);
    EXPECT_FLOAT_EQ(b->Caption->Y, 40.0f);
    plat::Renderer& r = plat::backend().renderer();
    r.setRecording(true);
    b->Draw();
    EXPECT_EQ(TextsDrawn(), std::vector<std::string>{"Menu"});
}

// --- menus ---

TEST_F(ButtonTest, MenuStacksButtonsAndMeasuresItself) {
    TMenu m;
    // The first button goes at y = 100 with a gap of 10 below each, so 40-high buttons start 50
    // apart. The menu's height is 3 * 40 + 2 * 10 = 140, with no gap after the last.
    m.Init("", "", 0, 100, 10);
    m.AddQuick("a", "");
    m.AddQuick("b", "Second");
    m.AddQuickAuto("c", "");
    ASSERT_EQ(m.Buttons.size(), 3u);
    EXPECT_FLOAT_EQ(m.Buttons[0]->y, 100.0f);
    EXPECT_FLOAT_EQ(m.Buttons[1]->y, 150.0f);
    EXPECT_FLOAT_EQ(m.Buttons[2]->y, 200.0f);
    // (800 - 100) / 2 = 350.
    EXPECT_FLOAT_EQ(m.Buttons[0]->x, 350.0f); // centred on the screen
    EXPECT_EQ(m.h, 140);
    // Names match without regard to case. A button with a caption is found by it, and "a", which
    // was given none, by its picture name.
    EXPECT_EQ(m.FindButton("second"), m.Buttons[1].get());
    EXPECT_EQ(m.FindButton("A"), m.Buttons[0].get());
    // "c" has a pressed picture, "a" none.
    EXPECT_TRUE(m.Buttons[2]->ImageMouseClick);
    EXPECT_FLOAT_EQ(m.Buttons[2]->MouseClickDuration, 40.0f);
    EXPECT_FALSE(m.Buttons[0]->ImageMouseClick);
    EXPECT_FLOAT_EQ(m.Buttons[0]->MouseClickDuration, 0.0f);

    // The row is 3 * 100 + 2 * 20 = 340 wide and centred on the screen both ways: it starts at
    // (800 - 340) / 2 = 230, the next button is 120 further on, and y is (600 - 40) / 2 = 280.
    m.MakeRow(20);
    EXPECT_EQ(m.CalcWidth(), 340);
    EXPECT_FLOAT_EQ(m.Buttons[0]->x, 230.0f);
    EXPECT_FLOAT_EQ(m.Buttons[1]->x, 350.0f);
    EXPECT_FLOAT_EQ(m.Buttons[0]->y, 280.0f);

    TMenu empty;
    // With no buttons the width is this negative marker, not 0, so code that uses the result for
    // layout must allow for it.
    EXPECT_EQ(empty.CalcWidth(), -20000);
}

TEST_F(ButtonTest, MenuAnswersAClickOnceAndIgnoresTheMouseDuringAFade) {
    TMenu m;
    m.Init("", "", 0, 100, 10);
    m.AddQuick("a", "Play");
    m.AddQuick("b", "");
    TInputSnapshot in = Pointer(400, 110, true);
    in.ButtonHits[1] = 1; // a second button pressed in the same tick
    m.Manage(in);
    // Asking takes the answer: the first call returns 1 and clears it, so the same name in other
    // letters then gets 0. A caller has to keep the result if it needs it twice. MouseOver can be
    // asked repeatedly.
    EXPECT_EQ(m.Clicked("play"), 1);
    EXPECT_EQ(m.Clicked("PLAY"), 0);
    EXPECT_EQ(m.Clicked("b"), 0);
    EXPECT_EQ(m.MouseOver("Play"), 1);
    EXPECT_EQ(m.MouseOver("Play"), 1);

    Game.GameFade.Active = true;
    m.Buttons[1]->SetFixedGlowOnMO(0.3f, 0.01f, 0);
    m.Buttons[1]->SetGlow(TGlowMode::Fade, 0.3f, 0.01f, 0, 0.3f);
    // Button "b" covers y 150 to 189, so without the fade this press would click it.
    TInputSnapshot during = Pointer(400, 160, true);
    EXPECT_EQ(m.Manage(during, 0, 0), 0);
    EXPECT_EQ(m.Buttons[1]->Clicked, 0);
    EXPECT_NEAR(m.Buttons[1]->Glow, 0.29f, 1e-5); // a lit glow keeps fading
    EXPECT_EQ(during.MouseHits(), 1);             // the click is left alone
    // Game is shared beyond this test, so the fade flag must not stay set. The checks above are
    // EXPECTs, which do not return early, so a failed one still reaches this line.
    Game.GameFade.Active = false;
}

} // namespace
