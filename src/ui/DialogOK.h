#pragma once
// A message with one "OK" button: Esc, Enter, Space or a click on it close the dialog
// with 1; optionally any click closes it.
#include "ui/Dialog.h"

class TDialogOK : public TDialog {
  public:
    using TDialog::TDialog;
    int Gap = 50; // between the caption and the menu
    bool ClickAnywhereCloses = false;

    static std::unique_ptr<TDialogOK> Create(const TResources& resources, const std::string& caption,
                                             TGameImagePtr background, int w, int h, int x);
    void CalcSize() override;
    void MenuPosition() override;
    int Manage(TInputSnapshot& input) override;
    void MenuCreate();
    int OKClick(TInputSnapshot& input);
};

// Shared by the dialogs with buttons: without a background the box is as high as the
// menu, the caption, the gaps given and the border; the menu's place (fixed, or
// centred at the bottom) with the slide offset.
namespace dialogs {
void FitHeight(TDialog& d, int extra);
void PlaceMenu(TDialog& d);
// The menu's sounds, place, gap and shadow as every dialog has them.
std::unique_ptr<TMenu> NewMenu();
} // namespace dialogs
