// The mixer: voices mixed into 44.1 kHz stereo int16, on SDL's audio device or
// advanced by the caller's clock.
#include "platform/Audio.h"

#include <SDL.h>

#include "platform/OggStream.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <thread>

namespace plat {

namespace {

constexpr int kDeviceBufferFrames = 512; // about 12 ms: small enough for button clicks
constexpr float kMaxRate = 64.0f;
// How much a device that outruns the clock waits for at a time: 100 ms.
constexpr int kPaceBurstFrames = kMixRate / 10;

float clampGain(float g) {
    return g >= 0.0f ? std::min(g, 1.0f) : 0.0f;
} // NaN gives 0
float clampBalance(float b) {
    return b >= -1.0f ? std::min(b, 1.0f) : (b < -1.0f ? -1.0f : 0.0f);
}
float clampRate(float r) {
    return r >= 0.0f ? std::min(r, kMaxRate) : (r < 0.0f ? 0.0f : 1.0f);
}

bool sameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

const char* const kOutputs[] = {"Caudamix", "DirectSound", "OpenAL Generic Software", "None"};

void sdlCallback(void* user, Uint8* stream, int len) {
    static_cast<Mixer*>(user)->pull(reinterpret_cast<std::int16_t*>(stream), len / 4);
}

} // namespace

struct Mixer::Voice {
    VoiceId id = 0;
    SoundPtr sound;
    std::unique_ptr<SoundStream> stream; // a streamed sound's own decoder
    double pos = 0.0;                    // in frames of the sound
    double step = 1.0;                   // sound frames per output frame
    float gain = 1.0f;
    float balance = 0.0f;
    float rate = 1.0f;
    bool loop = false;
    bool paused = false;
    bool done = false;

    void updateStep() { step = double(rate) * sound->rate / kMixRate; }
    float leftGain() const { return gain * std::min(1.0f, 1.0f - balance); }
    float rightGain() const { return gain * std::min(1.0f, 1.0f + balance); }
};

Mixer::Mixer() : Mixer(Options{}) {}

Mixer::Mixer(Options options) : options_(std::move(options)) {
    if (!options_.now) options_.now = [] { return std::chrono::steady_clock::now(); };
    if (!options_.pacing.now) options_.pacing.now = [] { return std::chrono::steady_clock::now(); };
    if (!options_.pacing.sleepUntil)
        options_.pacing.sleepUntil = [](std::chrono::steady_clock::time_point t) {
            std::this_thread::sleep_until(t);
        };
}

Mixer::~Mixer() {
    closeDevice();
}

std::vector<std::string> Mixer::outputNames() {
    return {std::begin(kOutputs), std::end(kOutputs)};
}

bool Mixer::silent() const {
    return none_ || (useDevice_ && !deviceOpen_);
}

bool Mixer::setOutput(const std::string& name) {
    const char* match = nullptr;
    for (const char* o : kOutputs)
        if (sameName(name, o)) match = o;
    if (!match || std::string(match) == "None") {
        // Also the fallback for names we do not know: the game then reads "None" back.
        closeDevice();
        none_ = true;
        output_ = "None";
        if (!match) lastError_ = "no audio output named '" + name + "'";
        return match != nullptr;
    }
    none_ = false;
    if (useDevice_ && !deviceOpen_) {
        const bool tooSoon = failedAt_ && options_.now() - *failedAt_ < options_.retryAfter;
        std::string err;
        if (tooSoon || !openDevice(err)) {
            dropVoices();
            none_ = true;
            output_ = "None";
            return false;
        }
    }
    output_ = match;
    return true;
}

Mixer::Voice* Mixer::findLocked(VoiceId v) const {
    if (v == 0) return nullptr;
    for (const auto& voice : voices_)
        if (voice->id == v && !voice->done) return voice.get();
    return nullptr;
}

VoiceId Mixer::play(const SoundPtr& sound, const VoiceParams& p) {
    if (silent() || !sound || sound->frames() == 0 || sound->rate <= 0 ||
        (sound->channels != 1 && sound->channels != 2))
        return 0;
    auto voice = std::make_unique<Voice>();
    voice->sound = sound;
    if (sound->streamed()) {
        // Opened here, outside the lock: reading the stream's headers takes a while.
        voice->stream = SoundStream::open(sound);
        if (!voice->stream) return 0;
    }
    voice->gain = clampGain(p.gain);
    voice->balance = clampBalance(p.balance);
    voice->rate = clampRate(p.rate);
    voice->loop = p.loop;
    voice->paused = p.paused;
    voice->updateStep();
    std::lock_guard lock(mu_);
    std::erase_if(voices_, [](const auto& v) { return v->done; });
    voice->id = nextId_++;
    if (nextId_ == 0) nextId_ = 1; // 0 is never a voice
    VoiceId id = voice->id;
    voices_.push_back(std::move(voice));
    return id;
}

void Mixer::setGain(VoiceId v, float gain) {
    std::lock_guard lock(mu_);
    if (Voice* voice = findLocked(v)) voice->gain = clampGain(gain);
}

void Mixer::setBalance(VoiceId v, float balance) {
    std::lock_guard lock(mu_);
    if (Voice* voice = findLocked(v)) voice->balance = clampBalance(balance);
}

void Mixer::setRate(VoiceId v, float rate) {
    std::lock_guard lock(mu_);
    if (Voice* voice = findLocked(v)) {
        voice->rate = clampRate(rate);
        voice->updateStep();
    }
}

void Mixer::setPaused(VoiceId v, bool paused) {
    std::lock_guard lock(mu_);
    if (Voice* voice = findLocked(v)) voice->paused = paused;
}

void Mixer::stop(VoiceId v) {
    std::lock_guard lock(mu_);
    std::erase_if(voices_, [v](const auto& voice) { return voice->id == v; });
}

void Mixer::stopAll() {
    std::lock_guard lock(mu_);
    voices_.clear();
}

void Mixer::dropVoices() {
    stopAll();
}

bool Mixer::isPlaying(VoiceId v) const {
    if (silent()) return false;
    std::lock_guard lock(mu_);
    return findLocked(v) != nullptr;
}

bool Mixer::isPaused(VoiceId v) const {
    if (silent()) return false;
    std::lock_guard lock(mu_);
    const Voice* voice = findLocked(v);
    return voice && voice->paused;
}

int Mixer::voiceCount() const {
    if (silent()) return 0;
    std::lock_guard lock(mu_);
    return int(std::count_if(voices_.begin(), voices_.end(), [](const auto& v) { return !v->done; }));
}

void Mixer::render(std::int16_t* out, int frames) {
    if (!out || frames <= 0) return;
    std::lock_guard lock(mu_);
    renderLocked(out, frames);
}

void Mixer::pull(std::int16_t* out, int frames) {
    if (!out || frames <= 0) return;
    pace(frames);
    pulled_ += frames;
    render(out, frames);
}

void Mixer::pace(int frames) {
    using namespace std::chrono;
    // One buffer larger than the lead (a device may ask for more than it was offered) is
    // still allowed once the clock has caught up with it.
    const double cap = std::max<double>(kPaceLeadFrames, frames);
    auto now = options_.pacing.now();
    auto credit = [&] {
        if (!creditAt_)
            credit_ = cap; // a device fills its buffers at once
        else
            credit_ = std::min(cap, credit_ + duration<double>(now - *creditAt_).count() * kMixRate);
        creditAt_ = now;
    };
    credit();
    if (credit_ + 1.0 >= frames) {
        credit_ -= frames;
        return;
    }
    // A device that ran out of lead is ahead of the clock by itself (a card that waits for
    // its buffers never gets here): it waits for several buffers at once, which wakes its
    // thread a few times a second instead of at every buffer. Within a frame of the clock
    // is close enough, and every sleep, rounded up to the microsecond, moves the clock on.
    const double owed = std::min(cap, double(frames) + kPaceBurstFrames);
    while (credit_ + 1.0 < owed) {
        const auto wait = ceil<microseconds>(duration<double>((owed - credit_) / kMixRate));
        options_.pacing.sleepUntil(now + wait);
        now = options_.pacing.now();
        credit();
    }
    credit_ -= frames;
}

void Mixer::advance(double ms) {
    if (deviceOpen_ || !(ms > 0.0)) return;
    double exact = ms * kMixRate / 1000.0 + advanceCarry_;
    double whole = std::floor(exact);
    advanceCarry_ = exact - whole;
    std::lock_guard lock(mu_);
    for (auto& v : voices_) {
        if (v->done || v->paused) continue;
        const double n = double(v->sound->frames());
        v->pos += whole * v->step;
        if (v->pos >= n) {
            if (v->loop)
                v->pos = std::fmod(v->pos, n);
            else
                v->done = true;
        }
    }
    std::erase_if(voices_, [](const auto& v) { return v->done; });
}

void Mixer::renderLocked(std::int16_t* out, int frames) {
    // Frame by frame over all voices, so no buffer is needed in the audio callback.
    // A silent mixer has no voices, so it writes zeros without asking whose fields say so.
    for (int f = 0; f < frames; ++f) {
        float l = 0.0f, r = 0.0f;
        for (auto& v : voices_) {
            if (v->done || v->paused) continue;
            const Sound& s = *v->sound;
            const std::size_t n = s.frames();
            const int ch = s.channels;
            const std::size_t i0 = std::size_t(v->pos);
            const float t = float(v->pos - double(i0));
            std::size_t i1 = i0 + 1;
            bool hasNext = true;
            if (i1 >= n) {
                i1 = 0;
                hasNext = v->loop; // after its last frame a one-shot sound is silence
            }
            float l0 = 0.0f, r0 = 0.0f, l1 = 0.0f, r1 = 0.0f;
            // A stream's frame is read before the next is asked for: the next may be
            // decoded into the same window.
            if (const std::int16_t* a = v->stream ? v->stream->frame(i0) : &s.samples[i0 * ch]) {
                l0 = a[0];
                r0 = a[ch - 1];
            }
            if (hasNext) {
                if (const std::int16_t* b = v->stream ? v->stream->frame(i1) : &s.samples[i1 * ch]) {
                    l1 = b[0];
                    r1 = b[ch - 1];
                }
            }
            l += (l0 + (l1 - l0) * t) * v->leftGain();
            r += (r0 + (r1 - r0) * t) * v->rightGain();
            v->pos += v->step;
            if (v->pos >= double(n)) {
                if (v->loop)
                    v->pos = std::fmod(v->pos, double(n));
                else
                    v->done = true;
            }
        }
        out[2 * f] = std::int16_t(std::clamp(std::round(l), -32768.0f, 32767.0f));
        out[2 * f + 1] = std::int16_t(std::clamp(std::round(r), -32768.0f, 32767.0f));
    }
    std::erase_if(voices_, [](const auto& v) { return v->done; });
}

bool Mixer::openDevice(std::string& error) {
    useDevice_ = true;
    if (deviceOpen_) return true;
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            lastError_ = error = std::string("no audio device: ") + SDL_GetError();
            failedAt_ = options_.now();
            dropVoices();
            return false;
        }
        sdlAudioInited_ = true;
    }
    SDL_AudioSpec want{};
    want.freq = kMixRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = kDeviceBufferFrames;
    want.callback = sdlCallback;
    want.userdata = this;
    SDL_AudioSpec have{};
    creditAt_.reset(); // the device thread starts after the open
    // No changes allowed: SDL converts to whatever the hardware wants, so render
    // always sees 44.1 kHz stereo S16.
    SDL_AudioDeviceID dev = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (dev == 0) {
        lastError_ = error = std::string("cannot open the audio device: ") + SDL_GetError();
        failedAt_ = options_.now();
        if (sdlAudioInited_) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            sdlAudioInited_ = false;
        }
        dropVoices();
        return false;
    }
    device_ = dev;
    deviceOpen_ = true;
    lastError_.clear();
    failedAt_.reset();
    SDL_PauseAudioDevice(dev, 0);
    return true;
}

void Mixer::closeDevice() {
    if (deviceOpen_) {
        // Not under mu_: closing waits for the callback, which takes mu_.
        SDL_CloseAudioDevice(device_);
        device_ = 0;
        deviceOpen_ = false;
    }
    if (sdlAudioInited_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        sdlAudioInited_ = false;
    }
    dropVoices();
}

} // namespace plat
