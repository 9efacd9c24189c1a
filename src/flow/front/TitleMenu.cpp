/*
 * Builds the title's menu from one table, which also drives the decoding ahead, so both use the
 * same pictures. The editor button is not in the table and is added separately to a finished menu.
 */
#include "flow/front/TitleMenu.h"

#include <string>

#include "app/Game.h"
#include "ui/Button.h"
#include "ui/DialogButtonStyle.h"
#include "ui/Menu.h"

namespace {

// One row per button. Play's pressed picture lasts 2000 ms, longer than the 600 ms the doors take
// to open; the others last 350.
struct ButtonPlace {
    const char* name;
    const char* image;
    float x, y;
    int downMs; // how long the pressed picture shows
    float glow, glowSpeed;
};

// clang-format off
const ButtonPlace kButtons[] = {
    {titlemenu::Play,         "play",      388.0f, 297.0f, 2000, 0.3f,  0.008f},
    {titlemenu::ChangePlayer, "change_dr", 248.0f, 459.0f, 350,  0.15f, 0.004f},
    {titlemenu::Options,      "options",   664.0f, 100.0f, 350,  0.3f,  0.008f},
    {titlemenu::Exit,         "exit",      700.0f, 508.0f, 350,  0.15f, 0.004f},
};
// clang-format on

} // namespace

void DecodeTitleMenuAhead() {
    for (const ButtonPlace& p : kButtons)
        DecodeButtonAhead(Game.MenuPath + p.image);
}

std::unique_ptr<TMenu> CreateTitleMenu() {
    auto menu = TMenu::Create("buttonMO", "buttonclick", 0.0f, 0.0f, 10);
    for (const ButtonPlace& p : kButtons)
        menu->AddQuick(p.image, p.name);
    // Comes before the buttons are placed, so that the fixed places from the table have the last
    // word.
    menu->Centre();
    for (const ButtonPlace& p : kButtons) {
        TButton* b = menu->FindButton(p.name);
        if (!b) continue;
        b->MoveTo(p.x, p.y);
        b->LoadMouseClick(std::string(p.image) + "_down", p.downMs);
        b->SetFixedGlowOnMO(p.glow, p.glowSpeed, 0);
    }
    if (TButton* play = menu->FindButton(titlemenu::Play)) play->OKButton = 1;
    // The options tag lights only by its fixed glow.
    if (TButton* options = menu->FindButton(titlemenu::Options)) options->UseGlowOnMO = false;
    return menu;
}

TButton* AddEditorButton(const TResources& resources, TMenu& menu, const std::string& caption) {
    TButton* b = AddDialogStyleButton(resources, menu, titlemenu::Editor, caption, 0.0f, 0.0f);
    // Moved only now because the width is known once the button exists: 120 wide on a screen of
    // 800 puts it at x 680. The result can be null, so callers must test it.
    if (b) b->MoveTo(float(ScreenWidth - b->w), 0.0f);
    return b;
}
