#pragma once
// One channel of the game's sound pool, with the rules the pool hands it out by.
#include <memory>
#include <string>

#include "app/SoundChannel.h"

class TGameChannel;
using TGameChannelPtr = std::shared_ptr<TGameChannel>;

class TGameChannel {
  public:
    plat::VoiceId Channel = 0; // the platform channel
    std::string name;
    int Reserved = 0;             // 1 keeps the pool from handing it out
    bool PlayWhenFinished = true; // 1: handed out only once its sound has finished
    float OriginalVolume = 1.0f;  // volume factor of the sound last started on it

    // A new object with a freshly reserved channel.
    static TGameChannelPtr Create();
    // Stops the channel and drops it.
    void Kill();

    bool Playing() const { return ChannelPlaying(Channel); }
};
