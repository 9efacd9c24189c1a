#pragma once
// One cell of the level result's table: a line of text in a bitmap font, or a picture,
// with the offsets, scale and alpha of its appearance.
#include <memory>
#include <string>

#include "app/BitmapFont.h"
#include "app/Color.h"
#include "app/GameImage.h"

class TLevelEndStat {
  public:
    float offx = 0.0f, offy = 0.0f; // added when drawing (growth and the panel's slide)
    std::string Text;               // empty for a picture
    TColor Color{255, 255, 255, 1.0f};
    float x = 0.0f, y = 0.0f;
    TBitmapFontPtr Font;
    float FontScaleFactor = 1.0f;
    float Scale = 1.0f;
    TGameImagePtr Image; // drawn (frame 0) instead of the text when set
    float Alpha = 1.0f;

    static std::unique_ptr<TLevelEndStat> Create(const std::string& text, float x, float y,
                                                 const TColor& colour, const TBitmapFontPtr& font,
                                                 float fontScaleFactor, float scale,
                                                 const TGameImagePtr& image);
    // The width of the text at the cell's font scale (0 for a picture or without a font).
    float TextWidth() const;
    void Draw() const;
};
