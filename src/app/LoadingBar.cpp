/*
 * Shows loading progress by widening the visible part of one picture. Init must come before
 * SetSteps and Centre, because both use the picture size it stores. Progress then moves the filled
 * width on, and Draw shows that width or, once finished, the final picture.
 */
#include "app/LoadingBar.h"

#include "app/Framework.h"
#include "app/Utility.h"
#include "platform/Backend.h"

void TLoadingBar::Init(plat::ImagePtr bar, plat::ImagePtr empty, plat::ImagePtr final) {
    Image = std::move(bar);
    EmptyImage = std::move(empty);
    FinalImage = std::move(final);
    // With the handle at the top left corner, x and y place all three pictures alike.
    for (const plat::ImagePtr& img : {Image, EmptyImage, FinalImage})
        if (img) img->setHandle(0.0f, 0.0f);
    x = y = 0;
    w = Image ? Image->width() : 0;
    h = Image ? Image->height() : 0;
    Position = 0.0f;
    Steps = 0.0f;
    StepSize = 0.0f;
    CurrentStep = 0;
    Finished = 0;
}

void TLoadingBar::Centre(int newY) {
    x = (plat::kScreenWidth - w) / 2;
    y = newY;
}

void TLoadingBar::SetSteps(int steps) {
    Steps = float(steps);
    // A bar without steps would never fill; it stays empty rather than dividing by zero.
    StepSize = steps > 0 ? float(w) / Steps : 0.0f;
}

void TLoadingBar::SetBackgroundColour(int r, int g, int b) {
    BgR = r;
    BgG = g;
    BgB = b;
}

void TLoadingBar::SetBorderColour(int r, int g, int b) {
    BorderR = r;
    BorderG = g;
    BorderB = b;
}

void TLoadingBar::Progress() {
    ++CurrentStep;
    // Multiplied afresh rather than summed, so rounding does not build up: 400 pixels in 8 steps
    // give 50 each, and the third call gives 150.
    Position = float(CurrentStep) * StepSize;
    // With 0 steps this is never true, since the count is already 1 here.
    if (float(CurrentStep) == Steps) Finished = 1;
}

bool TLoadingBar::Draw() {
    if (Mode == 1 && !Image) return false;
    plat::Renderer& r = plat::backend().renderer();
    if (Finished == 1 && FinalImage) {
        r.setBlend(plat::Blend::Alpha);
        if (DrawEmptyUnderFinal && EmptyImage) r.drawImage(*EmptyImage, float(x), float(y));
        r.drawImage(*FinalImage, float(x), float(y));
        return true;
    }
    if (Mode == 0) {
        r.setBlend(plat::Blend::Solid);
        r.setColor(BgR, BgG, BgB);
        r.drawRect(float(x), float(y), float(w), float(h));
        r.setColor(BorderR, BorderG, BorderB);
        DrawRectOutline(float(x), float(y), float(w), float(h));
        // Back to white, or the border colour would still be set when the bar picture is drawn.
        r.setColor(255, 255, 255);
    } else if (Mode == 1) {
        r.setBlend(plat::Blend::Alpha);
        if (EmptyImage) r.drawImage(*EmptyImage, float(x), float(y));
    } else {
        r.setBlend(plat::Blend::Alpha);
    }
    if (Image) DrawImageArea(*Image, float(x), float(y), 0.0f, 0.0f, Position, float(h), 0);
    r.setBlend(plat::Blend::Solid);
    return true;
}
