// WAV and Ogg Vorbis decoding. WAV fixtures are built here byte by byte; Ogg
// fixtures are encoded at test time with libvorbisenc.
#include <gtest/gtest.h>
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>

#include "platform/Audio.h"
#include "platform/OggStream.h"
#include "support/DataFolders.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The low byte goes first, since RIFF stores its numbers little-endian. The casts drop whatever
// lies above 16 bits, so 0xFFFE becomes FE FF.
void put16(Bytes& b, unsigned v) {
    b.push_back(std::uint8_t(v));
    b.push_back(std::uint8_t(v >> 8));
}
// Low half first, so the four bytes come out little-endian as a whole: 44100 is 0xAC44 and is
// written 44 AC 00 00.
void put32(Bytes& b, std::uint32_t v) {
    put16(b, v & 0xffff);
    put16(b, v >> 16);
}
// `id` must have at least four characters, as exactly four are copied. The size field counts the
// body alone, never the pad byte: a 13-byte body is announced as 13 but takes 8 + 13 + 1 = 22
// bytes. With `pad` false an odd body is left unpadded, which RIFF does not allow.
void chunk(Bytes& b, const char* id, const Bytes& body, bool pad = true) {
    b.insert(b.end(), id, id + 4);
    put32(b, std::uint32_t(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    if (pad && body.size() % 2) b.push_back(0);
}
// The 16-byte basic fmt layout. Byte rate and frame size are derived from the other fields: 16-bit
// stereo at 44100 Hz gives 176400 and 4. Cases that need an extended chunk append to the result.
Bytes fmtBody(unsigned tag, unsigned channels, std::uint32_t rate, unsigned bits) {
    Bytes f;
    put16(f, tag);
    put16(f, channels);
    put32(f, rate);
    put32(f, rate * channels * bits / 8);
    put16(f, channels * bits / 8);
    put16(f, bits);
    return f;
}
// RIFF header around the given chunks (the RIFF size is filled in properly).
Bytes riff(const Bytes& chunks) {
    Bytes b{'R', 'I', 'F', 'F'};
    // The RIFF size counts the four letters of WAVE and the chunks, but not the eight bytes of
    // "RIFF" and the size field itself.
    put32(b, std::uint32_t(chunks.size() + 4));
    b.insert(b.end(), {'W', 'A', 'V', 'E'});
    b.insert(b.end(), chunks.begin(), chunks.end());
    return b;
}
// Each value passes through int16 and uint16 so that negative samples keep their two's complement
// bits: -1 is stored as FF FF and -32768 as 00 80.
Bytes samples16(std::initializer_list<int> v) {
    Bytes b;
    for (int s : v)
        put16(b, unsigned(std::uint16_t(std::int16_t(s))));
    return b;
}

// A WAV file with what its decoding must give. `samples` is interleaved, so its length is frames
// times channels.
struct WavCase {
    const char* what;
    Bytes file;
    int rate, channels;
    plat::FillVector<std::int16_t> samples;
};

// The decoding test and the cut test run over all of these, and the file loading tests take entry
// [1] by index, so the 16-bit mono case has to stay second.
std::vector<WavCase> wavCases() {
    std::vector<WavCase> cases;
    auto simple = [](const Bytes& fmt, const Bytes& data) {
        Bytes c;
        chunk(c, "fmt ", fmt);
        chunk(c, "data", data);
        return riff(c);
    };
    // 8-bit WAV samples are unsigned with 128 as silence. The expected value is (v - 128) * 256: 0
    // gives -32768, 255 gives 127 * 256 = 32512 and 129 gives 256.
    cases.push_back({"8-bit mono",
                     simple(fmtBody(1, 1, 44100, 8), {0, 128, 255, 129}),
                     44100,
                     1,
                     {-32768, 0, 32512, 256}});
    cases.push_back({"16-bit mono",
                     simple(fmtBody(1, 1, 44100, 16), samples16({32767, -32768, 1, -1})),
                     44100,
                     1,
                     {32767, -32768, 1, -1}});
    cases.push_back({"16-bit stereo",
                     simple(fmtBody(1, 2, 44100, 16), samples16({100, -100, 200, -200})),
                     44100,
                     2,
                     {100, -100, 200, -200}});
    cases.push_back({"8-bit stereo at 22050 Hz",
                     simple(fmtBody(1, 2, 22050, 8), {128, 0, 255, 128}),
                     22050,
                     2,
                     {0, -32768, 32512, 0}});
    // Five bytes hold two whole samples, 0x0010 = 16 and 0x0020 = 32, and half of a third. chunk()
    // adds a pad byte after them, which must not be taken for the missing half.
    cases.push_back({"16-bit at 11025 Hz, a trailing half frame dropped",
                     simple(fmtBody(1, 1, 11025, 16), {0x10, 0x00, 0x20, 0x00, 0x30}),
                     11025,
                     1,
                     {16, 32}});
    {
        // An odd-sized LIST chunk (with its pad byte) before the data, and a chunk after it.
        Bytes c;
        chunk(c, "fmt ", fmtBody(1, 1, 22050, 16));
        chunk(c, "LIST", {'I', 'N', 'F', 'O', 'I', 'N', 'A', 'M', 1, 0, 0, 0, 'x'});
        chunk(c, "data", samples16({5, 6, 7}));
        chunk(c, "cue ", {1, 2, 3, 4});
        cases.push_back({"extra LIST chunk", riff(c), 22050, 1, {5, 6, 7}});
    }
    {
        // A writer that forgot the pad byte after an odd chunk.
        Bytes c;
        chunk(c, "fmt ", fmtBody(1, 1, 44100, 16));
        // With no pad byte the next chunk starts at an odd offset. A reader that always skips one
        // byte after an odd chunk would land on "ata" and miss the samples.
        chunk(c, "junk", {1, 2, 3}, false);
        chunk(c, "data", samples16({9, 8}));
        cases.push_back({"odd chunk without its pad byte", riff(c), 44100, 1, {9, 8}});
    }
    {
        // fmt after data, an odd data chunk, an extended fmt chunk and a wrong RIFF size.
        Bytes c;
        // The data stands before its format is known, so a decoder has to remember where it was.
        // The three bytes are 8-bit samples: 64 becomes (64 - 128) * 256 = -16384.
        chunk(c, "data", {0, 64, 128});
        Bytes fmt = fmtBody(1, 1, 8000, 8);
        put16(fmt, 0); // cbSize
        chunk(c, "fmt ", fmt);
        Bytes file = riff(c);
        // Byte 4 is the lowest byte of the RIFF size. The true value is 42 (12 for data, 26 for
        // fmt, 4 for WAVE), so the header now claims 255, more than the file holds, and decoding
        // must still work.
        file[4] = 0xff;
        cases.push_back({"fmt after data, odd data", file, 8000, 1, {-32768, -16384, 0}});
    }
    {
        // Tag 0xFFFE says that the real encoding stands in the extension. Its 22 bytes are the
        // valid bits (2), the channel mask (4) and a 16-byte sub-format, whose first two bytes
        // carry the plain tag, here 1.
        Bytes fmt = fmtBody(0xFFFE, 1, 44100, 16);
        put16(fmt, 22);
        put16(fmt, 16);
        put32(fmt, 4);
        put16(fmt, 1); // PCM sub-format
        for (int i = 0; i < 14; ++i)
            fmt.push_back(0);
        cases.push_back({"extensible PCM", simple(fmt, samples16({-5})), 44100, 1, {-5}});
    }
    return cases;
}

TEST(WavDecode, DecodesEveryPcmLayout) {
    for (const auto& c : wavCases()) {
        SCOPED_TRACE(c.what);
        std::string error;
        auto s = plat::decodeWav(c.file, error);
        // This has to be an ASSERT, because the lines below dereference `s`. The first case that
        // fails to decode therefore ends the whole test.
        ASSERT_TRUE(s) << error;
        EXPECT_EQ(s->rate, c.rate);
        EXPECT_EQ(s->channels, c.channels);
        EXPECT_EQ(s->samples, c.samples);
        EXPECT_EQ(s->frames(), c.samples.size() / std::size_t(c.channels));
        // By content too.
        auto again = plat::decodeSound(c.file, error);
        // decodeSound gets only the bytes and no file name, so it has to recognise the format from
        // them.
        ASSERT_TRUE(again);
        EXPECT_EQ(again->samples, c.samples);
    }
}

TEST(WavDecode, RejectsBrokenFilesWithAReason) {
    struct Case {
        const char* what;
        Bytes file;
        const char* reason; // part of the error
    };
    std::vector<Case> cases;
    // The intact file is 60 bytes: 12 of RIFF header, 24 of fmt chunk, 8 of data header and 16 of
    // samples. The cuts below are measured against this. Dropping 5 leaves 11 of the 16 sample
    // bytes, 24 ends after 4 of the 16 fmt bytes, and 12 leaves no chunk at all.
    Bytes good;
    chunk(good, "fmt ", fmtBody(1, 1, 44100, 16));
    chunk(good, "data", samples16({1, 2, 3, 4, 5, 6, 7, 8}));
    Bytes whole = riff(good);
    cases.push_back({"cut in the data", Bytes(whole.begin(), whole.end() - 5), "truncated"});
    cases.push_back({"cut in the fmt chunk", Bytes(whole.begin(), whole.begin() + 24), "truncated"});
    cases.push_back({"only the RIFF header", Bytes(whole.begin(), whole.begin() + 12), "no 'fmt '"});
    // A full 12-byte header, so nothing but the fourth letter can cause the refusal.
    cases.push_back(
        {"not RIFF", Bytes{'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, "not a RIFF WAVE"});
    cases.push_back({"too short", Bytes{'R', 'I', 'F', 'F'}, "not a RIFF WAVE"});
    {
        Bytes c;
        chunk(c, "fmt ", fmtBody(1, 1, 44100, 16));
        cases.push_back({"no data", riff(c), "no 'data'"});
    }
    {
        Bytes c;
        // Tag 3 is IEEE float. Four data bytes make one whole 32-bit frame, which leaves the
        // encoding as the only thing to object to.
        chunk(c, "fmt ", fmtBody(3, 1, 44100, 32));
        chunk(c, "data", {0, 0, 0, 0});
        cases.push_back({"float samples", riff(c), "unsupported WAV encoding 3"});
    }
    {
        Bytes c;
        chunk(c, "fmt ", fmtBody(1, 1, 44100, 24));
        chunk(c, "data", {0, 0, 0});
        cases.push_back({"24-bit", riff(c), "unsupported sample size 24"});
    }
    {
        Bytes c;
        chunk(c, "fmt ", fmtBody(1, 6, 44100, 16));
        // Twelve bytes are exactly one frame of six 16-bit samples, so the channel count alone is
        // at fault.
        chunk(c, "data", Bytes(12, 0));
        cases.push_back({"six channels", riff(c), "unsupported channel count 6"});
    }
    {
        Bytes c;
        chunk(c, "fmt ", fmtBody(1, 1, 0, 16));
        chunk(c, "data", Bytes(2, 0));
        cases.push_back({"rate 0", riff(c), "unsupported sample rate 0"});
    }
    {
        Bytes c;
        // Ten bytes are fewer than the 16 of a basic fmt chunk. They are all zero, so the expected
        // reason appears only if the length is checked before the fields are judged.
        chunk(c, "fmt ", Bytes(10, 0));
        chunk(c, "data", Bytes(2, 0));
        cases.push_back({"short fmt", riff(c), "too short"});
    }
    {
        Bytes c;
        chunk(c, "fmt ", fmtBody(1, 1, 44100, 16));
        // Read as a chunk header, these bytes give the id 0, 1, 2, 3 and the size 0x07060504, far
        // beyond the end of the file. The error has to name the bad header instead of calling the
        // file truncated.
        c.insert(c.end(), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
        chunk(c, "data", Bytes(2, 0));
        cases.push_back({"garbage between chunks", riff(c), "corrupt chunk header"});
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(plat::decodeWav(c.file, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(WavDecode, EveryCutOfAFileIsHandled) {
    // Cut anywhere, a file decodes or gives a reason; a cut into the samples is always an error.
    for (const auto& c : wavCases()) {
        SCOPED_TRACE(c.what);
        // The full length is left out, so each input lacks at least one byte. A cut that still
        // decodes may only have lost bytes behind the samples, such as a pad byte or the cue
        // chunk, which is why the samples must be complete.
        for (std::size_t n = 0; n < c.file.size(); ++n) {
            std::string error;
            auto s = plat::decodeSound(Bytes(c.file.begin(), c.file.begin() + std::ptrdiff_t(n)), error);
            if (s)
                EXPECT_EQ(s->samples, c.samples) << "cut at " << n;
            else
                EXPECT_FALSE(error.empty()) << "cut at " << n;
        }
    }
}

// --- Ogg fixtures ---

// Encodes `frames` frames of left(i) / right(i) (floats in -1..1) as Ogg Vorbis.
Bytes encodeOgg(int channels, int rate, int frames, double (*left)(int, int), double (*right)(int, int)) {
    // Stays empty when the encoder refuses the settings, so a caller can tell a failed fixture by
    // its size.
    Bytes out;
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, channels, rate, 0.5f) != 0) return out;
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 1234);
    auto emit = [&](ogg_page& og) {
        out.insert(out.end(), og.header, og.header + og.header_len);
        out.insert(out.end(), og.body, og.body + og.body_len);
    };
    ogg_packet h, hc, hcode;
    vorbis_analysis_headerout(&vd, &vc, &h, &hc, &hcode);
    ogg_stream_packetin(&os, &h);
    ogg_stream_packetin(&os, &hc);
    ogg_stream_packetin(&os, &hcode);
    ogg_page og;
    // The three header packets are flushed out before any audio goes in, because Vorbis in Ogg
    // requires the audio to begin on a fresh page.
    while (ogg_stream_flush(&os, &og))
        emit(og);

    int done = 0;
    bool eos = false;
    // Feeds up to 1024 frames a round: 11025 frames make ten full rounds and one of 785. After
    // that n is 0, and writing 0 frames tells the encoder that the input has ended. The last
    // packet then carries the end mark, and the page holding it stops the loop.
    while (!eos) {
        int n = std::min(1024, frames - done);
        if (n > 0) {
            // The buffer belongs to the encoder and has one array per channel, not interleaved
            // frames. `right` is called for stereo only, so mono callers may pass any function
            // there.
            float** buf = vorbis_analysis_buffer(&vd, n);
            for (int i = 0; i < n; ++i) {
                buf[0][i] = float(left(done + i, rate));
                if (channels == 2) buf[1][i] = float(right(done + i, rate));
            }
            vorbis_analysis_wrote(&vd, n);
            done += n;
        } else {
            vorbis_analysis_wrote(&vd, 0);
        }
        // The encoder collects input until a block is complete, so a round may yield no block or
        // several. Packets are fetched from the bitrate manager afterwards, hence the null packet
        // given to vorbis_analysis.
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                while (ogg_stream_pageout(&os, &og)) {
                    emit(og);
                    if (ogg_page_eos(&og)) eos = true;
                }
            }
        }
    }
    // Torn down in the reverse order of the setup. `vi` goes last, since the encoder state was
    // built on it.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

double sine440(int i, int rate) {
    return 0.5 * std::sin(2 * std::numbers::pi * 440.0 * i / rate);
}
double silence(int, int) {
    return 0.0;
}

struct Stats {
    double rms = 0;
    int crossings = 0;
};
// `channel` must be below the sound's channel count. Zero counts as positive, so 5, 0, -3, 4 has
// two crossings, and the first frame counts none as it has no predecessor. An empty sound gives an
// RMS of 0 instead of a division by zero.
Stats stats(const plat::Sound& s, int channel) {
    Stats st;
    double sum = 0;
    int prev = 0;
    for (std::size_t f = 0; f < s.frames(); ++f) {
        int v = s.samples[f * s.channels + channel];
        sum += double(v) * v;
        if ((v >= 0) != (prev >= 0) && f > 0) ++st.crossings;
        prev = v;
    }
    st.rms = s.frames() ? std::sqrt(sum / double(s.frames())) : 0;
    return st;
}

TEST(OggDecode, DecodesLengthAndContent) {
    // Half a second of mono and a quarter of a second of stereo.
    struct Case {
        int channels, rate, frames;
    } cases[] = {{1, 22050, 11025}, {2, 44100, 11025}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.channels << " channels at " << c.rate << " Hz");
        Bytes file = encodeOgg(c.channels, c.rate, c.frames, sine440, silence);
        ASSERT_FALSE(file.empty());
        std::string error;
        auto s = plat::decodeSound(file, error);
        ASSERT_TRUE(s) << error;
        EXPECT_EQ(s->channels, c.channels);
        EXPECT_EQ(s->rate, c.rate);
        EXPECT_EQ(s->frames(), std::size_t(c.frames));
        // Decoded in place at the stream's own length: no memory held past the samples.
        EXPECT_EQ(s->samples.capacity(), s->samples.size());
        // A 0.5 sine: RMS 0.354 of full scale; 440 Hz: two zero crossings per period.
        Stats left = stats(*s, 0);
        // Vorbis is lossy, so only a range can be asked for: the RMS is expected at about 11585,
        // give or take 1638. The crossings are 440 ± 22 for the half second and 220 ± 11 for the
        // quarter.
        EXPECT_NEAR(left.rms, 0.5 / std::sqrt(2.0) * 32767, 0.05 * 32767);
        double seconds = double(c.frames) / c.rate;
        EXPECT_NEAR(left.crossings, 2 * 440 * seconds, 0.05 * 2 * 440 * seconds);
        if (c.channels == 2) {
            // The right channel was encoded silent, so a sine found here would mean swapped or
            // mixed channels. Coding noise up to about 327 is let through.
            EXPECT_LT(stats(*s, 1).rms, 0.01 * 32767);
        }
    }
}

TEST(OggDecode, RejectsBrokenFilesWithAReason) {
    Bytes file = encodeOgg(1, 22050, 22050, sine440, silence);
    ASSERT_GT(file.size(), 200u);
    // The header of the first Ogg page takes 28 bytes, so these flips hit the Vorbis
    // identification packet from its third byte on and make the page's checksum wrong too.
    Bytes corruptHeader = file;
    for (std::size_t i = 30; i < 60; ++i)
        corruptHeader[i] ^= 0x5a;
    Bytes garbage{'O', 'g', 'g', 'S'};
    for (int i = 0; i < 200; ++i)
        garbage.push_back(std::uint8_t(i * 37));
    struct Case {
        const char* what;
        Bytes file;
        const char* reason;
    } cases[] = {
        {"cut in half", Bytes(file.begin(), file.begin() + std::ptrdiff_t(file.size() / 2)), "truncated"},
        {"last byte missing", Bytes(file.begin(), file.end() - 1), "truncated"},
        {"corrupt header", corruptHeader, ""},
        {"garbage after the capture pattern", garbage, ""},
        {"capture pattern only", Bytes{'O', 'g', 'g', 'S'}, "truncated"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(plat::decodeOgg(c.file, error));
        EXPECT_FALSE(error.empty());
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        // Music kept to be streamed is refused at its load, for the same reason.
        std::string streamError;
        // Streaming decodes later, so a damaged file has to be found at the load already.
        // Comparing the texts holds both entry points to the same checks.
        EXPECT_FALSE(plat::streamOgg(c.file, streamError));
        EXPECT_EQ(streamError, error);
    }
}

TEST(OggDecode, EveryCutOfAFileIsRejected) {
    Bytes file = encodeOgg(2, 44100, 4410, sine440, sine440);
    // Tries every seventh length, beginning with an empty input. The full length is never reached,
    // so a refusal is right each time.
    for (std::size_t n = 0; n < file.size(); n += 7) {
        std::string error;
        const Bytes cut(file.begin(), file.begin() + std::ptrdiff_t(n));
        EXPECT_FALSE(plat::decodeSound(cut, error)) << n;
        EXPECT_FALSE(error.empty()) << n;
        EXPECT_FALSE(plat::streamOgg(cut, error)) << n;
    }
}

// --- streamed music ---

// A file several windows long with an odd tail, so reads cross window edges.
constexpr int kStreamFrames = 3 * int(plat::SoundStream::kWindowFrames) + 517;

// The phase grows with the square of `i`: its step is about 0.013 at the start and 0.033 near
// frame 1000. The wave thus has no fixed period that could hide a read from the wrong place.
// Multiplying as double keeps i * i from overflowing an int.
double rising(int i, int) {
    return 0.9 * std::sin(0.013 * i + 0.00001 * double(i) * i);
}

TEST(OggStream, GivesTheFramesOfTheWholeDecodingWhereverItIsRead) {
    for (int channels : {1, 2}) {
        SCOPED_TRACE(testing::Message() << channels << " channels");
        const Bytes file = encodeOgg(channels, 32000, kStreamFrames, sine440, rising);
        std::string error;
        const plat::SoundPtr whole = plat::decodeOgg(file, error);
        ASSERT_TRUE(whole) << error;
        const plat::SoundPtr streamed = plat::streamOgg(file, error);
        ASSERT_TRUE(streamed) << error;
        ASSERT_TRUE(streamed->streamed());
        EXPECT_TRUE(streamed->samples.empty()) << "nothing decoded at the load";
        EXPECT_EQ(streamed->frames(), whole->frames());
        EXPECT_EQ(streamed->rate, 32000);
        EXPECT_EQ(streamed->channels, channels);

        auto stream = plat::SoundStream::open(streamed);
        ASSERT_TRUE(stream);
        // A null frame counts as a difference instead of being read. The whole decoding is
        // interleaved, so channel 1 of stereo frame 10 is compared with sample 21.
        auto same = [&](std::size_t i) {
            const std::int16_t* f = stream->frame(i);
            if (!f) return false;
            for (int c = 0; c < channels; ++c)
                if (f[c] != whole->samples[i * std::size_t(channels) + std::size_t(c)]) return false;
            return true;
        };
        // This straight pass must come before the jumps below, because the count of zero seeks is
        // checked right after it. ASSERT stops at the first wrong frame instead of reporting
        // thousands.
        for (std::size_t i = 0; i < whole->frames(); ++i)
            ASSERT_TRUE(same(i)) << "frame " << i;
        EXPECT_EQ(stream->seeks(), 0) << "read straight through without a seek";
        EXPECT_EQ(stream->frame(whole->frames()), nullptr) << "past the end is silence";

        // Jumps back to the start (a loop), into the middle and across a window's edge.
        const std::size_t w = plat::SoundStream::kWindowFrames;
        // 2 * w - 1 and 2 * w are neighbours on either side of a window's edge. w + 3 follows the
        // last frame, so the list ends with another move backwards.
        for (std::size_t i :
             {std::size_t(0), std::size_t(1), 2 * w - 1, 2 * w, std::size_t(777), whole->frames() - 1, w + 3})
            EXPECT_TRUE(same(i)) << "frame " << i;
    }
}

TEST(OggStream, MixesToTheVerySamplesOfTheWholeDecoding) {
    // Looped, resampled and balanced, moved on without output once (as headless play
    // does) and with a second voice of the same tune: the streamed sound must give the
    // mixer exactly what the decoded one gives.
    const Bytes file = encodeOgg(2, 32000, kStreamFrames, rising, sine440);
    std::string error;
    const plat::SoundPtr whole = plat::decodeOgg(file, error);
    const plat::SoundPtr streamed = plat::streamOgg(file, error);
    ASSERT_TRUE(whole && streamed) << error;
    // Each call builds its own mixer, so both sounds start from the same state and get the same
    // calls at the same points: the advance after 30 * 512 = 15360 frames and the second voice
    // after 20480.
    auto mix = [](const plat::SoundPtr& sound) {
        plat::Mixer m;
        plat::VoiceParams p;
        p.loop = true;
        p.rate = 1.37f;
        p.balance = 0.3f;
        p.gain = 0.8f;
        const plat::VoiceId first = m.play(sound, p);
        std::vector<std::int16_t> out;
        std::vector<std::int16_t> buffer(2 * 512);
        for (int block = 0; block < 90; ++block) {
            if (block == 30) m.advance(123.4);
            if (block == 40) m.play(sound, plat::VoiceParams{});
            m.render(buffer.data(), 512);
            out.insert(out.end(), buffer.begin(), buffer.end());
        }
        // The looped voice must have lasted to the end. Otherwise two mixes that both fell silent
        // early could still compare equal.
        EXPECT_TRUE(m.isPlaying(first));
        return out;
    };
    const auto expected = mix(whole);
    const auto got = mix(streamed);
    ASSERT_EQ(got.size(), expected.size());
    // Finds the first unequal sample, so a failure reports one position instead of two long lists.
    // The index counts interleaved values: 1001 is the right channel of frame 500. The size check
    // above keeps it inside both vectors.
    std::size_t firstDifference = 0;
    while (firstDifference < got.size() && got[firstDifference] == expected[firstDifference])
        ++firstDifference;
    EXPECT_EQ(firstDifference, got.size()) << "the mixes differ from sample " << firstDifference;
}

// --- loading files ---

class SoundFile : public testing::Test {
  protected:
    // The folder is kept between tests and runs, and creating it again does no harm. Files are
    // overwritten by name, so no test may ever write missing.wav, which has to stay absent.
    void SetUp() override {
        dir_ = testsupport::BuildDir() / "test-sounds";
        std::filesystem::create_directories(dir_);
    }
    std::string write(const std::string& name, const Bytes& bytes) {
        auto path = (dir_ / name).string();
        // The stream is a temporary that closes at the end of this statement, so the bytes are
        // flushed before the path is handed to a loader.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path;
    }
    std::filesystem::path dir_;
};

TEST_F(SoundFile, LoadsByContentAndNamesTheFileOnError) {
    std::string error;
    // An Ogg file named .wav still decodes: the content decides.
    auto ogg = write("music.wav", encodeOgg(1, 22050, 2205, sine440, silence));
    auto s = plat::loadSound(ogg, error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->frames(), 2205u);

    // Copied by value, since the vector it comes from is gone after this line.
    const WavCase click = wavCases()[1];
    auto wav = write("click.wav", click.file);
    s = plat::loadSound(wav, error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->samples, click.samples);

    // The click file is 52 bytes, 44 of headers and 8 of samples. Cutting 3 leaves 5 sample bytes
    // behind a header that promises 8.
    struct Case {
        std::string path;
        const char* reason;
    } cases[] = {
        {(dir_ / "missing.wav").string(), "Cannot read"},
        {write("empty.wav", {}), "empty"},
        {write("text.wav", {'h', 'e', 'l', 'l', 'o'}), "not a WAV or Ogg Vorbis"},
        {write("cut.wav", Bytes(click.file.begin(), click.file.end() - 3)), "truncated"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        for (auto load : {plat::loadSound, plat::loadMusic}) {
            // Without this, the text left by the previous loader could satisfy the checks below.
            error.clear();
            EXPECT_FALSE(load(c.path, error));
            EXPECT_NE(error.find(c.path), std::string::npos) << error;
            EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        }
    }
}

TEST_F(SoundFile, SoundsAndMusicKeepTheirOggFileAndDecodeAWaveWhole) {
    const Bytes oggBytes = encodeOgg(2, 44100, 4410, sine440, sine440);
    const std::string ogg = write("tune.ogg", oggBytes);
    const WavCase click = wavCases()[1];
    const std::string wav = write("tune.wav", click.file);
    for (auto load : {plat::loadSound, plat::loadMusic}) {
        std::string error;
        auto kept = load(ogg, error);
        ASSERT_TRUE(kept) << error;
        ASSERT_TRUE(kept->streamed());
        // `encoded` is dereferenced here, so streamed() is asserted first. The file must be kept
        // byte for byte.
        EXPECT_EQ(*kept->encoded, oggBytes);
        EXPECT_EQ(kept->frames(), 4410u);
        EXPECT_TRUE(kept->samples.empty());

        auto decoded = load(wav, error);
        ASSERT_TRUE(decoded) << error;
        EXPECT_FALSE(decoded->streamed());
        EXPECT_EQ(decoded->samples, click.samples);
    }
}

// A button's click kept as its Ogg file: its first play is heard in the very first buffer
// the device takes, with the samples its whole decoding gives.
TEST_F(SoundFile, AnEffectKeptAsItsFileSoundsInItsFirstBuffer) {
    const Bytes file = encodeOgg(1, 44100, 2205, sine440, silence); // 50 ms
    std::string error;
    const plat::SoundPtr kept = plat::loadSound(write("click.ogg", file), error);
    ASSERT_TRUE(kept) << error;
    ASSERT_TRUE(kept->streamed()) << "not decoded at the load";
    const plat::SoundPtr whole = plat::decodeOgg(file, error);
    ASSERT_TRUE(whole) << error;
    // A new mixer for each sound and a single render call, so nothing rendered earlier can hide a
    // late start.
    auto firstBuffer = [](const plat::SoundPtr& sound) {
        plat::Mixer m;
        EXPECT_NE(m.play(sound, plat::VoiceParams{}), 0u);
        std::vector<std::int16_t> out(2 * 512);
        m.render(out.data(), 512);
        return out;
    };
    const std::vector<std::int16_t> got = firstBuffer(kept);
    EXPECT_EQ(got, firstBuffer(whole));
    // Equal buffers alone would also pass if both were silent. The sine peaks near 16383 before
    // coding, so 8000 asks for about half of that.
    int peak = 0;
    for (std::int16_t v : got)
        peak = std::max(peak, std::abs(int(v)));
    EXPECT_GT(peak, 8000) << "the click is not heard in its first buffer";
}

} // namespace
