#pragma once
// The one fake level state of the level-play tests: neutral answers (no sequence runs, no
// buttons, no hint shown) that a test scripts through its public fields, and a count, and
// an optional log line, of every event the player, the board's host or a panel reports.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "play/LevelState.h"

namespace testsupport {

class TFakeLevelState : public ILevelState {
  public:
    // --- what a test scripts ---
    bool outroRunning = false;
    float outroCounter = 0.0f;
    bool bugExplosionRunning = false;
    bool timeUpRunning = false, timeUpFadeRunning = false;
    bool noMoreMovesRunning = false;
    float endSequenceCounter = 0.0f;
    bool freshStartRunning = false;
    TScreen* screen = nullptr;
    TButton* button = nullptr;
    bool showHintScroll = false;
    bool startsOutro = false;
    // Called as time up starts (e.g. to note what the player was then).
    std::function<void()> onTimeUp;

    // --- what it recorded ---
    // The marks of the level, set as the game screen sets them.
    bool nearlyDone = false, lowTime = false;
    int gunkComplete = 0, bugsComplete = 0, timeUp = 0, freshStart = 0, outroStarts = 0, clearCounters = 0,
        clearHint = 0, swapHintResets = 0, timeUpExplosions = 0, quits = 0;
    std::vector<int> hintScrolls; // the hints asked for
    // Where the events go in order as well ("level StartTimeUp", ...), when set.
    std::vector<std::string>* log = nullptr;

    bool OutroRunning() const override { return outroRunning; }
    float OutroCounter() const override { return outroCounter; }
    bool BugExplosionRunning() const override { return bugExplosionRunning; }
    bool TimeUpRunning() const override { return timeUpRunning; }
    bool TimeUpFadeRunning() const override { return timeUpFadeRunning; }
    bool NoMoreMovesRunning() const override { return noMoreMovesRunning; }
    float EndSequenceCounter() const override { return endSequenceCounter; }
    bool FreshStartRunning() const override { return freshStartRunning; }
    TScreen* LevelScreen() override { return screen; }
    TButton* ScreenButton(const char*) override { return button; }
    bool ShowProfileHintScroll(int hint) override {
        hintScrolls.push_back(hint);
        return showHintScroll;
    }
    bool MarkNearlyDone() override { return !std::exchange(nearlyDone, true); }
    bool MarkLowTime() override { return !std::exchange(lowTime, true); }
    void StartGunkComplete() override { Note(gunkComplete, "StartGunkComplete"); }
    void StartBugsComplete() override { Note(bugsComplete, "StartBugsComplete"); }
    void StartTimeUp() override {
        if (onTimeUp) onTimeUp();
        Note(timeUp, "StartTimeUp");
    }
    void StartFreshStart() override { Note(freshStart, "StartFreshStart"); }
    bool StartOutroAnim() override {
        Note(outroStarts, "StartOutroAnim");
        return startsOutro;
    }
    void ClearCounters() override { Note(clearCounters, "ClearCounters"); }
    void ClearHint() override { Note(clearHint, "ClearHint"); }
    void ResetSwapHintCounter() override { Note(swapHintResets, "ResetSwapHintCounter"); }
    void PlayTimeUpExplosion() override { Note(timeUpExplosions, "PlayTimeUpExplosion"); }
    void Quit() override { Note(quits, "Quit"); }

  private:
    void Note(int& count, const char* what) {
        ++count;
        if (log) log->push_back(std::string("level ") + what);
    }
};

} // namespace testsupport
