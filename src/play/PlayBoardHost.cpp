// The board's host during level play.
#include "play/PlayBoardHost.h"

#include <algorithm>

#include "app/Game.h"
#include "app/ImageBank.h"
#include "board/BonusEffects.h"
#include "board/Powerup.h"
#include "play/GameScreen.h"
#include "play/PlayProgress.h"
#include "play/Player.h"
#include "play/ProjectionMatrix.h"
#include "play/SlowMotion.h"
#include "play/hud/HUD.h"

bool TPlayBoardHost::OutroRunning() const {
    return GameScreen && GameScreen->OutroRunning();
}

bool TPlayBoardHost::BugExplosionRunning() const {
    // From the tick the bugs left after the bug goal are blown up to the level's end.
    return GameScreen && GameScreen->BugsExploded != 0;
}

bool TPlayBoardHost::TimeUpRunning() const {
    return GameScreen && GameScreen->TimeUp != 0;
}

bool TPlayBoardHost::NoMoreMovesRunning() const {
    return GameScreen && GameScreen->NoMore != 0;
}

bool TPlayBoardHost::EndSequenceRunning() const {
    return GameScreen && GameScreen->NoMoreCounter > 0.0f;
}

float TPlayBoardHost::EndSequenceCounter() const {
    return GameScreen ? GameScreen->NoMoreCounter : 0.0f;
}

bool TPlayBoardHost::FreshStartRunning() const {
    return GameScreen && GameScreen->FreshStartCounter > 0.0f;
}

bool TPlayBoardHost::TimeUpFadeRunning() const {
    return GameScreen && GameScreen->TimeUpFade != 0;
}

int* TPlayBoardHost::NoMoreRow() {
    return GameScreen ? &GameScreen->NoMoreRow : nullptr;
}

float* TPlayBoardHost::NoMoreDelayCounter() {
    return GameScreen ? &GameScreen->NoMoreDelayCounter : nullptr;
}

void TPlayBoardHost::NoMoreMovesFound() {
    if (GameScreen) GameScreen->Quit();
}

bool TPlayBoardHost::StartOutroAnim() {
    return GameScreen && GameScreen->StartOutroAnim() == 1;
}

void TPlayBoardHost::TimeUpExplosion() {
    if (GameScreen) GameScreen->PlayTimeUpExplosion();
}

void TPlayBoardHost::ResetSwapHintCounter() {
    if (GameScreen) GameScreen->SwapHintCounter = 0.0f;
}

void TPlayBoardHost::ClearHint() {
    if (GameScreen) GameScreen->ClearHint();
}

bool TPlayBoardHost::SlowMotionActive() const {
    return SlowMotionControl.IsActive();
}

bool TPlayBoardHost::StartSlowMotion(float x, float y) {
    // At normal speed, or while slowing down already; a speed-up under way is left alone.
    if (SlowMotionControl.IsActive() && SlowMotionControl.Direction != -1) return false;
    SlowMotionControl.StartSlowDown(0.25f, 500.0f);
    ProjectionMatrix.SetZoomCentre(x, y);
    ProjectionMatrix.StartZoomIn(1.5f, 250.0f, 0);
    return true;
}

void TPlayBoardHost::EndSlowMotion() {
    SlowMotionControl.StartSpeedUp(1.0f, 1000.0f);
    ProjectionMatrix.StartZoomOut(1.0f, 500.0f, 1);
}

void TPlayBoardHost::ResetSlowMotion() {
    SlowMotionControl.Reset();
}

bool TPlayBoardHost::TestingLevel() const {
    return PlayProgress().TestingLevel() != 0;
}

bool TPlayBoardHost::PlayerAlive() const {
    return Player.Alive != 0;
}

void TPlayBoardHost::IncreaseKills(int n) {
    Player.IncreaseKills(n);
}

void TPlayBoardHost::IncreaseKills2(int n) {
    Player.IncreaseKills2(n);
}

void TPlayBoardHost::CheckTarget(int gunkCleared, int bugsCleared) {
    Player.CheckTarget(gunkCleared, bugsCleared);
}

void TPlayBoardHost::CoinMissed() {
    Player.CoinsMissed += 1;
}

void TPlayBoardHost::MagicFreed() {
    Player.LevelMagicFreed += 1;
}

void TPlayBoardHost::CoinCaught(TGem&, float x, float y) {
    // The board has taken the coin off already; caught in flight it counts and flies to
    // the score like a clicked one.
    CoinCollected();
    LaunchCoin(x, y);
}

void TPlayBoardHost::CoinCollected() {
    Player.CoinsCollected += 1;
}

void TPlayBoardHost::IncreaseScore(int n) {
    Player.IncreaseScore(n);
}

void TPlayBoardHost::IncreaseTime(int seconds) {
    Player.IncreaseTime(seconds);
}

void TPlayBoardHost::TimeBarTip(float& x, float& y) const {
    if (!HUD) {
        IBoardHost::TimeBarTip(x, y);
        return;
    }
    x = HUD->GetTimeX();
    y = HUD->GetTimeY();
}

void TPlayBoardHost::MedicalGrantOpened() {
    Player.MedicalDiplomas += 1;
    if (HUD) HUD->StartCoinFlash();
}

void TPlayBoardHost::GrantPaid(int cash) {
    Player.LevelCashBonus += cash;
}

void TPlayBoardHost::StartFreshStart() {
    if (GameScreen) GameScreen->StartFreshStart();
}

int TPlayBoardHost::PowsUnlocked() const {
    return PowerupStore().PowsUnlocked();
}

int TPlayBoardHost::UnlockedPowerupType(int slot) const {
    return TPowerup::GetPowsArray()[std::size_t(std::clamp(slot, 0, powerup::Count - 1))];
}

void TPlayBoardHost::ShowProfileHint(int hint, int save) {
    PlayProgress().ShowHint(hint, save != 0);
}

void TPlayBoardHost::PlayBiteSound() {
    if (HUD) HUD->PlayBite();
}

void TPlayBoardHost::CauterizerOff() {
    if (HUD)
        HUD->CauterizerOff();
    else
        IBoardHost::CauterizerOff();
}

TPlayBoardHost& PlayBoardHost() {
    static TPlayBoardHost host;
    return host;
}

void InstallPlayBoardHost() {
    SetBoardHost(&PlayBoardHost());
}
