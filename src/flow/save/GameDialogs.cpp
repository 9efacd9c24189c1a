#include "flow/save/GameDialogs.h"

int PlayMode = 1;

int ChooseTimedMode() {
    PlayMode = 1;
    return 0;
}

int ChooseRelaxedMode() {
    PlayMode = 0;
    return 0;
}
