// The two layout formats of a level and the table of possible pieces with their chances.
#include <algorithm>
#include <numeric>
#include <vector>

#include "app/ErrorReport.h"
#include "app/Game.h"
#include "board/BoardHost.h"
#include "board/GameGrid.h"
#include "board/Gem.h"
#include "board/TextFields.h"
#include "platform/Files.h"

namespace {

// Reads a level from either of two text layouts into the grid's cells, goals, time limit and
// weighted draw table. The Load methods fetch the lines and report failures, while the Read
// methods parse and check them. A broken rule throws a LayoutError, which the reader catches,
// turns into a TFileError and follows with Clear, so no half-read level remains. Both formats end
// in SetPossGems and then SetGemChance, in that order, because the draw table is built from the
// pieces already chosen.
constexpr int kPropertyPieceCodes = 22;
// Piece codes of the property layout: medical items, the twelve gems, the four bugs.
constexpr int kOnlinePieceMap[kPropertyPieceCodes] = {18, 18, 18, 18, 18, 18, 1,  2,  3,  4,  5,
                                                      6,  7,  8,  9,  10, 11, 12, 14, 15, 13, 16};

// Thrown inside a reader when the file breaks a rule; the reader reports it once.
struct LayoutError {
    // Counted from 1, like the line numbers LayoutLines takes, so it can go straight into the
    // error report.
    int line;
    std::string what;
};

// Never returns, so code after a failed check may rely on the value being in range.
[[noreturn]] void reject(int line, std::string what) {
    throw LayoutError{line, std::move(what)};
}

// A layout's lines with "line k" (1-based) reading as "" past the end of the file.
class LayoutLines {
  public:
    explicit LayoutLines(std::vector<std::string> lines) : lines_(std::move(lines)) {}
    // Returns a reference, so the empty string is static and outlives the call. Readers can ask
    // for a fixed line without first checking the file's length; Count tells a missing line from a
    // blank one.
    const std::string& operator()(int k) const {
        static const std::string empty;
        return k >= 1 && k <= int(lines_.size()) ? lines_[std::size_t(k - 1)] : empty;
    }
    int Count() const { return int(lines_.size()); }

  private:
    std::vector<std::string> lines_;
};

std::vector<int> parseList(const std::string& text) {
    std::vector<int> values;
    for (const std::string& field : board::SplitFields(text, ','))
        values.push_back(board::ParseInt(field));
    return values;
}

bool isPieceTypeOfList(int type) {
    return type == -1 || (type >= gemtype::FirstGem && type <= gemtype::Medical);
}

// Leaves out 0 and -1, which the grid reader accepts separately as an empty fill and a random
// piece.
bool isFillType(int type) {
    return (type >= gemtype::FirstGem && type <= gemtype::Medical) || type == gemtype::Random ||
           gemtype::IsBonus(type);
}

bool isBonusChoice(int type) {
    return type == 0 || gemtype::IsBonus(type);
}

void checkTileColour(int line, int colour) {
    if (colour < 0 || colour >= board::TileColourCount)
        reject(line, "tile colour " + std::to_string(colour) + " is not one of 0 to " +
                         std::to_string(board::TileColourCount - 1));
}

// The possible pieces as the layout lists them: at most ten, each a piece a level can
// draw at random (-1 for a random gem), or the single entry 0 for five random gems.
void checkPossGems(int line, const std::vector<int>& types) {
    // The lone 0 is a request for random gems and not a piece code, so it skips the code check
    // below.
    if (types.size() == 1 && types[0] == 0) return;
    if (types.size() > std::size_t(board::MaxPossGems))
        reject(line, "more than " + std::to_string(board::MaxPossGems) + " possible pieces");
    for (int t : types)
        if (!isPieceTypeOfList(t)) reject(line, "unknown piece code " + std::to_string(t));
}

void checkChances(int line, const std::vector<int>& chances) {
    if (chances.size() > std::size_t(board::MaxPossGems))
        reject(line, "more than " + std::to_string(board::MaxPossGems) + " chances");
    // A negative chance would lower the total and could hide other weights that are too large for
    // the draw table.
    for (int c : chances)
        if (c < 0) reject(line, "negative chance " + std::to_string(c));
}

// After SetGemChance: the weights in use must fit the draw table and give some piece.
void checkChanceTotal(const TGameGrid& grid, int line) {
    // Ten int weights can add up to more than an int holds, so the sum is kept wider.
    long long total = 0;
    // Only chances that belong to a possible piece count. With three pieces and the chances
    // 5,3,2,9 the total is 10 and the 9 has no effect.
    for (int j = 0; j < grid.PossGemsCount; ++j)
        total += grid.GemChance[std::size_t(j)];
    if (total > board::MaxGemChanceArray)
        reject(line, "the chances add up to " + std::to_string(total) + ", more than " +
                         std::to_string(board::MaxGemChanceArray));
    // With no weight at all the draw table would have size 0 and there would be nothing to pick
    // from.
    if (total == 0) reject(line, "the chances give no piece at all");
}

// Writes a list in the form parseList reads, so the property layout can use the same setters as
// the other format.
std::string joinList(const std::vector<int>& values) {
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i)
        text += (i ? "," : "") + std::to_string(values[i]);
    return text;
}

// Values the game does arithmetic on stay far inside the int range.
constexpr int kMaxSeconds = 99 * 60;
constexpr int kMaxGoal = 1000;
constexpr int kMaxPixelOffset = 800;

void checkRange(int line, const char* what, int value, int lo, int hi) {
    if (value < lo || value > hi)
        reject(line, std::string(what) + " " + std::to_string(value) + " is not " + std::to_string(lo) +
                         " to " + std::to_string(hi));
}

// Each grid ends at its marker line; a file that ends first is cut off.
void checkMarker(bool found, int line, const char* marker) {
    // The callers pass the number just past the last line, so the report points to where the
    // marker was expected.
    if (!found) reject(line, std::string("the file ends before the line \"") + marker + "\"");
}

// The level fields that the file counts up, from zero.
void resetCounts(TGameGrid& grid) {
    // The readers add to these cell by cell, so values left from an earlier level would end up in
    // the new goals.
    grid.IceTotal = 0;
    grid.Locked = 0;
    grid.ClearCellArray();
}

} // namespace

bool TGameGrid::LoadLevelDownloadVersion(const std::string& path) {
    std::vector<std::string> lines;
    // Leaves before any field of the grid has changed; only a failure while parsing clears the
    // level.
    if (!ReadLinesChecked(path, lines)) return false;
    TFileError error;
    if (ReadLevelDownloadVersion(std::move(lines), error)) return true;
    ReportFileError("Level layout", path, error);
    return false;
}

// Takes its settings from fixed line numbers, each as the value after an equals sign, and then
// three grids of comma-separated rows. Fields are stored as they are read, so a failure late in
// the file still has to clear them all.
bool TGameGrid::ReadLevelDownloadVersion(std::vector<std::string> raw, TFileError& error) {
    const LayoutLines line(std::move(raw));
    resetCounts(*this);
    try {
        LevelName = board::ValueAfterEquals(line(1));
        Background = board::ParseInt(board::ValueAfterEquals(line(2)));
        TileColour = board::ParseInt(board::ValueAfterEquals(line(3)));
        checkTileColour(3, TileColour);
        CurrentTileColour = TileColour;
        const int seconds = board::ParseInt(board::ValueAfterEquals(line(4)));
        checkRange(4, "time limit", seconds, 0, kMaxSeconds);
        // The file gives seconds and the conversion is handed milliseconds: 90 becomes 90000.
        TimeLimit = Game.CalcAnimLengthFromFloat(float(seconds) * 1000.0f);
        BugsTotal = board::ParseInt(board::ValueAfterEquals(line(6)));
        checkRange(6, "bugs goal", BugsTotal, 0, kMaxGoal);
        BugsGoal = BugsTotal;
        const std::string types = board::ValueAfterEquals(line(7));
        // Checked before the setter runs, because SetPossGems cuts a long list short without
        // complaint.
        checkPossGems(7, parseList(types));
        SetPossGems(types);
        const std::string chances = board::ValueAfterEquals(line(8));
        checkChances(8, parseList(chances));
        SetGemChance(chances);
        checkChanceTotal(*this, 8);
        MakeWildCards = board::ParseInt(board::ValueAfterEquals(line(9)));
        MakeCoins = board::ParseInt(board::ValueAfterEquals(line(10)));
        const std::vector<std::string> bonus = board::SplitFields(board::ValueAfterEquals(line(11)), ',');
        PossBonus1 = board::ParseInt(bonus[0]);
        // A single value means no second bonus, which 0 stands for.
        PossBonus2 = bonus.size() > 1 ? board::ParseInt(bonus[1]) : 0;
        for (int b : {PossBonus1, PossBonus2})
            if (!isBonusChoice(b)) reject(11, "bonus type " + std::to_string(b) + " is not 0 or 28 to 37");
        PossBonus1Chance = board::ParseInt(board::ValueAfterEquals(line(12)));
        checkRange(12, "bonus chance", PossBonus1Chance, 0, 100);
        const std::vector<std::string> size = board::SplitFields(board::ValueAfterEquals(line(13)), ',');
        levelwidth = board::ParseInt(size[0]);
        levelheight = size.size() > 1 ? board::ParseInt(size[1]) : 0;
        if (levelwidth < 0 || levelwidth > board::GridColumns || levelheight < 0 ||
            levelheight > board::PlayRows)
            reject(13, "size " + std::to_string(levelwidth) + " by " + std::to_string(levelheight) +
                           " is larger than 15 by 11");
        CentreOff();
        // The cells must exist before the grids below are read, as those write straight into them.
        CreateCells();
        const std::vector<std::string> offset = board::SplitFields(board::ValueAfterEquals(line(14)), ',');
        LevelOffsetX = board::ParseInt(offset[0]);
        LevelOffsetY = offset.size() > 1 ? board::ParseInt(offset[1]) : 0;
        checkRange(14, "pixel offset", LevelOffsetX, -kMaxPixelOffset, kMaxPixelOffset);
        checkRange(14, "pixel offset", LevelOffsetY, -kMaxPixelOffset, kMaxPixelOffset);

        // The three grids follow the line "Active/Gunk Cells:"; each ends at its marker,
        // or where the file ends.
        int k = 16;
        const int last = line.Count();
        // The line counter k is shared by the three calls, and each leaves it just past its
        // marker, so the grids must be read in file order.
        const auto readGrid = [&](const char* marker, const auto& store) {
            for (int row = 0; k <= last && line(k) != marker; ++k, ++row) {
                // The row number still advances here, so a blank line holds its place and the rows
                // after it do not move up.
                if (line(k).empty()) continue; // a row without values
                if (row >= board::PlayRows)
                    reject(k, "row " + std::to_string(row + 1) + " lies below the play area of " +
                                  std::to_string(board::PlayRows) + " rows");
                const std::vector<int> values = parseList(line(k));
                // Together with the row check this keeps the cell lookup inside the play area. A
                // shorter row is allowed and leaves its remaining cells untouched.
                if (values.size() > std::size_t(board::GridColumns))
                    reject(k, std::to_string(values.size()) + " columns, more than " +
                                  std::to_string(board::GridColumns));
                for (std::size_t col = 0; col < values.size(); ++col)
                    store(k, *Cells(int(col), row), values[col]);
            }
            checkMarker(k <= last, last + 1, marker);
            ++k; // past the marker
        };
        // The codes build on each other: 0 is no cell, 1 a plain one, 2 adds ice and 3 adds armour
        // over the ice. Ice and armour count separately, so the codes 1, 2 and 3 together raise
        // IceTotal by 3.
        readGrid("Crud Cells:", [this](int at, TCell& cell, int code) {
            if (code < 0 || code > 3) reject(at, "cell code " + std::to_string(code) + " is not 0 to 3");
            if (code == 0) return;
            cell.active = 1;
            if (code >= 2) {
                cell.ice = 1;
                IceTotal += 1;
            }
            if (code == 3) {
                cell.armour = 1;
                IceTotal += 1;
            }
            ActiveCells[std::size_t(ActiveCellCount++)] = &cell;
        });
        // Set only now because the total is complete once the first grid has been read.
        IceGoal = IceTotal;
        readGrid("Gems:", [this](int at, TCell& cell, int code) {
            if (code != 0 && code != 1) reject(at, "lock code " + std::to_string(code) + " is not 0 or 1");
            if (code == 1 && !cell.GemLocked) {
                cell.GemLocked = 1;
                Locked += 1;
            }
        });
        readGrid("END", [](int at, TCell& cell, int code) {
            if (code != 0 && code != -1 && !isFillType(code))
                reject(at, "unknown piece code " + std::to_string(code));
            cell.GemFillType = code == -1 ? gemtype::Random : code;
        });
    } catch (const LayoutError& e) {
        error = {e.line, e.what};
        Clear();
        return false;
    }
    return true;
}

bool TGameGrid::LoadLevelOnlineVersion(const std::string& path) {
    std::vector<std::string> lines;
    if (!ReadLinesChecked(path, lines)) return false;
    TFileError error;
    std::vector<std::string> warnings;
    const bool read = ReadLevelOnlineVersion(std::move(lines), error, warnings);
    // Warnings are reported even if the layout is then rejected, since they are collected before
    // the failure.
    for (const std::string& warning : warnings)
        ReportError(warning, 0);
    if (read) return true;
    ReportFileError("Level layout", path, error);
    return false;
}

bool TGameGrid::ReadLevelOnlineVersion(std::vector<std::string> raw, TFileError& error,
                                       std::vector<std::string>& warnings) {
    const LayoutLines line(std::move(raw));
    resetCounts(*this);
    try {
        TileColour = board::ParseInt(line(4));
        checkTileColour(4, TileColour);
        CurrentTileColour = TileColour;
        int minutes = board::ParseInt(line(5));
        // Too long a limit is cut with a warning and the level still loads: 12 becomes 9 minutes.
        // A negative one is not repaired and fails the range check.
        if (minutes > 9) {
            warnings.push_back("Online layout time limit was >9 and has now been changed to 9.");
            minutes = 9;
        }
        checkRange(5, "time limit", minutes, 0, 9);
        TimeLimit = Game.CalcAnimLengthFromFloat(float(minutes) * 60000.0f);
        BugsTotal = board::ParseInt(line(6));
        checkRange(6, "bugs goal", BugsTotal, 0, kMaxGoal);
        BugsGoal = BugsTotal;
        const int width = board::ParseInt(line(8));
        const std::size_t blank = line(8).find(' ');
        // Width and height share the line, split by the first blank. Without a blank the height is
        // 0.
        const int height = blank == std::string::npos ? 0 : board::ParseInt(line(8).substr(blank + 1));
        if (width < 0 || width > board::GridColumns || height < 0 || height > board::PlayRows)
            reject(8, "size " + std::to_string(width) + " by " + std::to_string(height) +
                          " is larger than 15 by 11");
        CentreOff();
        CreateCells();
        // Moves the level to the right edge of the grid and centres it vertically, rounding down.
        // A 10 by 8 level gets shifts of 5 and 1, so its cell 0,0 lands in column 5, row 1.
        const int shiftX = board::GridColumns - width;
        const int shiftY = (board::PlayRows - height) / 2;

        int k = 10;
        const int last = line.Count();
        for (; k <= last && line(k) != "PieceList"; ++k) {
            // Tested before the shift is added, so a column or row near the int range
            // cannot wrap into the play area.
            std::vector<int> v;
            // Repeated blanks give empty fields, which are skipped so that padding does not shift
            // the values. A blank line yields no values and is rejected by the count below.
            for (const std::string& field : board::SplitFields(line(k), ' '))
                if (!field.empty()) v.push_back(board::ParseInt(field));
            if (v.size() < 4) reject(k, "a cell needs gunk, column, row and piece");
            const long long col = (long long)v[1] + shiftX, row = (long long)v[2] + shiftY;
            if (col < 0 || col >= board::GridColumns || row < 0 || row >= board::PlayRows)
                reject(k, "cell " + std::to_string(v[1]) + "," + std::to_string(v[2]) +
                              " lies outside the play area");
            if (v[3] != -1 && (v[3] < 0 || v[3] >= kPropertyPieceCodes))
                reject(k, "unknown piece code " + std::to_string(v[3]));
            TCell& cell = *Cells(int(col), int(row));
            // A repeated cell would enter ActiveCells twice and could count its ice twice.
            if (cell.active)
                reject(k, "cell " + std::to_string(v[1]) + "," + std::to_string(v[2]) + " is listed twice");
            if (ActiveCellCount >= board::MaxActiveCells)
                reject(k, "more than " + std::to_string(board::MaxActiveCells) + " cells");
            cell.active = 1;
            // Any value other than 0 means one layer of ice; this format sets no armour.
            if (v[0] != 0) {
                cell.ice = 1;
                IceTotal += 1;
            }
            cell.GemFillType = v[3] == -1 ? gemtype::Random : kOnlinePieceMap[v[3]];
            ActiveCells[std::size_t(ActiveCellCount++)] = &cell;
        }
        checkMarker(k <= last, last + 1, "PieceList");
        IceGoal = IceTotal;
        // The shifted cells reach the last column, so the level spans the full width. Its height
        // includes the empty rows above but not those below: 8 rows with a shift of 1 give 9.
        levelwidth = board::GridColumns;
        levelheight = height + shiftY;
        // The fields from here on get fixed values because this format does not supply them;
        // otherwise those of the previous level would stay.
        LevelName.clear();
        Background = 0;
        MakeWildCards = 1;
        MakeCoins = 1;
        PossBonus1 = 0;
        PossBonus2 = 0;
        LevelOffsetX = 0;
        LevelOffsetY = 0;

        // The weighted piece list: medical items (codes 0 to 5) share one entry, written
        // before the next other piece.
        std::vector<int> types, weights;
        int counted = 0;
        long long medical = 0; // a sum of weights, each of which is checked first
        // Counts entries that no longer fit as well, so that the warning after the loop can tell
        // that some were dropped.
        const auto append = [&](int type, int weight) {
            ++counted;
            if (int(types.size()) < board::MaxPossGems) {
                types.push_back(type);
                weights.push_back(weight);
            }
        };
        const int listStart = k + 1;
        for (k = listStart; k <= last; ++k) {
            if (line(k).find_first_not_of(" \t") == std::string::npos) continue; // adds no weight
            const std::size_t tab = line(k).find('\t');
            // Without a tab this takes the whole line, so an unknown code is reported before the
            // missing weight.
            const int code = board::ParseInt(line(k).substr(0, tab));
            const int weight =
                tab == std::string::npos ? 0 : board::ParseRoundedNumber(line(k).substr(tab + 1));
            if (code < 0 || code >= kPropertyPieceCodes)
                reject(k, "unknown piece code " + std::to_string(code));
            if (tab == std::string::npos) reject(k, "a piece needs its code, a tab and its weight");
            checkRange(k, "weight", weight, 0, board::MaxGemChanceArray);
            if (code <= 5) {
                medical += weight;
                if (medical > board::MaxGemChanceArray)
                    reject(k, "the medical items' weights add up to more than " +
                                  std::to_string(board::MaxGemChanceArray));
                continue;
            }
            // Codes 0 and 1 with weights 5 and 3, followed by code 6 with weight 10, give two
            // entries: Medical with 8, then gem 1 with 10. A sum of 0 adds no entry.
            if (medical > 0) {
                append(gemtype::Medical, int(medical));
                medical = 0;
            }
            append(kOnlinePieceMap[code], weight);
        }
        if (counted > board::MaxPossGems)
            warnings.push_back("Online layout has too many possible gems (>10)");
        if (types.empty()) reject(listStart, "the piece list gives no piece at all");
        // Types and weights are matched by position, and SetPossGems keeps that order.
        SetPossGems(joinList(types));
        SetGemChance(joinList(weights));
        checkChanceTotal(*this, listStart);
    } catch (const LayoutError& e) {
        error = {e.line, e.what};
        Clear();
        return false;
    }
    return true;
}

// Fills two parallel lists: PossGems holds the types that are drawn, PossGemCodes what the layout
// asked for. A random entry therefore stays recognisable after a gem has been chosen for it.
int TGameGrid::SetPossGems(const std::string& list) {
    std::vector<int> values = parseList(list);
    PossGems.fill(0);
    PossGemCodes.fill(0);
    IBoardRandom& random = BoardRandom();
    // A new gem type that is not in the list yet; after many repeats the first free one,
    // so a generator that keeps answering the same cannot hold the game here.
    const auto freshGem = [this, &random](int filled) {
        // Looks only at the first filled entries, so the caller decides which ones the new gem
        // must differ from.
        const auto used = [this, filled](int t) {
            return std::find(PossGems.begin(), PossGems.begin() + filled, t) != PossGems.begin() + filled;
        };
        for (int attempt = 0; attempt < 1000; ++attempt) {
            const int t = random.UniformInt(gemtype::FirstGem, gemtype::LastGem);
            if (!used(t)) return t;
        }
        for (int t = gemtype::FirstGem; t <= gemtype::LastGem; ++t)
            if (!used(t)) return t;
        return int(gemtype::FirstGem);
    };
    if (values.size() == 1 && values[0] == 0) {
        PossGemsCount = 5;
        // Passing i makes each gem differ from those chosen before it, so the five are all
        // different.
        for (int i = 0; i < PossGemsCount; ++i)
            PossGems[std::size_t(i)] = freshGem(i);
        return 0;
    }
    PossGemsCount = std::min(int(values.size()), board::MaxPossGems);
    for (int i = 0; i < PossGemsCount; ++i) {
        PossGems[std::size_t(i)] = values[std::size_t(i)];
        PossGemCodes[std::size_t(i)] =
            values[std::size_t(i)] == -1 ? gemtype::Random : values[std::size_t(i)];
    }
    // A separate pass, so that the fixed pieces are all in place first. For 3,-1,7 the random gem
    // can be neither 3 nor 7; drawn during the first pass it could have been 7.
    for (int i = 0; i < PossGemsCount; ++i)
        if (PossGems[std::size_t(i)] == -1) PossGems[std::size_t(i)] = freshGem(PossGemsCount);
    return 0;
}

// Clearing first gives weight 0 to a piece without a chance in the list, so it is never drawn.
void TGameGrid::SetGemChance(const std::string& list) {
    ClearGemChances();
    const std::vector<int> values = parseList(list);
    for (std::size_t i = 0; i < values.size() && i < GemChance.size(); ++i)
        GemChance[i] = values[i];
    FillGemChanceArray();
}

// Writes each type as many times as its weight, so an even pick over the table follows the
// weights. Types 4, 7 and 9 with weights 3, 1 and 2 give 4,4,4,7,9,9, and 4 comes up half the
// time.
void TGameGrid::FillGemChanceArray() {
    int n = 0;
    for (int j = 0; j < PossGemsCount && j < board::MaxPossGems; ++j)
        for (int copy = 0; copy < GemChance[std::size_t(j)] && n < board::MaxGemChanceArray; ++copy)
            GemChanceArray[std::size_t(n++)] = PossGems[std::size_t(j)];
    // Entries from n on keep their old values, so the table may only be read up to this size.
    GemChanceArraySize = n;
}

void TGameGrid::ClearGemChances() {
    GemChance.fill(0);
}

// Swaps each bug among the possible pieces for a gem that is not among them yet. The new gem takes
// over the bug's position and with it its weight.
void TGameGrid::ReplaceBugsInGemChance() {
    std::vector<int> pool;
    for (int t = gemtype::FirstGem; t <= gemtype::LastGem; ++t)
        if (std::find(PossGems.begin(), PossGems.begin() + PossGemsCount, t) ==
            PossGems.begin() + PossGemsCount)
            pool.push_back(t);
    for (int j = 0; j < PossGemsCount; ++j) {
        // Once no unused gem is left, the remaining bugs stay as they are.
        if (!gemtype::IsBug(PossGems[std::size_t(j)]) || pool.empty()) continue;
        const int at = BoardRandom().RandomRange(0, int(pool.size()) - 1);
        // Keeps the index inside the pool even if the generator answers outside the range asked
        // for.
        const std::size_t index = std::size_t(std::clamp(at, 0, int(pool.size()) - 1));
        PossGems[std::size_t(j)] = pool[index];
        // Taking the gem out of the pool keeps two bugs from turning into the same type.
        pool.erase(pool.begin() + std::ptrdiff_t(index));
    }
    // The table holds copies of the types, so the bugs would still be drawn until it is rebuilt.
    FillGemChanceArray();
}
