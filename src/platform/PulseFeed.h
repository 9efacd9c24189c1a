#pragma once
// What feeds a sound server's stream that keeps a deep queue: the mixer's frames written at
// the queue's end as the server asks for them, and a sound that starts mixed into the part of
// the queue not yet played, which is written over from just past the server's read position.
// The server's stream is an interface, so the arithmetic runs on a fake one in the tests.
#include <cstdint>
#include <optional>
#include <vector>

namespace plat {

class Mixer;

// A stream of the game's frames (44.1 kHz stereo S16) in a sound server, counted from its
// first frame.
class QueuedStream {
  public:
    virtual ~QueuedStream() = default;
    // The frame the server takes next from its queue (to play it or to hand it to the card);
    // nothing while that is not known.
    virtual std::optional<std::int64_t> nextRead() const = 0;
    // Writes `frames` frames starting `back` frames before the end of what was written
    // (0: after it), over what was there.
    virtual void write(const std::int16_t* data, int frames, std::int64_t back) = 0;
};

class StreamFeed {
  public:
    // How far past the server's read position a sound that starts is written in: the time
    // the write takes to reach it, about 2 ms.
    static constexpr int kMarginFrames = 88;
    // The mixer's frames pulled from now on are the stream's from its first frame on.
    explicit StreamFeed(Mixer& mixer);
    // The server asks for `frames` more: what started is mixed in first, then they are
    // pulled and written at the end.
    void fill(QueuedStream& stream, int frames);
    // Voices that started since are mixed into the queue from kMarginFrames past the
    // server's read position on (from the end when that is not known).
    void restart(QueuedStream& stream);
    std::int64_t written() const { return written_; } // frames of the stream

  private:
    Mixer& mixer_;
    std::int64_t base_; // the mixer's frame that is the stream's first
    std::int64_t written_ = 0;
    std::vector<std::int16_t> buffer_;
};

} // namespace plat
