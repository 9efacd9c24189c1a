#pragma once
// Small boards drawn as text, scripted random sources, a fake host and counted hooks
// for the tests of the pieces and the piece list.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/GameImage.h"
#include "board/BoardHost.h"
#include "board/GameGrid.h"
#include "board/Gem.h"
#include "board/GemHooks.h"
#include "board/GemList.h"
#include "platform/Backend.h"

namespace gems_test {

inline TGameImagePtr MakeImage(int frames, const std::string& name) {
    plat::Pixels px;
    px.w = 48 * frames;
    px.h = 48;
    px.rgba.assign(std::size_t(px.w) * px.h * 4, 255);
    auto img = std::make_shared<plat::Image>(px, 48, 48, 0, frames, 0);
    return TGameImage::CreateFromImage(img, name, 1);
}

// Values handed out in order; once a queue is empty a neutral value is used
// (RandomRange: lo; UniformInt: hi, so no blink starts; UniformFloat: the middle).
struct ScriptedRandom : IBoardRandom {
    std::deque<int> ranges, ints;
    std::deque<float> floats;
    int RangeCalls = 0, IntCalls = 0, FloatCalls = 0;
    int RandomRange(int lo, int hi) override {
        ++RangeCalls;
        if (ranges.empty()) return lo;
        int v = ranges.front();
        ranges.pop_front();
        return v;
    }
    int UniformInt(int, int hi) override {
        ++IntCalls;
        if (ints.empty()) return hi;
        int v = ints.front();
        ints.pop_front();
        return v;
    }
    float UniformFloat(float lo, float hi) override {
        ++FloatCalls;
        if (floats.empty()) return (lo + hi) / 2.0f;
        float v = floats.front();
        floats.pop_front();
        return v;
    }
};

struct FakeHost : IBoardHost {
    bool Editor = false, Outro = false, BugExplosion = false;
    bool EditorIsCurrent() const override { return Editor; }
    bool OutroRunning() const override { return Outro; }
    bool BugExplosionRunning() const override { return BugExplosion; }
};

// Piece letters: a..l ordinary gems 1..12, V Vadoviraza, Y Razovuru, B Rodovadi,
// Z Zadovav, W wildcard, M medical item, C coin, S square bomb; 'o' an empty active
// cell, '.' an inactive one.
inline int TypeOf(char c) {
    if (c >= 'a' && c <= 'l') return c - 'a' + 1;
    switch (c) {
    case 'V':
        return gemtype::Vadoviraza;
    case 'Y':
        return gemtype::Razovuru;
    case 'B':
        return gemtype::Rodovadi;
    case 'Z':
        return gemtype::Zadovav;
    case 'W':
        return gemtype::Wildcard;
    case 'M':
        return gemtype::Medical;
    case 'C':
        return gemtype::Coin;
    case 'S':
        return gemtype::SquareBomb;
    default:
        return 0;
    }
}

struct GemFixture : ::testing::Test {
    ScriptedRandom rnd;
    FakeHost host;
    bool timeUp = false, noMoreMoves = false, freshStart = false, alive = true;
    int coinsMissed = 0, magicFreed = 0, bursts = 0;
    std::vector<std::string> sounds;
    std::vector<TGem*> gunkBlobs;

    void SetUp() override {
        Delta = 1.0f;
        Game.CurrentSpeed = 1.0f;
        if (!plat::hasBackend()) plat::setBackend(plat::createHeadlessBackend());
        SetBoardRandom(&rnd);
        SetBoardHost(&host);
        TGem::FillAnimArrays();
        TGem::GemStrip = MakeImage(26, "GEMS");
        TGem::LockImage = MakeImage(1, "LOCK");
        for (int t = gemtype::Vadoviraza; t <= gemtype::Zadovav; ++t) {
            TGem::BugAnimImage[t] = MakeImage(8, "ANIM" + std::to_string(t));
            TGem::BugBlinkImage[t] = MakeImage(3, "BLINK" + std::to_string(t));
            TGem::BugShockImage[t] = MakeImage(4, "SHOCK" + std::to_string(t));
        }
        TGem::ZadovavBlinkLT = MakeImage(3, "BLINKLT");
        TGem::ZadovavBlinkRT = MakeImage(3, "BLINKRT");
        TGem::ZadovavJoinLT = MakeImage(6, "JOINLT");
        TGem::ZadovavJoinRT = MakeImage(6, "JOINRT");
        TGem::ZadovavJoinMiddle = MakeImage(6, "JOINMIDDLE");
        TGem::ZadovavJoinBothLT = MakeImage(6, "JOINBOTHLT");
        TGem::ZadovavJoinBothRT = MakeImage(6, "JOINBOTHRT");
        TGem::ExplosionLength = 60.0f;
        GemHooks = TGemHooks{};
        GemHooks.TimeUpRunning = [this] { return timeUp; };
        GemHooks.NoMoreMovesRunning = [this] { return noMoreMoves; };
        GemHooks.FreshStartRunning = [this] { return freshStart; };
        GemHooks.PlayerAlive = [this] { return alive; };
        GemHooks.CoinMissed = [this] { ++coinsMissed; };
        GemHooks.MagicFreed = [this] { ++magicFreed; };
        GemHooks.BugBurst = [this](TGem&) { ++bursts; };
        GemHooks.PlaySound = [this](const std::string& s) { sounds.push_back(s); };
        GemHooks.LaunchGunkBlob = [this](TGem& g) { gunkBlobs.push_back(&g); };
        GemHooks.CoinImage = [] {
            static TGameImagePtr coin = MakeImage(20, "COIN");
            return coin;
        };
        Grid.GemList.ClearAll();
        ResetGrid();
    }

    // A fresh board with the fixture's short chain-reaction and agitation times.
    static void ResetGrid() {
        Grid = TGameGrid();
        Grid.ChainReactionDelay = 24;
        Grid.AgitatedBugLife = 2000;
        Grid.AgitateStepTicks = 8;
    }

    void TearDown() override {
        Grid.GemList.ClearAll();
        GemHooks = TGemHooks{};
        SetBoardRandom(nullptr);
        SetBoardHost(nullptr);
        for (int x = 0; x < board::GridColumns; ++x)
            for (int y = 0; y < board::GridRows; ++y)
                if (TCell* c = Grid.Cells(x, y)) c->Gem = nullptr, c->TaggedBy = nullptr;
        Grid.Cells.ReleaseAll();
    }

    // Builds the level from its rows; `locks` marks locked cells with '#', `gunk`
    // gunk with '*'. Pieces rest in their cells and sit in the piece list.
    void Board(const std::vector<std::string>& rows, const std::vector<std::string>& locks = {},
               const std::vector<std::string>& gunk = {}) {
        Grid.Cells.ReleaseAll();
        Grid.levelheight = int(rows.size());
        Grid.levelwidth = rows.empty() ? 0 : int(rows[0].size());
        Grid.sx = 0;
        Grid.sy = 0;
        for (int x = 0; x < board::GridColumns; ++x)
            for (int y = 0; y < board::GridRows; ++y)
                Grid.Cells.Make(x, y);
        for (int y = 0; y < Grid.levelheight; ++y) {
            for (int x = 0; x < Grid.levelwidth; ++x) {
                const char c = rows[y][x];
                TCell* cell = Grid.Cells(x, y);
                cell->active = c != '.';
                cell->GemLocked = y < int(locks.size()) && locks[y][x] == '#';
                cell->ice = y < int(gunk.size()) && gunk[y][x] == '*';
                const int type = TypeOf(c);
                if (type == 0) continue;
                TGemPtr g = TGem::CreateSpecial(x, y, type, 0);
                g->Locked = cell->GemLocked;
                cell->Gem = g;
                Grid.GemList.InsertGem(g);
            }
        }
    }

    static TGemPtr At(int x, int y) { return Grid.Cells(x, y) ? Grid.Cells(x, y)->Gem : nullptr; }

    static void Ticks(int n) {
        for (int i = 0; i < n; ++i)
            Grid.GemList.Manage();
    }
};

} // namespace gems_test
