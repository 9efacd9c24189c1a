/*
 * Feeds the count of held buttons to the shared repeat rule, so changing from one button to
 * another without letting go of both continues the same press.
 */
#include "app/MouseRepeat.h"

#include "app/Game.h"
#include "app/KeyRepeat.h"

TMouseRepeat TMouseRepeat::Create(int initialDelayMs, int delayMs) {
    TMouseRepeat r;
    r.InitialDelayLength = initialDelayMs;
    r.DelayLength = delayMs;
    return r;
}

void TMouseRepeat::ClearDelays() {
    InitialDelayCounter = 0.0f;
    DelayCounter = 0;
}

int TMouseRepeat::GetButton() {
    return RepeatStep(Game.Mouse.GetMb() != 0, LastState, InitialDelayCounter, DelayCounter,
                      InitialDelayLength, DelayLength, 2);
}
