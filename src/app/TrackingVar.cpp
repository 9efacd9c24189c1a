#include "app/TrackingVar.h"

#include "app/Utility.h"
#include "platform/Backend.h"

int TTrackingVar::Init() {
    current = 0;
    maximum = 0;
    displayLimit = 999;
    displayLimitChars = int(std::to_string(displayLimit).size());
    return 0;
}

int TTrackingVar::Display(int x, int y) {
    if (plat::hasBackend()) plat::backend().renderer().drawText(GetDisplay(), float(x), float(y));
    return 0;
}

std::string TTrackingVar::GetDisplay() {
    return Label + PadWithZeros(std::to_string(current), displayLimitChars) + "/" +
           PadWithZeros(std::to_string(maximum), displayLimitChars);
}
