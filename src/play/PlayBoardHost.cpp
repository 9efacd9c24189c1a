// The board's host during level play.
#include "play/PlayBoardHost.h"

#include <algorithm>

#include "app/Game.h"
#include "app/ImageBank.h"
#include "board/BonusEffects.h"
#include "board/Gem.h"
#include "board/Powerup.h"
#include "play/LevelState.h"
#include "play/PlayProgress.h"
#include "play/Player.h"
#include "play/ProjectionMatrix.h"
#include "play/SlowMotion.h"
#include "play/hud/HUD.h"

bool TPlayBoardHost::OutroRunning() const {
    return Level->OutroRunning();
}

bool TPlayBoardHost::BugExplosionRunning() const {
    return Level->BugExplosionRunning();
}

bool TPlayBoardHost::TimeUpRunning() const {
    return Level->TimeUpRunning();
}

bool TPlayBoardHost::NoMoreMovesRunning() const {
    return Level->NoMoreMovesRunning();
}

bool TPlayBoardHost::EndSequenceRunning() const {
    return Level->EndSequenceCounter() > 0.0f;
}

float TPlayBoardHost::EndSequenceCounter() const {
    return Level->EndSequenceCounter();
}

bool TPlayBoardHost::FreshStartRunning() const {
    return Level->FreshStartRunning();
}

bool TPlayBoardHost::TimeUpFadeRunning() const {
    return Level->TimeUpFadeRunning();
}

int* TPlayBoardHost::NoMoreRow() {
    return Level->NoMoreMovesRow();
}

float* TPlayBoardHost::NoMoreDelayCounter() {
    return Level->NoMoreMovesDelay();
}

void TPlayBoardHost::NoMoreMovesFound() {
    Level->Quit();
}

bool TPlayBoardHost::StartOutroAnim() {
    return Level->StartOutroAnim();
}

void TPlayBoardHost::TimeUpExplosion() {
    Level->PlayTimeUpExplosion();
}

void TPlayBoardHost::ResetSwapHintCounter() {
    Level->ResetSwapHintCounter();
}

void TPlayBoardHost::ClearHint() {
    Level->ClearHint();
}

bool TPlayBoardHost::SlowMotionActive() const {
    return SlowMotionControl.IsActive();
}

bool TPlayBoardHost::StartSlowMotion(float x, float y) {
    // At normal speed, or while slowing down already; a speed-up under way is left alone.
    if (SlowMotionControl.IsActive() && SlowMotionControl.Direction != -1) return false;
    SlowMotionControl.StartSlowDown(0.25f, 500.0f);
    ProjectionMatrix.SetZoomCentre(x, y);
    ProjectionMatrix.StartZoomIn(1.5f, 250.0f, false);
    return true;
}

void TPlayBoardHost::EndSlowMotion() {
    SlowMotionControl.StartSpeedUp(1.0f, 1000.0f);
    ProjectionMatrix.StartZoomOut(1.0f, 500.0f, true);
}

void TPlayBoardHost::ResetSlowMotion() {
    SlowMotionControl.Reset();
}

bool TPlayBoardHost::TestingLevel() const {
    return PlayProgress().TestingLevel();
}

bool TPlayBoardHost::PlayerAlive() const {
    return Player.Alive;
}

void TPlayBoardHost::IncreaseKills(int n) {
    Player.IncreaseKills(n);
}

void TPlayBoardHost::IncreaseKills2(int n) {
    Player.IncreaseKills2(n);
}

void TPlayBoardHost::CheckTarget(int gunkCleared, int bugsCleared) {
    Player.CheckTarget(gunkCleared != 0, bugsCleared != 0);
}

void TPlayBoardHost::CoinMissed() {
    Player.CoinsMissed += 1;
}

void TPlayBoardHost::MagicFreed() {
    Player.LevelMagicFreed += 1;
}

void TPlayBoardHost::CoinCaught(TGem& coin, float x, float y) {
    // The board has taken the coin off already; caught in flight it counts and flies to
    // the score like a clicked one.
    CoinCollected();
    LaunchCoin(coin.Board(), x, y);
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
    Level->StartFreshStart();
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

void TPlayBoardHost::CauterizerOff(TGameGrid& board) {
    if (HUD)
        HUD->Torch.CauterizerOff();
    else
        IBoardHost::CauterizerOff(board);
}

TPlayBoardHost::TPlayBoardHost() : Level(&NoLevelState()) {}

void TPlayBoardHost::LeaveLevelState(const ILevelState& level) {
    if (Level == &level) Level = &NoLevelState();
}

TPlayBoardHost& PlayBoardHost() {
    static TPlayBoardHost host;
    return host;
}

void InstallPlayBoardHost() {
    SetBoardHost(&PlayBoardHost());
}
