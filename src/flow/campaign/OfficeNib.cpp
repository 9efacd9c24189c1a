/*
 * Loads the pictures one visit needs and draws them as a TNibLook asks. Load decides what can be
 * shown later: a look that calls for a picture it did not load draws nothing for that part. Draw
 * keeps no state of its own, so the progress of a fade or smile has to come in with each look.
 */
#include "flow/campaign/OfficeNib.h"

#include <string>

#include "app/Game.h"
#include "platform/Backend.h"

namespace {

TGameImagePtr picture(const std::string& file) {
    auto image = TGameImage::Create(Game.ImagePath + file, plat::IMG_DEFAULT_FLAGS, 0);
    if (image) image->Precache();
    return image;
}

// Alpha is set back to 1 after drawing, so one picture's fade does not carry over to the next.
void drawAt(plat::Renderer& r, const TGameImagePtr& image, float x, float y, float alpha) {
    if (!image || !image->image || alpha <= 0.0f) return;
    r.setAlpha(alpha);
    r.drawImage(*image->image, x, y);
    r.setAlpha(1.0f);
}

} // namespace

const char* NibShadowFile(int frame) {
    if (frame == 1) return "Office/Shadows_all_ill.png";
    if (frame == 2) return "Office/Shadows_frame2.png";
    if (frame >= 3 && frame <= 5) return "Office/Shadows_frame3_5.png";
    if (frame >= 6 && frame <= 12) return "Office/Shadows_cured.png";
    return "";
}

TGameImagePtr TOfficeNib::LoadShadow(int frame) {
    const std::string file = NibShadowFile(frame);
    return file.empty() ? nullptr : picture(file);
}

// Groups count from 0 but picture files from 1: group 3 loads picture 4 and, when cured, picture 5
// and the shadows of frames 4 and 5. `gameFinished` has no effect unless `ailmentCured` is set
// too.
void TOfficeNib::Load(int nibFrame, bool ailmentCured, bool gameFinished) {
    Kill();
    NibImage = picture("Office/Nib_ill_" + std::to_string(nibFrame + 1) + ".png");
    if (!ailmentCured) return;
    NibImage2 = picture("Office/Nib_ill_" + std::to_string(nibFrame + 2) + ".png");
    NibShadow1 = LoadShadow(nibFrame + 1);
    NibShadow2 = LoadShadow(nibFrame + 2);
    if (!gameFinished) return;
    NibSmile1 = picture("Office/Nib_smile1.png");
    NibSmile2 = picture("Office/Nib_smile2.png");
}

void TOfficeNib::Kill() {
    for (TGameImagePtr* p : {&NibImage, &NibImage2, &NibSmile1, &NibSmile2, &NibShadow1, &NibShadow2})
        p->reset();
}

void TOfficeNib::Draw(const TNibLook& look) const {
    if (!plat::hasBackend()) return;
    plat::Renderer& r = plat::backend().renderer();
    r.setBlend(plat::Blend::Alpha);
    // A smile takes precedence over a cross-fade, and a cross-fade over the plain picture.
    if (look.Smile == 1 || look.Smile == 2) {
        drawAt(r, NibShadow2, ShadowX, ShadowY, 1.0f);
        drawAt(r, look.Smile == 1 ? NibSmile1 : NibSmile2, NibX, NibY, 1.0f);
    } else if (look.CrossFade >= 0.0f) {
        // The share runs downwards: at 0.25 the next picture is drawn at 0.75 with the first over
        // it at 0.25, and at 0 only the next is left. A negative value means no cross-fade.
        drawAt(r, NibShadow2, ShadowX, ShadowY, 1.0f - look.CrossFade);
        drawAt(r, NibImage2, NibX, NibY, 1.0f - look.CrossFade);
        drawAt(r, NibShadow1, ShadowX, ShadowY, look.CrossFade);
        drawAt(r, NibImage, NibX, NibY, look.CrossFade);
    } else {
        drawAt(r, NibShadow1, ShadowX, ShadowY, look.ShadowAlpha);
        drawAt(r, NibImage, NibX, NibY, 1.0f);
    }
}
