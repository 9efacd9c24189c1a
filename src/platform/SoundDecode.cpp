// Sound decoding: our own RIFF WAV reader and Ogg Vorbis (OggDecoder).
#include <algorithm>
#include <cstring>

#include "platform/Audio.h"
#include "platform/DecodeAhead.h"
#include "platform/Files.h"
#include "platform/OggStream.h"

namespace plat {

namespace {

std::uint32_t le32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}
std::uint16_t le16(const std::uint8_t* p) {
    return std::uint16_t(p[0] | p[1] << 8);
}

bool isChunkId(const std::uint8_t* p) {
    for (int i = 0; i < 4; ++i)
        if (p[i] < 0x20 || p[i] > 0x7e) return false;
    return true;
}

std::string idText(const std::uint8_t* p) {
    std::string s;
    for (int i = 0; i < 4; ++i)
        s += (p[i] >= 0x20 && p[i] <= 0x7e) ? char(p[i]) : '?';
    return s;
}

SoundPtr fail(std::string& error, std::string reason) {
    error = std::move(reason);
    return nullptr;
}

} // namespace

SoundPtr decodeWav(const std::vector<std::uint8_t>& bytes, std::string& error) {
    const std::uint8_t* b = bytes.data();
    const std::size_t size = bytes.size();
    if (size < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0)
        return fail(error, "not a RIFF WAVE file");
    // Writers often get the RIFF size wrong; walk what is really there.
    const std::size_t end = size;

    const std::uint8_t* fmt = nullptr;
    std::size_t fmtSize = 0;
    const std::uint8_t* data = nullptr;
    std::size_t dataSize = 0;
    std::size_t pos = 12;
    while (end - pos >= 8) {
        const std::uint8_t* id = b + pos;
        std::size_t len = le32(b + pos + 4);
        std::size_t body = pos + 8;
        if (!isChunkId(id)) {
            if (fmt && data) break; // junk after the sound itself: the samples are whole
            return fail(error, "corrupt chunk header at byte " + std::to_string(pos));
        }
        if (len > end - body) {
            return fail(error, "file is truncated (chunk '" + idText(id) + "' claims " + std::to_string(len) +
                                   " bytes, " + std::to_string(end - body) + " present)");
        }
        if (std::memcmp(id, "fmt ", 4) == 0) {
            fmt = b + body;
            fmtSize = len;
        } else if (std::memcmp(id, "data", 4) == 0 && !data) {
            data = b + body;
            dataSize = len;
        }
        std::size_t next = body + len;
        // Odd chunks are padded to an even size; some writers forget the pad byte,
        // so take it only when a chunk header does not already start without it.
        if (len % 2 == 1 && next < end) {
            bool unpaddedOk = end - next >= 8 && isChunkId(b + next);
            bool paddedOk = end - next - 1 >= 8 && isChunkId(b + next + 1);
            if (paddedOk || !unpaddedOk) ++next;
        }
        pos = next;
    }
    if (!fmt) return fail(error, "no 'fmt ' chunk");
    if (fmtSize < 16) return fail(error, "'fmt ' chunk too short");
    if (!data) return fail(error, "no 'data' chunk");

    std::uint16_t tag = le16(fmt);
    int channels = le16(fmt + 2);
    std::uint32_t rate = le32(fmt + 4);
    int bits = le16(fmt + 14);
    if (tag == 0xFFFE && fmtSize >= 40) tag = le16(fmt + 24); // extensible: the sub-format's tag
    if (tag != 1) return fail(error, "unsupported WAV encoding " + std::to_string(tag) + " (only PCM)");
    if (channels != 1 && channels != 2)
        return fail(error, "unsupported channel count " + std::to_string(channels));
    if (bits != 8 && bits != 16)
        return fail(error, "unsupported sample size " + std::to_string(bits) + " bit");
    if (rate < 1000 || rate > 384000) return fail(error, "unsupported sample rate " + std::to_string(rate));

    auto s = std::make_shared<Sound>();
    s->rate = int(rate);
    s->channels = channels;
    const std::size_t bytesPerSample = std::size_t(bits / 8);
    const std::size_t count = dataSize / (bytesPerSample * channels) * channels; // whole frames only
    s->samples.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (bits == 8)
            s->samples[i] = std::int16_t((int(data[i]) - 128) * 256);
        else
            s->samples[i] = std::int16_t(le16(data + 2 * i));
    }
    return s;
}

SoundPtr decodeOgg(const std::vector<std::uint8_t>& bytes, std::string& error) {
    std::unique_ptr<OggDecoder> decoder = OggDecoder::open(bytes, error);
    if (!decoder) return nullptr;
    auto s = std::make_shared<Sound>();
    s->channels = decoder->channels();
    s->rate = decoder->rate();
    // Decoded straight into the samples, sized by the stream's own length. What comes
    // past that length (a stream that does not say it, or says too little) lands in a
    // small buffer first, so that the end of a stream of the length it says costs nothing.
    auto& samples = s->samples;
    if (decoder->statedFrames() > 0)
        samples.resize(std::size_t(decoder->statedFrames()) * std::size_t(s->channels));
    std::size_t filled = 0;
    constexpr std::size_t kChunk = 4096; // samples a read gives at most
    std::int16_t spill[kChunk];
    for (;;) {
        const std::size_t room = std::min(samples.size() - filled, kChunk);
        const bool inPlace = room >= std::size_t(s->channels);
        std::int16_t* dst = inPlace ? samples.data() + filled : spill;
        const long n = decoder->read(dst, inPlace ? room : kChunk, error);
        if (n == 0) break;
        if (n < 0) return nullptr;
        const std::size_t got = std::size_t(n);
        if (!inPlace) {
            if (samples.capacity() < filled + got)
                samples.reserve(std::max(samples.capacity() * 2, filled + got));
            samples.resize(filled + got);
            std::memcpy(samples.data() + filled, spill, got * 2);
        }
        filled += got;
    }
    samples.resize(filled);
    return s;
}

SoundPtr decodeSound(const std::vector<std::uint8_t>& bytes, std::string& error) {
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0) return decodeWav(bytes, error);
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) return decodeOgg(bytes, error);
    if (bytes.empty()) return fail(error, "file is empty");
    return fail(error, "not a WAV or Ogg Vorbis file");
}

SoundPtr loadSound(const std::string& path, std::string& error) {
    if (SoundPtr ahead = decodeAhead().takeSound(path)) return ahead;
    return loadSoundDirect(path, error);
}

SoundPtr loadSoundDirect(const std::string& path, std::string& error) {
    // Read through the data-folder resolver, so sound names need not match the file's
    // letter case. An Ogg file is kept as it is and decoded while it plays (about 60 us to
    // open and half a millisecond for its first 93 ms on the mixer's thread, against some
    // 2 ms to decode a sound effect whole), anything else decoded whole.
    std::vector<std::uint8_t> bytes;
    std::string why;
    if (!readFileBytes(path, bytes, why)) {
        error = "Cannot read sound file " + why; // `why` starts with the path
        return nullptr;
    }
    SoundPtr s = bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0
                     ? streamOgg(std::move(bytes), why)
                     : decodeSound(bytes, why);
    if (!s) error = "Cannot decode sound file " + path + ": " + why;
    return s;
}

SoundPtr loadMusic(const std::string& path, std::string& error) {
    return loadSoundDirect(path, error);
}

} // namespace plat
