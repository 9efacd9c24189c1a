#pragma once
// Operations on a platform sound channel. A channel is the mixer voice it plays
// (0 while it is empty): cueing a sound replaces the voice, stopping it empties
// the channel again, which is the fresh reservation. Without a backend, or on a
// silent mixer, every call is a no-op and a channel never plays.
#include "platform/Audio.h"

// The mixer of the running backend, or null when there is none (then all sound is off).
plat::Mixer* ActiveMixer();

// Replaces whatever `channel` played by `sound`, paused at its start.
void ChannelCue(plat::VoiceId& channel, const plat::SoundPtr& sound, bool loop, float gain,
                float balance = 0.0f, float rate = 1.0f);
// Starts (or resumes) the channel's sound.
void ChannelStart(plat::VoiceId channel);
// Suspends the sound; ChannelResume carries on where it stopped.
void ChannelSuspend(plat::VoiceId channel);
void ChannelResume(plat::VoiceId channel);
// Stops the sound and leaves the channel empty.
void ChannelStop(plat::VoiceId& channel);
// Gains are clamped to 0..1 before they reach the mixer.
void ChannelSetGain(plat::VoiceId channel, float gain);
void ChannelSetBalance(plat::VoiceId channel, float balance);
void ChannelSetRate(plat::VoiceId channel, float rate);
// Asked from the mixer at the moment of the call; a suspended sound still plays.
bool ChannelPlaying(plat::VoiceId channel);
bool ChannelSuspended(plat::VoiceId channel);

// Plays a sound on a voice of its own; the voice, or 0 when nothing plays.
plat::VoiceId PlayDetached(const plat::SoundPtr& sound, float gain, float balance = 0.0f, float rate = 1.0f,
                           bool loop = false);
