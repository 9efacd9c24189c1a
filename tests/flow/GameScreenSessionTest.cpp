// Whole levels on the game screen, headless, with the game's own resources: level 1
// played by a scripted player to its goals, a timed level running out of time, and the
// level start on every campaign level with many seeds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/ErrorReport.h"
#include "app/Framework.h"
#include "app/Game.h"
#include "app/ImageBank.h"
#include "app/Input.h"
#include "app/SoundBank.h"
#include "board/BoardHost.h"
#include "board/BoardInput.h"
#include "board/Bonus.h"
#include "board/Disease.h"
#include "board/GameGrid.h"
#include "board/Gem.h"
#include "board/GemList.h"
#include "board/Powerup.h"
#include "flow/LoadingFixture.h"
#include "flow/ResourceLoading.h"
#include "flow/Screens.h"
#include "flow/save/ProfileHooks.h"
#include "flow/save/SavedProgress.h"
#include "platform/Backend.h"
#include "platform/System.h"
#include "play/GameScreen.h"
#include "play/LevelSession.h"
#include "play/PlayProgress.h"
#include "play/Player.h"
#include "play/PlayerDisplay.h"
#include "play/hud/HintScreen.h"
#include "support/GameScreenHost.h"
#include "support/GameState.h"
#include "support/TestRandom.h"
#include "toolkit/ParticleLayers.h"
#include "toolkit/Profile.h"

namespace {

using Destination = testsupport::TDestination;

class GameScreenSession : public flowtest::WholeGameSuite {
  protected:
    void SetUp() override {
        if (!Loaded()) GTEST_SKIP() << "the data set is not built or did not load";
        random.Seed(20261215u);
        SetBoardRandom(&random);
        progress.Level = 1;
        progress.PlayMode = 1;
        progress.Title = &title;
        progress.AfterLevel = &office;
        SetPlayProgress(&progress);
        SetPlayerTotals(&totals);
        screen = std::make_unique<TGameScreen>(Screens->Resources);
        GameScreen = screen.get();
    }
    void TearDown() override {
        if (!Loaded()) return;
        if (Game.CurrentTScreen == screen.get()) screen->Kill();
        Game.CurrentTScreen = nullptr;
        Game.DestinationTScreen = nullptr;
        GameScreen = nullptr;
        screen.reset();
        SetPlayProgress(nullptr);
        SetPlayerTotals(nullptr);
        SetBoardRandom(nullptr);
    }

    // The level loaded on the screen: its board and its player.
    TGameGrid& Grid() const { return screen->Session->Grid; }
    TPlayer& Player() const { return screen->Session->Player; }
    // What the level's board and player showed at the last tick with the level loaded (its
    // session goes as the screen is left).
    struct TLevelSeen {
        int iceTotal = 0;
        bool targetMet = false;
        int levelScore = 0, magicFreed = 0, coinsMissed = 0;
    } seen;

    // The shared host's driving; a click here releases the button a tick after the press.
    int Tick() {
        const int result = host_.Tick();
        if (screen && screen->Session)
            seen = {Grid().IceTotal, Player().TargetMet, Player().LevelScore, Player().LevelMagicFreed,
                    Player().CoinsMissed};
        return result;
    }
    // Enters the level and closes its hint scroll, if it opens one.
    void Enter() {
        host_.Enter(*screen);
        ASSERT_TRUE(host_.CloseHintScroll(*screen));
    }
    void Click(int column, int row) { host_.ClickCell(Grid(), column, row, {.releaseNextTick = true}); }
    // A random swap among those the board's move finder offers; false when it has none.
    bool PlayOneMove() {
        const std::vector<TGameGrid::TOfferedSwap> moves = Grid().OfferedSwaps();
        if (moves.empty()) return ClickABonusItem();
        const TGameGrid::TOfferedSwap m = moves[std::size_t(random.Int(0, int(moves.size()) - 1))];
        Click(m.x, m.y);
        Click(m.tx, m.ty);
        return true;
    }
    // A board whose only moves are bonus items is played by clicking one where it lies.
    bool ClickABonusItem() {
        for (int i = 0; i < Grid().ActiveCellCount; ++i) {
            const TCell* c = Grid().ActiveCells[std::size_t(i)];
            if (c == nullptr || c->GemLocked || !c->Gem || !gemtype::IsBonus(c->Gem->GemType)) continue;
            Click(c->x, c->y);
            return true;
        }
        return false;
    }
    bool Quiet() const {
        return Grid().BlockInput == 0 && !Grid().SwapRunning() && Player().Alive == 1 &&
               !screen->OutroRunning() && screen->NoMoreCounter <= 0.0f;
    }

    testsupport::TTestRandom random{testsupport::TTestRandom::AllSeeded, 5489u};
    TPlainPlayProgress progress;
    Destination title{"title"}, office{"office"};
    testsupport::TCountingTotals totals;
    testsupport::TGameScreenHost host_{[] { return hb_; }};
    std::unique_ptr<TGameScreen> screen;
};

TEST_F(GameScreenSession, LevelOneIsPlayedToItsGoalsAndLeadsOn) {
    Enter();
    ASSERT_EQ(Game.CurrentTScreen, screen.get());
    ASSERT_TRUE(screen->IntroRunning());
    ASSERT_GT(Grid().IceTotal, 0);
    int moves = 0, deals = 0;
    for (int tick = 0; tick < 60000 && Game.CurrentTScreen == screen.get(); ++tick) {
        if (Quiet() && !Game.Fading() && !screen->IntroRunning()) {
            if (PlayOneMove())
                ++moves;
            else
                ++deals; // the board's own check starts the no-more-moves sequence
        }
        host_.ClickThroughResult(*screen);
        Tick();
    }
    EXPECT_EQ(Game.CurrentTScreen, &office) << moves << " moves, " << seen.iceTotal << " gunk left";
    EXPECT_EQ(seen.targetMet, 1);
    // The win went through its result, recorded once with its bonuses and saved once.
    ASSERT_EQ(progress.Wins.size(), 1u);
    EXPECT_EQ(progress.Wins[0].Level, 1);
    EXPECT_EQ(progress.Wins[0].Score, seen.levelScore);
    EXPECT_EQ(progress.ResultSaves, 1);
    EXPECT_GT(seen.levelScore, 0);
    EXPECT_GT(moves, 3);
    EXPECT_EQ(totals.calls, 1);
    EXPECT_EQ(screen->TimeUp, 0);
}

// The oil dropper at its third level, taken up from its slot for every drip: level 1's
// gunk is cleared without a single swap, and the level is won and leads on.
TEST_F(GameScreenSession, LevelOneIsWonThroughThePowerupBarAlone) {
    constexpr int Dropper = 1;
    PowerupSave = {};
    PowerupSave.Unlocked[Dropper] = 1;
    PowerupSave.Levels[Dropper] = 2;
    Enter();
    for (int i = 0; i < 1000 && screen->IntroRunning(); ++i)
        Tick();
    ASSERT_GT(Grid().IceTotal, 0);
    auto clickAt = [&](float x, float y) {
        host_.Push(plat::Event::MouseMove, 0, x, y);
        Tick();
        host_.Push(plat::Event::MouseDown, 1, x, y);
        Tick();
        host_.Push(plat::Event::MouseUp, 1, x, y);
        Tick();
    };
    int drips = 0;
    for (int tick = 0; tick < 60000 && Game.CurrentTScreen == screen.get(); ++tick) {
        // The pointer is away while the tool plays its stroke.
        if (Quiet() && !Game.Fading() && Game.Mouse.Active && Grid().IceTotal > 0 && drips < 40) {
            // Charged again between uses, as matched medical bags would charge it.
            PowerupSave.Charges[Dropper] = 100000;
            TPowerup::InitArray();
            const TPowerup* slot = PowerupInSlot(Dropper);
            clickAt(float(slot->x + 24), float(slot->y + 24));
            ASSERT_EQ(Grid().Hand.PointerPowType, Dropper) << "taken up from the bar";
            // The top of a column that still holds gunk.
            const TCell* target = nullptr;
            for (int i = 0; i < Grid().ActiveCellCount && target == nullptr; ++i)
                if (const TCell* c = Grid().ActiveCells[std::size_t(i)]; c->ice > 0 && !c->GemLocked)
                    target = c;
            ASSERT_NE(target, nullptr);
            for (int y = 0; y < target->y; ++y)
                if (const TCell* c = Grid().GetCell(target->x, y);
                    c != nullptr && c->active && !c->GemLocked) {
                    target = c;
                    break;
                }
            clickAt(float(Grid().GridColumnToScreenX(target->x) + 24),
                    float(Grid().GridRowToScreenY(target->y) + 24));
            EXPECT_EQ(Grid().Hand.PointerPowType, -1) << "used on the board";
            ++drips;
        }
        host_.ClickThroughResult(*screen);
        Tick();
    }
    EXPECT_EQ(Game.CurrentTScreen, &office) << drips << " drips, " << seen.iceTotal << " gunk left";
    EXPECT_EQ(seen.targetMet, 1);
    EXPECT_EQ(totals.calls, 1);
    EXPECT_GT(drips, 0);
    PowerupSave = {};
}

TEST_F(GameScreenSession, ATimedLevelThatRunsOutOfTimeEndsWithoutAResult) {
    Enter();
    for (int i = 0; i < 1000 && screen->IntroRunning(); ++i)
        Tick();
    Grid().TimeLimit = Game.CalcAnimLength(2000);
    int tick = 0;
    for (; tick < 3000 && !screen->TimeUp; ++tick)
        Tick();
    ASSERT_EQ(screen->TimeUp, 1);
    EXPECT_NEAR(float(tick), Game.CalcAnimLength(2000), 2.0f);
    for (int i = 0; i < 2000 && Game.CurrentTScreen == screen.get(); ++i)
        Tick();
    EXPECT_EQ(Game.CurrentTScreen, &office);
    EXPECT_EQ(totals.calls, 0);
    EXPECT_EQ(seen.targetMet, 0);
}

TEST_F(GameScreenSession, GunkThatBugsCanBringBackHoldsTheGunkCelebration) {
    Enter();
    for (int i = 0; i < 1000 && screen->IntroRunning(); ++i)
        Tick();
    const int before = ParticleLayer7->Count();
    Grid().BugsTotal = 2;
    Grid().PossGems[0] = gemtype::Vadoviraza;
    Grid().GemChance[0] = 10;
    screen->StartGunkComplete();
    EXPECT_EQ(ParticleLayer7->Count(), before) << "Vadoviraza can still be dealt";
    Grid().GemChance[0] = 0;
    screen->StartGunkComplete();
    EXPECT_EQ(ParticleLayer7->Count(), before + 1) << "the big text";
    EXPECT_GT(ParticleLayer0->Count(), 0) << "the goal burst";
}

TEST_F(GameScreenSession, EveryHintFitsOnItsScroll) {
    // The paper between its rollers, as the scroll sits when fully open: its writing
    // reaches from x 230 to 570, and the OK button stands at its foot.
    constexpr float kPaperLeft = 230.0f, kPaperRight = 570.0f, kOpenTop = 16.0f;
    for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 14, 15, 17}) {
        SCOPED_TRACE(testing::Message() << "hint " << n);
        THintScreen scroll{Screens->Resources};
        scroll.LoadSpecial(n);
        const TBitmapFontPtr& headerFont = Screens->Resources.FontFlyer40;
        ASSERT_TRUE(scroll.Icon && scroll.HintFont && headerFont);
        EXPECT_FALSE(scroll.HeaderText.empty());
        ASSERT_FALSE(scroll.Text.empty());
        const float headerW = float(headerFont->StringWidth(scroll.HeaderText));
        EXPECT_LE(headerW, kPaperRight - kPaperLeft);
        const float headerBottom = kOpenTop + 127.0f + float(headerFont->StringHeight(scroll.HeaderText));
        const float iconTop = kOpenTop + 207.0f - float(scroll.Icon->h) / 2.0f;
        const float iconBottom = kOpenTop + 207.0f + float(scroll.Icon->h) / 2.0f;
        EXPECT_LE(headerBottom, iconTop + 4.0f);
        EXPECT_LE(iconBottom, kOpenTop + 257.0f);
        for (const std::string& line : scroll.Text)
            EXPECT_LE(scroll.HintFont->StringWidth(line), double(scroll.PageWidth)) << line;
        const float gap = std::trunc(float(scroll.HintFont->StringHeight("ABCXYZ")));
        const float bodyBottom = kOpenTop + 257.0f + gap * float(scroll.Text.size());
        EXPECT_LE(bodyBottom, scroll.MenuY + kOpenTop - 8.0f) << scroll.Text.size() << " lines";
        scroll.Kill();
    }
}

TEST_F(GameScreenSession, TheSlideModeHintIsShownOncePerPlayerAndKeptInTheirFile) {
    Game.ProfilePath = scratch_->folder() + "profiles/";
    std::filesystem::create_directories(Game.ProfilePath);
    InstallSavedProgress();
    ProfileCreateHook = InitSaveDataHook; // a new player's save data, as the game has it
    struct Cleanup {
        ~Cleanup() {
            ProfileCreateHook = nullptr;
            RemoveSavedProgress();
            SetCurrentProfile(nullptr);
        }
    } cleanup;
    CreateProfile("Hint Tester");
    ASSERT_NE(CurrentProfile(), nullptr);
    CurrentProfile()->CurrentLevel = 11; // a level without a hint of its own
    Enter();
    ASSERT_FALSE(screen->HintScreen.Active);

    EXPECT_TRUE(screen->ShowProfileHintScroll(17));
    EXPECT_TRUE(screen->HintScreen.Active);
    EXPECT_EQ(screen->HintScreen.HeaderText, "Slide Mode");
    // Marked in the player's file at once, before the scroll has even closed.
    TProfile stored;
    stored.Name = "Hint Tester";
    InstallProfileHooks(stored);
    ASSERT_EQ(stored.Load(), 1);
    EXPECT_EQ(stored.HintsShown[17], 1);
    EXPECT_EQ(stored.HintsShown[16], 0);
    ASSERT_TRUE(host_.CloseHintScroll(*screen));

    screen->RestartLevel();
    EXPECT_FALSE(screen->HintScreen.Active);
    EXPECT_FALSE(screen->ShowProfileHintScroll(17));
    EXPECT_FALSE(screen->HintScreen.Active);
    // The player comes back another day: the file remembers.
    SetCurrentProfile(nullptr);
    CreateProfile("Hint Tester");
    ASSERT_NE(CurrentProfile(), nullptr);
    EXPECT_FALSE(screen->ShowProfileHintScroll(17));
    // The board's first-time hints go into the same file.
    BoardHost().ShowProfileHint(16, 1);
    ASSERT_EQ(stored.Load(), 1);
    EXPECT_EQ(stored.HintsShown[16], 1);
}

TEST_F(GameScreenSession, EveryCampaignLevelStartsWithAMoveAndWithoutAReadyRun) {
    ASSERT_GT(LevelsRead, 100);
    screen->Load();
    int starts = 0;
    for (int level = 1; level <= LevelsRead; ++level) {
        progress.Level = level;
        for (unsigned seed = 1; seed <= 12; ++seed) {
            random.Seed(seed * 7919u + unsigned(level));
            ASSERT_EQ(screen->StartLevel(), 1) << "level " << level;
            EXPECT_EQ(Grid().NoMoreMoves(0), 0) << "level " << level << " seed " << seed;
            Grid().CheckMatches({.CountCombo = false});
            EXPECT_EQ(Grid().TotalMatches, 0) << "level " << level << " seed " << seed;
            Grid().ClearMatches();
            screen->KillGameObjects();
            ++starts;
        }
    }
    EXPECT_EQ(starts, LevelsRead * 12);
}

} // namespace

namespace {

// Runs the intro out.
void PastTheIntro(TGameScreen& screen, const std::function<int()>& tick) {
    for (int i = 0; i < 2000 && screen.IntroRunning(); ++i)
        tick();
}

} // namespace

// The particle amount changes how many sparks, shards and trail sparks fly, never the
// game: level 14 (bugs, bombs and coins, whose flights leave trails) played from one seed
// by one scripted player ends the same way at detail 0 and at detail 100. The game's own
// random sources play, seeded as FERROWNIB_SEED seeds them.
TEST_F(GameScreenSession, ASeededLevelEndsTheSameAtEveryParticleAmount) {
    struct TPlayed {
        std::string end; // the board, the player's books and the tick, when the level ended
        int peakEffects = 0;
    };
    auto play = [this](int particles) {
        testsupport::KeepValues<int> keep{Game.Particles};
        Game.Particles = particles;
        SetBoardRandom(nullptr);
        SeedRandomSources(4242u);
        testsupport::TTestRandom player{testsupport::TTestRandom::AllSeeded, 31u}; // the player's choices
        progress.Level = 14;
        screen = std::make_unique<TGameScreen>(Screens->Resources);
        GameScreen = screen.get();
        Enter();
        TPlayed played;
        int tick = 0;
        for (; tick < 80000 && Player().TargetMet != 1 && !screen->TimeUp; ++tick) {
            if (host_.AwaitsMove(*screen)) {
                // Bonus items and coins are clicked where they lie now and then, so their
                // flights (and trails) come into play.
                if (player.Int(0, 3) != 0 || !ClickABonusItem())
                    if (!host_.PlayOfferedSwap(Grid(), player,
                                               testsupport::TGameScreenHost::TSwapChoice::AfterGoals))
                        ClickABonusItem();
            }
            Tick();
            played.peakEffects = std::max(played.peakEffects, ParticleLayer2->Count());
        }
        std::ostringstream end;
        end << "tick " << tick << ", won " << Player().TargetMet << ", time up " << screen->TimeUp
            << ", score " << Player().LevelScore << ", combo " << Player().BiggestCombo << ", gunk "
            << Grid().IceTotal << ", bugs " << Grid().BugsTotal << ", magic freed "
            << Player().LevelMagicFreed << ", coins missed " << Player().CoinsMissed << "; board:";
        for (int y = 0; y < Grid().levelheight; ++y) {
            end << "\n";
            for (int x = 0; x < Grid().levelwidth; ++x) {
                const TCell* c = Grid().Cells(x, y);
                end << ' ' << (c == nullptr || !c->active ? -9 : c->Gem ? c->Gem->GemType : 0);
            }
        }
        played.end = end.str();
        screen->Kill();
        Game.CurrentTScreen = nullptr;
        Game.DestinationTScreen = nullptr;
        return played;
    };
    const TPlayed full = play(100);
    const TPlayed none = play(0);
    EXPECT_EQ(none.end, full.end);
    EXPECT_GT(full.peakEffects, none.peakEffects) << "the amount did change what flew";
}

TEST_F(GameScreenSession, LevelFourteenPlayedByTheOfferedMovesNeverEndsInADeadBoard) {
    // Bombs and coins lie on this level's board: a board whose only moves are such items is
    // played by clicking them, and it never stands still with no move.
    int magicFreed = 0, coinsMissed = 0, bonusPiecesSeen = 0;
    for (unsigned seed : {31u, 42u, 43u}) {
        SCOPED_TRACE(seed);
        random.Seed(seed);
        progress.Level = 14;
        screen = std::make_unique<TGameScreen>(Screens->Resources);
        GameScreen = screen.get();
        Enter();
        ASSERT_EQ(Game.CurrentTScreen, screen.get());
        PastTheIntro(*screen, [this] { return Tick(); });
        int stillTicks = 0, deals = 0, worstStill = 0;
        for (int tick = 0; tick < 80000 && Game.CurrentTScreen == screen.get() && !screen->TimeUpFade;
             ++tick) {
            if (Quiet() && !Game.Fading()) {
                if (PlayOneMove())
                    stillTicks = 0;
                else
                    worstStill = std::max(worstStill, ++stillTicks);
            } else {
                stillTicks = 0;
            }
            if (screen->NoMoreCounter > 0.0f && screen->NoMore && stillTicks == 0) ++deals;
            for (const TGemPtr& g : Grid().GemList.Pieces())
                if (gemtype::IsBonus(g->GemType)) {
                    ++bonusPiecesSeen;
                    ASSERT_TRUE(g->image) << "bonus type " << g->GemType << " has its picture";
                    EXPECT_EQ(g->image, TBonus::Image(g->GemType)) << g->GemType;
                }
            host_.ClickThroughResult(*screen);
            Tick();
        }
        // A board without an offered move starts the no-more-moves sequence on its next
        // settled check: it never stands still for more than a tick or two.
        EXPECT_LE(worstStill, 2) << "a dead board: no move offered and no new deal";
        const bool timeUp = screen->TimeUp != 0 || screen->TimeUpFade != 0;
        for (int i = 0; i < 4000 && Game.CurrentTScreen == screen.get(); ++i) {
            host_.ClickThroughResult(*screen);
            Tick();
        }
        EXPECT_EQ(Game.CurrentTScreen, &office) << "neither the goals nor time up were reached";
        EXPECT_TRUE(timeUp || seen.targetMet);
        magicFreed += seen.magicFreed;
        coinsMissed += seen.coinsMissed;
        if (Game.CurrentTScreen == screen.get()) screen->Kill();
        Game.CurrentTScreen = nullptr;
        Game.DestinationTScreen = nullptr;
    }
    EXPECT_GT(bonusPiecesSeen, 0);
    EXPECT_GT(magicFreed, 0) << "the medical items matched free their magic";
    EXPECT_GT(coinsMissed, 0) << "the coins left lying run out and count as missed";
}

TEST_F(GameScreenSession, LocksAreDrawnAndAChainReactionOpensThem) {
    progress.Level = 7;
    Enter();
    PastTheIntro(*screen, [this] { return Tick(); });
    ASSERT_GT(Grid().Locked, 0);
    TCell* locked = nullptr;
    for (int i = 0; i < Grid().ActiveCellCount && !locked; ++i)
        if (Grid().ActiveCells[std::size_t(i)]->GemLocked) locked = Grid().ActiveCells[std::size_t(i)];
    ASSERT_NE(locked, nullptr);
    // The lock shows over the piece in the real screen's drawing.
    auto& r = plat::backend().renderer();
    r.setRecording(true);
    r.clearRecords();
    screen->Draw();
    int lockDraws = 0;
    const float cx = float(Grid().GridColumnToScreenX(locked->x) + 24),
                cy = float(Grid().GridRowToScreenY(locked->y) + 24);
    for (const auto& rec : r.records())
        if (TGem::LockImage && rec.image == TGem::LockImage->image.get() && rec.x == cx && rec.y == cy)
            ++lockDraws;
    r.setRecording(false);
    EXPECT_EQ(lockDraws, 1);
    // A Razovuru beside it blows up in the piece tick and its chain reaction opens the lock.
    int nx = locked->x + 1, ny = locked->y;
    for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}})
        if (Grid().Cells.Active(locked->x + dx, locked->y + dy) &&
            !Grid().Cells(locked->x + dx, locked->y + dy)->GemLocked) {
            nx = locked->x + dx;
            ny = locked->y + dy;
            break;
        }
    ASSERT_TRUE(Grid().Cells.Active(nx, ny));
    screen->CreateTestGem(nx, ny, gemtype::Razovuru);
    const int locks = Grid().Locked;
    Grid().Cells(nx, ny)->Gem->ChainReactCounter = 1.0f;
    for (int i = 0; i < 5 && locked->GemLocked; ++i)
        Tick();
    EXPECT_EQ(locked->GemLocked, 0) << "the lock reached by the chain reaction opened";
    int stillLocked = 0;
    for (int i = 0; i < Grid().ActiveCellCount; ++i)
        stillLocked += Grid().ActiveCells[std::size_t(i)]->GemLocked;
    EXPECT_LT(Grid().Locked, locks);
    EXPECT_EQ(Grid().Locked, stillLocked) << "each opened lock counted once";
}

TEST_F(GameScreenSession, BugsBlownUpAfterTheBugGoalDoNotCountDownBelowIt) {
    progress.Level = 14;
    Enter();
    PastTheIntro(*screen, [this] { return Tick(); });
    int bugs = 0;
    for (const TGemPtr& g : Grid().GemList.Pieces())
        bugs += g->IsBug() ? 1 : 0;
    ASSERT_GT(bugs, 0);
    // The goal met as the board stands: the screen blows the rest of the bugs up.
    Grid().BugsTotal = 0;
    screen->StartBugsComplete();
    for (int i = 0; i < 400; ++i)
        Tick();
    EXPECT_EQ(screen->BugsExploded, 1);
    int left = 0;
    for (const TGemPtr& g : Grid().GemList.Pieces())
        left += g->IsBug() ? 1 : 0;
    EXPECT_EQ(left, 0) << "every bug was blown up";
    EXPECT_EQ(Grid().BugsTotal, 0) << "blown-up bugs do not count down below the goal";
}
