#pragma once
// What the power-ups in the player's hand set going on the board: the oil drop that clears
// gunk down a column, the leeches that crawl and bite, the zapper's chain of shocked bugs,
// the adsec capsule that buys time back, and the tool's own use and put-back animations.
// Like the bonus effects, each lives in particles whose callbacks act on the board.
#include "board/BoardInput.h"
#include "board/PowerupHand.h"
#include "toolkit/Particle.h"

class TGem;
class TGameGrid;
class TPowerup;
using TGemPtr = std::shared_ptr<TGem>;

// --- the oil dropper ---
TParticlePtr StartDropper(TGameGrid& board, float x, float y);
void UpdateDropperTarget(TGameGrid& board, TParticle& drop);
void MoveDropper(TGameGrid& board, TParticle& drop);
void SetDropperStretch(TParticle& stream, float dropY, float nozzleY);

// --- the leeches: one to three from the cell centre (x, y), by level 0..2 ---
void StartLeech(TGameGrid& board, float x, float y, int level);
void LeechBiteCell(TGameGrid& board, TParticle& leech);
void MoveLeech(TGameGrid& board, TParticle& leech);
void LeechBiteFalling(TGameGrid& board, TParticle& leech);

// --- the bug zapper ---
// Starts the chain on the bug of cell (x, y).
void LaunchZapperBolt(TGameGrid& board, int x, int y);
// The next bug of a chain from `shocked`, or null.
TGemPtr FindBugToShock(TGem& shocked);
void LaunchShockBolt(TGem& from, TGem& to, int ms);
void MoveBoltToTarget(TParticle& bolt);
// How long every bolt of a chain of `n` bugs lasts from the click, in ms.
int ZapperChainMs(int n);

// --- the adsec: from the pointer at (x, y) to the time bar, giving back time by level ---
TParticlePtr LaunchAdsec(TGameGrid& board, float x, float y, int level);
void OnAdsecHit(TGameGrid& board, TParticle& capsule);

// --- the tool in hand ---
// The strip of the tool `pow` plays where the pointer `at` is, turned as `look`: once (ms 0)
// or looping for `ms`. The pointer shows again when it ends.
TParticlePtr PlayPowerupUseAnim(const TPowerup& pow, const TPointerLook& look, const TBoardInput& at, int ms);
// The tool `pow` flies back to its slot from the pointer `at`, in the frame and turn of `look`.
TParticlePtr LaunchDroppedPowerup(const TPowerup& pow, const TPointerLook& look, const TBoardInput& at);
void KillParticle(TParticle& p);
