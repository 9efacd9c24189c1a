/*
 * Holds what a piece of text is drawn with and puts it into effect before drawing. Init stores the
 * shared parts, and the Apply calls then set colour, shadow and image font for the text that
 * follows. A set bitmap font keeps the image font from being selected. ApplyScale and RestoreScale
 * belong around one draw, in that order.
 */
#include "app/Font.h"

#include "platform/Renderer.h"

std::shared_ptr<TFont> TFont::Create(std::shared_ptr<TImageFont> imageFont, TColorPtr color,
                                     TShadowPtr shadow, int fixedWidth,
                                     std::shared_ptr<TBitmapFont> bitmapFont, TColorPtr inverseColor,
                                     const std::string& name) {
    auto font = std::make_shared<TFont>();
    font->Init(std::move(imageFont), std::move(color), std::move(shadow), fixedWidth, std::move(bitmapFont),
               std::move(inverseColor), name);
    return font;
}

void TFont::Init(std::shared_ptr<TImageFont> imageFont, TColorPtr color, TShadowPtr shadow, int fixedWidth,
                 std::shared_ptr<TBitmapFont> bitmapFont, TColorPtr inverseColor, const std::string& name) {
    ImageFont = std::move(imageFont);
    Color = std::move(color);
    Shadow = std::move(shadow);
    FixedWidth = fixedWidth;
    BitmapFont = std::move(bitmapFont);
    InverseColor = std::move(inverseColor);
    Name = name;
    // Must come last: the height is measured from the fonts stored above.
    CalcHeight();
}

// Drops only this font's references; parts shared with other owners live on. H, Name and
// FixedWidth keep their values.
void TFont::Kill() {
    BitmapFont.reset();
    ImageFont.reset();
    Color.reset();
    InverseColor.reset();
    Shadow.reset();
}

int TFont::Apply() {
    ApplyCustomColor(Color.get());
    return 0;
}

// With a null colour the current colour and TextAlpha stay as they are, but the shadow and image
// font are still applied.
void TFont::ApplyCustomColor(const TColor* color) {
    if (color) color->Apply();
    if (Shadow) {
        Shadow->ApplyToText();
        if (color) TextAlpha = color->Alpha;
    }
    if (!BitmapFont) SelectImageFont(ImageFont);
}

void TFont::ApplyInverse() {
    if (InverseColor) InverseColor->Apply();
    if (!BitmapFont) SelectImageFont(ImageFont);
}

void TFont::ApplyScale(float scale) {
    if (BitmapFont) {
        // There is one saved value, so a second ApplyScale before RestoreScale would overwrite the
        // scale to return to.
        OldScale = BitmapFont->ScaleFactor;
        BitmapFont->ScaleFactor = scale;
    } else {
        TextRenderer().setScale(scale, scale);
    }
}

void TFont::RestoreScale() {
    if (BitmapFont)
        BitmapFont->ScaleFactor = OldScale;
    else
        TextRenderer().setScale(1.0f, 1.0f);
}

float TFont::CalcHeight() {
    if (BitmapFont)
        H = float(BitmapFont->StringHeight("ABCXYZ"));
    else
        H = float(ImageFont ? ImageFont->Height() : CurrentImageFont().Height());
    return H;
}
