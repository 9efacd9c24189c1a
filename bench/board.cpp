// Board logic throughput: headless ticks per second on a busy board. Every active cell
// of the full grid holds one of three gem kinds, so runs cascade without pause; when
// the board comes to rest every piece is blown up and the board refills from the top.
// Each exploding piece throws gunk splashes into the board's particle layer at the full
// particle amount. Every few ticks the player also uses a power-up at its top level on a
// random cell and clicks a bonus item placed on the board, so their effects fly and act
// throughout. Prints ticks per second and how busy the board was.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>

#include "app/Game.h"
#include "app/GameImage.h"
#include "board/BoardHost.h"
#include "board/BoardInput.h"
#include "board/GameGrid.h"
#include "board/Gem.h"
#include "board/GemList.h"
#include "board/Powerup.h"
#include "platform/Backend.h"
#include "support/ImageSupport.h"
#include "toolkit/ParticleLayers.h"

namespace {

// A host with nothing around the board: no editor, no outro.
class BenchHost : public IBoardHost {
  public:
    bool TestingLevel() const override { return false; }
    bool OutroRunning() const override { return false; }
    bool BugExplosionRunning() const override { return false; }
    void IncreaseKills(int) override {}
    void IncreaseKills2(int) override {}
    void CheckTarget(int, int) override {}
};

// A fixed seed, so every run plays the same board.
class BenchRandom : public IBoardRandom {
  public:
    int RandomRange(int lo, int hi) override { return Int(lo, hi); }
    int UniformInt(int lo, int hi) override { return Int(lo, hi); }
    float UniformFloat(float lo, float hi) override {
        return hi <= lo ? lo : std::uniform_real_distribution<float>(lo, hi)(engine_);
    }
    int Int(int lo, int hi) { return hi <= lo ? lo : std::uniform_int_distribution<int>(lo, hi)(engine_); }

  private:
    std::mt19937 engine_{12345u};
};

using testsupport::MakePieceStrip;

void loadPictures() {
    TGem::FillAnimArrays();
    TGem::GemStrip = MakePieceStrip(26, "GEMS");
    TGem::LockImage = MakePieceStrip(1, "LOCK");
    for (int t = gemtype::Vadoviraza; t <= gemtype::Zadovav; ++t) {
        TGem::BugAnimImage[std::size_t(t)] = MakePieceStrip(8, "ANIM" + std::to_string(t));
        TGem::BugBlinkImage[std::size_t(t)] = MakePieceStrip(3, "BLINK" + std::to_string(t));
        TGem::BugShockImage[std::size_t(t)] = MakePieceStrip(4, "SHOCK" + std::to_string(t));
    }
    TGem::ExplosionLength = 60.0f;
}

// The whole grid active, three gem kinds, pieces entering at the top of every column.
void buildBoard(TGameGrid& grid) {
    grid.Reset();
    grid.Clear();
    grid.CentreOff();
    grid.CreateCells();
    grid.levelwidth = board::GridColumns;
    grid.levelheight = board::GridRows;
    for (int y = 0; y < board::GridRows; ++y)
        for (int x = 0; x < board::GridColumns; ++x)
            grid.Cells(x, y)->active = 1;
    grid.FillCellArray();
    grid.CalcTopRowY();
    grid.GemChanceArraySize = 3;
    for (int i = 0; i < 3; ++i)
        grid.GemChanceArray[std::size_t(i)] = gemtype::FirstGem + i;
    grid.SwapTime = 20.0f;
    grid.BlockInput = 1;
}

// The power-ups the player takes up, and the bonus items clicked.
constexpr int kHandPowerups[] = {0, 1, 3, 4, 5, 6, 7};
constexpr long kPowerupEvery = 150, kBonusEvery = 120;

// A random power-up at its top level, fully charged, used on a random cell.
void usePowerup(TGameGrid& grid, BenchRandom& random) {
    const int slot = kHandPowerups[random.Int(0, int(std::size(kHandPowerups)) - 1)];
    PowerupSave.Charges[std::size_t(slot)] = 10000;
    TPowerup::InitArray();
    grid.Hand.SetPointer(slot, false);
    const TCell* c = grid.ActiveCells[std::size_t(random.Int(0, grid.ActiveCellCount - 1))];
    grid.BoardInput.x = float(grid.GridColumnToScreenX(c->x) + 24);
    grid.BoardInput.y = float(grid.GridRowToScreenY(c->y) + 24);
    grid.MouseUpFlag = 1;
    grid.Hand.StartRemoteBonus(c->x, c->y);
    if (grid.Hand.PointerPowType >= 0) grid.Hand.RestorePointer();
}

// A random bonus item in place of a resting piece, clicked at once; false when no piece rests.
bool clickBonus(TGameGrid& grid, BenchRandom& random) {
    for (int tries = 0; tries < 20; ++tries) {
        TCell* c = grid.ActiveCells[std::size_t(random.Int(0, grid.ActiveCellCount - 1))];
        if (!c->Gem || c->Gem->IsExploding() || c->Gem->dy != 0.0f || c->GemLocked) continue;
        grid.DeleteGem(c->x, c->y);
        const int type = random.Int(gemtype::FirstBonus, gemtype::MedicalGrant);
        TGemPtr g =
            TGem::CreateSpecial(grid, c->x, c->y, type == gemtype::FirstBonus + 6 ? type + 1 : type, 0);
        c->Gem = g;
        grid.GemList.InsertGem(g);
        grid.StartInstantBonus(c->x, c->y);
        return true;
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    const long ticks = argc > 1 ? std::atol(argv[1]) : 200000;
    // "plain": the busy board alone, without power-ups and bonus items, for comparison.
    const bool plain = argc > 2 && std::string(argv[2]) == "plain";
    plat::setBackend(plat::createHeadlessBackend());
    BenchHost host;
    BenchRandom random;
    SetBoardHost(&host);
    SetBoardRandom(&random);
    Delta = 1.0f;
    Game.CurrentSpeed = 1.0f;
    Game.Particles = 100; // the full amount
    loadPictures();
    CreateParticleLayers();
    const TGameImagePtr splash = MakePieceStrip(1, "SPLASH");
    const auto board = std::make_unique<TGameGrid>();
    TGameGrid& grid = *board;
    grid.BoardInput = TBoardInput{};
    grid.BoardInput.Active = 0;
    buildBoard(grid);
    PowerupSave.Unlocked.fill(1);
    PowerupSave.Levels.fill(2);
    TPowerup::CreateArray(BoardHost().Resources(), nullptr, {.LoadPointers = false});
    InitPowerupColours();
    long powerupsUsed = 0, bonusesClicked = 0, effectTicks = 0;

    long pieceTicks = 0, particleTicks = 0, restarts = 0, peakParticles = 0, busyTicks = 0,
         explodingTicks = 0;
    const auto start = std::chrono::steady_clock::now();
    for (long t = 0; t < ticks; ++t) {
        grid.Manage();
        int exploding = 0;
        grid.GemList.ForEach([&](const TGemPtr& g) {
            if (g->IsExploding()) ++exploding;
        });
        // A splash or two per exploding piece while the layer holds fewer than the amount allows
        // (counted once: counting walks the layer, which is not what is measured).
        const int splashes = ParticleLayer1->Count();
        for (int i = 0; i < exploding && splashes + i < Game.Particles * 10; ++i) {
            // Drawn last to first, the order the end state above was taken with.
            const float dy = random.UniformFloat(-2, 0), dx = random.UniformFloat(-1, 1);
            const int y = random.Int(0, 576), x = random.Int(0, 720);
            ParticleLayer1->AddNew(x, y, splash,
                                   {.Dx = dx,
                                    .Dy = dy,
                                    .Gravity = 0.05f,
                                    .FadeMs = 300.0f,
                                    .Rotate = 1,
                                    .RotationSpeed = 0.1f,
                                    .LifeMs = 600.0f});
        }
        for (int n = 0; n < 8; ++n)
            ParticleLayer(n)->Manage();
        if (!plain && t % kPowerupEvery == 0) {
            usePowerup(grid, random);
            ++powerupsUsed;
        }
        if (!plain && t % kBonusEvery == 60 && clickBonus(grid, random)) ++bonusesClicked;
        for (int n = 2; n <= 5; ++n)
            effectTicks += ParticleLayer(n)->Count();
        pieceTicks += grid.GemList.Count();
        explodingTicks += exploding;
        busyTicks += grid.BlockInput != 0;
        const int layer1 = ParticleLayer1->Count();
        particleTicks += layer1;
        peakParticles = std::max<long>(peakParticles, layer1);
        if (grid.BlockInput == 0 && exploding == 0) {
            grid.GemList.ExplodeAll();
            grid.BlockInput = 1;
            ++restarts;
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("board ticks: %ld in %.3f s = %.0f ticks per second (goal 20000)\n", ticks, seconds,
                double(ticks) / seconds);
    std::printf("pieces on the board: %.1f on average; particles: %.1f on average, %ld at most; "
                "exploding pieces: %.1f on average; board moving %.0f%% of the ticks; blown up %ld times\n",
                double(pieceTicks) / double(ticks), double(particleTicks) / double(ticks), peakParticles,
                double(explodingTicks) / double(ticks), 100.0 * double(busyTicks) / double(ticks), restarts);
    std::printf("power-ups used: %ld; bonus items clicked: %ld; effect particles: %.1f on average\n",
                powerupsUsed, bonusesClicked, double(effectTicks) / double(ticks));
    // Where the run ended: equal before and after a speed-up, or the change altered the game.
    unsigned long long state = 1469598103934665603ull;
    auto mix = [&state](long long v) {
        state = (state ^ static_cast<unsigned long long>(v)) * 1099511628211ull;
    };
    grid.GemList.ForEach([&](const TGemPtr& g) {
        mix(g->GemType);
        mix(static_cast<long long>(g->x * 1000.0f));
        mix(static_cast<long long>(g->y * 1000.0f));
    });
    for (int n = 0; n < 8; ++n)
        mix(ParticleLayer(n)->Count());
    mix(random.Int(0, 1 << 30));
    std::printf("end state: %016llx\n", state);
    grid.GemList.ClearAll();
    KillParticleLayers();
    SetBoardHost(nullptr);
    SetBoardRandom(nullptr);
    return 0;
}
