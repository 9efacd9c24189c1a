#pragma once

// Auto-repeat of a held mouse button: 1 for the first tick of a press, 2 for each repeat.
class TMouseRepeat {
  public:
    virtual ~TMouseRepeat() = default;

    int InitialDelayLength = 0;       // ms
    float InitialDelayCounter = 0.0f; // ticks
    int DelayLength = 0;              // ms
    int DelayCounter = 0;             // ticks
    bool LastState = false;

    static TMouseRepeat Create(int initialDelayMs, int delayMs);
    void ClearDelays();
    int GetButton();
};
