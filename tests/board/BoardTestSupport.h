#pragma once
// Shared pieces of the board tests: a guard that turns fatal reports into exceptions,
// temporary folders, and a fixture with the shared fake host, the shared random fake
// and boards of cells drawn in the shared alphabet.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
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
#include "support/ScratchDir.h"
#include "support/TestRandom.h"

namespace boardtest {

// The shared fake host of the board tests.
using FakeHost = testsupport::TFakeBoardHost;

struct FatalReport : std::runtime_error {
    explicit FatalReport(int c) : std::runtime_error("fatal report"), code(c) {}
    int code;
};

// A temporary folder of its own, removed at the end of the test.
class TempFolder {
  public:
    std::string Path() const { return scratch_.folder(); }
    std::string Write(const std::string& relative, const std::string& text) const {
        const std::filesystem::path file = scratch_.path() / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary);
        out << text;
        return file.string();
    }

  private:
    testsupport::TScratchDir scratch_;
};

// Fatal reports throw FatalReport; every report is kept in the error log of a temporary
// folder, so a test can read the last message.
class ReportGuard {
  public:
    ReportGuard() {
        savedHandler_ = ExitProcessHandler;
        savedBox_ = ErrorBoxEnabled;
        savedLog_ = ErrorLogFolder();
        SetErrorLogFolder(log_.Path());
        ErrorBoxEnabled = 1;
        ExitProcessHandler = [](int code) { throw FatalReport(code); };
        plat::setNoticesToStderr(true);
    }
    ~ReportGuard() {
        ExitProcessHandler = savedHandler_;
        ErrorBoxEnabled = savedBox_;
        SetErrorLogFolder(savedLog_);
    }
    // The last report's message ("" when nothing was reported).
    std::string LastMessage() const {
        std::ifstream in(log_.Path() + "ErrorLog.txt", std::ios::binary);
        if (!in) return "";
        std::stringstream s;
        s << in.rdbuf();
        std::string text = s.str();
        // The log appends: the last entry begins at the last "Date: " line.
        const std::size_t last = text.rfind("\r\nDate: ");
        if (last != std::string::npos) text = text.substr(last + 2);
        // "Date: ...\r\nTime: ...\r\n" + message + "\r\n"
        for (int skip = 0; skip < 2; ++skip) {
            const std::size_t eol = text.find("\r\n");
            if (eol == std::string::npos) return text;
            text = text.substr(eol + 2);
        }
        if (text.size() >= 2 && text.substr(text.size() - 2) == "\r\n") text.resize(text.size() - 2);
        return text;
    }
    bool Reported() const { return std::filesystem::exists(log_.Path() + "ErrorLog.txt"); }

  private:
    TempFolder log_;
    std::function<void(int)> savedHandler_;
    int savedBox_;
    std::string savedLog_;
};

// Installs the fake host and the random fake (scripted values, else the lowest value
// allowed) and starts from a fresh board.
class BoardFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        host.Install();
        SetBoardRandom(&random);
        TGameGrid::Create();
        Grid.Clear();
    }
    void TearDown() override {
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

    FakeHost host;
    testsupport::TTestRandom random;
    ReportGuard reports;
};

// Every power-up owned and built without pictures, as the board's tests play them; and
// their removal with the pointer put back.
inline void InstallAllPowerups() {
    PowerupSave = {};
    PowerupSave.Unlocked.fill(1);
    TPowerup::CreateArray(nullptr, {.Relaxed = false, .LoadPointers = false});
    InitPowerupColours();
}
inline void RemovePowerups() {
    Grid.Hand.RestorePointer();
    for (auto& p : Powerups)
        p.reset();
    PowerupSave = {};
    Grid.Hand.Cauterizer = {};
}

} // namespace boardtest
