/*
 * Advances an angle by Speed * Delta on each active Manage call, wraps or stops it at the ends of
 * its range, and keeps its sine in ratio.
 */
#include "toolkit/SineCounter.h"

#include <cmath>

#include "app/Game.h"

namespace {
float SinDeg(float deg) {
    return std::sin(deg * 3.14159265358979323846f / 180.0f);
}
} // namespace

std::shared_ptr<TSineCounter> TSineCounter::Create(float start, float end, float speed, int runOnce) {
    auto s = std::make_shared<TSineCounter>();
    s->Init(start, end, speed, runOnce);
    return s;
}

void TSineCounter::Init(float start, float end, float speed, int runOnce) {
    StartPoint = start;
    EndPoint = end;
    Speed = speed;
    RunOnce = runOnce;
    Counter = start;
    ratio = 0.0f;
}

bool TSineCounter::Manage() {
    if (!Active) return false;
    Counter += Speed * Delta;
    if (Counter >= EndPoint) {
        if (RunOnce) {
            Counter = EndPoint;
            // The call that reaches the end still updates ratio and returns true; the next one
            // returns false.
            Active = 0;
        } else {
            // The overshoot is kept: in a range of 0 to 360, 365 becomes 5.
            Counter -= EndPoint - StartPoint;
        }
    } else if (Counter < StartPoint) {
        if (RunOnce) {
            Counter = StartPoint;
            Active = 0;
        } else {
            Counter += EndPoint - StartPoint;
        }
    }
    ratio = SinDeg(Counter);
    return true;
}

void TSineCounter::SetCounter(float angle) {
    Counter = angle;
    ratio = SinDeg(angle);
}
