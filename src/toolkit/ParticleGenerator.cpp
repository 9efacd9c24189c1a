/*
 * Moves an emission point and calls the make function each time the interval runs out, handing
 * over the generator itself so that the function can read its position and data.
 */
#include "toolkit/ParticleGenerator.h"

#include "app/Game.h"

std::shared_ptr<TParticleGenerator> TParticleGenerator::Create(float px, float py, int quantity,
                                                               float intervalMs,
                                                               std::function<void(TParticleGenerator&)> make,
                                                               int data1, int data2, int emitAtOnce) {
    auto g = std::make_shared<TParticleGenerator>();
    g->x = px;
    g->y = py;
    // A quantity of 5 leaves 4 for Manage; the one made at creation, if asked for, is the fifth.
    g->Qty = quantity - 1;
    g->Interval = g->IntervalCounter = Game.CalcAnimLengthFromFloat(intervalMs);
    g->MakeParticleFunction = std::move(make);
    g->Data1 = data1;
    g->Data2 = data2;
    if (emitAtOnce && g->MakeParticleFunction) g->MakeParticleFunction(*g);
    return g;
}

bool TParticleGenerator::Manage() {
    if (!Active) return false;
    x += dx * Delta;
    y += dy * Delta;
    // A zero interval leaves the counter at 0, so nothing is emitted here.
    if (IntervalCounter <= 0.0f) return false;
    IntervalCounter -= Delta;
    // Catches up on long ticks: interval 2 with Delta 5 goes 2, -3, -1, 1 and emits twice.
    while (IntervalCounter <= 0.0f) {
        IntervalCounter += Interval;
        Qty -= 1;
        if (MakeParticleFunction) MakeParticleFunction(*this);
        if (Qty <= 0) {
            Active = 0;
            return true;
        }
    }
    return false;
}
