#include "app/Screen.h"

#include "app/Game.h"
#include "app/Input.h"
#include "platform/Backend.h"

int TScreen::PreStart() {
    if (StopInit == 1) {
        CoreStart();
    } else {
        Load();
        Start();
    }
    return 0;
}

int TScreen::ResetStops() {
    StopKill = 0;
    StopInit = 0;
    return 0;
}

int TScreen::Load() {
    return 0;
}

int TScreen::Start() {
    Game.Mouse.On();
    Game.IgnoreEscapeKey = 0;
    CoreStart();
    return 0;
}

int TScreen::CoreStart() {
    Game.CurrentTScreen = this;
    FlushInput();
    Game.Mouse.ClearButtons();
    Game.FixedRateLogic.Init();
    return 0;
}

int TScreen::PostFadeIn() {
    return 0;
}

int TScreen::Kill() {
    return 0;
}

int TScreen::Logic() {
    return 0;
}

int TScreen::Draw() {
    if (plat::hasBackend()) plat::backend().renderer().clear();
    return 0;
}

int TScreen::SetEscDestination() {
    Game.ChangeScreen(Game.ExitScreen.get(), Game.EscapeChange());
    return 0;
}

int TScreen::SpecificKeys() {
    return 0;
}
