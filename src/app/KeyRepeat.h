#pragma once

// Auto-repeat of a held key: acts at once, after the initial delay, then every repeat delay.
class TKeyRepeat {
  public:
    virtual ~TKeyRepeat() = default;

    int InitialDelayLength = 0;       // ms
    float InitialDelayCounter = 0.0f; // ticks
    int DelayLength = 0;              // ms
    int DelayCounter = 0;             // ticks
    bool LastState = false;

    static TKeyRepeat Create(int initialDelayMs, int delayMs);
    void ClearDelays();
    int GetKey(int code);
};

// The repeat rule shared by keys and mouse buttons: 0 no action, 1 the first tick of a
// press, `repeatResult` after the initial delay and every repeat delay.
int RepeatStep(bool held, bool& lastState, float& initialCounter, int& delayCounter, int initialMs,
               int delayMs, int repeatResult);
