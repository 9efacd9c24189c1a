// Decoding ahead on worker threads: what the loaders get is what their own decoding
// gives, in any order, however often a file is asked for, and a bad file still fails
// with its own error.
#include "platform/DecodeAhead.h"

#include <gtest/gtest.h>
#include <png.h>
#include <sched.h>

#include <string>
#include <vector>

#include "ImageFixtures.h"
#include "MediaTestUtil.h"

namespace {

using plat::DecodeAhead;
using Kind = plat::DecodeAhead::Kind;

// A 16-bit mono PCM WAV of the given samples at 22.05 kHz.
std::vector<std::uint8_t> wav(const std::vector<std::int16_t>& samples) {
    const std::uint32_t data = std::uint32_t(samples.size() * 2);
    const std::uint32_t fields[] = {0x46464952u, 36 + data, 0x45564157u, 0x20746d66u, 16,  0x00010001u,
                                    22050,       44100,     0x00100002u, 0x61746164u, data};
    std::vector<std::uint8_t> out;
    for (std::uint32_t f : fields)
        for (int i = 0; i < 4; ++i)
            out.push_back(std::uint8_t(f >> (8 * i)));
    for (std::int16_t s : samples) {
        out.push_back(std::uint8_t(std::uint16_t(s)));
        out.push_back(std::uint8_t(std::uint16_t(s) >> 8));
    }
    return out;
}

std::string fileName(const char* stem, int i, const char* extension) {
    std::string name = stem;
    name += std::to_string(i);
    name += extension;
    return name;
}

// Pictures of different sizes and colours, sounds of different lengths, and two bad files.
class DecodeAheadFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        for (int i = 0; i < 8; ++i) {
            mediatest::PngLayout png;
            png.w = 3 + i;
            png.h = 2 + 2 * i;
            png.colourType = PNG_COLOR_TYPE_RGB_ALPHA;
            for (int k = 0; k < png.w * png.h * 4; ++k)
                png.samples.push_back(std::uint16_t((k * 37 + i * 11) % 256));
            pictures.push_back(dir / fileName("p", i, ".png"));
            mediatest::writeBytes(pictures.back(), mediatest::makePng(png));
        }
        for (int i = 0; i < 4; ++i) {
            std::vector<std::int16_t> samples;
            for (int k = 0; k < 100 * (i + 1); ++k)
                samples.push_back(std::int16_t(k * 131 - 9000 * i));
            sounds.push_back(dir / fileName("s", i, ".wav"));
            mediatest::writeBytes(sounds.back(), wav(samples));
        }
        broken = dir / "broken.png";
        mediatest::writeText(broken, "\x89PNG\r\n\x1a\n not really");
        missing = dir / "missing.wav";
    }

    mediatest::TempDir dir;
    std::vector<std::string> pictures, sounds;
    std::string broken, missing;
};

void expectSamePicture(const plat::Pixels& a, const plat::Pixels& b, const std::string& path) {
    EXPECT_EQ(a.w, b.w) << path;
    EXPECT_EQ(a.h, b.h) << path;
    EXPECT_TRUE(a.rgba == b.rgba) << path;
}

TEST_F(DecodeAheadFiles, GivesWhatTheOwnDecodingGivesInAnyOrder) {
    DecodeAhead ahead(3);
    for (const std::string& p : pictures)
        ahead.queue(Kind::Picture, p);
    for (const std::string& s : sounds)
        ahead.queue(Kind::Sound, s);
    // Taken while the workers run, last first: each is taken from a worker (waiting for
    // it) or, where no worker has begun it yet, left to the caller.
    int fromWorkers = 0;
    for (auto it = pictures.rbegin(); it != pictures.rend(); ++it) {
        plat::Pixels ownly, got;
        std::string error;
        ASSERT_TRUE(plat::decodeImageFileDirect(*it, ownly, error)) << error;
        if (ahead.takePicture(*it, got))
            ++fromWorkers;
        else
            ASSERT_TRUE(plat::decodeImageFileDirect(*it, got, error)) << error;
        expectSamePicture(got, ownly, *it);
    }
    ahead.finishQueued();
    for (const std::string& s : sounds) {
        std::string error;
        const plat::SoundPtr ownly = plat::loadSoundDirect(s, error);
        ASSERT_TRUE(ownly) << error;
        const plat::SoundPtr got = ahead.takeSound(s);
        ASSERT_TRUE(got) << s << ": every queued file is decoded once the workers are done";
        EXPECT_EQ(got->rate, ownly->rate);
        EXPECT_EQ(got->channels, ownly->channels);
        EXPECT_EQ(got->samples, ownly->samples) << s;
        ++fromWorkers;
    }
    EXPECT_EQ(ahead.counts().queued, 12);
    EXPECT_EQ(ahead.counts().asked, 12);
    EXPECT_EQ(ahead.counts().taken, fromWorkers);
    // Each was queued once: asked again, or as the other kind, the caller decodes it.
    plat::Pixels again;
    EXPECT_FALSE(ahead.takePicture(pictures[0], again));
    EXPECT_FALSE(ahead.takeSound(sounds[0]));
    EXPECT_FALSE(ahead.takePicture(sounds[1], again));
}

TEST_F(DecodeAheadFiles, AFileQueuedTwiceServesTwoLoads) {
    DecodeAhead ahead(2);
    ahead.queue(Kind::Picture, pictures[2]);
    ahead.queue(Kind::Picture, pictures[3]);
    ahead.queue(Kind::Picture, pictures[2]);
    ahead.finishQueued();
    plat::Pixels first, second, third, own;
    std::string error;
    ASSERT_TRUE(plat::decodeImageFileDirect(pictures[2], own, error));
    ASSERT_TRUE(ahead.takePicture(pictures[2], first));
    ASSERT_TRUE(ahead.takePicture(pictures[2], second));
    EXPECT_FALSE(ahead.takePicture(pictures[2], third));
    expectSamePicture(first, own, pictures[2]);
    expectSamePicture(second, own, pictures[2]);
    EXPECT_TRUE(ahead.takePicture(pictures[3], third));
}

TEST_F(DecodeAheadFiles, BadFilesFailWithTheirOwnErrorsWhenLoaded) {
    // Through the process-wide one, as the loaders see it.
    DecodeAhead& ahead = plat::decodeAhead();
    ahead.queue(Kind::Picture, broken);
    ahead.queue(Kind::Sound, missing);
    ahead.queue(Kind::Picture, pictures[0]);
    ahead.finishQueued();
    struct Case {
        const char* what;
        std::string path;
        bool picture;
    } cases[] = {{"corrupt picture", broken, true}, {"missing sound", missing, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string ownError, error;
        plat::Pixels px;
        if (c.picture) {
            EXPECT_FALSE(plat::decodeImageFileDirect(c.path, px, ownError));
            EXPECT_FALSE(plat::decodeImageFile(c.path, px, error));
        } else {
            EXPECT_FALSE(plat::loadSoundDirect(c.path, ownError));
            EXPECT_FALSE(plat::loadSound(c.path, error));
        }
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(error, ownError);
    }
    plat::Pixels px;
    std::string error;
    EXPECT_TRUE(plat::decodeImageFile(pictures[0], px, error)) << error;
    EXPECT_EQ(px.w, 3);
    ahead.stop();
}

TEST_F(DecodeAheadFiles, StopForgetsWhatWasNotTakenAndQueueingStartsAgain) {
    DecodeAhead ahead(2);
    for (const std::string& p : pictures)
        ahead.queue(Kind::Picture, p);
    ahead.finishQueued();
    plat::Pixels px;
    ASSERT_TRUE(ahead.takePicture(pictures[1], px));
    ahead.stop();
    EXPECT_FALSE(ahead.takePicture(pictures[2], px));
    ahead.queue(Kind::Sound, sounds[0]);
    ahead.finishQueued();
    EXPECT_TRUE(ahead.takeSound(sounds[0]));
    EXPECT_EQ(ahead.counts().taken, 2);
}

// As many workers as the cores the game may run on leave one to the loading, three at
// most: a machine's other cores (a program started on two of them) are not counted.
TEST(DecodeAheadWorkers, CountTheCoresTheProgramMayRunOn) {
    cpu_set_t saved;
    ASSERT_EQ(sched_getaffinity(0, sizeof saved, &saved), 0);
    std::vector<int> cpus;
    for (int c = 0; c < CPU_SETSIZE; ++c)
        if (CPU_ISSET(c, &saved)) cpus.push_back(c);
    struct Case {
        int cores, workers;
    };
    for (const Case c : {Case{1, 1}, Case{2, 1}, Case{3, 2}, Case{4, 3}, Case{8, 3}}) {
        if (int(cpus.size()) < c.cores) continue;
        SCOPED_TRACE(c.cores);
        cpu_set_t some;
        CPU_ZERO(&some);
        for (int i = 0; i < c.cores; ++i)
            CPU_SET(cpus[std::size_t(i)], &some);
        ASSERT_EQ(sched_setaffinity(0, sizeof some, &some), 0);
        EXPECT_EQ(DecodeAhead::defaultWorkers(), c.workers);
    }
    ASSERT_EQ(sched_setaffinity(0, sizeof saved, &saved), 0);
}

} // namespace
