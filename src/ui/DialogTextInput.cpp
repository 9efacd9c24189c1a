/*
 * Asks the player for a line of text and returns 1 for OK or -1 for cancel. A label holds the font
 * and place of the text, while a separate entry object takes the typing and is kept aligned with
 * that label. Accepted text is tidied and checked, then offered to an optional callback that can
 * keep the dialog open. Manage serves an inner screen or dialog before anything else, so the entry
 * and the menu rest while one is up. SetupText and MenuCreate can come in either order, since both
 * tie the entry to the buttons.
 */
#include "ui/DialogTextInput.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "app/Utility.h"
#include "ui/InputSnapshot.h"

namespace {

constexpr int EscapeKey = 27;

// An empty string counts as blank too, because all_of is true for an empty range.
bool Blank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\t'; });
}

} // namespace

std::unique_ptr<TDialogTextInput>
TDialogTextInput::Create(const TResources& resources, const std::string& caption, const std::string& text,
                         int maxLength, TGameImagePtr background, int nw, int nx, int ny, int maxPixelWidth) {
    auto d = std::make_unique<TDialogTextInput>(resources);
    // The height is passed as 0 because CalcSize works it out when there is no background.
    d->Init(caption, std::move(background), nw, 0, nx, ny);
    d->Text = TLabel::CreateSpecial(text, 0, 0, 0, 0);
    d->BoxColor = TColor::Create(0, 0, 0, 1.0f);
    d->TextInput = std::make_unique<TTextInput>();
    d->TextInput->Text = text;
    d->TextInput->MaxLength = maxLength;
    d->TextInput->MaxPixelWidth = maxPixelWidth;
    return d;
}

void TDialogTextInput::SetupText(std::shared_ptr<TImageFont> imageFont, TColorPtr color, TShadowPtr shadow,
                                 int fixedWidth, std::shared_ptr<TBitmapFont> bitmapFont) {
    if (!Text) Text = TLabel::CreateSpecial("", 0, 0, 0, 0);
    if (!TextInput) TextInput = std::make_unique<TTextInput>();
    // The label is set up first and the entry then reads font, place and shadow back from it, so
    // the two match.
    Text->Init(std::move(imageFont), std::move(color), std::move(shadow), fixedWidth, std::move(bitmapFont),
               nullptr, "");
    Text->CalcSize();
    FixedWidthFont = fixedWidth;
    TTextInput& in = *TextInput;
    in.Init(Text->ImageFont, Text->Text, int(Text->X), int(Text->Y), Text->BitmapFont);
    // Without a label colour the entry keeps the one it has.
    if (Text->Color) in.TextCol = Text->Color;
    in.TextShadow = Text->Shadow;
    in.DrawDots = fixedWidth != 0 ? 1 : 0;
    in.AllowNull = AllowNull;
    TieEntryToMenu();
    // The hot keys stay the game's until the dialog starts.
    in.FreeKeys();
    MenuPosition();
}

void TDialogTextInput::TieEntryToMenu() {
    // Esc may abort the typing only when there is a Cancel button to stand for it.
    if (TextInput) TextInput->AllowEscToAbort = Menu && Menu->FindButton("Cancel") ? 1 : 0;
    // Space has to be typed into the text, so it must not press OK.
    if (TButton* ok = Menu ? Menu->FindButton("OK") : nullptr) ok->OKButtonUseSpace = false;
}

void TDialogTextInput::Start() {
    TDialog::Start();
    Keys.HoldKeys();
}

void TDialogTextInput::CalcSize() {
    TDialog::CalcSize();
    if (Background) return;
    const float menuH = Menu ? float(Menu->h) : 0.0f;
    const float textH = Text ? Text->CalcHeight() : 0.0f;
    const float captionH = Caption ? Caption->CalcHeight() : 0.0f;
    // Gap counts twice, above and below the text. A menu of 40, text of 30, caption of 50, Gap 10
    // and Border 20 give 40 + 30 + 50 + 20 + 40 = 180.
    h = int(menuH + textH + captionH + float(2 * Gap) + float(2 * Border));
    CalcXY();
}

void TDialogTextInput::SetLabelsXY() {
    TDialog::SetLabelsXY();
    if (!Text) return;
    // Both offsets at 0 mean automatic placing; one nonzero value makes both count as fixed
    // coordinates.
    if (TextOX != 0 || TextOY != 0) {
        Text->X = float(TextOX);
        Text->Y = float(TextOY);
    } else {
        Text->X = float(x + BoxBorderH + TextBorder);
        // Below the caption if there is one, else below the dialog's top: a caption at 100 that is
        // 50 high, with Gap 10, puts the text at 160.
        Text->Y = (Caption ? Caption->Y + Caption->CalcHeight() : float(y)) + float(Gap);
    }
    if (TextInput) {
        // The entry stands on whole pixels, so 160.7 becomes 160 before TextYOffset is added.
        TextInput->X = int(std::trunc(Text->X));
        TextInput->Y = int(std::trunc(Text->Y)) + TextYOffset;
    }
}

void TDialogTextInput::MenuPosition() {
    dialogs::PlaceMenu(*this);
    ManageMenuQuietly();
}

void TDialogTextInput::MenuCreate(int withCancel, int buttonGap) {
    Menu = dialogs::NewMenu();
    if (withCancel != 0)
        Menu->AddPair("OK", "Cancel", buttonGap, "");
    else
        Menu->AddQuick("OK", "");
    Menu->FindButton("OK")->OKButton = 1;
    CaptionButton("OK");
    CaptionButton("Cancel");
    // Must follow the adding of the buttons, which it looks up by name.
    TieEntryToMenu();
    MenuPosition();
}

// Without a callback the answer is 1, so OK closes the dialog. A callback result of 0 or less
// becomes 0, which keeps it open.
int TDialogTextInput::ProcessOKClickedFunc() {
    if (!OKClickedFunc) return 1;
    const int r = OKClickedFunc(*this);
    return r > 0 ? r : 0;
}

// Tidies the text in place before checking it, so the error check and the caller both see the
// final form. False means the dialog stays open.
bool TDialogTextInput::OKClickTest() {
    if (!TextInput) return false;
    TTextInput& in = *TextInput;
    in.ForceDraw = true;
    if (TrimBlanks) in.Text = TrimPlayerName(in.Text);
    // The cast keeps bytes above 127 from reaching toupper as negative values, which it does not
    // accept.
    if (UppercaseFirstChar && !in.Text.empty())
        in.Text[0] = char(std::toupper(static_cast<unsigned char>(in.Text[0])));
    std::string message;
    // Only -1 refuses the text; other results let it through to the blank test.
    if (ErrorCheckFunc && ErrorCheckFunc(in.Text, message) == -1) {
        ShowError(message);
        return false;
    }
    if (AllowNull == 0 && Blank(in.Text)) {
        Keys.HoldKeys();
        return false;
    }
    return true;
}

// With an error dialog the entry is reset later, when Manage sees that dialog close; without one
// it is reset here at once.
void TDialogTextInput::ShowError(const std::string& message) {
    if (ErrorDialogFunc) DialogOK = ErrorDialogFunc(message);
    if (DialogOK) {
        // The Esc setting is this dialog's to give back.
        DialogOK->ReenableEscapeKey = false;
        if (DialogOK->Active == 0) DialogOK->Start();
    } else if (TextInput) {
        TextInput->Reset();
    }
    Keys.HoldKeys();
}

int TDialogTextInput::OKClick(TInputSnapshot& input) {
    input.TakeAll();
    return Close(1);
}

int TDialogTextInput::CancelClick(TInputSnapshot& input) {
    if (TextInput) TextInput->ForceDraw = true;
    input.TakeAll();
    return Close(-1);
}

void TDialogTextInput::ClickSound() {
    if (TButton* ok = Menu ? Menu->FindButton("OK") : nullptr) ok->PlayClick();
}

int TDialogTextInput::Manage(TInputSnapshot& input) {
    if (Active == 0) return 0;
    if (OKClickedScreen) {
        if (OKClickedScreen->Logic() != 1) return 0;
        OKClickedScreen->Kill();
        OKClickedScreen.reset();
        if (Menu) Menu->ClearStates();
        return 1;
    }
    // Whatever nonzero result the inner dialog ends with, it counts as OK for this one.
    if (OKClickedDialog) {
        if (OKClickedDialog->Manage(input) == 0) {
            if (Menu) Menu->ManageInactive();
            return 0;
        }
        OKClickedDialog->Kill();
        OKClickedDialog.reset();
        if (Menu) Menu->ClearStates();
        return OKClick(input);
    }
    // Closing the error message does not close this dialog: the entry is reset and the player can
    // try again.
    if (DialogOK) {
        if (DialogOK->Manage(input) == 0) {
            if (Menu) Menu->ManageInactive();
            return 0;
        }
        DialogOK->Kill();
        DialogOK.reset();
        if (Menu) Menu->ClearStates();
        ManageMenuQuietly();
        if (TextInput) TextInput->Reset();
        return 0;
    }
    if (ManageTransitions(input)) return CloseResult;
    if (Transitioning != 0 || Disabled) {
        // The menu is also kept inactive when Disabled is set, but not while the dialog is coming
        // in.
        if (Transitioning != 1 && Menu) Menu->ManageInactive();
        return 0;
    }
    TButton* ok = Menu ? Menu->FindButton("OK") : nullptr;
    TButton* cancel = Menu ? Menu->FindButton("Cancel") : nullptr;
    const int typed = TextInput ? TextInput->Manage(input) : 0;
    if (TextInput && !TextInput->Refused.empty()) {
        // Copied before clearing, because the message is made from the refused text. Clearing it
        // keeps the same refusal from being reported again next tick.
        const std::string refused = TextInput->Refused;
        TextInput->Refused.clear();
        if (RefusedMessageFunc && ErrorDialogFunc) {
            ShowError(RefusedMessageFunc(refused));
            return 0;
        }
    }
    if (typed == 1) {
        if (ok) ok->SimulateClick();
        // The callback runs only when the text has passed the test.
        if (OKClickTest() && ProcessOKClickedFunc() > 0) return OKClick(input);
        return 0;
    }
    if (typed == -1) {
        if (cancel) cancel->SimulateClick();
        return CancelClick(input);
    }
    if (!Menu) return 0;
    Menu->Manage(input, 0.0f, 0.0f);
    if (Menu->Clicked("OK") == 1) {
        // Tested before Finish, so a refused text leaves the entry running.
        if (!OKClickTest()) return 0;
        if (TextInput) TextInput->Finish();
        if (ProcessOKClickedFunc() > 0) return OKClick(input);
        return 0;
    }
    // Esc counts here only while the Cancel button exists and is active.
    const bool escape = cancel && cancel->Active == 1 && input.KeyHit(EscapeKey);
    if (Menu->Clicked("Cancel") == 1 || escape) {
        if (TextInput) TextInput->Finish();
        // Esc clicks no button, so the sound is played here, on the OK button.
        if (escape) ClickSound();
        return CancelClick(input);
    }
    return 0;
}

bool TDialogTextInput::Draw() {
    // DrawDisabled hides this dialog and its error message, but the inner screen and dialog below
    // are still drawn.
    if (DrawDisabled == 0 && TDialog::Draw()) {
        if (DrawBox == 1 && BoxColor && Text) {
            BoxColor->Apply();
            // The slide offset is added so that the box moves with the dialog. With x 100, w 400
            // and BoxBorderH 20 it starts at 120 and is 360 wide.
            DrawRectWithShadow(float(x + BoxBorderH) + OffsetX, Text->Y - float(BoxBorderV) + OffsetY,
                               float(w - 2 * BoxBorderH), Text->CalcHeight() + float(2 * BoxBorderV),
                               nullptr);
            BoxColor->Restore();
        }
        if (TextInput) {
            // Handed over every frame before drawing, since the entry's own place leaves out the
            // slide.
            TextInput->OffsetX = OffsetX;
            TextInput->OffsetY = OffsetY;
            TextInput->Draw();
        }
        if (DialogOK) {
            // Dimmed after this dialog is drawn and before the message, so only the message stays
            // bright.
            if (DimWhenShowingDialogs == 1) DimScreen(0.5f);
            DialogOK->Draw();
        }
    }
    if (OKClickedScreen) OKClickedScreen->Draw();
    if (OKClickedDialog) OKClickedDialog->Draw();
    return true;
}

void TDialogTextInput::Finalise() {
    // The entry's hold on the hot keys goes before the dialog's own.
    if (TextInput) TextInput->FreeKeys();
    TDialog::Finalise();
}

void TDialogTextInput::Kill() {
    // Inner dialogs first: each gives back the keys it held in the order they were taken.
    if (DialogOK) DialogOK->Kill();
    DialogOK.reset();
    if (OKClickedDialog) OKClickedDialog->Kill();
    OKClickedDialog.reset();
    if (OKClickedScreen) OKClickedScreen->Kill();
    OKClickedScreen.reset();
    // The entry lets go of the keys before it is destroyed, and the base dialog ends last.
    if (TextInput) TextInput->FreeKeys();
    TextInput.reset();
    if (Text) Text->Kill();
    Text.reset();
    BoxColor.reset();
    TDialog::Kill();
}
