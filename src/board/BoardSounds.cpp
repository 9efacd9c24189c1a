// The board's sounds: found by name once, played on the board's own pool of channels,
// and the triggers the rules set during a tick, each played once at its end.
#include <algorithm>
#include <string>
#include <tuple>
#include <utility>

#include "app/ChannelArray.h"
#include "app/Game.h"
#include "app/Resources.h"
#include "app/Utility.h"
#include "board/BoardEffects.h"
#include "board/BoardHost.h"
#include "board/GameGrid.h"

namespace {

constexpr int BoardChannels = 16;
// Once the gunk is nearly gone the profile explains what is left to do.
constexpr int NearlyCleanHint = 16;
constexpr int NearlyCleanIce = 3;
constexpr float PitchSpread = 0.1f;
// In slow motion the sounds that come in bursts are softer.
constexpr float SlowDestroyVolume = 0.8f, SlowMagicVolume = 0.65f, SlowUnlockVolume = 0.5f;

struct TNamedSound {
    TGameSoundPtr TGameGrid::*Field;
    const char* Name;
};

const TNamedSound kSounds[] = {
    {&TGameGrid::ClickSound, "click"},
    {&TGameGrid::ClickReverseSound, "click reverse"},
    {&TGameGrid::FailedSlideSound, "Failed Slide Mode"},
    {&TGameGrid::InvalidSound, "Invalid Click"},
    {&TGameGrid::InvalidZadovavSound, "InvalidZadovav"},
    {&TGameGrid::SwapSound, "swap"},
    {&TGameGrid::FailedSound, "failed swap"},
    {&TGameGrid::Match1Sound, "match1"},
    {&TGameGrid::Match2Sound, "match2"},
    {&TGameGrid::Match3Sound, "match3"},
    {&TGameGrid::MatchIceSound, "gunk explosion"},
    {&TGameGrid::MatchDoubleIceSound, "hard gunk explosion"},
    {&TGameGrid::YellowBugMatchSound, "RazovuruExplode"},
    {&TGameGrid::BlueBugMatchSound, "RodovadiExplode"},
    {&TGameGrid::PinkBugMatchSound, "ZadovavExplode"},
    {&TGameGrid::GreenBugMatchSound, "VadovirazaExplode"},
    {&TGameGrid::PinkBugJoinSound, "ZadovavJoin"},
    {&TGameGrid::GreenBugSplatSound, "VadovirazaSplat"},
    {&TGameGrid::LockedSound, "locked click"},
    {&TGameGrid::UnlockSound, "unlock"},
    {&TGameGrid::HintSound, "hint"},
    {&TGameGrid::ExplodeSound, "Level End Explosion"},
    {&TGameGrid::LandSound, "shape landing"},
    {&TGameGrid::WastedPowerupSound, "Powerup Wasted"},
    {&TGameGrid::CoinHitSound, "Coin Hit"},
    {&TGameGrid::AdsecReleaseSound, "Adsec Released"},
    {&TGameGrid::AdsecHitSound, "Adsec Hit"},
    {&TGameGrid::MedicalParticleHitSound, "Medical Particle Hit"},
    {&TGameGrid::DestroyItemSound, "destroy item"},
    {&TGameGrid::MagicSound, "medical bag"},
    {&TGameGrid::GP1AppearsSound, "bonus appears"},
    {&TGameGrid::GP2AppearsSound, "bonus appears2"},
    {&TGameGrid::CoinLostSound, "Coin Lost"},
    {&TGameGrid::SlowDownSound, "slow down"},
    {&TGameGrid::SpeedUpSound, "speed up"},
    {&TGameGrid::RowPopSound, "no more moves pop"},
    {&TGameGrid::PowerupChargedSound, "Powerup Charged"},
};

const TNamedSound* Named(const std::string& name) {
    const std::string key = UpperAscii(name);
    for (const TNamedSound& s : kSounds)
        if (UpperAscii(s.Name) == key) return &s;
    return nullptr;
}

bool SlowMotion() {
    return BoardHost().SlowMotionActive();
}

void ClearHint() {
    BoardHost().ClearHint();
}

// A pitch spread around `centre`. Drawn whether or not a sound is loaded, so that a
// seeded game takes the same course with and without sound.
float SpreadPitch(float centre) {
    return centre + BoardRandom().UniformFloat(-PitchSpread, PitchSpread);
}

// Plays `sound` on `pool` (on `channel`, or the pool's next free one). The listener
// hears the name even when nothing is loaded.
TGameChannel* PlayOn(TChannelArray* pool, const TGameSoundPtr& sound, const char* name, float volume,
                     TGameChannel* channel = nullptr) {
    BoardEffects().SoundPlayed(name);
    if (pool == nullptr || !sound) return nullptr;
    return pool->PlayGameSound(*sound, channel, volume, 0.0f);
}

// The played sound keeps the pitch until its next play, like its volume factor.
void PlayPitched(TChannelArray* pool, const TGameSoundPtr& sound, const char* name, float pitch,
                 float volume) {
    if (sound) sound->pitch = pitch;
    PlayOn(pool, sound, name, volume);
}

} // namespace

void TGameGrid::SetSounds() {
    if (!Channels) Channels = TChannelArray::Create(BoardChannels);
    LandChannel = Channels->ChannelByIndex(1);
    // A name missing from a loaded bank is reported here, as the bank reports it; without
    // sounds loaded (tests of the rules, headless sessions) the board stays silent.
    const TSoundBank* bank = BoardHost().Resources().SoundBank.get();
    const bool loaded = bank != nullptr && bank->Count() > 0;
    for (const TNamedSound& s : kSounds)
        this->*s.Field = loaded ? bank->Find(s.Name) : nullptr;
}

void TGameGrid::KillSounds() {
    if (Channels) Channels->Kill();
    Channels.reset();
    LandChannel = nullptr;
    TorchChannel = nullptr;
    for (const TNamedSound& s : kSounds)
        (this->*s.Field).reset();
}

void TGameGrid::PlayBoardSound(const std::string& name) {
    const TNamedSound* s = Named(name);
    if (s == nullptr) {
        // The bonus items' and power-ups' own sounds are found in the bank when played.
        PlayOn(Channels.get(), BoardHost().Resources().SoundOrNull(name), name.c_str(), 1.0f);
        return;
    }
    PlayOn(Channels.get(), this->*s->Field, s->Name, 1.0f);
}

void TGameGrid::StartTorchLoop() {
    StopTorchLoop();
    TorchChannel =
        PlayOn(Channels.get(), BoardHost().Resources().SoundOrNull("blowtorch loop"), "blowtorch loop", 1.0f);
    if (TorchChannel != nullptr) TorchChannel->Reserved = 1;
}

void TGameGrid::StopTorchLoop() {
    if (TorchChannel == nullptr) return;
    plat::VoiceId voice = TorchChannel->Channel; // the pool keeps its channel
    ChannelStop(voice);
    TorchChannel->Reserved = 0;
    TorchChannel = nullptr;
}

void TGameGrid::PlayLandSound() {
    if (LandChannel != nullptr && LandChannel->Playing()) return;
    PlayOn(Channels.get(), LandSound, "shape landing", 1.0f, LandChannel);
}

void TGameGrid::ManageSound() {
    if (MedicalParticleSoundCounter > 0)
        MedicalParticleSoundCounter = std::max(0, int(float(MedicalParticleSoundCounter) - Delta));
}

void TGameGrid::ClearSoundTriggers() {
    for (int* t : {&DestroyItem, &GeneralMatch, &YellowBugMatch, &GreenBugMatch, &PinkBugMatch,
                   &BlueBugExplode, &MagicPlaying, &IceRemoved, &DoubleIceRemoved, &Unlocked, &JoinOccured,
                   &CoinLost, &BiteOccurred, &Bonus1Created, &Bonus2Created, &PowerupCharged})
        *t = 0;
}

// However many pieces set a trigger during the tick, its sound plays once.
void TGameGrid::ProcessSoundTriggers() {
    if (IceRemoved) PlayIceRemovedSound();
    if (DoubleIceRemoved) PlayDoubleIceRemovedSound();
    PlayMatchSound();
    if (MagicPlaying) PlayMagicSound();
    if (Unlocked) PlayUnlockSound();
    TChannelArray* pool = Channels.get();
    if (JoinOccured) PlayOn(pool, PinkBugJoinSound, "ZadovavJoin", 1.0f);
    if (CoinLost) PlayOn(pool, CoinLostSound, "Coin Lost", 1.0f);
    if (BiteOccurred) BoardHost().PlayBiteSound();
    if (Bonus1Created) PlayOn(pool, GP1AppearsSound, "bonus appears", 1.0f);
    if (Bonus2Created) PlayOn(pool, GP2AppearsSound, "bonus appears2", 1.0f);
    if (PowerupCharged) PlayOn(Game.Audio.Channels.get(), PowerupChargedSound, "Powerup Charged", 1.0f);
}

namespace {
// A gunk layer went: the hint ends, the layer's sound plays, and near the end of the
// gunk the profile's hint says so.
void GunkRemoved(TGameGrid& grid, const TGameSoundPtr& sound, const char* name) {
    ClearHint();
    PlayPitched(grid.Channels.get(), sound, name, SpreadPitch(grid.MatchPitch), 1.0f);
    if (grid.IceTotal <= NearlyCleanIce) BoardHost().ShowProfileHint(NearlyCleanHint, 1);
}
} // namespace

void TGameGrid::PlayIceRemovedSound() {
    GunkRemoved(*this, MatchIceSound, "gunk explosion");
}

void TGameGrid::PlayDoubleIceRemovedSound() {
    GunkRemoved(*this, MatchDoubleIceSound, "hard gunk explosion");
}

void TGameGrid::PlayMatchSound() {
    TChannelArray* pool = Channels.get();
    if (DestroyItem)
        PlayPitched(pool, DestroyItemSound, "destroy item", SpreadPitch(1.0f),
                    SlowMotion() ? SlowDestroyVolume : 1.0f);
    if (GeneralMatch) {
        ClearHint();
        const std::pair<const TGameSoundPtr*, const char*> passes[] = {
            {&Match1Sound, "match1"}, {&Match2Sound, "match2"}, {&Match3Sound, "match3"}};
        const auto& [sound, name] = passes[std::clamp(CurrentMatchSound, 1, 3) - 1];
        PlayOn(pool, *sound, name, 1.0f);
        CurrentMatchSound = std::min(3, CurrentMatchSound + 1);
    }
    const std::tuple<int, const TGameSoundPtr*, const char*> bugs[] = {
        {YellowBugMatch, &YellowBugMatchSound, "RazovuruExplode"},
        {BlueBugExplode, &BlueBugMatchSound, "RodovadiExplode"},
        {PinkBugMatch, &PinkBugMatchSound, "ZadovavExplode"},
        {GreenBugMatch, &GreenBugMatchSound, "VadovirazaExplode"}};
    for (const auto& [set, sound, name] : bugs)
        if (set) {
            ClearHint();
            PlayOn(pool, *sound, name, 1.0f);
        }
}

void TGameGrid::PlayMagicSound() {
    PlayOn(Channels.get(), MagicSound, "medical bag", SlowMotion() ? SlowMagicVolume : 1.0f);
}

void TGameGrid::PlayUnlockSound() {
    PlayPitched(Channels.get(), UnlockSound, "unlock", SpreadPitch(1.0f),
                SlowMotion() ? SlowUnlockVolume : 1.0f);
}
