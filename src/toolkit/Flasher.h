#pragma once
#include <memory>

class TGameSound;

// An on/off blinker with a start delay, playing a sound each time it turns on.
class TFlasher {
  public:
    virtual ~TFlasher() = default;
    std::shared_ptr<TGameSound> FlashSound;
    int FlashState = 1;
    float AnimCounter = 0.0f;
    int DelayEnd = 0;
    float FlashCounter = 0.0f;
    int OnLength = 0;
    int OffLength = 0;

    static std::shared_ptr<TFlasher> Create(int totalMs, int onMs, int offMs, int delayMs);
    int Manage();
    void PlayFlashSound();
    void SetToOff();
};

using TFlasherPtr = std::shared_ptr<TFlasher>;
