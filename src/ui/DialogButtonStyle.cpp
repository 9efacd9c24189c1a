/*
 * Builds the buttons that share one caption style: two functions add a button to a menu, give it
 * glow, pressed picture and place, and pass it to a common styling step that sets colours and fits
 * the caption.
 */
#include "ui/DialogButtonStyle.h"

#include "app/Color.h"
#include "app/Game.h"
#include "app/Resources.h"
#include "ui/Button.h"
#include "ui/Menu.h"

void StyleDialogButton(const TResources& resources, TButton& button, const std::string& caption) {
    button.SetupCaption(caption, nullptr, TColor::Create(235, 235, 235, 1.0f), nullptr,
                        resources.FontAbadiSmall, TColor::Create(255, 255, 255, 1.0f));
    button.SetupCaptionDown(TColor::Create(150, 150, 150, 1.0f), 0.95f, 0.0f, 2.0f);
    if (button.Caption) {
        button.Caption->AutoScale(128.0f);
        button.Caption->X -= 1.0f;
        button.Caption->Y += 1.0f;
    }
}

TButton* AddDialogStyleButton(const TResources& resources, TMenu& menu, const std::string& name,
                              const std::string& caption, float x, float y) {
    TButton* b = menu.AddQuick("button", name);
    if (!b) return nullptr;
    b->SetFixedGlowOnMO(0.3f, 0.008f, 0);
    b->LoadMouseClick("button_down", 350);
    StyleDialogButton(resources, *b, caption);
    b->MoveTo(x, y);
    return b;
}

TButton* AddMenuOKButton(const TResources& resources, TMenu& menu, const std::string& caption) {
    TButton* added = menu.AddQuick("OK", "OK");
    if (added) added->OKButton = 1;
    // If the lookup finds nothing, the button just added is returned unstyled, or null if adding
    // failed too.
    TButton* ok = menu.FindButton("ok");
    if (!ok) return added;
    ok->SetFixedGlowOnMO(0.3f, 0.008f, 0);
    ok->LoadMouseClick("OK_down", 350);
    // Centred by its own width: 200 wide on a 1024 wide screen gives x = 412.
    ok->MoveTo((float(ScreenWidth) - float(ok->w)) / 2.0f, float(ScreenHeight) - float(ok->h) - 15.0f);
    const std::string okText = resources.Text("Button OK", std::string());
    StyleDialogButton(resources, *ok, caption.empty() ? okText : caption);
    // Styling moved the caption 1 down, so this leaves it 1 above its first place.
    if (ok->Caption) ok->Caption->Y -= 2.0f;
    return ok;
}
