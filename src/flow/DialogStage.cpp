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
    Game.IgnoreEscapeKey = 1; // the dialog takes Esc
    Game.GameFade.FadeIn(DefaultFadeTime);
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
    // For scripts: the dialog at rest, with the middle of its OK button in the window.
    const TButton* ok = Dialog->Menu ? Dialog->Menu->FindButton("OK") : nullptr;
    if (!Reported && Dialog->Transitioning == 0 && ok && plat::hasBackend()) {
        float wx = 0.0f, wy = 0.0f;
        plat::backend().window().toWindow(ok->x + float(ok->w) / 2.0f, ok->y + float(ok->h) / 2.0f, wx, wy);
        DevSeams().Line("dialog " + std::to_string(int(wx)) + " " + std::to_string(int(wy)));
        Reported = true;
    }
    return 0;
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
