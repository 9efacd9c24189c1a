#include "app/Box.h"

#include "platform/Backend.h"

std::shared_ptr<TBox> TBox::Create(float x, float y, float w, float h, TColorPtr color) {
    auto box = std::make_shared<TBox>();
    box->Init(x, y, w, h, std::move(color));
    return box;
}

int TBox::Draw() const {
    if (!Color || !plat::hasBackend()) return 0;
    Color->Apply();
    plat::backend().renderer().drawRect(X, Y, W, H);
    Color->Restore();
    return 0;
}

int TBox::Init(float x, float y, float w, float h, TColorPtr color) {
    X = x;
    Y = y;
    W = w;
    H = h;
    Color = std::move(color);
    return 0;
}

int TBox::Kill() {
    Color.reset();
    return 0;
}
