#pragma once
// The game's start-up on the headless backend, as far as the loading needs it: a fresh
// application object, the banks, the screens and an open window, with the data folder
// below `dataPrefix` (the folder that holds Data/) and the player's files in `userFolder`.
// The tests of the flow and the campaign player start the game this way; the caller sets
// how fatal reports end (ExitProcessHandler, the error box) first.
#include <string>

#include "platform/Backend.h"

plat::HeadlessBackend& PrepareHeadlessGame(const std::string& dataPrefix, const std::string& userFolder);
