#include "ui/DialogButtonStyle.h"

#include "app/Color.h"
#include "app/GameFonts.h"
#include "ui/Button.h"

int StyleDialogButton(TButton& button, const std::string& caption) {
    button.SetupCaption(caption, nullptr, TColor::Create(235, 235, 235, 1.0f), nullptr, FontAbadiSmall,
                        TColor::Create(255, 255, 255, 1.0f));
    button.SetupCaptionDown(TColor::Create(150, 150, 150, 1.0f), 0.95f, 0.0f, 2.0f);
    if (button.Caption) {
        button.Caption->AutoScale(128.0f);
        button.Caption->X -= 1.0f;
        button.Caption->Y += 1.0f;
    }
    return 0;
}
