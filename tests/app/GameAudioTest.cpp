// Music, speech, sound switches and outputs of the application object, on the headless mixer.
#include "AudioTestSupport.h"
#include "app/ChannelArray.h"
#include "app/GameSound.h"
#include "app/SoundChannel.h"

namespace {

constexpr float kLevel = 16000.0f / 32767.0f; // full-gain peak of ToneSound

TGameSound MakeSound(double ms, float volume = 1.0f, float pitch = 1.0f) {
    TGameSound s;
    s.name = "TONE";
    s.sound = ToneSound(ms);
    s.volume = volume;
    s.pitch = pitch;
    return s;
}

} // namespace

TEST_F(AudioTest, MusicPlaysSuspendsAndResumesWhereItStopped) {
    Game.MusicFadeIn = 0.0f;
    Game.MusicSet(ToneSound(2000), "theme", 1);
    EXPECT_EQ(Game.MusicRestart, 1);
    Game.MusicPlay(1, 0);
    EXPECT_EQ(Game.MusicRestart, 0);
    EXPECT_EQ(Game.MusicName, "theme");
    ASSERT_TRUE(ChannelPlaying(Game.MusicChannel));
    EXPECT_NEAR(Peak(), kLevel, 0.01f);

    EXPECT_EQ(Game.MusicOff(), 1);
    EXPECT_EQ(Game.Music, 0);
    EXPECT_TRUE(ChannelSuspended(Game.MusicChannel));
    plat::VoiceId voice = Game.MusicChannel;

    EXPECT_EQ(Game.MusicOn(), 1);
    EXPECT_EQ(Game.Music, 1);
    EXPECT_EQ(Game.MusicChannel, voice) << "resumed, not restarted";
    EXPECT_FALSE(ChannelSuspended(Game.MusicChannel));
}

TEST_F(AudioTest, MusicOffDoesNothingWhileMusicRestartIsSet) {
    Game.MusicSet(ToneSound(2000), "theme", 1); // loaded, not started
    ASSERT_EQ(Game.MusicRestart, 1);
    EXPECT_EQ(Game.MusicOff(), 0);
    EXPECT_EQ(Game.Music, 1) << "the switch stays on";

    // The pause path relies on it: music switched back on after a pause with nothing started.
    Game.Paused = 1;
    Game.Pause();
    EXPECT_EQ(Game.Music, 1);
}

TEST_F(AudioTest, ToggleMusicWhilePausedChangesNothing) {
    Game.MusicSet(ToneSound(2000), "theme", 1);
    Game.MusicPlay(0, 0);
    Game.Paused = 1;
    Game.ToggleMusic();
    EXPECT_EQ(Game.Music, 1);
    EXPECT_FALSE(ChannelSuspended(Game.MusicChannel));
    EXPECT_FALSE(SettingsWritten()) << "the music switch is not written";

    Game.Paused = 0;
    Game.ToggleMusic();
    EXPECT_EQ(Game.Music, 0);
    EXPECT_TRUE(ChannelSuspended(Game.MusicChannel));
    EXPECT_TRUE(SettingsWritten());
}

TEST_F(AudioTest, UnloopedMusicThatHasEndedIsNotRestartedByMusicOn) {
    Game.MusicSet(ToneSound(100), "jingle", 0);
    Game.MusicPlay(0, 0);
    headless->advance(200);
    Game.CheckWindow(); // notices the end of the piece
    EXPECT_EQ(Game.MusicStopped, 1);
    Game.MusicOff();
    Game.MusicOn();
    EXPECT_FALSE(ChannelPlaying(Game.MusicChannel));
    EXPECT_EQ(mixer().voiceCount(), 0);
}

TEST_F(AudioTest, LoopedMusicKeepsPlayingPastItsEnd) {
    Game.MusicSet(ToneSound(100), "loop", 1);
    Game.MusicPlay(0, 0);
    headless->advance(450);
    Game.CheckWindow();
    EXPECT_EQ(Game.MusicStopped, 0);
    EXPECT_TRUE(ChannelPlaying(Game.MusicChannel));
}

TEST_F(AudioTest, MusicOnWithNoPieceLoadsNothing) {
    // Music switched off from the start and never given a piece: switching it on must
    // not try to decode a file called "none".
    Game.Music = 0;
    Game.MusicNone();
    EXPECT_NO_THROW(Game.MusicOn());
    EXPECT_EQ(Game.Music, 1);
    EXPECT_EQ(mixer().voiceCount(), 0);
}

TEST_F(AudioTest, MusicLoadedWhileSwitchedOffStartsWhenSwitchedOn) {
    WriteWav(scratch / "music" / "theme.wav", 500);
    Game.MusicPath = (scratch / "music").string() + "/";
    Game.Music = 0;
    Game.MusicLoad("theme.wav", 1);
    Game.MusicPlay(1, 0);
    EXPECT_FALSE(Game.MusicSample) << "only the file name is remembered";
    EXPECT_EQ(Game.MusicRestart, 1);
    Game.MusicOn();
    EXPECT_TRUE(ChannelPlaying(Game.MusicChannel));
    EXPECT_EQ(Game.MusicRestart, 0);
}

TEST_F(AudioTest, MusicFadesInAndOutLinearly) {
    Game.MusicFadeIn = 50.0f; // 10 ticks
    Game.MusicSet(ToneSound(5000), "theme", 1);
    Game.MusicPlay(1, 0);
    EXPECT_LT(Peak(), 0.1f * kLevel) << "starts near silence";
    for (int i = 0; i < 5; ++i)
        Game.MusicFadeInManage();
    EXPECT_NEAR(Peak(), 0.5f * kLevel, 0.05f);
    for (int i = 0; i < 10; ++i)
        Game.MusicFadeInManage();
    EXPECT_NEAR(Peak(), kLevel, 0.01f);

    Game.MusicFadeOutSet(1000); // 200 ticks
    for (int i = 0; i < 100; ++i)
        Game.MusicFadeOutManage();
    EXPECT_NEAR(Peak(), 0.5f * kLevel, 0.01f);
    for (int i = 0; i < 100; ++i)
        Game.MusicFadeOutManage();
    EXPECT_NEAR(Peak(), 0.0f, 0.001f);
    EXPECT_TRUE(ChannelPlaying(Game.MusicChannel)) << "keeps playing at gain 0";
}

TEST_F(AudioTest, FadeInDelayHoldsTheFadeBack) {
    Game.MusicFadeIn = 50.0f;
    Game.MusicSet(ToneSound(5000), "theme", 1);
    Game.MusicPlay(1, 0);
    float start = Game.MusicFadeInCounter;
    Game.MusicFadeInDelay = 2.5f;
    Game.MusicFadeInManage();
    Game.MusicFadeInManage();
    EXPECT_FLOAT_EQ(Game.MusicFadeInCounter, start) << "delay 2.5 -> 0.5";
    Game.MusicFadeInManage(); // drops below 0: the fade goes on in the same tick
    EXPECT_FLOAT_EQ(Game.MusicFadeInDelay, 0.0f);
    EXPECT_FLOAT_EQ(Game.MusicFadeInCounter, start - 1.0f);
}

TEST_F(AudioTest, GainsAreClampedBeforeTheMixer) {
    Game.MusicFadeIn = 0.0f;
    Game.MusicVolume = 100;
    Game.MusicSet(ToneSound(2000), "loud", 1);
    Game.MusicPlay(0, 200); // 200 % of the music volume
    EXPECT_EQ(Game.GetMusicVolume(), 200);
    EXPECT_NEAR(Peak(), kLevel, 0.01f) << "no overdrive";

    Game.MusicSetVolume(150, 0);
    EXPECT_EQ(Game.MusicVolume, 100);
    Game.SoundSetVolume(-20, 0);
    EXPECT_EQ(Game.SoundVolume, 0);
    Game.SpeechChangeVolume(+30);
    EXPECT_EQ(Game.SpeechVolume, 100);
}

TEST_F(AudioTest, SpeechPlayInterruptsOnlyWhenAsked) {
    TGameSound first = MakeSound(1000);
    TGameSound second = MakeSound(1000);
    Game.SpeechPlay(&first, 0);
    plat::VoiceId voice = Game.SpeechChannel;
    ASSERT_TRUE(ChannelPlaying(voice));

    Game.SpeechPlay(&second, 0);
    EXPECT_EQ(Game.SpeechChannel, voice) << "interrupt 0 leaves the current speech";

    Game.SpeechPlay(&second, 1);
    EXPECT_NE(Game.SpeechChannel, voice) << "interrupt 1 replaces it";
    EXPECT_FALSE(ChannelPlaying(voice));
    EXPECT_TRUE(ChannelPlaying(Game.SpeechChannel));
    EXPECT_EQ(Game.SpeechStopped, 0);

    headless->advance(1100);
    plat::VoiceId ended = Game.SpeechChannel;
    Game.SpeechPlay(&first, 0);
    EXPECT_NE(Game.SpeechChannel, ended) << "after the speech ended a new one starts";
}

TEST_F(AudioTest, SpeechOffSuspendsAndSpeechOnResumesUnlessEnded) {
    TGameSound words = MakeSound(1000);
    Game.SpeechPlay(&words, 0);
    EXPECT_EQ(Game.SpeechOff(), 1);
    EXPECT_TRUE(ChannelSuspended(Game.SpeechChannel));
    Game.SpeechPlay(&words, 1);
    EXPECT_TRUE(ChannelSuspended(Game.SpeechChannel)) << "no speech while switched off";
    EXPECT_EQ(Game.SpeechOn(), 1);
    EXPECT_FALSE(ChannelSuspended(Game.SpeechChannel));
    EXPECT_EQ(Game.SpeechOn(), 0);

    Game.SpeechStopped = 1;
    Game.SpeechOff();
    Game.SpeechOn();
    EXPECT_TRUE(ChannelSuspended(Game.SpeechChannel)) << "ended speech is not resumed";
}

TEST_F(AudioTest, SoundSwitchGatesEverySoundPath) {
    TGameSound click = MakeSound(200);
    Game.SoundOff();
    plat::VoiceId ch = 0;
    Game.GameSoundPlay(ch, &click, 0.0f);
    Game.SoundPlay(click.sound);
    Game.SoundPlaySameChannel(ch, click.sound);
    EXPECT_EQ(mixer().voiceCount(), 0);

    Game.SoundOn();
    Game.GameSoundPlay(ch, &click, 0.0f);
    EXPECT_TRUE(ChannelPlaying(ch));
    Game.SoundPlay(click.sound);
    EXPECT_EQ(mixer().voiceCount(), 2);
}

TEST_F(AudioTest, GameSoundPlayUsesVolumePitchAndBalance) {
    Game.SoundVolume = 50;
    TGameSound s = MakeSound(1000, 0.5f, 2.0f);
    plat::VoiceId ch = 0;
    Game.GameSoundPlay(ch, &s, 0.0f);
    EXPECT_NEAR(Peak(), 0.25f * kLevel, 0.01f);
    headless->advance(600);
    EXPECT_FALSE(ChannelPlaying(ch)) << "pitch 2.0 plays a second of sound in half a second";

    Game.SoundVolume = 100;
    TGameSound right = MakeSound(1000);
    Game.GameSoundPlay(ch, &right, 1.0f);
    std::vector<std::int16_t> buf(64 * 2);
    mixer().render(buf.data(), 64);
    EXPECT_EQ(buf[0], 0) << "left side silent";
    EXPECT_GT(buf[1], 15000) << "right side full";
}

TEST_F(AudioTest, SoundStartedHalfwayThroughAFadeOutPlaysAtHalfVolume) {
    Game.ChannelsCreate(16);
    Game.GameFade.Init(300.0f, 1, 0, 1, 0, nullptr); // 60 ticks
    for (int i = 0; i < 30; ++i)
        Game.GameFade.Manage();
    ASSERT_NEAR(Game.GameFade.Ratio, 0.5f, 1e-5f);
    TGameSound s = MakeSound(1000);
    TGameChannel* used = Game.Channels->PlayGameSound(s, nullptr, 1.0f, 0.0f);
    ASSERT_NE(used, nullptr);
    EXPECT_NEAR(Peak(), 0.5f * kLevel, 0.01f);
}

TEST_F(AudioTest, EscapeSoundPlaysOnItsOwnChannel) {
    WriteWav(scratch / "sound" / "buttonclick.wav", 300);
    Game.SoundPath = (scratch / "sound").string() + "/";
    Game.SetEscapeSound("buttonclick");
    ASSERT_NE(Game.EscapeSound, nullptr);
    EXPECT_EQ(Game.EscapeSound->name, "BUTTONCLICK");
    Game.EscapeSoundPlay();
    EXPECT_TRUE(ChannelPlaying(Game.EscapeChannel));
    Game.Kill();
    EXPECT_EQ(mixer().voiceCount(), 0);
}

TEST_F(AudioTest, StopChannelsStopsMusicAndSpeech) {
    TGameSound words = MakeSound(1000);
    Game.MusicSet(ToneSound(1000), "theme", 1);
    Game.MusicPlay(0, 0);
    Game.SpeechPlay(&words, 0);
    Game.StopChannels();
    EXPECT_FALSE(ChannelPlaying(Game.MusicChannel));
    EXPECT_FALSE(ChannelPlaying(Game.SpeechChannel));
    EXPECT_EQ(mixer().voiceCount(), 0);
}

TEST_F(AudioTest, ChangeSoundDriverKeepsTheNameOrFallsBackToNone) {
    struct Case {
        const char* name;
        const char* expected;
    };
    for (Case c : {Case{"Caudamix", "Caudamix"}, Case{"DirectSound", "DirectSound"},
                   Case{"OpenAL Generic Software", "OpenAL Generic Software"},
                   Case{"openal generic software", "openal generic software"}, Case{"None", "None"},
                   Case{"Speakers of Doom", "None"}}) {
        Game.ChangeSoundDriver(c.name, 0);
        EXPECT_EQ(Game.SoundDriver, c.expected) << c.name;
    }
    EXPECT_FALSE(ChangeMarked()) << "save 0 writes no change marker";
    Game.ChangeSoundDriver("Caudamix", 1);
    EXPECT_TRUE(ChangeMarked());
}

TEST_F(AudioTest, SoundDriverHotkeyCyclesTheOutputs) {
    Game.IgnoreFrameworkKeys = 0;
    HotkeySoundDriver = 72;
    struct Case {
        const char* from;
        const char* to;
    };
    for (Case c : {Case{"Caudamix", "DirectSound"}, Case{"DirectSound", "OpenAL Generic Software"},
                   Case{"OpenAL Generic Software", "Caudamix"}, Case{"None", "Caudamix"}}) {
        Game.SoundDriver = c.from;
        InputKeyDown(72);
        Game.ReadKeys();
        EXPECT_EQ(Game.SoundDriver, c.to) << "from " << c.from;
    }
}

TEST_F(AudioTest, WithTheOutputNoneEverythingIsSilentAndNothingPlays) {
    Game.ChangeSoundDriver("None", 0);
    ASSERT_TRUE(mixer().silent());
    Game.ChannelsCreate(16);
    TGameSound s = MakeSound(1000);
    Game.MusicSet(ToneSound(1000), "theme", 0);
    Game.MusicPlay(1, 0);
    Game.SpeechPlay(&s, 1);
    Game.EscapeSoundPlay();
    for (int i = 0; i < 40; ++i)
        EXPECT_NE(Game.Channels->PlayGameSound(s, nullptr, 1.0f, 0.0f), nullptr);
    EXPECT_EQ(Game.Channels->CountPlaying(), 0);
    EXPECT_FALSE(ChannelPlaying(Game.MusicChannel));
    EXPECT_FALSE(ChannelPlaying(Game.SpeechChannel));
    Game.MusicOff();
    Game.MusicOn();
    Game.CheckWindow();
    EXPECT_EQ(Peak(), 0.0f);
}

TEST_F(AudioTest, WithoutAnyBackendSoundCallsAreHarmless) {
    plat::setBackend(nullptr);
    TGameSound s = MakeSound(100);
    plat::VoiceId ch = 0;
    Game.ChannelsCreate(4);
    Game.GameSoundPlay(ch, &s, 0.0f);
    Game.MusicSet(s.sound, "x", 1);
    Game.MusicPlay(1, 0);
    Game.ChangeSoundDriver("Caudamix", 0);
    EXPECT_EQ(Game.SoundDriver, "None");
    EXPECT_EQ(Game.Channels->CountPlaying(), 0);
    Game.ChannelsKill();
}

TEST_F(AudioTest, ANewSoundOnABusyChannelDucksOrReplacesTheOldOne) {
    plat::SoundPtr tone = ToneSound(1000);
    plat::VoiceId ch = 0;
    Game.SoundPlayReturnChannel(ch, tone, 1.0f);
    plat::VoiceId first = ch;
    Game.SoundPlayReturnChannel(ch, tone, 1.0f);
    EXPECT_NE(ch, first) << "a new channel comes back";
    EXPECT_TRUE(ChannelPlaying(first)) << "the old sound goes on, quietly";
    EXPECT_NEAR(Peak(), 1.1f * kLevel, 0.01f);

    plat::VoiceId second = ch;
    Game.SoundPlaySameChannel(ch, tone);
    EXPECT_FALSE(ChannelPlaying(second)) << "the same channel now plays the new sound";
    EXPECT_TRUE(ChannelPlaying(ch));
    EXPECT_EQ(mixer().voiceCount(), 2);
}
