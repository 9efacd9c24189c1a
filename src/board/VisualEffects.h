#pragma once
// The board's decorations: sparks, shards, flashes, rings, bursts, fireworks, big texts
// and score popups. These functions only add particles to the particle layers; none of
// them touches the board, the score or the player. Counts of sparks, shards and flashes
// follow the particle-amount setting; rings, labels, big texts and popups do not. Their
// random spreads come from the effects' own source (`EffectsRandom`), never the rules'.
#include <array>
#include <functional>
#include <string>

#include "app/Color.h"
#include "app/GameImage.h"
#include "toolkit/Particle.h"

class TParticleList;
class TParticleGenerator;
class TGem;
class TGameGrid;

// A count of decorative particles after the particle-amount setting (truncated).
int ScaledParticleCount(int n);

// --- big texts (layer 7) ---
// The picture of the image bank under `imageKey`, across the screen at `y` (0: the middle):
// it grows in over 200 ms, holds for `holdMs`, then drifts up while fading over 700 ms.
TParticlePtr ShowBigText(const std::string& imageKey, int holdMs, float y = 0.0f);
// The "go" of a level start; `whenDone` runs once, when the text has gone.
TParticlePtr ShowGoText(std::function<void()> whenDone);

// --- bursts of the level and its goals ---
void LaunchFirework(float x, float y, int n, const TColor& colour);
void GoalCompleteBurst(float x, float y);
// At the board's centre: the dust before no-more-moves and the closing explosion.
void SpawnJiggleDust(const TGameGrid& board, int n);
void SpawnLevelEndGemBurst(const TGameGrid& board, int n);
void ShowBonus1Appears(float x, float y);
void ShowBonus2Appears(float x, float y);
void FreshStartBurst(float x, float y, int n);

// --- pieces ---
// `list` null: the effect's own layer; the instructions page passes its own list.
void SpawnGemShards(float x, float y, int shards, int sparks, TParticleList* list = nullptr);
void SpawnGemFlash(float x, float y, int n, TParticleList* list = nullptr);
void SpawnGemDebris(float x, float y, float dx, float dy, float scale, TParticleList* list = nullptr);
// A piece blown apart: debris moving at (dx, dy) at the piece's scale, shards and sparks,
// and a flash; `big` for a piece blown up by a run (more of each).
void SpawnPieceExplosion(float x, float y, bool big, float dx, float dy, float scale,
                         TParticleList* list = nullptr);
void SpawnGemMoveDust(float x, float y, int n);
void SpawnType13BugBurst(float x, float y, float scale, TParticleList* list = nullptr);
void SpawnType14BugBurst(float x, float y, float scale, TParticleList* list = nullptr);
void SpawnType15BugBurst(float x, float y, float scale, TParticleList* list = nullptr);
void SpawnType16BugBurst(float x, float y, float scale, TParticleList* list = nullptr);
// At the centre of the cell whose top-left corner is (cellX, cellY).
void SpawnGunkRemovedSplash(float cellX, float cellY, int hard, TParticleList* list = nullptr);
void SpawnUnlockSparks(float x, float y, int n);
// The glint of a bonus piece; the caller attaches it to its piece.
TParticlePtr SpawnGemGlint(float x, float y);

// --- sparkles of the office, the level result and the flying bonus items ---
void SpawnHotSpotSparkles(float x, float y, int n);
void SpawnStatSparkles(float x, float y, int n, TParticleList* list = nullptr);
void SpawnAdsecSparks(float x, float y, int n); // callers pass an already scaled count
void SpawnCoinSparks(float x, float y, int n);  // callers pass an already scaled count

// Sparks where a power-up's charge lands, in its colour (count scaled here).
void SpawnChargeSparks(float x, float y, int n, const TColor& colour);

// Make functions of particle generators: one spark near the generator per call, drifting
// with a share of the generator's own velocity.
void EmitAdsecTrail(TParticleGenerator& emitter);
void EmitCoinTrail(TParticleGenerator& emitter);
void EmitSparkleTrail(TParticleGenerator& emitter);
