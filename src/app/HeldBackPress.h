#pragma once
// The pointer event (a press or a move) that came after a whole click within one tick; it
// and the events after it wait for the next tick, so that two quick clicks stay two clicks
// instead of one at the later place. A flush forgets it.
#include <optional>

#include "platform/Window.h"

std::optional<plat::Event>& HeldBackPress();
