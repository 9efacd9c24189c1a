/*
 * Turns the board and the level's settings into layout text and saves it as a file. LayoutText
 * builds everything in memory first, taking board facts from the grid and the time limit and
 * possible pieces from the level. SaveEditorLevel passes that text to WriteLayout and words any
 * failure for the editor. The Size line and the three cell grids all rely on writtenSize, so the
 * declared size matches the rows and columns that follow.
 */
#include "editor/LayoutWriter.h"

#include <algorithm>

#include "app/Utility.h"
#include "board/GameGrid.h"
#include "board/Gem.h"
#include "platform/Files.h"

namespace {

// The five random gems a layout without possible pieces gets, at even chances.
constexpr const char* kNoPiecesChances = "20,20,20,20,20";

std::string joined(const std::string& text, const std::string& more) {
    return text.empty() ? more : text + "," + more;
}

// One grid of the layout: a line per row of the level, the codes of its columns.
struct TWrittenSize {
    int w = 0, h = 0;
};

// The size written covers every active cell, also one a layout put outside the size it
// declared: the game reads the cells whatever the size says, so none may be dropped.
TWrittenSize writtenSize(const TGameGrid& grid) {
    // Starts from the declared size and can only grow. A declared 8 by 8 with an active cell at
    // column 9, row 3 (from 0) becomes 10 by 8.
    TWrittenSize size{grid.levelwidth, grid.levelheight};
    for (int x = 0; x < board::GridColumns; ++x)
        for (int y = 0; y < board::GridRows; ++y)
            if (grid.Cells.Active(x, y)) {
                size.w = std::max(size.w, x + 1);
                size.h = std::max(size.h, y + 1);
            }
    return size;
}

template <class Code> std::string gridLines(const TGameGrid& grid, Code code) {
    std::string text;
    const TWrittenSize size = writtenSize(grid);
    for (int y = 0; y < size.h; ++y) {
        std::string row;
        for (int x = 0; x < size.w; ++x) {
            const TCell* cell = grid.Cells(x, y);
            // A missing cell is written as 0 rather than skipped, so later columns keep their
            // positions.
            row = joined(row, std::to_string(cell ? code(*cell) : 0));
        }
        text += row + "\r\n";
    }
    return text;
}

// One code per cell, so the order of the tests matters: armour hides ice when both are set, and an
// inactive cell is 0 whatever else it carries.
int cellCode(const TCell& cell) {
    if (!cell.active) return 0;
    if (cell.armour) return 3;
    if (cell.ice) return 2;
    return 1;
}

// Zero means no piece here, which is why the random piece needs a code of its own, -1.
int pieceCode(const TCell& cell) {
    if (!cell.Gem) return 0;
    return cell.Gem->GemType == gemtype::Random ? -1 : cell.Gem->GemType;
}

} // namespace

std::string GetPossGemsString(const TEditorLevel& level) {
    std::string text;
    for (int type : level.PossGemsLocal)
        if (type != 0) text = joined(text, std::to_string(type == gemtype::Random ? -1 : type));
    return text.empty() ? "0" : text;
}

std::string GetGemChancesString(const TEditorLevel& level, const TGameGrid& grid) {
    std::string text;
    // Skips the same empty slots as GetPossGemsString, so the two lists pair up by position. Slots
    // 2, 0, 5 with chances 30, 10, 70 give types "2,5" and chances "30,70"; the 10 is dropped.
    for (std::size_t i = 0; i < level.PossGemsLocal.size(); ++i)
        if (level.PossGemsLocal[i] != 0) text = joined(text, std::to_string(grid.GemChance[i]));
    return text.empty() ? kNoPiecesChances : text;
}

std::string LayoutText(const TGameGrid& grid, const TEditorLevel& level) {
    const auto line = [](const std::string& key, const std::string& value) { return key + value + "\r\n"; };
    const auto number = [&](const std::string& key, int value) { return line(key, std::to_string(value)); };
    std::string text;
    text += line("Name=", grid.LevelName);
    text += number("Background=", grid.Background);
    text += number("Tile Colour=", grid.TileColour);
    // The level's limit is scaled on writing: 3 becomes 180.
    text += number("Time Limit=", level.TimeLimit * 60);
    text += number("Gunk Goal=", grid.IceTotal);
    text += number("Bugs Goal=", grid.BugsTotal);
    text += line("Gem Types=", GetPossGemsString(level));
    text += line("Gem Chances=", GetGemChancesString(level, grid));
    text += number("Wildcards=", grid.MakeWildCards);
    text += number("Coins=", grid.MakeCoins);
    text += line("Bonus Types=", std::to_string(grid.PossBonus1) + "," + std::to_string(grid.PossBonus2));
    text += number("Bonus1 Chance=", grid.PossBonus1Chance);
    const TWrittenSize size = writtenSize(grid);
    text += line("Size=", std::to_string(size.w) + "," + std::to_string(size.h));
    text += line("Pixel Offset=0,0", "");
    text += line("Active/Gunk Cells:", "") + gridLines(grid, cellCode);
    // Crud has a grid of its own because it combines with any cell code: a locked piece can sit on
    // a cell that also has ice.
    text += line("Crud Cells:", "") + gridLines(grid, [](const TCell& c) { return c.GemLocked ? 1 : 0; });
    text += line("Gems:", "") + gridLines(grid, pieceCode);
    text += line("END", "");
    return text;
}

std::string LayoutPath(const std::string& name) {
    return TGameGrid::LayoutFolder() + name + ".txt";
}

bool WriteLayout(const std::string& name, const std::string& text, std::string& error) {
    const std::string path = LayoutPath(name);
    if (!plat::writeFileAtomic(path, text, error)) return false;
    // Reached only after a successful write, so a failed save is not announced as a new file.
    FileWritten(path);
    return true;
}

bool SaveEditorLevel(const TGameGrid& grid, const TEditorLevel& level, const std::string& name,
                     std::string& message) {
    const std::string file = name.empty() ? level.FileName : name;
    std::string error;
    // On success the caller's message is left untouched, so the return value is what tells the
    // outcome.
    if (WriteLayout(file, LayoutText(grid, level), error)) return true;
    message = "Error: Level \"" + file + "\" could not be saved: " + error;
    return false;
}

std::string OverwriteQuestion(const std::string& name) {
    return "Level \"" + name + "\" exists already. Save over it?";
}
