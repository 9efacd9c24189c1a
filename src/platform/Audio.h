#pragma once
// Decoded sounds and our own mixer. The desktop backend drives the mixer from
// the SDL audio callback; the headless backend advances it against the virtual clock.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace plat {

constexpr int kMixRate = 44100;

// Interleaved 16-bit samples at their own rate.
struct Sound {
    int rate = kMixRate;
    int channels = 1;  // 1 or 2
    std::vector<std::int16_t> samples;
    std::size_t frames() const { return channels ? samples.size() / channels : 0; }
    double seconds() const { return rate ? double(frames()) / rate : 0.0; }
};
using SoundPtr = std::shared_ptr<const Sound>;

// Decoding by content (RIFF WAV PCM 8/16 bit, or Ogg Vorbis). Null and `error` on failure.
SoundPtr loadSound(const std::string& path, std::string& error);
SoundPtr decodeWav(const std::vector<std::uint8_t>& bytes, std::string& error);
SoundPtr decodeOgg(const std::vector<std::uint8_t>& bytes, std::string& error);

using VoiceId = std::uint32_t;  // 0 is never a voice

struct VoiceParams {
    float gain = 1.0f;     // clamped to 0..1
    float balance = 0.0f;  // -1 left .. 1 right
    float rate = 1.0f;     // playback speed factor
    bool loop = false;
    bool paused = false;   // start paused
};

// The mixer: thread-safe; every call may come from the game thread while the
// device thread renders.
class Mixer {
  public:
    Mixer();
    ~Mixer();

    // Named outputs: "Caudamix", "DirectSound", "OpenAL Generic Software" (the default
    // device) and "None" (silence). Unknown names mean the default device.
    static std::vector<std::string> outputNames();
    bool setOutput(const std::string& name);  // false: no device, silent from now on
    const std::string& output() const { return output_; }
    bool silent() const;  // no device or "None": every voice call is a no-op

    VoiceId play(const SoundPtr& sound, const VoiceParams& p);
    void setGain(VoiceId v, float gain);
    void setBalance(VoiceId v, float balance);
    void setRate(VoiceId v, float rate);
    void setPaused(VoiceId v, bool paused);  // resume keeps the position
    void stop(VoiceId v);
    void stopAll();
    bool isPlaying(VoiceId v) const;  // true while started and not finished or stopped (paused counts)
    bool isPaused(VoiceId v) const;
    int voiceCount() const;

    // Mixes `frames` stereo frames at 44.1 kHz into `out` (interleaved L R), advancing voices.
    void render(std::int16_t* out, int frames);
    // Advances voices by `ms` without output (headless backend).
    void advance(double ms);

    // Device glue (desktop backend); headless leaves the device closed.
    bool openDevice(std::string& error);
    void closeDevice();
    void setUseDevice(bool on) { useDevice_ = on; }

  private:
    struct Voice;
    void renderLocked(std::int16_t* out, int frames, bool produce);
    mutable std::mutex mu_;
    std::vector<std::unique_ptr<Voice>> voices_;
    VoiceId nextId_ = 1;
    std::string output_ = "Caudamix";
    bool deviceOpen_ = false;
    bool useDevice_ = false;
    bool none_ = false;
    std::uint32_t device_ = 0;
    double advanceCarry_ = 0.0;
};

}  // namespace plat
