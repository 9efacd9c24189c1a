/*
 * Hit-tests and draws one line of text, measuring it anew on each call so that both follow a
 * changed Text.
 */
#include "editor/InteractiveLabel.h"

#include "platform/Backend.h"
#include "platform/Renderer.h"

std::unique_ptr<TInteractiveLabel> TInteractiveLabel::Create(int px, int py) {
    auto label = std::make_unique<TInteractiveLabel>();
    label->x = px;
    label->y = py;
    return label;
}

bool TInteractiveLabel::Contains(int mx, int my) const {
    const int width = plat::Renderer::textWidth(Text), height = plat::Renderer::textHeight();
    // The sides gain a Border each, but the height stays that of the text, shifted up. At (10, 20)
    // with text 50 by 16 and Border 1, x runs from 9 to 60 and y from 19 to 34.
    return mx >= x - Border && mx < x + width + Border && my >= y - Border && my < y + height - Border;
}

bool TInteractiveLabel::Manage(int mx, int my, bool leftPressed) {
    if (!Contains(mx, my)) return false;
    if (leftPressed) return true;
    Highlighted = 1;
    return false;
}

void TInteractiveLabel::Draw() const {
    if (!plat::hasBackend()) return;
    plat::Renderer& r = plat::backend().renderer();
    if (Highlighted) {
        r.setColor(255, 255, 0);
        r.setAlpha(0.5f);
        r.drawRect(float(x - Border), float(y - Border), float(plat::Renderer::textWidth(Text) + 2 * Border),
                   float(plat::Renderer::textHeight()));
        r.setAlpha(1.0f);
    }
    r.drawText(Text, float(x), float(y));
}
