#include "platform/BackgroundLoad.h"

#include <algorithm>
#include <condition_variable>
#include <vector>

namespace plat {

namespace {

// The threads whose work is running. Waiting on them rather than on the loads' objects
// needs no load to stay alive for the waiter.
std::mutex runningMutex;
std::condition_variable runningChanged;
std::vector<std::thread::id> running;

} // namespace

BackgroundLoad::~BackgroundLoad() {
    wait();
}

void BackgroundLoad::start(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    if (started_) return;
    started_ = true;
    // Counted as running before the work begins, so that a notice right after the start
    // waits for it; the thread can take itself off only once it is on.
    std::lock_guard runningLock(runningMutex);
    thread_ = std::thread([this, work = std::move(work)] {
        worker_ = std::this_thread::get_id();
        work();
        std::lock_guard ended(runningMutex);
        running.erase(std::find(running.begin(), running.end(), std::this_thread::get_id()));
        runningChanged.notify_all();
    });
    running.push_back(thread_.get_id());
}

void BackgroundLoad::wait() {
    if (worker_.load() == std::this_thread::get_id()) return;
    std::lock_guard lock(mutex_);
    if (thread_.joinable()) thread_.join();
}

void waitForBackgroundLoads() {
    const std::thread::id self = std::this_thread::get_id();
    std::unique_lock lock(runningMutex);
    runningChanged.wait(lock, [&] {
        return std::all_of(running.begin(), running.end(), [&](std::thread::id t) { return t == self; });
    });
}

} // namespace plat
