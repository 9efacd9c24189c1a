#pragma once
// Text drawing in the drawing layer's built-in image font (aligned, rounded, with the
// framework's drop shadow) and word wrap for both kinds of font.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TBitmapFont;

namespace plat {
class Renderer;
}

// The drop-shadow offset and alpha factor of framework text, and the text colour's alpha.
extern float TextShadowX;
extern float TextShadowY;
extern float TextShadowAlpha;
extern float TextAlpha;

// An image font of the drawing layer. Only the layer's built-in font exists here,
// so every image font measures and draws with it.
class TImageFont {
  public:
    static std::shared_ptr<TImageFont> Builtin();
    int Width(std::string_view text) const;
    int Height() const;
    void Draw(std::string_view text, float x, float y) const;
};

// The image font that the free functions below draw with (the built-in one when null).
void SelectImageFont(std::shared_ptr<TImageFont> font);
const TImageFont& CurrentImageFont();
// The renderer every text is drawn with: the backend's.
plat::Renderer& TextRenderer();

void DrawTextAt(std::string_view text, float x, float y, int shadow, int rounded);
// Alignment 0 left, 1 centred, 2 right; any other value draws nothing.
int DrawTextAligned(std::string_view text, float x, float y, int shadow, int alignment, int rounded);
int DrawTextCentredAt(std::string_view text, float x, float y, int shadow, int rounded);
int DrawTextRightAligned(std::string_view text, float x, float y, int shadow, int rounded);
int DrawTextCentredX(std::string_view text, float y, int shadow, int rounded);
int DrawTextCentredScreen(std::string_view text, int shadow, int rounded);
void DrawTextCentredRounded(std::string_view text, float x, float y, int shadow);
void DrawShadowText(float x, float y, std::string_view text, int centred);
// lineHeight 0: the current image font's height.
void DrawShadowTextLines(float x, float y, const std::vector<std::string>& lines, int centred,
                         float lineHeight);
void SetTextShadow(float x, float y, float alpha);

// Breaks each line at blanks into lines no wider than maxWidth (measured with the
// bitmap font, or the current image font when it is null, times scale). A word
// wider than the width stays whole on a line of its own.
std::vector<std::string> WordWrapLines(const std::vector<std::string>& lines, int maxWidth,
                                       const TBitmapFont* font, float scale);
// The same, with the output lines from `lineNumber` on (counted from 1) wrapped to secondWidth.
std::vector<std::string> WordWrapLinesRange(const std::vector<std::string>& lines, int firstWidth,
                                            int secondWidth, int lineNumber, const TBitmapFont* font,
                                            float scale);
