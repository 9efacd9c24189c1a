/*
 * Draws strings with the selected image font and breaks lists of lines to a given width. The
 * aligned functions turn an anchor point into a left edge, then draw either plainly or through
 * DrawShadowText, which paints the string twice. The selected font, the shadow offset and the two
 * alphas are shared by all callers, while scale, colour and blend come from the renderer's state
 * at the moment of the call. The two wrap functions draw nothing: they share wrapLine and differ
 * only in the width they allow for each output line.
 */
#include "app/TextDraw.h"

#include <cmath>

#include "app/BitmapFont.h"
#include "platform/Backend.h"
#include "platform/Renderer.h"

float TextShadowX = 1.0f;
float TextShadowY = 1.0f;
float TextShadowAlpha = 0.5f;
float TextAlpha = 1.0f;

namespace {

// Null until a font is selected; CurrentImageFont then falls back to the built-in one.
std::shared_ptr<TImageFont> selectedFont;

// Halves go up for negative values too: -2.5 gives -2, where std::round would give -3.
float roundHalfUp(float v) {
    return std::floor(v + 0.5f);
}

// Width of `text` in the font a wrap measures with.
double measure(const std::string& text, const TBitmapFont* font) {
    if (font) return font->StringWidth(text);
    return CurrentImageFont().Width(text);
}

// Every pair of blanks becomes one, in a single left-to-right pass.
std::string halveBlankPairs(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        out += s[i];
        // The second blank of a pair is skipped and not paired again, so two blanks become one,
        // but three or four become two.
        if (s[i] == ' ' && i + 1 < s.size() && s[i + 1] == ' ') ++i;
    }
    return out;
}

// Greedy wrap: words join the current line until the next one would make it too wide. widthFor is
// given the number of lines already in `out`, which also counts those from earlier input lines.
template <typename WidthFor>
void wrapLine(const std::string& input, WidthFor widthFor, const TBitmapFont* font, float scale,
              std::vector<std::string>& out) {
    // An empty input line gives one empty output line, so spacing between paragraphs survives the
    // wrap.
    if (input.empty()) {
        out.emplace_back();
        return;
    }
    std::string text = halveBlankPairs(input);
    std::size_t blank = text.find(' ');
    std::string current = text.substr(0, blank);
    std::string rest = blank == std::string::npos ? std::string() : text.substr(blank + 1);
    while (!rest.empty()) {
        std::size_t next = rest.find(' ');
        std::string word = rest.substr(0, next);
        rest = next == std::string::npos ? std::string() : rest.substr(next + 1);
        // Three or more blanks in a row leave an empty word: the rest of the line is dropped.
        if (word.empty()) break;
        std::string candidate = current + " " + word;
        // The whole candidate is measured, not the sum of its words. With a width of 100 and a
        // scale of 2, a candidate measuring 60 counts as 120 and breaks the line; one measuring
        // exactly 50 still fits.
        if (measure(candidate, font) * scale > widthFor(out.size())) {
            out.push_back(current);
            current = word;
        } else {
            current = std::move(candidate);
        }
    }
    // The last line is still unwritten here, so each non-empty input gives at least one output
    // line.
    out.push_back(current);
}

} // namespace

std::shared_ptr<TImageFont> TImageFont::Builtin() {
    static std::shared_ptr<TImageFont> font = std::make_shared<TImageFont>();
    return font;
}

int TImageFont::Width(std::string_view text) const {
    return plat::Renderer::textWidth(text);
}
int TImageFont::Height() const {
    return plat::Renderer::textHeight();
}
void TImageFont::Draw(std::string_view text, float x, float y) const {
    TextRenderer().drawText(text, x, y);
}

void SelectImageFont(std::shared_ptr<TImageFont> font) {
    selectedFont = std::move(font);
}

// Don't keep the reference across SelectImageFont: replacing the selected font may free the object
// it refers to.
const TImageFont& CurrentImageFont() {
    return selectedFont ? *selectedFont : *TImageFont::Builtin();
}

plat::Renderer& TextRenderer() {
    return plat::backend().renderer();
}

void DrawTextAt(std::string_view text, float x, float y, int shadow, int rounded) {
    // Rounding comes before the shadow is placed, so a fractional shadow offset still counts.
    if (rounded) {
        x = roundHalfUp(x);
        y = roundHalfUp(y);
    }
    if (shadow)
        DrawShadowText(x, y, text, 0);
    else
        CurrentImageFont().Draw(text, x, y);
}

int DrawTextAligned(std::string_view text, float x, float y, int shadow, int alignment, int rounded) {
    switch (alignment) {
    case 0:
        DrawTextAt(text, x, y, shadow, rounded);
        return 0;
    case 1:
        return DrawTextCentredAt(text, x, y, shadow, rounded);
    case 2:
        return DrawTextRightAligned(text, x, y, shadow, rounded);
    default:
        return 0;
    }
}

int DrawTextCentredAt(std::string_view text, float x, float y, int shadow, int rounded) {
    const TImageFont& font = CurrentImageFont();
    const plat::DrawState& st = TextRenderer().state();
    // x comes in as the centre. A text 100 wide at scaleX 2 covers 200, so a centre of 400 gives a
    // left edge of 300.
    x -= float(font.Width(text)) * st.scaleX / 2.0f;
    // Scaled text stays centred on its line.
    if (st.scaleY != 1.0f) {
        float lh = float(font.Height());
        // Moves up by half the extra height: a height of 20 at scaleY 1.5 grows by 10, so y drops
        // by 5.
        y -= (lh * st.scaleY - lh) / 2.0f;
    }
    DrawTextAt(text, x, y, shadow, rounded);
    return 0;
}

int DrawTextRightAligned(std::string_view text, float x, float y, int shadow, int rounded) {
    // The right edge is rounded before the whole-number width is taken off, so DrawTextAt needs no
    // rounding of its own.
    if (rounded) {
        x = roundHalfUp(x);
        y = roundHalfUp(y);
    }
    x -= float(CurrentImageFont().Width(text));
    DrawTextAt(text, x, y, shadow, 0);
    return 0;
}

int DrawTextCentredX(std::string_view text, float y, int shadow, int rounded) {
    return DrawTextCentredAt(text, float(plat::kScreenWidth) / 2.0f, y, shadow, rounded);
}

int DrawTextCentredScreen(std::string_view text, int shadow, int rounded) {
    const TImageFont& font = CurrentImageFont();
    // Integer division keeps the position on whole pixels: 25 spare pixels give an x of 12.
    int x = (plat::kScreenWidth - font.Width(text)) / 2;
    int y = (plat::kScreenHeight - font.Height()) / 2;
    DrawTextAt(text, float(x), float(y), shadow, rounded);
    return 0;
}

void DrawTextCentredRounded(std::string_view text, float x, float y, int shadow) {
    const TImageFont& font = CurrentImageFont();
    const plat::DrawState& st = TextRenderer().state();
    x -= float(font.Width(text)) * st.scaleX / 2.0f;
    if (st.scaleY != 1.0f) {
        float lh = float(font.Height());
        y -= (lh * st.scaleY - lh) / 2.0f;
    }
    // Only x is rounded; y keeps its fraction.
    x = roundHalfUp(x);
    if (shadow)
        DrawShadowText(x, y, text, 0);
    else
        font.Draw(text, x, y);
}

void DrawShadowText(float x, float y, std::string_view text, int centred) {
    const TImageFont& font = CurrentImageFont();
    plat::Renderer& r = TextRenderer();
    if (centred) x -= float(font.Width(text)) / 2.0f;
    // A copy, because the calls below change the renderer's state and the text itself needs the
    // caller's colour again.
    const plat::DrawState saved = r.state();
    r.setBlend(plat::Blend::Alpha);
    r.setColor(0, 0, 0);
    // The shadow fades along with the text: a factor of 0.5 and a TextAlpha of 0.4 give 0.2.
    r.setAlpha(TextShadowAlpha * TextAlpha);
    font.Draw(text, x + TextShadowX, y + TextShadowY);
    r.setColor(saved.r, saved.g, saved.b);
    // Colour and blend end as the caller had them, but the alpha is left at TextAlpha.
    r.setAlpha(TextAlpha);
    font.Draw(text, x, y);
    r.setBlend(saved.blend);
}

void DrawShadowTextLines(float x, float y, const std::vector<std::string>& lines, int centred,
                         float lineHeight) {
    if (lineHeight == 0.0f) lineHeight = float(CurrentImageFont().Height());
    for (const auto& line : lines) {
        DrawShadowText(x, y, line, centred);
        y += lineHeight;
    }
}

void SetTextShadow(float x, float y, float alpha) {
    TextShadowX = x;
    TextShadowY = y;
    TextShadowAlpha = alpha;
}

std::vector<std::string> WordWrapLines(const std::vector<std::string>& lines, int maxWidth,
                                       const TBitmapFont* font, float scale) {
    std::vector<std::string> out;
    auto widthFor = [maxWidth](std::size_t) { return double(maxWidth); };
    for (const auto& line : lines)
        wrapLine(line, widthFor, font, scale, out);
    return out;
}

std::vector<std::string> WordWrapLinesRange(const std::vector<std::string>& lines, int firstWidth,
                                            int secondWidth, int lineNumber, const TBitmapFont* font,
                                            float scale) {
    std::vector<std::string> out;
    // `done` output lines exist, so the line being filled is number done + 1.
    auto widthFor = [&](std::size_t done) {
        // With lineNumber 3, `done` values 0 and 1 get firstWidth and 2 gets secondWidth. The
        // count runs on over all input lines, since they share `out`.
        return double(int(done) + 1 >= lineNumber ? secondWidth : firstWidth);
    };
    for (const auto& line : lines)
        wrapLine(line, widthFor, font, scale, out);
    return out;
}
