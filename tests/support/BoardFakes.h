#pragma once
// The board tests' shared fakes: one host for everything the board asks of level play
// and the editor, and one set of effects that counts what the pieces set off (the
// alphabet of boards drawn as text is in BoardAlphabet.h).
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/Resources.h"
#include "board/BoardEffects.h"
#include "board/BoardHost.h"
#include "board/Gem.h"

namespace testsupport {

// Answers the board's questions from its fields and records what the board reports.
class TFakeBoardHost : public IBoardHost, public IBoardEditor {
  public:
    // Level play's sequences.
    bool outro = false, bugExplosion = false, timeUp = false, noMoreMoves = false, freshStart = false,
         endSequence = false, timeUpFade = false, outroAccepted = false, slowMotion = false, testing = false;
    float endSequenceCounter = 0.0f;
    int noMoreFound = 0, outroStarts = 0, hintCounterResets = 0, hintsCleared = 0, timeUpExplosions = 0;
    // The player, the settings and the display.
    bool alive = true;
    int powsUnlocked = 0, powerupTypeShift = 0;
    int kills = 0, kills2 = 0, targetChecks = 0, increaseKillsCalls = 0, coinsMissed = 0, magicFreed = 0,
        bites = 0;
    std::vector<std::pair<int, int>> profileHints;
    std::vector<TGem*> coinsCaught;
    int coinsCollected = 0, score = 0, grantsOpened = 0, grantCash = 0, freshStarts = 0;
    bool slowMotionAllowed = true;
    int slowMotionStarts = 0, slowMotionEnds = 0, slowMotionResets = 0;
    // The editor.
    bool editor = false, preview = false;
    int bannedCellPasses = 0;

    bool OutroRunning() const override { return outro; }
    bool BugExplosionRunning() const override { return bugExplosion; }
    bool TimeUpRunning() const override { return timeUp; }
    bool NoMoreMovesRunning() const override { return noMoreMoves; }
    bool EndSequenceRunning() const override { return endSequence; }
    float EndSequenceCounter() const override { return endSequenceCounter; }
    bool FreshStartRunning() const override { return freshStart; }
    bool TimeUpFadeRunning() const override { return timeUpFade; }
    void NoMoreMovesFound() override { ++noMoreFound; }
    bool StartOutroAnim() override {
        ++outroStarts;
        return outroAccepted;
    }
    void TimeUpExplosion() override { ++timeUpExplosions; }
    void ResetSwapHintCounter() override { ++hintCounterResets; }
    void ClearHint() override { ++hintsCleared; }
    bool SlowMotionActive() const override { return slowMotion; }
    bool TestingLevel() const override { return testing; }

    bool PlayerAlive() const override { return alive; }
    void IncreaseKills(int n) override {
        kills += n;
        ++increaseKillsCalls;
    }
    void IncreaseKills2(int n) override { kills2 += n; }
    void CheckTarget(int, int) override { ++targetChecks; }
    void CoinMissed() override { ++coinsMissed; }
    void MagicFreed() override { ++magicFreed; }
    void CoinCaught(TGem& coin, float, float) override { coinsCaught.push_back(&coin); }
    void CoinCollected() override { ++coinsCollected; }
    void IncreaseScore(int n) override { score += n; }
    int secondsBack = 0;
    float timeTipX = 760.0f, timeTipY = 200.0f;
    void IncreaseTime(int seconds) override { secondsBack += seconds; }
    void TimeBarTip(float& x, float& y) const override {
        x = timeTipX;
        y = timeTipY;
    }
    void MedicalGrantOpened() override { ++grantsOpened; }
    void GrantPaid(int cash) override { grantCash += cash; }
    void StartFreshStart() override { ++freshStarts; }
    bool StartSlowMotion(float, float) override {
        slowMotionStarts += slowMotionAllowed ? 1 : 0;
        return slowMotionAllowed;
    }
    void EndSlowMotion() override { ++slowMotionEnds; }
    void ResetSlowMotion() override { ++slowMotionResets; }
    int PowsUnlocked() const override { return powsUnlocked; }
    int UnlockedPowerupType(int slot) const override { return slot + powerupTypeShift; }
    void ShowProfileHint(int hint, int force) override { profileHints.emplace_back(hint, force); }
    void PlayBiteSound() override { ++bites; }

    // The board's pictures, sounds and text: none until a test puts some here (a copy of
    // the host shares them).
    std::shared_ptr<TResources> resources = std::make_shared<TResources>();
    const TResources& Resources() const override { return *resources; }

    bool EditorIsCurrent() const override { return editor; }
    bool EditorPreviewMode() const override { return preview; }
    void EditorDeleteBannedCells() override { ++bannedCellPasses; }

    // Makes this the board's host and editor; Uninstall puts the defaults back.
    void Install() {
        SetBoardHost(this);
        SetBoardEditor(this);
    }
    static void Uninstall() {
        SetBoardHost(nullptr);
        SetBoardEditor(nullptr);
    }
};

// Counts the effects the pieces set off instead of drawing them; `real` passes every
// call on to the board's own effects as well.
class TFakeBoardEffects : public IBoardEffects {
  public:
    int bursts = 0, levelEndBursts = 0, puffs = 0, destroyDebris = 0, jiggleDust = 0, glints = 0;
    std::vector<bool> debris;     // `big` of each PieceDebris
    std::vector<int> matchScores; // column of each special score
    std::vector<std::string> bigTexts, sounds;
    std::vector<TGem*> gunkBlobs;
    std::vector<int> charges; // medical value of each charge
    TGemPtr bugToShock;
    struct Bolt {
        TGem *from, *to;
        int ms;
    };
    std::vector<Bolt> bolts;

    // Runs inside each bug burst, as an effect would.
    std::function<void(TGem&)> duringBugBurst;

    void BugBurst(TGem& gem) override {
        ++bursts;
        if (duringBugBurst) duringBugBurst(gem);
    }
    void PieceDebris(TGem&, bool big, float, float) override { debris.push_back(big); }
    void DestroyDebris(TGem&) override { ++destroyDebris; }
    void DustPuff(float, float, int count) override { puffs += count; }
    void LevelEndBurst(TGameGrid&) override { ++levelEndBursts; }
    void AttachGlint(TGem&) override { ++glints; }
    void ShowMatchScore(TGameGrid&, int gx, int, float) override { matchScores.push_back(gx); }
    void ShowBigText(const char* name, int) override { bigTexts.emplace_back(name); }
    void SpawnJiggleDust(TGameGrid&, int count) override { jiggleDust += count; }
    void LaunchGunkBlob(TGem& gem) override { gunkBlobs.push_back(&gem); }
    TGemPtr FindBugToShock(TGem&) override { return bugToShock; }
    void LaunchShockBolt(TGem& from, TGem& to, int ms) override { bolts.push_back({&from, &to, ms}); }
    void SendPowerupCharge(TGameGrid&, float, float, int medicalValue) override {
        charges.push_back(medicalValue);
    }
    void SoundPlayed(const std::string& name) override { sounds.push_back(name); }

    void Install() { SetBoardEffects(this); }
    static void Uninstall() { SetBoardEffects(nullptr); }
};

} // namespace testsupport
