#pragma once
#include <memory>

// A plain countdown in logic ticks.
class TCounter {
  public:
    virtual ~TCounter() = default;
    int Active = 0;
    float Counter = 0.0f;
    int CounterLength = 1000;

    void Activate();
    static std::shared_ptr<TCounter> Create(int ms, int activate);
    float GetRatio() const;
    bool Manage(); // true the tick the count runs out
    void Stop(int clear);
};

using TCounterPtr = std::shared_ptr<TCounter>;
