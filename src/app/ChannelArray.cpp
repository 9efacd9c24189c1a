/*
 * Shares a fixed number of channels among sounds, searching round from the last one handed out,
 * and lowers every gain as more sounds play. PlayGameSound picks a channel, rebalances and starts
 * the sound; Manage rebalances again as sounds end. Current points into the pool, so each change
 * to the pool resets it.
 */
#include "app/ChannelArray.h"

#include <algorithm>

#include "app/Game.h"

std::unique_ptr<TChannelArray> TChannelArray::Create(int count) {
    auto pool = std::make_unique<TChannelArray>();
    for (int i = 0; i < count; ++i)
        pool->channels_.push_back(TGameChannel::Create());
    pool->Current = pool->channels_.empty() ? nullptr : pool->channels_.front().get();
    return pool;
}

int TChannelArray::IndexOf(const TGameChannel* channel) const {
    for (std::size_t i = 0; i < channels_.size(); ++i)
        if (channels_[i].get() == channel) return int(i);
    return -1;
}

TGameChannel* TChannelArray::GetChannel() {
    if (channels_.empty()) return nullptr;
    int start = IndexOf(Current);
    if (start < 0) start = 0; // Current left the pool: search from the first
    int n = int(channels_.size());
    int i = start;
    for (;;) {
        i = (i + 1) % n;
        if (i == start) {
            // Every other channel was busy; the one handed out last is not examined.
            Current = channels_[i].get();
            return nullptr;
        }
        TGameChannel* c = channels_[i].get();
        Current = c;
        // A channel without PlayWhenFinished may be taken while it still plays.
        if (c->Reserved == 0 && (!c->PlayWhenFinished || !c->Playing())) return c;
    }
}

TGameChannel* TChannelArray::ChannelByIndex(int index) const {
    if (index < 1 || index > int(channels_.size())) return nullptr;
    return channels_[std::size_t(index - 1)].get();
}

int TChannelArray::CountPlaying() const {
    return int(std::count_if(channels_.begin(), channels_.end(),
                             [](const TGameChannelPtr& c) { return c->Playing(); }));
}

float TChannelArray::BalanceVolumes(int extra) {
    int n = CountPlaying() + extra;
    // With MaxVol 1.5, one sound keeps factor 1 and three get 0.5 each; the zero test avoids a
    // division by 0.
    float factor = n == 0 ? 1.0f : std::min(1.0f, MaxVol / float(n));
    SetVolume(factor);
    return factor;
}

void TChannelArray::SetVolume(float factor) {
    // Scaling starts from OriginalVolume each time, so repeated calls do not compound.
    for (const TGameChannelPtr& c : channels_)
        ChannelSetGain(c->Channel, c->OriginalVolume * factor * float(Game.Audio.SoundVolume) / 100.0f);
}

TGameChannel* TChannelArray::PlayGameSound(TGameSound& sound, TGameChannel* channel, float volume,
                                           float balance) {
    if (!channel) channel = GetChannel();
    if (!channel) return nullptr;
    // Stored before balancing, which reads it for this channel's gain; the 1 counts the sound
    // about to start.
    channel->OriginalVolume = volume;
    sound.volume = BalanceVolumes(1) * volume;
    sound.PlayInChannel(channel->Channel, balance);
    return channel;
}

void TChannelArray::StopGameChannel(TGameChannel* channel) {
    int i = IndexOf(channel);
    if (i < 0) return;
    // This copy keeps the channel alive after the erase, so that it can still be stopped.
    TGameChannelPtr old = channels_[std::size_t(i)];
    channels_.erase(channels_.begin() + i);
    ChannelStop(old->Channel);
    channels_.push_back(TGameChannel::Create());
    Current = channels_.back().get();
}

void TChannelArray::Manage() {
    BalanceVolumes(0);
}

void TChannelArray::Kill() {
    for (const TGameChannelPtr& c : channels_)
        ChannelStop(c->Channel);
    channels_.clear();
    Current = nullptr;
}
