#include "ui/DialogButtonStyle.h"

#include "app/Color.h"
#include "app/GameFonts.h"
#include "ui/Button.h"
#include "ui/Menu.h"

void StyleDialogButton(TButton& button, const std::string& caption) {
    button.SetupCaption(caption, nullptr, TColor::Create(235, 235, 235, 1.0f), nullptr, FontAbadiSmall,
                        TColor::Create(255, 255, 255, 1.0f));
    button.SetupCaptionDown(TColor::Create(150, 150, 150, 1.0f), 0.95f, 0.0f, 2.0f);
    if (button.Caption) {
        button.Caption->AutoScale(128.0f);
        button.Caption->X -= 1.0f;
        button.Caption->Y += 1.0f;
    }
}

TButton* AddDialogStyleButton(TMenu& menu, const std::string& name, const std::string& caption, float x,
                              float y) {
    TButton* b = menu.AddQuick("button", name);
    if (!b) return nullptr;
    b->SetFixedGlowOnMO(0.3f, 0.008f, 0);
    b->LoadMouseClick("button_down", 350);
    StyleDialogButton(*b, caption);
    b->MoveTo(x, y);
    return b;
}
