/*
 * Runs the start screen: a menu of one or two buttons over a drawn background, with the player
 * choice as a dialog on top. Start builds the menu and asks for a name when there is no current
 * profile. Logic gives the open dialog all the input and otherwise turns button clicks into the
 * player manager or the options. Draw paints the background, then the widgets, then the dialog.
 */
#include "flow/StartScreen.h"

#include <cmath>
#include <string>
#include <utility>

#include "app/Game.h"
#include "app/GameText.h"
#include "flow/EditorEntry.h"
#include "flow/GameVersion.h"
#include "flow/front/OptionsScreen.h"
#include "flow/save/GameDialogs.h"
#include "flow/save/SaveData.h"
#include "platform/Backend.h"
#include "toolkit/Profile.h"
#include "ui/Button.h"
#include "ui/Menu.h"

namespace {

// The gem colours of the game's palette.
struct Rgb {
    int r, g, b;
};
constexpr Rgb kGems[] = {{232, 64, 72},  {250, 176, 48}, {250, 226, 72}, {86, 196, 96},
                         {64, 150, 236}, {156, 96, 220}, {240, 240, 246}};

// The text is measured unscaled, so its width is multiplied by the scale before centring. The
// scale goes back to 1 for whatever is drawn next.
void drawCentred(plat::Renderer& r, const std::string& text, float y, float scale) {
    r.setScale(scale, scale);
    float w = float(plat::Renderer::textWidth(text)) * scale;
    r.drawText(text, (float(ScreenWidth) - w) / 2.0f, y);
    r.setScale(1.0f, 1.0f);
}

// Without a text table the key itself is shown.
std::string gameText(const std::string& key) {
    return GameText ? GameText->FindString(key) : key;
}

} // namespace

int TStartScreen::Start() {
    auto menu = TMenu::Create("buttonMO", "buttonclick", 0.0f, 0.0f, 10);
    ChangePlayer = menu->AddQuick("button", "change");
    OptionsButton = Options ? menu->AddQuick("button", "options") : nullptr;
    const float gap = 20.0f;
    // Starting at minus one gap cancels the gap added after the last button: two buttons 100 wide
    // give -20 + 120 + 120 = 220, which is 100 + 20 + 100.
    float width = -gap;
    for (TButton* b : {ChangePlayer, OptionsButton})
        if (b) width += float(b->w) + gap;
    float x = (float(ScreenWidth) - width) / 2.0f; // the buttons side by side, centred
    const std::pair<TButton*, const char*> buttons[] = {{ChangePlayer, "Button Change Player"},
                                                        {OptionsButton, "Button Options"}};
    for (const auto& [b, caption] : buttons) {
        if (!b) continue;
        b->SetFixedGlowOnMO(0.3f, 0.008f, 0);
        b->LoadMouseClick("button_down", 350);
        StyleDialogButton(*b, gameText(caption));
        b->MoveTo(x, 440.0f);
        x += float(b->w) + gap;
    }
    // The menu is handed over here and the local pointer is empty afterwards, so the buttons are
    // set up and placed before this.
    AddWidget(std::move(menu));
    TWidgetScreen::Start();
    Counter = 0.0f;
    Game.GameFade.Init(float(DefaultFadeTime), 0, 0, 0, 0, nullptr);
    // The first start: a player is made before anything else.
    if (!Game.CurrentProfile) Choice.PromptForName();
    return 0;
}

int TStartScreen::Logic() {
    Counter += Delta;
    // While the dialog is open the tick ends here, so the buttons beneath it do not react.
    if (Choice.Open()) {
        CaptureInput();
        Choice.Manage(Input);
        return 0;
    }
    TWidgetScreen::Logic();
    if (OpenEditorOnCtrlE(Input, Editor)) return 0;
    if (ChangePlayer && ChangePlayer->Clicked == 1) {
        // The click is cleared before it is acted on, so that the next tick does not handle it
        // again.
        ChangePlayer->ClearClick();
        Choice.ShowPlayerManager();
    }
    if (OptionsButton && OptionsButton->Clicked == 1) {
        OptionsButton->ClearClick();
        // Options needs no check of its own, as Start makes this button only when Options is set.
        Options->Open(*this);
    }
    return 0;
}

int TStartScreen::Kill() {
    Choice.Kill();
    // Logic tests these pointers, so clearing them keeps it off buttons of a menu that has been
    // taken down.
    ChangePlayer = OptionsButton = nullptr;
    return TWidgetScreen::Kill();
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
    // Seven gems take 7 * 36 + 6 * 22 = 384 pixels, and the row is centred by that width.
    const float total = float(count) * size + float(count - 1) * gap;
    for (int i = 0; i < count; ++i) {
        // One swing takes 200 units of Counter and moves a gem 4 pixels either way; each gem runs
        // 0.15 of a swing ahead of its left neighbour. At Counter 50 the first gem is at its
        // lowest, y = 334.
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

    // The dark copy goes first and 3 pixels lower, so it shows as a shadow under the bright one.
    r.setColor(10, 12, 24);
    drawCentred(r, "Ferrow Nib", 233.0f, 6.0f);
    r.setColor(250, 226, 72);
    drawCentred(r, "Ferrow Nib", 230.0f, 6.0f);
    r.setColor(190, 200, 230);
    drawCentred(r, VersionText, 300.0f, 1.0f);
    if (Game.CurrentProfile && !Game.CurrentProfile->Name.empty()) {
        r.setColor(230, 232, 245);
        // A Timer of 1 reads as timed, any other value as relaxed.
        const std::string mode = gameText(SaveData.Timer == 1 ? "Button Timed" : "Button Relaxed");
        drawCentred(r, gameText("Now Playing") + " " + Game.CurrentProfile->Name + " (" + mode + ")", 410.0f,
                    1.5f);
    }
    r.setColor(150, 160, 200);
    drawCentred(r, "Press Esc to leave", 540.0f, 1.0f);
    r.resetState();
    DrawWidgets();
    Choice.Draw();
    r.resetState();
    return 0;
}
