/*
 * Supplies the default life of a screen. PreStart picks the full or the short start, and both end
 * in CoreStart; StopInit stays set until ResetStops.
 */
#include "app/Screen.h"

#include "app/Game.h"
#include "app/Input.h"
#include "platform/Backend.h"

void TScreen::PreStart() {
    if (StopInit) {
        CoreStart();
    } else {
        Load();
        Start();
    }
}

void TScreen::ResetStops() {
    StopKill = false;
    StopInit = false;
}

void TScreen::Load() {}

void TScreen::Start() {
    Game.Mouse.On();
    Game.IgnoreEscapeKey = false;
    CoreStart();
}

void TScreen::CoreStart() {
    Game.CurrentTScreen = this;
    FlushInput();
    // Flushing the input tables does not touch the counts already copied into Game.Mouse, so these
    // are cleared separately.
    Game.Mouse.ClearButtons();
    Game.FixedRateLogic.Init();
}

void TScreen::PostFadeIn() {}

void TScreen::Kill() {}

int TScreen::Logic() {
    return 0;
}

void TScreen::Draw() {
    if (plat::hasBackend()) plat::backend().renderer().clear();
}

void TScreen::SetEscDestination() {
    Game.ChangeScreen(Game.ExitScreen.get(), Game.EscapeChange());
}

void TScreen::SpecificKeys() {}
