/*
 * Supplies a level state for use when there is no level screen: questions are answered with false,
 * zero or null, and events do nothing. Code that holds an ILevelState reference can therefore call
 * it without first testing for a screen.
 */
#include "play/LevelState.h"

namespace {

class TNoLevelState final : public ILevelState {
  public:
    bool OutroRunning() const override { return false; }
    float OutroCounter() const override { return 0.0f; }
    bool BugExplosionRunning() const override { return false; }
    bool TimeUpRunning() const override { return false; }
    bool TimeUpFadeRunning() const override { return false; }
    bool NoMoreMovesRunning() const override { return false; }
    float EndSequenceCounter() const override { return 0.0f; }
    bool FreshStartRunning() const override { return false; }
    TScreen* LevelScreen() override { return nullptr; }
    TButton* ScreenButton(const char*) override { return nullptr; }
    bool ShowProfileHintScroll(int) override { return false; }
    // False even on the first call: there is no level to mark, so a caller sees the mark as
    // already set.
    bool MarkNearlyDone() override { return false; }
    bool MarkLowTime() override { return false; }
    void StartGunkComplete() override {}
    void StartBugsComplete() override {}
    void StartTimeUp() override {}
    void StartFreshStart() override {}
    bool StartOutroAnim() override { return false; }
    void ClearCounters() override {}
    void ClearHint() override {}
    void ResetSwapHintCounter() override {}
    void PlayTimeUpExplosion() override {}
    void Quit() override {}
};

} // namespace

ILevelState& NoLevelState() {
    // Made on the first call and shared by later ones; it has no fields, so callers cannot affect
    // each other through it.
    static TNoLevelState none;
    return none;
}
