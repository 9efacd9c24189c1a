// The mixer: voices mixed into 44.1 kHz stereo int16, on SDL's audio device or
// advanced by the caller's clock.
#include "platform/Audio.h"

#include <SDL.h>
#include <dlfcn.h>

#include "platform/OggStream.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <thread>

namespace plat {

namespace {

constexpr float kMaxRate = 64.0f;
// How much a device that outruns the clock waits for at a time: 100 ms.
constexpr int kPaceBurstFrames = kMixRate / 10;
// How fast the limiter's gain comes back up once the mix is quieter: a time constant of
// 80 ms, as a step per frame.
const double kLimiterRelease = 1.0 - std::exp(-1.0 / (0.080 * kMixRate));
// How often the watch of a device that takes frames looks at it.
constexpr auto kWatchEvery = std::chrono::milliseconds(100);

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

// The sound library under SDL's ALSA output prints its own errors on the error stream: eight
// lines for every try on a machine without a card, and for every retry while a sound server
// is away. We say ourselves, once, what went wrong, so the library's printing is turned off
// (in the library SDL loads by the same name, which stays loaded for the handler to live).
void ignoreSoundLibraryError(const char*, int, const char*, int, const char*, ...) {}

void quietSoundLibrary() {
    static const bool quiet = [] {
        void* library = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
        if (!library) return false; // no such library: SDL cannot use it either
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        auto setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(library, "snd_lib_error_set_handler"));
        return setHandler != nullptr && setHandler(ignoreSoundLibraryError) == 0;
    }();
    (void)quiet;
}

void sdlCallback(void* user, Uint8* stream, int len) {
    static_cast<Mixer*>(user)->pull(reinterpret_cast<std::int16_t*>(stream), len / 4);
}

class SdlAudioDevice : public AudioDevice {
  public:
    ~SdlAudioDevice() override { close(); }

    bool open(Mixer& mixer, std::string& error) override {
        if (device_ != 0) return true;
        // What the sound server's mixer shows for the stream: the game's name, as a game's
        // (its icon name comes from the environment, createDesktopBackend). A value the
        // player set stays.
        SDL_SetHintWithPriority(SDL_HINT_AUDIO_DEVICE_APP_NAME, kStreamName, SDL_HINT_DEFAULT);
        SDL_SetHintWithPriority(SDL_HINT_AUDIO_DEVICE_STREAM_NAME, kStreamName, SDL_HINT_DEFAULT);
        SDL_SetHintWithPriority(SDL_HINT_AUDIO_DEVICE_STREAM_ROLE, kStreamRole, SDL_HINT_DEFAULT);
        quietSoundLibrary();
        // A subsystem of our own each time: after a sound server went away, only a fresh
        // start of SDL's audio connects to the one that replaced it.
        if (!SDL_WasInit(SDL_INIT_AUDIO)) {
            if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
                error = std::string("no audio device: ") + SDL_GetError();
                return false;
            }
            inited_ = true;
        }
        SDL_AudioSpec want{};
        want.freq = kMixRate;
        want.format = AUDIO_S16SYS;
        want.channels = 2;
        want.samples = Mixer::kDeviceBufferFrames;
        want.callback = sdlCallback;
        want.userdata = &mixer;
        SDL_AudioSpec have{};
        // No changes allowed: SDL converts to whatever the hardware wants, so render
        // always sees 44.1 kHz stereo S16.
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (device_ == 0) {
            error = std::string("cannot open the audio device: ") + SDL_GetError();
            quit();
            return false;
        }
        SDL_PauseAudioDevice(device_, 0);
        return true;
    }

    void close() override {
        if (device_ != 0) {
            SDL_CloseAudioDevice(device_);
            device_ = 0;
        }
        quit();
    }

    // SDL stops a device whose server or card went away and never starts it again.
    bool lost() const override {
        return device_ != 0 && SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_STOPPED;
    }

  private:
    void quit() {
        if (inited_) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            inited_ = false;
        }
    }
    SDL_AudioDeviceID device_ = 0;
    bool inited_ = false; // we started SDL's audio subsystem and stop it again
};

} // namespace

std::unique_ptr<AudioDevice> makeSdlAudioDevice() {
    return std::make_unique<SdlAudioDevice>();
}

namespace {

// The game's own PulseAudio stream where a server answers, SDL's device where none does (or
// where SDL_AUDIODRIVER names another of SDL's outputs). Each open tries them in that order,
// so a server that comes back after SDL's device took over is used again from the next
// open on.
class DefaultAudioDevice : public AudioDevice {
  public:
    ~DefaultAudioDevice() override { close(); }
    bool open(Mixer& mixer, std::string& error) override {
        if (active_) return true;
        if (pulseWanted()) {
            if (pulse_->open(mixer, error)) {
                active_ = pulse_.get();
                return true;
            }
            pulse_->close();
        }
        if (!sdl_->open(mixer, error)) return false;
        active_ = sdl_.get();
        return true;
    }
    void close() override {
        if (active_) active_->close();
        active_ = nullptr;
    }
    bool lost() const override { return active_ != nullptr && active_->lost(); }

  private:
    static bool pulseWanted() {
        const char* driver = SDL_getenv("SDL_AUDIODRIVER");
        return driver == nullptr || *driver == '\0' || sameName(driver, "pulseaudio") ||
               sameName(driver, "pulse");
    }
    std::unique_ptr<AudioDevice> pulse_ = makePulseAudioDevice();
    std::unique_ptr<AudioDevice> sdl_ = makeSdlAudioDevice();
    AudioDevice* active_ = nullptr;
};

} // namespace

std::unique_ptr<AudioDevice> makeDefaultAudioDevice() {
    return std::make_unique<DefaultAudioDevice>();
}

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
    bool starting = false; // started while remixing, not mixed yet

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
    if (!options_.makeDevice) options_.makeDevice = makeDefaultAudioDevice;
    if (!options_.report)
        options_.report = [](const std::string& line) {
            std::fprintf(stderr, "Ferrow Nib: %s\n", line.c_str());
        };
}

Mixer::~Mixer() {
    closeDevice();
}

std::vector<std::string> Mixer::outputNames() {
    return {std::begin(kOutputs), std::end(kOutputs)};
}

bool Mixer::silent() const {
    return none_ || (useDevice_ && deviceState_ == DeviceState::Closed);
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
    // A lost device comes back by itself (watchDevice): the output stays what it was.
    if (useDevice_ && deviceState_ == DeviceState::Closed) {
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
    startedLocked(*voice);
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
    Voice* voice = findLocked(v);
    if (!voice || voice->paused == paused) return;
    voice->paused = paused;
    startedLocked(*voice);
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
    std::lock_guard lock(mu_);
    renderLocked(out, frames, remixing_);
    pulled_ += frames;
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
    // A device that takes frames moves the voices itself while it is open.
    if (deviceState_ == DeviceState::Open && deviceTakesFrames_) return;
    if (!(ms > 0.0)) return;
    std::lock_guard lock(mu_);
    advanceLocked(ms);
}

void Mixer::advanceLocked(double ms) {
    double exact = ms * kMixRate / 1000.0 + advanceCarry_;
    double whole = std::floor(exact);
    advanceCarry_ = exact - whole;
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

void Mixer::mixVoiceFrame(Voice& v, float& l, float& r) {
    const Sound& s = *v.sound;
    const std::size_t n = s.frames();
    const int ch = s.channels;
    const std::size_t i0 = std::size_t(v.pos);
    const float t = float(v.pos - double(i0));
    std::size_t i1 = i0 + 1;
    bool hasNext = true;
    if (i1 >= n) {
        i1 = 0;
        hasNext = v.loop; // after its last frame a one-shot sound is silence
    }
    float l0 = 0.0f, r0 = 0.0f, l1 = 0.0f, r1 = 0.0f;
    // A stream's frame is read before the next is asked for: the next may be decoded into
    // the same window.
    if (const std::int16_t* a = v.stream ? v.stream->frame(i0) : &s.samples[i0 * ch]) {
        l0 = a[0];
        r0 = a[ch - 1];
    }
    if (hasNext) {
        if (const std::int16_t* b = v.stream ? v.stream->frame(i1) : &s.samples[i1 * ch]) {
            l1 = b[0];
            r1 = b[ch - 1];
        }
    }
    l += (l0 + (l1 - l0) * t) * v.leftGain();
    r += (r0 + (r1 - r0) * t) * v.rightGain();
    v.pos += v.step;
    if (v.pos >= double(n)) {
        if (v.loop)
            v.pos = std::fmod(v.pos, double(n));
        else
            v.done = true;
    }
}

void Mixer::limitFrame(double l, double r, double& gain, std::int16_t* out) {
    // A frame louder than kLimit sets the gain that brings it down to it at once; the gain
    // then rises back towards 1, never above what the frame allows.
    const double peak = std::max(std::fabs(l), std::fabs(r));
    const double allowed = peak > kLimit ? kLimit / peak : 1.0;
    gain = std::min(allowed, gain + (1.0 - gain) * kLimiterRelease);
    if (gain > 0.99999) gain = 1.0; // back at full level: exactly
    const double limit = kLimit;
    out[0] = std::int16_t(std::clamp(std::round(l * gain), -limit, limit));
    out[1] = std::int16_t(std::clamp(std::round(r * gain), -limit, limit));
}

void Mixer::renderLocked(std::int16_t* out, int frames, bool keep) {
    // Frame by frame over all voices, so no buffer is needed in the audio callback.
    // A silent mixer has no voices, so it writes zeros without asking whose fields say so.
    // Kept for remix(): a voice that starts waits for it.
    for (int f = 0; f < frames; ++f) {
        float l = 0.0f, r = 0.0f;
        for (auto& v : voices_)
            if (!v->done && !v->paused && !(keep && v->starting)) mixVoiceFrame(*v, l, r);
        if (keep) {
            const std::size_t at = std::size_t((pulled_ + f) % kRemixFrames);
            keptMix_[2 * at] = l;
            keptMix_[2 * at + 1] = r;
            keptGain_[at] = limiterGain_;
        }
        limitFrame(l, r, limiterGain_, out + 2 * f);
    }
    if (!keep)
        for (auto& v : voices_)
            v->starting = false;
    std::erase_if(voices_, [](const auto& v) { return v->done; });
}

void Mixer::setRemixing(bool on) {
    std::lock_guard lock(mu_);
    remixing_ = on;
    keptMix_.assign(on ? 2 * kRemixFrames : 0, 0.0f);
    keptGain_.assign(on ? kRemixFrames : 0, 1.0);
    keptFrom_ = pulled_;
    if (!on) {
        onVoiceStarted_ = nullptr;
        for (auto& v : voices_)
            v->starting = false;
    }
}

void Mixer::setOnVoiceStarted(std::function<void()> wake) {
    std::lock_guard lock(mu_);
    onVoiceStarted_ = std::move(wake);
}

bool Mixer::startsPending() const {
    std::lock_guard lock(mu_);
    return std::any_of(voices_.begin(), voices_.end(), [](const auto& v) { return v->starting; });
}

void Mixer::startedLocked(Voice& v) {
    if (!remixing_ || v.paused) return;
    v.starting = true;
    if (onVoiceStarted_) onVoiceStarted_();
}

Mixer::Remixed Mixer::remix(std::int64_t from, std::int16_t* out) {
    std::lock_guard lock(mu_);
    std::vector<Voice*> starting;
    for (auto& v : voices_)
        if (v->starting && !v->done && !v->paused) starting.push_back(v.get());
    for (auto& v : voices_)
        v->starting = false;
    const std::int64_t end = pulled_;
    from = std::max({from, keptFrom_, end - kRemixFrames});
    if (!remixing_ || starting.empty() || from >= end) return {};
    double gain = keptGain_[std::size_t(from % kRemixFrames)];
    for (std::int64_t f = from; f < end; ++f) {
        const std::size_t at = std::size_t(f % kRemixFrames);
        float l = keptMix_[2 * at], r = keptMix_[2 * at + 1];
        for (Voice* v : starting)
            if (!v->done) mixVoiceFrame(*v, l, r);
        keptMix_[2 * at] = l;
        keptMix_[2 * at + 1] = r;
        keptGain_[at] = gain;
        limitFrame(l, r, gain, out + 2 * (f - from));
    }
    limiterGain_ = gain;
    std::erase_if(voices_, [](const auto& v) { return v->done; });
    return {from, int(end - from)};
}

bool Mixer::openDevice(std::string& error) {
    bool takesFrames = false;
    {
        std::lock_guard lock(devMu_);
        useDevice_ = true;
        if (deviceState_ == DeviceState::Open) return true;
        if (!openDeviceLocked(error)) {
            lastError_ = error;
            failedAt_ = options_.now();
            deviceState_ = DeviceState::Closed;
            dropVoices();
            return false;
        }
        lastError_.clear();
        failedAt_.reset();
        takesFrames = device_->takesFrames();
    }
    if (takesFrames) startWatch();
    return true;
}

bool Mixer::openDeviceLocked(std::string& error) {
    if (!device_) device_ = options_.makeDevice();
    creditAt_.reset(); // the device's thread starts after the open
    if (!device_->open(*this, error)) return false;
    deviceTakesFrames_ = device_->takesFrames();
    deviceState_ = DeviceState::Open;
    return true;
}

void Mixer::closeDevice() {
    stopWatch();
    {
        std::lock_guard lock(devMu_);
        if (device_) device_->close();
        deviceState_ = DeviceState::Closed;
    }
    dropVoices();
}

void Mixer::watchDevice() {
    std::lock_guard lock(devMu_);
    if (!device_) return;
    const auto now = options_.now();
    if (deviceState_ == DeviceState::Open && device_->lost()) {
        device_->close();
        deviceState_ = DeviceState::Lost;
        lostTriedAt_ = now;
        char every[32];
        std::snprintf(every, sizeof every, "%g s", double(options_.reopenEvery.count()) / 1000.0);
        options_.report(
            std::string("the sound device went away; playing on silently and trying it again every ") +
            every);
        return;
    }
    if (deviceState_ != DeviceState::Lost || now - lostTriedAt_ < options_.reopenEvery) return;
    lostTriedAt_ = now;
    std::string error;
    if (openDeviceLocked(error)) {
        options_.report("the sound device is back");
    } else {
        device_->close();
        deviceState_ = DeviceState::Lost;
    }
}

void Mixer::startWatch() {
    std::lock_guard lock(watchMu_);
    if (watch_.joinable()) return;
    watchStop_ = false;
    watch_ = std::thread([this] { watchLoop(); });
}

void Mixer::stopWatch() {
    {
        std::lock_guard lock(watchMu_);
        if (!watch_.joinable()) return;
        watchStop_ = true;
    }
    watchWake_.notify_all();
    watch_.join();
    watch_ = std::thread();
}

void Mixer::watchLoop() {
    // While the device is away, the voices move on by the steady clock, as it would have
    // moved them.
    auto last = std::chrono::steady_clock::now();
    std::unique_lock lock(watchMu_);
    while (!watchWake_.wait_for(lock, kWatchEvery, [this] { return watchStop_; })) {
        lock.unlock();
        const auto now = std::chrono::steady_clock::now();
        if (deviceState_ == DeviceState::Lost)
            advance(std::chrono::duration<double, std::milli>(now - last).count());
        last = now;
        watchDevice();
        lock.lock();
    }
    lock.unlock();
    // SDL keeps a thread's error text in memory of its own, which a thread it did not
    // start gives back itself.
    SDL_TLSCleanup();
}

std::optional<double> Mixer::position(VoiceId v) const {
    std::lock_guard lock(mu_);
    const Voice* voice = findLocked(v);
    if (!voice) return std::nullopt;
    return voice->pos / voice->sound->rate;
}

} // namespace plat
