#pragma once
// What the clicked bonus items set flying: the coin to the score, the bombs' fireballs,
// the candies of the candy bag, the mega pill's ring and the medical grant's coins. Each
// effect is a particle whose callbacks act on the board while it flies or grows, so the
// board changes in step with the picture.
#include <memory>

#include "app/GameImage.h"
#include "toolkit/Particle.h"

class TGem;
class TGameGrid;
class TParticleGenerator;

// The place next to the score that collected coins fly to.
constexpr float CoinTargetX = 700.0f, CoinTargetY = 18.0f;
// Score of a collected coin, paid on its arrival.
constexpr int CoinScore = 50;

// A collected coin flies from (x, y) to the score and pays `CoinScore` there.
TParticlePtr LaunchCoin(TGameGrid& board, float x, float y);
void OnCoinArrive(TGameGrid& board, TParticle& coin);
// The square bomb's flash (decorative).
void ExplodeBomb(float x, float y);
// One fireball from cell (column, row) moving (dx, dy) pixels a tick; `direction` -1 for
// left, up, up-left and down-left, else +1 (its picture and turn).
TParticlePtr LaunchFireball(TGameGrid& board, int column, int row, float dx, float dy, int direction);
void MoveFireball(TGameGrid& board, TParticle& fireball);
// One candy from (x, y) to the cell centre (tx, ty); it turns that cell's piece into a
// wildcard on arrival.
TParticlePtr StartCandyBag(TGameGrid& board, float x, float y, float tx, float ty);
void CandyArrived(TGameGrid& board, TParticle& candy);
// The mega pill's growing ring at (x, y) with `sparks` sparks (before the particle amount).
TParticlePtr StartMegaPill(TGameGrid& board, float x, float y, int sparks);
void MoveMegaPillParticle(TGameGrid& board, TParticle& ring);
// One coin of grant `grantNumber` from (x, y) to the cell centre (tx, ty), where it
// becomes a coin piece of that grant.
TParticlePtr LaunchGrantCoins(TGameGrid& board, float x, float y, float tx, float ty, int grantNumber);
void OnGrantCoinArrive(TGameGrid& board, TParticle& coin);

// The building blocks the board's flying effects share.
namespace effects {
// A picture of the particle table.
TGameImagePtr Pic(int n);
// A particle on layer `layer`, made even when the picture is missing, so what it does to
// the board never depends on the data set; null only without the layer.
TParticlePtr Make(int layer, float x, float y, const TGameImagePtr& img, const TParticleOptions& options);
// Velocity toward (tx, ty) at `speed` pixels a tick, and the ticks the flight takes.
struct TFlight {
    float dx = 0.0f, dy = 0.0f, ticks = 0.0f;
};
TFlight Toward(float x, float y, float tx, float ty, float speed);
void Aim(TParticle& p, float tx, float ty, const TParticle::Callback& arrive);
// A trail of one spark every `ticks` / (particle amount) ticks; none at amount 0 (the
// interval would divide by it).
void AddTrail(TParticle& p, float ticks, void (*emit)(TParticleGenerator&));
// A companion that flies alongside for exactly the flight time.
TParticlePtr Companion(int layer, float x, float y, const TFlight& f, int picture, int light, float turn,
                       float scale);
// A piece a flying effect can take: there, not already exploding and not swapping.
bool Takeable(const std::shared_ptr<TGem>& g);
} // namespace effects
