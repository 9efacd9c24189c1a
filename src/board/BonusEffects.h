#pragma once
// What the clicked bonus items set flying: the coin to the score, the bombs' fireballs,
// the candies of the candy bag, the mega pill's ring and the medical grant's coins. Each
// effect is a particle whose callbacks act on the board while it flies or grows, so the
// board changes in step with the picture.
#include "toolkit/Particle.h"

// The place next to the score that collected coins fly to.
constexpr float CoinTargetX = 700.0f, CoinTargetY = 18.0f;
// Score of a collected coin, paid on its arrival.
constexpr int CoinScore = 50;

// A collected coin flies from (x, y) to the score and pays `CoinScore` there.
TParticlePtr LaunchCoin(float x, float y);
void OnCoinArrive(TParticle& coin);
// The square bomb's flash (decorative).
void ExplodeBomb(float x, float y);
// One fireball from cell (column, row) moving (dx, dy) pixels a tick; `direction` -1 for
// left, up, up-left and down-left, else +1 (its picture and turn).
TParticlePtr LaunchFireball(int column, int row, float dx, float dy, int direction);
void MoveFireball(TParticle& fireball);
// One candy from (x, y) to the cell centre (tx, ty); it turns that cell's piece into a
// wildcard on arrival.
TParticlePtr StartCandyBag(float x, float y, float tx, float ty);
void CandyArrived(TParticle& candy);
// The mega pill's growing ring at (x, y) with `sparks` sparks (before the particle amount).
TParticlePtr StartMegaPill(float x, float y, int sparks);
void MoveMegaPillParticle(TParticle& ring);
// One coin of grant `grantNumber` from (x, y) to the cell centre (tx, ty), where it
// becomes a coin piece of that grant.
TParticlePtr LaunchGrantCoins(float x, float y, float tx, float ty, int grantNumber);
void OnGrantCoinArrive(TParticle& coin);
