// Background loads: notices wait for every load still running (a child forked while a
// load is inside the dynamic loader would hang), and waiting never deadlocks on the
// load's own thread.
#include "platform/BackgroundLoad.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

namespace {

using plat::BackgroundLoad;

TEST(BackgroundLoadTest, WaitingForAllLoadsReturnsOnlyOnceEachHasEnded) {
    std::promise<void> go;
    std::shared_future<void> released = go.get_future().share();
    std::atomic<int> finished{0};
    BackgroundLoad first, second;
    first.start([&] {
        released.wait();
        ++finished;
    });
    second.start([&] {
        released.wait();
        ++finished;
    });
    std::atomic<int> seenByWaiter{-1};
    std::thread waiter([&] {
        plat::waitForBackgroundLoads();
        seenByWaiter = finished.load();
    });
    go.set_value();
    waiter.join();
    EXPECT_EQ(seenByWaiter.load(), 2);
}

TEST(BackgroundLoadTest, TheWorkMayWaitForItselfAndForEveryLoad) {
    // A load that reports a fault shows a notice, which waits for all loads: its own
    // among them.
    std::atomic<bool> done{false};
    {
        BackgroundLoad load;
        load.start([&] {
            load.wait();
            plat::waitForBackgroundLoads();
            done = true;
        });
        load.wait();
    }
    EXPECT_TRUE(done.load());
}

TEST(BackgroundLoadTest, StartsOnceAndWaitsWhenNeverStartedOrDone) {
    std::atomic<int> runs{0};
    BackgroundLoad never;
    never.wait(); // returns at once
    BackgroundLoad load;
    load.start([&] { ++runs; });
    load.start([&] { runs += 10; });
    load.wait();
    load.wait();
    EXPECT_EQ(runs.load(), 1);
    plat::waitForBackgroundLoads(); // the ended load and the never-started one
}

} // namespace
