/*
 * Counts down a period and, as each one ends, rolls a chance and may play one sound of the set,
 * picked at random, through the game's channels. Init sets period and chance, AddSound and Fill
 * build the set, and Manage does the countdown by Delta at each call.
 */
#include "app/AmbientSounds.h"

#include "app/ChannelArray.h"
#include "app/Framework.h"
#include "app/Game.h"

void TAmbientSounds::AddSound(const TGameSoundPtr& sound) {
    // The caller keeps to the limit; a sound beyond it is not kept rather than written past the table.
    if (TotalSounds >= MAX_SOUNDS) return;
    Sounds[std::size_t(TotalSounds)] = sound;
    ++TotalSounds;
}

void TAmbientSounds::Fill(const std::string& stem, int count, int flags) {
    for (int i = 0; i < count; ++i)
        AddSound(TGameSound::Create(stem + std::to_string(i), flags));
}

void TAmbientSounds::Init(int ms, int chance) {
    SoundCounterMax = int(Game.CalcAnimLength(ms));
    SoundCounter = float(SoundCounterMax);
    Chance = chance;
}

void TAmbientSounds::Kill() {
    for (TGameSoundPtr& s : Sounds)
        s.reset();
}

void TAmbientSounds::Manage() {
    SoundCounter -= Delta;
    if (SoundCounter > 0.0f) return;
    // Adding the period keeps the overshoot: from -0.5 with 100 ticks, the next starts at 99.5.
    SoundCounter += float(SoundCounterMax);
    if (UniformRandInt(1, 100) > Chance) return;
    if (TotalSounds <= 0 || !Game.Audio.Channels) return;
    TGameSoundPtr& s = Sounds[std::size_t(UniformRandInt(0, TotalSounds - 1))];
    if (s) Game.Audio.Channels->PlayGameSound(*s, nullptr, 1.0f, 0.0f);
}
