#pragma once
// The effects the pieces set off: bursts, debris, dust, glints, score popups, big texts
// and the power-up effects. The board's own effects serve unless another set is
// installed (tests install one that counts).
#include <memory>
#include <string>

class TGem;
class TGameGrid;
using TGemPtr = std::shared_ptr<TGem>;

class IBoardEffects {
  public:
    virtual ~IBoardEffects() = default;

    virtual void BugBurst(TGem&) {}
    // Debris, shards and a flash; `big` for a piece blown up by a run.
    virtual void PieceDebris(TGem&, bool /*big*/, float /*pushX*/, float /*pushY*/) {}
    // Debris without push and a flash of size 4.
    virtual void DestroyDebris(TGem&) {}
    virtual void DustPuff(float, float, int /*count*/) {}
    // The level end's particle burst.
    virtual void LevelEndBurst(TGameGrid&) {}
    // The glint of a bonus piece, attached to it.
    virtual void AttachGlint(TGem&) {}
    // A special piece's score at its cell, the popup at height y.
    virtual void ShowMatchScore(TGameGrid&, int, int, float) {}
    virtual void ShowBigText(const char*, int /*ms*/) {}
    virtual void SpawnJiggleDust(TGameGrid&, int /*count*/) {}
    // A bursting Vadoviraza's gunk blob flies to its cell and gunks it.
    virtual void LaunchGunkBlob(TGem&) {}
    // The bug zapper's next bug and its bolt (none without power-ups).
    virtual TGemPtr FindBugToShock(TGem&) { return nullptr; }
    virtual void LaunchShockBolt(TGem&, TGem&, int /*ms*/) {}
    // A medical item's charge flies to the power-ups it feeds (none without power-ups).
    virtual void SendPowerupCharge(TGameGrid&, float, float, int /*medicalValue*/) {}
    // Every sound the board plays, by name, as it plays it.
    virtual void SoundPlayed(const std::string&) {}
};

// The installed effects (never null: null installs the board's own).
IBoardEffects& BoardEffects();
void SetBoardEffects(IBoardEffects* effects);
