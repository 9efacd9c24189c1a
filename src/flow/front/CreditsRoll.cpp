/*
 * Scrolls the wrapped credits in an endless loop and draws the part seen, tilted and faded at both
 * ends. SetText builds the lines and rewinds; ScrollCredits moves a pixel offset and, whenever it
 * passes a line's height, the index of the first line; Draw starts from these two and changes
 * neither.
 */
#include "flow/front/CreditsRoll.h"

#include <cmath>

#include "app/BitmapFont.h"
#include "app/Resources.h"
#include "app/TextDraw.h"
#include "app/Utility.h"
#include "platform/Backend.h"

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kFadeBand = 80.0f;
constexpr int kScreenHeightSeen = 451;

} // namespace

void TCreditsRoll::SetText(const std::string& credits) {
    // Starts with a screenful of empty lines. As they are part of the looped text, the same gap
    // comes round again between the last credit and the first.
    std::vector<std::string> lines(static_cast<std::size_t>(LINES_ON_SCREEN));
    for (std::string& line : SplitLines(credits))
        lines.push_back(std::move(line));
    TextArray = Resources.FontAbadiSmall
                    ? WordWrapLines(lines, kWrapWidth, Resources.FontAbadiSmall.get(), 1.0f)
                    : lines;
    Restart();
}

void TCreditsRoll::Restart() {
    CurrentLine = 0;
    CurrentScrollPos = kStartScroll;
}

void TCreditsRoll::ScrollCredits(float delta) {
    CurrentScrollPos += SCROLL_SPEED * delta;
    // A long tick may pass more than one line.
    while (CurrentScrollPos >= float(LINE_GAP)) {
        // Taking off one gap while stepping one line keeps the picture steady: at 22.1 the next
        // line becomes the first at 0.1, and so stays at the same height.
        CurrentScrollPos -= float(LINE_GAP);
        ++CurrentLine;
        if (CurrentLine >= int(TextArray.size())) CurrentLine = 0;
    }
}

float TCreditsRoll::CalcAlpha(float y, int top, int bottom, bool flicker) {
    const float maximum = flicker ? 0.9f : 1.0f;
    // At the top with 20, a line at 60 gives (60 - 20) / 80 = 0.5. At the foot with -112, the fall
    // starts at 259 and ends at 339, so 299 also gives 0.5.
    const float g = y < 200.0f ? (y - float(top)) / kFadeBand
                               : 1.0f - (y - float(bottom + kScreenHeightSeen - int(kFadeBand))) / kFadeBand;
    if (g >= 1.0f) return maximum;
    if (g < 0.0f) return 0.0f;
    return maximum * g;
}

void TCreditsRoll::Draw(bool lit) const {
    if (!plat::hasBackend() || TextArray.empty()) return;
    plat::Renderer& r = plat::backend().renderer();
    const float tilt = std::tan(kTiltDegrees * kPi / 180.0f);
    r.setBlend(plat::Blend::Alpha);
    r.setRotation(kTiltDegrees);
    float y = kFirstY - CurrentScrollPos;
    std::size_t index = std::size_t(CurrentLine) % TextArray.size();
    for (int i = 0; i < LINES_ON_SCREEN; ++i) {
        const std::string& line = TextArray[index];
        const float shift = tilt * y; // keeps the column along the tilted screen
        const TGameImage* logo = nullptr;
        // Lines starting with "~" are never drawn as text, so a marker without its logo leaves an
        // empty line.
        if (line.size() >= 2 && line[0] == '~')
            logo = line[1] == '1' ? Logo1.get() : line[1] == '2' ? Logo2.get() : nullptr;
        if (logo && logo->image) {
            r.setColor(255, 255, 255);
            // Near the top a logo fades by a point h2 below its upper edge, so it does not vanish
            // while much of it is still in view.
            r.setAlpha(CalcAlpha(y < 200.0f ? y + logo->h2 : y, kTop, kBottom, lit));
            r.drawImage(*logo->image, kColumnX - logo->w2 - shift, y);
        } else if (!line.empty() && line[0] != '~' && Resources.FontAbadiSmall) {
            r.setAlpha(CalcAlpha(y, kTop, kBottom, lit));
            const bool white = line[0] == '*';
            if (white)
                r.setColor(255, 255, 255);
            else
                r.setColor(255, 255, 50);
            Resources.FontAbadiSmall->ChangeHandle = true;
            Resources.FontAbadiSmall->DrawAligned(
                white ? std::string_view(line).substr(1) : std::string_view(line), kColumnX - shift, y, 1);
            Resources.FontAbadiSmall->ResetHandle();
        }
        y += float(LINE_GAP);
        index = (index + 1) % TextArray.size();
    }
    // Colour, alpha and rotation stay set in the renderer, so they are put back or later drawing
    // would be tinted, faded and tilted.
    r.setColor(255, 255, 255);
    r.setAlpha(1.0f);
    r.setRotation(0.0f);
}
