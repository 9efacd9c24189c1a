#pragma once
#include <memory>

// An angle in degrees running between two points, with its sine; repeats or runs once.
class TSineCounter {
  public:
    virtual ~TSineCounter() = default;
    int Active = 1;
    float Counter = 0.0f;
    float Speed = 1.0f;
    float StartPoint = 0.0f;
    float EndPoint = 360.0f;
    float ratio = 0.0f;
    int RunOnce = 0;

    static std::shared_ptr<TSineCounter> Create(float start, float end, float speed, int runOnce);
    void Init(float start, float end, float speed, int runOnce);
    bool Manage(); // false while inactive
    void SetCounter(float angle);
};

using TSineCounterPtr = std::shared_ptr<TSineCounter>;
