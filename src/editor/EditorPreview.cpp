#include "editor/EditorPreview.h"

#include "board/GameGrid.h"
#include "board/Gem.h"
#include "editor/LayoutWriter.h"

namespace {

// The frame of a piece in the "gems" strip; a coin has a strip of its own.
int frameOf(int type) {
    return type == gemtype::Coin ? 0 : type - 1;
}

} // namespace

void ConvertToPreview(TGameGrid& grid, const TEditorLevel& level, bool all) {
    // The table is built from the filled slots alone, packed together; the editor keeps
    // each slot's chance at the slot's own place, so those stay as they were.
    const auto slotChances = grid.GemChance;
    grid.SetPossGems(GetPossGemsString(level));
    grid.SetGemChance(GetGemChancesString(level, grid));
    grid.GemChance = slotChances;
    for (int x = 0; x < board::GridColumns; ++x)
        for (int y = 0; y < board::PlayRows; ++y) {
            int& recorded = grid.RecordedGrid[x][y];
            recorded = 0;
            const TCell* cell = grid.Cells(x, y);
            if (cell == nullptr || !cell->active || !cell->Gem) continue;
            TGem& gem = *cell->Gem;
            if (!all && gem.GemType != gemtype::Random) continue;
            recorded = gem.GemType;
            // Every chance 0 leaves the table empty: the draw then gives a plain gem, never
            // an entry past the table.
            gem.GemType = TGem::GetRandom(grid);
            gem.ImageFrame = frameOf(gem.GemType);
        }
}

void ConvertFromPreview(TGameGrid& grid) {
    for (int x = 0; x < board::GridColumns; ++x)
        for (int y = 0; y < board::PlayRows; ++y) {
            int& recorded = grid.RecordedGrid[x][y];
            const TCell* cell = grid.Cells(x, y);
            if (recorded != 0 && cell != nullptr && cell->Gem) {
                cell->Gem->GemType = recorded;
                cell->Gem->ImageFrame = frameOf(recorded);
            }
            recorded = 0;
        }
}
