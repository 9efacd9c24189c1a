// Music, speech, sound switches and outputs of the application object, on the headless mixer.
#include "AudioTestSupport.h"
#include "app/ChannelArray.h"
#include "app/GameSound.h"
#include "app/SoundChannel.h"

namespace {

// Plays generated tones through the headless mixer and judges the result by voices and by the peak
// of the rendered output. Music, speech and single sounds each go through a switch, a volume and a
// voice id held by Game.Audio, and the tests follow those three through play, suspend, resume and
// end. Time passes only when a test advances the headless clock or calls a fade's manage method,
// which counts for one tick of 5 ms. The later tests change the output driver, up to having no
// backend at all, where calls must still return normally.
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
    // Without this the piece would start near silence and the peak check below would fail.
    Game.Audio.MusicFadeIn = 0.0f;
    Game.Audio.MusicSet(ToneSound(2000), "theme", 1);
    // MusicRestart marks a piece that is loaded but not yet started; MusicPlay clears it.
    EXPECT_EQ(Game.Audio.MusicRestart, 1);
    Game.Audio.MusicPlay(1, 0);
    EXPECT_EQ(Game.Audio.MusicRestart, 0);
    EXPECT_EQ(Game.Audio.MusicName, "theme");
    ASSERT_TRUE(ChannelPlaying(Game.Audio.MusicChannel));
    EXPECT_NEAR(Peak(), kLevel, 0.01f);

    EXPECT_TRUE(Game.Audio.MusicOff());
    EXPECT_EQ(Game.Audio.Music, 0);
    EXPECT_TRUE(ChannelSuspended(Game.Audio.MusicChannel));
    // The voice id is kept because a restart would get a new one, which is how the test tells it
    // from a resume.
    plat::VoiceId voice = Game.Audio.MusicChannel;

    EXPECT_TRUE(Game.Audio.MusicOn());
    EXPECT_EQ(Game.Audio.Music, 1);
    EXPECT_EQ(Game.Audio.MusicChannel, voice) << "resumed, not restarted";
    EXPECT_FALSE(ChannelSuspended(Game.Audio.MusicChannel));
}

TEST_F(AudioTest, MusicOffDoesNothingWhileMusicRestartIsSet) {
    Game.Audio.MusicSet(ToneSound(2000), "theme", 1); // loaded, not started
    ASSERT_EQ(Game.Audio.MusicRestart, 1);
    EXPECT_FALSE(Game.Audio.MusicOff());
    EXPECT_EQ(Game.Audio.Music, 1) << "the switch stays on";

    // The pause path relies on it: music switched back on after a pause with nothing started.
    Game.Paused = true;
    Game.Pause();
    EXPECT_EQ(Game.Audio.Music, 1);
}

TEST_F(AudioTest, ToggleMusicWhilePausedChangesNothing) {
    Game.Audio.MusicSet(ToneSound(2000), "theme", 1);
    Game.Audio.MusicPlay(0, 0);
    Game.Paused = true;
    // While paused the call must leave the switch, the voice and the settings file alone. The same
    // call after the pause changes all three.
    Game.Audio.ToggleMusic();
    EXPECT_EQ(Game.Audio.Music, 1);
    EXPECT_FALSE(ChannelSuspended(Game.Audio.MusicChannel));
    EXPECT_FALSE(SettingsWritten()) << "the music switch is not written";

    Game.Paused = false;
    Game.Audio.ToggleMusic();
    EXPECT_EQ(Game.Audio.Music, 0);
    EXPECT_TRUE(ChannelSuspended(Game.Audio.MusicChannel));
    EXPECT_TRUE(SettingsWritten());
}

TEST_F(AudioTest, UnloopedMusicThatHasEndedIsNotRestartedByMusicOn) {
    Game.Audio.MusicSet(ToneSound(100), "jingle", 0);
    Game.Audio.MusicPlay(0, 0);
    // The clock goes 100 ms past the end of the piece, but MusicStopped is not expected until
    // CheckWindow has looked at the channel.
    headless->advance(200);
    Game.CheckWindow(); // notices the end of the piece
    EXPECT_EQ(Game.Audio.MusicStopped, 1);
    Game.Audio.MusicOff();
    // MusicStopped is what holds MusicOn back here; without it a finished jingle would be heard
    // again each time the music is switched on.
    Game.Audio.MusicOn();
    EXPECT_FALSE(ChannelPlaying(Game.Audio.MusicChannel));
    EXPECT_EQ(mixer().voiceCount(), 0);
}

TEST_F(AudioTest, LoopedMusicKeepsPlayingPastItsEnd) {
    Game.Audio.MusicSet(ToneSound(100), "loop", 1);
    Game.Audio.MusicPlay(0, 0);
    // 450 ms is four and a half rounds of the 100 ms piece.
    headless->advance(450);
    Game.CheckWindow();
    EXPECT_EQ(Game.Audio.MusicStopped, 0);
    EXPECT_TRUE(ChannelPlaying(Game.Audio.MusicChannel));
}

TEST_F(AudioTest, MusicOnWithNoPieceLoadsNothing) {
    // Music switched off from the start and never given a piece: switching it on must
    // not try to decode a file called "none".
    Game.Audio.Music = 0;
    Game.Audio.MusicNone();
    EXPECT_NO_THROW(Game.Audio.MusicOn());
    EXPECT_EQ(Game.Audio.Music, 1);
    EXPECT_EQ(mixer().voiceCount(), 0);
}

TEST_F(AudioTest, MusicLoadedWhileSwitchedOffStartsWhenSwitchedOn) {
    WriteWav(scratch / "music" / "theme.wav", 500);
    Game.MusicPath = (scratch / "music").string() + "/";
    Game.Audio.Music = 0;
    Game.Audio.MusicLoad("theme.wav", 1);
    // With the music off this starts nothing and leaves MusicRestart at 1. MusicOn relies on that
    // to load the remembered file and start it.
    Game.Audio.MusicPlay(1, 0);
    EXPECT_FALSE(Game.Audio.MusicSample) << "only the file name is remembered";
    EXPECT_EQ(Game.Audio.MusicRestart, 1);
    Game.Audio.MusicOn();
    EXPECT_TRUE(ChannelPlaying(Game.Audio.MusicChannel));
    EXPECT_EQ(Game.Audio.MusicRestart, 0);
}

TEST_F(AudioTest, MusicFadesInAndOutLinearly) {
    Game.Audio.MusicFadeIn = 50.0f; // 10 ticks
    Game.Audio.MusicSet(ToneSound(5000), "theme", 1);
    Game.Audio.MusicPlay(1, 0);
    EXPECT_LT(Peak(), 0.1f * kLevel) << "starts near silence";
    for (int i = 0; i < 5; ++i)
        Game.Audio.MusicFadeInManage();
    // Five of the ten ticks are done, so the gain is about one half.
    EXPECT_NEAR(Peak(), 0.5f * kLevel, 0.05f);
    // Five calls would finish the fade; the other five check that the gain stays at full and
    // doesn't run past it.
    for (int i = 0; i < 10; ++i)
        Game.Audio.MusicFadeInManage();
    EXPECT_NEAR(Peak(), kLevel, 0.01f);

    Game.Audio.MusicFadeOutSet(1000); // 200 ticks
    for (int i = 0; i < 100; ++i)
        Game.Audio.MusicFadeOutManage();
    EXPECT_NEAR(Peak(), 0.5f * kLevel, 0.01f);
    for (int i = 0; i < 100; ++i)
        Game.Audio.MusicFadeOutManage();
    EXPECT_NEAR(Peak(), 0.0f, 0.001f);
    EXPECT_TRUE(ChannelPlaying(Game.Audio.MusicChannel)) << "keeps playing at gain 0";
}

TEST_F(AudioTest, FadeInDelayHoldsTheFadeBack) {
    Game.Audio.MusicFadeIn = 50.0f;
    Game.Audio.MusicSet(ToneSound(5000), "theme", 1);
    Game.Audio.MusicPlay(1, 0);
    float start = Game.Audio.MusicFadeInCounter;
    // Each call takes 1 off the delay, 2.5 to 1.5 to 0.5, and the counter stands still meanwhile.
    // The third call brings it to -0.5, which is set to 0, and takes the first step of the fade.
    Game.Audio.MusicFadeInDelay = 2.5f;
    Game.Audio.MusicFadeInManage();
    Game.Audio.MusicFadeInManage();
    EXPECT_FLOAT_EQ(Game.Audio.MusicFadeInCounter, start) << "delay 2.5 -> 0.5";
    Game.Audio.MusicFadeInManage(); // drops below 0: the fade goes on in the same tick
    EXPECT_FLOAT_EQ(Game.Audio.MusicFadeInDelay, 0.0f);
    EXPECT_FLOAT_EQ(Game.Audio.MusicFadeInCounter, start - 1.0f);
}

TEST_F(AudioTest, GainsAreClampedBeforeTheMixer) {
    Game.Audio.MusicFadeIn = 0.0f;
    Game.Audio.MusicVolume = 100;
    Game.Audio.MusicSet(ToneSound(2000), "loud", 1);
    Game.Audio.MusicPlay(0, 200); // 200 % of the music volume
    // The getter reports the product unclamped, 100 * 200 / 100 = 200; the limit applies where the
    // gain reaches the mixer.
    EXPECT_EQ(Game.Audio.GetMusicVolume(), 200);
    EXPECT_NEAR(Peak(), kLevel, 0.01f) << "no overdrive";

    // The setters do clamp what they store, to 0 at the bottom and 100 at the top, and so does the
    // relative change below.
    Game.Audio.MusicSetVolume(150, false);
    EXPECT_EQ(Game.Audio.MusicVolume, 100);
    Game.Audio.SoundSetVolume(-20, false);
    EXPECT_EQ(Game.Audio.SoundVolume, 0);
    Game.Audio.SpeechChangeVolume(+30);
    EXPECT_EQ(Game.Audio.SpeechVolume, 100);
}

TEST_F(AudioTest, SpeechPlayInterruptsOnlyWhenAsked) {
    TGameSound first = MakeSound(1000);
    TGameSound second = MakeSound(1000);
    Game.Audio.SpeechPlay(&first, false);
    plat::VoiceId voice = Game.Audio.SpeechChannel;
    ASSERT_TRUE(ChannelPlaying(voice));

    Game.Audio.SpeechPlay(&second, false);
    EXPECT_EQ(Game.Audio.SpeechChannel, voice) << "interrupt 0 leaves the current speech";

    Game.Audio.SpeechPlay(&second, true);
    EXPECT_NE(Game.Audio.SpeechChannel, voice) << "interrupt 1 replaces it";
    EXPECT_FALSE(ChannelPlaying(voice));
    EXPECT_TRUE(ChannelPlaying(Game.Audio.SpeechChannel));
    EXPECT_EQ(Game.Audio.SpeechStopped, 0);

    // The second speech lasts 1000 ms, so it is over by now, and a request that may not interrupt
    // is free to start.
    headless->advance(1100);
    plat::VoiceId ended = Game.Audio.SpeechChannel;
    Game.Audio.SpeechPlay(&first, false);
    EXPECT_NE(Game.Audio.SpeechChannel, ended) << "after the speech ended a new one starts";
}

TEST_F(AudioTest, SpeechOffSuspendsAndSpeechOnResumesUnlessEnded) {
    TGameSound words = MakeSound(1000);
    Game.Audio.SpeechPlay(&words, false);
    EXPECT_TRUE(Game.Audio.SpeechOff());
    EXPECT_TRUE(ChannelSuspended(Game.Audio.SpeechChannel));
    // Even a request to interrupt must not touch the suspended voice while speech is off, or
    // SpeechOn would have nothing to resume.
    Game.Audio.SpeechPlay(&words, true);
    EXPECT_TRUE(ChannelSuspended(Game.Audio.SpeechChannel)) << "no speech while switched off";
    EXPECT_TRUE(Game.Audio.SpeechOn());
    EXPECT_FALSE(ChannelSuspended(Game.Audio.SpeechChannel));
    // Speech is already on, so the second call reports that it changed nothing.
    EXPECT_FALSE(Game.Audio.SpeechOn());

    // Set by hand to stand for a speech that has ended, without having to wait for it.
    Game.Audio.SpeechStopped = true;
    Game.Audio.SpeechOff();
    Game.Audio.SpeechOn();
    EXPECT_TRUE(ChannelSuspended(Game.Audio.SpeechChannel)) << "ended speech is not resumed";
}

TEST_F(AudioTest, SoundSwitchGatesEverySoundPath) {
    TGameSound click = MakeSound(200);
    Game.Audio.SoundOff();
    plat::VoiceId ch = 0;
    Game.Audio.GameSoundPlay(ch, &click, 0.0f);
    Game.Audio.SoundPlay(click.sound);
    Game.Audio.SoundPlaySameChannel(ch, click.sound);
    // Three different ways to play a sound were tried, and each must check the switch for itself.
    EXPECT_EQ(mixer().voiceCount(), 0);

    Game.Audio.SoundOn();
    Game.Audio.GameSoundPlay(ch, &click, 0.0f);
    EXPECT_TRUE(ChannelPlaying(ch));
    Game.Audio.SoundPlay(click.sound);
    EXPECT_EQ(mixer().voiceCount(), 2);
}

TEST_F(AudioTest, GameSoundPlayUsesVolumePitchAndBalance) {
    Game.Audio.SoundVolume = 50;
    TGameSound s = MakeSound(1000, 0.5f, 2.0f);
    plat::VoiceId ch = 0;
    Game.Audio.GameSoundPlay(ch, &s, 0.0f);
    // Volume 50 % times the sound's own 0.5 gives 0.25 of the full level.
    EXPECT_NEAR(Peak(), 0.25f * kLevel, 0.01f);
    headless->advance(600);
    EXPECT_FALSE(ChannelPlaying(ch)) << "pitch 2.0 plays a second of sound in half a second";

    Game.Audio.SoundVolume = 100;
    TGameSound right = MakeSound(1000);
    Game.Audio.GameSoundPlay(ch, &right, 1.0f);
    // 64 stereo frames, with left and right samples alternating, so buf[0] is the first left
    // sample and buf[1] the first right one.
    std::vector<std::int16_t> buf(64 * 2);
    mixer().render(buf.data(), 64);
    EXPECT_EQ(buf[0], 0) << "left side silent";
    EXPECT_GT(buf[1], 15000) << "right side full";
}

TEST_F(AudioTest, SoundStartedHalfwayThroughAFadeOutPlaysAtHalfVolume) {
    Game.Audio.ChannelsCreate(16);
    Game.GameFade.Init(300.0f, {.Out = true, .AllowAnim = true}); // 60 ticks
    for (int i = 0; i < 30; ++i)
        Game.GameFade.Manage();
    // 30 of 60 ticks bring a fade-out's ratio from 1 down to 0.5. A sound started now takes that
    // ratio into its volume, so it doesn't stand out against a fading screen.
    ASSERT_NEAR(Game.GameFade.Ratio, 0.5f, 1e-5f);
    TGameSound s = MakeSound(1000);
    TGameChannel* used = Game.Audio.Channels->PlayGameSound(s, nullptr, 1.0f, 0.0f);
    ASSERT_NE(used, nullptr);
    EXPECT_NEAR(Peak(), 0.5f * kLevel, 0.01f);
}

TEST_F(AudioTest, EscapeSoundPlaysOnItsOwnChannel) {
    WriteWav(scratch / "sound" / "buttonclick.wav", 300);
    Game.SoundPath = (scratch / "sound").string() + "/";
    // The name is given without folder or extension, and the sound keeps it in capitals.
    Game.Audio.SetEscapeSound("buttonclick");
    ASSERT_NE(Game.Audio.EscapeSound, nullptr);
    EXPECT_EQ(Game.Audio.EscapeSound->name, "BUTTONCLICK");
    Game.Audio.EscapeSoundPlay();
    EXPECT_TRUE(ChannelPlaying(Game.Audio.EscapeChannel));
    // The clock has not moved since the 300 ms sound began, so it's Kill that silences it and not
    // its end.
    Game.Kill();
    EXPECT_EQ(mixer().voiceCount(), 0);
}

TEST_F(AudioTest, StopChannelsStopsMusicAndSpeech) {
    TGameSound words = MakeSound(1000);
    Game.Audio.MusicSet(ToneSound(1000), "theme", 1);
    Game.Audio.MusicPlay(0, 0);
    Game.Audio.SpeechPlay(&words, false);
    Game.Audio.StopChannels();
    EXPECT_FALSE(ChannelPlaying(Game.Audio.MusicChannel));
    EXPECT_FALSE(ChannelPlaying(Game.Audio.SpeechChannel));
    EXPECT_EQ(mixer().voiceCount(), 0);
}

TEST_F(AudioTest, ChangeSoundDriverKeepsTheNameOrFallsBackToNone) {
    struct Case {
        const char* name;
        const char* expected;
    };
    // Known names are accepted in any of the spellings listed and kept as given, even in lower
    // case; an unknown one becomes None.
    for (Case c : {Case{"Caudamix", "Caudamix"}, Case{"DirectSound", "DirectSound"},
                   Case{"OpenAL Generic Software", "OpenAL Generic Software"},
                   Case{"openal generic software", "openal generic software"}, Case{"None", "None"},
                   Case{"Speakers of Doom", "None"}}) {
        Game.Audio.ChangeSoundDriver(c.name, false);
        EXPECT_EQ(Game.Audio.SoundDriver, c.expected) << c.name;
    }
    EXPECT_FALSE(ChangeMarked()) << "save 0 writes no change marker";
    Game.Audio.ChangeSoundDriver("Caudamix", true);
    EXPECT_TRUE(ChangeMarked());
}

TEST_F(AudioTest, SoundDriverHotkeyCyclesTheOutputs) {
    // The hotkey belongs to the framework's own keys, so ReadKeys would skip it if these were
    // ignored.
    Game.IgnoreFrameworkKeys = false;
    HotkeySoundDriver = 72;
    struct Case {
        const char* from;
        const char* to;
    };
    // The three outputs form a ring. None lies outside it: the key leads out of None but not back
    // in.
    for (Case c : {Case{"Caudamix", "DirectSound"}, Case{"DirectSound", "OpenAL Generic Software"},
                   Case{"OpenAL Generic Software", "Caudamix"}, Case{"None", "Caudamix"}}) {
        Game.Audio.SoundDriver = c.from;
        InputKeyDown(72);
        Game.ReadKeys();
        EXPECT_EQ(Game.Audio.SoundDriver, c.to) << "from " << c.from;
    }
}

TEST_F(AudioTest, WithTheOutputNoneEverythingIsSilentAndNothingPlays) {
    Game.Audio.ChangeSoundDriver("None", false);
    ASSERT_TRUE(mixer().silent());
    Game.Audio.ChannelsCreate(16);
    TGameSound s = MakeSound(1000);
    Game.Audio.MusicSet(ToneSound(1000), "theme", 0);
    Game.Audio.MusicPlay(1, 0);
    Game.Audio.SpeechPlay(&s, true);
    Game.Audio.EscapeSoundPlay();
    // 40 requests on 16 channels must each get a channel back, so callers need no special case for
    // silence. Nothing really plays, so the channels don't run out.
    for (int i = 0; i < 40; ++i)
        EXPECT_NE(Game.Audio.Channels->PlayGameSound(s, nullptr, 1.0f, 0.0f), nullptr);
    EXPECT_EQ(Game.Audio.Channels->CountPlaying(), 0);
    EXPECT_FALSE(ChannelPlaying(Game.Audio.MusicChannel));
    EXPECT_FALSE(ChannelPlaying(Game.Audio.SpeechChannel));
    Game.Audio.MusicOff();
    Game.Audio.MusicOn();
    Game.CheckWindow();
    EXPECT_EQ(Peak(), 0.0f);
}

TEST_F(AudioTest, WithoutAnyBackendSoundCallsAreHarmless) {
    plat::setBackend(nullptr);
    TGameSound s = MakeSound(100);
    plat::VoiceId ch = 0;
    Game.Audio.ChannelsCreate(4);
    Game.Audio.GameSoundPlay(ch, &s, 0.0f);
    Game.Audio.MusicSet(s.sound, "x", 1);
    Game.Audio.MusicPlay(1, 0);
    Game.Audio.ChangeSoundDriver("Caudamix", false);
    // The name is a known one, but without a backend there is no output to open, so None is
    // stored.
    EXPECT_EQ(Game.Audio.SoundDriver, "None");
    EXPECT_EQ(Game.Audio.Channels->CountPlaying(), 0);
    Game.Audio.ChannelsKill();
}

TEST_F(AudioTest, ANewSoundOnABusyChannelDucksOrReplacesTheOldOne) {
    plat::SoundPtr tone = ToneSound(1000);
    plat::VoiceId ch = 0;
    Game.Audio.SoundPlayReturnChannel(ch, tone, 1.0f);
    plat::VoiceId first = ch;
    Game.Audio.SoundPlayReturnChannel(ch, tone, 1.0f);
    EXPECT_NE(ch, first) << "a new channel comes back";
    EXPECT_TRUE(ChannelPlaying(first)) << "the old sound goes on, quietly";
    // The old sound drops to a tenth and the new one plays in full: 0.1 + 1.0 = 1.1 times the
    // level. At about 0.54 the sum is still below the mixer's limit, so clipping doesn't hide it.
    EXPECT_NEAR(Peak(), 1.1f * kLevel, 0.01f);

    plat::VoiceId second = ch;
    Game.Audio.SoundPlaySameChannel(ch, tone);
    EXPECT_FALSE(ChannelPlaying(second)) << "the same channel now plays the new sound";
    EXPECT_TRUE(ChannelPlaying(ch));
    // What remains is the first, quiet sound and the newest; the second was replaced.
    EXPECT_EQ(mixer().voiceCount(), 2);
}
