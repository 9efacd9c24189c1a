// The board's sounds on its own channel pool: names found in the sound bank, the
// triggers of a tick played once, volumes in slow motion, pitches, and the landing channel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "BoardTestSupport.h"
#include "GemFixture.h"
#include "app/AudioTestSupport.h"
#include "app/ChannelArray.h"
#include "app/SoundBank.h"
#include "board/BoardInput.h"
#include "support/DataFolders.h"
#include "support/ResourcesSupport.h"

namespace {

// Every name the board finds in the sound bank.
const char* const kBoardSoundNames[] = {"click",
                                        "click reverse",
                                        "Failed Slide Mode",
                                        "Invalid Click",
                                        "InvalidZadovav",
                                        "swap",
                                        "failed swap",
                                        "match1",
                                        "match2",
                                        "match3",
                                        "gunk explosion",
                                        "hard gunk explosion",
                                        "RazovuruExplode",
                                        "RodovadiExplode",
                                        "ZadovavExplode",
                                        "VadovirazaExplode",
                                        "ZadovavJoin",
                                        "VadovirazaSplat",
                                        "locked click",
                                        "unlock",
                                        "hint",
                                        "Level End Explosion",
                                        "shape landing",
                                        "Powerup Wasted",
                                        "Coin Hit",
                                        "Adsec Released",
                                        "Adsec Hit",
                                        "Medical Particle Hit",
                                        "destroy item",
                                        "medical bag",
                                        "bonus appears",
                                        "bonus appears2",
                                        "Coin Lost",
                                        "slow down",
                                        "speed up",
                                        "no more moves pop",
                                        "Powerup Charged"};

// The sounds of the data set built beside the tests.
std::filesystem::path BuiltSoundFolder() {
    return testsupport::BuildDir() / "Data" / "sound";
}

// One length for all the tones, so a test can tell from the elapsed mixer time alone whether a
// sound is still playing. At pitch 1 a tone lasts exactly this long.
constexpr double kToneMs = 1000.0;
// Level() divides by this, so a tone played at full volume reads as 1.0 and a peak of 8000 reads
// as 0.5.
constexpr std::int16_t kLevel = 16000;

// The uniform source hands out scripted values (else 0) and records the bounds asked for.
using Picks = testsupport::TTestRandom::TPick;
constexpr testsupport::TTestRandom::TWhenEmpty RecordingPicks{Picks::Lowest, Picks::Highest, Picks::Zero};

// The tests share one flow: LoadBank fills a bank and lets the board take its sounds, a trigger
// field is set, ProcessSoundTriggers plays it, and the result is read from effects.sounds (what
// the listener was told), the board's channels and the mixer.
struct SoundsTest : gems_test::GemFixture {
    boardtest::TempFolder folder;
    // The bank in the resources the board's host answers with (NewBank), none before.
    std::optional<testsupport::TSoundBankInPlace> own;
    // Points into `own`, so it is valid only until `own` is reset; NewBank sets it again.
    TSoundBank* bank = nullptr;
    testsupport::TTestRandom uniform{RecordingPicks};

    void SetUp() override {
        GemFixture::SetUp();
        // Keeps the range of each float draw in floatBounds, which the pitch test reads to see how
        // often, and between which limits, the board drew.
        uniform.keepFloatBounds = true;
        SetBoardRandom(&uniform);
        // Sound on at volume 100 leaves the output unscaled, so Level() can be compared directly
        // with the volume a sound was played at.
        Game.Audio.Sound = 1;
        Game.Audio.SoundVolume = 100;
        // The mixer belongs to the backend, not to the fixture, so voices left over from earlier
        // would otherwise be counted in voiceCount().
        mixer().stopAll();
    }
    void TearDown() override {
        // The order matters: the board gives up its sounds while the bank they came from still
        // exists, then the bank leaves, then remaining voices are stopped, and the base fixture
        // goes last.
        Grid.KillSounds();
        own.reset();
        mixer().stopAll();
        GemFixture::TearDown();
    }

    static plat::Mixer& mixer() { return plat::backend().mixer(); }

    // A new empty bank in the place of the board's (the one before it leaves).
    TSoundBank& NewBank() {
        own.reset();
        own.emplace(*host.resources);
        // Building the holder does not yet change what the host answers with; the bank takes its
        // place here.
        own->Install();
        bank = &own->Bank();
        return *bank;
    }

    // A bank holding a one-second tone under every board name except `missing`, and the
    // board's sounds taken from it.
    void LoadBank(const std::string& missing = "") {
        NewBank().SetPath(folder.folder());
        // Counts the files written, giving s0, s1 and so on. The board's name goes to Load
        // separately, so names with spaces never become file names.
        int i = 0;
        for (const char* name : kBoardSoundNames) {
            if (name == missing) continue;
            const std::string file = "s" + std::to_string(i++);
            WriteWav(std::filesystem::path(folder.folder()) / (file + ".wav"), kToneMs, kLevel);
            bank->Load(file, 1.0f, 1.0f, name, 0);
        }
        // Must come after the loading, because the board looks its names up here. A name left out
        // through `missing` makes this call report.
        Grid.SetSounds();
    }
    // A new tick: every sound so far has ended, the triggers and the listener are cleared.
    void NextTick() {
        // Three tone lengths also outlast a tone slowed by a low pitch: at 0.9 it takes about 1111
        // ms of the 3000. The count of match passes is not reset here, so it carries over from
        // tick to tick.
        mixer().advance(kToneMs * 3);
        Grid.ClearSoundTriggers();
        effects.sounds.clear();
    }
    int Count(const std::string& name) const {
        return int(std::count(effects.sounds.begin(), effects.sounds.end(), name));
    }
    // The loudest output sample over the next few milliseconds, as a fraction of the tone's level.
    static float Level() {
        // Room for 64 stereo frames, two samples each; the peak is taken over both sides.
        std::vector<std::int16_t> buf(128);
        mixer().render(buf.data(), 64);
        // Held as int, with each sample widened before abs, because the magnitude of -32768 does
        // not fit in 16 bits.
        int peak = 0;
        for (std::int16_t v : buf)
            peak = std::max(peak, std::abs(int(v)));
        return float(peak) / float(kLevel);
    }
};

// --- finding the sounds ---

TEST_F(SoundsTest, TheBuiltDataSetHoldsEveryBoardSound) {
    const std::filesystem::path root = BuiltSoundFolder();
    // The sounds come from a separate build step, so a missing folder skips the test instead of
    // failing it.
    if (!std::filesystem::is_directory(root))
        GTEST_SKIP() << "the sounds are built with the data set: " << root;
    boardtest::ReportGuard guard;
    NewBank().SetPath(root.string());
    // As the loader fills the bank: every file under its upper-cased stem.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        if (entry.is_regular_file())
            bank->Load(std::filesystem::relative(entry.path(), root).string(), 1.0f, 1.0f, "", 0);
    EXPECT_NO_THROW(Grid.SetSounds()) << guard.LastMessage();
    // Names each missing sound separately, where SetSounds stops at the first one it reports. The
    // mixed-case names match the upper-cased stems because the lookup ignores case.
    for (const char* name : kBoardSoundNames)
        EXPECT_TRUE(bank->Contains(name)) << name;
    EXPECT_TRUE(Grid.LandSound && Grid.LandSound->sound);
}

TEST_F(SoundsTest, ANameMissingFromTheBankIsReportedWhenTheBoardTakesItsSounds) {
    // Has to exist before the load: it turns a fatal report into a FatalReport exception and keeps
    // its text.
    boardtest::ReportGuard guard;
    EXPECT_THROW(LoadBank("shape landing"), boardtest::FatalReport);
    EXPECT_EQ(guard.LastMessage(), "Sound 'SHAPE LANDING' was not found in the SoundBank");
}

TEST_F(SoundsTest, WithoutSoundsLoadedTheBoardIsSilentButStillTellsItsListener) {
    boardtest::ReportGuard guard;
    NewBank();
    Grid.SetSounds();
    EXPECT_FALSE(guard.Reported()) << "an empty bank: nothing was loaded yet";
    own.reset();
    // Resources with no bank at all, a different case from the empty bank above; SetSounds has to
    // cope with both.
    testsupport::TSoundBankInPlace none{*host.resources, nullptr};
    none.Install();
    Grid.SetSounds();
    ASSERT_TRUE(Grid.Channels);
    // The channel pool is made even when there are no sounds to play on it, and landings are still
    // given channel 1.
    EXPECT_EQ(Grid.Channels->Count(), 16);
    EXPECT_EQ(Grid.LandChannel, Grid.Channels->ChannelByIndex(1));
    // Five triggers in one tick. The order expected below is the one ProcessSoundTriggers works
    // through, not the order of assignment; the landing and the click follow because they are
    // played by direct calls.
    Grid.IceRemoved = Grid.GeneralMatch = Grid.DestroyItem = Grid.Unlocked = Grid.PowerupCharged = 1;
    Grid.ProcessSoundTriggers();
    Grid.PlayLandSound();
    Grid.PlayBoardSound("click");
    EXPECT_EQ(mixer().voiceCount(), 0);
    const std::vector<std::string> want = {"gunk explosion",  "destroy item",  "match1", "unlock",
                                           "Powerup Charged", "shape landing", "click"};
    EXPECT_EQ(effects.sounds, want);
}

// --- once per tick, and the match sound of each pass ---

TEST_F(SoundsTest, TenPiecesExplodingInOneTickPlayTheMatchSoundOnce) {
    LoadBank();
    Board({"aaaaa", "bbbbb", "cdcdc"});
    Grid.FillCellArray();
    // Drops whatever setting up the board may have triggered, so that the sound heard below comes
    // from the matches.
    Grid.ClearSoundTriggers();
    Grid.CheckMatches();
    Grid.ProcessMatches();
    int exploding = 0;
    Grid.GemList.ForEach([&](const TGemPtr& g) { exploding += g->IsExploding(); });
    // The two rows of five match and the third row does not, so ten pieces each raise the same
    // trigger. It is a flag, which is why a single sound results.
    ASSERT_EQ(exploding, 10);
    Grid.ProcessSoundTriggers();
    EXPECT_EQ(effects.sounds, std::vector<std::string>{"match1"});
    EXPECT_EQ(Grid.Channels->CountPlaying(), 1);
    EXPECT_EQ(host.hintsCleared, 1);
}

TEST_F(SoundsTest, LaterPassesPlayMatch3UntilTheMoveSettles) {
    LoadBank();
    Board({"ab", "cd"});
    Grid.FillCellArray();
    // Each pass with a match moves on to the next sound and stays at the third, so passes four and
    // five repeat match3.
    for (const char* want : {"match1", "match2", "match3", "match3", "match3"}) {
        NextTick();
        Grid.GeneralMatch = 1;
        Grid.ProcessSoundTriggers();
        EXPECT_EQ(effects.sounds, std::vector<std::string>{want});
        EXPECT_EQ(Grid.Channels->CountPlaying(), 1) << want;
    }
    // The pieces come to rest: the move is settled and the next one starts again.
    Grid.BlockInput = 1;
    Grid.Manage();
    EXPECT_EQ(Grid.BlockInput, 0);
    NextTick();
    Grid.GeneralMatch = 1;
    Grid.ProcessSoundTriggers();
    EXPECT_EQ(effects.sounds, std::vector<std::string>{"match1"});
}

// --- volumes and pitches ---

TEST_F(SoundsTest, SlowMotionSoftensTheBurstSounds) {
    LoadBank();
    struct Case {
        // A pointer to member lets a table row choose which trigger field of the board the loop
        // sets.
        int TGameGrid::*trigger;
        const char* name;
        float normal, slow;
    };
    // The first three rows are softened in slow motion, each by its own factor; the last three
    // keep full volume and guard against softening everything.
    const Case cases[] = {
        {&TGameGrid::DestroyItem, "destroy item", 1.0f, 0.8f},
        {&TGameGrid::MagicPlaying, "medical bag", 1.0f, 0.65f},
        {&TGameGrid::Unlocked, "unlock", 1.0f, 0.5f},
        {&TGameGrid::GeneralMatch, "match1", 1.0f, 1.0f},
        {&TGameGrid::Bonus1Created, "bonus appears", 1.0f, 1.0f},
        {&TGameGrid::CoinLost, "Coin Lost", 1.0f, 1.0f},
    };
    for (const Case& c : cases)
        for (bool slow : {false, true}) {
            // Ends the previous run's tone; otherwise two channels would be playing and Level()
            // would measure their sum.
            NextTick();
            host.slowMotion = slow;
            // Without this the match row's second run would count as a later pass and play match2.
            Grid.CurrentMatchSound = 1;
            Grid.*c.trigger = 1;
            Grid.ProcessSoundTriggers();
            const float want = slow ? c.slow : c.normal;
            // Asserted, not just expected, because the checks after it read the current channel
            // and make sense only if this sound is the one playing.
            ASSERT_EQ(effects.sounds, std::vector<std::string>{c.name});
            ASSERT_EQ(Grid.Channels->CountPlaying(), 1) << c.name;
            EXPECT_FLOAT_EQ(Grid.Channels->Current->OriginalVolume, want) << c.name << " slow " << slow;
            // Checks the output itself as well as the stored volume: "unlock" in slow motion
            // should peak near 8000 of 16000, give or take 160.
            EXPECT_NEAR(Level(), want, 0.01f) << c.name << " slow " << slow << ": the mixer's level";
        }
}

TEST_F(SoundsTest, GunkDestroyAndUnlockSoundsSpreadTheirPitch) {
    LoadBank();
    // Only the two gunk sounds start from this pitch: 1.3 - 0.05 gives 1.25 and 1.3 + 0.1 gives
    // 1.4. Destroy and unlock start from 1.0, so 0.07 gives 1.07 and -0.1 gives 0.9.
    Grid.MatchPitch = 1.3f;
    // Well above the three layers at which gunk sounds also ask for the profile's hint.
    Grid.IceTotal = 10;
    struct Case {
        int TGameGrid::*trigger;
        TGameSoundPtr TGameGrid::*sound;
        float drawn, pitch;
    };
    const Case cases[] = {
        {&TGameGrid::IceRemoved, &TGameGrid::MatchIceSound, -0.05f, 1.25f},
        {&TGameGrid::DoubleIceRemoved, &TGameGrid::MatchDoubleIceSound, 0.1f, 1.4f},
        {&TGameGrid::DestroyItem, &TGameGrid::DestroyItemSound, 0.07f, 1.07f},
        {&TGameGrid::Unlocked, &TGameGrid::UnlockSound, -0.1f, 0.9f},
    };
    for (const Case& c : cases) {
        NextTick();
        uniform.floatBounds.clear();
        uniform.floats = {c.drawn};
        Grid.*c.trigger = 1;
        Grid.ProcessSoundTriggers();
        // One draw per sound; a second would find the script empty and get 0.
        ASSERT_EQ(uniform.floatBounds.size(), 1u);
        EXPECT_FLOAT_EQ(uniform.floatBounds[0].first, -0.1f);
        EXPECT_FLOAT_EQ(uniform.floatBounds[0].second, 0.1f);
        EXPECT_FLOAT_EQ((Grid.*c.sound)->pitch, c.pitch);
    }
    // The rate reaches the mixer: at pitch 0.9 the one-second tone lasts about 1.11 s.
    TGameChannel* unlock = Grid.Channels->Current;
    // Relies on the unlock row being last in the table. 1000 / 0.9 is about 1111 ms, so the tone
    // is still playing at 1080 and over at 1140.
    mixer().advance(1080);
    EXPECT_TRUE(unlock->Playing());
    mixer().advance(60);
    EXPECT_FALSE(unlock->Playing());
    // The match sound keeps its own pitch and draws nothing.
    NextTick();
    uniform.floatBounds.clear();
    Grid.GeneralMatch = 1;
    Grid.ProcessSoundTriggers();
    EXPECT_TRUE(uniform.floatBounds.empty());
    EXPECT_FLOAT_EQ(Grid.Match1Sound->pitch, 1.0f);
}

// --- gunk and the profile's hint ---

TEST_F(SoundsTest, TheLastGunkLayersShowTheProfilesHint) {
    LoadBank();
    struct Case {
        int iceTotal;
        int TGameGrid::*trigger;
        bool hint;
    };
    // The limit lies between 4 and 3 layers left, for single and double gunk alike, and 0 still
    // shows the hint.
    const Case cases[] = {
        {4, &TGameGrid::IceRemoved, false},      {3, &TGameGrid::IceRemoved, true},
        {0, &TGameGrid::IceRemoved, true},       {4, &TGameGrid::DoubleIceRemoved, false},
        {3, &TGameGrid::DoubleIceRemoved, true},
    };
    for (const Case& c : cases) {
        NextTick();
        host.profileHints.clear();
        // Reset for each row, so the 1 expected below belongs to this trigger alone. Hints are
        // cleared whether or not the profile's hint is then shown.
        host.hintsCleared = 0;
        Grid.IceTotal = c.iceTotal;
        Grid.*c.trigger = 1;
        Grid.ProcessSoundTriggers();
        EXPECT_EQ(host.hintsCleared, 1) << c.iceTotal;
        EXPECT_EQ(Grid.Channels->CountPlaying(), 1) << c.iceTotal;
        if (c.hint)
            EXPECT_EQ(host.profileHints, (std::vector<std::pair<int, int>>{{16, 1}})) << c.iceTotal;
        else
            EXPECT_TRUE(host.profileHints.empty()) << c.iceTotal;
    }
    // No other sound asks for the hint.
    NextTick();
    host.profileHints.clear();
    // A layer count within the limit is not enough by itself; a gunk trigger is needed too.
    Grid.IceTotal = 0;
    Grid.GeneralMatch = Grid.DestroyItem = Grid.Unlocked = 1;
    Grid.ProcessSoundTriggers();
    EXPECT_TRUE(host.profileHints.empty());
}

// --- channels ---

TEST_F(SoundsTest, LandingsPlayOnTheFirstChannelOnlyOnceItIsFree) {
    LoadBank();
    // Column 0 lands after two cells, column 1 after three: two landings in different ticks.
    Board({"ab", "oo", "oo", "co", "dd"});
    Grid.FillCellArray();
    Grid.CalcTopRowY();
    // With no new pieces coming in, the two hanging ones are the only landings.
    Grid.MakeNewGems = 0;
    Grid.FallCounter = 0.0f;
    // The limit of 400 steps keeps a piece that never lands from hanging the test. The loop does
    // not advance the mixer, so the first landing's tone is still playing at the second.
    for (int t = 0; t < 400 && !(At(0, 2) && At(1, 3)); ++t)
        Grid.DropGems();
    ASSERT_TRUE(At(0, 2) && At(1, 3)) << "both pieces landed";
    // A landing that finds its channel busy is dropped, not queued, and the listener is not told
    // of it either.
    EXPECT_EQ(Count("shape landing"), 1) << "the second landing came while the first still played";
    EXPECT_TRUE(Grid.LandChannel->Playing());
    EXPECT_EQ(Grid.LandChannel, Grid.Channels->ChannelByIndex(1));
    EXPECT_EQ(Grid.Channels->CountPlaying(), 1);

    // Other sounds take the pool's other channels; the next landing waits for the first channel.
    Grid.PlayBoardSound("swap");
    EXPECT_NE(Grid.Channels->Current, Grid.LandChannel);
    // Just past the tone's length, which frees the landing channel.
    mixer().advance(kToneMs + 10);
    Grid.PlayLandSound();
    EXPECT_EQ(Count("shape landing"), 2);
    EXPECT_TRUE(Grid.LandChannel->Playing());
}

TEST_F(SoundsTest, PieceSoundsUseTheBoardPoolAndTheChargeUsesTheGamePool) {
    LoadBank();
    // The charge sound plays on the game's own pool, which has to exist before the trigger is
    // processed.
    Game.Audio.ChannelsCreate(16);
    Board({"V"});
    Grid.FillCellArray();
    // The piece plays its sound at once, without waiting for ProcessSoundTriggers.
    At(0, 0)->ExplodeToIce();
    EXPECT_EQ(effects.sounds, std::vector<std::string>{"VadovirazaSplat"});
    EXPECT_EQ(Grid.Channels->CountPlaying(), 1);
    EXPECT_FLOAT_EQ(Grid.Channels->Current->OriginalVolume, 1.0f);

    NextTick();
    Grid.PowerupCharged = 1;
    Grid.ProcessSoundTriggers();
    EXPECT_EQ(effects.sounds, std::vector<std::string>{"Powerup Charged"});
    EXPECT_EQ(Game.Audio.Channels->CountPlaying(), 1);
    EXPECT_EQ(Grid.Channels->CountPlaying(), 0);
    // The game's pool goes first, so the voice counts below concern the board's sounds.
    Game.Audio.ChannelsKill();

    // Killing the board stops its sounds and lets go of its pool.
    Grid.PlayBoardSound("hint");
    // Shows that something is playing, without which the zero after Kill would prove nothing.
    EXPECT_GT(mixer().voiceCount(), 0);
    Grid.Kill();
    EXPECT_FALSE(Grid.Channels);
    // This pointed into the pool, so it has to be cleared together with it.
    EXPECT_EQ(Grid.LandChannel, nullptr);
    EXPECT_EQ(mixer().voiceCount(), 0);
    EXPECT_FALSE(Grid.HintSound);
}

} // namespace
