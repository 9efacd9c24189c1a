/*
 * Holds a colour and hands it to the renderer's drawing state. That state outlasts the call, so a
 * widget calls Apply, draws, then calls Restore.
 */
#include "app/Color.h"

#include "platform/Backend.h"

// Components outside their ranges go to the drawing layer unchanged; it clamps.
void TColor::Apply() const {
    if (!plat::hasBackend()) return;
    plat::backend().renderer().setColor(R, G, B);
    plat::backend().renderer().setAlpha(Alpha);
}

void TColor::ApplyNoAlpha() const {
    // The alpha set earlier stays in force.
    if (plat::hasBackend()) plat::backend().renderer().setColor(R, G, B);
}

// Copies the values into this object, so every widget sharing it changes colour too.
void TColor::Copy(const TColor& other) {
    R = other.R;
    G = other.G;
    B = other.B;
    Alpha = other.Alpha;
}

std::shared_ptr<TColor> TColor::Create(int r, int g, int b, float alpha) {
    return std::make_shared<TColor>(r, g, b, alpha);
}

void TColor::Get(int& r, int& g, int& b) const {
    r = R;
    g = G;
    b = B;
}

void TColor::GetFull(int& r, int& g, int& b, float& alpha) const {
    Get(r, g, b);
    alpha = Alpha;
}

void TColor::Restore() const {
    if (!plat::hasBackend()) return;
    plat::backend().renderer().setColor(255, 255, 255);
    plat::backend().renderer().setAlpha(1.0f);
}

void TColor::Set(int r, int g, int b, float alpha) {
    R = r;
    G = g;
    B = b;
    Alpha = alpha;
}
