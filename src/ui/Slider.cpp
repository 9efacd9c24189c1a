/*
 * Turns a pointer position over a bar into a whole value from 0 to 100 and places a dot to match.
 * Manage works out the value from the pointer and passes it to SetValue, which clamps it and
 * computes DotX; Draw only uses the stored place. DotX is not recomputed when x, Border or the
 * pictures change, so SetValue must be called again after such a change.
 */
#include "ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "app/ErrorReport.h"
#include "app/Game.h"
#include "platform/Backend.h"
#include "ui/InputSnapshot.h"

namespace {

TGameImagePtr LoadChecked(const std::string& name) {
    const std::string path = Game.ImagePath + name + ".png";
    plat::ImagePtr img = LoadImageChecked(path, plat::IMG_DEFAULT_FLAGS);
    if (!img) return nullptr;
    img->setHandle(0.0f, 0.0f);
    return TGameImage::CreateFromImage(img, name, 0);
}

} // namespace

std::unique_ptr<TSlider> TSlider::CreateSpecial(const std::string& bar, const std::string& dot, int px,
                                                int py, int border, const std::string& sliderName,
                                                int borderY) {
    auto s = std::make_unique<TSlider>();
    s->Load(bar, dot, sliderName);
    s->x = float(px);
    s->y = float(py);
    s->Border = border;
    s->BorderY = borderY;
    // Comes after the pictures, x and Border are set, since the dot's place is computed from all
    // of them.
    s->SetValue(50);
    s->DotY = py;
    s->active = 1;
    return s;
}

void TSlider::Load(const std::string& bar, const std::string& dot, const std::string& sliderName) {
    SetName(sliderName);
    LoadImages(bar, dot);
    Init();
}

void TSlider::LoadImages(const std::string& bar, const std::string& dot) {
    image = LoadChecked(bar);
    DotImage = LoadChecked(dot);
}

void TSlider::Init() {
    TSprite::Init();
    GetSize();
}

void TSlider::SetValue(int value) {
    Value = std::clamp(value, 0, 100);
    const int dotW = DotImage ? DotImage->w : 0;
    // Centres the dot on the value's point: x 100, w 220, Border 10, value 50 and a dot 16 wide
    // give 100 + 10 + 100 - 8 = 202.
    DotX = int(x + float(Border) + float(Value) / 100.0f * float(w - 2 * Border) - float(dotW) / 2.0f);
}

bool TSlider::Manage(const TInputSnapshot& input) {
    if (active == 0) return false;
    const float px = float(input.MouseX), py = float(input.MouseY);
    // The area reaches 10 pixels past each end, which makes 0 and 100 easy to hit. A drag that
    // leaves the area stops changing the value.
    MouseOver = px >= x - 10.0f && px < x + float(w) + 10.0f && py >= y - float(BorderY) &&
                        py < y + float(h) + float(BorderY)
                    ? 1
                    : 0;
    // Held (a drag) or pressed in this tick: a quick click is pressed and released within
    // one tick, and it sets the value too.
    if (MouseOver == 0 || (!input.ButtonsHeld[0] && input.ButtonHits[0] == 0)) return false;
    int v = 0;
    if (px > x + float(Border)) {
        // With x 100, w 220 and Border 10, a pointer at 160 gives 50 / 200, so 25. A bar no wider
        // than its two margins always ends in the 100 case, so the division below has a positive
        // divisor.
        if (px >= x + float(w - Border))
            v = 100;
        else
            v = int(std::lround((px - x - float(Border)) / float(w - 2 * Border) * 100.0f));
    }
    SetValue(v);
    return true;
}

int TSlider::Draw() {
    if (active == 0 || !plat::hasBackend()) return 0;
    plat::Renderer& r = plat::backend().renderer();
    r.setBlend(plat::Blend::Alpha);
    if (image) DrawImageFrame(*image, 0, x, y);
    if (DotImage) DrawImageFrame(*DotImage, 0, float(DotX), float(DotY));
    return 0;
}
