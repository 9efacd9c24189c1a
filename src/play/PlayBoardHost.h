#pragma once
#include "board/BoardHost.h"

class TLevelSession;

// The board's host while a level is played: the sequences' states come from the game
// screen, what the board reports goes to the player, the torch's sound, the bite and the
// coin flash go to the heads-up display; the power-ups unlocked come from the power-up
// store and the profiles' first-time hints go to the play progress.
class TPlayBoardHost : public IBoardHost {
  public:
    const TResources& Resources() const override;
    // Answers from the session's level state and reports to its player and display.
    explicit TPlayBoardHost(TLevelSession& session) : Session(session) {}

    bool OutroRunning() const override;
    bool BugExplosionRunning() const override;
    bool TimeUpRunning() const override;
    bool NoMoreMovesRunning() const override;
    bool EndSequenceRunning() const override;
    float EndSequenceCounter() const override;
    bool FreshStartRunning() const override;
    bool TimeUpFadeRunning() const override;
    void NoMoreMovesFound() override;
    bool StartOutroAnim() override;
    void TimeUpExplosion() override;
    void ResetSwapHintCounter() override;
    void ClearHint() override;
    bool SlowMotionActive() const override;
    bool StartSlowMotion(float x, float y) override;
    void EndSlowMotion() override;
    void ResetSlowMotion() override;
    bool TestingLevel() const override;

    bool PlayerAlive() const override;
    void IncreaseKills(int n) override;
    void IncreaseKills2(int n) override;
    void CheckTarget(int gunkCleared, int bugsCleared) override;
    void CoinMissed() override;
    void MagicFreed() override;
    void CoinCaught(TGem& coin, float x, float y) override;
    void CoinCollected() override;
    void IncreaseScore(int n) override;
    void IncreaseTime(int seconds) override;
    void TimeBarTip(float& x, float& y) const override;
    void MedicalGrantOpened() override;
    void GrantPaid(int cash) override;
    void StartFreshStart() override;
    int PowsUnlocked() const override;
    int UnlockedPowerupType(int slot) const override;
    void ShowProfileHint(int hint, int force) override;

    void PlayBiteSound() override;
    void CauterizerOff(TGameGrid& board) override;
    void ShowPointer(const TPowerupHand& hand) override;
    void PointerVisible(bool shown) override;

  private:
    TLevelSession& Session;
};
