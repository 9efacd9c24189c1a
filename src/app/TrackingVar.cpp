/*
 * Formats a value and its maximum as zero-padded text and draws it when a backend exists.
 */
#include "app/TrackingVar.h"

#include "app/Utility.h"
#include "platform/Backend.h"

void TTrackingVar::Init() {
    current = 0;
    maximum = 0;
    displayLimit = 999;
    displayLimitChars = int(std::to_string(displayLimit).size());
}

void TTrackingVar::Display(int x, int y) {
    if (plat::hasBackend()) plat::backend().renderer().drawText(GetDisplay(), float(x), float(y));
}

std::string TTrackingVar::GetDisplay() {
    // Longer numbers are not cut: 1234 shows all four digits.
    return Label + PadWithZeros(std::to_string(current), displayLimitChars) + "/" +
           PadWithZeros(std::to_string(maximum), displayLimitChars);
}
