#include "app/FPSCounter.h"

#include <algorithm>

#include "app/Utility.h"
#include "platform/Backend.h"
#include "platform/System.h"

int TFPSCounter::Init() {
    counter = 0;
    time = plat::clock().millis();
    framerate = 0;
    minimum = 999;
    return TTrackingVar::Init();
}

int TFPSCounter::Calc() {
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
    return 0;
}

int TFPSCounter::Display(int x, int y) {
    plat::backend().renderer().drawText(GetDisplay(), float(x), float(y));
    return 0;
}

std::string TFPSCounter::GetDisplay() {
    return Label + PadWithZeros(std::to_string(current), displayLimitChars) + "/" +
           PadWithZeros(std::to_string(minimum), displayLimitChars);
}
