#pragma once
// The pool of sound channels (Game.Channels): hands channels out in turn and
// keeps the overall volume down when more sounds play than it was sized for.
#include <memory>
#include <vector>

#include "app/GameChannel.h"
#include "app/GameSound.h"

class TChannelArray {
  public:
    float MaxVol = 1.5f;             // sounds that may play at full volume together
    TGameChannel* Current = nullptr; // the channel handed out last

    // The volume factor for CountPlaying + extra sounds; applied to every channel.
    float BalanceVolumes(int extra);
    // Index from 1, in pool order; null outside the pool.
    TGameChannel* ChannelByIndex(int index) const;
    int CountPlaying() const;
    static std::unique_ptr<TChannelArray> Create(int count);
    // The next free channel after Current, or null when none is free.
    TGameChannel* GetChannel();
    void Kill();
    void Manage();
    // Plays `sound` on `channel`, or on the next free one; null when the sound was dropped.
    TGameChannel* PlayGameSound(TGameSound& sound, TGameChannel* channel, float volume, float balance);
    void SetVolume(float factor);
    // Replaces the channel by a fresh one at the end of the pool, stopping its sound.
    void StopGameChannel(TGameChannel* channel);

    int Count() const { return int(channels_.size()); }

  private:
    int IndexOf(const TGameChannel* channel) const;
    std::vector<TGameChannelPtr> channels_;
};
