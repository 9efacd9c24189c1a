// The timed sequences of a level: the intro, no more moves, time up, the fresh start,
// the refill the last two end with, the success outro and the goal celebrations.
#include <algorithm>
#include <vector>

#include "app/Game.h"
#include "app/Input.h"
#include "app/Resources.h"
#include "app/Utility.h"
#include "board/BoardHost.h"
#include "board/BoardInput.h"
#include "board/Bonus.h"
#include "board/Border.h"
#include "board/Deal.h"
#include "board/GameGrid.h"
#include "board/Gem.h"
#include "board/GemList.h"
#include "board/VisualEffects.h"
#include "play/GameScreen.h"
#include "play/PlayProgress.h"
#include "play/Player.h"
#include "play/hud/HUD.h"
#include "toolkit/ParticleLayers.h"

namespace {

constexpr int EndSequenceMs = 3000;  // no more moves and time up
constexpr int JiggleMs = 1000;       // the shake and the music fading out
constexpr int GrowMs = 500;          // the new pieces growing in
constexpr int FreshStartMs = 2000;   // the fresh start
constexpr int OutroMs = 3500;        // the success outro as it runs
constexpr int MusicFadeMs = 1000;    // the outro's music fade
constexpr int FireworkPerMille = 70; // launches per thousand full ticks
constexpr int GoalTextMs = 1500;
// The goals' big texts: the gunk's stands below the goal tips even at the top of its drift.
constexpr float GunkTextAboveMiddle = 170.0f, BugsTextAboveMiddle = 100.0f;

float Ticks(int ms) {
    return Game.CalcAnimLength(ms);
}

// Half the size of the goal lamp picture, which the goal bursts centre on.
void GoalLampHalf(const THUD* hud, float& hw, float& hh) {
    hw = hh = 0.0f;
    const TGameImagePtr lamp = hud ? hud->GreenLightImage : nullptr;
    if (!lamp) return;
    hw = float(lamp->w) / 2.0f;
    hh = float(lamp->h) / 2.0f;
}

} // namespace

void TGameScreen::RestorePointer() {
    Session->Grid.Hand.RestorePointer();
}

void TGameScreen::HaltBoard() {
    // A swap under way keeps its cursor so that it can finish or go back.
    if (Session->Grid.SwapCounter == 0.0f) Session->Grid.ClearCursor();
    Session->Grid.StopHint();
    Session->Grid.BlockInput = 1;
}

// --- the intro ---

void TGameScreen::ManageIntroAnim() {
    if (!IntroRunning()) return;
    IntroAnim->Manage();
    if (IntroRunning()) return;
    Session->Grid.StartIntroFlash();
    if (Session->Grid.JoinOccured) Session->Grid.PlayBoardSound("ZadovavJoin");
    if (Session->HUD) Session->HUD->CreatePowerupTip();
}

// --- no more moves and time up ---

void TGameScreen::StartNoMoreMoves() {
    RestorePointer();
    NoMore = true;
    NoMoreCounter = Ticks(EndSequenceMs);
    HaltBoard();
    Session->Grid.JiggleDirection = 1;
    PlayScreenSound(SoundNoMore);
    Session->Player.Alive = false;
}

void TGameScreen::StartTimeUp() {
    RestorePointer();
    TimeUp = true;
    NoMoreCounter = Ticks(EndSequenceMs);
    HaltBoard();
    Session->Grid.JiggleDirection = 1;
    // A released adsec capsule would still give time back after the end.
    if (ParticleLayer2) {
        std::vector<TParticlePtr> adsecs;
        for (int i = 0; i < ParticleLayer2->Count(); ++i)
            if (TParticlePtr p = ParticleLayer2->At(i); p && p->name == "adsec") adsecs.push_back(p);
        for (const TParticlePtr& p : adsecs)
            p->Kill();
    }
    PlayScreenSound(SoundTimeUp);
    PlayScreenSound(SoundTimeUpGroan);
}

void TGameScreen::ManageNoMoreMovesAnim() {
    // A time up whose screen change was refused (another fade was under way) tries again
    // each tick; meanwhile the level runs on as before, its menu open to the player.
    if (TimeUp && !TimeUpFade && NoMoreCounter <= 0.0f) {
        LeaveAfterTimeUp();
        return;
    }
    if (NoMoreCounter <= 0.0f) return;
    const float total = Ticks(EndSequenceMs), shakeEnd = total - Ticks(JiggleMs), grow = Ticks(GrowMs);
    NoMoreCounter -= Delta;
    // The shake, the big text at 800 ms and, from 1000 ms, the rows falling off (no
    // more moves) or the pieces flying apart (time up) are the board's.
    Session->Grid.ManageJiggle(shakeEnd);
    if (NoMoreCounter > shakeEnd) {
        const float share = 1.0f - (total - NoMoreCounter) / Ticks(JiggleMs);
        SetMusicShare(share);
        if (TimeUp) Session->Grid.alpha = std::clamp(share, 0.0f, 1.0f);
    } else if (TimeUp) {
        SetMusicShare(0.0f);
        Session->Grid.alpha = 0.0f;
    }
    if (TimeUp) {
        if (NoMoreCounter > 0.0f) return;
        NoMoreCounter = 0.0f;
        LeaveAfterTimeUp();
        return;
    }
    if (NoMoreCounter > 0.0f) {
        if (NoMoreCounter < grow) {
            SetMusicShare(1.0f - NoMoreCounter / grow);
            Session->Grid.GemSize = std::clamp(1.0f - NoMoreCounter / grow, 0.0f, 1.0f);
            StartRefill();
        } else if (NoMoreCounter <= shakeEnd) {
            SetMusicShare(0.0f);
        }
        return;
    }
    NoMoreCounter = 0.0f;
    SetMusicShare(1.0f);
    Session->Grid.Exploded = 0;
    Session->Grid.BigTextShown = 0;
    StartRefill(); // a sequence shorter than a tick still deals a new board
    StopRefill();
    PlayProgress().LogLevelEvent(TLevelLogEvent::NoMoreMoves);
    NoMore = false;
    TimeUp = false;
}

void TGameScreen::LeaveAfterTimeUp() {
    // No level result and no lifetime totals: the level is simply over. The board is
    // left to its last pieces only once the fade to what follows has really started.
    if (!FadeOutTo(PlayProgress().ScreenAfterLevel())) return;
    TimeUpFade = true;
    PlayProgress().LogLevelEvent(TLevelLogEvent::TimeUp);
}

// --- the fresh start ---

void TGameScreen::StartFreshStart() {
    RestorePointer();
    FreshStartCounter = Ticks(FreshStartMs);
    Session->Grid.GemList.ThrowUp();
    HaltBoard();
    // The clicked bonus item has played its own sound.
    Session->Player.Alive = false;
}

void TGameScreen::ManageFreshStartAnim() {
    if (FreshStartCounter <= 0.0f) return;
    const float grow = Ticks(GrowMs);
    FreshStartCounter -= Delta;
    if (FreshStartCounter < grow) {
        Session->Grid.GemSize = std::clamp(1.0f - FreshStartCounter / grow, 0.0f, 1.0f);
        StartRefill();
    }
    if (FreshStartCounter <= 0.0f) {
        FreshStartCounter = 0.0f;
        StopRefill();
        return;
    }
    Session->Grid.GemList.ForEach([](const TGemPtr& gem) {
        gem->MoveAttachedSprite();
        gem->Move();
        if (!gem->Locked) gem->ManageRotation();
    });
}

// --- the refill ---

void TGameScreen::StartRefill() {
    if (Session->Grid.Refilling) return;
    Session->Grid.Refilling = true;
    // A level on which no move can form is reported like one that cannot start.
    if (!RefillWithMove(Session->Grid)) ReportUnplayableLevel();
    Session->Grid.GemList.SortAll();
    TBonus::StartCounters();
    PlayBankSound("Shape Growing");
}

void TGameScreen::StopRefill() {
    Session->Grid.Refilling = false;
    Session->Player.Alive = true;
    Session->Grid.GemSize = 1.0f;
    Session->Grid.GemList.ForEach([](const TGemPtr& gem) {
        gem->ScaleX = 1.0f;
        gem->ScaleY = 1.0f;
    });
    Session->Grid.CheckMatches();
    Session->Player.IncreaseKills(Session->Grid.ProcessMatches());
    Session->Grid.GemList.JoinAll();
}

// --- the success outro ---

bool TGameScreen::StartOutroAnim() {
    if (!Session->Player.Alive || OutroRunning() || IntroRunning() || !OutroAnim) return false;
    CurrentOutroAnimLength = OutroMs;
    ShowSuccess();
    OutroAnim->Init(OutroMs, {.LeaveActive = true});
    OutroAnim->Start();
    return true;
}

void TGameScreen::ShowSuccess() {
    ShowBigText("Success", SUCCESS_LENGTH, 0.0f);
    Session->Grid.BigTextShown = 1;
    PlayScreenSound(SoundLevelEnd);
    PlayScreenSound(SoundFireworks);
}

void TGameScreen::ManageOutroAnim() {
    if (Game.Fading() || !OutroRunning() || OutroAnim->Finished) return;
    OutroAnim->Manage();
    const float length = Ticks(CurrentOutroAnimLength);
    const float elapsed = OutroAnim->Finished ? length : length - OutroAnim->Counter;
    const float fade = Ticks(MusicFadeMs);
    if (elapsed < fade) {
        SetMusicShare(1.0f - elapsed / fade);
    } else {
        SetMusicShare(0.0f);
        if (Session->Grid.LevelEndBugCount > 0 && !Session->Grid.Exploded) {
            Session->Grid.GemList.ExplodeAll();
            Session->Grid.Exploded = 1;
        }
        if (!BoardSlide) {
            PlayBankSound("Board Slide");
            BoardSlide = true;
        }
        // The board falls away, faster and faster. Cells, border and the board's own
        // origin (which the cells are drawn from) move together in whole pixels.
        Session->Grid.yacc += 0.05f * Delta;
        const int before = int(BoardSlideY);
        BoardSlideY += Session->Grid.yacc * Delta;
        const int step = int(BoardSlideY) - before;
        Session->Grid.sy += step;
        for (int i = 0; i < Session->Grid.ActiveCellCount; ++i)
            Session->Grid.ActiveCells[std::size_t(i)]->sy += float(step);
        for (int i = 0; i < Session->Grid.BorderCount; ++i)
            Session->Grid.Borders[std::size_t(i)].y += float(step);
    }
    if (Session->Grid.BigTextShown &&
        float(EffectsRandom().UniformInt(1, 1000)) < float(FireworkPerMille) * Delta)
        MakeFirework();
    if (OutroAnim->Finished) ProcessLevelEnd();
}

void TGameScreen::ProcessLevelEnd() {
    Session->Grid.ChainReactionDelay = int(Ticks(120));
    Session->Player.CalcTotals();
    FlushInput();
    LevelCompleteScreen.Show(*Session);
}

void TGameScreen::MakeFirework() {
    const TColor colour = FireworkColours[std::size_t(EffectsRandom().UniformInt(0, 5))];
    const int y = EffectsRandom().RandomRange(50, ScreenHeight - 100);
    const int x = EffectsRandom().RandomRange(50, ScreenWidth - 50);
    LaunchFirework(float(x), float(y), 50, colour);
}

// --- the goals ---

void TGameScreen::StartGunkComplete() {
    if (Session->Grid.BugsTotal > 0) {
        // Vadoviraza that can still appear bring gunk back: no celebration yet.
        bool swellers = false;
        for (int i = 0; i < Session->Grid.PossGemsCount && i < int(Session->Grid.PossGems.size()); ++i)
            if (Session->Grid.PossGems[std::size_t(i)] == gemtype::Vadoviraza &&
                Session->Grid.GemChance[std::size_t(i)] > 0)
                swellers = true;
        Session->Grid.GemList.ForEach(
            [&](const TGemPtr& gem) { swellers = swellers || gem->GemType == gemtype::Vadoviraza; });
        if (swellers) return;
    }
    float hw = 0.0f, hh = 0.0f;
    GoalLampHalf(Session->HUD.get(), hw, hh);
    GoalCompleteBurst(119.0f + hw, 20.0f + hh);
    if (Session->HUD) PlayScreenSound(Session->HUD->SoundGoalMetGunk);
    ShowBigText("Gunk Complete", GoalTextMs, float(ScreenHeight) / 2.0f - GunkTextAboveMiddle);
}

void TGameScreen::StartBugsComplete() {
    float hw = 0.0f, hh = 0.0f;
    GoalLampHalf(Session->HUD.get(), hw, hh);
    GoalCompleteBurst(114.0f + hw, 50.0f + hh);
    if (Session->HUD) PlayScreenSound(Session->HUD->SoundGoalMetBugs);
    ShowBigText("Bugs Complete", GoalTextMs, float(ScreenHeight) / 2.0f - BugsTextAboveMiddle);
    Session->Grid.ReplaceBugsInGemChance();
    BugsExplodedTrigger = true;
}
