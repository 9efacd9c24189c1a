#pragma once
// The bonus items' table (coin, bombs, fresh start, candy bag, mega pill, medical grant):
// each type's picture strip, sound and idle animation, and the pulse and glint that all
// bonus pieces share; and the grant counters that keep count of a medical grant's coins.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "app/GameImage.h"
#include "app/GameSound.h"

class TGem;
class TGameGrid;
class TResources;
class TSoundBank;

class TBonus {
  public:
    std::string Filename; // under "GameScreen/Bonuses/"
    int Frames = 1;       // 48 by 48 frames of the strip
    TGameImagePtr GameImage;
    int IdleLength = 0; // ms, 0 none
    int IdleLengthConverted = 0;
    float IdleCounter = 0.0f;
    TGameSoundPtr Sound;

    // The sound is found in `sounds`; none without a bank.
    static std::unique_ptr<TBonus> Create(const std::string& file, const std::string& sound, int frames,
                                          int idleLength, const TSoundBank* sounds);
    // The descriptions of types 28 to 37 into `Bonuses` (pictures not loaded), their
    // sounds from the resources' bank.
    static void FillArray(const TResources& resources);
    static void InitBonusAnimLengths();
    // Reads every strip, calling `step` after each (the loading bar's step).
    // Queues the pictures that Load loads, in its order, for decoding ahead on the
    // loading's workers.
    static void DecodePicturesAhead();
    static void Load(const TResources& resources, const std::function<void()>& step);
    static void ManageAnimCounters();
    static void SetBonusScale();
    // At each level start and refill: the pulse, the glint and the idle counters restart.
    static void StartCounters();

    // The strip of a bonus type (null for other types or before loading).
    static TGameImagePtr Image(int type);
    // The drawing scale every bonus piece pulses with (0.92 to 1.08).
    static float Scale();
    // 1 on the ticks on which unlocked bonus pieces glint.
    static bool GlintNow();
    // The sound-bank name of a bonus type's sound ("" for none and for other types).
    static const char* SoundName(int type);
    // Draws a bonus piece 29 to 37 from its bonus picture, pulsing unless locked.
    static void DrawPiece(TGem& gem);

    static std::array<std::unique_ptr<TBonus>, 38> Bonuses;
};

// The coins one medical grant threw onto the board.
class TGrantCounter {
  public:
    int GrantNumber = 0, CoinsTarget = 0, CoinsCollected = 0, CoinsLost = 0;

    // The board's counter of that grant, or null.
    static TGrantCounter* FindCounter(TGameGrid& board, int grantNumber);
    // A coin of that grant ran out of life.
    static void CoinLost(TGameGrid& board, int grantNumber);
    // A coin of the grant was picked up; the last of them pays the grant bonus.
    void IncCoinsCollected(TGameGrid& board);
    void IncCoinsLost(TGameGrid& board);
    // Takes this counter out of the board's list (it is gone afterwards).
    void RemoveFromList(TGameGrid& board);
    // The grant bonus the player's cash rises by.
    static constexpr int GrantCash = 250;
};
