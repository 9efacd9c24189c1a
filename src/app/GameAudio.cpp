// Sound, music, speech, the channel pool and the loading bar of the application object.
// Every operation works on the state alone when there is no mixer or it is silent:
// the channel calls then do nothing and no channel ever reports that it plays.
#include <algorithm>

#include "app/ChannelArray.h"
#include "app/ErrorReport.h"
#include "app/Game.h"
#include "app/GameSound.h"
#include "app/LoadingDisplay.h"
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

void TGame::GameChannelSetGain(TGameChannel* channel, float gain) {
    if (channel) ChannelSetGain(channel->Channel, gain);
}

void TGame::GameChannelStop(TGameChannel* channel, int inPool) {
    if (!channel) return;
    if (inPool == 1 && Channels)
        Channels->StopGameChannel(channel);
    else
        ChannelStop(channel->Channel);
}

// --- music ---

void TGame::MusicLoad(const std::string& file, int looped) {
    if (Music == 1) {
        MusicStop();
        // "none" is the name of no piece: there is no file to decode for it.
        MusicSample = file == "none" ? nullptr : LoadMusicChecked(MusicPath + file);
    }
    MusicLooped = looped;
    MusicRestart = 1;
    MusicFileName = file;
}

void TGame::MusicSet(const plat::SoundPtr& sound, const std::string& name, int looped) {
    if (Music == 1) {
        MusicStop();
        MusicSample = sound;
    }
    MusicLooped = looped;
    MusicRestart = 1;
    MusicFileName = name;
}

void TGame::MusicStop() {
    if (Music == 1 && ChannelPlaying(MusicChannel)) ChannelStop(MusicChannel);
    MusicRestart = 1;
}

void TGame::MusicPlay(int fadeIn, int customVolume) {
    CustomMusicVolume = customVolume;
    if (Music == 1 && MusicSample) {
        MusicFadeInCounter = fadeIn != 0 ? CalcAnimLength(int(MusicFadeIn - 1.0f)) : 0.0f;
        ChannelCue(MusicChannel, MusicSample, MusicLooped == 1, 0.0f);
        MusicFadeInApply();
        ChannelStart(MusicChannel);
        MusicRestart = 0;
        MusicStopped = 0;
    } else if (Music == 0) {
        MusicRestart = 1;
    }
    MusicName = MusicFileName;
}

void TGame::MusicNone() {
    MusicFileName = "none";
    MusicName = "none";
    MusicRestart = 1;
}

int TGame::GetMusicVolume() {
    if (CustomMusicVolume != 0) return MusicVolume * CustomMusicVolume / 100;
    return MusicVolume;
}

float TGame::MusicFadeInCalc() {
    return FadeProgress(*this, MusicFadeIn, MusicFadeInCounter);
}

float TGame::MusicFadeOutCalc() {
    return FadeProgress(*this, MusicFadeOut, MusicFadeOutCounter);
}

float TGame::PauseFadeCalc() {
    return FadeProgress(*this, PauseFadeLength, PauseFadeCounter);
}

void TGame::MusicFadeInApply() {
    float f = MusicFadeIn > 0.0f ? MusicFadeInCalc() : 1.0f;
    ChannelSetGain(MusicChannel, float(GetMusicVolume()) / 100.0f * f);
}

void TGame::MusicFadeOutApply() {
    float f = MusicFadeOut > 0.0f ? MusicFadeOutCalc() : 1.0f;
    ChannelSetGain(MusicChannel, float(GetMusicVolume()) / 100.0f * (1.0f - f));
}

void TGame::MusicFadeInManage() {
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

void TGame::MusicFadeOutManage() {
    if (MusicFadeOutCounter > 0.0f) {
        MusicFadeOutCounter = std::max(0.0f, MusicFadeOutCounter - Delta);
        MusicFadeOutApply();
    }
}

void TGame::MusicFadeOutSet(int ms) {
    MusicFadeOut = float(ms);
    MusicFadeOutCounter = CalcAnimLength(ms);
}

int TGame::MusicSetVolume(int volume, int save) {
    MusicVolume = ClampVolume(volume);
    ChannelSetGain(MusicChannel, float(GetMusicVolume()) / 100.0f);
    if (save == 1) {
        IniUpdate(1);
        FixedRateLogic.Init();
    }
    return 0;
}

int TGame::MusicChangeVolume(int step) {
    return MusicSetVolume(ClampVolume(MusicVolume + step), 1);
}

void TGame::ToggleMusic() {
    if (Paused == 1) return;
    if (Music == 1)
        MusicOff();
    else
        MusicOn();
    IniUpdate(1);
    FixedRateLogic.Init();
}

int TGame::MusicOff() {
    // With no piece started since the last stop there is nothing to suspend,
    // and the switch stays on.
    if (MusicRestart == 1) return 0;
    Music = 0;
    ChannelSuspend(MusicChannel);
    if (SpecialChannel != 0) ChannelSuspend(SpecialChannel);
    MusicRestart = 0;
    return 1;
}

int TGame::MusicOn() {
    if (Music == 1) return 0;
    Music = 1;
    // The music channel is always reserved (a stop reserves a fresh one), so only a
    // piece not yet started is loaded and started here.
    if (MusicRestart == 1) {
        MusicLoad(MusicFileName, MusicLooped);
        if (MusicName != "none") MusicPlay(1, 0);
    } else {
        if (MusicLooped == 1 || MusicStopped == 0) ChannelResume(MusicChannel);
        if (SpecialChannel != 0) ChannelResume(SpecialChannel);
    }
    return 1;
}

// The pause fade is a framework facility the game never starts: direction 1 fades
// the music out, any other direction fades it in.
void TGame::PauseFadeApply() {
    float f = PauseFadeCalc();
    if (PauseFadeDirection == 1) f = 1.0f - f;
    ChannelSetGain(MusicChannel, float(GetMusicVolume()) / 100.0f * f);
}

void TGame::PauseFadeManage() {
    if (PauseFadeCounter > 0.0f) {
        PauseFadeCounter = std::max(0.0f, PauseFadeCounter - Delta);
        PauseFadeApply();
    }
}

// --- channels and output ---

int TGame::ChannelsCreate(int count) {
    ChannelsKill();
    Channels = TChannelArray::Create(count);
    Channels->MaxVol = float(count);
    return 0;
}

void TGame::ChannelsKill() {
    if (!Channels) return;
    Channels->Kill();
    Channels.reset();
}

void TGame::ChangeSoundDriver(const std::string& name, int save) {
    // Every output name maps onto the one default device; there are no OpenAL
    // outputs to register first.
    plat::Mixer* mixer = ActiveMixer();
    bool opened = mixer && mixer->setOutput(name);
    SoundDriver = opened ? name : "None";
    IniUpdate(save);
    FixedRateLogic.Init();
}

// --- sounds ---

void TGame::SoundPlay(const plat::SoundPtr& sound) {
    if (Sound == 1) PlayDetached(sound, float(SoundVolume) / 100.0f);
}

void TGame::SoundPlaySameChannel(plat::VoiceId& channel, const plat::SoundPtr& sound) {
    if (Sound != 1) return;
    if (ChannelPlaying(channel)) ChannelSetGain(channel, 0.1f);
    ChannelCue(channel, sound, false, float(SoundVolume) / 100.0f);
    ChannelStart(channel);
}

void TGame::SoundPlayReturnChannel(plat::VoiceId& channel, const plat::SoundPtr& sound, float rate) {
    if (Sound != 1) return;
    if (ChannelPlaying(channel)) ChannelSetGain(channel, 0.1f);
    channel = PlayDetached(sound, float(SoundVolume) / 100.0f, 0.0f, rate);
}

int TGame::GameSoundPlay(plat::VoiceId& channel, TGameSound* sound, float balance) {
    if (Sound == 0 || !sound) return 0;
    if (ChannelPlaying(channel)) ChannelSetGain(channel, 0.1f);
    float gain = float(SoundVolume) / 100.0f * sound->volume;
    // A sound started during a screen fade is as faded as the picture.
    if (GameFade.Active == 1) gain *= GameFade.Ratio;
    ChannelCue(channel, sound->sound, sound->Looped(), gain, balance, sound->pitch);
    if (channel == 0) return 0;
    ChannelStart(channel);
    return 0;
}

int TGame::SoundSetVolume(int volume, int save) {
    SoundVolume = ClampVolume(volume);
    if (save == 1) {
        IniUpdate(1);
        FixedRateLogic.Init();
    }
    return 0;
}

int TGame::SoundChangeVolume(int step) {
    return SoundSetVolume(ClampVolume(SoundVolume + step), 1);
}

void TGame::ToggleSound() {
    if (Sound == 1)
        SoundOff();
    else
        SoundOn();
    IniUpdate(1);
    FixedRateLogic.Init();
}

void TGame::SoundOff() {
    Sound = 0;
}

void TGame::SoundOn() {
    Sound = 1;
}

// --- speech ---

void TGame::SpeechStop() {
    if (Speech == 1 && ChannelPlaying(SpeechChannel)) ChannelStop(SpeechChannel);
}

void TGame::SpeechPlay(TGameSound* sound, int interrupt) {
    if (Speech != 1 || !sound) return;
    if (ChannelPlaying(SpeechChannel) && interrupt == 0) return;
    ChannelCue(SpeechChannel, sound->sound, sound->Looped(), float(SpeechVolume) / 100.0f);
    ChannelStart(SpeechChannel);
    SpeechStopped = 0;
}

int TGame::SpeechSetVolume(int volume, int save) {
    SpeechVolume = ClampVolume(volume);
    ChannelSetGain(SpeechChannel, float(SpeechVolume) / 100.0f);
    if (save == 1) {
        IniUpdate(1);
        FixedRateLogic.Init();
    }
    return 0;
}

int TGame::SpeechChangeVolume(int step) {
    return SpeechSetVolume(ClampVolume(SpeechVolume + step), 1);
}

int TGame::SpeechOff() {
    Speech = 0;
    ChannelSuspend(SpeechChannel);
    return 1;
}

int TGame::SpeechOn() {
    if (Speech == 1) return 0;
    Speech = 1;
    if (SpeechStopped != 1) ChannelResume(SpeechChannel);
    return 1;
}

void TGame::StopChannels() {
    ChannelStop(MusicChannel);
    ChannelStop(SpeechChannel);
}

int TGame::SetEscapeSound(const std::string& stem) {
    auto sound = std::make_unique<TGameSound>();
    sound->Load(SoundPath + stem + ".wav", 0);
    EscapeSound = std::move(sound);
    return 0;
}

void TGame::EscapeSoundPlay() {
    if (EscapeSound) EscapeSound->PlayInChannel(EscapeChannel, 0.0f);
}

// --- loading bar ---

int TGame::MoveBar() {
    // The frame loop does not run while the resources load: take the window's
    // events here so that it stays responsive. What they bring is forgotten when
    // the bar is full.
    DoPeekEvent();
    if (!LoadingScreen) return 0;
    LoadingScreen->Progress();
    if (!LoadingScreen->BarFrameDue()) return 0;
    LoadingScreen->Draw();
    // The next step starts at once: holding the display's rate here would put the
    // loading to sleep for most of each refresh.
    FlipScreenAtOnce();
    return 0;
}
