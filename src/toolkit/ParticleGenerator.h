#pragma once
#include <functional>
#include <memory>

// Emits particles at an interval through its make function until its quantity is spent.
class TParticleGenerator {
  public:
    virtual ~TParticleGenerator() = default;
    int Active = 1;
    float x = 0.0f, y = 0.0f;
    float dx = 0.0f, dy = 0.0f;
    int Qty = 0;
    float Interval = 0.0f;
    float IntervalCounter = 0.0f;
    std::function<void(TParticleGenerator&)> MakeParticleFunction;
    int Data1 = 0, Data2 = 0;

    static std::shared_ptr<TParticleGenerator> Create(float x, float y, int quantity, float intervalMs,
                                                      std::function<void(TParticleGenerator&)> make,
                                                      int data1, int data2, int emitAtOnce);
    bool Manage(); // true the tick it makes its last particle
};

using TParticleGeneratorPtr = std::shared_ptr<TParticleGenerator>;
