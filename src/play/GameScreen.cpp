#include "play/GameScreen.h"

TGameScreen* GameScreen = nullptr;

TGameScreen::TGameScreen() {
    name = "game";
}
