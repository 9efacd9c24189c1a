#pragma once
// The one random-source fake of the tests: scripted values first, in order, then a
// neutral pick or the draws of a seeded engine, chosen per source.
#include <deque>
#include <random>
#include <utility>
#include <vector>

#include "board/BoardHost.h"

namespace testsupport {

class TTestRandom : public IBoardRandom {
  public:
    // What a source hands out once its script is empty.
    enum class TPick { Lowest, Highest, Middle, Zero, Seeded };
    struct TWhenEmpty {
        TPick range = TPick::Lowest, uniformInt = TPick::Lowest, uniformFloat = TPick::Lowest;
    };
    // Every source from the seeded engine once its script is empty.
    static constexpr TWhenEmpty AllSeeded{TPick::Seeded, TPick::Seeded, TPick::Seeded};

    TTestRandom() = default;
    explicit TTestRandom(TWhenEmpty when, unsigned seed = 7u) : whenEmpty(when), engine_(seed) {}

    // Scripted values; the integers are clamped to the bounds asked for, the floats are
    // returned as they are.
    std::deque<int> ranges, ints;
    std::deque<float> floats;
    TWhenEmpty whenEmpty;
    int RangeCalls = 0, IntCalls = 0, FloatCalls = 0;
    // With keepFloatBounds, the bounds each UniformFloat was asked for, in order.
    bool keepFloatBounds = false;
    std::vector<std::pair<float, float>> floatBounds;

    void Seed(unsigned seed) { engine_.seed(seed); }

    int RandomRange(int lo, int hi) override {
        ++RangeCalls;
        return Next(ranges, lo, hi, whenEmpty.range);
    }
    int UniformInt(int lo, int hi) override {
        ++IntCalls;
        return Next(ints, lo, hi, whenEmpty.uniformInt);
    }
    float UniformFloat(float lo, float hi) override {
        ++FloatCalls;
        if (keepFloatBounds) floatBounds.emplace_back(lo, hi);
        if (!floats.empty()) {
            const float v = floats.front();
            floats.pop_front();
            return v;
        }
        switch (whenEmpty.uniformFloat) {
        case TPick::Lowest:
            return lo;
        case TPick::Highest:
            return hi;
        case TPick::Middle:
            return (lo + hi) / 2.0f;
        case TPick::Zero:
            return 0.0f;
        case TPick::Seeded:
            break;
        }
        return hi <= lo ? lo : std::uniform_real_distribution<float>(lo, hi)(engine_);
    }
    // A draw of the seeded engine from lo to hi, for a test's own choices (which move to
    // play); it takes nothing from the scripts.
    int Int(int lo, int hi) { return hi <= lo ? lo : std::uniform_int_distribution<int>(lo, hi)(engine_); }

  private:
    int Next(std::deque<int>& script, int lo, int hi, TPick pick) {
        if (!script.empty()) {
            const int v = script.front();
            script.pop_front();
            return v < lo ? lo : v > hi ? hi : v;
        }
        switch (pick) {
        case TPick::Lowest:
            return lo;
        case TPick::Highest:
            return hi;
        case TPick::Middle:
            return lo + (hi - lo) / 2;
        case TPick::Zero:
            return 0;
        case TPick::Seeded:
            break;
        }
        return Int(lo, hi);
    }

    std::mt19937 engine_{7u};
};

} // namespace testsupport
