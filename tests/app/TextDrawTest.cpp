// Image-font text placement, the drop shadow and word wrap.
#include "app/TextDraw.h"

#include "TextTestUtil.h"
#include "app/BitmapFont.h"
#include "platform/Backend.h"

namespace {

using Lines = std::vector<std::string>;

// Records what is drawn instead of showing it, so tests can check position, colour and blend of
// each text.
class TextDraw : public ::testing::Test {
  protected:
    void SetUp() override {
        auto backend = plat::createHeadlessBackend();
        // The pointer is taken before ownership of the backend moves; the move does not relocate
        // the backend, so it stays valid.
        renderer = &backend->renderer();
        plat::setBackend(std::move(backend));
        renderer->setRecording(true);
        // Font, shadow and alpha are shared by all text drawing, so each test sets them back or it
        // would depend on the one before.
        SelectImageFont(nullptr);
        SetTextShadow(1.0f, 1.0f, 0.5f);
        TextAlpha = 1.0f;
    }
    std::vector<plat::DrawRecord> texts() const {
        std::vector<plat::DrawRecord> out;
        for (const auto& r : renderer->records())
            if (r.kind == plat::DrawRecord::Text) out.push_back(r);
        return out;
    }
    plat::Renderer* renderer = nullptr;
};

} // namespace

// The built-in font advances 6 pixels for every character from the blank on.
TEST(WordWrap, BreaksAtBlanksToFitTheWidth) {
    // A line may fill the width exactly: "one two six" is 11 characters or 66 pixels and fits in
    // 66, but in 50 only "one two" with 42 does. Scale 2 doubles that to 84, which fits in 90 but
    // not in 80.
    struct Case {
        const char* name;
        Lines in;
        int width;
        float scale;
        Lines out;
    } cases[] = {
        {"three words, room for two", {"one two six"}, 50, 1, {"one two", "six"}},
        {"everything fits", {"one two six"}, 66, 1, {"one two six"}},
        {"empty line stays empty", {""}, 50, 1, {""}},
        {"a word wider than the width stays whole", {"abcdefghij"}, 30, 1, {"abcdefghij"}},
        {"a wide word in the middle", {"a abcdefghij b"}, 30, 1, {"a", "abcdefghij", "b"}},
        {"two blanks become one", {"a  b"}, 50, 1, {"a b"}},
        {"three blanks end the line's words", {"a   b c"}, 50, 1, {"a"}},
        {"a leading blank stays", {" ab cd"}, 100, 1, {" ab cd"}},
        {"every input line on its own", {"one two six", "", "x"}, 50, 1, {"one two", "six", "", "x"}},
        {"scale applies to the width", {"one two six"}, 90, 2, {"one two", "six"}},
        {"scale can split every word", {"one two six"}, 80, 2, {"one", "two", "six"}},
        {"no input, no lines", {}, 50, 1, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WordWrapLines(c.in, c.width, nullptr, c.scale), c.out) << c.name;
}

// Widths come from the font's own advances: four letters of 10 and a blank of 4 make 44, so 43
// breaks the line and 44 does not. A ScaleFactor of 2 makes it 88, too wide for 80.
TEST(WordWrap, MeasuresWithTheBitmapFontWhenGiven) {
    TBitmapFont font;
    font.ReadDescriptor(
        {"info", "common scaleW=64 scaleH=64", "char id=65 xadvance=10", "char id=32 xadvance=4"});
    EXPECT_EQ(WordWrapLines({"AA AA"}, 43, &font, 1.0f), (Lines{"AA", "AA"}));
    EXPECT_EQ(WordWrapLines({"AA AA"}, 44, &font, 1.0f), (Lines{"AA AA"}));
    font.ScaleFactor = 2; // the font's own scale counts as well
    EXPECT_EQ(WordWrapLines({"AA AA"}, 80, &font, 1.0f), (Lines{"AA", "AA"}));
}

TEST(WordWrap, TheRangeFormWrapsLaterLinesToTheSecondWidth) {
    // With 2, the first line gets 18 pixels, room for "a b", and the later ones 6, room for one
    // letter. With 1 in the next call, the second width applies from the first line on, and "a b
    // c" fills its 30 exactly.
    EXPECT_EQ(WordWrapLinesRange({"a b c d"}, 18, 6, 2, nullptr, 1.0f), (Lines{"a b", "c", "d"}));
    EXPECT_EQ(WordWrapLinesRange({"a b c d"}, 6, 30, 1, nullptr, 1.0f), (Lines{"a b c", "d"}));
}

TEST_F(TextDraw, AlignmentPlacesTheTextAndAnUnknownOneDrawsNothing) {
    struct Case {
        int alignment;
        float x;
    } cases[] = {{0, 100}, {1, 100 - 12}, {2, 100 - 24}};
    for (const auto& c : cases) {
        renderer->clearRecords();
        DrawTextAligned("abcd", 100, 40, 0, c.alignment, 0);
        ASSERT_EQ(texts().size(), 1u);
        EXPECT_FLOAT_EQ(texts()[0].x, c.x) << "alignment " << c.alignment;
        EXPECT_FLOAT_EQ(texts()[0].y, 40);
    }
    renderer->clearRecords();
    DrawTextAligned("abcd", 100, 40, 1, 3, 0);
    // Looks at all records, not just texts, so stray shapes would be noticed too.
    EXPECT_TRUE(renderer->records().empty());
}

TEST_F(TextDraw, RoundingAndScaledCentring) {
    DrawTextAt("ab", 10.5f, 3.4f, 0, 1);
    EXPECT_FLOAT_EQ(texts().back().x, 11);
    EXPECT_FLOAT_EQ(texts().back().y, 3);
    // 100.4 rounds to 100 and 100 - 24 is 76; without rounding it would be 76.4.
    DrawTextRightAligned("abcd", 100.4f, 0, 0, 1);
    EXPECT_FLOAT_EQ(texts().back().x, 76) << "rounded first, then moved by the width";
    renderer->setScale(2, 2);
    // At scale 2 the text is 48 wide, so half of it is 24. It is also 12 pixels taller than at
    // scale 1, and half of that growth moves it up by 6.
    DrawTextCentredAt("abcd", 100, 50, 0, 0);
    EXPECT_FLOAT_EQ(texts().back().x, 100 - 24);
    EXPECT_FLOAT_EQ(texts().back().y, 50 - 6) << "scaled text stays centred on its line";
}

TEST_F(TextDraw, TheDropShadowIsDrawnFirstInBlackAndTheColourComesBack) {
    renderer->setColor(0, 220, 220);
    renderer->setBlend(plat::Blend::Solid);
    TextAlpha = 0.6f;
    // "hi" is 12 pixels wide and centred on 20, so it starts at 14 and its shadow one pixel right
    // and down, at 15 and 31. The shadow's alpha is the text alpha times the shadow strength, 0.6
    // * 0.5 = 0.3. It must come first, or it would lie over the text.
    DrawShadowText(20, 30, "hi", 1);
    auto t = texts();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_FLOAT_EQ(t[0].x, 20 - 6 + 1);
    EXPECT_FLOAT_EQ(t[0].y, 31);
    EXPECT_EQ(t[0].state.r + t[0].state.g + t[0].state.b, 0);
    EXPECT_FLOAT_EQ(t[0].state.alpha, 0.3f);
    EXPECT_EQ(t[0].state.blend, plat::Blend::Alpha);
    EXPECT_FLOAT_EQ(t[1].x, 14);
    EXPECT_EQ(t[1].state.g, 220);
    EXPECT_FLOAT_EQ(t[1].state.alpha, 0.6f);
    EXPECT_EQ(renderer->state().blend, plat::Blend::Solid);
    EXPECT_FLOAT_EQ(renderer->state().alpha, 0.6f) << "the alpha stays the text alpha";
}

TEST_F(TextDraw, ShadowLinesAreOneLineHeightApart) {
    // Each line adds a shadow and then its text, so index 5 is the text of the third line. A
    // spacing of 0 means the font's line height of 12; another value, such as 20 below, replaces
    // it.
    DrawShadowTextLines(0, 100, {"a", "b", "c"}, 0, 0);
    auto t = texts();
    ASSERT_EQ(t.size(), 6u);
    EXPECT_FLOAT_EQ(t[5].y, 100 + 2 * 12);
    renderer->clearRecords();
    DrawShadowTextLines(0, 100, {"a", "b"}, 0, 20);
    EXPECT_FLOAT_EQ(texts()[3].y, 120);
}

// Centres on an 800 by 600 screen, using the text's 24 by 12 pixels. DrawTextCentredX centres only
// across and takes the height as given.
TEST_F(TextDraw, ScreenCentring) {
    DrawTextCentredScreen("abcd", 0, 0);
    EXPECT_FLOAT_EQ(texts().back().x, (800 - 24) / 2);
    EXPECT_FLOAT_EQ(texts().back().y, (600 - 12) / 2);
    DrawTextCentredX("abc", 10, 0, 1);
    EXPECT_FLOAT_EQ(texts().back().x, 391); // 400 - 9 = 391
}
