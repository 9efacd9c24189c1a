// The deep queue's feed: appended as the server asks, written over where a sound starts.
#include "platform/PulseFeed.h"

#include "platform/Audio.h"

namespace plat {

StreamFeed::StreamFeed(Mixer& mixer) : mixer_(mixer), base_(mixer.framesPulled()) {}

void StreamFeed::fill(QueuedStream& stream, int frames) {
    if (frames <= 0) return;
    restart(stream);
    buffer_.resize(std::size_t(frames) * 2);
    mixer_.pull(buffer_.data(), frames);
    stream.write(buffer_.data(), frames, 0);
    written_ += frames;
}

void StreamFeed::restart(QueuedStream& stream) {
    if (!mixer_.startsPending()) return;
    const auto read = stream.nextRead();
    const std::int64_t from = read ? *read + kMarginFrames : written_;
    buffer_.resize(std::size_t(Mixer::kRemixFrames) * 2);
    const auto again = mixer_.remix(base_ + from, buffer_.data());
    if (again.frames == 0) return;
    stream.write(buffer_.data(), again.frames, base_ + written_ - again.from);
}

} // namespace plat
