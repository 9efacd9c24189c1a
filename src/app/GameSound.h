#pragma once
// A named, decoded sound with the playback rate and volume factor it is played with.
#include <memory>
#include <string>

#include "app/SoundChannel.h"
#include "platform/Audio.h"

class TGameSound;
using TGameSoundPtr = std::shared_ptr<TGameSound>;

// Sound flags.
constexpr int SOUND_LOOP = 1;

class TGameSound {
  public:
    std::string name;     // upper-cased file stem, or the bank key
    plat::SoundPtr sound; // the decoded samples
    float pitch = 1.0f;   // playback rate factor
    float volume = 1.0f;  // volume factor
    int Flags = 0;        // SOUND_LOOP plays it looped

    // A new sound, loaded (a file that cannot be decoded is fatal).
    static TGameSoundPtr Create(const std::string& path, int flags);
    void Load(const std::string& path, int flags);
    // Plays through the game's sound path on `channel` with the given balance.
    void PlayInChannel(plat::VoiceId& channel, float balance);

    bool Looped() const { return (Flags & SOUND_LOOP) != 0; }
};

// The upper-cased file name of a path without its folders and extension.
std::string SoundStem(const std::string& path);
