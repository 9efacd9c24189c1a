/*
 * Holds one shadow setting and hands it to the text shadow or to the renderer. Apply changes the
 * renderer's colour and alpha for whatever is drawn next, so Restore must follow once the shadow
 * is drawn.
 */
#include "app/Shadow.h"

#include "app/TextDraw.h"
#include "platform/Renderer.h"

std::shared_ptr<TShadow> TShadow::Create(float x, float y, float alpha) {
    return std::make_shared<TShadow>(x, y, alpha);
}

void TShadow::Init(float x, float y, float alpha) {
    X = x;
    Y = y;
    Alpha = alpha;
}

void TShadow::ApplyToText() const {
    SetTextShadow(X, Y, Alpha);
}

void TShadow::Copy(const TShadow& other) {
    X = other.X;
    Y = other.Y;
    Alpha = other.Alpha;
}

void TShadow::Apply() const {
    TextRenderer().setColor(0, 0, 0);
    TextRenderer().setAlpha(Alpha);
}

void TShadow::Restore() const {
    TextRenderer().setColor(255, 255, 255);
    TextRenderer().setAlpha(1.0f);
}
