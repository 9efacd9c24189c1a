/*
 * Keeps the state of the boxes over a disease's levels and draws them from it. Change sets up the
 * arrays for one disease, where index i stands for the same level as Levels[i], and the reveal and
 * fade methods then alter that state. It also drops the highlight and any fade, so StartFade has
 * to come after it. Draw combines this state with the save data to decide which boxes appear,
 * while DrawName depends on the highlighted index.
 */
#include "flow/campaign/OfficeHotSpots.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/BitmapFont.h"
#include "app/Game.h"
#include "app/Resources.h"
#include "board/Disease.h"
#include "flow/campaign/OfficeRules.h"
#include "flow/save/SaveData.h"
#include "platform/Backend.h"

namespace {

TGameImagePtr picture(const std::string& file) {
    auto image = TGameImage::Create(Game.ImagePath + file, plat::IMG_DEFAULT_FLAGS, 1);
    if (image) image->Precache();
    return image;
}

struct Rgb {
    int r, g, b;
};
// Fill, outline, and the outline's outer and inner rings.
struct TSpotStyle {
    Rgb Fill, Outline, Rings;
};
// By replay and highlight.
constexpr TSpotStyle kStyles[2][2] = {
    {{{100, 0, 0}, {255, 100, 100}, {200, 0, 0}}, {{200, 0, 0}, {255, 150, 150}, {230, 50, 50}}},
    {{{80, 80, 80}, {220, 220, 220}, {170, 170, 170}}, {{150, 150, 150}, {255, 255, 255}, {200, 200, 200}}},
};

// The four lines lie inside w by h, so a ring one pixel further out needs x and y less 1 and both
// sizes plus 2.
void outline(plat::Renderer& r, float x, float y, float w, float h) {
    r.drawRect(x, y, w, 1.0f);
    r.drawRect(x, y + h - 1.0f, w, 1.0f);
    r.drawRect(x, y, 1.0f, h);
    r.drawRect(x + w - 1.0f, y, 1.0f, h);
}

} // namespace

void TOfficeHotSpots::Load() {
    ClickHere = picture("Office/ClickHere.png");
    ReplayImage = picture("Office/Replay.png");
    Change(nullptr, false);
    HotSpotHighlighted = -1;
}

void TOfficeHotSpots::Kill() {
    ClickHere.reset();
    ReplayImage.reset();
    Disease = nullptr;
    HotSpotsCount = 0;
}

void TOfficeHotSpots::Change(const TDisease* disease, bool scanned) {
    Disease = disease;
    // The count is held within both the arrays here and the disease's own levels. An empty level
    // slot inside it keeps its index, so later levels do not shift.
    HotSpotsCount =
        disease ? std::clamp(disease->LevelCount, 0, std::min(MAX_HOTSPOTS, TDisease::MaxLevels)) : 0;
    HotSpotsVisible.fill(0);
    HotSpotsCentreY.fill(0);
    for (int i = 0; i < HotSpotsCount; ++i) {
        const TLevel* level = disease->Levels[std::size_t(i)].get();
        HotSpotsVisible[std::size_t(i)] = scanned && level ? 1 : 0;
        HotSpotsCentreY[std::size_t(i)] = level ? HotSpotCentreY(*level) : 0;
    }
    HotSpotHighlighted = -1;
    ClearFade();
}

// A spot is counted once, when it turns visible. With centres at 200 and 350, a line at 300
// reveals the second and returns 1; the line at 200 then reveals the first and returns 1 again.
int TOfficeHotSpots::RevealBelow(int lineY) {
    int revealed = 0;
    for (int i = 0; i < HotSpotsCount; ++i) {
        int& visible = HotSpotsVisible[std::size_t(i)];
        if (visible == 0 && HotSpotsCentreY[std::size_t(i)] >= lineY) {
            visible = 1;
            ++revealed;
        }
    }
    return revealed;
}

void TOfficeHotSpots::RevealAll() {
    for (int i = 0; i < HotSpotsCount; ++i)
        HotSpotsVisible[std::size_t(i)] = 1;
}

void TOfficeHotSpots::StartFade(int index, float ticks) {
    FadingHotSpot = index;
    // At least 1, because Draw divides by it to get the size and opacity of the fading box.
    FadingHotSpotMax = std::max(ticks, 1.0f);
    FadingHotSpotCounter = FadingHotSpotMax;
    HotSpotPopped = false;
}

// A fade of 30 ticks with a delta of 1 returns true on the 30th call and false after that, since a
// popped spot no longer counts as running. The index stays set until ClearFade, Change or another
// StartFade.
bool TOfficeHotSpots::ManageFade(float delta) {
    if (!FadeRunning()) return false;
    FadingHotSpotCounter -= delta;
    if (FadingHotSpotCounter > 0.0f) return false;
    FadingHotSpotCounter = 0.0f;
    HotSpotPopped = true;
    return true;
}

void TOfficeHotSpots::ClearFade() {
    FadingHotSpot = -1;
    FadingHotSpotCounter = 0.0f;
    HotSpotPopped = false;
}

void TOfficeHotSpots::Draw(const TSaveData& save, bool replay, bool scanning) const {
    if (!plat::hasBackend() || !Disease) return;
    plat::Renderer& r = plat::backend().renderer();
    for (int i = 0; i < HotSpotsCount; ++i) {
        const TLevel* level = Disease->Levels[std::size_t(i)].get();
        if (!level) continue;
        // The fading spot is drawn even if its level is already won, which would otherwise hide it
        // outside replay. Once popped it falls back to the ordinary test for being shown.
        const bool fading = i == FadingHotSpot && !HotSpotPopped;
        const bool shown = Visible(i) && (replay || !LevelWon(save, *level));
        if (!shown && !fading) continue;
        const float a = fading ? FadingHotSpotCounter / FadingHotSpotMax : 1.0f;
        const THotSpotBox box = HotSpotRect(*level);
        const float w = a * float(box.W), h = a * float(box.H);
        // Half of the lost size is added on each side to keep the centre still: a box 40 wide at a
        // = 0.5 becomes 20 wide and starts 10 further right.
        const float x = float(box.X) + (1.0f - a) / 2.0f * float(box.W);
        const float y = float(box.Y) + (1.0f - a) / 2.0f * float(box.H);
        const TSpotStyle& s = kStyles[replay ? 1 : 0][i == HotSpotHighlighted ? 1 : 0];
        r.setBlend(plat::Blend::Alpha);
        r.setColor(s.Fill.r, s.Fill.g, s.Fill.b);
        r.setAlpha(0.4f * a);
        r.drawRect(x, y, w, h);
        r.setColor(s.Outline.r, s.Outline.g, s.Outline.b);
        r.setAlpha(a);
        outline(r, x, y, w, h);
        r.setColor(s.Rings.r, s.Rings.g, s.Rings.b);
        outline(r, x - 1.0f, y - 1.0f, w + 2.0f, h + 2.0f);
        // A box shrunk to 2 pixels or less has no room for the inner ring, whose size would be
        // zero or negative.
        if (w > 2.0f && h > 2.0f) outline(r, x + 1.0f, y + 1.0f, w - 2.0f, h - 2.0f);
        r.setColor(255, 255, 255);
        r.setAlpha(1.0f);
        const TGameImagePtr& label = replay ? ReplayImage : ClickHere;
        // Colour and alpha are reset before this point, so leaving early does not tint what is
        // drawn next.
        if (scanning || fading || !label || !label->image) continue;
        const float cx = float(box.X) + float(box.W) / 2.0f, cy = float(box.Y) + float(box.H) / 2.0f;
        r.drawImage(*label->image, cx, cy);
        // The picture is drawn a second time with the light blend at a quarter strength to
        // brighten it, then the normal blend is restored for the next box.
        if (i == HotSpotHighlighted) {
            r.setBlend(plat::Blend::Light);
            r.setAlpha(0.25f);
            r.drawImage(*label->image, cx, cy);
            r.setAlpha(1.0f);
            r.setBlend(plat::Blend::Alpha);
        }
    }
}

void TOfficeHotSpots::DrawName() const {
    if (!plat::hasBackend() || !Disease || !Resources.FontAbadiSmall) return;
    if (HotSpotHighlighted < 0 || HotSpotHighlighted >= HotSpotsCount) return;
    const TLevel* level = Disease->Levels[std::size_t(HotSpotHighlighted)].get();
    if (!level) return;
    plat::Renderer& r = plat::backend().renderer();
    const int tw = Resources.FontAbadiSmall->StringWidth(level->DisplayName);
    const int th = Resources.FontAbadiSmall->StringHeight(level->DisplayName);
    // The name covers none of the other spots shown where it can.
    std::vector<THotSpotBox> others;
    // These are gathered before the name's box is chosen, as HotSpotNameBox takes them into
    // account along with the measured text size.
    for (int i = 0; i < HotSpotsCount; ++i)
        if (i != HotSpotHighlighted && Visible(i) && Disease->Levels[std::size_t(i)])
            others.push_back(HotSpotRect(*Disease->Levels[std::size_t(i)]));
    const THotSpotBox box = HotSpotNameBox(*level, tw, th, others);
    r.setBlend(plat::Blend::Alpha);
    r.setColor(50, 50, 50);
    r.setAlpha(0.65f);
    r.drawRect(float(box.X), float(box.Y), float(box.W), float(box.H));
    r.setAlpha(1.0f);
    r.setColor(255, 255, 255);
    // The text begins about 7 pixels inside the box. The integer division drops a half: a width of
    // 61 puts the centre at box.X + 37.
    const int centre = box.X + 7 + tw / 2; // on a whole pixel, as the box's own edges
    Resources.FontAbadiSmall->DrawAligned(level->DisplayName, float(centre), float(box.Y + 3), 1,
                                          {.RoundX = true, .RoundY = true});
}
