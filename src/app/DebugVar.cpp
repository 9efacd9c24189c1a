/*
 * Measures the time from Start to Calc; a clock that went backwards counts as 0, and only maximum
 * obeys displayLimit.
 */
#include "app/DebugVar.h"

#include <algorithm>

#include "platform/System.h"

void TDebugVar::Start() {
    started_ = plat::clock().millis();
}

void TDebugVar::Calc() {
    const std::uint64_t now = plat::clock().millis();
    const std::uint64_t spent = now >= started_ ? now - started_ : 0;
    current = int(std::min<std::uint64_t>(spent, 0x7FFFFFFF));
    maximum = std::min(std::max(maximum, current), displayLimit);
}
