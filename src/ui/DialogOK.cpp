/*
 * Runs a message box that is closed by its one button, and supplies the sizing and menu placing
 * that other button dialogs reuse. Creation builds the menu and places it at once. Each tick then
 * passes through the transitions, the disabled state, the closing shortcuts and finally the menu.
 */
#include "ui/DialogOK.h"

#include "ui/InputSnapshot.h"

namespace {
constexpr int EscapeKey = 27;
}

namespace dialogs {

// A background picture sets the size itself, so nothing is changed then. Otherwise a menu of 40, a
// caption of 60, an extra of 50 and a border of 20 give 40 + 60 + 50 + 2 * 20 = 190. The position
// is worked out again because it depends on the new height.
void FitHeight(TDialog& d, int extra) {
    if (d.Background) return;
    const float menuH = d.Menu ? float(d.Menu->h) : 0.0f;
    const float captionH = d.Caption ? d.Caption->CalcHeight() : 0.0f;
    d.h = int(menuH + captionH + float(extra) + float(2 * d.Border));
    d.CalcXY();
}

void PlaceMenu(TDialog& d) {
    d.CalcAll();
    if (!d.Menu) return;
    if (d.MenuOX == 0 && d.MenuOY == 0) {
        d.Menu->CalcWidth();
        d.Menu->SetX(float(d.MenuGetCentredX()));
        d.Menu->SetY(float(d.y + d.h - d.Menu->h - d.Border));
    } else {
        d.Menu->SetX(float(d.MenuOX));
        d.Menu->SetY(float(d.MenuOY));
    }
}

std::unique_ptr<TMenu> NewMenu() {
    auto m = TMenu::Create("buttonMO", "buttonclick", 0.0f, 0.0f, 10);
    m->SetShadow(1, 3.0f, 3.0f, 0.4f);
    return m;
}

} // namespace dialogs

std::unique_ptr<TDialogOK> TDialogOK::Create(const TResources& resources, const std::string& caption,
                                             TGameImagePtr background, int nw, int nh, int nx) {
    auto d = std::make_unique<TDialogOK>(resources);
    d->Init(caption, std::move(background), nw, nh, nx, 0);
    d->MenuCreate();
    return d;
}

void TDialogOK::CalcSize() {
    TDialog::CalcSize();
    dialogs::FitHeight(*this, Gap);
}

void TDialogOK::MenuPosition() {
    dialogs::PlaceMenu(*this);
    ManageMenuQuietly();
}

void TDialogOK::MenuCreate() {
    Menu = dialogs::NewMenu();
    Menu->AddQuick("OK", "");
    Menu->FindButton("OK")->OKButton = 1;
    CaptionButton("OK");
    MenuPosition();
}

int TDialogOK::OKClick(TInputSnapshot& input) {
    input.TakeAll();
    // With an out-transition this yields 0, and the result comes later from Manage through
    // CloseResult.
    return Close(1);
}

int TDialogOK::Manage(TInputSnapshot& input) {
    if (Active == 0) return 0;
    if (ManageTransitions(input)) return CloseResult;
    if (Transitioning != 0) {
        if (Transitioning == 2 && Menu) Menu->ManageInactive();
        return 0;
    }
    if (Disabled) {
        if (Menu) Menu->ManageInactive();
        return 0;
    }
    TButton* ok = Menu ? Menu->FindButton("OK") : nullptr;
    // Tested before the menu is managed, so a click that closes anywhere never reaches it.
    if (input.KeyHit(EscapeKey) || (ClickAnywhereCloses && input.MouseHit())) {
        if (ok) ok->SimulateClick();
        return OKClick(input);
    }
    if (Menu) {
        Menu->Manage(input, 0.0f, 0.0f);
        if (Menu->Clicked("OK") == 1) return OKClick(input);
    }
    return 0;
}
