#pragma once
// A reserved mixer channel: the game's handle on one voice slot of the mixer.
// A sound is cued on it (loaded paused), started, suspended, resumed and
// stopped; its gain, balance and rate are remembered so that a new sound cued on
// the same channel keeps them. Without a backend, or on a silent mixer, every
// call is a no-op and the channel never plays.
#include <memory>

#include "platform/Audio.h"

class TSoundChannel;
using TSoundChannelPtr = std::shared_ptr<TSoundChannel>;

class TSoundChannel {
  public:
    // A fresh, empty channel.
    static TSoundChannelPtr Reserve();

    // Replaces whatever the channel played by `sound`, paused at its start.
    void Cue(const plat::SoundPtr& sound, bool loop);
    // Starts (or resumes) the cued sound.
    void Start();
    // Suspends the sound; Resume carries on where it stopped.
    void Suspend();
    void Resume();
    void Stop();

    // Gains are clamped to 0..1 before they reach the mixer.
    void SetGain(float gain);
    void SetBalance(float balance);
    void SetRate(float rate);
    float Gain() const { return gain_; }
    float Balance() const { return balance_; }
    float Rate() const { return rate_; }

    // Asked from the mixer at the moment of the call; a suspended sound still plays.
    bool Playing() const;
    bool Suspended() const;
    plat::VoiceId Voice() const { return voice_; }

  private:
    plat::VoiceId voice_ = 0;
    float gain_ = 1.0f;
    float balance_ = 0.0f;
    float rate_ = 1.0f;
};

// The mixer of the running backend, or null when there is none (then all sound is off).
plat::Mixer* ActiveMixer();

// Plays a sound on a voice of its own, not tied to any channel ("fire and forget").
void PlayDetached(const plat::SoundPtr& sound, float gain, float balance = 0.0f, float rate = 1.0f,
                  bool loop = false);
