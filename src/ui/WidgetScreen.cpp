/*
 * Runs a screen's tick and its drawing by passing both on to the widgets the screen owns, in the
 * order they were added. Logic fills the member snapshot and hands it to Manage, while LogicWith
 * sends a snapshot lent by an owning screen down the same path. Loading fills in the background
 * and title picture, and Kill lets go of them together with the widgets.
 */
#include "ui/WidgetScreen.h"

#include <utility>

#include "app/ErrorReport.h"
#include "app/Framework.h"
#include "app/Game.h"
#include "app/GameImage.h"
#include "platform/Backend.h"

void TWidgetScreen::ImageLoad(const std::string& file, int flags, int precache) {
    Image = LoadImageChecked(Game.ImagePath + file, flags);
    if (!Image) return;
    Image->setHandle(0, 0);
    if (precache == 1) PrecacheImage(*Image);
}

void TWidgetScreen::HeaderLoad(const std::string& stem, float x, float y, int precache) {
    TGameImagePtr picture = TGameImage::Create(Game.ImagePath + stem + Ext, -1, 1);
    if (!picture || !picture->image) return;
    if (precache == 1) picture->Precache();
    // The old title picture is killed only once the new one has loaded, so a failed load leaves it
    // in place.
    if (Header) Header->Kill();
    Header = TSprite::Create(picture, x, y);
}

void TWidgetScreen::DropWidgets() {
    for (const std::unique_ptr<TWidget>& w : Widgets)
        w->Kill();
    Widgets.clear();
}

void TWidgetScreen::CoreStart() {
    Input.Capture();
    for (const std::unique_ptr<TWidget>& w : Widgets)
        w->Settle(Input);
    TScreen::CoreStart();
    Input.Clear();
}

void TWidgetScreen::Kill() {
    TScreen::Kill();
    Image.reset();
    if (Header) Header->Kill();
    Header.reset();
    DropWidgets();
}

int TWidgetScreen::Logic() {
    TScreen::Logic();
    CaptureInput();
    Manage(Input);
    return 0;
}

bool TWidgetScreen::LogicWith(TInputSnapshot& input) {
    // Swapped in so that code reading the member sees the caller's input, and swapped back so that
    // hits taken here are gone for the caller too.
    std::swap(Input, input);
    HandedDown = true;
    // The base Logic answers 0, so this is true only for an override that returns 1.
    const bool done = Logic() == 1;
    HandedDown = false;
    std::swap(Input, input);
    return done;
}

void TWidgetScreen::Manage(TInputSnapshot& input) {
    for (const std::unique_ptr<TWidget>& w : Widgets)
        w->Manage(input);
}

void TWidgetScreen::Draw() {
    if (!plat::hasBackend()) return;
    plat::Renderer& r = plat::backend().renderer();
    if (Image) {
        r.setBlend(plat::Blend::Solid);
        r.drawImage(*Image, 0, 0);
    } else {
        r.clear();
    }
    if (Header) {
        r.setBlend(plat::Blend::Alpha);
        Header->Draw();
    }
    DrawWidgets();
}

void TWidgetScreen::DrawBackground() {
    plat::Renderer& r = plat::backend().renderer();
    r.resetState();
    r.setBlend(plat::Blend::Solid);
    if (Image) r.drawImage(*Image, 0, 0);
    r.setBlend(plat::Blend::Alpha);
}

void TWidgetScreen::DrawWidgets() {
    for (const std::unique_ptr<TWidget>& w : Widgets)
        w->Draw();
}
