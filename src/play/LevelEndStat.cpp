/*
 * Builds, measures and draws one table cell, which is either a picture or a line of text. The font
 * and the renderer are shared with other drawing, so a cell sets their scale, alpha and colour for
 * its own use and sets them again before it returns.
 */
#include "play/LevelEndStat.h"

#include "platform/Backend.h"
#include "platform/Renderer.h"

std::unique_ptr<TLevelEndStat> TLevelEndStat::Create(const std::string& text, float x, float y,
                                                     const TColor& colour, const TBitmapFontPtr& font,
                                                     float fontScaleFactor, float scale,
                                                     const TGameImagePtr& image) {
    auto stat = std::make_unique<TLevelEndStat>();
    stat->Text = text;
    stat->x = x;
    stat->y = y;
    stat->Color = colour;
    stat->Font = font;
    stat->FontScaleFactor = fontScaleFactor;
    stat->Scale = scale;
    stat->Image = image;
    return stat;
}

float TLevelEndStat::TextWidth() const {
    // A picture wins over text here as it does in Draw, so a cell with both measures 0.
    if (!Font || Image) return 0.0f;
    const double keep = Font->ScaleFactor;
    Font->ScaleFactor = FontScaleFactor;
    const float w = float(Font->StringWidth(Text));
    // Other cells may use this same font object at another scale, so measuring must leave no
    // trace.
    Font->ScaleFactor = keep;
    return w;
}

void TLevelEndStat::Draw() const {
    if (!plat::hasBackend()) return;
    plat::Renderer& r = plat::backend().renderer();
    r.setColor(Color.R, Color.G, Color.B);
    r.setAlpha(Alpha);
    r.setScale(Scale, Scale);
    if (Image) {
        Image->Draw(x + offx, y + offy);
    } else if (Font) {
        Font->ScaleFactor = FontScaleFactor;
        // Whole pixels only at rest: a growing line moves smoothly.
        const int round = Scale == 1.0f ? 1 : 0;
        Font->Draw(Text, x + offx, y + offy, false, false, round, round, 0);
        Font->ScaleFactor = 1.0;
    }
    r.setScale(1.0f, 1.0f);
    r.setAlpha(1.0f);
    r.setColor(255, 255, 255);
}
