#pragma once
// Ogg Vorbis decoding over a file's bytes in memory: the whole-sound decoder reads a
// stream from start to end, and a sound that is decoded while it plays reads it a window
// at a time.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/Audio.h"

namespace plat {

class OggDecoder {
  public:
    // Null and `error` (the reason) unless the bytes are a whole Ogg Vorbis stream of one
    // or two channels. `bytes` must outlive the decoder.
    static std::unique_ptr<OggDecoder> open(const std::vector<std::uint8_t>& bytes, std::string& error);
    ~OggDecoder();
    OggDecoder(const OggDecoder&) = delete;
    OggDecoder& operator=(const OggDecoder&) = delete;

    int channels() const { return channels_; }
    int rate() const { return rate_; }
    // The length the stream states, in frames; -1 when it states none or one past an hour,
    // which is taken for a damaged header.
    std::int64_t statedFrames() const { return stated_; }
    // Decodes up to `room` samples (at least one frame's worth) into `dst`: the samples
    // written, 0 at the end, -1 and `error` when the data is damaged or changes its format.
    long read(std::int16_t* dst, std::size_t room, std::string& error);
    // The next read starts at `frame`. False when the stream cannot go there.
    bool seek(std::int64_t frame);

  private:
    struct State;
    explicit OggDecoder(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
    int channels_ = 0;
    int rate_ = 0;
    std::int64_t stated_ = -1;
};

// A sound kept as its Ogg file, read frame by frame as a voice plays it: a window of
// decoded frames follows the position, and going anywhere else (a loop back to the
// start, a jump) seeks. Where the data stops short of the stated length, or is
// damaged, the frames from there on are silence.
class SoundStream {
  public:
    static constexpr std::size_t kWindowFrames = 4096; // about 93 ms at 44.1 kHz
    // Null when the sound is not streamed or its bytes do not open.
    static std::unique_ptr<SoundStream> open(const SoundPtr& sound);
    // The channels' samples of frame `i`, valid until the next call; null for silence.
    const std::int16_t* frame(std::size_t i);
    // Seeks made so far (tests: a stream played straight through seeks only to loop).
    int seeks() const { return seeks_; }

  private:
    SoundStream(SoundPtr sound, std::unique_ptr<OggDecoder> decoder);
    SoundPtr sound_; // holds the bytes the decoder reads
    std::unique_ptr<OggDecoder> decoder_;
    std::vector<std::int16_t> window_;
    std::size_t start_ = 0;                                         // the window's first frame
    std::size_t count_ = 0;                                         // frames in the window
    std::size_t next_ = 0;                                          // the frame the decoder reads next
    std::size_t dryFrom_ = std::numeric_limits<std::size_t>::max(); // no data from here on
    int seeks_ = 0;
};

// A sound of an Ogg file: the file's bytes kept as they are, decoded while it plays. A
// stream that states no believable length is decoded whole instead (decodeOgg). Null and `error` on
// failure, with the same reasons as decodeOgg for a file that does not open.
SoundPtr streamOgg(std::vector<std::uint8_t> bytes, std::string& error);

} // namespace plat
