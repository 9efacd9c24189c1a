#pragma once
// Pictures and sounds decoded on worker threads ahead of a loading that asks for them
// one after another. The loading first queues every file it is going to ask for, then
// asks in its own order, as before, and gets exactly what its own decoding would have
// given, mostly without waiting. A file that fails ahead of time is decoded once more
// when asked for, so its error reads as it always did.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/Audio.h"
#include "platform/Image.h"

namespace plat {

class DecodeAhead {
  public:
    enum class Kind { Picture, Sound };

    explicit DecodeAhead(int workers = defaultWorkers());
    ~DecodeAhead();
    DecodeAhead(const DecodeAhead&) = delete;
    DecodeAhead& operator=(const DecodeAhead&) = delete;

    // `path` as the loaders open it (resolved); the workers start with the first file.
    void queue(Kind kind, const std::string& path);
    // The file queued under `path` as decoded ahead, after waiting for a worker that is on
    // it. False when it was not queued, failed, or no worker has begun it yet: the caller
    // then decodes it itself (a file is never decoded twice for nothing).
    bool takePicture(const std::string& path, Pixels& out);
    SoundPtr takeSound(const std::string& path);
    // Forgets whatever was not taken and ends the workers; queue starts them again.
    void stop();
    // Waits until the workers have decoded every queued file (tests).
    void finishQueued();
    // Since the start (for tests): files queued, files asked for that were queued, and
    // of those the ones a worker had decoded.
    struct Counts {
        int queued = 0, asked = 0, taken = 0;
    };
    Counts counts() const;

    static int defaultWorkers();

  private:
    enum class State { Queued, Working, Done, Taken };
    struct Entry {
        Kind kind = Kind::Picture;
        std::string path;
        State state = State::Queued;
        bool ok = false;
        Pixels pixels;
        SoundPtr sound;
    };
    void work();
    // The first entry for `path` not yet taken, after any worker on it is done; null if none.
    Entry* settled(std::unique_lock<std::mutex>& lock, Kind kind, const std::string& path);

    const int workerCount_;
    mutable std::mutex mu_;
    std::condition_variable changed_;
    std::deque<Entry> entries_; // in queue order; taken ones are dropped from the front
    std::size_t next_ = 0;      // the first entry no worker has begun
    bool stopping_ = false;
    Counts counts_;
    std::vector<std::thread> workers_;
};

// The process-wide one that loadSound and decodeImageFile consult first.
DecodeAhead& decodeAhead();

} // namespace plat
