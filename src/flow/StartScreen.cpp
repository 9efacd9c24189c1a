#include "flow/StartScreen.h"

#include <cmath>
#include <string>

#include "app/Game.h"
#include "flow/GameVersion.h"
#include "platform/Backend.h"

namespace {

// The gem colours of the game's palette.
struct Rgb {
    int r, g, b;
};
constexpr Rgb kGems[] = {{232, 64, 72},  {250, 176, 48}, {250, 226, 72}, {86, 196, 96},
                         {64, 150, 236}, {156, 96, 220}, {240, 240, 246}};

void drawCentred(plat::Renderer& r, const std::string& text, float y, float scale) {
    r.setScale(scale, scale);
    float w = float(plat::Renderer::textWidth(text)) * scale;
    r.drawText(text, (float(ScreenWidth) - w) / 2.0f, y);
    r.setScale(1.0f, 1.0f);
}

} // namespace

int TStartScreen::Start() {
    TScreen::Start();
    Counter = 0.0f;
    Game.GameFade.Init(float(DefaultFadeTime), 0, 0, 0, 0, nullptr);
    return 0;
}

int TStartScreen::Logic() {
    TScreen::Logic();
    Counter += Delta;
    return 0;
}

int TStartScreen::Draw() {
    plat::Renderer& r = plat::backend().renderer();
    r.resetState();
    r.clear(18, 22, 40);

    // A soft band behind the name.
    r.setBlend(plat::Blend::Alpha);
    r.setColor(40, 52, 96);
    r.setAlpha(0.6f);
    r.drawRect(0, 200, float(ScreenWidth), 200);
    r.setAlpha(1.0f);

    // A row of bobbing gems under the name.
    const int count = int(sizeof kGems / sizeof kGems[0]);
    const float size = 36.0f, gap = 22.0f;
    const float total = float(count) * size + float(count - 1) * gap;
    for (int i = 0; i < count; ++i) {
        float bob = std::sin((Counter / 200.0f + float(i) * 0.15f) * 6.2831853f) * 4.0f;
        float x = (float(ScreenWidth) - total) / 2.0f + float(i) * (size + gap);
        float y = 330.0f + bob;
        r.setColor(10, 12, 24);
        r.drawOval(x + 3, y + 3, size, size);
        r.setColor(kGems[i].r, kGems[i].g, kGems[i].b);
        r.drawOval(x, y, size, size);
        r.setColor(255, 255, 255);
        r.setAlpha(0.55f);
        r.drawOval(x + 8, y + 6, 10, 8);
        r.setAlpha(1.0f);
    }

    r.setColor(10, 12, 24);
    drawCentred(r, "Ferrow Nib", 233.0f, 6.0f);
    r.setColor(250, 226, 72);
    drawCentred(r, "Ferrow Nib", 230.0f, 6.0f);
    r.setColor(190, 200, 230);
    drawCentred(r, VersionText, 300.0f, 1.0f);
    r.setColor(150, 160, 200);
    drawCentred(r, "Press Esc to leave", 540.0f, 1.0f);
    r.resetState();
    return 0;
}
