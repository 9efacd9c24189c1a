// The board's host during level play.
#include "play/PlayBoardHost.h"

#include <algorithm>

#include "app/Game.h"
#include "app/Resources.h"
#include "board/BonusEffects.h"
#include "board/Gem.h"
#include "board/Powerup.h"
#include "board/PowerupHand.h"
#include "play/LevelSession.h"
#include "play/LevelState.h"
#include "play/PlayProgress.h"
#include "play/Player.h"
#include "play/ProjectionMatrix.h"
#include "play/SlowMotion.h"
#include "play/hud/HUD.h"

const TResources& TPlayBoardHost::Resources() const {
    return Session.Resources;
}

bool TPlayBoardHost::OutroRunning() const {
    return Session.Level.OutroRunning();
}

bool TPlayBoardHost::BugExplosionRunning() const {
    return Session.Level.BugExplosionRunning();
}

bool TPlayBoardHost::TimeUpRunning() const {
    return Session.Level.TimeUpRunning();
}

bool TPlayBoardHost::NoMoreMovesRunning() const {
    return Session.Level.NoMoreMovesRunning();
}

// Read from the counter rather than from NoMoreMovesRunning, so it is also true while the counter
// runs the end of a lost level. A counter still at 0 reads as not running.
bool TPlayBoardHost::EndSequenceRunning() const {
    return Session.Level.EndSequenceCounter() > 0.0f;
}

float TPlayBoardHost::EndSequenceCounter() const {
    return Session.Level.EndSequenceCounter();
}

bool TPlayBoardHost::FreshStartRunning() const {
    return Session.Level.FreshStartRunning();
}

bool TPlayBoardHost::TimeUpFadeRunning() const {
    return Session.Level.TimeUpFadeRunning();
}

// The report is acted on at once, with no further check of the board here.
void TPlayBoardHost::NoMoreMovesFound() {
    Session.Level.Quit();
}

bool TPlayBoardHost::StartOutroAnim() {
    return Session.Level.StartOutroAnim();
}

void TPlayBoardHost::TimeUpExplosion() {
    Session.Level.PlayTimeUpExplosion();
}

void TPlayBoardHost::ResetSwapHintCounter() {
    Session.Level.ResetSwapHintCounter();
}

void TPlayBoardHost::ClearHint() {
    Session.Level.ClearHint();
}

bool TPlayBoardHost::SlowMotionActive() const {
    return Session.SlowMotionControl.IsActive();
}

bool TPlayBoardHost::StartSlowMotion(float x, float y) {
    // At normal speed, or while slowing down already; a speed-up under way is left alone.
    if (Session.SlowMotionControl.IsActive() && Session.SlowMotionControl.Direction != -1) return false;
    // A call made while already slowing down gets here too, so the slowdown and the zoom are
    // requested again around the new point.
    Session.SlowMotionControl.StartSlowDown(0.25f, 500.0f);
    Session.ProjectionMatrix.SetZoomCentre(x, y);
    Session.ProjectionMatrix.StartZoomIn(1.5f, 250.0f, false);
    return true;
}

// Speed and zoom both go back to 1.0, each over its own duration, so one can finish before the
// other.
void TPlayBoardHost::EndSlowMotion() {
    Session.SlowMotionControl.StartSpeedUp(1.0f, 1000.0f);
    Session.ProjectionMatrix.StartZoomOut(1.0f, 500.0f, true);
}

// Resets the speed alone; unlike EndSlowMotion it does not touch the zoom.
void TPlayBoardHost::ResetSlowMotion() {
    Session.SlowMotionControl.Reset();
}

bool TPlayBoardHost::TestingLevel() const {
    return PlayProgress().TestingLevel();
}

bool TPlayBoardHost::PlayerAlive() const {
    return Session.Player.Alive;
}

void TPlayBoardHost::IncreaseKills(int n) {
    Session.Player.IncreaseKills(n);
}

void TPlayBoardHost::IncreaseKills2(int n) {
    Session.Player.IncreaseKills2(n);
}

// The counts serve only as flags: clearing 1 or 5 pieces of gunk passes the same true.
void TPlayBoardHost::CheckTarget(int gunkCleared, int bugsCleared) {
    Session.Player.CheckTarget(gunkCleared != 0, bugsCleared != 0);
}

void TPlayBoardHost::CoinMissed() {
    Session.Player.CoinsMissed += 1;
}

void TPlayBoardHost::MagicFreed() {
    Session.Player.LevelMagicFreed += 1;
}

// Counts the coin through CoinCollected, so a caller must not call that as well for the same coin,
// or it would be counted twice.
void TPlayBoardHost::CoinCaught(TGem& coin, float x, float y) {
    // The board has taken the coin off already; caught in flight it counts and flies to
    // the score like a clicked one.
    CoinCollected();
    LaunchCoin(coin.Board(), x, y);
}

void TPlayBoardHost::CoinCollected() {
    Session.Player.CoinsCollected += 1;
}

void TPlayBoardHost::IncreaseScore(int n) {
    Session.Player.IncreaseScore(n);
}

void TPlayBoardHost::IncreaseTime(int seconds) {
    Session.Player.IncreaseTime(seconds);
}

// The display is null until the session creates it, and the base class supplies the position until
// then.
void TPlayBoardHost::TimeBarTip(float& x, float& y) const {
    if (!Session.HUD) {
        IBoardHost::TimeBarTip(x, y);
        return;
    }
    x = Session.HUD->GetTimeX();
    y = Session.HUD->GetTimeY();
}

// The diploma counts with or without a display; only the flash needs one.
void TPlayBoardHost::MedicalGrantOpened() {
    Session.Player.MedicalDiplomas += 1;
    if (Session.HUD) Session.HUD->StartCoinFlash();
}

// Adds up over the level: grants of 50 and 100 leave the bonus 150 higher.
void TPlayBoardHost::GrantPaid(int cash) {
    Session.Player.LevelCashBonus += cash;
}

void TPlayBoardHost::StartFreshStart() {
    Session.Level.StartFreshStart();
}

int TPlayBoardHost::PowsUnlocked() const {
    return PowerupStore().PowsUnlocked();
}

// A slot out of range is moved to the nearest end: -1 reads entry 0, and powerup::Count reads the
// last entry. The slot is not compared with PowsUnlocked, so an entry comes back even for a slot
// beyond that number.
int TPlayBoardHost::UnlockedPowerupType(int slot) const {
    return TPowerup::GetPowsArray()[std::size_t(std::clamp(slot, 0, powerup::Count - 1))];
}

void TPlayBoardHost::ShowProfileHint(int hint, int save) {
    PlayProgress().ShowHint(hint, save != 0);
}

void TPlayBoardHost::PlayBiteSound() {
    if (Session.HUD) Session.HUD->PlayBite();
}

namespace {

// The plain pointer, kept from the first time a tool takes its place.
plat::ImagePtr& PlainPointer() {
    // Static, so the saved picture outlives any one session and the next session's host finds it
    // again.
    static plat::ImagePtr image;
    return image;
}

} // namespace

// Copies the hand's look onto the game's mouse pointer. A look without a picture brings the plain
// pointer back, if one has been saved.
void TPlayBoardHost::ShowPointer(const TPowerupHand& hand) {
    TMousePointer& mouse = Game.Mouse;
    const TPointerLook& look = hand.Pointer;
    plat::ImagePtr& plain = PlainPointer();
    // Saved once only. Without the test for an empty slot, changing from one tool straight to
    // another would save the first tool's picture as the plain pointer.
    if (look.Image && !plain && mouse.Image) plain = mouse.Image;
    if (look.Image)
        mouse.Image = look.Image;
    else if (plain)
        mouse.Image = plain;
    // The handle is set on whichever picture is now in place, so the plain pointer takes the
    // hand's handle values too.
    if (mouse.Image) mouse.Image->setHandle(float(look.HandleX), float(look.HandleY));
    mouse.CalcSize();
    mouse.offsetx = look.HandleX;
    mouse.offsety = look.HandleY;
    mouse.ImageFrame = look.Frame;
    mouse.Rotation = look.Rotation;
    // The callback keeps a reference to the hand, not a copy, so the hand must live for as long as
    // the callback is installed. Showing a look without the gauge removes it.
    if (look.FuelGauge)
        mouse.UserDraw = [&hand](int px, int py) { hand.DrawCauterizerFuel(px, py); };
    else
        mouse.UserDraw = nullptr;
}

void TPlayBoardHost::PointerVisible(bool shown) {
    if (shown)
        Game.Mouse.On();
    else
        Game.Mouse.Off();
}

// With a display its torch does the switching off and the board argument goes unused; without one
// the base class handles the board.
void TPlayBoardHost::CauterizerOff(TGameGrid& board) {
    if (Session.HUD)
        Session.HUD->Torch.CauterizerOff();
    else
        IBoardHost::CauterizerOff(board);
}
