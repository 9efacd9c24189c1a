#pragma once
// The level result: after a won level's outro a panel slides up over the dimmed board,
// its table of the level's figures is revealed row by row with thumps and sparkles, the
// score and the cash count up, and the bonuses for the time left and the biggest combo
// are added to the score. Before the table is built the win is recorded (cash, best
// score, best time, the level's record, the disease's progress); once the panel is in
// place the player's file and the best scores are written. A click, Esc or OK sends the
// panel away and fades to the screen after the level.
// It is never the current screen: the game screen runs its Logic and Draw while it shows.
#include <array>
#include <memory>
#include <string>

#include "app/BitmapFont.h"
#include "app/GameImage.h"
#include "app/GameSound.h"
#include "platform/Audio.h"
#include "play/LevelEndStat.h"
#include "toolkit/Animation.h"
#include "toolkit/ParticleList.h"
#include "ui/Menu.h"
#include "ui/WidgetScreen.h"

class TResources;

class TLevelSession;

class TLevelCompleteScreen : public TWidgetScreen {
  public:
    explicit TLevelCompleteScreen(const TResources& resources) : Resources(resources) {}
    const TResources& Resources;

    static constexpr int MAX_STATS = 17;
    static constexpr int UNROLL_MS = 400, ROW_MS = 400, COUNT_MS = 1200;
    static constexpr int TIME_BONUS_PER_SECOND = 10, COMBO_BONUS = 100;
    static constexpr int GUNK_CASH = 10, BUG_CASH = 10, COIN_CASH = 50;

    bool Active = false;       // the result is open
    bool GameFinished = false; // this win cured every disease (read after the level)
    float MenuY = 0.0f;        // the OK button's y with the panel in place
    TBitmapFontPtr StatsFont;
    int WidestLabel = 0;
    float Large = 1.0f, Small = 0.85f;
    int CurrentLevel = 0;
    int LevelCash = 0;
    float LevelTimeLeft = 0.0f; // ms, rounded up to a whole second
    std::string BestTimeText, BestScoreText;
    int BestTimeChanged = 0, BestScoreChanged = false;
    int TimeBonus = 0, ComboBonus = 0;
    TAnimationPtr Unroll;
    plat::SoundPtr PrecachedMusic; // "levelend.ogg", loaded only with the music on
    TGameSoundPtr ActivateSound, DeactivateSound;
    plat::VoiceId BonusChannel = 0; // the count-up sound
    TGameImagePtr PanelImage, LineImage, BestImage;
    int colgap = 25; // between the label and value columns
    int gap = 21;    // row spacing
    float StartY = 0.0f;
    std::array<TAnimationPtr, MAX_STATS> StatAnims;
    // Labels, values and extras (bonus texts, badges) of each row; null where a row has none.
    std::array<std::unique_ptr<TLevelEndStat>, MAX_STATS> Col1Stats, Col2Stats, Col3Stats;
    TAnimationPtr StatsCount1, StatsCount2; // the score and the cash counting up
    bool Animating = false;                 // the table is still being revealed
    TParticleList LevelEndParticles;
    std::unique_ptr<TMenu> Menu; // the OK button

    // --- the framework's calls, from the game screen ---
    void Load() override;
    // Opens the result (it never becomes the current screen).
    void Start() override;
    void Kill() override;
    // One tick while open: 1 on the tick the panel has gone and the fade has begun.
    int Logic() override;
    void Draw() override;
    void SetEscDestination() override;

    // --- the result's own operations ---
    void BestScoreParticles(float x, float y);
    void CalcBonus();
    void CalcCash();
    void CalcWidestLabel();
    void CreateStat(int column, int row, const std::string& text, float x, float y, const TColor& colour,
                    float fontScale, const TGameImagePtr& image);
    void CreateStats();
    int GetStatsX() const;
    // 0 with the panel in place, up to what takes it just below the screen.
    float GetTopY() const;
    void Hide();
    void ManageStats();
    void RollUp();
    void SaveProfile();
    void SetScoreStat();
    void SetCashStat();
    void SetMenuY();
    void SetStatsY();
    // The result of the level `session` has just won.
    void Show(TLevelSession& session);
    void StartBatch2();
    void StartBatch3();
    void StartBatch4();
    // Skips the reveal: every row in its final state, both counts at their end.
    void StopAllAnims();
    // Computes the cash and the bonuses of the level `session` has won and records the
    // win; the result's table shows that session from then on.
    void UpdateProfile(TLevelSession& session);

    // The panel is sliding in or away.
    bool Moving() const;
    // The OK button, when the menu has one.
    TButton* OKButton() const;

    // Milliseconds rounded up to a whole second.
    static float RoundUpToSecond(float ms);
    // Whole minutes, ":" and two-digit seconds of a time in milliseconds.
    static std::string MinSecText(float ms);

  private:
    // The level shown (null until a result is shown).
    TLevelSession* Session = nullptr;
    // The label and value texts of row `row` of the label table.
    std::string Label(int index) const;
    // The time-left row's label: relaxed play has no time limit, so there the row counts
    // the time under the level's limit as a par ("Time Left Relaxed", where the table has it).
    std::string TimeLeftLabel(bool relaxed) const;
    void StartRows(int first, int last);
    void PauseBonusChannel();
    float RowTextHalfHeight(int row) const;
    void ManageRow(int row, int cx);
    bool Leaving = false; // the panel has gone: the fade runs
};
