/*
 * Wraps the mixer's voices so that callers need no checks for a missing backend or an empty
 * channel. The caller keeps the voice id; cueing and stopping take it by reference because they
 * change it, the others by value. The usual order is ChannelCue, any settings, then ChannelStart.
 * PlayDetached skips the cue and plays at once.
 */
#include "app/SoundChannel.h"

#include <algorithm>

#include "platform/Backend.h"

namespace {

float Clamp01(float v) {
    // A gain of 1.4 becomes 1, and -0.2 becomes 0.
    return std::clamp(v, 0.0f, 1.0f);
}

} // namespace

plat::Mixer* ActiveMixer() {
    return plat::hasBackend() ? &plat::backend().mixer() : nullptr;
}

plat::VoiceId PlayDetached(const plat::SoundPtr& sound, float gain, float balance, float rate, bool loop) {
    plat::Mixer* mixer = ActiveMixer();
    if (!mixer || !sound) return 0;
    plat::VoiceParams p;
    p.gain = Clamp01(gain);
    p.balance = balance;
    p.rate = rate;
    p.loop = loop;
    return mixer->play(sound, p);
}

void ChannelCue(plat::VoiceId& channel, const plat::SoundPtr& sound, bool loop, float gain, float balance,
                float rate) {
    plat::Mixer* mixer = ActiveMixer();
    if (!mixer) return;
    if (channel != 0) mixer->stop(channel);
    // Emptied before the sound is tested, so cueing a null sound still silences the channel and
    // leaves no stale id behind.
    channel = 0;
    if (!sound) return;
    plat::VoiceParams p;
    p.gain = Clamp01(gain);
    p.balance = balance;
    p.rate = rate;
    p.loop = loop;
    // The voice exists but waits, which lets its settings be changed before ChannelStart releases
    // it.
    p.paused = true;
    channel = mixer->play(sound, p);
}

void ChannelStart(plat::VoiceId channel) {
    // A cued voice is merely a paused one, so starting and resuming are the same step.
    ChannelResume(channel);
}

void ChannelSuspend(plat::VoiceId channel) {
    plat::Mixer* mixer = ActiveMixer();
    if (mixer && channel != 0) mixer->setPaused(channel, true);
}

void ChannelResume(plat::VoiceId channel) {
    plat::Mixer* mixer = ActiveMixer();
    if (mixer && channel != 0) mixer->setPaused(channel, false);
}

void ChannelStop(plat::VoiceId& channel) {
    plat::Mixer* mixer = ActiveMixer();
    if (mixer && channel != 0) mixer->stop(channel);
    // Done even without a mixer, so the id cannot outlive the backend that issued it.
    channel = 0;
}

void ChannelSetGain(plat::VoiceId channel, float gain) {
    plat::Mixer* mixer = ActiveMixer();
    if (mixer && channel != 0) mixer->setGain(channel, Clamp01(gain));
}

void ChannelSetBalance(plat::VoiceId channel, float balance) {
    plat::Mixer* mixer = ActiveMixer();
    if (mixer && channel != 0) mixer->setBalance(channel, std::clamp(balance, -1.0f, 1.0f));
}

void ChannelSetRate(plat::VoiceId channel, float rate) {
    plat::Mixer* mixer = ActiveMixer();
    if (mixer && channel != 0) mixer->setRate(channel, rate);
}

bool ChannelPlaying(plat::VoiceId channel) {
    plat::Mixer* mixer = ActiveMixer();
    return mixer && channel != 0 && mixer->isPlaying(channel);
}

bool ChannelSuspended(plat::VoiceId channel) {
    plat::Mixer* mixer = ActiveMixer();
    return mixer && channel != 0 && mixer->isPaused(channel);
}
