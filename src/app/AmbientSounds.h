#pragma once
// Plays one of a set of sounds now and then, by chance, through the sound pool.
#include <array>
#include <string>

#include "app/GameSound.h"

class TAmbientSounds {
  public:
    static constexpr int MAX_SOUNDS = 20;

    int Chance = 0;            // percent per period
    float SoundCounter = 0.0f; // ticks left in this period
    int SoundCounterMax = 0;   // ticks per period
    std::array<TGameSoundPtr, MAX_SOUNDS> Sounds{};
    int TotalSounds = 0;

    void AddSound(const TGameSoundPtr& sound);
    // Adds `count` sounds loaded from stem + "0", stem + "1", ...
    void Fill(const std::string& stem, int count, int flags);
    void Init(int ms, int chance);
    void Kill();
    void Manage();
};
