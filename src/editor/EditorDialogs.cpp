#include "editor/EditorDialogs.h"

#include <cmath>

#include "app/Color.h"
#include "app/Game.h"
#include "app/GameFonts.h"
#include "app/GameText.h"
#include "app/Shadow.h"
#include "ui/Button.h"
#include "ui/DialogButtonStyle.h"
#include "ui/Menu.h"

namespace {

void StyleButton(TMenu* menu, const char* name, const char* key) {
    TButton* button = menu ? menu->FindButton(name) : nullptr;
    if (button) StyleDialogButton(*button, GameText ? GameText->FindString(key) : std::string(name));
}

// The checks' messages run to several sentences: wrapped, they stay on the screen.
constexpr int kMessageWrap = 560;
// Wrapped lines stand this much further apart than the font's capitals are high, so that
// one line's descenders keep clear of the next line's capitals.
constexpr float kMessageLineSpacing = 1.45f;

// A message's box: dark, so that its red or white text reads well, with its lines spaced.
void DressMessageBox(TDialog& d) {
    d.DialogColor = TColor::Create(30, 32, 44, 1.0f);
    if (d.Caption && FontAbadiSmall)
        d.Caption->LineGap = int(std::lround(FontAbadiSmall->StringHeight("ABCXYZ") * kMessageLineSpacing));
}

} // namespace

std::unique_ptr<TDialogTextInput> CreateEditorPrompt(const std::string& caption, const std::string& text,
                                                     const TEditorPromptOptions& options) {
    Game.FixedRateLogic.Init();
    auto d = TDialogTextInput::Create(caption, text, options.MaxLength, nullptr, 400, 0, 0, 0);
    d->MenuCreate(1, 30);
    if (d->Menu) d->Menu->ChangeShadow(0, 0.0f, 0.0f, 0.0f);
    StyleButton(d->Menu.get(), "OK", "Button OK");
    StyleButton(d->Menu.get(), "Cancel", "Button Cancel");
    d->Shadow = TShadow::Create(3.0f, 3.0f, 0.4f);
    d->AllowNull = options.AllowEmpty ? 1 : 0;
    d->UppercaseFirstChar = 0;
    d->SetupCaption(nullptr, TColor::Create(options.Red, options.Green, options.Blue, 1.0f), nullptr,
                    FontAbadiSmall);
    d->SetupText(nullptr, TColor::Create(255, 255, 255, 1.0f), nullptr, 0, FontAbadiSmall);
    d->BoxColor = TColor::Create(0, 0, 0, 0.3f);
    if (d->TextInput) {
        d->TextInput->CursorCol = TColor::Create(255, 255, 255, 1.0f);
        d->TextInput->AllowNull = options.AllowEmpty ? 1 : 0;
        if (options.NumbersOnly) {
            d->TextInput->NumbersOnly = 1;
            d->BoxBorderH = 165;
        }
        if (options.FileNameSafe) d->TextInput->MakeCharsFileNameSafe();
    }
    d->CalcAll();
    d->MenuPosition();
    Game.FixedRateLogic.Init();
    d->Start();
    return d;
}

std::unique_ptr<TDialogOK> CreateEditorMessage(const std::string& text, bool red) {
    auto d = TDialogOK::Create(text, nullptr, 0, 0, 0);
    d->Shadow = TShadow::Create(3.0f, 3.0f, 0.4f);
    d->SetupCaption(nullptr, red ? TColor::Create(255, 50, 50, 1.0f) : TColor::Create(255, 255, 255, 1.0f),
                    nullptr, FontAbadiSmall);
    DressMessageBox(*d);
    d->SetWordWrap(kMessageWrap);
    d->MenuCreate();
    if (d->Menu) d->Menu->SetShadow(0, 0.0f, 0.0f, 0.0f);
    StyleButton(d->Menu.get(), "OK", "Button OK");
    d->CalcAll();
    d->MenuPosition();
    d->Start();
    Game.FixedRateLogic.Init();
    return d;
}

std::unique_ptr<TDialogYesNo> CreateEditorQuestion(const std::string& text) {
    auto d = TDialogYesNo::Create(text, nullptr, 0, 0, 0, 0);
    d->Shadow = TShadow::Create(3.0f, 3.0f, 0.4f);
    d->SetupCaption(nullptr, TColor::Create(255, 50, 50, 1.0f), nullptr, FontAbadiSmall);
    DressMessageBox(*d);
    d->SetWordWrap(kMessageWrap);
    d->MenuCreate(30);
    if (d->Menu) d->Menu->SetShadow(0, 0.0f, 0.0f, 0.0f);
    StyleButton(d->Menu.get(), "Yes", "Button Yes");
    StyleButton(d->Menu.get(), "No", "Button No");
    d->CalcAll();
    d->MenuPosition();
    d->Start();
    Game.FixedRateLogic.Init();
    return d;
}
