/*
 * Turns a held key into a series of actions for one caller per tick. GetKey samples the key and
 * passes the object's own counters by reference to RepeatStep, which keeps its state between calls
 * there.
 */
#include "app/KeyRepeat.h"

#include "app/Game.h"
#include "app/Input.h"

int RepeatStep(bool held, bool& lastState, float& initialCounter, int& delayCounter, int initialMs,
               int delayMs, int repeatResult) {
    if (!held) {
        initialCounter = 0.0f;
        delayCounter = 0;
        lastState = false;
        return 0;
    }
    int result = 0;
    if (!lastState) {
        initialCounter = Game.CalcAnimLength(initialMs);
        result = 1;
    } else if (initialCounter > 0) {
        initialCounter -= Delta;
        if (initialCounter <= 0) {
            initialCounter = 0.0f;
            // Truncated to whole ticks, so 4.8 becomes 4; a length below one tick leaves 0, and no
            // more repeats follow until release.
            delayCounter = int(Game.CalcAnimLength(delayMs));
            result = repeatResult;
        }
    } else if (delayCounter > 0) {
        // Each tick, whole or fractional, removes one.
        delayCounter = int(float(delayCounter) - Delta);
        if (delayCounter <= 0) {
            delayCounter = int(Game.CalcAnimLength(delayMs));
            result = repeatResult;
        }
    }
    lastState = true;
    return result;
}

TKeyRepeat TKeyRepeat::Create(int initialDelayMs, int delayMs) {
    TKeyRepeat r;
    r.InitialDelayLength = initialDelayMs;
    r.DelayLength = delayMs;
    return r;
}

// LastState stays as it is, so a key still held gives nothing more until it is released and
// pressed again.
void TKeyRepeat::ClearDelays() {
    InitialDelayCounter = 0.0f;
    DelayCounter = 0;
}

int TKeyRepeat::GetKey(int code) {
    return RepeatStep(GameKeyDown(code) != 0, LastState, InitialDelayCounter, DelayCounter,
                      InitialDelayLength, DelayLength, 1);
}
