// Named sounds and the sound bank: file names, extensions, keys and missing entries.
#include "app/SoundBank.h"
#include "AudioTestSupport.h"
#include "app/GameSound.h"

// Only a dot in the last part of the path counts as an extension: "v1.2/hum" still gets ".wav",
// while "zap.WAV" is left alone and finds "Zap.wav" whatever the case. An empty key means the name
// becomes the key; a given key replaces it, which is why "ZAP" is not found.
TEST_F(AudioTest, SoundBankAddsWavOnlyWhenTheNameHasNoExtension) {
    WriteWav(scratch / "snd" / "click reverse.wav", 50);
    WriteWav(scratch / "snd" / "Bugs/Zap.wav", 50);
    WriteWav(scratch / "snd" / "v1.2" / "hum.wav", 50);
    TSoundBank bank;
    bank.SetPath((scratch / "snd").string());
    EXPECT_EQ(bank.Path.back(), '/');
    bank.Load("click reverse", 0.8f, 1.0f, "", 0);
    bank.Load("bugs/zap.WAV", 1.0f, 0.5f, "zapper", 0);
    bank.Load("v1.2/hum", 1.2f, 1.0f, "ticking", SOUND_LOOP);
    EXPECT_EQ(bank.Count(), 3u);
    EXPECT_FLOAT_EQ(bank.Find("Click Reverse")->pitch, 0.8f);
    EXPECT_FLOAT_EQ(bank.Find("ZAPPER")->volume, 0.5f);
    EXPECT_TRUE(bank.Find("ticking")->Looped());
    EXPECT_FALSE(bank.Contains("ZAP"));
}

TEST_F(AudioTest, SoundBankMissingNamesAndFilesAreFatal) {
    TSoundBank bank;
    bank.SetPath((scratch / "snd").string());
    ::testing::internal::CaptureStderr();
    // Find stops with a fatal report instead of returning null, so callers use its result
    // directly. Contains is the way to ask without that risk.
    EXPECT_THROW(bank.Find("nothing"), FatalReport);
    std::string text = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(text.find("Sound 'NOTHING' was not found in the SoundBank"), std::string::npos) << text;

    ::testing::internal::CaptureStderr();
    EXPECT_THROW(bank.Load("missing", 1.0f, 1.0f, "", 0), FatalReport);
    text = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(text.find("Error loading sample " + bank.Path + "missing.wav"), std::string::npos) << text;
}

// The stem drops the folders and the extension and is upper-cased; a name with neither is only
// upper-cased.
TEST_F(AudioTest, GameSoundNamesItselfAfterTheFileStem) {
    EXPECT_EQ(SoundStem("Data/sound/GameScreen/Level End Explosion.ogg"), "LEVEL END EXPLOSION");
    EXPECT_EQ(SoundStem("buttonMO"), "BUTTONMO");
    WriteWav(scratch / "Typing.wav", 40);
    TGameSoundPtr s = TGameSound::Create((scratch / "Typing.wav").string(), 0);
    EXPECT_EQ(s->name, "TYPING");
    ASSERT_TRUE(s->sound);
    EXPECT_THROW(TGameSound::Create((scratch / "gone.wav").string(), 0), FatalReport);
}
