#pragma once
// Work that loads libraries on a thread of its own while the game starts up: the GL
// driver, the sound device. A notice box is shown from a forked child, and a child forked
// while another thread is inside the dynamic loader hangs on the loader's lock for ever,
// so notices first wait for every load still running (waitForBackgroundLoads).
#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

namespace plat {

class BackgroundLoad {
  public:
    BackgroundLoad() = default;
    // Waits for the work.
    ~BackgroundLoad();
    BackgroundLoad(const BackgroundLoad&) = delete;
    BackgroundLoad& operator=(const BackgroundLoad&) = delete;

    // Runs `work` on a thread of its own; nothing when a load was started before.
    void start(std::function<void()> work);
    // Waits until the work is done; at once when it never started, is done, or when
    // asked from the work's own thread.
    void wait();

  private:
    std::mutex mutex_;
    std::thread thread_;
    std::atomic<std::thread::id> worker_{};
    bool started_ = false;
};

// Waits until every background load but the caller's own has finished its work.
void waitForBackgroundLoads();

} // namespace plat
