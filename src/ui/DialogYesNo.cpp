/*
 * Asks a question with two answers. Create sets the dialog up and may build its menu; Manage then
 * turns keys and menu clicks into YesClick or NoClick. Both empty the input, call the owner's
 * callback if there is one and return what Close gives. Until an answer comes or a transition ends
 * the dialog, Manage returns 0.
 */
#include "ui/DialogYesNo.h"

#include "ui/DialogOK.h"
#include "ui/InputSnapshot.h"

namespace {
constexpr int EscapeKey = 27, KeyN = 78, KeyY = 89;
}

std::unique_ptr<TDialogYesNo> TDialogYesNo::Create(const TResources& resources, const std::string& caption,
                                                   TGameImagePtr background, int nw, int nh, int nx,
                                                   int makeMenu) {
    auto d = std::make_unique<TDialogYesNo>(resources);
    d->Init(caption, std::move(background), nw, nh, nx, 0);
    if (makeMenu != 0) d->MenuCreate(d->ButtonGap);
    return d;
}

void TDialogYesNo::CalcSize() {
    TDialog::CalcSize();
    dialogs::FitHeight(*this, Gap);
}

void TDialogYesNo::MenuPosition() {
    dialogs::PlaceMenu(*this);
    ManageMenuQuietly();
}

void TDialogYesNo::MenuCreate(int buttonGap) {
    Menu = dialogs::NewMenu();
    Menu->AddPair("Yes", "No", buttonGap, "");
    Menu->FindButton("Yes")->OKButton = 1;
    CaptionButton("Yes");
    CaptionButton("No");
    MenuPosition();
}

int TDialogYesNo::YesClick(TInputSnapshot& input) {
    // Emptied before the callback runs, so that the key or click that answered cannot also act on
    // something the callback opens.
    input.TakeAll();
    if (YesFunc) YesFunc();
    return Close(1);
}

int TDialogYesNo::NoClick(TInputSnapshot& input) {
    input.TakeAll();
    if (NoFunc) NoFunc();
    return Close(-1);
}

void TDialogYesNo::ClickSound() {
    if (TButton* yes = Menu ? Menu->FindButton("Yes") : nullptr) yes->PlayClick();
}

int TDialogYesNo::Manage(TInputSnapshot& input) {
    if (Active == 0) return 0;
    if (ManageTransitions(input)) return CloseResult;
    // While a transition runs or the dialog is disabled, the answer keys below are not looked at.
    if (Transitioning != 0 || Disabled) {
        if (Transitioning != 1 && Menu) Menu->ManageInactive();
        return 0;
    }
    TButton* yes = Menu ? Menu->FindButton("Yes") : nullptr;
    TButton* no = Menu ? Menu->FindButton("No") : nullptr;
    // Asked before Y, so with N and Y both pending the answer is no.
    if (input.KeyHit(EscapeKey) || input.KeyHit(KeyN)) {
        if (no) no->SimulateClick();
        return NoClick(input);
    }
    // The keys answer without a menu too, hence the null checks on the buttons.
    if (input.KeyHit(KeyY)) {
        if (yes) yes->SimulateClick();
        return YesClick(input);
    }
    if (Menu) {
        Menu->Manage(input, 0.0f, 0.0f);
        if (Menu->Clicked("No") == 1) return NoClick(input);
        if (Menu->Clicked("Yes") == 1) return YesClick(input);
    }
    return 0;
}
