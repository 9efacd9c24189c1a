/*
 * Builds the editor's three kinds of dialog: a text prompt, a message with OK and a question with
 * Yes and No. Each builder returns its dialog already started, and the caller owns it. They share
 * one order: the look and caption come first, then the menu, then the styling of its buttons, then
 * CalcAll, MenuPosition and Start. StyleButton searches the menu by name, so it has nothing to
 * work on before MenuCreate.
 */
#include "editor/EditorDialogs.h"

#include <cmath>

#include "app/Color.h"
#include "app/Game.h"
#include "app/Resources.h"
#include "app/Shadow.h"
#include "ui/Button.h"
#include "ui/DialogButtonStyle.h"
#include "ui/Menu.h"

namespace {

// `name` both finds the button in the menu and goes to the text lookup along with `key`. A null
// menu or a name the menu does not hold is passed over silently, so a misspelt name shows up only
// as an unstyled button.
void StyleButton(const TResources& resources, TMenu* menu, const char* name, const char* key) {
    TButton* button = menu ? menu->FindButton(name) : nullptr;
    if (button) StyleDialogButton(resources, *button, resources.Text(key, name));
}

// The checks' messages run to several sentences: wrapped, they stay on the screen.
constexpr int kMessageWrap = 560;
// Wrapped lines stand this much further apart than the font's capitals are high, so that
// one line's descenders keep clear of the next line's capitals.
constexpr float kMessageLineSpacing = 1.45f;

// A message's box: dark, so that its red or white text reads well, with its lines spaced.
void DressMessageBox(const TResources& resources, TDialog& d) {
    d.DialogColor = TColor::Create(30, 32, 44, 1.0f);
    const TBitmapFontPtr& font = resources.FontAbadiSmall;
    // Without a caption or a font the line gap stays as it was. The product is rounded to whole
    // pixels: capitals 12 high give 17.4, so a gap of 17. Both callers set up the caption before
    // this and call CalcAll after it.
    if (d.Caption && font)
        d.Caption->LineGap = int(std::lround(font->StringHeight("ABCXYZ") * kMessageLineSpacing));
}

} // namespace

std::unique_ptr<TDialogTextInput> CreateEditorPrompt(const TResources& resources, const std::string& caption,
                                                     const std::string& text,
                                                     const TEditorPromptOptions& options) {
    Game.FixedRateLogic.Init();
    auto d = TDialogTextInput::Create(resources, caption, text, options.MaxLength, nullptr, 400, 0, 0, 0);
    d->MenuCreate(1, 30);
    if (d->Menu) d->Menu->ChangeShadow(0, 0.0f, 0.0f, 0.0f);
    StyleButton(resources, d->Menu.get(), "OK", "Button OK");
    StyleButton(resources, d->Menu.get(), "Cancel", "Button Cancel");
    d->Shadow = TShadow::Create(3.0f, 3.0f, 0.4f);
    // The dialog and its text input each hold an AllowNull flag. Both are set from the same option
    // and must be kept equal, here and in the block below.
    d->AllowNull = options.AllowEmpty ? 1 : 0;
    d->UppercaseFirstChar = false;
    d->SetupCaption(nullptr, TColor::Create(options.Red, options.Green, options.Blue, 1.0f), nullptr,
                    resources.FontAbadiSmall);
    d->SetupText(nullptr, TColor::Create(255, 255, 255, 1.0f), nullptr, 0, resources.FontAbadiSmall);
    d->BoxColor = TColor::Create(0, 0, 0, 0.3f);
    // The input's own settings go in before CalcAll and Start, so that the layout and the first
    // tick already work with them.
    if (d->TextInput) {
        d->TextInput->CursorCol = TColor::Create(255, 255, 255, 1.0f);
        d->TextInput->AllowNull = options.AllowEmpty ? 1 : 0;
        if (options.NumbersOnly) {
            d->TextInput->NumbersOnly = true;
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

std::unique_ptr<TDialogOK> CreateEditorMessage(const TResources& resources, const std::string& text,
                                               bool red) {
    auto d = TDialogOK::Create(resources, text, nullptr, 0, 0, 0);
    d->Shadow = TShadow::Create(3.0f, 3.0f, 0.4f);
    // Only the caption's colour depends on `red`; the box, wrap and button are the same for errors
    // and plain messages.
    d->SetupCaption(nullptr, red ? TColor::Create(255, 50, 50, 1.0f) : TColor::Create(255, 255, 255, 1.0f),
                    nullptr, resources.FontAbadiSmall);
    DressMessageBox(resources, *d);
    d->SetWordWrap(kMessageWrap);
    d->MenuCreate();
    if (d->Menu) d->Menu->SetShadow(0, 0.0f, 0.0f, 0.0f);
    StyleButton(resources, d->Menu.get(), "OK", "Button OK");
    d->CalcAll();
    d->MenuPosition();
    d->Start();
    Game.FixedRateLogic.Init();
    return d;
}

// Put together like the OK message, but its caption is red in every case. No handler is attached
// here, so acting on the answer is up to the caller.
std::unique_ptr<TDialogYesNo> CreateEditorQuestion(const TResources& resources, const std::string& text) {
    auto d = TDialogYesNo::Create(resources, text, nullptr, 0, 0, 0, 0);
    d->Shadow = TShadow::Create(3.0f, 3.0f, 0.4f);
    d->SetupCaption(nullptr, TColor::Create(255, 50, 50, 1.0f), nullptr, resources.FontAbadiSmall);
    DressMessageBox(resources, *d);
    d->SetWordWrap(kMessageWrap);
    d->MenuCreate(30);
    if (d->Menu) d->Menu->SetShadow(0, 0.0f, 0.0f, 0.0f);
    StyleButton(resources, d->Menu.get(), "Yes", "Button Yes");
    StyleButton(resources, d->Menu.get(), "No", "Button No");
    d->CalcAll();
    d->MenuPosition();
    d->Start();
    Game.FixedRateLogic.Init();
    return d;
}
