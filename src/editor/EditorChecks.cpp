/*
 * Decides whether an edited level may be saved or test played, and estimates its bonus-1 chance by
 * sampling random fillings. CheckEditedLevel runs its tests in a fixed order and returns at the
 * first finding, errors ahead of warnings, with the sampling between the two groups. The tests
 * work directly on the caller's grid and share its match marks and counters, so each search is
 * followed by a reset.
 */
#include "editor/EditorChecks.h"

#include <algorithm>
#include <cmath>

#include "board/GameGrid.h"
#include "board/Gem.h"
#include "editor/EditorPreview.h"

namespace {

// The fillings and the run limit form one scale: 3000 runs are counted over 10000 fillings, so
// changing one alone shifts every chance.
constexpr int kFillings = 10000;
constexpr int kRunsForLowestChance = 3000;
constexpr int kLowestChance = 20;
// The messages in CheckEditedLevel spell out this 9 and the 4 below as text, so they must change
// together.
constexpr int kMinimumPieces = 9;
constexpr int kMinimumDistinctPieces = 4;

TLevelCheck error(std::string message) {
    return {TCheckOutcome::Error, std::move(message)};
}
TLevelCheck warning(std::string message) {
    return {TCheckOutcome::Warning, std::move(message)};
}

// Zero marks an empty slot, and a type counts only at its first appearance: slots 3, 0, 3, 5 give
// 2.
int distinctPossiblePieces(const TEditorLevel& level) {
    int count = 0;
    for (std::size_t i = 0; i < level.PossGemsLocal.size(); ++i) {
        const int type = level.PossGemsLocal[i];
        if (type == 0) continue;
        const auto earlier = level.PossGemsLocal.begin() + std::ptrdiff_t(i);
        if (std::find(level.PossGemsLocal.begin(), earlier, type) == earlier) ++count;
    }
    return count;
}

// Whether the pieces painted on the board already make a run; random-piece markers never
// take part (the matcher leaves them out). The board keeps no mark of the search.
bool fixedPiecesMatch(TGameGrid& grid) {
    grid.CheckMatches({.IncludeSwapping = true, .CountCombo = false});
    // Read before the reset below wipes the total.
    const bool found = grid.TotalMatches >= 1;
    grid.ClearMatches();
    grid.TotalMatches = 0;
    return found;
}

// The chances the layout will carry: those of the filled slots (a chance typed into an
// empty slot is not written, so it cannot keep the level from dealing nothing).
int chanceTotal(TGameGrid& grid, const TEditorLevel& level) {
    // GemChance is indexed by the same slot as PossGemsLocal: slots 3, 0, 5 with chances 40, 30,
    // 60 total 100.
    int total = 0;
    for (std::size_t i = 0; i < level.PossGemsLocal.size(); ++i)
        if (level.PossGemsLocal[i] != 0) total += grid.GemChance[i];
    return total;
}

// A fixed ordinary gem or bug whose type the level never deals.
bool foreignFixedPieces(TGameGrid& grid, const TEditorLevel& level) {
    for (int i = 0; i < grid.ActiveCellCount; ++i) {
        const TCell* cell = grid.ActiveCells[std::size_t(i)];
        if (!cell->Gem || cell->Gem->GemType >= gemtype::Wildcard || cell->Gem->GemType < gemtype::FirstGem)
            continue;
        const int type = cell->Gem->GemType;
        if (std::find(level.PossGemsLocal.begin(), level.PossGemsLocal.end(), type) ==
            level.PossGemsLocal.end())
            return true;
    }
    return false;
}

int piecesOnTheBoard(TGameGrid& grid) {
    int count = 0;
    for (int i = 0; i < grid.ActiveCellCount; ++i)
        if (grid.ActiveCells[std::size_t(i)]->Gem) ++count;
    return count;
}

} // namespace

int Bonus1ChanceFromRuns(int runs) {
    if (runs > kRunsForLowestChance) return kLowestChance;
    // For example, 1500 runs give 100 - 0.5 * 80 = 60, and 3000 give 20, meeting the early return
    // without a jump.
    const double chance = 100.0 - double(runs) / kRunsForLowestChance * (100.0 - kLowestChance);
    return int(std::floor(chance + 0.5));
}

void CalcBonus1Chance(TGameGrid& grid, const TEditorLevel& level) {
    // Zeroed once, outside the loop, since the runs add up over all the fillings.
    grid.Match4sTotal = 0;
    for (int i = 0; i < kFillings; ++i) {
        ConvertToPreview(grid, level, true);
        grid.CheckMatches({.CountCombo = false});
        grid.ClearMatches();
        // Undoes this filling, so that the next one starts from the painted board again.
        ConvertFromPreview(grid);
    }
    grid.TotalMatches = 0;
    grid.PossBonus1Chance = Bonus1ChanceFromRuns(grid.Match4sTotal);
}

TLevelCheck CheckEditedLevel(TGameGrid& grid, const TEditorLevel& level) {
    const int distinct = distinctPossiblePieces(level);
    // No possible gems at all is allowed; only 1 to 3 distinct ones are refused.
    if (distinct >= 1 && distinct < kMinimumDistinctPieces)
        return error("Error: You must have at least 4 unique Possible Gems (or None).");
    if (fixedPiecesMatch(grid)) return error("Error: Some of the fixed gems make a match!");
    if (distinct > 0 && chanceTotal(grid, level) == 0)
        return error("Error: The Gem Chance Total cannot be 0%");
    // Set ahead of the warnings, because the designer may carry on past one and the layout then
    // needs this chance.
    CalcBonus1Chance(grid, level);
    // Tested before the single cases, which would otherwise report only the first of two missing
    // bonuses.
    if (grid.PossBonus1 == 0 && grid.PossBonus2 == 0)
        return warning("Warning: You have not selected any Bonuses");
    if (grid.PossBonus1 == 0) return warning("Warning: You have not selected a Bonus 1");
    if (grid.PossBonus2 == 0) return warning("Warning: You have not selected a Bonus 2");
    if (piecesOnTheBoard(grid) < kMinimumPieces)
        return warning("Warning: Less than 9 squares are filled.  The level may hang.");
    if (foreignFixedPieces(grid, level))
        return warning("Warning: Fixed gems exist that are not in possible gems.");
    return {};
}
