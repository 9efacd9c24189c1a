#pragma once
// The developer's programs' seams: the test variables from the environment, the lines
// for scripts on standard output, the developer entry and the game screen's script.
#include <memory>

#include "app/DevSeams.h"

std::unique_ptr<TDevSeams> CreateEnvironmentSeams();
