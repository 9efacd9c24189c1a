#pragma once
// Decoded sounds and our own mixer. The desktop backend drives the mixer from
// the SDL audio callback; the headless backend advances it against the virtual clock.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/FillBuffer.h"

namespace plat {

constexpr int kMixRate = 44100;
// The role the sound server is told the game's stream plays (its volume and ducking rules).
constexpr const char* kStreamRole = "game";
// The name the sound server shows for the game's client and its stream.
constexpr const char* kStreamName = "Ferrow Nib";

// Interleaved 16-bit samples at their own rate. Resizing leaves new samples
// undefined (the decoders write them all). A sound read from an Ogg file (music, speech
// and sound effects alike) is streamed instead: it keeps the file's bytes, which each
// voice playing it decodes as it goes (SoundStream), and no samples.
struct Sound {
    int rate = kMixRate;
    int channels = 1; // 1 or 2
    FillVector<std::int16_t> samples;
    std::shared_ptr<const std::vector<std::uint8_t>> encoded; // streamed: the Ogg file
    std::size_t encodedFrames = 0;                            // streamed: its length
    bool streamed() const { return encoded != nullptr; }
    std::size_t frames() const {
        return streamed() ? encodedFrames : channels ? samples.size() / channels : 0;
    }
    double seconds() const { return rate ? double(frames()) / rate : 0.0; }
};
using SoundPtr = std::shared_ptr<const Sound>;

// Decoding by content (RIFF WAV PCM 8/16 bit, or Ogg Vorbis). Null and `error` on failure.
// loadSound's error names the file and the reason; the decoders give the reason only.
// loadSound keeps an Ogg file as its bytes, streamed while it plays (streamOgg), checked
// whole (every page there, the stream's end among them) but not decoded; a WAV file is
// decoded whole.
SoundPtr loadSound(const std::string& path, std::string& error);
// The same without asking decodeAhead() first (what its workers do).
SoundPtr loadSoundDirect(const std::string& path, std::string& error);
SoundPtr decodeSound(const std::vector<std::uint8_t>& bytes, std::string& error); // WAV or Ogg by content
SoundPtr decodeWav(const std::vector<std::uint8_t>& bytes, std::string& error);
SoundPtr decodeOgg(const std::vector<std::uint8_t>& bytes, std::string& error);
// Music: as loadSound, never taken from the files decoded ahead.
SoundPtr loadMusic(const std::string& path, std::string& error);

using VoiceId = std::uint32_t; // 0 is never a voice

struct VoiceParams {
    float gain = 1.0f;    // clamped to 0..1
    float balance = 0.0f; // -1 left .. 1 right, clamped
    float rate = 1.0f;    // playback speed factor, clamped to 0..64
    bool loop = false;
    bool paused = false; // start paused ("cued"); setPaused(v, false) starts it
};

class Mixer;

// The sound card the mixer plays on. The desktop's is SDL's default device, whose own thread
// pulls the mixer for every buffer; the headless backend's stands in for one and takes no
// frames (the clock moves the voices).
class AudioDevice {
  public:
    virtual ~AudioDevice() = default;
    // Opens the default device at 44.1 kHz stereo S16 and starts it. False and `error` when
    // it cannot.
    virtual bool open(Mixer& mixer, std::string& error) = 0;
    virtual void close() = 0; // once it returns, nothing pulls the mixer any more
    // True once an open device went away: a sound server that restarted (as one does when
    // the desktop moves its output elsewhere), a card unplugged.
    virtual bool lost() const = 0;
    // Whether the device's thread takes the mixer's frames; one that does not leaves the
    // voices to advance().
    virtual bool takesFrames() const { return true; }
};
// SDL's default output device. The stream it opens carries the game's name and icon name.
std::unique_ptr<AudioDevice> makeSdlAudioDevice();
// The game's own PulseAudio stream (PipeWire's PulseAudio server too), the library loaded
// when it opens: a deep queue in the server, and a sound that starts is mixed into the part
// not yet played (see Mixer::remix). Fails to open where no server answers.
std::unique_ptr<AudioDevice> makePulseAudioDevice();
// The default: the PulseAudio stream where a server answers (unless SDL_AUDIODRIVER names
// another of SDL's outputs), SDL's default device where none does.
std::unique_ptr<AudioDevice> makeDefaultAudioDevice();

// The mixer: thread-safe; every call may come from the game thread while the
// device thread renders.
//
// Balance is a balance control, not a constant-power pan: the far side is
// attenuated linearly (left gain = min(1, 1 - balance), right gain = min(1, 1 + balance)),
// so centred sounds play at full level on both sides and -1 silences the right side.
// Rate resamples linearly from the sound's own rate to 44.1 kHz.
//
// Without a device (headless) the voices still run: advance() moves them against
// the virtual clock, so isPlaying keeps its meaning. With the "None" output, or when
// a device was wanted and could not be opened, the mixer is silent: every voice call
// is a no-op, play returns 0 and isPlaying is false.
//
// The device is paced by the clock: whatever the device asks for, the mixer makes no more
// than real time worth of frames, plus a lead that covers the device's own buffers. A device
// that never blocks (a null output) would otherwise have its thread mix without pause; paced,
// that thread sleeps until the clock allows the next buffer.
class Mixer {
  public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    using SleepUntil = std::function<void(std::chrono::steady_clock::time_point)>;
    // How far the device may run ahead of the clock: 200 ms, several of its buffers.
    static constexpr int kPaceLeadFrames = kMixRate / 5;
    // The frames of each device buffer: 2048, about 46 ms. A sound server feeds a buffer of
    // that length on a busy machine without gaps and costs itself little to do so; a button
    // click is still heard at once.
    static constexpr int kDeviceBufferFrames = 2048;
    // The highest level of the mix (about -1 dBFS): louder moments (music and narration
    // together) are turned down at once, sample-exactly, and come back up over about 80 ms,
    // so no sample is ever cut off at full scale.
    static constexpr float kLimit = 29200.0f;
    struct Options {
        // How long after a failed open a change of output does not try the device again:
        // the settings name an output more than once while the game starts, and each try
        // of a missing device costs tens of milliseconds.
        std::chrono::milliseconds retryAfter{3000};
        Clock now; // the steady clock unless given (tests)
        // The clock that paces the device, and the device thread's sleep until a moment:
        // the steady clock and the thread's own sleep unless given (tests).
        struct Pacing {
            Clock now;
            SleepUntil sleepUntil;
        } pacing;
        // How often a device that went away is tried again (the default device each time).
        std::chrono::milliseconds reopenEvery{2000};
        // The device: SDL's default device unless given (the headless backend's stand-in).
        std::function<std::unique_ptr<AudioDevice>()> makeDevice{};
        // Where the device's going and coming back is told: the error stream unless given.
        std::function<void(const std::string&)> report{};
    };
    Mixer();
    explicit Mixer(Options options);
    ~Mixer();

    // Named outputs: "Caudamix", "DirectSound", "OpenAL Generic Software" (all the default
    // device) and "None" (silence), compared without regard to case. Switching to "None",
    // to an unknown name, or to a device that cannot be opened drops every voice and
    // leaves the mixer silent; only "None" itself counts as success. output() then reads "None".
    static std::vector<std::string> outputNames();
    // false: no such output or no device; silent from now on. A device that failed to open
    // is tried again only once `retryAfter` has passed since.
    bool setOutput(const std::string& name);
    const std::string& output() const { return output_; }
    bool silent() const; // no device or "None": every voice call is a no-op
    const std::string& lastError() const { return lastError_; } // why the last device open failed

    VoiceId play(const SoundPtr& sound, const VoiceParams& p);
    void setGain(VoiceId v, float gain);
    void setBalance(VoiceId v, float balance);
    void setRate(VoiceId v, float rate);
    void setPaused(VoiceId v, bool paused); // resume keeps the position
    void stop(VoiceId v);
    void stopAll();
    bool isPlaying(VoiceId v) const; // true while started and not finished or stopped (paused counts)
    bool isPaused(VoiceId v) const;
    int voiceCount() const;

    // Mixes `frames` stereo frames at 44.1 kHz into `out` (interleaved L R), advancing voices.
    // The sum goes through a limiter: it never reaches full scale (see kLimit). Finished voices
    // are reclaimed.
    void render(std::int16_t* out, int frames);
    // What the device's thread calls for its next buffer: waits until the clock allows
    // `frames` more (see kPaceLeadFrames), then renders them.
    void pull(std::int16_t* out, int frames);
    std::int64_t framesPulled() const { return pulled_; } // by pull, since the mixer was made

    // Mixing again for a device that keeps a deep queue: while it is on, pull() keeps what it
    // mixed of the last kRemixFrames frames (the sum before the limiter, and the limiter's
    // gain), and leaves a voice that starts (play, or a cued voice let go) to remix(), which
    // mixes it into the frames already pulled from a frame on, as if it had started there.
    // Off (the default, and whenever a device closes), a voice starts at the next pull.
    static constexpr int kRemixFrames = 16384; // about 370 ms
    void setRemixing(bool on);
    // Called (under the mixer's lock, so briefly) whenever a voice starts while remixing is on.
    void setOnVoiceStarted(std::function<void()> wake);
    bool startsPending() const; // voices started that no pull or remix has mixed yet
    // The frames of `from` .. framesPulled() mixed again with the voices started since, into
    // `out` (room for kRemixFrames frames); `from` is moved up to the oldest frame kept. The
    // frames mixed again, and from which: none when nothing started, or when `from` is at the
    // end already (the voices then start at the next pull).
    struct Remixed {
        std::int64_t from = 0;
        int frames = 0;
    };
    Remixed remix(std::int64_t from, std::int16_t* out);
    // Advances voices by `ms` without output (headless backend). Fractions of a frame
    // carry over to the next call. Does nothing while a device drives the mixer.
    void advance(double ms);

    // Device glue. openDevice opens the device and marks the mixer as device-driven: from
    // then on a closed device means silence. False and `error` when it cannot open. It always
    // tries, whenever the last try was.
    bool openDevice(std::string& error);
    void closeDevice(); // also drops every voice
    bool deviceOpen() const { return deviceState_ == DeviceState::Open; }
    void setUseDevice(bool on) { useDevice_ = on; }

    // A device that went away while open: the voices play on against the clock (advance(),
    // which a device that takes frames has the mixer's own watch do), so the music is where
    // it would be when the device comes back, and the default device is tried again every
    // `reopenEvery`. Nothing waits for it: the game's calls go on as before.
    bool deviceLost() const { return deviceState_ == DeviceState::Lost; }
    // Notices a lost device and tries a lost one again when its time has come. The watch
    // thread of a device that takes frames calls it a few times a second; the headless
    // backend calls it as its clock advances.
    void watchDevice();
    // The position of a voice in seconds of its sound; nothing for no such voice.
    std::optional<double> position(VoiceId v) const;

  private:
    struct Voice;
    enum class DeviceState { Closed, Open, Lost };
    void renderLocked(std::int16_t* out, int frames, bool keep = false);
    // One frame of a voice added to l and r, the voice moved on by it.
    static void mixVoiceFrame(Voice& v, float& l, float& r);
    // The limiter over one frame's sum, its gain moved on.
    static void limitFrame(double l, double r, double& gain, std::int16_t* out);
    void startedLocked(Voice& v); // a voice that starts now: left to remix() while remixing
    void advanceLocked(double ms);
    bool openDeviceLocked(std::string& error);
    void startWatch();
    void stopWatch();
    void watchLoop();
    void pace(int frames);
    Voice* findLocked(VoiceId v) const;
    void dropVoices();
    mutable std::mutex mu_;
    std::vector<std::unique_ptr<Voice>> voices_;
    VoiceId nextId_ = 1;
    std::string output_ = "Caudamix";
    std::string lastError_;
    std::atomic<DeviceState> deviceState_{DeviceState::Closed};
    std::atomic<bool> useDevice_{false};
    std::atomic<bool> deviceTakesFrames_{false};
    bool none_ = false;
    double advanceCarry_ = 0.0;
    double limiterGain_ = 1.0; // the limiter's gain now, touched under mu_
    // What remix() needs of the frames pulled last (under mu_): each frame's sum before the
    // limiter (L R) and the limiter's gain before it, by frame % kRemixFrames, kept from
    // `keptFrom_` on.
    bool remixing_ = false;
    std::vector<float> keptMix_;
    std::vector<double> keptGain_;
    std::int64_t keptFrom_ = 0;
    std::function<void()> onVoiceStarted_;
    // Pacing, touched by the device's thread alone: frames the clock still allows, and when
    // that was worked out.
    double credit_ = 0.0;
    std::optional<std::chrono::steady_clock::time_point> creditAt_;
    std::atomic<std::int64_t> pulled_{0};
    Options options_;
    std::optional<std::chrono::steady_clock::time_point> failedAt_; // the last failed open
    // The device, opened and closed under devMu_ (never under mu_: closing waits for the
    // device's thread, which takes mu_).
    std::mutex devMu_;
    std::unique_ptr<AudioDevice> device_;
    std::chrono::steady_clock::time_point lostTriedAt_; // the last try of a lost device
    // The watch of a device that takes frames: its thread, and how it is told to stop.
    std::thread watch_;
    std::mutex watchMu_;
    std::condition_variable watchWake_;
    bool watchStop_ = false;
};

} // namespace plat
