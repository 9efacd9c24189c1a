#pragma once
// What the parts of level play see of the screen the level is played on: the heads-up
// display, the in-game menu, the player and the board's host ask it which of the level's
// sequences runs, reach the screen's two buttons through it and hand it the events that
// start a sequence. The game screen implements it; `NoLevelState` answers while there is
// no game screen (the editor's own checks, a player between screens).
class TButton;
class TScreen;

class ILevelState {
  public:
    // The hint before a player's first slide mode.
    static constexpr int SLIDE_MODE_HINT = 17;

    virtual ~ILevelState() = default;

    // --- the level's sequences ---
    // True while the success outro runs (and after it, since it holds at its end).
    virtual bool OutroRunning() const = 0;
    // How far the outro has run, in logic ticks (0 when it does not run).
    virtual float OutroCounter() const = 0;
    // From the tick the bugs left after the bug goal are blown up to the level's end.
    virtual bool BugExplosionRunning() const = 0;
    virtual bool TimeUpRunning() const = 0;
    virtual bool TimeUpFadeRunning() const = 0;
    virtual bool NoMoreMovesRunning() const = 0;
    // The no-more-moves sequence's counter, which also runs the end of a lost level.
    virtual float EndSequenceCounter() const = 0;
    virtual bool FreshStartRunning() const = 0;

    // --- the screen itself ---
    // The screen as the framework knows it (null: none), for the pages left to from it.
    virtual TScreen* LevelScreen() = 0;
    // The screen's "Menu" or "Done" button, or null.
    virtual TButton* ScreenButton(const char* caption) = 0;
    // Opens the hint scroll on a hint the current profile sees once: false, with nothing
    // shown, when it is not shown.
    virtual bool ShowProfileHintScroll(int hint) = 0;

    // --- what the player and the board report ---
    // Each sets its mark for the level and answers true the first time only.
    virtual bool MarkNearlyDone() = 0;
    virtual bool MarkLowTime() = 0;
    virtual void StartGunkComplete() = 0;
    virtual void StartBugsComplete() = 0;
    virtual void StartTimeUp() = 0;
    virtual void StartFreshStart() = 0;
    // Answers true when the outro has started.
    virtual bool StartOutroAnim() = 0;
    virtual void ClearCounters() = 0;
    virtual void ClearHint() = 0;
    virtual void ResetSwapHintCounter() = 0;
    virtual void PlayTimeUpExplosion() = 0;
    // No move is left on the board: the level is given up.
    virtual void Quit() = 0;
};

// The answers while no game screen exists: no sequence runs, there are no buttons, no
// hint is shown and every event is dropped.
ILevelState& NoLevelState();
