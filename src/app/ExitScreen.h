#pragma once
#include "app/Screen.h"

// Reaching this screen ends the program; its own operations never run.
class TExitScreen : public TScreen {};
