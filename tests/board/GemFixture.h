#pragma once
// Small boards drawn in the shared alphabet, the shared random fake, fake host and
// counted effects for the tests of the pieces and the piece list.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/GameImage.h"
#include "board/BoardHost.h"
#include "board/GameGrid.h"
#include "board/Gem.h"
#include "board/GemList.h"
#include "platform/Backend.h"
#include "support/BoardAlphabet.h"
#include "support/BoardFakes.h"
#include "support/ImageSupport.h"
#include "support/TestRandom.h"

namespace gems_test {

using testsupport::MakePieceStrip;

// Scripted values in order; once a script is empty a neutral value is used
// (RandomRange: lo; UniformInt: hi, so no blink starts; UniformFloat: the middle).
using ScriptedRandom = testsupport::TTestRandom;
constexpr ScriptedRandom::TWhenEmpty NeutralPicks{
    ScriptedRandom::TPick::Lowest, ScriptedRandom::TPick::Highest, ScriptedRandom::TPick::Middle};

using testsupport::TypeOf;

struct GemFixture : ::testing::Test {
    // The board the pieces live on, owned by the fixture.
    std::unique_ptr<TGameGrid> board = std::make_unique<TGameGrid>();
    TGameGrid& Grid = *board;
    ScriptedRandom rnd{NeutralPicks};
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
        TGem::GemStrip = MakePieceStrip(26, "GEMS");
        TGem::LockImage = MakePieceStrip(1, "LOCK");
        for (int t = gemtype::Vadoviraza; t <= gemtype::Zadovav; ++t) {
            TGem::BugAnimImage[t] = MakePieceStrip(8, "ANIM" + std::to_string(t));
            TGem::BugBlinkImage[t] = MakePieceStrip(3, "BLINK" + std::to_string(t));
            TGem::BugShockImage[t] = MakePieceStrip(4, "SHOCK" + std::to_string(t));
        }
        TGem::ZadovavBlinkLT = MakePieceStrip(3, "BLINKLT");
        TGem::ZadovavBlinkRT = MakePieceStrip(3, "BLINKRT");
        TGem::ZadovavJoinLT = MakePieceStrip(6, "JOINLT");
        TGem::ZadovavJoinRT = MakePieceStrip(6, "JOINRT");
        TGem::ZadovavJoinMiddle = MakePieceStrip(6, "JOINMIDDLE");
        TGem::ZadovavJoinBothLT = MakePieceStrip(6, "JOINBOTHLT");
        TGem::ZadovavJoinBothRT = MakePieceStrip(6, "JOINBOTHRT");
        TGem::ExplosionLength = 60.0f;
        // The coin's strip as the bonus table would hold it.
        static TGameImagePtr coin = MakePieceStrip(20, "COIN");
        TBonus::FillArray(BoardHost().Resources());
        TBonus::Bonuses[gemtype::Coin]->GameImage = coin;
        Grid.GemList.ClearAll();
        ResetGrid();
    }

    // A fresh board with the fixture's short chain-reaction and agitation times.
    void ResetGrid() {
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

    // Builds the level from its rows of pieces in the shared alphabet; `marks`, a second
    // drawing, marks locked cells with '#' and gunk with '*' or '+'. Pieces rest in their
    // cells and sit in the piece list.
    void Board(const std::vector<std::string>& rows, const std::vector<std::string>& marks = {}) {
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
                const testsupport::TCellMarks m = testsupport::MarksOf(testsupport::LetterAt(marks, x, y));
                TCell* cell = Grid.Cells(x, y);
                cell->active = testsupport::PartOfLevel(c);
                cell->GemLocked = m.locked;
                cell->ice = m.gunk;
                cell->armour = m.hardGunk;
                const int type = TypeOf(c);
                if (type == 0) continue;
                TGemPtr g = TGem::CreateSpecial(Grid, x, y, type, 0);
                g->Locked = cell->GemLocked;
                cell->Gem = g;
                Grid.GemList.InsertGem(g);
            }
        }
    }

    TGemPtr At(int x, int y) const { return Grid.Cells(x, y) ? Grid.Cells(x, y)->Gem : nullptr; }

    void Ticks(int n) {
        for (int i = 0; i < n; ++i)
            Grid.GemList.Manage();
    }
};

} // namespace gems_test
