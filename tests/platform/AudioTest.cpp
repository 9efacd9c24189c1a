// The mixer rendered into buffers: rate, balance, gain, looping, pause, advance,
// outputs by name, the SDL device on the dummy driver, and the deep queue's feed on a fake
// sound server.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <thread>

#include <unistd.h>

#include "platform/Audio.h"
#include "platform/Backend.h"
#include "platform/PulseFeed.h"
#include "platform/System.h"
#include "support/ScratchDir.h"

namespace {

using plat::Mixer;
using plat::SoundPtr;
using plat::VoiceParams;

// A sound whose frame i holds gen(i) (left) and, for stereo, genR(i) (right).
SoundPtr makeSound(int frames, int rate, const std::function<int(int)>& gen,
                   const std::function<int(int)>& genR = nullptr) {
    auto s = std::make_shared<plat::Sound>();
    s->rate = rate;
    s->channels = genR ? 2 : 1;
    for (int i = 0; i < frames; ++i) {
        s->samples.push_back(std::int16_t(gen(i)));
        if (genR) s->samples.push_back(std::int16_t(genR(i)));
    }
    return s;
}

SoundPtr ramp(int frames, int rate = plat::kMixRate) {
    return makeSound(frames, rate, [](int i) { return 10 * i + 10; });
}

SoundPtr constant(int frames, int value) {
    return makeSound(frames, plat::kMixRate, [value](int) { return value; });
}

std::vector<std::int16_t> render(Mixer& m, int frames) {
    std::vector<std::int16_t> out(std::size_t(frames) * 2, 12345); // garbage that must be overwritten
    m.render(out.data(), frames);
    return out;
}

VoiceParams params(float gain = 1.0f, float balance = 0.0f, float rate = 1.0f, bool loop = false) {
    VoiceParams p;
    p.gain = gain;
    p.balance = balance;
    p.rate = rate;
    p.loop = loop;
    return p;
}

struct RateCase {
    float rate;
    int soundRate;
    int soundFrames;
    int outputFrames; // frames until the voice has ended
};

TEST(MixerRate, VoiceEndsAfterTheResampledLength) {
    const RateCase cases[] = {
        {1.0f, 44100, 1000, 1000}, {2.0f, 44100, 1000, 500},  {0.5f, 44100, 1000, 2000},
        {1.0f, 22050, 1000, 2000}, {2.0f, 22050, 1000, 1000}, {4.0f, 88200, 1000, 125},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "rate " << c.rate << " at " << c.soundRate << " Hz");
        Mixer m;
        auto id = m.play(ramp(c.soundFrames, c.soundRate), params(1.0f, 0.0f, c.rate));
        ASSERT_NE(id, 0u);
        render(m, c.outputFrames - 1);
        EXPECT_TRUE(m.isPlaying(id));
        render(m, 1);
        EXPECT_FALSE(m.isPlaying(id));
        EXPECT_EQ(m.voiceCount(), 0); // reclaimed
        auto after = render(m, 16);
        for (auto s : after)
            EXPECT_EQ(s, 0);
    }
}

TEST(MixerRate, ResamplesByLinearInterpolation) {
    // Ramp value at frame i is 10 i + 10.
    Mixer m;
    m.play(ramp(100), params(1.0f, 0.0f, 2.0f));
    auto fast = render(m, 4);
    EXPECT_EQ(fast, (std::vector<std::int16_t>{10, 10, 30, 30, 50, 50, 70, 70})); // every second frame

    Mixer half;
    half.play(ramp(100, 22050), params());
    auto slow = render(half, 4);
    EXPECT_EQ(slow, (std::vector<std::int16_t>{10, 10, 15, 15, 20, 20, 25, 25})); // midpoints between frames

    Mixer changed;
    auto id = changed.play(ramp(100), params());
    render(changed, 10);
    changed.setRate(id, 3.0f);
    auto after = render(changed, 2);
    EXPECT_EQ(after, (std::vector<std::int16_t>{110, 110, 140, 140})); // from frame 10 on, three at a time
}

TEST(MixerBalance, SidesFollowBalance) {
    struct Case {
        float balance;
        int left, right;
    } cases[] = {
        {-1.0f, 10000, 0},    {1.0f, 0, 10000},
        {0.0f, 10000, 10000}, {-0.5f, 10000, 5000},
        {0.5f, 5000, 10000},  {-7.0f, 10000, 0},
        {7.0f, 0, 10000},     {std::numeric_limits<float>::quiet_NaN(), 10000, 10000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "balance " << c.balance);
        Mixer m;
        m.play(constant(50, 10000), params(1.0f, c.balance));
        auto out = render(m, 2);
        EXPECT_EQ(out[0], c.left);
        EXPECT_EQ(out[1], c.right);
        EXPECT_EQ(out[2], c.left);
        EXPECT_EQ(out[3], c.right);
    }
}

TEST(MixerBalance, StereoSoundKeepsItsSidesAndSetBalanceApplies) {
    Mixer m;
    auto id = m.play(makeSound(
                         50, plat::kMixRate, [](int) { return 1000; }, [](int) { return -2000; }),
                     params());
    auto out = render(m, 1);
    EXPECT_EQ(out[0], 1000);
    EXPECT_EQ(out[1], -2000);
    m.setBalance(id, 1.0f);
    out = render(m, 1);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[1], -2000);
}

TEST(MixerGain, GainIsClampedToZeroToOne) {
    struct Case {
        float gain;
        int expected;
    } cases[] = {
        {1.0f, 8000}, {0.5f, 4000}, {0.0f, 0},
        {2.0f, 8000}, {-1.0f, 0},   {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "gain " << c.gain);
        Mixer m;
        auto id = m.play(constant(50, 8000), params(c.gain));
        EXPECT_EQ(render(m, 1)[0], c.expected);
        // The same clamp applies when the gain changes during play.
        m.setGain(id, 0.25f);
        EXPECT_EQ(render(m, 1)[0], 2000);
        m.setGain(id, c.gain);
        EXPECT_EQ(render(m, 1)[1], c.expected);
    }
}

TEST(MixerLimiter, LoudSumsComeDownToTheLimitAndNeverReachFullScale) {
    Mixer m;
    auto a = m.play(constant(44100, 30000), params());
    m.play(constant(44100, 30000), params());
    m.play(constant(44100, -30000), params(1.0f, -1.0f)); // left only, pulls left back
    auto out = render(m, 1);
    // The loudest side (60000 on the right) is brought down to the limit, the other side by
    // the same gain: the balance of the mix stays.
    EXPECT_EQ(out[1], int(Mixer::kLimit));
    EXPECT_EQ(out[0], int(std::lround(30000 * Mixer::kLimit / 60000)));

    // A quieter mix after it: the gain comes back up over some 80 ms, not at once, and
    // never lets a sample past the limit on the way.
    m.stop(a);
    out = render(m, 4410); // 100 ms: 30000 right, 0 left
    for (int f = 0; f < 4410; ++f)
        ASSERT_LE(out[2 * f + 1], int(Mixer::kLimit)) << f;
    EXPECT_LT(out[1], 30000 / 2); // still turned down just after the loud moment
    EXPECT_GT(out[2 * 4409 + 1], 30000 * 3 / 4);
    m.stopAll();
    m.play(constant(44100, 20000), params());
    out = render(m, 44100); // a second of a mix below the limit: back at full level
    EXPECT_EQ(out[2 * 44099], 20000);

    Mixer low;
    low.play(constant(10, -30000), params());
    low.play(constant(10, -30000), params());
    out = render(low, 1);
    EXPECT_EQ(out[0], -int(Mixer::kLimit));
    EXPECT_EQ(out[1], -int(Mixer::kLimit));
}

TEST(MixerLimiter, LoudTunesTogetherHaveNoSampleAtFullScale) {
    // Music near full scale with narration at full level over it, as the intro plays them.
    auto tune = makeSound(44100, plat::kMixRate, [](int i) { return int(26000 * std::sin(i * 0.031)); });
    auto voice = makeSound(44100, plat::kMixRate, [](int i) { return int(32000 * std::sin(i * 0.113)); });
    Mixer m;
    m.play(tune, params(0.8f));
    m.play(voice, params());
    const auto out = render(m, 44100);
    int fullScale = 0;
    for (std::int16_t s : out)
        fullScale += s >= 32767 || s <= -32767;
    EXPECT_EQ(fullScale, 0);
    EXPECT_GT(*std::max_element(out.begin(), out.end()), int(Mixer::kLimit) - 2); // still loud
}

TEST(MixerLoop, WrapsSeamlesslyAndKeepsPlaying) {
    Mixer m;
    auto id = m.play(ramp(100), params(1.0f, 0.0f, 1.0f, true));
    auto out = render(m, 350);
    for (int k = 0; k < 350; ++k)
        ASSERT_EQ(out[2 * k], 10 * (k % 100) + 10) << "frame " << k;
    EXPECT_TRUE(m.isPlaying(id));

    // Between the last frame and the first, interpolation runs into the start again.
    Mixer half;
    auto h = half.play(ramp(100, 22050), params(1.0f, 0.0f, 1.0f, true));
    out = render(half, 202);
    EXPECT_EQ(out[2 * 198], 1000); // frame 99
    EXPECT_EQ(out[2 * 199], 505);  // halfway from 1000 back to 10
    EXPECT_EQ(out[2 * 200], 10);   // frame 0 again
    EXPECT_TRUE(half.isPlaying(h));

    // A one-shot sound fades into silence there instead.
    Mixer once;
    once.play(ramp(100, 22050), params());
    out = render(once, 200);
    EXPECT_EQ(out[2 * 199], 500);
}

TEST(MixerPause, PauseAndResumeKeepThePosition) {
    Mixer m;
    auto id = m.play(ramp(100), params());
    render(m, 10);
    m.setPaused(id, true);
    EXPECT_TRUE(m.isPaused(id));
    EXPECT_TRUE(m.isPlaying(id)); // a paused voice still counts as playing
    auto quiet = render(m, 500);
    for (auto s : quiet)
        ASSERT_EQ(s, 0);
    m.advance(1000);
    m.setPaused(id, false);
    EXPECT_FALSE(m.isPaused(id));
    EXPECT_EQ(render(m, 1)[0], 110); // frame 10, where it stopped
}

TEST(MixerPause, CuedVoiceStartsWhenUnpaused) {
    Mixer m;
    VoiceParams p;
    p.paused = true;
    auto id = m.play(ramp(100), p);
    EXPECT_TRUE(m.isPlaying(id));
    EXPECT_EQ(render(m, 5)[0], 0);
    m.setPaused(id, false);
    EXPECT_EQ(render(m, 1)[0], 10);
}

TEST(MixerStop, StopEndsOneVoiceAndStopAllEndsEvery) {
    Mixer m;
    auto a = m.play(constant(100, 1000), params());
    auto b = m.play(constant(100, 2000), params());
    EXPECT_NE(a, b);
    EXPECT_EQ(m.voiceCount(), 2);
    m.stop(a);
    EXPECT_FALSE(m.isPlaying(a));
    EXPECT_TRUE(m.isPlaying(b));
    EXPECT_EQ(render(m, 1)[0], 2000);
    m.stop(a); // twice is harmless, and so are calls on ids that are gone
    m.setGain(a, 0.5f);
    m.stopAll();
    EXPECT_FALSE(m.isPlaying(b));
    EXPECT_EQ(m.voiceCount(), 0);
    EXPECT_EQ(render(m, 1)[0], 0);
    EXPECT_FALSE(m.isPlaying(0));
}

TEST(MixerStop, NothingPlayableGivesNoVoice) {
    Mixer m;
    EXPECT_EQ(m.play(nullptr, params()), 0u);
    EXPECT_EQ(m.play(std::make_shared<plat::Sound>(), params()), 0u);
    EXPECT_EQ(m.voiceCount(), 0);
}

TEST(MixerAdvance, AdvanceEndsVoicesWithoutOutput) {
    Mixer m;
    auto id = m.play(ramp(441), params()); // 10 ms
    m.advance(9.9);
    EXPECT_TRUE(m.isPlaying(id));
    m.advance(0.2);
    EXPECT_FALSE(m.isPlaying(id));
    EXPECT_EQ(m.voiceCount(), 0);
}

TEST(MixerAdvance, FractionsOfAFrameCarryOver) {
    Mixer m;
    auto id = m.play(ramp(441), params());
    for (int i = 0; i < 999; ++i)
        m.advance(0.01); // 440.56 frames
    EXPECT_TRUE(m.isPlaying(id));
    m.advance(0.011);
    EXPECT_FALSE(m.isPlaying(id));

    Mixer r;
    r.play(ramp(441), params());
    r.advance(1.0);                           // 44.1 frames: 44 now, 0.1 carried
    EXPECT_EQ(render(r, 1)[0], 10 * 44 + 10); // render picks up where advance stopped
    r.advance(-5.0);
    r.advance(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(render(r, 1)[0], 10 * 45 + 10);
}

TEST(MixerAdvance, RateCountsAndLoopsKeepGoing) {
    Mixer m;
    auto fast = m.play(ramp(441), params(1.0f, 0.0f, 2.0f));
    auto normal = m.play(ramp(441), params());
    auto looped = m.play(ramp(441), params(1.0f, 0.0f, 1.0f, true));
    m.advance(5.1);
    EXPECT_FALSE(m.isPlaying(fast));
    EXPECT_TRUE(m.isPlaying(normal));
    m.advance(10000.0);
    EXPECT_FALSE(m.isPlaying(normal));
    EXPECT_TRUE(m.isPlaying(looped));
    EXPECT_EQ(m.voiceCount(), 1);
}

TEST(MixerOutput, NamesAndTheSilentOutput) {
    EXPECT_EQ(Mixer::outputNames(),
              (std::vector<std::string>{"Caudamix", "DirectSound", "OpenAL Generic Software", "None"}));

    Mixer m;
    EXPECT_EQ(m.output(), "Caudamix");
    EXPECT_FALSE(m.silent());
    auto before = m.play(constant(1000, 5000), params());
    ASSERT_TRUE(m.setOutput("none"));
    EXPECT_EQ(m.output(), "None");
    EXPECT_TRUE(m.silent());
    EXPECT_FALSE(m.isPlaying(before)); // dropped with the output
    auto id = m.play(constant(1000, 5000), params());
    EXPECT_EQ(id, 0u);
    EXPECT_FALSE(m.isPlaying(id));
    EXPECT_EQ(m.voiceCount(), 0);
    m.setPaused(id, false);
    for (auto s : render(m, 64))
        ASSERT_EQ(s, 0);

    struct Case {
        const char* name;
        bool ok;
        const char* output;
    } cases[] = {
        {"Caudamix", true, "Caudamix"},
        {"directsound", true, "DirectSound"},
        {"OPENAL GENERIC SOFTWARE", true, "OpenAL Generic Software"},
        {"None", true, "None"},
        {"Nonesuch", false, "None"},
        {"", false, "None"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(m.setOutput(c.name), c.ok);
        EXPECT_EQ(m.output(), c.output);
        bool playable = m.play(constant(10, 1), params()) != 0;
        EXPECT_EQ(playable, std::string(c.output) != "None");
        EXPECT_EQ(m.silent(), !playable);
    }
}

// The device's pulls paced by the headless clock: the device's sleep moves the virtual
// clock on, so a test sees exactly how much time the mixer made the device wait.
class MixerPacing : public testing::Test {
  protected:
    static constexpr int kBuffer = 512;
    plat::VirtualClock clock;
    int sleeps = 0;
    Mixer mixer{{.retryAfter = std::chrono::milliseconds(3000),
                 .now = {},
                 .pacing = {.now = [this] { return now(); },
                            .sleepUntil =
                                [this](std::chrono::steady_clock::time_point t) {
                                    ++sleeps;
                                    const double ms =
                                        std::chrono::duration<double, std::milli>(t - now()).count();
                                    clock.advance(std::max(ms, 0.0));
                                }}}};
    std::vector<std::int16_t> buffer = std::vector<std::int16_t>(2 * kBuffer);

    std::chrono::steady_clock::time_point now() {
        return std::chrono::steady_clock::time_point{} +
               std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                   std::chrono::duration<double, std::milli>(clock.millisPrecise()));
    }
    double allowedFrames() {
        return clock.millisPrecise() * plat::kMixRate / 1000.0 + Mixer::kPaceLeadFrames;
    }
    void pull(int frames = kBuffer) {
        buffer.resize(std::size_t(frames) * 2);
        mixer.pull(buffer.data(), frames);
    }
};

TEST_F(MixerPacing, AGreedyDeviceGetsNoMoreThanTheClockAllows) {
    // A device that never blocks takes buffer after buffer: ten seconds of sound.
    auto voice = mixer.play(constant(plat::kMixRate, 1000), params()); // one second
    double endedAtMs = -1.0;
    const int pulls = 10 * plat::kMixRate / kBuffer;
    for (int i = 0; i < pulls; ++i) {
        pull();
        ASSERT_LE(double(mixer.framesPulled()), allowedFrames()) << "pull " << i;
        if (endedAtMs < 0.0 && !mixer.isPlaying(voice)) endedAtMs = clock.millisPrecise();
    }
    // Every frame it got was paid for by the clock, and no more was held back than the lead.
    EXPECT_GE(double(mixer.framesPulled()), allowedFrames() - Mixer::kPaceLeadFrames - kBuffer);
    // And its thread woke a few times a second, not at every buffer.
    EXPECT_GT(sleeps, 0);
    EXPECT_LE(sleeps, int(clock.millisPrecise() / 100.0) + 1);
    // The one-second voice ended once the clock had run one second less the lead, seen at
    // most one wait (100 ms) later.
    const double leadMs = 1000.0 * Mixer::kPaceLeadFrames / plat::kMixRate;
    EXPECT_GE(endedAtMs, 1000.0 - leadMs - 15.0);
    EXPECT_LE(endedAtMs, 1000.0 - leadMs + 100.0 + 15.0);
}

TEST_F(MixerPacing, ADeviceAtItsOwnRateNeverWaits) {
    // A sound card: it fills its buffers at once, then takes one buffer per buffer's time.
    for (int i = 0; i < 4; ++i)
        pull();
    for (int i = 0; i < 2000; ++i) {
        clock.advance(1000.0 * kBuffer / plat::kMixRate);
        pull();
    }
    EXPECT_EQ(sleeps, 0);
}

TEST_F(MixerPacing, AStalledDeviceCatchesUpByTheLeadOnly) {
    pull();
    clock.advance(10000.0); // ten seconds without a pull: the time is not owed to the device
    const std::int64_t before = mixer.framesPulled();
    const double stalledAt = clock.millisPrecise();
    while (mixer.framesPulled() - before < 5 * plat::kMixRate)
        pull();
    // Five seconds of frames took five seconds of the clock, less the lead.
    EXPECT_GE(clock.millisPrecise() - stalledAt,
              5000.0 - 1000.0 * (Mixer::kPaceLeadFrames + kBuffer) / plat::kMixRate);
}

TEST_F(MixerPacing, ABufferLargerThanTheLeadStillGoesThrough) {
    for (int i = 0; i < 3; ++i)
        pull(2 * Mixer::kPaceLeadFrames);
    // The first at once, each next one after its own length of the clock.
    EXPECT_NEAR(clock.millisPrecise(), 2 * 2000.0 * Mixer::kPaceLeadFrames / plat::kMixRate, 1.0);
}

// The device tests run on SDL's dummy driver, so they need no sound card.
class MixerDevice : public testing::Test {
  protected:
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

bool waitUntil(const std::function<bool()>& done) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10); // a bound against hangs only
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

TEST_F(MixerDevice, CallbackPlaysVoicesToTheEnd) {
    Mixer m;
    std::string error;
    ASSERT_TRUE(m.openDevice(error)) << error;
    EXPECT_TRUE(m.deviceOpen());
    EXPECT_FALSE(m.silent());
    auto id = m.play(constant(441 * 3, 1000), params()); // 30 ms
    ASSERT_NE(id, 0u);
    EXPECT_TRUE(waitUntil([&] { return !m.isPlaying(id); }));
    auto looped = m.play(constant(441, 1000), params(1.0f, 0.0f, 1.0f, true));
    m.advance(100000.0); // the device drives positions; advance leaves them alone

    // Switching outputs: "None" closes the device, a named output opens it again.
    EXPECT_TRUE(m.setOutput("None"));
    EXPECT_FALSE(m.deviceOpen());
    EXPECT_FALSE(m.isPlaying(looped));
    EXPECT_TRUE(m.setOutput("DirectSound"));
    EXPECT_TRUE(m.deviceOpen());
    id = m.play(constant(441, 1000), params());
    EXPECT_TRUE(waitUntil([&] { return !m.isPlaying(id); }));
    m.closeDevice();
    EXPECT_FALSE(m.deviceOpen());
    EXPECT_TRUE(m.silent()); // a device-driven mixer without its device is silent
    EXPECT_EQ(m.play(constant(441, 1000), params()), 0u);
}

TEST_F(MixerDevice, GameThreadCallsWhileTheDeviceRenders) {
    Mixer m;
    std::string error;
    ASSERT_TRUE(m.openDevice(error)) << error;
    auto click = constant(441, 1000);
    auto music = m.play(constant(4410, 500), params(1.0f, 0.0f, 1.0f, true));
    for (int i = 0; i < 2000; ++i) {
        auto id = m.play(click, params(0.5f, float(i % 3) - 1.0f, 0.5f + float(i % 4)));
        m.setGain(music, float(i % 10) / 10.0f);
        m.setRate(id, 2.0f);
        if (i % 2) m.stop(id);
        if (i % 100 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(m.isPlaying(music));
    EXPECT_TRUE(waitUntil([&] { return m.voiceCount() == 1; })); // every click ran out
    m.setOutput("None");
    EXPECT_FALSE(m.deviceOpen());
}

TEST_F(MixerDevice, NoDeviceMeansSilenceAndAnError) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    auto now = std::chrono::steady_clock::now();
    Mixer m({.retryAfter = std::chrono::milliseconds(3000), .now = [&] { return now; }, .pacing = {}});
    std::string error;
    EXPECT_FALSE(m.openDevice(error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(m.lastError(), error);
    EXPECT_TRUE(m.silent());
    auto id = m.play(constant(100, 1000), params());
    EXPECT_EQ(id, 0u);
    EXPECT_FALSE(m.isPlaying(id));
    EXPECT_FALSE(m.setOutput("Caudamix"));
    EXPECT_EQ(m.output(), "None");
    for (auto s : render(m, 16))
        ASSERT_EQ(s, 0);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Right after a failure a change of output does not try the device again (the
    // settings name outputs several times at start-up); a little later it does, and once
    // a device can be opened again, the output comes back.
    now += std::chrono::milliseconds(2900);
    EXPECT_FALSE(m.setOutput("DirectSound"));
    EXPECT_EQ(m.output(), "None");
    EXPECT_EQ(m.play(constant(100, 1000), params()), 0u);
    now += std::chrono::milliseconds(200);
    EXPECT_TRUE(m.setOutput("Caudamix"));
    EXPECT_EQ(m.output(), "Caudamix");
    EXPECT_NE(m.play(constant(100, 1000), params()), 0u);
}

TEST_F(MixerDevice, AChangeOfOutputRetriesADeviceThatFailedOnlyLater) {
    // A failure of setOutput's own try counts as well.
    auto now = std::chrono::steady_clock::now();
    Mixer m({.retryAfter = std::chrono::milliseconds(1000), .now = [&] { return now; }, .pacing = {}});
    std::string error;
    ASSERT_TRUE(m.openDevice(error)) << error;
    ASSERT_TRUE(m.setOutput("None"));
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_FALSE(m.setOutput("Caudamix")); // tried: nothing failed before
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    now += std::chrono::milliseconds(900);
    EXPECT_FALSE(m.setOutput("Caudamix"));
    now += std::chrono::milliseconds(200);
    EXPECT_TRUE(m.setOutput("Caudamix"));
    // An explicit open always tries.
    m.closeDevice();
    EXPECT_TRUE(m.openDevice(error)) << error;
}

// The headless backend's stand-in device taken away and given back while looped music plays.
// Frame i of the tune holds i + 1, so a rendered frame tells where the voice is.
TEST(MixerDeviceLoss, MusicPlaysOnSilentlyAndComesBackWhereItWouldBe) {
    auto backend = plat::createHeadlessBackend();
    Mixer& m = backend->mixer();
    constexpr int kTuneFrames = 2 * plat::kMixRate; // 2 s
    auto tune = makeSound(kTuneFrames, plat::kMixRate, [](int i) { return i % 20000 + 1; });
    const auto music = m.play(tune, params(1.0f, 0.0f, 1.0f, true));
    ASSERT_NE(music, 0u);
    ASSERT_TRUE(m.deviceOpen());
    EXPECT_EQ(backend->soundDeviceOpens(), 1);
    backend->advance(1000.0);

    backend->setSoundDevicePresent(false);
    backend->advance(10.0);
    EXPECT_TRUE(m.deviceLost());
    EXPECT_FALSE(m.deviceOpen());
    // The game notices nothing: its music still plays, new sounds get voices, and the
    // voices move on with the clock.
    EXPECT_FALSE(m.silent());
    EXPECT_TRUE(m.isPlaying(music));
    const auto click = m.play(constant(441, 1000), params()); // 10 ms
    EXPECT_NE(click, 0u);
    for (int i = 0; i < 50; ++i) // 5 s away: tried again every 2 s, never in between
        backend->advance(100.0);
    EXPECT_TRUE(m.deviceLost());
    EXPECT_EQ(backend->soundDeviceOpens(), 1 + 2);
    EXPECT_FALSE(m.isPlaying(click));
    EXPECT_TRUE(m.isPlaying(music));

    backend->setSoundDevicePresent(true);
    double away = 6010.0;
    while (m.deviceLost() && away < 6010.0 + 2000.0) {
        backend->advance(100.0);
        away += 100.0;
    }
    EXPECT_TRUE(m.deviceOpen());
    EXPECT_FALSE(m.deviceLost());
    EXPECT_EQ(backend->soundDeviceOpens(), 1 + 3);
    EXPECT_TRUE(m.isPlaying(music));
    const double expected = std::fmod(away / 1000.0, 2.0);
    ASSERT_TRUE(m.position(music).has_value());
    EXPECT_NEAR(*m.position(music), expected, 1.0 / plat::kMixRate);
    const int frame = int(std::lround(expected * plat::kMixRate));
    EXPECT_NEAR(render(m, 1)[0], frame % 20000 + 1, 1);

    // Taken away while the game has switched its sound off: nothing is tried.
    ASSERT_TRUE(m.setOutput("None"));
    backend->setSoundDevicePresent(false);
    for (int i = 0; i < 30; ++i)
        backend->advance(100.0);
    EXPECT_FALSE(m.deviceLost());
    EXPECT_EQ(backend->soundDeviceOpens(), 1 + 3);
}

// The device's going and coming back is told once each, not at every try between.
class GoneDevice : public plat::AudioDevice {
  public:
    explicit GoneDevice(bool& present) : present_(present) {}
    bool open(Mixer&, std::string& error) override {
        open_ = present_;
        if (!open_) error = "away";
        return open_;
    }
    void close() override { open_ = false; }
    bool lost() const override { return open_ && !present_; }
    bool takesFrames() const override { return false; }

  private:
    bool& present_;
    bool open_ = false;
};

TEST(MixerDeviceLoss, TellsOnceThatTheDeviceWentAndOnceThatItIsBack) {
    bool present = true;
    auto now = std::chrono::steady_clock::now();
    std::vector<std::string> told;
    Mixer m({.now = [&] { return now; },
             .pacing = {},
             .reopenEvery = std::chrono::milliseconds(500),
             .makeDevice = [&] { return std::make_unique<GoneDevice>(present); },
             .report = [&](const std::string& line) { told.push_back(line); }});
    std::string error;
    ASSERT_TRUE(m.openDevice(error));
    m.watchDevice();
    EXPECT_TRUE(told.empty());
    present = false;
    for (int i = 0; i < 10; ++i) {
        m.watchDevice();
        now += std::chrono::milliseconds(300);
    }
    present = true;
    for (int i = 0; i < 10; ++i) {
        m.watchDevice();
        now += std::chrono::milliseconds(300);
    }
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0], "the sound device went away; playing on silently and trying it again every 0.5 s");
    EXPECT_EQ(told[1], "the sound device is back");
    EXPECT_TRUE(m.deviceOpen());
}

// Opens a device made by `make` `tries` times where it cannot open: the errors of the tries
// that failed, and in `printed` what went to the error stream meanwhile.
std::vector<std::string> failedOpens(const std::function<std::unique_ptr<plat::AudioDevice>()>& make,
                                     int tries, std::string& printed) {
    testsupport::TScratchDir dir;
    const std::string errors = dir / "stderr";
    std::fflush(stderr);
    const int saved = dup(2);
    FILE* sink = std::fopen(errors.c_str(), "w");
    if (!sink) {
        ADD_FAILURE() << "cannot write " << errors;
        return {};
    }
    dup2(fileno(sink), 2);
    Mixer m;
    std::vector<std::string> why;
    for (int i = 0; i < tries; ++i) {
        auto device = make();
        std::string error;
        if (!device->open(m, error)) why.push_back(error);
        EXPECT_FALSE(device->lost());
        device->close();
    }
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    std::fclose(sink);
    std::ifstream in(errors);
    printed.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return why;
}

// A card that is not there, as on a machine without sound or while a server is away: the
// open fails with our own words, and the sound library under SDL prints nothing of its own
// on the error stream, however often it is tried.
TEST(MixerDeviceLoss, AMissingCardLeavesTheErrorStreamToUs) {
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    setenv("AUDIODEV", "hw:97", 1); // SDL's ALSA output opens this device instead of the default
    std::string printed;
    const auto why = failedOpens(plat::makeSdlAudioDevice, 3, printed);
    unsetenv("AUDIODEV");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(why.size(), 3u);
    if (why[0].find("ALSA") == std::string::npos) GTEST_SKIP() << "no ALSA output in SDL: " << why[0];
    EXPECT_EQ(printed, "");
}

// Where no sound server answers, the game's own stream does not open: it says why in its own
// words and leaves the error stream alone (the default device then is SDL's).
TEST(MixerDeviceLoss, NoSoundServerFailsTheGamesOwnStreamQuietly) {
    testsupport::TScratchDir dir;
    const std::string socket = "unix:" + (dir / "no-server");
    setenv("PULSE_SERVER", socket.c_str(), 1);
    std::string printed;
    const auto why = failedOpens(plat::makePulseAudioDevice, 2, printed);
    unsetenv("PULSE_SERVER");
    ASSERT_EQ(why.size(), 2u);
    EXPECT_NE(why[0].find("sound server"), std::string::npos) << why[0];
    EXPECT_EQ(printed, "");
}

// The deep queue of a sound server as the feed sees it: the stream's frames by index, and the
// frame the server reads next.
class FakeQueue : public plat::QueuedStream {
  public:
    std::vector<std::int16_t> frames; // interleaved L R, every frame written
    std::optional<std::int64_t> read;
    std::vector<std::int64_t> overwrites; // the first frame of each write over written frames
    std::optional<std::int64_t> nextRead() const override { return read; }
    void write(const std::int16_t* data, int count, std::int64_t back) override {
        const std::int64_t written = std::int64_t(frames.size() / 2);
        ASSERT_GE(back, 0);
        ASSERT_LE(back, written);
        const std::int64_t at = written - back;
        if (back > 0) {
            overwrites.push_back(at);
            EXPECT_EQ(at + count, written) << "a write over the queue ends where the queue does";
        }
        frames.resize(std::size_t(std::max(written, at + count)) * 2);
        std::copy(data, data + 2 * count, frames.begin() + 2 * at);
    }
};

// A mixer whose pacing clock moves on when it would sleep, so the feed pulls at once.
struct PacedMixer {
    plat::VirtualClock clock;
    Mixer mixer{
        {.retryAfter = std::chrono::milliseconds(3000),
         .now = {},
         .pacing = {.now = [this] { return moment(); },
                    .sleepUntil =
                        [this](std::chrono::steady_clock::time_point t) {
                            clock.advance(std::max(
                                std::chrono::duration<double, std::milli>(t - moment()).count(), 0.0));
                        }}}};
    std::chrono::steady_clock::time_point moment() {
        return std::chrono::steady_clock::time_point{} +
               std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                   std::chrono::duration<double, std::milli>(clock.millisPrecise()));
    }
};

// Loud looped music (so the limiter works on the sum) and a click louder still.
SoundPtr feedMusic() {
    return makeSound(
        3000, plat::kMixRate, [](int i) { return 12000 + 37 * (i % 500); },
        [](int i) { return -9000 - 11 * (i % 700); });
}
SoundPtr feedClick() {
    return makeSound(2000, 22050, [](int i) { return 14000 - 5 * i; });
}

// What the stream must hold: the music from its start and the click from frame `at` on, mixed
// straight through by a mixer of its own.
std::vector<std::int16_t> mixedStraight(std::int64_t at, std::int64_t total) {
    Mixer m;
    m.play(feedMusic(), params(0.9f, 0.2f, 1.0f, true));
    auto head = render(m, int(at));
    m.play(feedClick(), params(0.8f, -0.5f, 1.0f));
    auto tail = render(m, int(total - at));
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

TEST(StreamFeed, AClickIsMixedIntoTheQueueFromJustPastTheServersReadPosition) {
    constexpr int kPiece = 441;
    struct Case {
        const char* name;
        int queued;                       // frames written before the click
        std::optional<std::int64_t> read; // the server's read position then
        std::int64_t startsAt;            // the click's first frame in the stream
    };
    const int margin = plat::StreamFeed::kMarginFrames;
    const Case cases[] = {
        {"read well inside the queue", 20 * kPiece, 3000, 3000 + margin},
        {"read at the stream's start", 20 * kPiece, 0, margin},
        {"read not known yet: from the end", 20 * kPiece, std::nullopt, 20 * kPiece},
        {"read past the end (an empty queue): from the end", 20 * kPiece, 30 * kPiece, 20 * kPiece},
        {"older than what is kept: from the oldest kept", 50 * kPiece, 100,
         50 * kPiece - Mixer::kRemixFrames},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PacedMixer paced;
        Mixer& m = paced.mixer;
        m.setRemixing(true);
        int wakes = 0;
        m.setOnVoiceStarted([&] { ++wakes; });
        m.play(feedMusic(), params(0.9f, 0.2f, 1.0f, true));
        EXPECT_EQ(wakes, 1);
        plat::StreamFeed feed(m);
        FakeQueue queue;
        for (int i = 0; i < c.queued / kPiece; ++i)
            feed.fill(queue, kPiece);
        ASSERT_EQ(queue.frames.size(), std::size_t(c.queued) * 2);
        queue.read = c.read;
        m.play(feedClick(), params(0.8f, -0.5f, 1.0f));
        EXPECT_EQ(wakes, 2);
        EXPECT_TRUE(m.startsPending());
        feed.restart(queue);
        EXPECT_FALSE(m.startsPending());
        for (int i = 0; i < 10; ++i)
            feed.fill(queue, kPiece);
        const std::int64_t total = c.queued + 10 * kPiece;
        EXPECT_EQ(feed.written(), total);
        if (c.startsAt < c.queued)
            EXPECT_EQ(queue.overwrites, std::vector<std::int64_t>{c.startsAt});
        else
            EXPECT_TRUE(queue.overwrites.empty());
        // Frame for frame what a mixer that started the click there gives, the limiter's
        // work included: nothing before it changed, nothing after it out of step.
        EXPECT_EQ(queue.frames, mixedStraight(c.startsAt, total));
    }
}

TEST(StreamFeed, WhatStartedIsMixedInBeforeTheNextPieceAndOnlyOnce) {
    PacedMixer paced;
    Mixer& m = paced.mixer;
    m.setRemixing(true);
    const auto music = m.play(feedMusic(), params(0.9f, 0.2f, 1.0f, true));
    plat::StreamFeed feed(m);
    FakeQueue queue;
    feed.fill(queue, 4000);
    queue.read = 1000;
    // A click cued earlier and let go now counts as started; no wake came (a missed wake),
    // so the server's next request mixes it in first. A voice stopped before that is gone.
    const auto click = m.play(feedClick(), params(0.8f, -0.5f, 1.0f, false));
    m.setPaused(click, true);
    const auto dropped = m.play(constant(500, 9000), params());
    m.stop(dropped);
    m.setPaused(click, false);
    m.setGain(music, 0.9f); // no start
    feed.fill(queue, 2000);
    feed.restart(queue); // nothing left to mix in
    EXPECT_EQ(queue.overwrites, std::vector<std::int64_t>{1000 + plat::StreamFeed::kMarginFrames});
    EXPECT_EQ(queue.frames, mixedStraight(1000 + plat::StreamFeed::kMarginFrames, 6000));
}

TEST(StreamFeed, WithoutRemixingAVoiceStartsAtTheNextPull) {
    PacedMixer paced;
    Mixer& m = paced.mixer;
    m.setRemixing(true);
    m.setRemixing(false); // as a device that closes leaves it
    int wakes = 0;
    m.setOnVoiceStarted([&] { ++wakes; });
    m.play(feedMusic(), params(0.9f, 0.2f, 1.0f, true));
    std::vector<std::int16_t> out(2 * 3000);
    m.pull(out.data(), 1000);
    m.play(feedClick(), params(0.8f, -0.5f, 1.0f));
    EXPECT_FALSE(m.startsPending());
    EXPECT_EQ(m.remix(0, out.data()).frames, 0);
    m.pull(out.data() + 2 * 1000, 2000);
    EXPECT_EQ(wakes, 0);
    EXPECT_EQ(out, mixedStraight(1000, 3000));
}

} // namespace
