#pragma once
// Shared pieces of the board tests: a guard that turns fatal reports into exceptions,
// temporary folders, and a fixture with the shared fake host, the shared random fake
// and boards of cells drawn in the shared alphabet.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/ErrorReport.h"
#include "app/Game.h"
#include "board/BoardHost.h"
#include "board/GameGrid.h"
#include "board/Powerup.h"
#include "platform/System.h"
#include "support/BoardAlphabet.h"
#include "support/BoardFakes.h"
#include "support/ReportSupport.h"
#include "support/ScratchDir.h"
#include "support/TestRandom.h"

namespace boardtest {

// The shared fake host of the board tests.
using FakeHost = testsupport::TFakeBoardHost;

// The shared report catcher and scratch folder, under the board tests' names.
using FatalReport = testsupport::TProcessExit;
using TempFolder = testsupport::TScratchDir;
using ReportGuard = testsupport::TReportGuard;

// Owns a board; installs the fake host and the random fake (scripted values, else the
// lowest value allowed) and starts from a fresh board.
class BoardFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        host.Install();
        SetBoardRandom(&random);
        Grid.Reset();
        Grid.Clear();
    }
    void TearDown() override {
        Grid.GemList.ClearAll();
        Grid.Clear();
        FakeHost::Uninstall();
        SetBoardRandom(nullptr);
    }

    // Builds the level of cells drawn in the shared alphabet ('.' not part of the level,
    // 'o' an empty cell, '#' locked, '*' gunk, '+' hard gunk). The level is as large as
    // the drawing.
    void Draw(const std::vector<std::string>& rows) {
        Grid.Clear();
        Grid.CentreOff();
        Grid.CreateCells();
        Grid.levelheight = int(rows.size());
        Grid.levelwidth = rows.empty() ? 0 : int(rows[0].size());
        for (int y = 0; y < int(rows.size()); ++y)
            for (int x = 0; x < int(rows[std::size_t(y)].size()); ++x) {
                const char c = rows[std::size_t(y)][std::size_t(x)];
                if (!testsupport::PartOfLevel(c)) continue;
                const testsupport::TCellMarks marks = testsupport::MarksOf(c);
                TCell* cell = Grid.Cells(x, y);
                cell->active = 1;
                if (marks.gunk) cell->ice = 1;
                if (marks.hardGunk) cell->armour = 1;
                if (marks.locked) cell->GemLocked = 1;
            }
        Grid.FillCellArray();
    }

    std::unique_ptr<TGameGrid> board = std::make_unique<TGameGrid>();
    TGameGrid& Grid = *board;
    FakeHost host;
    testsupport::TTestRandom random;
    ReportGuard reports;
};

// Every power-up owned and built without pictures, as the board's tests play them; and
// their removal with the pointer of `grid`'s hand put back.
inline void InstallAllPowerups() {
    PowerupSave = {};
    PowerupSave.Unlocked.fill(1);
    TPowerup::CreateArray(BoardHost().Resources(), nullptr, {.LoadPointers = false});
    InitPowerupColours();
}
inline void RemovePowerups(TGameGrid& grid) {
    grid.Hand.RestorePointer();
    for (auto& p : Powerups)
        p.reset();
    PowerupSave = {};
    grid.Hand.Cauterizer = {};
}

} // namespace boardtest
