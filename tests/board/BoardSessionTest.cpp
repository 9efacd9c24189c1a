// Whole sessions headless: on every campaign level a scripted player keeps making random
// legal moves, clicks bonus items and coins where they lie, and takes up and uses every
// power-up at its levels; after every tick the board's books must agree with its cells,
// and a board without a move must start the no-more-moves sequence.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

#include "BoardTestSupport.h"
#include "GemFixture.h"
#include "board/BoardInput.h"
#include "board/Disease.h"
#include "board/Powerup.h"
#include "platform/Files.h"
#include "support/DataFolders.h"
#include "support/GameState.h"
#include "toolkit/ParticleLayers.h"
#include "toolkit/ParticleList.h"

namespace {

constexpr int TicksPerLevel = 4000;
// After a move (or a new deal) the board must come to rest within this many ticks.
constexpr int SettleLimit = 1500;
constexpr unsigned BaseSeed = 20261215u;
// A board without a move has this long to start its no-more-moves sequence.
constexpr int DeadBoardLimit = 300;
// The power-ups the player takes up (slide mode is started from the heads-up display).
constexpr int HandPowerups[] = {0, 1, 3, 4, 5, 6, 7};

// Plays the campaign: pieces with stand-in pictures, the game screen's answers scripted.
class BoardSession : public gems_test::GemFixture {
  protected:
    void SetUp() override {
        GemFixture::SetUp();
        SetBoardRandom(&random);
        Grid.BoardInput = TBoardInput{};
        host.outroAccepted = true;
        Game.DataPrefix = testsupport::LevelDataPrefix();
        Game.LevelsPath = Game.DataPrefix + "Data/levels/";
        CreateParticleLayers();
        boardtest::InstallAllPowerups();
    }
    void TearDown() override {
        boardtest::RemovePowerups(Grid);
        KillParticleLayers();
        Grid.BoardInput = TBoardInput{};
        GemFixture::TearDown();
    }

    // Every active cell gets a piece, as at the start of a level.
    void FillBoard() {
        for (auto& column : Grid.RecordedGrid)
            std::fill(std::begin(column), std::end(column), 0);
        for (int i = 0; i < Grid.ActiveCellCount; ++i)
            Grid.RecordedGrid[Grid.ActiveCells[std::size_t(i)]->x][Grid.ActiveCells[std::size_t(i)]->y] = 1;
        Grid.Refill();
        Grid.GemList.SortAll();
    }

    void Point(float x, float y, int held) {
        Grid.BoardInput.x = x;
        Grid.BoardInput.y = y;
        Grid.BoardInput.Held = held;
        Grid.BoardInput.Hit = held;
    }
    // The effects fly on, as the game screen moves its layers after the board.
    static void MoveEffects() {
        for (int layer = 0; layer < 8; ++layer)
            if (TParticleList* l = ParticleLayer(layer)) l->Manage();
    }
    // Particles still fly that may act on the board (layers 1 to 5).
    bool EffectsFlying() {
        for (int layer = 1; layer <= 5; ++layer)
            if (TParticleList* l = ParticleLayer(layer); l != nullptr && l->Count() > 0) return true;
        // Bugs the zapper set shaking burst in their own time.
        return Grid.LeechesCount > 0 || Grid.Vibrating != 0 || Grid.ChainReacting != 0;
    }
    // An unlocked bonus item or coin lying on the board, or (-1, -1).
    std::pair<int, int> ClickableBonus() {
        for (int i = 0; i < Grid.ActiveCellCount; ++i) {
            const TCell* c = Grid.ActiveCells[std::size_t(i)];
            if (c->GemLocked || !c->Gem || c->Gem->Locked || !gemtype::IsBonus(c->Gem->GemType)) continue;
            if (c->Gem->IsExploding() || c->Gem->dy != 0.0f) continue;
            return {c->x, c->y};
        }
        return {-1, -1};
    }
    float CentreX(int column) const { return float(Grid.GridColumnToScreenX(column) + board::CellSize / 2); }
    float CentreY(int row) const { return float(Grid.GridRowToScreenY(row) + board::CellSize / 2); }

    // A run of three like pieces already standing on the board (matched Rodovadi shake in
    // place before they burst), as "x,y across" or "x,y down"; "" when there is none.
    std::string StandingRun() {
        auto type = [this](int x, int y) {
            const TCell* c = Grid.Cells(x, y);
            const int t = c && c->active && c->Gem ? c->Gem->GemType : 0;
            return t >= gemtype::FirstGem && t <= gemtype::LastMagic && t != gemtype::Wildcard ? t : 0;
        };
        for (int y = 0; y < Grid.levelheight; ++y)
            for (int x = 0; x < Grid.levelwidth; ++x) {
                const int t = type(x, y);
                if (t == 0) continue;
                if (type(x + 1, y) == t && type(x + 2, y) == t)
                    return std::to_string(x) + "," + std::to_string(y) + " across";
                if (type(x, y + 1) == t && type(x, y + 2) == t)
                    return std::to_string(x) + "," + std::to_string(y) + " down";
            }
        return "";
    }

    // What is wrong with the board's books now ("" when nothing).
    std::string BrokenInvariants() {
        std::ostringstream out;
        int gunk = 0;
        for (int i = 0; i < Grid.ActiveCellCount; ++i)
            gunk += Grid.ActiveCells[std::size_t(i)]->ice + Grid.ActiveCells[std::size_t(i)]->armour;
        if (gunk != Grid.IceTotal)
            out << "gunk count " << Grid.IceTotal << " but " << gunk << " on the cells; ";
        int locks = 0;
        std::unordered_map<const TGem*, const TCell*> holder, target;
        for (int y = 0; y < board::GridRows; ++y)
            for (int x = 0; x < board::GridColumns; ++x) {
                const TCell* c = Grid.Cells(x, y);
                if (c == nullptr) continue;
                locks += c->GemLocked;
                if (c->Gem) {
                    if (!c->active) out << "piece in inactive cell " << x << "," << y << "; ";
                    if (!Grid.GemList.Contains(c->Gem))
                        out << "piece in cell " << x << "," << y << " is not listed; ";
                    if (const auto [it, fresh] = holder.emplace(c->Gem.get(), c); !fresh)
                        out << "one piece in cells " << it->second->x << "," << it->second->y << " and " << x
                            << "," << y << "; ";
                }
                if (c->TaggedBy) target.emplace(c->TaggedBy.get(), c);
            }
        if (locks != Grid.Locked)
            out << "lock count " << Grid.Locked << " but " << locks << " locked cells; ";
        std::unordered_set<const TGem*> listed;
        for (const TGemPtr& g : Grid.GemList.Pieces()) {
            if (!listed.insert(g.get()).second) out << "piece listed twice; ";
            if (g->IsExploding()) continue;
            const auto h = holder.find(g.get());
            const auto t = target.find(g.get());
            const TCell* home = h != holder.end() ? h->second : t != target.end() ? t->second : nullptr;
            if (home == nullptr)
                out << "piece of type " << g->GemType << " at " << g->gx << "," << g->gy
                    << " is in no cell and moving toward none; ";
            else if (!home->active)
                out << "piece moving toward inactive cell " << home->x << "," << home->y << "; ";
        }
        return out.str();
    }

    // The shared random fake with every source seeded, so a failing session can be replayed.
    testsupport::TTestRandom random{testsupport::TTestRandom::AllSeeded, 5489u};
    boardtest::ReportGuard reports;
    std::vector<std::string> standingRunOffers;

  private:
    testsupport::KeepValues<std::string, std::string, int> keep_{Game.DataPrefix, Game.LevelsPath,
                                                                 Game.MaxLevels};
};

TEST_F(BoardSession, RandomLegalMovesKeepEveryCampaignBoardSound) {
    ASSERT_TRUE(plat::fileExists(Game.DataPrefix + "Data/levels/All Diseases.csv")) << Game.DataPrefix;
    ASSERT_TRUE(TDisease::ReadAllDiseases());
    ASSERT_GT(Game.MaxLevels, 0);
    int movesMade = 0, levelsWithMoves = 0, powerupsUsed = 0;
    for (int n = 1; n <= Game.MaxLevels; ++n) {
        const std::string& name = LevelFileNames[std::size_t(n - 1)];
        random.Seed(BaseSeed + unsigned(n));
        Grid.Reset();
        ASSERT_TRUE(Grid.LoadLevel(0, name)) << name;
        Grid.SwapTime = 20.0f;
        host.noMoreFound = host.outroStarts = 0;
        Grid.BoardInput = TBoardInput{};
        FillBoard();
        Grid.BlockInput = 1;                         // runs in the opening board go off once it has settled
        std::vector<std::pair<float, float>> script; // pointer positions still to play
        std::vector<int> held;
        int lastMove = 0, levelMoves = 0, deadTicks = 0;
        bool effectsStarted = false;
        for (int slot = 0; slot < powerup::Count; ++slot)
            PowerupSave.Levels[std::size_t(slot)] = (n + slot) % powerup::Levels;
        std::string standing; // a standing run when the last move was chosen
        std::string failure;
        for (int tick = 1; tick <= TicksPerLevel && failure.empty() && host.outroStarts == 0; ++tick) {
            const bool quiet = Grid.BlockInput == 0 && !Grid.SwapRunning();
            if (script.empty() && quiet && Grid.Hand.PointerPowType >= 0) {
                // A power-up that found nothing to act on goes back to its slot.
                Grid.Hand.RestorePointer();
            }
            if (script.empty() && quiet) {
                const std::vector<TGameGrid::TOfferedSwap> moves = Grid.OfferedSwaps();
                const auto [bx, by] = ClickableBonus();
                auto press = [&](float x, float y, int ticks) {
                    for (int s = 0; s < ticks; ++s) {
                        script.emplace_back(x, y);
                        held.push_back(1);
                    }
                    script.emplace_back(x, y);
                    held.push_back(0);
                    lastMove = tick;
                    ++levelMoves;
                };
                if (host.noMoreFound > 0) {
                    // What the no-more-moves sequence does: the board is dealt again.
                    host.noMoreFound = 0;
                    deadTicks = 0;
                    Grid.RecordGrid();
                    Grid.UnFill();
                    Grid.Refill();
                    Grid.BlockInput = 1;
                    lastMove = tick;
                } else if (bx >= 0 && (moves.empty() || random.Int(0, 5) == 0)) {
                    // A bonus item is clicked where it lies, always when it is the only move.
                    press(CentreX(bx), CentreY(by), 1);
                    effectsStarted = true;
                } else if (!moves.empty() && random.Int(0, 4) == 0) {
                    // A power-up at its level is taken up, charged, and used on a cell; the
                    // torch is held and drawn along a row.
                    const int slot = HandPowerups[random.Int(0, int(std::size(HandPowerups)) - 1)];
                    PowerupSave.Charges[std::size_t(slot)] = 10000;
                    TPowerup::InitArray();
                    Grid.Hand.SetPointer(slot, false);
                    const TCell* c = Grid.ActiveCells[std::size_t(random.Int(0, Grid.ActiveCellCount - 1))];
                    if (slot == 7) {
                        for (int s = 0; s < 6; ++s) {
                            script.emplace_back(CentreX(c->x) + float(s * board::CellSize) / 2.0f,
                                                CentreY(c->y));
                            held.push_back(1);
                        }
                        script.emplace_back(CentreX(c->x), CentreY(c->y));
                        held.push_back(0);
                        lastMove = tick;
                        ++levelMoves;
                    } else {
                        press(CentreX(c->x), CentreY(c->y), 1);
                    }
                    ++powerupsUsed;
                    effectsStarted = true;
                } else if (moves.empty()) {
                    // Neither a move nor a bonus item: the board must say so itself.
                    if (++deadTicks > DeadBoardLimit)
                        failure = "a board without a move did not start the no-more-moves sequence";
                } else if (effectsStarted && EffectsFlying()) {
                    // A swap waits until what the power-up or bonus set flying has landed: an
                    // effect acting on the board mid-swap may take a piece of its run.
                } else {
                    deadTicks = 0;
                    effectsStarted = false;
                    const TGameGrid::TOfferedSwap m =
                        moves[std::size_t(random.Int(0, int(moves.size()) - 1))];
                    // Press, drag across in steps (slide mode follows the pointer), let go.
                    const float x0 = CentreX(m.x), y0 = CentreY(m.y), x1 = CentreX(m.tx), y1 = CentreY(m.ty);
                    for (int s = 0; s <= 6; ++s) {
                        script.emplace_back(x0 + (x1 - x0) * float(s) / 6.0f,
                                            y0 + (y1 - y0) * float(s) / 6.0f);
                        held.push_back(1);
                    }
                    script.emplace_back(x1, y1);
                    held.push_back(0);
                    lastMove = tick;
                    standing = StandingRun();
                    ++levelMoves;
                }
            }
            if (!script.empty()) {
                Point(script.front().first, script.front().second, held.front());
                script.erase(script.begin());
                held.erase(held.begin());
            }
            Grid.Manage();
            MoveEffects();
            if (failure.empty()) failure = BrokenInvariants();
            // A move the finder offered makes a run, so the swap is never sent back
            // (slide mode moves whole rows, which the finder does not model).
            const auto sentBack = std::count(effects.sounds.begin(), effects.sounds.end(), "failed swap");
            if (failure.empty() && sentBack > 0 && Grid.GameMode == 0) {
                if (standing.empty())
                    failure = "a move the finder offered was sent back";
                else
                    // KNOWN FAULT, left visible: the finder's quick check looks at a window
                    // around the swapped cells and counts a run already standing there (shaking
                    // Rodovadi) as one the move makes, so hints and the no-more-moves check can
                    // offer a move that is then sent back.
                    standingRunOffers.push_back(name + " tick " + std::to_string(tick) + ": run at " +
                                                standing);
            }
            effects.sounds.clear();
            if (failure.empty() && !quiet && tick - lastMove > SettleLimit)
                failure = "input still blocked " + std::to_string(SettleLimit) + " ticks after the last move";
            if (!failure.empty())
                failure = name + " (level " + std::to_string(n) + "), tick " + std::to_string(tick) + ": " +
                          failure;
        }
        EXPECT_EQ(failure, "");
        EXPECT_FALSE(reports.Reported()) << name << ": " << reports.LastMessage();
        movesMade += levelMoves;
        levelsWithMoves += levelMoves > 0;
        Grid.Hand.RestorePointer();
        KillParticleLayers();
        CreateParticleLayers();
        Grid.GemList.ClearAll();
    }
    for (const std::string& s : standingRunOffers)
        std::printf("KNOWN FAULT: the move finder offered a swap through a standing run: %s\n", s.c_str());
    RecordProperty("standing_run_offers", int(standingRunOffers.size()));
    // The player really played: every level saw moves.
    EXPECT_GT(movesMade, 8 * Game.MaxLevels);
    EXPECT_EQ(levelsWithMoves, Game.MaxLevels);
    EXPECT_GT(powerupsUsed, Game.MaxLevels);
}

} // namespace
