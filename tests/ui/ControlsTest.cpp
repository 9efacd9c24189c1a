// Labels, text input, slider, check box and tool tip, headless.
#include "WidgetFixture.h"
#include "app/TextDraw.h"
#include "ui/CheckBox.h"
#include "ui/Label.h"
#include "ui/Slider.h"
#include "ui/TextInput.h"
#include "ui/ToolTip.h"

namespace {

using ControlsTest = WidgetTest;

// --- labels ---

TEST_F(ControlsTest, LabelWrapsAtLineFeedsAndKeepsTheDrawingState) {
    // The line feed alone makes two lines here. Each label line takes one LineGap of height, so H
    // is the line count times the gap, and the gap starts as the height of the current font.
    auto l = TLabel::CreateSpecial("Hi\nthere, doctor", 400, 100, 1, 500);
    l->PreCalcWordWrap();
    EXPECT_EQ(l->TextArray, (std::vector<std::string>{"Hi", "there, doctor"}));
    const int gap = CurrentImageFont().Height();
    EXPECT_EQ(l->LineGap, gap);
    EXPECT_FLOAT_EQ(l->H, float(2 * gap));
    // SetLineGap works H out again at once, without another PreCalcWordWrap: 2 lines * 30 = 60.
    l->SetLineGap(30);
    EXPECT_FLOAT_EQ(l->H, 60.0f);

    plat::Renderer& r = plat::backend().renderer();
    r.setRecording(true);
    r.setScale(1.0f, 1.0f);
    // Scale stretches the distance between the lines at drawing time. LineGap itself stays 30, and
    // the lines land 30 * 2 = 60 apart.
    l->Scale = 2.0f;
    l->Draw(0, 0, 1);
    std::vector<float> ys;
    for (const plat::DrawRecord& d : r.records())
        if (d.kind == plat::DrawRecord::Text) ys.push_back(d.y);
    ASSERT_EQ(ys.size(), 2u);
    EXPECT_FLOAT_EQ(ys[1] - ys[0], 60.0f); // twice the gap at scale 2
    // Draw changes the renderer's scale, colour and alpha for its own text and must put them back,
    // or whatever is drawn next would come out doubled or tinted.
    EXPECT_FLOAT_EQ(r.state().scaleX, 1.0f);
    EXPECT_EQ(r.state().r, 255);
    EXPECT_FLOAT_EQ(r.state().alpha, 1.0f);

    // An invisible label draws nothing and leaves the state alone.
    r.clearRecords();
    // A colour other than the default 255 shows that an invisible label does not even reset the
    // state. A Draw that returned only after setting white would fail here.
    r.setColor(10, 20, 30);
    l->Visible = 0;
    l->Draw(0, 0, 1);
    EXPECT_TRUE(r.records().empty());
    EXPECT_EQ(r.state().r, 10);
}

TEST_F(ControlsTest, LabelAutoScaleOnlyShrinks) {
    // The first call has to halve the text to make it fit, so Scale becomes 0.5. In the second
    // call the text has four times the room it needs, and Scale still does not go back up to 1.
    auto l = TLabel::CreateSpecial("Sixteen letters!", 0, 0, 0, 0);
    const float w = l->CalcWidth();
    ASSERT_GT(w, 0.0f);
    l->AutoScale(w / 2);
    EXPECT_FLOAT_EQ(l->Scale, 0.5f);
    l->AutoScale(w * 2);
    EXPECT_FLOAT_EQ(l->Scale, 0.5f);
}

// --- text input ---

class TextInputTest : public WidgetTest {
  protected:
    // The base fixture comes first, because it sets up the game state that Init works on. Init
    // also starts the input, so each test begins with an active, empty field at (100, 100).
    void SetUp() override {
        WidgetTest::SetUp();
        field.Init(nullptr, "", 100, 100, nullptr);
    }
    // Types the characters one tick each; the last result.
    int Type(std::initializer_list<int> chars) {
        // All characters wait in one snapshot and each Manage call takes one off it, so as many
        // calls as characters empty it. Only the last result is returned; an answer given by an
        // earlier character is lost, so a key that ends the input belongs at the end.
        int result = 0;
        TInputSnapshot in = Typed(chars);
        for (std::size_t i = 0; i < chars.size(); ++i)
            result = field.Manage(in);
        return result;
    }
    // Each character gets a snapshot of its own. The cast through unsigned char keeps a byte above
    // 127 from turning into a negative code where char is signed.
    int Type(const std::string& ascii) {
        int result = 0;
        for (char c : ascii)
            result = Type({int(static_cast<unsigned char>(c))});
        return result;
    }
    TTextInput field;
};

TEST_F(TextInputTest, KeepsToItsLengthAndBackspaceMakesRoom) {
    EXPECT_TRUE(Game.BlockKeys);
    // Eleven letters go into a field that holds ten by default, so the "k" is dropped.
    Type("abcdefghijk");
    EXPECT_EQ(field.Text, "abcdefghij");
    Type({8});
    EXPECT_EQ(field.Text, "abcdefghi");
    Type("z");
    EXPECT_EQ(field.Text, "abcdefghiz");
    // Ten characters and twelve backspaces: the last two meet an empty field and must change
    // nothing. CurrentChar counts from 1, so it ends at 1 and not at 0.
    for (int i = 0; i < 12; ++i)
        Type({8});
    EXPECT_EQ(field.Text, "");
    EXPECT_EQ(field.CurrentChar, 1);
}

TEST_F(TextInputTest, OneCharacterATick) {
    // The same snapshot goes in twice. The first call removes only the "a" and leaves the "b"
    // queued for the next tick, so fast typing is spread over ticks and not lost.
    TInputSnapshot in = Typed({'a', 'b'});
    field.Manage(in);
    EXPECT_EQ(field.Text, "a");
    field.Manage(in);
    EXPECT_EQ(field.Text, "ab");
}

TEST_F(TextInputTest, RefusedCharactersAndExtendedOnes) {
    field.MakeCharsFileNameSafe();
    // The limit is raised so that a missing character can only mean a refusal, not a full field.
    field.MaxLength = 20;
    Type("a?b\"c/d\\e:f*");
    EXPECT_EQ(field.Text, "abcdef");
    Type({0xE9, 0x20AC}); // é and the euro sign, refused without extended characters
    EXPECT_EQ(field.Text, "abcdef");
    field.AllowExtendedChars = 1;
    Type({0xE9, 0x20AC, 0xD800, 0x110000}); // a surrogate and a code past Unicode are no characters
    EXPECT_EQ(field.Text, "abcdef\xC3\xA9\xE2\x82\xAC");
    // Length counts characters, not bytes: six letters, two bytes of "é" and three of the euro
    // sign make 11 bytes but 8 characters.
    EXPECT_EQ(field.Length(), 8);
    Type({8});
    EXPECT_EQ(field.Text, "abcdef\xC3\xA9"); // the euro sign goes whole
}

// A typed character the field does not take is named for its owner to show, never
// dropped unseen: banned, beyond ASCII without extended characters, or not accepted.
TEST_F(TextInputTest, ARefusedCharacterIsNamedForTheOwner) {
    field.MakeCharsFileNameSafe();
    field.MaxLength = 20;
    // CanTake is asked on top of the field's own rules. It refuses 0xEB even when extended
    // characters are allowed, as the last part of the test shows.
    field.CanTake = [](std::uint32_t c) { return c != 0xEB; }; // no "ë" in the font
    const struct {
        int typed;
        const char* refused;
    } cases[] = {
        {'a', ""}, {':', ":"}, {0xEB, "\xC3\xAB"}, {0xE9, "\xC3\xA9"}, {8, ""}, {0x85, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Cleared before each case, so that a name left by the one before cannot pass for this
        // one's. Backspace and the control code 0x85 are not text and leave it empty.
        field.Refused.clear();
        Type({c.typed});
        EXPECT_EQ(field.Refused, c.refused);
    }
    EXPECT_EQ(field.Text, "") << "the backspace took the one letter taken";
    field.AllowExtendedChars = 1;
    Type({0xE9, 0xEB});
    EXPECT_EQ(field.Text, "\xC3\xA9");
    EXPECT_EQ(field.Refused, "\xC3\xAB");
}

TEST_F(TextInputTest, MultiByteCharactersCountOnceAgainstTheLength) {
    field.AllowExtendedChars = 1;
    field.MaxLength = 3;
    // Each euro sign takes three bytes. A limit counted in bytes would stop after the first one;
    // counted in characters it lets three in, nine bytes in all.
    Type({0x20AC, 0x20AC, 0x20AC, 0x20AC});
    EXPECT_EQ(field.Text, "\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC");
}

TEST_F(TextInputTest, PixelWidthLimitsTheText) {
    // The limit is inclusive: "abc" is exactly as wide as allowed and stays, and the "d" would go
    // past it.
    field.MaxPixelWidth = CurrentImageFont().Width("abc");
    Type("abcd");
    EXPECT_EQ(field.Text, "abc");
}

TEST_F(TextInputTest, EnterAndEscEndTheInput) {
    field.AllowNull = 0;
    // With AllowNull off, a text of blanks counts as empty, so Enter is refused until a visible
    // character is there. The blanks themselves are kept in the text.
    Type("  ");
    EXPECT_EQ(Type({13}), 0); // blank: typing goes on
    EXPECT_EQ(field.Active, 1);
    Type("x");
    EXPECT_EQ(Type({13}), 1);
    EXPECT_EQ(field.Text, "  x");
    EXPECT_EQ(field.Done, 1);
    EXPECT_FALSE(Game.BlockKeys);
    EXPECT_EQ(Type({'y'}), 0); // finished: nothing taken
    EXPECT_EQ(field.Text, "  x");

    // Reset makes the finished field active again but keeps its text, which is why the digits
    // below are added to "  x".
    field.Reset();
    field.AllowNull = 1;
    field.AllowEscToAbort = 0;
    EXPECT_EQ(Type({27}), 0);
    field.AllowEscToAbort = 1;
    // NumbersOnly keeps Esc from ending the input even though AllowEscToAbort is on. It also drops
    // the "a" of "4a2".
    field.NumbersOnly = 1;
    EXPECT_EQ(Type({27}), 0);
    Type("4a2");
    EXPECT_EQ(field.Text, "  x42");
    field.NumbersOnly = 0;
    field.ClearTextOnEscape = 1;
    EXPECT_EQ(Type({27}), -1);
    EXPECT_EQ(field.Text, "");
}

TEST_F(TextInputTest, DrawsTextCursorAndDots) {
    Type("abc");
    // The dots stand for the free places after the cursor: 10 places - 3 letters - 1 cursor = 6
    // dots. A full field has no place left and shows neither cursor nor dots.
    field.DrawDots = 1;
    field.TextShadow = nullptr;
    plat::Renderer& r = plat::backend().renderer();
    r.setRecording(true);
    field.Draw();
    EXPECT_EQ(TextsDrawn(), (std::vector<std::string>{"abc", "_", "......"}));
    Type("defghij");
    r.clearRecords();
    field.Draw();
    EXPECT_EQ(TextsDrawn(), std::vector<std::string>{"abcdefghij"});
    // Sliding with its dialog moves everything.
    r.clearRecords();
    // The offset is added only when drawing: 100 + 7 = 107.
    field.OffsetX = 7;
    field.Draw();
    ASSERT_FALSE(r.records().empty());
    EXPECT_FLOAT_EQ(r.records().front().x, 107.0f);
}

// --- slider and check box ---

TEST_F(ControlsTest, SliderValuesAtBothEndsAndDraggingPastThem) {
    WriteSolidPng(gfx / "bar.png", 200, 20, 0x808080ff);
    WriteSolidPng(gfx / "dot.png", 20, 20, 0xffffffff);
    // The bar starts at x 100 and is 200 wide. With 10 pixels kept free at each end, the middle of
    // the dot travels from 110 to 290, which is 180 pixels for the values 0 to 100. DotX is the
    // dot's left edge, half its width of 20 before the middle, so value 50 gives 200 - 10 = 190.
    auto s = TSlider::CreateSpecial("bar", "dot", 100, 300, 10, "music", 5);
    EXPECT_EQ(s->Value, 50);
    EXPECT_EQ(s->DotX, 100 + 10 + 90 - 10);
    s->SetValue(150);
    EXPECT_EQ(s->Value, 100);
    EXPECT_EQ(s->DotX, 100 + 190 - 10);
    s->SetValue(-5);
    EXPECT_EQ(s->Value, 0);

    struct Drag {
        float x, y;
        int result, value;
    };
    // The order matters, since a miss must leave the value of the drag before it. At x 150 the
    // value is (150 - 110) * 100 / 180 = 22, rounded down. Positions a little past the ends still
    // count and give 0 or 100; 311 and 89 are too far out. The bar covers y 300 to 320, and 296 is
    // still near enough while 294 is not.
    const std::vector<Drag> drags = {
        {200, 310, 1, 50}, {105, 310, 1, 0},  {292, 310, 1, 100}, {305, 310, 1, 100}, {95, 310, 1, 0},
        {150, 294, 0, 0},  {150, 296, 1, 22}, {311, 310, 0, 22},  {150, 325, 0, 22},  {89, 300, 0, 22},
    };
    s->SetValue(0);
    for (const Drag& d : drags) {
        SCOPED_TRACE(std::to_string(d.x) + "," + std::to_string(d.y));
        TInputSnapshot held = Pointer(d.x, d.y, false, true);
        EXPECT_EQ(s->Manage(std::as_const(held)), d.result);
        EXPECT_EQ(s->Value, d.value);
    }
    // With the button up the pointer only hovers: MouseOver is set, but Manage reports nothing.
    TInputSnapshot released = Pointer(250, 310);
    EXPECT_EQ(s->Manage(std::as_const(released)), 0);
    EXPECT_EQ(s->MouseOver, 1);
}

// A click on the track moves the dot there, also a quick one whose press and release
// fall into the same tick (the button is up again when the tick reads it).
TEST_F(ControlsTest, SliderClickOnTheTrackMovesTheDotThere) {
    WriteSolidPng(gfx / "bar.png", 200, 20, 0x808080ff);
    WriteSolidPng(gfx / "dot.png", 20, 20, 0xffffffff);
    auto s = TSlider::CreateSpecial("bar", "dot", 100, 300, 10, "music", 5);
    struct Click {
        float x, y;
        bool held; // still held when the tick reads it
        int result, value;
    };
    // x 146 gives 36 * 100 / 180 = 20 and x 254 gives 144 * 100 / 180 = 80. The last two clicks
    // fall just above and below the reach of the track and leave the 100 in place.
    const std::vector<Click> clicks = {
        {146, 310, false, 1, 20},  {254, 310, true, 1, 80},   {100, 296, false, 1, 0},
        {300, 324, false, 1, 100}, {200, 294, false, 0, 100}, {200, 326, false, 0, 100},
    };
    for (const Click& c : clicks) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        TInputSnapshot in = Pointer(c.x, c.y);
        in.ButtonHits[0] = 1;
        in.ButtonsHeld[0] = c.held;
        EXPECT_EQ(s->Manage(std::as_const(in)), c.result);
        EXPECT_EQ(s->Value, c.value);
        EXPECT_EQ(s->DotX, 100 + 10 + c.value * 180 / 100 - 10);
    }
    // Another button's click is no click on the track.
    TInputSnapshot right = Pointer(146, 310);
    right.ButtonHits[2] = 1;
    EXPECT_EQ(s->Manage(std::as_const(right)), 0);
    EXPECT_EQ(s->Value, 100);
}

TEST_F(ControlsTest, CheckBoxTogglesOnItsBottomRowButNotRightOfIt) {
    WriteSolidPng(menus / "checkbox.png", 30, 30, 0xffffffff);
    WriteSolidPng(menus / "checkboxMO.png", 30, 30, 0xffff00ff);
    WriteSolidPng(menus / "tick.png", 30, 30, 0x00ff00ff);
    // The box starts ticked and covers 30 pixels from (100, 100). Its lower edge belongs to it, so
    // y 130 still toggles, but its right edge does not, so x 130 misses and takes the highlight
    // away.
    auto c = TCheckBox::Create(100, 100, 1, "checkbox", "tick");
    ASSERT_TRUE(c->BoxMOImage);
    TInputSnapshot bottom = Pointer(110, 130, true);
    EXPECT_EQ(c->ManageClick(bottom), 1);
    EXPECT_EQ(c->State, 0);
    TInputSnapshot right = Pointer(130, 110, true);
    EXPECT_EQ(c->ManageClick(right), 0);
    EXPECT_EQ(c->Highlighted, 0);
    // This click ticks the box again and leaves it highlighted, so Draw must show the highlighted
    // picture first and the tick on top of it.
    TInputSnapshot again = Pointer(100, 100, true);
    EXPECT_EQ(c->ManageClick(again), 1);
    EXPECT_EQ(c->State, 1);

    plat::Renderer& r = plat::backend().renderer();
    r.setRecording(true);
    c->Draw();
    auto drawn = ImagesDrawn();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0]->image, c->BoxMOImage->image.get());
    EXPECT_EQ(drawn[1]->image, c->CheckImage->image.get());
}

// --- tool tips ---

class ToolTipTest : public WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // The size of the picture and the pointer height of 20 go into the positions expected
        // below: the tip stands 20 + 5 pixels under the pointer.
        WriteSolidPng(gfx / "tip.png", 150, 60, 0xffffe0ff);
        tip.image = TGameImage::Create(Game.ImagePath + "tip.png", plat::IMG_DEFAULT_FLAGS, 0);
        Game.Mouse.h = 20;
    }
    // n ticks with the pointer at (x, y), over the owner's area or not.
    void Rest(int n, float x, float y, int over = 1) {
        for (int i = 0; i < n; ++i) {
            TInputSnapshot in = Pointer(x, y);
            tip.Collide(over, in);
        }
    }
    TToolTip tip;
};

TEST_F(ToolTipTest, ComesUpAfterItsRestAndFadesInAndOut) {
    Rest(50, 100, 100);
    EXPECT_EQ(tip.Visible, 0);
    Rest(1, 100, 100);
    EXPECT_EQ(tip.Visible, 1);
    EXPECT_FLOAT_EQ(tip.x, 100.0f);
    EXPECT_FLOAT_EQ(tip.y, 125.0f); // below the pointer picture
    // The tick in which the tip comes up is the first of 50 fading steps, so 48 more are one short
    // and the next completes it. The level is compared with a tolerance because it is a sum of
    // small float steps. Fading out takes 25 ticks, half as long.
    Rest(48, 100, 100);
    EXPECT_LT(tip.FadeLevel, 1.0f);
    Rest(1, 100, 100);
    EXPECT_NEAR(tip.FadeLevel, 1.0f, 1e-4);
    Rest(24, 100, 100, 0);
    EXPECT_EQ(tip.Visible, 1);
    EXPECT_EQ(tip.SetText("new"), 0); // refused while it fades
    Rest(1, 100, 100, 0);
    EXPECT_EQ(tip.Visible, 0);
    EXPECT_EQ(tip.SetText("new"), 1);
}

TEST_F(ToolTipTest, StaysAtItsPlaceOrFollowsThePointer) {
    Rest(51, 100, 100);
    Rest(5, 300, 200);
    EXPECT_FLOAT_EQ(tip.x, 100.0f); // fixed once up
    // With the flag off the place is worked out anew in each tick, here 200 + 20 + 5 = 225 for y.
    tip.SetCoordsOnceOnly = 0;
    Rest(1, 300, 200);
    EXPECT_FLOAT_EQ(tip.x, 300.0f);
    EXPECT_FLOAT_EQ(tip.y, 225.0f);
}

TEST_F(ToolTipTest, KeepsOnTheScreenNearItsEdges) {
    // On the right 700 + 150 would pass 800, so x is pulled back to 650. Below, 585 + 60 would
    // pass 600, so the tip goes above the pointer: 560 - 5 - 60 = 495. Pulling it up only as far
    // as needed would put it over the pointer.
    Rest(51, 700, 560);
    EXPECT_FLOAT_EQ(tip.x, 800.0f - 150.0f);
    EXPECT_FLOAT_EQ(tip.y, 560.0f - 5.0f - 60.0f);
}

} // namespace
