/*
 * Measures, wraps and draws a piece of text with a bitmap font, the label's image font or, without
 * either, the current image font. A wrapped label needs PreCalcWordWrap before it is measured or
 * drawn, since WrappedWidth, CalcHeight and Draw use the lines and height stored there. W and H
 * are kept unscaled; Scale is applied to returned sizes and while drawing.
 */
#include "ui/Label.h"

#include <algorithm>
#include <cmath>

#include "app/TextDraw.h"
#include "app/Utility.h"
#include "platform/Renderer.h"

std::unique_ptr<TLabel> TLabel::CreateSpecial(const std::string& text, float x, float y, int alignment,
                                              int wordWrap) {
    auto label = std::make_unique<TLabel>();
    label->Text = text;
    label->X = x;
    label->Y = y;
    label->Alignment = alignment;
    label->WordWrap = wordWrap;
    label->Color = TColor::Create(255, 255, 255, 1.0f);
    return label;
}

void TLabel::PreCalcWordWrap() {
    if (!BitmapFont) SelectImageFont(ImageFont);
    TextArray = WordWrapLines(SplitLines(Text), WordWrap, BitmapFont.get(), Scale);
    TotalLines = int(TextArray.size());
    // Filled in only while 0, so a gap set earlier survives, and so does the first font's height
    // if the font changes later. Three lines with a gap of 20 give an H of 60.
    if (LineGap == 0)
        LineGap = BitmapFont ? int(std::trunc(BitmapFont->StringHeight("ABCXYZ")))
                             : (ImageFont ? ImageFont->Height() : CurrentImageFont().Height());
    H = float(TotalLines * LineGap);
}

void TLabel::SetLineGap(int gap) {
    LineGap = gap;
    H = float(TotalLines * gap);
}

float TLabel::CalcWidth() {
    if (BitmapFont)
        W = float(BitmapFont->StringWidth(Text));
    else
        W = float(ImageFont ? ImageFont->Width(Text) : CurrentImageFont().Width(Text));
    return W * Scale;
}

float TLabel::WrappedWidth() {
    // The wrapped branch reads TextArray and leaves W alone; with no lines it returns 0.
    if (WordWrap <= 0) return CalcWidth();
    float widest = 0.0f;
    for (const std::string& line : TextArray)
        widest = std::max(widest, float(BitmapFont ? BitmapFont->StringWidth(line)
                                                   : (ImageFont ? ImageFont->Width(line)
                                                                : CurrentImageFont().Width(line))));
    return widest * Scale;
}

float TLabel::CalcHeight() {
    if (WordWrap <= 0) TFont::CalcHeight();
    return H * Scale;
}

void TLabel::CalcSize() {
    CalcWidth();
    CalcHeight();
}

void TLabel::AutoScale(float maximum) {
    CalcWidth();
    // Worked out from the unscaled W, so a repeated call gives the same result: a W of 400 with a
    // maximum of 300 sets Scale to 0.75.
    if (W > maximum) Scale = maximum / W;
}

float TLabel::DrawScaleY() const {
    return TextRenderer().state().scaleY;
}

void TLabel::Draw(float xOff, float yOff, int applyColour) {
    if (Visible == 0) return;
    plat::Renderer& r = TextRenderer();
    // Kept so that the caller's scale can be put back at the end; the label's own scale multiplies
    // it.
    const float sx = r.state().scaleX, sy = r.state().scaleY;
    if (Scale != 1.0f) r.setScale(sx * Scale, sy * Scale);
    if (!BitmapFont) SelectImageFont(ImageFont);
    if (applyColour && Color) Color->Apply();
    if (WordWrap > 0) {
        // The line step carries Scale itself: with a LineGap of 20 and a Scale of 0.5 the third
        // line starts 20 below the first.
        for (int i = 0; i < TotalLines && i < int(TextArray.size()); ++i)
            DrawTextLine(TextArray[std::size_t(i)], xOff + X, yOff + Y + float(i * LineGap) * Scale,
                         applyColour);
    } else if (CentreVertically) {
        float g = 0.0f;
        // A bitmap font has H measured anew at each draw, while an image font uses the H already
        // stored.
        if (BitmapFont) {
            TFont::CalcHeight();
            g = DrawScaleY() * H / 2.0f;
        } else {
            g = H / 2.0f;
        }
        DrawTextLine(Text, xOff + X, yOff + Y - g, applyColour);
    } else {
        DrawTextLine(Text, xOff + X, yOff + Y, applyColour);
    }
    if (Scale != 1.0f) r.setScale(sx, sy);
    TColor().Restore();
}

int TLabel::DrawTextLine(const std::string& text, float x, float y, int applyAlpha) {
    // A RoundCoords of 1 rounds both axes; with another value RoundXCoord and RoundYCoord decide
    // for each axis, for bitmap fonts only.
    const int roundX = RoundCoords == 1 ? 1 : RoundXCoord;
    const int roundY = RoundCoords == 1 ? 1 : RoundYCoord;
    if (!Shadow) {
        if (BitmapFont)
            return BitmapFont->DrawAligned(text, x, y, Alignment,
                                           {.RoundX = roundX != 0, .RoundY = roundY != 0});
        return DrawTextAligned(text, x, y, 0, Alignment, RoundCoords);
    }
    Shadow->ApplyToText();
    if (applyAlpha && Color) TextAlpha = Color->Alpha;
    if (BitmapFont)
        return BitmapFont->DrawAlignedWithShadow(text, x, y, Alignment,
                                                 {.RoundX = roundX != 0, .RoundY = roundY != 0});
    return DrawTextAligned(text, x, y, 1, Alignment, RoundCoords);
}
