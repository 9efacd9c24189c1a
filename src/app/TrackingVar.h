#pragma once
#include <string>

// A value with the largest it reached, shown as "label 001/004" on the debug panel.
class TTrackingVar {
  public:
    virtual ~TTrackingVar() = default;

    int current = 0;
    int maximum = 0;
    int displayLimit = 999;
    int displayLimitChars = 3;
    std::string Label;

    virtual void Init();
    virtual void Display(int x, int y);
    virtual std::string GetDisplay();
};
