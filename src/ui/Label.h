#pragma once
// A text placed on a screen: a font, a colour, a position, an alignment, an optional
// drop shadow and a scale, either one line or a block word-wrapped to a width. Screens
// and dialogs make their labels once and draw them every frame.
#include <memory>
#include <string>
#include <vector>

#include "app/Font.h"

class TLabel : public TFont {
  public:
    bool CentreVertically = false; // a single line is drawn with Y at the middle of its line
    int LineGap = 0;               // between wrapped lines; 0: the font's height at PreCalcWordWrap
    float Scale = 1.0f;
    float X = 0.0f, Y = 0.0f;
    int RoundCoords = 1; // 1: bitmap-font text at whole pixels in x and y
    int RoundXCoord = 0, RoundYCoord = 0;
    int Visible = 1;
    float W = 0.0f;    // unscaled width of Text, set by CalcWidth
    int Alignment = 0; // 0 left, 1 centred, 2 right, relative to X
    std::string Text;
    std::vector<std::string> TextArray; // the wrapped lines
    int TotalLines = 0;
    int WordWrap = 0; // wrap width in pixels; 0 or less: one line

    // A white label; fonts and shadow are given afterwards with Init.
    static std::unique_ptr<TLabel> CreateSpecial(const std::string& text, float x, float y, int alignment,
                                                 int wordWrap);

    // Wraps Text into TextArray; run it after every change of Text of a wrapped label.
    void PreCalcWordWrap();
    void SetLineGap(int gap);
    // Unscaled width into W; returns it scaled.
    float CalcWidth();
    // Wrapped: the widest of its lines, scaled; else CalcWidth.
    float WrappedWidth();
    // Wrapped: H; else the font's height. Returned scaled.
    float CalcHeight() override;
    void CalcSize();
    // Shrinks Scale so that the label is no wider than `maximum`; a label that fits keeps its scale.
    void AutoScale(float maximum);
    // Leaves the drawing colour white at alpha 1, and the drawing scale as it found it.
    void Draw(float xOff, float yOff, int applyColour);
    int DrawTextLine(const std::string& text, float x, float y, int applyAlpha);

  private:
    // The drawing scale before Draw multiplied it.
    float DrawScaleY() const;
};
