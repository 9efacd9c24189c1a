#pragma once
#include <memory>
#include <string>

#include "app/PartOf.h"
#include "platform/Audio.h"

class TGame;
class TGameSound;
class TGameChannel;
class TChannelArray;

// The game's sound, music and speech: the three switches and volumes (saved in the
// settings), the music piece with its fades, the speech and escape channels and the
// channel pool. A part of the application object, which it is made with.
class TGameAudio {
  public:
    explicit TGameAudio(TGame& game);
    TGameAudio(const TGameAudio&) = delete;
    TGameAudio& operator=(const TGameAudio&) = delete;
    TGameAudio& operator=(TGameAudio&&) noexcept;
    ~TGameAudio();

    int Sound = 1, Music = 1, Speech = 1;
    int SoundVolume = 100, MusicVolume = 100;
    int CustomMusicVolume = 0;
    int SpeechVolume = 100;
    plat::SoundPtr MusicSample;
    plat::VoiceId MusicChannel = 0;
    std::string MusicFileName = "none", MusicName = "none";
    int MusicLooped = 1, MusicRestart = 1;
    bool MusicStopped = false;
    float MusicFadeIn = 50.0f;
    float MusicFadeInCounter = 0.0f, MusicFadeInDelay = 0.0f;
    float MusicFadeOut = 1000.0f;
    float MusicFadeOutCounter = 0.0f;
    float PauseFadeLength = 100.0f;
    float PauseFadeCounter = 0.0f;
    int PauseFadeDirection = 0;
    plat::VoiceId SpecialChannel = 0;
    std::unique_ptr<TGameSound> EscapeSound; // none until SetEscapeSound
    plat::VoiceId EscapeChannel = 0;
    std::string SoundDriver = "Caudamix";
    std::unique_ptr<TChannelArray> Channels; // none until ChannelsCreate
    plat::VoiceId SpeechChannel = 0;
    bool SpeechStopped = false;

    // The screen fade's second channel: set its gain, and stop and drop it at the end
    // of a fade-out (through the pool when inPool).
    void GameChannelSetGain(TGameChannel* channel, float gain);
    void GameChannelStop(TGameChannel* channel, bool inPool);
    void MusicLoad(const std::string& file, int looped);
    void MusicSet(const plat::SoundPtr& sound, const std::string& name, int looped);
    void MusicStop();
    void MusicPlay(int fadeIn, int customVolume);
    void MusicNone();
    int GetMusicVolume() const;
    float MusicFadeInCalc() const;
    float MusicFadeOutCalc() const;
    float PauseFadeCalc() const;
    void MusicFadeInApply();
    void MusicFadeOutApply();
    void MusicFadeInManage();
    void MusicFadeOutManage();
    void MusicFadeOutSet(int ms);
    void MusicSetVolume(int volume, bool save);
    void MusicChangeVolume(int step);
    void ToggleMusic();
    // Music off and on: true when the switch changed.
    bool MusicOff();
    bool MusicOn();
    void PauseFadeApply();
    void PauseFadeManage();
    void ChannelsCreate(int count);
    void ChannelsKill();
    void ChangeSoundDriver(const std::string& name, bool save);
    void SoundPlay(const plat::SoundPtr& sound);
    void SoundPlaySameChannel(plat::VoiceId& channel, const plat::SoundPtr& sound);
    void SoundPlayReturnChannel(plat::VoiceId& channel, const plat::SoundPtr& sound, float rate);
    void GameSoundPlay(plat::VoiceId& channel, TGameSound* sound, float balance);
    void SoundSetVolume(int volume, bool save);
    void SoundChangeVolume(int step);
    void ToggleSound();
    void SoundOff();
    void SoundOn();
    void SpeechStop();
    void SpeechPlay(TGameSound* sound, bool interrupt);
    void SpeechSetVolume(int volume, bool save);
    void SpeechChangeVolume(int step);
    // Speech off and on: true when the switch changed.
    bool SpeechOff();
    bool SpeechOn();
    void StopChannels();
    void SetEscapeSound(const std::string& stem);
    void EscapeSoundPlay();

  private:
    // A changed setting is written at once; the write's time is no jump of the logic clock.
    void saveSettings();

    TPartOf<TGame> game_;
};
