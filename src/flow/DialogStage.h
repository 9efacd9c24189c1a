#pragma once
// A plain backdrop that shows one dialog and then goes back to the screen given: the
// developer entry FERROWNIB_TEST_SHOW opens the office's dialogs on it (the bill, the
// unlock and the final dialog) so that scripts can look at them in the real window.
#include <functional>
#include <memory>
#include <string>

#include "ui/Dialog.h"
#include "ui/WidgetScreen.h"

// For scripts: once the dialog has slid in, a line of the words given and the middle of its
// OK button in the window ("dialog 400 310"). False while it still moves (nothing printed).
bool ReportDialogAtRest(const TDialog& dialog, const std::string& words);

class TDialogStage : public TWidgetScreen {
  public:
    TDialogStage() { name = "dialog stage"; }

    std::function<std::unique_ptr<TDialog>()> Make; // the dialog, made once the stage is shown
    TScreen* Back = nullptr;                        // where the stage leads when it closes
    std::unique_ptr<TDialog> Dialog;

    void Load() override;
    void Start() override;
    void PostFadeIn() override;
    int Logic() override;
    void Draw() override;
    void Kill() override;

  private:
    bool Reported = false; // the line of the dialog at rest is printed
};
