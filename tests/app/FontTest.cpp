// The widget font: colour, text shadow, scale and line height for both kinds of font.
#include "app/Font.h"

#include "TextTestUtil.h"
#include "platform/Backend.h"

namespace {

// Checks how a TFont hands its colour, alpha, shadow and scale to the drawing state and how it
// works out its height. Each test starts on a new headless backend with the shadow and alpha
// globals set to known values, so nothing left by an earlier test can decide a result. Tests pass
// the fixture's bitmap font, or null in its place, to reach the two paths through scaling and
// height.
class FontBundle : public ::testing::Test {
  protected:
    void SetUp() override {
        auto backend = plat::createHeadlessBackend();
        // The renderer's address is taken before the move, since backend can't be used to reach it
        // afterwards.
        renderer = &backend->renderer();
        plat::setBackend(std::move(backend));
        SetTextShadow(1.0f, 1.0f, 0.5f);
        TextAlpha = 1.0f;
        bitmap = std::make_shared<TBitmapFont>();
        bitmap->ReadDescriptor({"info", "common scaleW=100 scaleH=100", "char id=65 height=20 xadvance=10",
                                "char id=66 height=20", "char id=67 height=20", "char id=88 height=20",
                                "char id=89 height=20", "char id=90 height=20"});
    }
    plat::Renderer* renderer = nullptr;
    std::shared_ptr<TBitmapFont> bitmap;
};

} // namespace

TEST_F(FontBundle, ApplySetsColourAlphaAndTheTextShadow) {
    auto font = TFont::Create(nullptr, TColor::Create(10, 20, 30, 0.25f), TShadow::Create(3, 4, 0.7f), 0,
                              bitmap, nullptr, "body");
    font->Apply();
    EXPECT_EQ(renderer->state().r, 10);
    EXPECT_EQ(renderer->state().b, 30);
    EXPECT_FLOAT_EQ(renderer->state().alpha, 0.25f);
    EXPECT_FLOAT_EQ(TextShadowX, 3);
    EXPECT_FLOAT_EQ(TextShadowY, 4);
    EXPECT_FLOAT_EQ(TextShadowAlpha, 0.7f);
    EXPECT_FLOAT_EQ(TextAlpha, 0.25f);
    TColor other(200, 100, 50, 0.5f);
    font->ApplyCustomColor(&other);
    EXPECT_EQ(renderer->state().r, 200);
    EXPECT_FLOAT_EQ(TextAlpha, 0.5f);
}

TEST_F(FontBundle, WithoutAShadowTheTextAlphaIsLeftAlone) {
    auto font = TFont::Create(nullptr, TColor::Create(1, 2, 3, 0.4f), nullptr, 0, nullptr,
                              TColor::Create(9, 9, 9, 1.0f), "plain");
    // 0.9 differs from the font's own 0.4, so a write by Apply would show.
    TextAlpha = 0.9f;
    font->Apply();
    EXPECT_FLOAT_EQ(TextAlpha, 0.9f);
    font->ApplyInverse();
    EXPECT_EQ(renderer->state().r, 9);
}

TEST_F(FontBundle, ScaleGoesToTheBitmapFontOrTheDrawingState) {
    auto withBitmap = TFont::Create(nullptr, nullptr, nullptr, 0, bitmap, nullptr, "b");
    withBitmap->ApplyScale(1.5f);
    EXPECT_DOUBLE_EQ(bitmap->ScaleFactor, 1.5);
    // With a bitmap font the factor is kept in the font itself; the renderer must stay at 1, or
    // the text would be scaled twice.
    EXPECT_FLOAT_EQ(renderer->state().scaleX, 1.0f);
    withBitmap->RestoreScale();
    EXPECT_DOUBLE_EQ(bitmap->ScaleFactor, 1.0);
    auto withImage = TFont::Create(nullptr, nullptr, nullptr, 0, nullptr, nullptr, "i");
    withImage->ApplyScale(2.0f);
    EXPECT_FLOAT_EQ(renderer->state().scaleY, 2.0f);
    withImage->RestoreScale();
    EXPECT_FLOAT_EQ(renderer->state().scaleY, 1.0f);
}

TEST_F(FontBundle, HeightIsSixFifthsOfTheGlyphsOrTheImageFontsLine) {
    auto withBitmap = TFont::Create(nullptr, nullptr, nullptr, 0, bitmap, nullptr, "b");
    // The glyphs are 20 high, and 20 * 6 / 5 = 24.
    EXPECT_FLOAT_EQ(withBitmap->H, 24.0f);
    auto withImage = TFont::Create(nullptr, nullptr, nullptr, 0, nullptr, nullptr, "i");
    EXPECT_FLOAT_EQ(withImage->CalcHeight(), 12.0f);
    withBitmap->Kill();
    EXPECT_EQ(withBitmap->BitmapFont, nullptr);
}
