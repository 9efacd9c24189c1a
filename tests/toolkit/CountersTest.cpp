/*
 * Drives the toolkit's animations, counters, sine counters and flashers by hand, one Manage call
 * per tick, and checks on which tick they end, wrap or switch. The fixture first sets the global
 * Delta to 1, so a countdown of Ms(n) lasts n calls and the expected ticks can be counted
 * directly. An animation has to be started before it runs, while a counter takes an active flag
 * when it is made. The result of Manage signals an end, and the public fields show the state left
 * behind.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/Game.h"
#include "toolkit/Animation.h"
#include "toolkit/Counter.h"
#include "toolkit/CounterList.h"
#include "toolkit/Flasher.h"
#include "toolkit/SineCounter.h"

namespace {

// Ticks are 5 ms at normal speed: ms = ticks * 5.
constexpr int Ms(int ticks) {
    return ticks * 5;
}

// Delta is global, so it is set anew before each test. A test that needs another speed changes it
// in its body, after SetUp has run.
struct DeltaOne : ::testing::Test {
    void SetUp() override { Delta = 1.0f; }
};

using AnimationTest = DeltaOne;

TEST_F(AnimationTest, OnePhaseRunsDownAndFinishes) {
    auto a = TAnimation::Create(Ms(100));
    a->Start();
    EXPECT_FLOAT_EQ(a->GetRatio(), 1.0f);
    // 99 calls leave 1 tick of 100, a ratio of 0.01, so the end must come on the hundredth call
    // and not before.
    for (int t = 1; t < 100; ++t)
        ASSERT_EQ(a->Manage(), 0) << "tick " << t;
    EXPECT_LT(a->GetRatio(), 0.02f);
    EXPECT_EQ(a->Manage(), 1);
    EXPECT_EQ(a->Active, 0);
    EXPECT_EQ(a->Finished, 1);
}

TEST_F(AnimationTest, CycleWithLoopTotalRunsThatManyPasses) {
    auto a = TAnimation::Create(Ms(10), {.Cycle = true});
    a->LoopTotal = 3;
    a->Start();
    int ends = 0, ticks = 0;
    // The bound of 1000 keeps a pass that never ends from hanging the test; three passes of 10
    // ticks need only 30.
    while (a->Active && ticks < 1000) {
        ends += a->Manage();
        ++ticks;
    }
    EXPECT_EQ(ends, 3);
    EXPECT_EQ(ticks, 30);
    EXPECT_EQ(a->Finished, 1);
}

TEST_F(AnimationTest, PingPongRunsBackwardsThenForwardsAgain) {
    auto a = TAnimation::Create(Ms(4), {.Cycle = true, .PingPong = true});
    a->AddPhase(Ms(4));
    a->Start();
    // (phase, reverse) seen at each phase change; counting up, a phase ends once it exceeds its length.
    std::vector<std::pair<int, int>> seen;
    // A phase takes 4 ticks counting down and at most 5 counting up, so the six changes fit in 4 +
    // 4 + 5 + 5 + 4 + 4 = 26 ticks.
    for (int t = 0; t < 26; ++t)
        if (a->Manage()) seen.emplace_back(a->CurrentPhase, a->Reverse);
    std::vector<std::pair<int, int>> want = {{1, 0}, {1, 1}, {0, 1}, {0, 0}, {1, 0}, {1, 1}};
    EXPECT_EQ(seen, want);
}

TEST_F(AnimationTest, PingPongKeepsTheOvershootInTheReflectedCounter) {
    Delta = 3.0f;
    auto a = TAnimation::Create(Ms(10), {.Cycle = true, .PingPong = true});
    a->Start();
    for (int i = 0; i < 3; ++i)
        a->Manage(); // 10 -> 1
    a->Manage();     // -2: turns round, counting up from 2
    EXPECT_EQ(a->Reverse, 1);
    EXPECT_FLOAT_EQ(a->Counter, 2.0f);
}

TEST_F(AnimationTest, LeaveActiveHoldsTheEndAndReportsEveryTick) {
    auto a = TAnimation::Create(Ms(2), {.LeaveActive = true});
    a->Start();
    a->Manage();
    EXPECT_EQ(a->Manage(), 1);
    EXPECT_EQ(a->Active, 1);
    EXPECT_EQ(a->Manage(), 1);
    EXPECT_EQ(a->Manage(), 1);
    EXPECT_FLOAT_EQ(a->Counter, 0.0f);
}

TEST_F(AnimationTest, StopOnACyclingAnimationStartsItsNextPass) {
    auto a = TAnimation::Create(Ms(10), {.Cycle = true});
    a->Start();
    a->Manage();
    // Stop reports no end here: it drops the 9 ticks left of this pass and begins the next with
    // the full 10.
    EXPECT_EQ(a->Stop(), 0);
    EXPECT_EQ(a->Active, 1);
    EXPECT_EQ(a->CurrentPhase, 0);
    EXPECT_FLOAT_EQ(a->Counter, 10.0f);
}

TEST_F(AnimationTest, StartResumesAPositiveCounter) {
    auto a = TAnimation::Create(Ms(10));
    a->Start();
    for (int i = 0; i < 4; ++i)
        a->Manage();
    // Clearing Active by hand pauses the animation with 10 - 4 = 6 ticks left; Start goes on from
    // there, and only Reset goes back to 10.
    a->Active = 0;
    a->Start();
    EXPECT_FLOAT_EQ(a->Counter, 6.0f);
    a->Reset();
    EXPECT_FLOAT_EQ(a->Counter, 10.0f);
}

TEST_F(AnimationTest, InsertPhaseKeepsTheOrder) {
    auto a = TAnimation::Create(Ms(10));
    a->AddPhase(Ms(20));
    a->AddPhase(Ms(30));
    a->InsertPhase(Ms(5), 0);
    ASSERT_EQ(a->TotalPhases, 4);
    EXPECT_EQ((std::vector<float>{a->Length[0], a->Length[1], a->Length[2], a->Length[3]}),
              (std::vector<float>{5, 10, 20, 30}));
}

TEST_F(AnimationTest, PhasesBeyondTheTableAreDropped) {
    auto a = TAnimation::Create(Ms(1));
    for (int i = 0; i < 60; ++i)
        a->AddPhase(Ms(1));
    // 1 + 60 phases are asked for, and those past the limit must leave the count at the limit.
    EXPECT_EQ(a->TotalPhases, TAnimation::MAX_PHASES);
}

using CounterTest = DeltaOne;

TEST_F(CounterTest, CountsDownOnceAndStops) {
    auto c = TCounter::Create(Ms(3), 1);
    EXPECT_FALSE(c->Manage());
    EXPECT_FALSE(c->Manage());
    EXPECT_TRUE(c->Manage());
    EXPECT_EQ(c->Active, 0);
    EXPECT_FALSE(c->Manage());
}

TEST_F(CounterTest, NeverActivatedDoesNothing) {
    auto c = TCounter::Create(Ms(3), 0);
    EXPECT_FALSE(c->Manage());
    EXPECT_FLOAT_EQ(c->Counter, 0.0f);
}

TEST_F(CounterTest, ListDropsFinishedCountersWhenAsked) {
    TCounterList list;
    list.AddNew(Ms(1));
    list.AddNew(Ms(5));
    // One tick ends the first counter and leaves the second 4 ticks to go. Passed 0 instead,
    // Manage keeps the ended counter in the list.
    list.Manage(1);
    EXPECT_EQ(list.Count(), 1u);
    TCounterList keep;
    keep.AddNew(Ms(1));
    keep.Manage(0);
    EXPECT_EQ(keep.Count(), 1u);
}

using SineCounterTest = DeltaOne;

TEST_F(SineCounterTest, WrapsAndRunsOnce) {
    auto s = TSineCounter::Create(0, 360, 10, 0);
    // 355 + 10 = 365 goes past the end: the repeating counter carries the 5 over, while the one
    // that runs once is held at 360 and switched off.
    s->SetCounter(355);
    s->Manage();
    EXPECT_FLOAT_EQ(s->Counter, 5.0f);
    auto once = TSineCounter::Create(0, 360, 10, 1);
    once->SetCounter(355);
    once->Manage();
    EXPECT_FLOAT_EQ(once->Counter, 360.0f);
    EXPECT_EQ(once->Active, 0);
    EXPECT_FALSE(once->Manage());
}

using FlasherTest = DeltaOne;

TEST_F(FlasherTest, StaysOnThroughDelayThenAlternates) {
    auto f = TFlasher::Create(Ms(1000), Ms(100), Ms(50), Ms(200));
    std::vector<int> states;
    int done = 0;
    for (int t = 1; t <= 1000; ++t) {
        // Overwritten on each tick, so the check after the loop speaks for tick 1000 alone.
        done = f->Manage();
        states.push_back(f->FlashState);
    }
    EXPECT_EQ(done, 1);
    // On for the 200 delay ticks and the first on-state (switching once its counter falls below 0).
    for (int t = 0; t < 299; ++t)
        ASSERT_EQ(states[t], 1) << "tick " << t + 1;
    EXPECT_EQ(states[299], 0);
    // Then off for about 50 ticks, on for about 100.
    int firstOn = 0;
    for (int t = 299; t < 400; ++t)
        if (states[t] == 1) {
            firstOn = t;
            break;
        }
    // Index 350 is tick 351. Off began on tick 300, so it lasted 51 ticks: 50 and one more to fall
    // below 0.
    EXPECT_EQ(firstOn, 350);
}

} // namespace
