// Every picture, sound and tune of the built data folder, decoded with the game's own
// loaders: sheets cut into the frames the manifest names, no frame left empty, no
// opaque pure black (the mask would punch holes), sounds that neither clip nor click,
// loudness matched across the set, loops that join, tunes long enough to loop.
#include "Manifest.h"

#include "platform/Audio.h"
#include "platform/Files.h"
#include "platform/Image.h"
#include "support/DataFolders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

struct Built {
    fndata::ManifestEntry entry;
    fs::path file;
};

// The ready entries of one kind whose files the build has made.
std::vector<Built> builtEntries(const std::set<std::string>& kinds) {
    fs::path data = testsupport::BuildDir() / "Data";
    fndata::Manifest m = fndata::readManifest(testsupport::SourceDir() / "data" / "manifest");
    std::vector<Built> out;
    for (const auto& e : m.entries) {
        if (!kinds.count(e.kind) || e.pending) continue;
        fs::path f = data / e.path;
        if (fs::exists(f)) out.push_back({e, f});
    }
    return out;
}

// Sounds the game plays looping: they must join without a jump instead of fading out.
bool isLoop(const fndata::ManifestEntry& e) {
    std::string p = fndata::lower(e.path);
    // The tunes played once: the finale's, and the one of the last cure.
    if (p == "music/outro.ogg" || p == "music/nibcured.ogg") return false;
    if (e.kind == "music") return true;
    for (const char* name : {"ticking.ogg", "statcount.ogg", "blowtorch loop.wav"})
        if (p.size() >= std::string(name).size() &&
            p.compare(p.size() - std::string(name).size(), std::string::npos, name) == 0)
            return true;
    return false;
}

// RMS over the samples louder than 5% of the peak: the part of a sound that is heard.
double heardLoudness(const plat::Sound& s, int& peak) {
    peak = 0;
    for (auto v : s.samples)
        peak = std::max(peak, std::abs(int(v)));
    double sum = 0;
    std::size_t n = 0;
    for (auto v : s.samples)
        if (std::abs(int(v)) > peak / 20) {
            sum += double(v) * v;
            ++n;
        }
    return n ? std::sqrt(sum / n) / 32768.0 : 0.0;
}

} // namespace

TEST(ArtPictures, DecodeIntoTheirSheetsWithEveryFrameDrawnAndNoPureBlack) {
    auto pics = builtEntries({"picture"});
    if (pics.empty()) GTEST_SKIP() << "no pictures built";
    for (const auto& b : pics) {
        SCOPED_TRACE(b.entry.path);
        std::string err;
        plat::ImagePtr whole = plat::loadImage(b.file.string(), plat::IMG_DEFAULT_FLAGS, err);
        ASSERT_TRUE(whole) << err;
        EXPECT_GT(whole->width(), 0);

        plat::Pixels raw;
        ASSERT_TRUE(plat::decodeImageFile(b.file.string(), raw, err)) << err;
        int black = 0;
        for (std::size_t i = 0; i + 3 < raw.rgba.size(); i += 4)
            if (raw.rgba[i] == 0 && raw.rgba[i + 1] == 0 && raw.rgba[i + 2] == 0 && raw.rgba[i + 3] == 255)
                ++black;
        EXPECT_EQ(black, 0) << "opaque pure black pixels turn transparent under the mask";

        if (b.entry.frames > 0) {
            const int fw = b.entry.frameW, fh = b.entry.frameH, n = b.entry.frames;
            plat::ImagePtr sheet =
                plat::loadImageSheet(b.file.string(), fw, fh, 0, n, plat::IMG_DEFAULT_FLAGS, err);
            ASSERT_TRUE(sheet) << err;
            const int cols = raw.w / fw, rows = raw.h / fh;
            EXPECT_EQ(raw.w % fw, 0);
            EXPECT_EQ(raw.h % fh, 0);
            EXPECT_GE(cols * rows, n);
            EXPECT_LT(cols * rows - n, cols) << "a whole row of unused frames";
            for (int f = 0; f < n; ++f) {
                bool drawn = false;
                for (int y = 0; y < fh && !drawn; ++y)
                    for (int x = 0; x < fw && !drawn; ++x)
                        drawn = (sheet->readPixel(f, x, y) & 0xff) != 0;
                EXPECT_TRUE(drawn) << "frame " << f << " is empty";
            }
        }
    }
}

TEST(ArtSounds, DecodeCleanlyAtTheMixRateAndMatchInLoudness) {
    auto sounds = builtEntries({"sound", "music"});
    if (sounds.empty()) GTEST_SKIP() << "no sounds built";
    std::vector<std::pair<std::string, double>> loudness;
    for (const auto& b : sounds) {
        SCOPED_TRACE(b.entry.path);
        // Decoded whole, every sample looked at (the game streams its Ogg files as they play).
        std::string err;
        std::vector<std::uint8_t> bytes;
        ASSERT_TRUE(plat::readFileBytes(b.file.string(), bytes, err)) << err;
        plat::SoundPtr s = plat::decodeSound(bytes, err);
        ASSERT_TRUE(s) << err;
        EXPECT_EQ(s->rate, plat::kMixRate);
        ASSERT_GT(s->frames(), 100u);
        int peak = 0;
        double rms = heardLoudness(*s, peak);
        EXPECT_LT(peak, 32500) << "clipped";
        EXPECT_GT(peak, 3000) << "nearly silent";
        const auto& v = s->samples;
        const int ch = s->channels;
        if (isLoop(b.entry)) {
            // The step from the last frame to the first may be no bigger than the steps the
            // sound itself takes around its two ends (noise has big steps; a jump is bigger).
            const std::size_t n = v.size() / ch, span = std::min<std::size_t>(2000, n / 2);
            int steepest = 0;
            for (std::size_t i = 1; i < span; ++i) {
                steepest = std::max(steepest, std::abs(int(v[i * ch]) - int(v[(i - 1) * ch])));
                steepest = std::max(steepest, std::abs(int(v[(n - i) * ch]) - int(v[(n - i - 1) * ch])));
            }
            EXPECT_LE(std::abs(int(v[(n - 1) * ch]) - int(v[0])), steepest + steepest / 4 + 64)
                << "the loop jumps at its join";
        } else {
            EXPECT_LT(std::abs(int(v.front())), 600) << "clicks at its start";
            EXPECT_LT(std::abs(int(v.back())), 600) << "clicks at its end";
        }
        if (b.entry.kind == "music" && !isLoop(b.entry)) {
            EXPECT_GE(s->seconds(), 10.0) << "a tune played once outlasts the scene under it";
        } else if (b.entry.kind == "music") {
            EXPECT_GE(s->seconds(), 55.0) << "a level tune should run about a minute before it repeats";
        } else if (b.entry.kind == "sound") {
            EXPECT_LE(s->seconds(), 4.0) << "sound effects are short";
            loudness.emplace_back(b.entry.path, rms);
        }
    }
    if (loudness.size() < 3) return;
    std::vector<double> sorted;
    for (const auto& l : loudness)
        sorted.push_back(l.second);
    std::sort(sorted.begin(), sorted.end());
    const double median = sorted[sorted.size() / 2];
    for (const auto& [path, rms] : loudness) {
        EXPECT_GT(rms, median * 0.25) << path << " is much quieter than the rest";
        EXPECT_LT(rms, median * 2.0) << path << " is much louder than the rest";
    }
}

// The particle table names its pictures and cuts its strips itself; every line must find
// its picture and fit the frames it asks for, or an effect shows garbage or fails to load.
TEST(ArtPictures, ParticleTableMatchesItsPictures) {
    fs::path dir = testsupport::BuildDir() / "Data" / "graphics" / "Particles";
    std::ifstream in(dir / "particles.txt", std::ios::binary);
    if (!in) GTEST_SKIP() << "no particle table built";
    std::string line;
    int entries = 0;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || fndata::lower(line.substr(0, 3)) == "rem") continue;
        std::vector<std::string> f;
        std::stringstream ss(line);
        for (std::string x; std::getline(ss, x, ',');)
            f.push_back(x);
        ASSERT_GE(f.size(), 6u) << line;
        SCOPED_TRACE(line);
        const int w = std::atoi(f[2].c_str()), h = std::atoi(f[3].c_str()), frames = std::atoi(f[5].c_str());
        std::string err;
        plat::Pixels px;
        ASSERT_TRUE(plat::decodeImageFile((dir / f[1]).string(), px, err)) << err;
        if (frames > 0) {
            ASSERT_GT(w, 0);
            ASSERT_GT(h, 0);
            EXPECT_EQ(px.w % w, 0);
            EXPECT_EQ(px.h % h, 0);
            EXPECT_GE((px.w / w) * (px.h / h), frames);
        }
        ++entries;
    }
    EXPECT_GT(entries, 0);
}
