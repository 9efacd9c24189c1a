/*
 * Draws a circle as an oval in the square around its centre: radius 4 at (10, 10) fills 8 by 8
 * from (6, 6).
 */
#include "app/Circle.h"

#include "platform/Backend.h"

std::shared_ptr<TCircle> TCircle::Create(int x, int y, int radius, TColorPtr color) {
    auto c = std::make_shared<TCircle>();
    c->x = float(x);
    c->y = float(y);
    c->r = float(radius);
    c->Color = std::move(color);
    return c;
}

void TCircle::Draw() const {
    if (!plat::hasBackend()) return;
    if (Color) Color->Apply();
    plat::backend().renderer().drawOval(x - r, y - r, 2 * r, 2 * r);
    if (Color) Color->Restore();
}
