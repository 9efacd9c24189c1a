/*
 * Turns milliseconds into a tick length once, at creation, then lowers the running count by Delta
 * on each Manage call.
 */
#include "toolkit/Counter.h"

#include "app/Game.h"

void TCounter::Activate() {
    Counter = float(CounterLength);
    Active = 1;
}

std::shared_ptr<TCounter> TCounter::Create(int ms, int activate) {
    auto c = std::make_shared<TCounter>();
    c->CounterLength = int(Game.CalcAnimLength(ms));
    if (activate) c->Activate();
    return c;
}

float TCounter::GetRatio() const {
    // Runs from 1 down to 0: 15 left of 60 gives 0.25. A zero length reads as 0 instead of
    // dividing by zero.
    return CounterLength != 0 ? Counter / float(CounterLength) : 0.0f;
}

bool TCounter::Manage() {
    // Runs whenever the count is positive; Active is only informative.
    if (Counter > 0.0f) {
        Counter -= Delta;
        if (Counter <= 0.0f) {
            Stop(1);
            return true;
        }
    }
    return false;
}

void TCounter::Stop(int clear) {
    Active = 0;
    if (clear) Counter = 0.0f;
}
