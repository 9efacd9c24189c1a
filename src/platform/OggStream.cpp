// Ogg Vorbis through libvorbisfile, over bytes in memory.
#include "platform/OggStream.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <bit>
#include <cstring>

namespace plat {

namespace {

// The source vorbisfile reads from. The bytes are borrowed, and `pos` never passes their end,
// which keeps the subtraction in memRead from wrapping.
struct MemoryStream {
    const std::vector<std::uint8_t>* bytes;
    std::size_t pos = 0;
};

// Follows fread: only whole items are copied and counted. With 10 bytes left, size 4 and count 5,
// it copies 8 bytes and returns 2; at the end it returns 0.
size_t memRead(void* dst, size_t size, size_t count, void* src) {
    auto* m = static_cast<MemoryStream*>(src);
    if (size == 0) return 0;
    std::size_t left = m->bytes->size() - m->pos;
    std::size_t n = std::min(count, left / size);
    if (n) std::memcpy(dst, m->bytes->data() + m->pos, n * size);
    m->pos += n * size;
    return n;
}

int memSeek(void* src, ogg_int64_t offset, int whence) {
    auto* m = static_cast<MemoryStream*>(src);
    ogg_int64_t base = whence == SEEK_SET   ? 0
                       : whence == SEEK_CUR ? ogg_int64_t(m->pos)
                                            : ogg_int64_t(m->bytes->size());
    ogg_int64_t to = base + offset;
    // A target outside the bytes fails and leaves `pos` alone. The end itself is allowed, since
    // vorbisfile seeks there and asks memTell for the length.
    if (to < 0 || to > ogg_int64_t(m->bytes->size())) return -1;
    m->pos = std::size_t(to);
    return 0;
}

long memTell(void* src) {
    return long(static_cast<MemoryStream*>(src)->pos);
}

std::string vorbisError(int code) {
    switch (code) {
    case OV_EREAD:
        return "read error";
    case OV_ENOTVORBIS:
        return "not a Vorbis stream";
    case OV_EVERSION:
        return "unsupported Vorbis version";
    case OV_EBADHEADER:
        return "corrupt Vorbis header";
    case OV_EFAULT:
        return "internal decoder fault";
    case OV_EBADLINK:
        return "corrupt Vorbis stream";
    case OV_ENOSEEK:
        return "stream cannot be sought";
    default:
        return "corrupt Vorbis data (code " + std::to_string(code) + ")";
    }
}

// Walks the Ogg pages from the start. vorbisfile happily decodes whatever complete
// pages a cut-off file still has, so a file is only whole when its pages tile it
// and the last one carries the end-of-stream flag.
bool oggComplete(const std::vector<std::uint8_t>& b, std::string& reason) {
    std::size_t pos = 0;
    bool lastEos = false;
    int pages = 0;
    while (pos < b.size()) {
        // The length test comes first so the compare stays within the bytes. One to three leftover
        // bytes are handled like any other non-page data.
        if (b.size() - pos < 4 || std::memcmp(b.data() + pos, "OggS", 4) != 0) {
            if (pages && lastEos) return true; // trailing bytes after a finished stream
            reason = pages ? "corrupt Ogg page at byte " + std::to_string(pos) : "not an Ogg file";
            return false;
        }
        // The fixed part of a page header is 27 bytes. Each break leaves `pos` at the start of the
        // incomplete page, for the message below.
        if (b.size() - pos < 27) break;
        std::uint8_t flags = b[pos + 5];
        std::size_t segments = b[pos + 26];
        if (b.size() - pos < 27 + segments) break;
        // The segment table holds one length byte per segment. Lengths 255, 255 and 40 give a body
        // of 550 and a page of 27 + 3 + 550 = 580 bytes.
        std::size_t body = 0;
        for (std::size_t i = 0; i < segments; ++i)
            body += b[pos + 27 + i];
        std::size_t len = 27 + segments + body;
        if (b.size() - pos < len) break;
        // Overwritten by every page, so in chained streams an earlier stream's end doesn't count
        // for the last one.
        lastEos = (flags & 0x04) != 0;
        ++pages;
        pos += len;
    }
    if (pos < b.size()) {
        reason = "file is truncated (incomplete Ogg page at byte " + std::to_string(pos) + ")";
        return false;
    }
    // Empty input also ends here, as the loop never ran.
    if (!lastEos) {
        reason = "file is truncated (the Ogg stream has no end)";
        return false;
    }
    return true;
}

// A length past an hour is taken for a damaged header, not believed.
constexpr ogg_int64_t kMostFrames = ogg_int64_t(3600) * 384000;

} // namespace

// Lives on the heap behind `state_`, so `mem` keeps its address when the owning pointer moves.
struct OggDecoder::State {
    MemoryStream mem;
    OggVorbis_File vf{};
};

OggDecoder::OggDecoder(std::unique_ptr<State> state) : state_(std::move(state)) {}

OggDecoder::~OggDecoder() {
    // Frees what vorbisfile allocated, while `state_` still exists. With no close callback, the
    // bytes are left alone.
    ov_clear(&state_->vf);
}

std::unique_ptr<OggDecoder> OggDecoder::open(const std::vector<std::uint8_t>& bytes, std::string& error) {
    if (!oggComplete(bytes, error)) return nullptr;
    auto state = std::make_unique<State>();
    state->mem.bytes = &bytes;
    ov_callbacks cb{memRead, memSeek, nullptr, memTell};
    // The state is not moved again: vorbisfile keeps the stream's address.
    const int rc = ov_open_callbacks(&state->mem, &state->vf, nullptr, 0, cb);
    // A failed open has already released vorbisfile's own memory, so no OggDecoder is needed to
    // clear it.
    if (rc < 0) {
        error = vorbisError(rc);
        return nullptr;
    }
    // From here on an early return destroys `d`, whose destructor clears the open file.
    std::unique_ptr<OggDecoder> d(new OggDecoder(std::move(state)));
    vorbis_info* info = ov_info(&d->state_->vf, -1);
    if (!info || (info->channels != 1 && info->channels != 2)) {
        error = "unsupported channel count " + std::to_string(info ? info->channels : 0);
        return nullptr;
    }
    d->channels_ = info->channels;
    d->rate_ = int(info->rate);
    const ogg_int64_t total = ov_pcm_total(&d->state_->vf, -1);
    // The bound is 3600 * 384000 = 1382400000 frames, whatever the stream's rate.
    d->stated_ = total >= 0 && total <= kMostFrames ? std::int64_t(total) : -1;
    return d;
}

long OggDecoder::read(std::int16_t* dst, std::size_t room, std::string& error) {
    const int bigEndian = std::endian::native == std::endian::big ? 1 : 0;
    // The cap keeps the byte count passed below, at most 2097152, within an int. Callers must
    // expect fewer samples than they asked for anyway, since ov_read returns no more than one
    // decoded packet.
    const std::size_t most = std::min<std::size_t>(room, 1 << 20);
    for (;;) {
        int section = 0;
        const long n =
            ov_read(&state_->vf, reinterpret_cast<char*>(dst), int(most * 2), bigEndian, 2, 1, &section);
        if (n == OV_HOLE) continue; // a gap in the data: keep what follows
        if (n < 0) {
            error = vorbisError(int(n));
            return -1;
        }
        if (n == 0) return 0;
        // Chained streams may differ in format, so the section just decoded is checked before its
        // samples are handed out.
        vorbis_info* now = ov_info(&state_->vf, section);
        if (!now || now->channels != channels_ || now->rate != rate_) {
            error = "the stream changes its format part way";
            return -1;
        }
        // ov_read counts bytes: 4096 bytes are 2048 samples, or 1024 stereo frames.
        return n / 2;
    }
}

bool OggDecoder::seek(std::int64_t frame) {
    return frame >= 0 && ov_pcm_seek(&state_->vf, ogg_int64_t(frame)) == 0;
}

// --- streamed sounds ---

SoundStream::SoundStream(SoundPtr sound, std::unique_ptr<OggDecoder> decoder)
    : sound_(std::move(sound)), decoder_(std::move(decoder)),
      window_(kWindowFrames * std::size_t(sound_->channels)) {}

std::unique_ptr<SoundStream> SoundStream::open(const SoundPtr& sound) {
    if (!sound || !sound->streamed()) return nullptr;
    std::string error;
    std::unique_ptr<OggDecoder> decoder = OggDecoder::open(*sound->encoded, error);
    // The window is sized and indexed by the sound's channel count, so the decoder must agree with
    // it.
    if (!decoder || decoder->channels() != sound->channels) return nullptr;
    return std::unique_ptr<SoundStream>(new SoundStream(sound, std::move(decoder)));
}

const std::int16_t* SoundStream::frame(std::size_t i) {
    const std::size_t ch = std::size_t(sound_->channels);
    // Served from the window without decoding. In stereo with `start_` 4096, frame 5000 is at
    // sample (5000 - 4096) * 2 = 1808.
    if (i >= start_ && i - start_ < count_) return &window_[(i - start_) * ch];
    if (i >= sound_->encodedFrames || i >= dryFrom_) return nullptr;
    // Playing straight on asks for `next_` as the window runs out, so only a jump seeks.
    if (i != next_) {
        ++seeks_;
        if (!decoder_->seek(std::int64_t(i))) {
            // Remembered, so later calls for this frame or beyond return at once instead of trying
            // again.
            dryFrom_ = i;
            count_ = 0;
            return nullptr;
        }
        next_ = i;
    }
    start_ = next_;
    count_ = 0;
    std::string error;
    while (count_ < kWindowFrames) {
        const long n = decoder_->read(&window_[count_ * ch], (kWindowFrames - count_) * ch, error);
        // The end and an error are treated alike: frames already in the window still play, and the
        // next refill finds nothing and sets `dryFrom_`.
        if (n <= 0) break;
        count_ += std::size_t(n) / ch;
    }
    next_ = start_ + count_;
    if (count_ == 0) {
        dryFrom_ = start_;
        return nullptr;
    }
    // The refill began at `i`, so its frame is at the front.
    return &window_[0];
}

SoundPtr streamOgg(std::vector<std::uint8_t> bytes, std::string& error) {
    auto encoded = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
    // This decoder only checks the file and reads its format and length; SoundStream::open makes
    // its own for playing.
    std::unique_ptr<OggDecoder> decoder = OggDecoder::open(*encoded, error);
    if (!decoder) return nullptr;
    if (decoder->statedFrames() < 0) return decodeOgg(*encoded, error);
    auto s = std::make_shared<Sound>();
    s->channels = decoder->channels();
    s->rate = decoder->rate();
    s->encodedFrames = std::size_t(decoder->statedFrames());
    // Moves the shared pointer, not the vector, so the bytes stay where `decoder` reads them.
    s->encoded = std::move(encoded);
    return s;
}

} // namespace plat
