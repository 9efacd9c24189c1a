#pragma once
// The pool of sound channels (Game.Channels): hands channels out in turn and
// keeps the overall volume down when more sounds play than it was sized for.
#include <memory>
#include <vector>

#include "app/GameChannel.h"
#include "app/GameSound.h"

class TChannelArray;
using TChannelArrayPtr = std::shared_ptr<TChannelArray>;

class TChannelArray {
  public:
    float MaxVol = 1.5f;     // sounds that may play at full volume together
    TGameChannelPtr Current; // the channel handed out last

    // The volume factor for CountPlaying + extra sounds; applied to every channel.
    float BalanceVolumes(int extra);
    // Index from 1, in pool order; null outside the pool.
    TGameChannelPtr ChannelByIndex(int index) const;
    int CountPlaying() const;
    static TChannelArrayPtr Create(int count);
    // The next free channel after Current, or null when none is free.
    TGameChannelPtr GetChannel();
    int Kill();
    int Manage();
    // Plays `sound` on `channel`, or on the next free one; null when the sound was dropped.
    TGameChannelPtr PlayGameSound(TGameSound& sound, TGameChannelPtr channel, float volume, float balance);
    int SetVolume(float factor);
    // Replaces the channel by a fresh one at the end of the pool (stopping its sound).
    int StopGameChannel(const TGameChannelPtr& channel);

    int Count() const { return int(channels_.size()); }
    const std::vector<TGameChannelPtr>& Items() const { return channels_; }

  private:
    std::vector<TGameChannelPtr> channels_;
};
