/*
 * Decodes queued picture and sound files on a few worker threads, so that the loading thread can
 * later take the results by path. An entry moves from Queued to Working to Done, and ends as
 * Taken; all of this state is guarded by one mutex, released only while a file is being decoded.
 * Taking an entry no worker has begun cancels it and returns nothing, while taking one in progress
 * waits for its result.
 */
#include "platform/DecodeAhead.h"

#include <algorithm>

#include <sched.h>

namespace plat {

DecodeAhead::DecodeAhead(int workers) : workerCount_(std::max(1, workers)) {}

DecodeAhead::~DecodeAhead() {
    stop();
}

int DecodeAhead::defaultWorkers() {
    // The loading thread itself takes what no worker has begun; beyond three the files
    // come faster than the loading asks for them. The cores counted are those the game may
    // run on, not the machine's: more workers than those hold the window's first frames
    // back (on two cores, three workers put the first picture a third later).
    int cores = 0;
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) cores = CPU_COUNT(&allowed);
    if (cores <= 0) cores = int(std::thread::hardware_concurrency());
    // One core is left to the loading thread: two cores give one worker, four or more give three,
    // and an unknown count still gives one.
    return std::clamp(cores - 1, 1, 3);
}

void DecodeAhead::queue(Kind kind, const std::string& path) {
    std::lock_guard lock(mu_);
    if (stopping_) return;
    Entry& e = entries_.emplace_back();
    e.kind = kind;
    e.path = path;
    ++counts_.queued;
    // Threads start with the first file queued, and again with the first one after stop(), which
    // empties the list.
    if (workers_.empty())
        for (int i = 0; i < workerCount_; ++i)
            workers_.emplace_back([this] { work(); });
    changed_.notify_one();
}

void DecodeAhead::work() {
    std::unique_lock lock(mu_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || next_ < entries_.size(); });
        if (stopping_) return;
        // `next_` is the first entry no worker has looked at yet, so files are begun in queue
        // order.
        Entry& e = entries_[next_++];
        if (e.state != State::Queued) continue; // the loading took it over
        e.state = State::Working;
        const Kind kind = e.kind;
        const std::string path = e.path;
        lock.unlock();
        // The entry stays where it is while it is Working: only Taken ones are dropped.
        Pixels pixels;
        SoundPtr sound;
        std::string error;
        // The direct loader is used for sounds because loadSound would ask this queue again. A
        // failure is kept as `ok` false and its message dropped.
        const bool ok = kind == Kind::Picture ? decodeImageFileDirect(path, pixels, error)
                                              : (sound = loadSoundDirect(path, error)) != nullptr;
        lock.lock();
        e.ok = ok;
        e.pixels = std::move(pixels);
        e.sound = std::move(sound);
        e.state = State::Done;
        changed_.notify_all();
    }
}

// Finds the first untaken entry for the path, waiting out a worker that is on it. The pointer is
// good only while the caller keeps holding `lock`.
DecodeAhead::Entry* DecodeAhead::settled(std::unique_lock<std::mutex>& lock, Kind kind,
                                         const std::string& path) {
    for (;;) {
        // Searched afresh after each wait, since entries may have been dropped while the lock was
        // released.
        auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
            return e.state != State::Taken && e.kind == kind && e.path == path;
        });
        if (it == entries_.end()) return nullptr;
        if (it->state != State::Working) {
            ++counts_.asked;
            return &*it;
        }
        changed_.wait(lock);
    }
}

bool DecodeAhead::takePicture(const std::string& path, Pixels& out) {
    std::unique_lock lock(mu_);
    Entry* e = settled(lock, Kind::Picture, path);
    if (!e) return false;
    const bool decoded = e->state == State::Done && e->ok;
    if (decoded) {
        out = std::move(e->pixels);
        ++counts_.taken;
    }
    // A worker that reaches an entry taken while still Queued skips it by this state.
    e->state = State::Taken;
    e->pixels = {};
    // Only the front is dropped, so an entry taken out of order stays until those before it are
    // gone. `next_` shifts with the list: at 3, two drops leave it at 1; at 0, the dropped entry
    // was never reached.
    while (!entries_.empty() && entries_.front().state == State::Taken) {
        entries_.pop_front();
        if (next_ > 0) --next_;
    }
    return decoded;
}

SoundPtr DecodeAhead::takeSound(const std::string& path) {
    std::unique_lock lock(mu_);
    Entry* e = settled(lock, Kind::Sound, path);
    if (!e) return nullptr;
    // Null both for a failed decode and for a file not begun; the caller cannot tell them apart.
    SoundPtr sound = e->state == State::Done && e->ok ? std::move(e->sound) : nullptr;
    if (sound) ++counts_.taken;
    e->state = State::Taken;
    e->sound = nullptr;
    while (!entries_.empty() && entries_.front().state == State::Taken) {
        entries_.pop_front();
        if (next_ > 0) --next_;
    }
    return sound;
}

void DecodeAhead::stop() {
    {
        std::lock_guard lock(mu_);
        stopping_ = true;
        changed_.notify_all();
    }
    // Joined without the lock, which a worker needs to store its result and to see `stopping_`. A
    // file being decoded is finished first.
    for (std::thread& t : workers_)
        t.join();
    std::lock_guard lock(mu_);
    workers_.clear();
    entries_.clear();
    next_ = 0;
    // Lowered only after the join, so queue() refuses files until the old workers are gone.
    stopping_ = false;
}

void DecodeAhead::finishQueued() {
    std::unique_lock lock(mu_);
    changed_.wait(lock, [this] {
        return std::all_of(entries_.begin(), entries_.end(),
                           [](const Entry& e) { return e.state == State::Done || e.state == State::Taken; });
    });
}

DecodeAhead::Counts DecodeAhead::counts() const {
    std::lock_guard lock(mu_);
    return counts_;
}

DecodeAhead& decodeAhead() {
    static DecodeAhead instance;
    return instance;
}

} // namespace plat
