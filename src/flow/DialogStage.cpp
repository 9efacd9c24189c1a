/*
 * The stage stays empty until its fade-in ends, when PostFadeIn makes the dialog. Logic then
 * passes it input until Manage returns non-zero, and changes to Back. Draw and Kill both accept a
 * missing dialog.
 */
#include "flow/DialogStage.h"

#include <cstdio>

#include "app/DevSeams.h"
#include "app/Game.h"
#include "platform/Backend.h"
#include "ui/Button.h"
#include "ui/Menu.h"

void TDialogStage::Load() {
    ImageLoad("backgrounds/bg01.png", 0, 1);
    Reported = false;
}

void TDialogStage::Start() {
    TWidgetScreen::Start();
    Game.IgnoreEscapeKey = true; // the dialog takes Esc
    Game.GameFade.FadeIn(Game.DefaultFadeTime);
}

void TDialogStage::PostFadeIn() {
    if (Make && !Dialog) Dialog = Make();
}

int TDialogStage::Logic() {
    TScreen::Logic();
    CaptureInput();
    if (!Dialog) return 0;
    if (Dialog->Manage(Input) != 0) {
        Dialog->Kill();
        Dialog.reset();
        Game.ChangeScreen(Back);
        return 0;
    }
    // Tried again on each tick until it succeeds, then not until Load clears the flag.
    if (!Reported) Reported = ReportDialogAtRest(*Dialog, "dialog");
    return 0;
}

bool ReportDialogAtRest(const TDialog& dialog, const std::string& words) {
    const TButton* ok = dialog.Menu ? dialog.Menu->FindButton("OK") : nullptr;
    if (dialog.Transitioning != 0 || !ok || !plat::hasBackend()) return false;
    float wx = 0.0f, wy = 0.0f;
    // The middle is found in game coordinates first: x 100 and width 40 give 120. The window's
    // values lose their fractions when printed.
    plat::backend().window().toWindow(ok->x + float(ok->w) / 2.0f, ok->y + float(ok->h) / 2.0f, wx, wy);
    DevSeams().Line(words + " " + std::to_string(int(wx)) + " " + std::to_string(int(wy)));
    return true;
}

void TDialogStage::Draw() {
    TWidgetScreen::Draw();
    if (Dialog) Dialog->Draw();
}

void TDialogStage::Kill() {
    if (Dialog) Dialog->Kill();
    Dialog.reset();
    TWidgetScreen::Kill();
}
