/*
 * Draws a gauge from separate pictures, all placed from one top-left corner that Left and Top work
 * out from the gauge picture's size. Load brings in the four parts of the gauge and LoadName the
 * name of one group, so the name can change without reloading the rest. Draw does nothing without
 * the gauge picture, but any other picture or font that is absent is simply left out.
 */
#include "flow/campaign/OfficeGauge.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/BitmapFont.h"
#include "app/Game.h"
#include "app/Resources.h"
#include "platform/Backend.h"

namespace {

// `mid` is 0 for the parts placed by their top-left corner and 1 for the name, which Draw places
// by its centre.
TGameImagePtr picture(const std::string& file, int mid) {
    auto image = TGameImage::Create(Game.ImagePath + file, plat::IMG_DEFAULT_FLAGS, mid);
    if (image) image->Precache();
    return image;
}

} // namespace

void TOfficeGauge::Load() {
    AilmentGauge = picture("Office/Gauge/gauge.png", 0);
    AilmentGaugeArrow = picture("Office/Gauge/gaugebar_arrow.png", 0);
    AilmentGaugeBarEmpty = picture("Office/Gauge/gaugebar_empty.png", 0);
    AilmentGaugeBarFull = picture("Office/Gauge/gaugebar_full.png", 0);
}

void TOfficeGauge::LoadName(int nibFrame) {
    AilmentName = picture("Office/AilmentNames/" + std::to_string(nibFrame) + ".png", 1);
}

void TOfficeGauge::Kill() {
    for (TGameImagePtr* p :
         {&AilmentGauge, &AilmentGaugeArrow, &AilmentGaugeBarEmpty, &AilmentGaugeBarFull, &AilmentName})
        p->reset();
}

float TOfficeGauge::Left() const {
    return float(ScreenWidth - (AilmentGauge ? AilmentGauge->w : 0));
}

// Half risen, the upper half of the picture is above the screen's bottom edge; at 0 its top lies
// exactly on that edge.
float TOfficeGauge::Top(float rise) const {
    return float(ScreenHeight) - float(AilmentGauge ? AilmentGauge->h : 0) * rise;
}

void TOfficeGauge::Draw(float rise, float ratio) const {
    if (!plat::hasBackend() || rise <= 0.0f || !AilmentGauge || !AilmentGauge->image) return;
    plat::Renderer& r = plat::backend().renderer();
    r.setBlend(plat::Blend::Alpha);
    const float x = Left(), y = Top(rise), half = float(AilmentGauge->w) / 2.0f;
    ratio = std::clamp(ratio, 0.0f, 1.0f);
    r.drawImage(*AilmentGauge->image, x, y);
    if (AilmentGaugeBarEmpty && AilmentGaugeBarEmpty->image)
        r.drawImage(*AilmentGaugeBarEmpty->image, x + 21.0f, y + 58.0f);
    if (AilmentGaugeBarFull && AilmentGaugeBarFull->image) {
        // The full bar is cropped, not stretched, as source and target share one size. A ratio of
        // 0.5 shows 83 + 8 = 91 pixels, 0 still shows the first 8, and the minimum keeps the
        // source inside the picture.
        const float w = std::min(ratio * BarWidth + BarStart, float(AilmentGaugeBarFull->w));
        const float h = float(AilmentGaugeBarFull->h);
        r.drawImageRect(*AilmentGaugeBarFull->image, x + 21.0f, y + 58.0f, w, h, 0.0f, 0.0f, w, h);
    }
    // Half the arrow's width is taken off so that its middle marks the ratio: at 0.5 that is x +
    // 21 + 8 + 83 = x + 112.
    if (AilmentGaugeArrow && AilmentGaugeArrow->image)
        r.drawImage(*AilmentGaugeArrow->image,
                    x + 21.0f + BarStart + ratio * BarWidth - float(AilmentGaugeArrow->w) / 2.0f, y + 55.0f);
    if (Resources.FontArialNarrow15) {
        // The percentage stands on the half of the bar the needle is not over.
        const float quarter = BarWidth / 4.0f;
        // At 0.3 the text is centred three quarters along, at x + 153.5; from 0.5 on it is one
        // quarter along, at x + 70.5.
        const float textX = x + 21.0f + BarStart + (ratio < 0.5f ? 3.0f * quarter : quarter);
        r.setColor(0, 0, 0);
        Resources.FontArialNarrow15->DrawAligned(std::to_string(int(std::lround(ratio * 100.0f))) + "%",
                                                 textX, y + 65.0f, 1, {.RoundX = true, .RoundY = true});
        r.setColor(255, 255, 255);
    }
    if (AilmentName && AilmentName->image) r.drawImage(*AilmentName->image, x + half, y + 40.0f);
    if (Resources.FontAbadiSmall) {
        const std::string label = Resources.TextOrKey("Ailment Progress");
        // The scale belongs to the font object, not to this call, so it is put back for whatever
        // else draws with that font.
        const double before = Resources.FontAbadiSmall->ScaleFactor;
        Resources.FontAbadiSmall->ScaleFactor = before * 0.8;
        r.setColor(20, 215, 14);
        Resources.FontAbadiSmall->DrawAligned(label, x + half, y + 5.0f, 1, {.RoundX = true, .RoundY = true});
        Resources.FontAbadiSmall->ScaleFactor = before;
        r.setColor(255, 255, 255);
    }
}
