/*
 * Turns the time between calls of Calc into NumTicks, a fractional number of logic ticks for the
 * frame. The gap is capped, averaged over a ring of recent gaps and divided by MS, the length of
 * one tick. Init sets that length and the starting time, so it must run before Calc.
 */
#include "app/FixedRateLogic.h"

#include "app/FrameGlobals.h"
#include "app/GameWindow.h"
#include "platform/System.h"

void TFixedRateLogic::Init() {
    CalcMS();
    LastTime = double(plat::clock().millis());
    NumTicks = 0;
    LastNumTicks = 1.0;
    SetDelta(1.0f);
    TTrackingVar::Init();
    First = FirstMax;
}

void TFixedRateLogic::Create() {
    History.assign(std::size_t(HistorySizeMax), 0);
}

void TFixedRateLogic::CalcMS() {
    int rate = int(Framerate);
    // Whole-number division: 200 ticks a second give 5 ms, 60 give 16.
    MS = rate > 0 ? float(1000 / rate) : 1000.0f;
}

void TFixedRateLogic::SetThreshold(int ms) {
    Threshold = ms;
}

void TFixedRateLogic::Calc() {
    if (*fast_) {
        NumTicks = 1.0;
        current = 1;
        return;
    }
    // A moved window stalls the message loop: restart the timer so nothing is caught up.
    int wx = 0, wy = 0;
    if (window_->WindowPosition(wx, wy) && (wx != window_->WindowX || wy != window_->WindowY)) {
        Init();
        window_->SetWindowCoords();
        window_->SetClientCoords();
    }
    // The clock counts whole milliseconds.
    double now = double(plat::clock().millis());
    if (now < LastTime) {
        NumTicks = LastNumTicks;
    } else {
        TmpMS = now - LastTime;
        // With the default cap of 50 and 5 ms ticks, a long stall yields at most 10 ticks.
        if (TmpMS > Threshold) TmpMS = Threshold;
        double average = 0;
        if (History.empty()) Create();
        if (First > 0) {
            // The first frames after Init use their own gap and stay out of the history.
            First--;
            average = TmpMS;
        } else {
            History[std::size_t(HistoryCounter)] = int(TmpMS);
            double sum = 0;
            for (int i = 0; i < HistorySize; ++i)
                sum += History[std::size_t(i)];
            average = sum / HistorySize;
            HistoryCounter++;
            // Growing before the wrap test lets the index move on to the new slot instead of
            // returning to 0.
            if (HistorySize < HistorySizeMax) HistorySize++;
            if (HistoryCounter >= HistorySize) HistoryCounter = 0;
        }
        if (JitterCorrection) {
            // Under vertical sync a gap more than 1 ms off the average is used as measured:
            // average 16 and gap 20 give 4 ticks, not 3.2.
            if (IgnoreHistoryOnSpeedChange && window_->VSync == 1 &&
                (TmpMS < average - 1 || TmpMS > average + 1))
                average = TmpMS;
            NumTicks = average / MS;
        } else {
            NumTicks = TmpMS / MS;
        }
    }
    LastTime = now;
    LastNumTicks = NumTicks;
    if (NumTicks > maximum) maximum = int(NumTicks);
    current = int(NumTicks);
}

void TFixedRateLogic::SetDelta(float step) {
    Delta = step * DeltaMultiplier;
    FullDelta = step;
}

void TFixedRateLogic::SetDefaultFramerate(int ticksPerSecond) {
    FramerateDefault = ticksPerSecond;
    Framerate = float(ticksPerSecond);
}

void TFixedRateLogic::HistoryClear() {
    for (int i = 0; i < HistorySize && i < int(History.size()); ++i)
        History[std::size_t(i)] = 0;
    HistorySize = 1;
    HistoryCounter = 0;
}
