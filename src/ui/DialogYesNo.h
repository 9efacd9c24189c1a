#pragma once
// A question with "Yes" and "No": Y, Enter, Space or a click on "Yes" answer 1 (and
// call YesFunc), N, Esc or a click on "No" answer -1 (and call NoFunc).
#include <functional>

#include "ui/Dialog.h"

class TDialogYesNo : public TDialog {
  public:
    using TDialog::TDialog;
    int Gap = 50;       // between the caption and the menu
    int ButtonGap = 50; // between the two buttons
    std::function<void()> YesFunc, NoFunc;

    // makeMenu 0: the owner makes the menu itself.
    static std::unique_ptr<TDialogYesNo> Create(const TResources& resources, const std::string& caption,
                                                TGameImagePtr background, int w, int h, int x, int makeMenu);
    void CalcSize() override;
    void MenuPosition() override;
    int Manage(TInputSnapshot& input) override;
    void MenuCreate(int buttonGap);
    int YesClick(TInputSnapshot& input);
    int NoClick(TInputSnapshot& input);
    void ClickSound();
};
