/*
 * Fills a rectangle between setting its colour and putting the renderer back to white, so later
 * drawing is not tinted. Kill drops only this box's reference to the colour.
 */
#include "app/Box.h"

#include "platform/Backend.h"

std::shared_ptr<TBox> TBox::Create(float x, float y, float w, float h, TColorPtr color) {
    auto box = std::make_shared<TBox>();
    box->Init(x, y, w, h, std::move(color));
    return box;
}

void TBox::Draw() const {
    if (!Color || !plat::hasBackend()) return;
    Color->Apply();
    plat::backend().renderer().drawRect(X, Y, W, H);
    Color->Restore();
}

void TBox::Init(float x, float y, float w, float h, TColorPtr color) {
    X = x;
    Y = y;
    W = w;
    H = h;
    Color = std::move(color);
}

void TBox::Kill() {
    Color.reset();
}
