/*
 * Measures the rate by counting calls to Calc between two clock readings, and shows the latest
 * count beside the lowest, so Calc must run once per drawn frame.
 */
#include "app/FPSCounter.h"

#include <algorithm>

#include "app/Utility.h"
#include "platform/Backend.h"
#include "platform/System.h"

void TFPSCounter::Init() {
    counter = 0;
    time = plat::clock().millis();
    framerate = 0;
    // Starts high so that the first count below it takes its place; until then the display reads
    // 999.
    minimum = 999;
    TTrackingVar::Init();
}

void TFPSCounter::Calc() {
    ++counter;
    const std::uint64_t now = plat::clock().millis();
    if (now > time + 1001) {
        framerate = counter;
        counter = 0;
        time = now;
        maximum = std::max(maximum, framerate);
        minimum = std::min(minimum, framerate);
        current = framerate;
    }
}

void TFPSCounter::Display(int x, int y) {
    plat::backend().renderer().drawText(GetDisplay(), float(x), float(y));
}

std::string TFPSCounter::GetDisplay() {
    return Label + PadWithZeros(std::to_string(current), displayLimitChars) + "/" +
           PadWithZeros(std::to_string(minimum), displayLimitChars);
}
