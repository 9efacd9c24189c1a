#include "board/VisualEffects.h"

#include "app/Game.h"

std::array<TGameImagePtr, 21> ScorePopupImages;

int ScaledParticleCount(int n) {
    return n * Game.Particles / 100;
}
TParticlePtr ShowBigText(const std::string&, int, float) {
    return nullptr;
}
TParticlePtr ShowGoText(std::function<void()>) {
    return nullptr;
}
void LaunchFirework(float, float, int, const TColor&) {}
void GoalCompleteBurst(float, float) {}
void SpawnJiggleDust(int) {}
void SpawnLevelEndGemBurst(int) {}
void ShowBonus1Appears(float, float) {}
void ShowBonus2Appears(float, float) {}
void FreshStartBurst(float, float, int) {}
void SpawnGemShards(float, float, int, int, TParticleList*) {}
void SpawnGemFlash(float, float, int, TParticleList*) {}
void SpawnGemDebris(float, float, float, float, float, TParticleList*) {}
void SpawnGemMoveDust(float, float, int) {}
void SpawnType13BugBurst(float, float, float, TParticleList*) {}
void SpawnType14BugBurst(float, float, float, TParticleList*) {}
void SpawnType15BugBurst(float, float, float, TParticleList*) {}
void SpawnType16BugBurst(float, float, float, TParticleList*) {}
void SpawnGunkRemovedSplash(float, float, int, TParticleList*) {}
void SpawnUnlockSparks(float, float, int) {}
TParticlePtr SpawnGemGlint(float, float) {
    return nullptr;
}
void SpawnHotSpotSparkles(float, float, int) {}
void SpawnStatSparkles(float, float, int, TParticleList*) {}
void SpawnAdsecSparks(float, float, int) {}
void SpawnCoinSparks(float, float, int) {}
void EmitAdsecTrail(TParticleGenerator&) {}
void EmitCoinTrail(TParticleGenerator&) {}
void EmitSparkleTrail(TParticleGenerator&) {}
void InstallVisualEffects() {}
