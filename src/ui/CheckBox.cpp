/*
 * Toggles State when the pointer is over the box as the first mouse button is hit, and draws the
 * tick over the box while State is 1. The loaded box picture also sets the clickable area, so
 * LoadImages has to come before any click can land. ManageClick updates the hover flag that Draw
 * uses to choose the box picture.
 */
#include "ui/CheckBox.h"

#include "app/ChannelArray.h"
#include "app/ErrorReport.h"
#include "app/Game.h"
#include "app/ImageBank.h"
#include "platform/Backend.h"
#include "platform/Files.h"
#include "ui/InputSnapshot.h"

namespace {

TGameImagePtr LoadChecked(const std::string& path) {
    plat::ImagePtr img = LoadImageChecked(path, plat::IMG_DEFAULT_FLAGS);
    if (!img) return nullptr;
    // Handle (0, 0) makes x and y the top-left corner, as the hit test assumes.
    img->setHandle(0.0f, 0.0f);
    return TGameImage::CreateFromImage(img, path, 0);
}

void Play(const TGameSoundPtr& sound) {
    if (sound && Game.Audio.Channels) Game.Audio.Channels->PlayGameSound(*sound, nullptr, 1.0f, 0.0f);
}

} // namespace

std::unique_ptr<TCheckBox> TCheckBox::Create(float px, float py, int state, const std::string& box,
                                             const std::string& tick) {
    auto c = std::make_unique<TCheckBox>();
    c->x = px;
    c->y = py;
    c->State = state;
    c->LoadImages(box, tick);
    return c;
}

void TCheckBox::LoadImages(const std::string& box, const std::string& tick) {
    auto path = [](const std::string& n) {
        return Game.MenuPath + n + (FileExtension(n).empty() ? ".png" : "");
    };
    if (!box.empty()) {
        BoxImage = LoadChecked(path(box));
        const std::string ext = FileExtension(box);
        // The extension is cut off with its dot: "Box.jpg" gives "Box", then "BoxMO.png".
        const std::string stem = ext.empty() ? box : box.substr(0, box.size() - ext.size() - 1);
        const std::string mo = Game.MenuPath + stem + "MO.png";
        if (plat::fileExists(mo)) BoxMOImage = LoadChecked(mo);
    }
    if (!tick.empty()) CheckImage = LoadChecked(path(tick));
}

bool TCheckBox::ManageClick(TInputSnapshot& input) {
    const float px = float(input.MouseX), py = float(input.MouseY);
    // A 20 by 20 box at (100, 100) takes x from 100 to below 120 and y from 100 to 120 inclusive.
    // Without a picture no x can match.
    const float bw = BoxImage ? float(BoxImage->w) : 0.0f, bh = BoxImage ? float(BoxImage->h) : 0.0f;
    // The bottom row belongs to the box.
    const bool over = px >= x && px < x + bw && py >= y && py <= y + bh;
    const int was = Highlighted;
    Highlighted = over ? 1 : 0;
    if (over && was == 0) Play(MouseOverSound);
    if (over && input.ButtonHits[0] > 0) {
        // Called only over the box, to use up the hit; a hit elsewhere is left for others.
        input.MouseHit();
        // Any State other than 1 counts as unticked and becomes 1.
        State = State == 1 ? 0 : 1;
        Play(ClickSound);
        return true;
    }
    return false;
}

int TCheckBox::Draw() {
    if (Active == 0 || !plat::hasBackend()) return 0;
    plat::Renderer& r = plat::backend().renderer();
    r.setBlend(plat::Blend::Alpha);
    const TGameImagePtr& box = Highlighted == 1 && BoxMOImage ? BoxMOImage : BoxImage;
    if (box && box->image) r.drawImage(*box->image, x, y, 0);
    if (State == 1 && CheckImage && CheckImage->image)
        r.drawImage(*CheckImage->image, x + float(CheckOffsetX), y + float(CheckOffsetY), 0);
    return 0;
}

void TCheckBox::Kill() {
    BoxImage.reset();
    BoxMOImage.reset();
    CheckImage.reset();
}
