#include "editor/EditorLoading.h"

#include <memory>
#include <vector>

#include "app/ErrorReport.h"
#include "app/Game.h"
#include "board/GameGrid.h"
#include "board/Gem.h"
#include "platform/Files.h"

namespace {

std::string layoutFile(const std::string& name, const char* extension) {
    return TGameGrid::LayoutFolder() + name + extension;
}

// The file the board's loader will read for this level.
std::string fileToRead(const TEditorLevel& level) {
    if (level.LevelNumber != 0) return layoutFile(std::to_string(level.LevelNumber), ".txt");
    const std::string txt = layoutFile(level.FileName, ".txt");
    return plat::fileExists(txt) ? txt : layoutFile(level.FileName, ".properties");
}

// Reads the file on a board of its own, so that a layout the game would refuse is
// reported to the designer instead of ending the program with the level unsaved.
bool readable(const std::string& path, std::string& message) {
    std::vector<std::string> lines;
    std::string why;
    if (!plat::readLines(plat::resolvePath(path), lines, why)) {
        message = "Error: " + why;
        return false;
    }
    auto scratch = std::make_unique<TGameGrid>();
    TFileError error;
    std::vector<std::string> warnings;
    const bool property = path.size() > 11 && path.compare(path.size() - 11, 11, ".properties") == 0;
    const bool read = property ? scratch->ReadLevelOnlineVersion(std::move(lines), error, warnings)
                               : scratch->ReadLevelDownloadVersion(std::move(lines), error);
    scratch->Clear();
    if (!read) message = "Error: " + FileErrorText("Level layout", path, error);
    return read;
}

// The layout's time limit (ticks) in whole minutes; the seconds are rounded first, so
// that 300 seconds never read back as 4 minutes and 59.99 seconds.
int minutesOf(float ticks) {
    const double seconds = double(ticks) * double(Game.FixedRateLogic.MS) / 1000.0;
    return int(std::lround(seconds)) / 60;
}

} // namespace

bool LayoutExists(const std::string& name) {
    return plat::fileExists(layoutFile(name, ".txt")) || plat::fileExists(layoutFile(name, ".properties"));
}

void FillWithGems(TGameGrid& grid) {
    grid.GemList.ClearAll();
    for (int i = 0; i < grid.ActiveCellCount; ++i) {
        TCell* cell = grid.ActiveCells[std::size_t(i)];
        cell->Gem = nullptr;
        if (cell->GemFillType == 0) continue;
        TGemPtr gem = TGem::CreateSpecial(grid, cell->x, cell->y, cell->GemFillType, 0);
        if (cell->GemLocked) gem->Locked = 1;
        cell->Gem = gem;
        grid.GemList.InsertGem(gem);
    }
}

void TakeLoadedLayout(TGameGrid& grid, TEditorLevel& level) {
    FillWithGems(grid);
    level.TimeLimit = minutesOf(grid.TimeLimit);
    for (std::size_t i = 0; i < level.PossGemsLocal.size(); ++i)
        level.PossGemsLocal[i] = grid.PossGemCodes[i];
}

TLayoutLoad LoadEditorLayout(TGameGrid& grid, TEditorLevel& level, int oldNumber,
                             const std::string& oldName) {
    TLayoutLoad result;
    const auto restore = [&] {
        level.LevelNumber = oldNumber;
        level.FileName = oldName;
    };
    if (!LayoutExists(level.FileName)) {
        result.Message = "Level \"" + level.FileName + "\" does not exist!";
        restore();
        return result;
    }
    if (!readable(fileToRead(level), result.Message)) {
        restore();
        return result;
    }
    grid.IceTotal = 0;
    level.PossGemsLocal.fill(0);
    grid.PossGemCodes.fill(0);
    grid.LoadLevel(level.LevelNumber, level.FileName);
    TakeLoadedLayout(grid, level);
    result.Loaded = true;
    return result;
}
