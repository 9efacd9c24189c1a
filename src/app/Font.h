#pragma once
// A font as widgets use it: a bitmap font (or, without one, an image font) with a
// colour, an inverse colour, a drop shadow and a name. Base of the label.
#include <memory>
#include <string>

#include "app/BitmapFont.h"
#include "app/Color.h"
#include "app/Shadow.h"
#include "app/TextDraw.h"

class TFont {
  public:
    virtual ~TFont() = default;

    std::shared_ptr<TBitmapFont> BitmapFont; // used when set; ImageFont is then ignored
    TColorPtr Color;
    int FixedWidth = 0;
    std::shared_ptr<TImageFont> ImageFont; // null: the built-in font
    TColorPtr InverseColor;
    std::string Name;
    TShadowPtr Shadow;
    float H = 0.0f;        // line height, set by CalcHeight
    double OldScale = 1.0; // the bitmap font's scale saved by ApplyScale

    static std::shared_ptr<TFont> Create(std::shared_ptr<TImageFont> imageFont, TColorPtr color,
                                         TShadowPtr shadow, int fixedWidth,
                                         std::shared_ptr<TBitmapFont> bitmapFont, TColorPtr inverseColor,
                                         const std::string& name);
    void Init(std::shared_ptr<TImageFont> imageFont, TColorPtr color, TShadowPtr shadow, int fixedWidth,
              std::shared_ptr<TBitmapFont> bitmapFont, TColorPtr inverseColor, const std::string& name);
    void Kill();

    // Colour (and alpha), text shadow and, without a bitmap font, the image font.
    int Apply();
    void ApplyCustomColor(const TColor* color);
    void ApplyInverse();
    void ApplyScale(float scale);
    void RestoreScale();
    // The bitmap font's StringHeight of "ABCXYZ", or the image font's line height.
    virtual float CalcHeight();
};
