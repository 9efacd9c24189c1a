#include "app/SoundChannel.h"

#include <algorithm>

#include "platform/Backend.h"

namespace {

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

} // namespace

plat::Mixer* ActiveMixer() {
    return plat::hasBackend() ? &plat::backend().mixer() : nullptr;
}

void PlayDetached(const plat::SoundPtr& sound, float gain, float balance, float rate, bool loop) {
    plat::Mixer* mixer = ActiveMixer();
    if (!mixer || !sound) return;
    plat::VoiceParams p;
    p.gain = Clamp01(gain);
    p.balance = balance;
    p.rate = rate;
    p.loop = loop;
    mixer->play(sound, p);
}

TSoundChannelPtr TSoundChannel::Reserve() {
    return std::make_shared<TSoundChannel>();
}

void TSoundChannel::Cue(const plat::SoundPtr& sound, bool loop) {
    plat::Mixer* mixer = ActiveMixer();
    if (!mixer) return;
    if (voice_ != 0) mixer->stop(voice_);
    voice_ = 0;
    if (!sound) return;
    plat::VoiceParams p;
    p.gain = gain_;
    p.balance = balance_;
    p.rate = rate_;
    p.loop = loop;
    p.paused = true;
    voice_ = mixer->play(sound, p);
}

void TSoundChannel::Start() {
    Resume();
}

void TSoundChannel::Suspend() {
    plat::Mixer* mixer = ActiveMixer();
    if (mixer && voice_ != 0) mixer->setPaused(voice_, true);
}

void TSoundChannel::Resume() {
    plat::Mixer* mixer = ActiveMixer();
    if (mixer && voice_ != 0) mixer->setPaused(voice_, false);
}

void TSoundChannel::Stop() {
    plat::Mixer* mixer = ActiveMixer();
    if (mixer && voice_ != 0) mixer->stop(voice_);
    voice_ = 0;
}

void TSoundChannel::SetGain(float gain) {
    gain_ = Clamp01(gain);
    plat::Mixer* mixer = ActiveMixer();
    if (mixer && voice_ != 0) mixer->setGain(voice_, gain_);
}

void TSoundChannel::SetBalance(float balance) {
    balance_ = std::clamp(balance, -1.0f, 1.0f);
    plat::Mixer* mixer = ActiveMixer();
    if (mixer && voice_ != 0) mixer->setBalance(voice_, balance_);
}

void TSoundChannel::SetRate(float rate) {
    rate_ = rate;
    plat::Mixer* mixer = ActiveMixer();
    if (mixer && voice_ != 0) mixer->setRate(voice_, rate_);
}

bool TSoundChannel::Playing() const {
    plat::Mixer* mixer = ActiveMixer();
    return mixer && voice_ != 0 && mixer->isPlaying(voice_);
}

bool TSoundChannel::Suspended() const {
    plat::Mixer* mixer = ActiveMixer();
    return mixer && voice_ != 0 && mixer->isPaused(voice_);
}
