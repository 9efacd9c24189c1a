// The sound pool: handing channels out in turn, volume balancing and replacement.
#include "app/ChannelArray.h"
#include "AudioTestSupport.h"
#include "app/AmbientSounds.h"
#include "app/GameSound.h"

namespace {

// Builds a playable sound from samples in memory, so the pool tests need no files.
TGameSound Tone(double ms) {
    TGameSound s;
    s.name = "TONE";
    s.sound = ToneSound(ms);
    return s;
}

} // namespace

TEST_F(AudioTest, SeventeenRequestsOnSixteenChannelsDropTheLast) {
    Game.Audio.ChannelsCreate(16);
    EXPECT_FLOAT_EQ(Game.Audio.Channels->MaxVol, 16.0f);
    // The clock is not advanced in this test, so every tone of a second is still playing when the
    // 17th is asked for.
    TGameSound s = Tone(1000);
    std::vector<TGameChannel*> used;
    for (int i = 0; i < 16; ++i) {
        TGameChannel* c = Game.Audio.Channels->PlayGameSound(s, nullptr, 1.0f, 0.0f);
        ASSERT_NE(c, nullptr) << "request " << i + 1;
        used.push_back(c);
    }
    EXPECT_EQ(Game.Audio.Channels->PlayGameSound(s, nullptr, 1.0f, 0.0f), nullptr) << "the 17th is dropped";
    EXPECT_EQ(Game.Audio.Channels->CountPlaying(), 16);
    // std::unique finds only equal neighbours, so the pointers are sorted first; it returns the
    // end when no channel was handed out twice.
    std::sort(used.begin(), used.end());
    EXPECT_EQ(std::unique(used.begin(), used.end()), used.end()) << "sixteen different channels";
    // Handed out in turn from the one after the first; the first comes last.
    EXPECT_EQ(Game.Audio.Channels->ChannelByIndex(1), Game.Audio.Channels->Current);
    EXPECT_FLOAT_EQ(s.volume, 1.0f) << "16 sounds on MaxVol 16 keep full volume";
}

TEST_F(AudioTest, GetChannelSkipsReservedAndBusyChannelsUnlessTheyMayBeCut) {
    auto pool = TChannelArray::Create(4);
    TGameSound s = Tone(1000);
    TGameChannel* c2 = pool->ChannelByIndex(2);
    TGameChannel* c3 = pool->ChannelByIndex(3);
    TGameChannel* c4 = pool->ChannelByIndex(4);
    c2->Reserved = 1;
    // Volume 0 still makes the channel busy: what counts is that a sound plays, not how loud it
    // is.
    s.PlayInChannel(c3->Channel, 0.0f); // busy
    // The search starts after the current channel, the first one: 2 is reserved and 3 is busy,
    // which leaves 4.
    EXPECT_EQ(pool->GetChannel(), c4);
    c3->PlayWhenFinished = 0; // may be cut
    // From 4 the search wraps round to 1. The next call passes the reserved 2 again and takes 3,
    // although its sound still plays.
    EXPECT_EQ(pool->GetChannel(), pool->ChannelByIndex(1));
    EXPECT_EQ(pool->GetChannel(), c3);
    // Indexes run from 1 to the number of channels; anything outside gives null.
    EXPECT_EQ(pool->ChannelByIndex(0), nullptr);
    EXPECT_EQ(pool->ChannelByIndex(5), nullptr);
    headless->advance(1100);
    c3->PlayWhenFinished = 1;
    EXPECT_EQ(pool->GetChannel(), c4) << "finished sounds free their channels";
    pool->Kill();
}

TEST_F(AudioTest, BalanceVolumesLowersEveryChannelWhenTooManyPlay) {
    Game.Audio.ChannelsCreate(8);
    // Set below the number of channels, so that too many sounds can play while channels are still
    // free.
    Game.Audio.Channels->MaxVol = 4.0f;
    TGameSound s = Tone(1000);
    for (int i = 0; i < 3; ++i)
        Game.Audio.Channels->PlayGameSound(s, nullptr, 1.0f, 0.0f);
    EXPECT_FLOAT_EQ(s.volume, 1.0f) << "three sounds fit under MaxVol 4";
    Game.Audio.Channels->PlayGameSound(s, nullptr, 1.0f, 0.0f);
    Game.Audio.Channels->PlayGameSound(s, nullptr, 1.0f, 0.0f);
    EXPECT_FLOAT_EQ(s.volume, 0.8f) << "4 / 5";

    struct Case {
        int extra;
        float factor;
    };
    // The factor is MaxVol over the sounds playing plus the extra ones, at most 1. Five play, so 0
    // gives 4 / 5, 3 gives 4 / 8, and -5 leaves none, which must give 1 and not divide by 0.
    for (Case c : {Case{0, 0.8f}, Case{3, 0.5f}, Case{-5, 1.0f}})
        EXPECT_FLOAT_EQ(Game.Audio.Channels->BalanceVolumes(c.extra), c.factor) << c.extra;

    // Five voices at gain 0.1 each, summed.
    Game.Audio.Channels->SetVolume(0.1f);
    // The tones have a constant level, so the voices simply add up: 5 * 0.1 * 16000 / 32767 is
    // about 0.244.
    EXPECT_NEAR(Peak(), 5 * 0.1f * 16000.0f / 32767.0f, 0.01f);
    Game.Audio.SoundVolume = 0;
    // The new sound volume reaches voices already playing only through this call.
    Game.Audio.Channels->Manage();
    EXPECT_EQ(Peak(), 0.0f) << "SetVolume applies the sound volume";
}

TEST_F(AudioTest, StopGameChannelReplacesTheChannelAtTheEnd) {
    Game.Audio.ChannelsCreate(3);
    TGameSound s = Tone(1000);
    TGameChannel* c = Game.Audio.Channels->PlayGameSound(s, nullptr, 1.0f, 0.0f);
    ASSERT_EQ(c, Game.Audio.Channels->ChannelByIndex(2));
    // The stopped channel leaves the list and a fresh one joins at the end, so the former third is
    // now second. With the fresh one current, the next search wraps to 1.
    Game.Audio.Channels->StopGameChannel(c);
    EXPECT_EQ(Game.Audio.Channels->Count(), 3);
    EXPECT_EQ(mixer().voiceCount(), 0) << "its sound stopped";
    EXPECT_EQ(Game.Audio.Channels->Current, Game.Audio.Channels->ChannelByIndex(3))
        << "the fresh channel is current";
    EXPECT_EQ(Game.Audio.Channels->GetChannel(), Game.Audio.Channels->ChannelByIndex(1));

    // The screen fade's second channel goes the same way.
    TGameChannel* fadeChannel = Game.Audio.Channels->PlayGameSound(s, nullptr, 1.0f, 0.0f);
    // A fade of length 0 is over in a single Manage, which stops its second channel.
    Game.GameFade.Init(0.0f, {.Out = true, .AllowAnim = true, .Channel2 = fadeChannel});
    Game.GameFade.Manage();
    EXPECT_EQ(mixer().voiceCount(), 0);
}

TEST_F(AudioTest, PlayGameSoundOnAGivenChannelRemembersItsVolume) {
    Game.Audio.ChannelsCreate(4);
    TGameSound s = Tone(1000);
    TGameChannel* c = Game.Audio.Channels->ChannelByIndex(4);
    // A channel passed in is used as it is, without a search.
    EXPECT_EQ(Game.Audio.Channels->PlayGameSound(s, c, 0.5f, 0.0f), c);
    EXPECT_FLOAT_EQ(c->OriginalVolume, 0.5f);
    EXPECT_NEAR(Peak(), 0.5f * 16000.0f / 32767.0f, 0.01f);
    Game.Audio.ChannelsKill();
    EXPECT_EQ(Game.Audio.Channels, nullptr);
    EXPECT_EQ(mixer().voiceCount(), 0);
}

TEST_F(AudioTest, AmbientSoundsPlayByChanceOncePerPeriod) {
    for (int i = 0; i < 3; ++i)
        WriteWav(scratch / ("birds" + std::to_string(i)), 2000);
    Game.Audio.ChannelsCreate(16);
    TAmbientSounds amb;
    // Given the common beginning of the names and the count, it loads birds0 to birds2.
    amb.Fill((scratch / "birds").string(), 3, 0);
    EXPECT_EQ(amb.TotalSounds, 3);
    amb.Init(100, 100); // 20 ticks, always
    EXPECT_EQ(amb.SoundCounterMax, 20);
    // 100 ms are 20 ticks of 5 ms, so 19 calls stay silent and the 20th plays.
    for (int i = 0; i < 19; ++i)
        amb.Manage();
    EXPECT_EQ(Game.Audio.Channels->CountPlaying(), 0);
    amb.Manage();
    EXPECT_EQ(Game.Audio.Channels->CountPlaying(), 1);
    for (int i = 0; i < 20; ++i)
        amb.Manage();
    EXPECT_EQ(Game.Audio.Channels->CountPlaying(), 2);

    amb.Init(100, 0); // never
    // Ten whole periods at chance 0. The clock stands still, so the two sounds from before keep
    // counting as playing.
    for (int i = 0; i < 200; ++i)
        amb.Manage();
    EXPECT_EQ(Game.Audio.Channels->CountPlaying(), 2);

    amb.Kill();
    EXPECT_EQ(amb.TotalSounds, 3) << "the count stays";
    // 5 ms make a period of one tick, so the very next Manage is due to play while the killed
    // sounds are gone and the count still says 3.
    amb.Init(5, 100);
    EXPECT_NO_THROW(amb.Manage());
}
