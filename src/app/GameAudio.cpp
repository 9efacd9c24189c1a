// Sound, music, speech and the channel pool of the application object.
// Every operation works on the state alone when there is no mixer or it is silent:
// the channel calls then do nothing and no channel ever reports that it plays.
#include <algorithm>

#include "app/GameAudio.h"

#include "app/ChannelArray.h"
#include "app/ErrorReport.h"
#include "app/Game.h"
#include "app/GameSound.h"
#include "app/SoundChannel.h"
#include "app/Utility.h"

namespace {

int ClampVolume(int v) {
    return std::clamp(v, 0, 100);
}

// (L - counter) / L for a fade of `ms`; a fade too short to last a tick counts as done.
float FadeProgress(const TGame& game, float ms, float counter) {
    float length = float(int(game.CalcAnimLengthFromFloat(ms)));
    if (length <= 0.0f) return 1.0f;
    return (length - counter) / length;
}

} // namespace

TGameAudio::TGameAudio(TGame& game) : game_(game) {}
TGameAudio::~TGameAudio() = default;
TGameAudio& TGameAudio::operator=(TGameAudio&&) noexcept = default;

void TGameAudio::saveSettings() {
    game_->Settings.IniUpdate(true);
    game_->FixedRateLogic.Init();
}

void TGameAudio::GameChannelSetGain(TGameChannel* channel, float gain) {
    if (channel) ChannelSetGain(channel->Channel, gain);
}

void TGameAudio::GameChannelStop(TGameChannel* channel, bool inPool) {
    if (!channel) return;
    if (inPool && Channels)
        Channels->StopGameChannel(channel);
    else
        ChannelStop(channel->Channel);
}

// --- music ---

void TGameAudio::MusicLoad(const std::string& file, int looped) {
    if (Music == 1) {
        MusicStop();
        // "none" is the name of no piece: there is no file to decode for it.
        MusicSample = file == "none" ? nullptr : LoadMusicChecked(game_->MusicPath + file);
    }
    MusicLooped = looped;
    MusicRestart = 1;
    MusicFileName = file;
}

void TGameAudio::MusicSet(const plat::SoundPtr& sound, const std::string& name, int looped) {
    if (Music == 1) {
        MusicStop();
        MusicSample = sound;
    }
    MusicLooped = looped;
    MusicRestart = 1;
    MusicFileName = name;
}

void TGameAudio::MusicStop() {
    if (Music == 1 && ChannelPlaying(MusicChannel)) ChannelStop(MusicChannel);
    MusicRestart = 1;
}

void TGameAudio::MusicPlay(int fadeIn, int customVolume) {
    CustomMusicVolume = customVolume;
    if (Music == 1 && MusicSample) {
        MusicFadeInCounter = fadeIn != 0 ? game_->CalcAnimLength(int(MusicFadeIn - 1.0f)) : 0.0f;
        ChannelCue(MusicChannel, MusicSample, MusicLooped == 1, 0.0f);
        MusicFadeInApply();
        ChannelStart(MusicChannel);
        MusicRestart = 0;
        MusicStopped = false;
    } else if (Music == 0) {
        MusicRestart = 1;
    }
    MusicName = MusicFileName;
}

void TGameAudio::MusicNone() {
    MusicFileName = "none";
    MusicName = "none";
    MusicRestart = 1;
}

int TGameAudio::GetMusicVolume() const {
    if (CustomMusicVolume != 0) return MusicVolume * CustomMusicVolume / 100;
    return MusicVolume;
}

float TGameAudio::MusicFadeInCalc() const {
    return FadeProgress(*game_, MusicFadeIn, MusicFadeInCounter);
}

float TGameAudio::MusicFadeOutCalc() const {
    return FadeProgress(*game_, MusicFadeOut, MusicFadeOutCounter);
}

float TGameAudio::PauseFadeCalc() const {
    return FadeProgress(*game_, PauseFadeLength, PauseFadeCounter);
}

void TGameAudio::MusicFadeInApply() {
    float f = MusicFadeIn > 0.0f ? MusicFadeInCalc() : 1.0f;
    ChannelSetGain(MusicChannel, float(GetMusicVolume()) / 100.0f * f);
}

void TGameAudio::MusicFadeOutApply() {
    float f = MusicFadeOut > 0.0f ? MusicFadeOutCalc() : 1.0f;
    ChannelSetGain(MusicChannel, float(GetMusicVolume()) / 100.0f * (1.0f - f));
}

void TGameAudio::MusicFadeInManage() {
    if (MusicFadeInDelay > 0.0f) {
        MusicFadeInDelay -= Delta;
        if (MusicFadeInDelay >= 0.0f) return;
        MusicFadeInDelay = 0.0f;
    }
    if (MusicFadeInCounter > 0.0f) {
        MusicFadeInCounter = std::max(0.0f, MusicFadeInCounter - Delta);
        MusicFadeInApply();
    }
}

void TGameAudio::MusicFadeOutManage() {
    if (MusicFadeOutCounter > 0.0f) {
        MusicFadeOutCounter = std::max(0.0f, MusicFadeOutCounter - Delta);
        MusicFadeOutApply();
    }
}

void TGameAudio::MusicFadeOutSet(int ms) {
    MusicFadeOut = float(ms);
    MusicFadeOutCounter = game_->CalcAnimLength(ms);
}

void TGameAudio::MusicSetVolume(int volume, bool save) {
    MusicVolume = ClampVolume(volume);
    ChannelSetGain(MusicChannel, float(GetMusicVolume()) / 100.0f);
    if (save) saveSettings();
}

void TGameAudio::MusicChangeVolume(int step) {
    MusicSetVolume(ClampVolume(MusicVolume + step), true);
}

void TGameAudio::ToggleMusic() {
    if (game_->Paused) return;
    if (Music == 1)
        MusicOff();
    else
        MusicOn();
    saveSettings();
}

bool TGameAudio::MusicOff() {
    // With no piece started since the last stop there is nothing to suspend,
    // and the switch stays on.
    if (MusicRestart == 1) return false;
    Music = 0;
    ChannelSuspend(MusicChannel);
    if (SpecialChannel != 0) ChannelSuspend(SpecialChannel);
    MusicRestart = 0;
    return true;
}

bool TGameAudio::MusicOn() {
    if (Music == 1) return false;
    Music = 1;
    // The music channel is always reserved (a stop reserves a fresh one), so only a
    // piece not yet started is loaded and started here.
    if (MusicRestart == 1) {
        MusicLoad(MusicFileName, MusicLooped);
        if (MusicName != "none") MusicPlay(1, 0);
    } else {
        if (MusicLooped == 1 || !MusicStopped) ChannelResume(MusicChannel);
        if (SpecialChannel != 0) ChannelResume(SpecialChannel);
    }
    return true;
}

// The pause fade is a framework facility the game never starts: direction 1 fades
// the music out, any other direction fades it in.
void TGameAudio::PauseFadeApply() {
    float f = PauseFadeCalc();
    if (PauseFadeDirection == 1) f = 1.0f - f;
    ChannelSetGain(MusicChannel, float(GetMusicVolume()) / 100.0f * f);
}

void TGameAudio::PauseFadeManage() {
    if (PauseFadeCounter > 0.0f) {
        PauseFadeCounter = std::max(0.0f, PauseFadeCounter - Delta);
        PauseFadeApply();
    }
}

// --- channels and output ---

void TGameAudio::ChannelsCreate(int count) {
    ChannelsKill();
    Channels = TChannelArray::Create(count);
    Channels->MaxVol = float(count);
}

void TGameAudio::ChannelsKill() {
    if (!Channels) return;
    Channels->Kill();
    Channels.reset();
}

void TGameAudio::ChangeSoundDriver(const std::string& name, bool save) {
    // Every output name maps onto the one default device; there are no OpenAL
    // outputs to register first.
    plat::Mixer* mixer = ActiveMixer();
    bool opened = mixer && mixer->setOutput(name);
    SoundDriver = opened ? name : "None";
    game_->Settings.IniUpdate(save);
    game_->FixedRateLogic.Init();
}

// --- sounds ---

void TGameAudio::SoundPlay(const plat::SoundPtr& sound) {
    if (Sound == 1) PlayDetached(sound, float(SoundVolume) / 100.0f);
}

void TGameAudio::SoundPlaySameChannel(plat::VoiceId& channel, const plat::SoundPtr& sound) {
    if (Sound != 1) return;
    if (ChannelPlaying(channel)) ChannelSetGain(channel, 0.1f);
    ChannelCue(channel, sound, false, float(SoundVolume) / 100.0f);
    ChannelStart(channel);
}

void TGameAudio::SoundPlayReturnChannel(plat::VoiceId& channel, const plat::SoundPtr& sound, float rate) {
    if (Sound != 1) return;
    if (ChannelPlaying(channel)) ChannelSetGain(channel, 0.1f);
    channel = PlayDetached(sound, float(SoundVolume) / 100.0f, 0.0f, rate);
}

void TGameAudio::GameSoundPlay(plat::VoiceId& channel, TGameSound* sound, float balance) {
    if (Sound == 0 || !sound) return;
    if (ChannelPlaying(channel)) ChannelSetGain(channel, 0.1f);
    float gain = float(SoundVolume) / 100.0f * sound->volume;
    // A sound started during a screen fade is as faded as the picture.
    if (game_->GameFade.Active) gain *= game_->GameFade.Ratio;
    ChannelCue(channel, sound->sound, sound->Looped(), gain, balance, sound->pitch);
    if (channel == 0) return;
    ChannelStart(channel);
}

void TGameAudio::SoundSetVolume(int volume, bool save) {
    SoundVolume = ClampVolume(volume);
    if (save) saveSettings();
}

void TGameAudio::SoundChangeVolume(int step) {
    SoundSetVolume(ClampVolume(SoundVolume + step), true);
}

void TGameAudio::ToggleSound() {
    if (Sound == 1)
        SoundOff();
    else
        SoundOn();
    saveSettings();
}

void TGameAudio::SoundOff() {
    Sound = 0;
}

void TGameAudio::SoundOn() {
    Sound = 1;
}

// --- speech ---

void TGameAudio::SpeechStop() {
    if (Speech == 1 && ChannelPlaying(SpeechChannel)) ChannelStop(SpeechChannel);
}

void TGameAudio::SpeechPlay(TGameSound* sound, bool interrupt) {
    if (Speech != 1 || !sound) return;
    if (ChannelPlaying(SpeechChannel) && !interrupt) return;
    ChannelCue(SpeechChannel, sound->sound, sound->Looped(), float(SpeechVolume) / 100.0f);
    ChannelStart(SpeechChannel);
    SpeechStopped = false;
}

void TGameAudio::SpeechSetVolume(int volume, bool save) {
    SpeechVolume = ClampVolume(volume);
    ChannelSetGain(SpeechChannel, float(SpeechVolume) / 100.0f);
    if (save) saveSettings();
}

void TGameAudio::SpeechChangeVolume(int step) {
    SpeechSetVolume(ClampVolume(SpeechVolume + step), true);
}

bool TGameAudio::SpeechOff() {
    Speech = 0;
    ChannelSuspend(SpeechChannel);
    return true;
}

bool TGameAudio::SpeechOn() {
    if (Speech == 1) return false;
    Speech = 1;
    if (!SpeechStopped) ChannelResume(SpeechChannel);
    return true;
}

void TGameAudio::StopChannels() {
    ChannelStop(MusicChannel);
    ChannelStop(SpeechChannel);
}

void TGameAudio::SetEscapeSound(const std::string& stem) {
    auto sound = std::make_unique<TGameSound>();
    sound->Load(game_->SoundPath + stem + ".wav", 0);
    EscapeSound = std::move(sound);
}

void TGameAudio::EscapeSoundPlay() {
    if (EscapeSound) EscapeSound->PlayInChannel(EscapeChannel, 0.0f);
}
