#include "app/Screen.h"

#include "app/Game.h"
#include "app/Input.h"
#include "platform/Backend.h"

void TScreen::PreStart() {
    if (StopInit == 1) {
        CoreStart();
    } else {
        Load();
        Start();
    }
}

void TScreen::ResetStops() {
    StopKill = 0;
    StopInit = 0;
}

void TScreen::Load() {}

void TScreen::Start() {
    Game.Mouse.On();
    Game.IgnoreEscapeKey = 0;
    CoreStart();
}

void TScreen::CoreStart() {
    Game.CurrentTScreen = this;
    FlushInput();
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
