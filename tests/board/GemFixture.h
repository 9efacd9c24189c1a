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
#include "board/GemList.h"
#include "platform/Backend.h"
#include "support/BoardFakes.h"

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

using testsupport::TypeOf;

struct GemFixture : ::testing::Test {
    ScriptedRandom rnd;
    testsupport::TFakeBoardHost host;
    testsupport::TFakeBoardEffects effects;

    void SetUp() override {
        Delta = 1.0f;
        Game.CurrentSpeed = 1.0f;
        if (!plat::hasBackend()) plat::setBackend(plat::createHeadlessBackend());
        SetBoardRandom(&rnd);
        host.Install();
        effects.Install();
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
        // The coin's strip as the bonus table would hold it.
        static TGameImagePtr coin = MakeImage(20, "COIN");
        TBonus::FillArray();
        TBonus::Bonuses[gemtype::Coin]->GameImage = coin;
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
        SetBoardRandom(nullptr);
        testsupport::TFakeBoardHost::Uninstall();
        testsupport::TFakeBoardEffects::Uninstall();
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
