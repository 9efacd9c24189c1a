#pragma once
// What the pieces ask of the rest of the game that is not part of the board model:
// the effects, scores, bonus items, power-ups and sounds of the board, and a few
// questions to level play that the board host does not answer yet. Each field is a
// function; an empty one is not called and its neutral answer is used instead.
#include <functional>
#include <memory>
#include <string>

#include "app/GameImage.h"

class TGem;
using TGemPtr = std::shared_ptr<TGem>;

// The pieces' hooks into effects, scoring, bonus items, power-ups, sounds and level play.
struct TGemHooks {
    // --- level play (the game screen's sequences and the player) ---
    std::function<bool()> TimeUpRunning;      // unset: idle
    std::function<bool()> NoMoreMovesRunning; // unset: idle
    std::function<bool()> FreshStartRunning;  // unset: idle
    std::function<bool()> PlayerAlive;        // unset: alive
    std::function<void()> CoinMissed;         // the player missed a coin
    std::function<void()> MagicFreed;         // a medical item released its magic
    std::function<int()> PowsUnlocked;        // power-ups unlocked by the player (unset: 0)
    // The power-up type of an unlocked slot (unset: the slot number itself).
    std::function<int(int slot)> UnlockedPowerupType;
    std::function<int()> ShadowSetting; // the game's shadow setting, 0..100 (unset: 0)
    std::function<bool()> GravityOff;   // unset: gravity on
    // The game screen's no-more-moves row drop: the row falling next and its delay.
    std::function<int&()> NoMoreRow;
    std::function<float&()> NoMoreDelayCounter;

    // --- visual effects ---
    std::function<void(TGem&)> BugBurst;                                       // a bug's burst
    std::function<void(TGem&, int big, float pushX, float pushY)> PieceDebris; // debris, shards, flash
    std::function<void(TGem&)> DestroyDebris; // debris without push, flash of size 4
    std::function<void(float x, float y, int count)> DustPuff;
    std::function<void()> LevelEndBurst; // the level-end particle burst
    std::function<void(TGem&)> AttachGlint;

    // --- power-up and bonus effects ---
    std::function<void(TGem&)> LaunchGunkBlob; // a gunk blob flies to the piece's cell
    std::function<TGemPtr(TGem&)> FindBugToShock;
    std::function<void(TGem& from, TGem& to, int ms)> LaunchShockBolt;
    std::function<void(float x, float y, int medicalValue)> SendPowerupCharge;

    // --- bonus items ---
    std::function<void()> ManageBonusAnimCounters;
    std::function<bool()> BonusGlint;              // the bonus table's glint flag (unset: off)
    std::function<TGameImagePtr()> CoinImage;      // the coin's spin strip
    std::function<void(TGem&)> DrawBonus;          // items 29 to 37 from their bonus images
    std::function<void(int grantNumber)> CoinLost; // the grant counter counts a lost coin

    // --- matching, drawing and sounds of the board ---
    std::function<void(int gx, int gy, float y)> ShowMatchScore; // a special piece's score
    std::function<void()> ProcessUnlocks; // the locked cells reached by chain reactions
    std::function<void()> DrawLocks;
    std::function<void(const std::string& name)> PlaySound;
};

extern TGemHooks GemHooks;
