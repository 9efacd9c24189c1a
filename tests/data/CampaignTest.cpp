// The campaign as built into Data/levels: the disease catalogue, every disease file and
// every layout, read in the formats the game's readers take, and the shape of the whole
// campaign (size, difficulty curve, hot spots on the right part of Nib).
#include "DataFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

namespace fs = std::filesystem;
using namespace fndata;

namespace {

// One shape for both layout formats, so that the checks below need not care which reader filled
// it. In cells, 0 is an inactive cell, 2 counts as one gunk and 3 as two. In pieces, -1 marks an
// active cell without a fixed piece.
struct Level {
    std::string file;
    // True for the list format. It switches off the rules that compare header values this format
    // does not carry.
    bool property = false;
    int w = 0, h = 0;
    std::vector<std::vector<int>> cells, locks, pieces; // [row][column]
    std::vector<int> types, chances;
    int wild = 0, coins = 0, bonus1 = 0, bonus2 = 0, bonus1Chance = 0;
    int bugsGoal = 0, gunkGoal = 0, seconds = 0;
    int background = 0; // 0: none (the list format has none)
};

// Puts each message on its own line with a newline in front, so the list starts below whatever
// gtest has already printed. An empty list gives an empty string.
std::string join(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& x : v)
        s += "\n  " + x;
    return s;
}

std::vector<int> intList(const std::string& s) {
    std::vector<int> out;
    for (const auto& f : splitOn(s, ','))
        out.push_back(parseInt(f));
    return out;
}

// Expects the piece numbers of the key-value format; codes from a property layout must go through
// pieceMap first.
bool isBug(int t) {
    return t >= 13 && t <= 16;
}

// The key-value layout: 14 header lines, three grids, END.
void readKeyValue(const std::vector<std::string>& L, Level& lv, std::vector<std::string>& err) {
    // The order here is the order of the header lines: key i belongs to L[i], and the reads below
    // take their values by that same fixed index.
    static const char* keys[] = {
        "Name=",        "Background=",    "Tile Colour=", "Time Limit=",  "Gunk Goal=",
        "Bugs Goal=",   "Gem Types=",     "Gem Chances=", "Wildcards=",   "Coins=",
        "Bonus Types=", "Bonus1 Chance=", "Size=",        "Pixel Offset="};
    // Faults are collected rather than asserted, so that one run reports the faults of the whole
    // campaign, each with its file name.
    auto bad = [&](const std::string& m) { err.push_back(lv.file + ": " + m); };
    // Guarantees that the 14 header lines can be indexed. The grids check their own ends, since
    // their length depends on the height.
    if (L.size() < 19) return bad("too short");
    // A wrong key is noted but does not stop the reading, so one pass can report several wrong
    // lines.
    for (int i = 0; i < 14; ++i)
        if (L[i].rfind(keys[i], 0) != 0)
            bad("line " + std::to_string(i + 1) + " should start with " + keys[i]);
    lv.background = parseInt(valueOf(L[1]));
    lv.seconds = parseInt(valueOf(L[3]));
    lv.gunkGoal = parseInt(valueOf(L[4]));
    lv.bugsGoal = parseInt(valueOf(L[5]));
    lv.types = intList(valueOf(L[6]));
    lv.chances = intList(valueOf(L[7]));
    lv.wild = parseInt(valueOf(L[8]));
    lv.coins = parseInt(valueOf(L[9]));
    auto bt = intList(valueOf(L[10]));
    // Zero stands for no bonus, so a list with one type or none leaves the rest at 0.
    lv.bonus1 = bt.size() > 0 ? bt[0] : 0;
    lv.bonus2 = bt.size() > 1 ? bt[1] : 0;
    lv.bonus1Chance = parseInt(valueOf(L[11]));
    auto size = intList(valueOf(L[12]));
    if (size.size() != 2) return bad("Size needs width,height");
    lv.w = size[0];
    lv.h = size[1];
    // Must come before the grids are read: the height drives their row loops and the width sizes
    // their rows.
    if (lv.w < 3 || lv.w > 15 || lv.h < 3 || lv.h > 11) return bad("size outside 3..15 by 3..11");
    if (valueOf(L[13]) != "0,0") bad("Pixel Offset should be 0,0");
    // Shared by the three grid calls. Each call leaves it just past its last row, where the next
    // marker must stand: with a height of 9 the first marker is L[14], its rows are L[15] to
    // L[23], and the second marker is L[24].
    std::size_t at = 14;
    auto grid = [&](const char* marker, std::vector<std::vector<int>>& g) {
        // The comma operator records the fault and then makes the lambda return false.
        if (at >= L.size() || L[at] != marker) return bad(std::string("expected ") + marker), false;
        ++at;
        for (int r = 0; r < lv.h; ++r, ++at) {
            if (at >= L.size()) return bad("file ends inside a grid"), false;
            g.push_back(intList(L[at]));
            if (int(g.back().size()) != lv.w)
                bad(std::string(marker) + " row " + std::to_string(r) + " has " +
                    std::to_string(g.back().size()) + " values");
            // A row of the wrong width has been reported by now. Cutting it or filling it with
            // zeros lets checkLevel index all the columns.
            g.back().resize(std::size_t(lv.w));
        }
        return true;
    };
    // The calls must stay in file order because they move the same position. The first one to fail
    // ends the reading, as the place of the next marker is then unknown.
    if (!grid("Active/Gunk Cells:", lv.cells) || !grid("Crud Cells:", lv.locks) || !grid("Gems:", lv.pieces))
        return;
    if (at >= L.size() || L[at] != "END") bad("missing END after the piece grid");
}

// The property layout: a list of cells, then a weighted piece list.
void readProperty(const std::vector<std::string>& L, Level& lv, std::vector<std::string>& err) {
    auto bad = [&](const std::string& m) { err.push_back(lv.file + ": " + m); };
    if (L.size() < 11) return bad("too short");
    // This format holds whole minutes, while Level keeps seconds: 3 becomes 180.
    int minutes = parseInt(L[4]);
    if (minutes < 1 || minutes > 9) bad("time limit must be 1 to 9 minutes");
    lv.seconds = minutes * 60;
    lv.bugsGoal = parseInt(L[5]);
    auto wh = splitOn(L[7], ' ');
    if (wh.size() != 2) return bad("line 8 should hold width and height");
    int w = parseInt(wh[0]), h = parseInt(wh[1]);
    if (w < 3 || w > 15 || h < 3 || h > 11) return bad("size outside 3..15 by 3..11");
    // Placement as the reader does it: right-aligned in 15 columns, centred in 11 rows.
    lv.w = 15;
    // Only the empty rows above the layout are added, not those below. A height of 8 gives an
    // offset of (11 - 8) / 2 = 1 and so 9 rows, with row 0 left empty.
    lv.h = h + (11 - h) / 2;
    lv.cells.assign(std::size_t(lv.h), std::vector<int>(15, 0));
    // Copies the zero grid for its size. Nothing in this reader sets a lock, so locks stay 0.
    lv.locks = lv.cells;
    lv.pieces = lv.cells;
    // Turns the piece codes of this format (the index, 0 to 21) into those of the key-value
    // format. Codes 0 to 5 all become 18, 6 to 17 become 1 to 12, and 18 to 21 become the bugs 14,
    // 15, 13 and 16, in that order.
    static const int pieceMap[22] = {18, 18, 18, 18, 18, 18, 1,  2,  3,  4,  5,
                                     6,  7,  8,  9,  10, 11, 12, 14, 15, 13, 16};
    std::size_t at = 9;
    for (; at < L.size() && L[at] != "PieceList"; ++at) {
        auto f = splitOn(L[at], ' ');
        if (f.size() != 4) {
            bad("cell line " + std::to_string(at + 1) + " needs gunk x y piece");
            continue;
        }
        int g = parseInt(f[0]), x = parseInt(f[1]), y = parseInt(f[2]), p = parseInt(f[3]);
        // Keeps the grid and pieceMap indexes below within bounds. The position is tested against
        // the size in the file, before it is shifted into the larger frame.
        if (x < 0 || x >= w || y < 0 || y >= h || p < -1 || p > 21) {
            bad("cell line " + std::to_string(at + 1) + " out of range");
            continue;
        }
        // With a layout 9 wide and 8 high, the file's cell 0,0 lands in column 6, row 1.
        int cx = x + (15 - w), cy = y + (11 - h) / 2;
        // A listed cell is stored as 1 or 2, so anything but 0 means an earlier line has filled
        // it.
        if (lv.cells[cy][cx]) bad("cell listed twice: " + L[at]);
        lv.cells[cy][cx] = g ? 2 : 1;
        // The goal is counted from the cells here instead of being read from the header, which is
        // why checkLevel does not compare the two for this format.
        lv.gunkGoal += g ? 1 : 0;
        lv.pieces[cy][cx] = p == -1 ? -1 : pieceMap[p];
    }
    if (at >= L.size()) return bad("missing PieceList");
    // Weight gathered from codes 0 to 5, which all map to piece 18 and are merged into one entry.
    // Weights 10 and 5 for codes 0 and 1, followed by code 6 with 20, give types 18, 1 and chances
    // 15, 20.
    int medical = 0;
    for (++at; at < L.size(); ++at) {
        auto f = splitOn(L[at], '\t');
        if (f.size() != 2) {
            bad("piece list line " + std::to_string(at + 1) + " needs code TAB weight");
            continue;
        }
        int code = parseInt(f[0]);
        // Weights may be fractions and are rounded to the nearest whole number: 12.5 becomes 13.
        // For codes above 5, a weight that rounds to 0 is later reported as a piece with no
        // chance.
        int weight = int(std::floor(std::atof(f[1].c_str()) + 0.5));
        if (code < 0 || code > 21) {
            bad("piece code out of range: " + L[at]);
            continue;
        }
        if (code <= 5) {
            medical += weight;
            continue;
        }
        // Runs before the current code is added, so the merged entry keeps its place ahead of it.
        if (medical > 0) {
            lv.types.push_back(18);
            lv.chances.push_back(medical);
            medical = 0;
        }
        lv.types.push_back(pieceMap[code]);
        lv.chances.push_back(weight);
    }
    // Fixed values for this format, not read from the file; FeaturesComeInOneByOne therefore
    // ignores them on property layouts.
    lv.wild = lv.coins = 1;
}

// Rules every layout keeps, whatever its format.
void checkLevel(const Level& lv, std::vector<std::string>& err) {
    // Needs all three grids filled to h rows of w values, since the loops below index them without
    // further tests.
    auto bad = [&](const std::string& m) { err.push_back(lv.file + ": " + m); };
    int gunk = 0, placedBugs = 0, active = 0;
    for (int y = 0; y < lv.h; ++y)
        for (int x = 0; x < lv.w; ++x) {
            int c = lv.cells[y][x], l = lv.locks[y][x], p = lv.pieces[y][x];
            if (c < 0 || c > 3) bad("cell code out of 0..3");
            if (l != 0 && l != 1) bad("lock code out of 0..1");
            // Inactive cells stop here, so the counts and piece rules below concern active cells
            // alone.
            if (!c) {
                if (l || p) bad("inactive cell with a lock or a piece");
                continue;
            }
            ++active;
            // Hard gunk counts double: five cells of code 2 and three of code 3 make 5 + 6 = 11,
            // which is what the Gunk Goal must say.
            gunk += c == 2 ? 1 : c == 3 ? 2 : 0;
            if (!(p == -1 || (p >= 1 && p <= 18) || (p >= 28 && p <= 37)))
                bad("active cell without a valid piece: " + std::to_string(p));
            if (isBug(p)) ++placedBugs;
            // Fixed pieces must not start as a run of three.
            if (p != -1 && x + 2 < lv.w && lv.pieces[y][x + 1] == p && lv.pieces[y][x + 2] == p)
                bad("fixed pieces make a row of three");
            // Cells holding -1 have no fixed piece, so three of them in line are no fault, down a
            // column as along a row.
            if (p != -1 && y + 2 < lv.h && lv.pieces[y + 1][x] == p && lv.pieces[y + 2][x] == p)
                bad("fixed pieces make a column of three");
        }
    if (active < 9) bad("fewer than 9 cells");
    if (!lv.property && gunk != lv.gunkGoal)
        bad("Gunk Goal says " + std::to_string(lv.gunkGoal) + ", cells give " + std::to_string(gunk));
    if (gunk == 0 && lv.bugsGoal == 0) bad("no goal");
    if (lv.types.size() != lv.chances.size()) bad("Gem Types and Gem Chances differ in length");
    if (lv.types.size() > 10) bad("more than ten possible pieces");
    // A set, so that a gem kind listed twice counts once towards the four needed.
    std::set<int> gems;
    int sum = 0;
    bool dropsBugs = false;
    for (std::size_t i = 0; i < lv.types.size(); ++i) {
        int t = lv.types[i];
        if (!(t == -1 || (t >= 1 && t <= 18))) bad("possible piece out of range: " + std::to_string(t));
        if (t >= 1 && t <= 12) gems.insert(t);
        if (isBug(t)) dropsBugs = true;
        // The two lists may differ in length, which has been reported above; types beyond the end
        // of the chances are left out of the sum.
        if (i < lv.chances.size()) {
            if (lv.chances[i] <= 0) bad("a possible piece with no chance");
            sum += lv.chances[i];
        }
    }
    if (gems.size() < 4) bad("fewer than 4 gem kinds");
    if (sum <= 0 || sum > 1000) bad("chances must add up to 1..1000");
    if (placedBugs > lv.bugsGoal) bad("more bugs on the board than the bug goal");
    // Bugs missing from the board must be able to drop in: with a goal of 5 and 2 placed, at least
    // one possible piece has to be a bug.
    if (lv.bugsGoal > placedBugs && !dropsBugs) bad("bug goal cannot be reached: no bugs drop in");
    for (int b : {lv.bonus1, lv.bonus2})
        if (b != 0 && (b < 28 || b > 37)) bad("bonus type out of 28..37");
    if (lv.bonus1Chance < 0 || lv.bonus1Chance > 100) bad("bonus chance out of 0..100");
    // Fair in timed play: what a steady player needs, with room to spare.
    int locks = 0;
    for (const auto& r : lv.locks)
        locks += int(std::count(r.begin(), r.end(), 1));
    // In seconds: 40 gunk, 2 bugs and 10 locks need 40 + 100 + 10 + 30 = 180.
    double need = 40 + 2.5 * gunk + 5 * lv.bugsGoal + 3 * locks;
    if (lv.seconds < need)
        bad("time limit " + std::to_string(lv.seconds) + " s is too tight (needs " +
            std::to_string(int(need)) + " s)");
    if (lv.seconds > 900) bad("time limit above 15 minutes");
}

// Where the game puts the board on the 800 by 600 screen (the frame of play, centring of
// the non-empty part, the tests that keep cells out of the heads-up display's corners),
// and the cells that still end up under the display or off the screen.
std::vector<std::string> cellsHiddenOnScreen(const Level& lv) {
    // The frame of play is 15 by 11 cells of 48 pixels, 720 by 528, centred on the screen; its
    // left edge FL is 40 and its top FT is 36.
    const int W = 800, H = 600, FL = (W - 720) / 2, FT = (H - 528) / 2;
    // Answers false beyond the layout's own size, so the scans below can run over the full 15 by
    // 11 frame whatever the board measures.
    auto act = [&](int c, int r) {
        return c < lv.w && r < lv.h && lv.cells[std::size_t(r)][std::size_t(c)] != 0;
    };
    // er and ec end up as the number of empty rows above and empty columns left of the first
    // active cell. They rise with the loop and stop at the break.
    int er = 0, ec = 0;
    for (int r = 0; r < 11; ++r, ++er) {
        bool any = false;
        for (int c = 0; c < 15; ++c)
            any = any || act(c, r);
        if (any) break;
    }
    for (int c = 0; c < 15; ++c, ++ec) {
        bool any = false;
        for (int r = 0; r < 11; ++r)
            any = any || act(c, r);
        if (any) break;
    }
    int sx = FL, sy = FT;
    // Centres the columns from ec onwards, 43 pixels right of the middle, then steps back so that
    // sx is the place of column 0. A board 9 wide with ec 0 gets 184 + 43 = 227; one 15 wide with
    // ec 6 gets -61, which puts its column 6 at 227 too.
    auto centreX = [&] { sx = (W - 48 * (lv.w - ec)) / 2 + 43 - 48 * ec; };
    // The same for rows, without a shift: 9 rows with er 1 give (600 - 384) / 2 - 48 = 60, so row
    // 1 starts at 108.
    auto centreY = [&] { sy = (H - 48 * (lv.h - er)) / 2 - 48 * er; };
    // Moves the board right until no active cell lies in the frame's top left block of a by b
    // cells. Columns are scanned from the left, and the first hit settles it: the leftmost
    // offending column needs the largest shift, which carries those to its right clear as well.
    auto xTopLeft = [&](int a, int b) {
        for (int c = 0; c < lv.w; ++c)
            for (int r = 0; r < lv.h; ++r)
                if (act(c, r) && sy + 48 * r < FT + 48 * b && sx + 48 * c < FL + 48 * a)
                    return void(sx = FL + 48 * (a - c));
    };
    // The same for the bottom left block, testing the lower edge of the cell. With b at 5 the
    // block starts at y = 600 - 36 - 240 = 324.
    auto xBottomLeft = [&](int a, int b) {
        for (int c = 0; c < lv.w; ++c)
            for (int r = lv.h - 1; r >= 0; --r)
                if (act(c, r) && sy + 48 * r + 48 > H - FT - 48 * b && sx + 48 * c < FL + 48 * a)
                    return void(sx = FL + 48 * (a - c));
    };
    // Clears the top left block by moving the board down instead. Rows are scanned from the top
    // because the highest offending row needs the largest shift.
    auto yTopLeft = [&](int a, int b) {
        for (int r = 0; r < lv.h; ++r)
            for (int c = 0; c < lv.w; ++c)
                if (act(c, r) && sx + 48 * c < FL + 48 * a && sy + 48 * r < FT + 48 * b)
                    return void(sy = FT + 48 * (b - r));
    };
    // Clears the bottom left block by moving the board up, scanning from the lowest row so that
    // the first hit again gives the largest shift.
    auto yBottomLeft = [&](int a, int b) {
        for (int r = lv.h - 1; r >= 0; --r)
            for (int c = 0; c < lv.w; ++c)
                if (act(c, r) && sx + 48 * c < FL + 48 * a && sy + 48 * r + 48 > H - (FT + 48 * b))
                    return void(sy = H - (FT + 48 * b) - 48 * r - 48);
    };
    // Centres the rows and then tests only the corner the board has moved towards: the bottom
    // block after a move down, the top blocks after a move up. If sy does not change, neither is
    // tested.
    auto verticalStep = [&] {
        int old = sy;
        centreY();
        if (sy > old)
            yBottomLeft(2, 5);
        else if (sy < old)
            yTopLeft(3, 1), yTopLeft(2, 3);
    };
    int oldX = sx;
    // Runs before and after the horizontal centring because its corner tests depend on sx. The
    // order of these steps decides the final place, so it must not be changed.
    verticalStep();
    centreX();
    if (sx < oldX) xTopLeft(3, 1), xTopLeft(2, 3), xBottomLeft(2, 5);
    verticalStep();
    // Comes after the corner tests and may undo them. A board 15 wide with ec 0 is centred at 83
    // and pulled back to 746 - 720 = 26; cells this leaves under the display are found by the loop
    // below.
    if (sx + 48 * lv.w > 746) sx = 746 - 48 * lv.w;
    if (sy + 48 * er < 57) sy = 57;
    std::vector<std::string> bad;
    for (int r = 0; r < lv.h; ++r)
        for (int c = 0; c < lv.w; ++c) {
            if (!act(c, r)) continue;
            int x = sx + 48 * c, y = sy + 48 * r;
            bool off = x < 0 || y < 0 || x + 48 > W || y + 48 > H;
            // The same three blocks as in the corner tests, in pixels: x below 184 with y below
            // 84, x below 136 with y below 180, and x below 136 with the lower edge past 324. A
            // cell that merely touches a block is clear.
            bool hud = (x < FL + 144 && y < FT + 48) || (x < FL + 96 && y < FT + 144) ||
                       (x < FL + 96 && y + 48 > H - FT - 240);
            if (off || hud)
                bad.push_back(std::to_string(c) + "," + std::to_string(r) +
                              (off ? " off screen" : " under the display"));
        }
    return bad;
}

// Where each ailment group lies on Nib, in scanner-screen pixels (see the body map).
struct Box {
    // Opposite corners of the box; the hot spot test counts both edges as inside.
    int x0, y0, x1, y1;
};
// Indexed by the ailment number of a disease, so the order of the rows matters. Parts that come in
// pairs have a box for each side, and a spot may lie in either.
const std::vector<std::vector<Box>> kBodyParts = {
    {{20, 125, 100, 215}, {170, 125, 250, 215}}, // elbows
    {{10, 195, 80, 285}, {190, 195, 260, 285}},  // hands
    {{90, 70, 180, 150}},                        // mouth
    {{90, 265, 180, 355}},                       // knees
    {{50, 30, 110, 90}, {160, 30, 220, 90}},     // ears
    {{60, 350, 200, 415}},                       // feet
    {{75, 10, 195, 65}},                         // eyes
    {{50, 55, 220, 215}},                        // skin
    {{85, 180, 185, 280}},                       // hips
    {{95, 25, 175, 100}},                        // nose
    {{65, 0, 205, 60}},                          // hair
};

// Reads the campaign once and shares it between the tests, which only look at it. Reading faults
// go into errors and fail one test, while the others work with the levels that could be stored.
class Campaign : public ::testing::Test {
  protected:
    static std::vector<DiseaseEntry> diseases;
    // Keyed by file name, so walking the map gives alphabetical order; tests that depend on the
    // course of the campaign use inOrder instead.
    static std::map<std::string, Level> levels;
    static std::vector<std::string> errors;

    static void SetUpTestSuite() {
        // The statics outlive a run of the suite, so without clearing them a repeated run in the
        // same process would report each layout as used twice.
        errors.clear();
        diseases.clear();
        levels.clear();
        fs::path dir = dataDir() / "levels";
        diseases = readDiseases(dir, errors);
        for (const auto& d : diseases) {
            for (const auto& file : d.layouts) {
                Level lv;
                lv.file = file;
                std::vector<std::string> LL;
                if (!readLines(dir / "layouts" / file, LL)) {
                    errors.push_back(d.name + ": layout " + file + " does not exist");
                    // No Level is stored for a missing file. inOrder then leaves it out, and the
                    // levels after it move down by one.
                    continue;
                }
                lv.property = fs::path(file).extension() == ".properties";
                if (lv.property)
                    readProperty(LL, lv, errors);
                else
                    readKeyValue(LL, lv, errors);
                // A reader that gives up on the header leaves the size at 0 or the cells without
                // rows, and checkLevel would index rows that are not there.
                if (lv.w > 0 && int(lv.cells.size()) == lv.h) checkLevel(lv, errors);
                // Must be asked before the level is stored, or each file would find itself.
                if (levels.count(file)) errors.push_back(file + " is used by two levels");
                levels[file] = lv;
            }
        }
    }

    // Levels in play order.
    static std::vector<const Level*> inOrder() {
        // The pointers lead into the levels map and stay valid until the next SetUpTestSuite
        // clears it.
        std::vector<const Level*> out;
        for (const auto& d : diseases)
            for (const auto& f : d.layouts)
                if (levels.count(f)) out.push_back(&levels.at(f));
        return out;
    }
};
std::vector<DiseaseEntry> Campaign::diseases;
std::map<std::string, Level> Campaign::levels;
std::vector<std::string> Campaign::errors;

TEST_F(Campaign, EveryDiseaseAndLayoutReads) {
    EXPECT_TRUE(errors.empty()) << join(errors);
}

TEST_F(Campaign, EveryBoardSitsOnTheScreenClearOfTheDisplay) {
    for (const auto& [file, lv] : levels) {
        // Skips boards whose cells were not read in full; their faults are already in errors.
        if (lv.w == 0 || int(lv.cells.size()) != lv.h) continue;
        auto bad = cellsHiddenOnScreen(lv);
        // gtest evaluates the streamed message only when the check fails, so front() is not called
        // on an empty list.
        EXPECT_TRUE(bad.empty()) << file << ": cell " << bad.front();
    }
}

TEST_F(Campaign, HasElevenAilmentsThirtyDiseasesAndOneHundredFiftyLevels) {
    int flagged = 0, total = 0;
    std::set<std::string> names;
    for (const auto& d : diseases) {
        // Adds 1 for each disease that closes an ailment; the total must be 11, the number of rows
        // in kBodyParts.
        flagged += d.lastOfAilment;
        total += int(d.layouts.size());
        EXPECT_TRUE(names.insert(d.name).second) << "disease listed twice: " << d.name;
        EXPECT_GE(d.layouts.size(), 1u) << d.name;
        EXPECT_LE(d.layouts.size(), 7u) << d.name;
        EXPECT_GT(d.cash, 0) << d.name;
        for (const auto& n : d.names)
            EXPECT_LE(n.size(), 24u) << "display name too long for the office: " << n;
    }
    EXPECT_EQ(flagged, 11);
    // An assertion rather than an expectation, because back() on an empty list is undefined.
    ASSERT_FALSE(diseases.empty());
    EXPECT_TRUE(diseases.back().lastOfAilment) << "the last disease must close the last ailment";
    EXPECT_GE(diseases.size(), 30u);
    EXPECT_LE(diseases.size(), 100u);
    EXPECT_GE(total, 150);
    EXPECT_LE(total, 700);
}

// Nothing in the levels folder is left over: every disease file and layout belongs to the
// catalogue.
TEST_F(Campaign, FoldersHoldOnlyWhatTheCatalogueUses) {
    std::set<std::string> named, layouts;
    for (const auto& d : diseases) {
        named.insert(d.name + ".properties");
        layouts.insert(d.layouts.begin(), d.layouts.end());
    }
    // Looks from the folder towards the catalogue. The opposite case, a layout that is named but
    // absent, is caught while the suite is set up.
    for (const auto& e : fs::directory_iterator(dataDir() / "levels" / "diseases"))
        EXPECT_TRUE(named.count(e.path().filename().string()))
            << "disease file not in the catalogue: " << e.path();
    for (const auto& e : fs::directory_iterator(dataDir() / "levels" / "layouts"))
        EXPECT_TRUE(layouts.count(e.path().filename().string())) << "layout no disease uses: " << e.path();
}

// No level plays on a black screen: each is a key-value layout (the list format carries
// no background) naming one of the ten background pictures, as the level ten before it.
TEST_F(Campaign, EveryLevelHasABackgroundPicture) {
    const std::vector<const Level*> order = inOrder();
    for (std::size_t i = 0; i < order.size(); ++i) {
        const Level& lv = *order[i];
        EXPECT_FALSE(lv.property) << lv.file << " is in the list format";
        EXPECT_TRUE(lv.background >= 1 && lv.background <= 10) << lv.file << ": background " << lv.background;
        // Background 3 gives bg03.png and 10 gives bg10.png. Should a file hold a wild number,
        // snprintf cuts the name short instead of writing past the array.
        char picture[16];
        std::snprintf(picture, sizeof picture, "bg%02d.png", lv.background);
        EXPECT_TRUE(fs::exists(dataDir() / "graphics" / "backgrounds" / picture))
            << lv.file << ": " << picture;
        // The first ten levels set the sequence and the rest repeat it: the eleventh level (i =
        // 10) must show the picture of the first.
        if (i >= 10) {
            EXPECT_EQ(lv.background, order[i - 10]->background) << lv.file;
        }
    }
}

TEST_F(Campaign, HotSpotsLieApartOnTheAilingBodyPart) {
    for (const auto& d : diseases) {
        // Stops the test before an ailment number past the table is used as an index below.
        ASSERT_LT(d.ailment, int(kBodyParts.size()));
        for (std::size_t i = 0; i < d.spots.size(); ++i) {
            const Spot& s = d.spots[i];
            EXPECT_TRUE(s.x >= 0 && s.y >= 0 && s.x + s.w <= 270 && s.y + s.h <= 415 && s.w >= 16 &&
                        s.h >= 16)
                << d.name << " spot " << i << " leaves the scanner screen or is too small";
            // Only the centre has to lie on the body part, so a spot may reach over the edge of
            // its box. A spot at x 30 with width 40 is judged at 50.
            int cx = s.x + s.w / 2, cy = s.y + s.h / 2;
            bool on = false;
            for (const Box& b : kBodyParts[std::size_t(d.ailment)])
                on = on || (cx >= b.x0 && cx <= b.x1 && cy >= b.y0 && cy <= b.y1);
            EXPECT_TRUE(on) << d.name << " spot " << i << " at " << cx << "," << cy
                            << " is off its body part";
            // Compares with earlier spots only, so each pair is looked at once. Spots that share
            // an edge still count as apart.
            for (std::size_t j = 0; j < i; ++j) {
                const Spot& o = d.spots[j];
                bool apart = s.x + s.w <= o.x || o.x + o.w <= s.x || s.y + s.h <= o.y || o.y + o.h <= s.y;
                EXPECT_TRUE(apart) << d.name << ": spots " << j << " and " << i << " overlap";
            }
        }
    }
}

// Each feature of the board first turns up on a level of its own, in a sensible order.
TEST_F(Campaign, FeaturesComeInOneByOne) {
    std::map<std::string, int> first;
    // emplace leaves an existing entry alone, so each feature keeps the number of the level where
    // it was first seen.
    auto seen = [&](const std::string& f, int n) { first.emplace(f, n); };
    int n = 0;
    for (const Level* lv : inOrder()) {
        ++n;
        for (int y = 0; y < lv->h; ++y)
            for (int x = 0; x < lv->w; ++x) {
                if (lv->cells[y][x] == 2) seen("gunk", n);
                if (lv->cells[y][x] == 3) seen("hard gunk", n);
                if (lv->locks[y][x] == 1) seen("locks", n);
                if (isBug(lv->pieces[y][x])) seen("bug " + std::to_string(lv->pieces[y][x]), n);
            }
        for (int t : lv->types)
            if (isBug(t)) seen("bug " + std::to_string(t), n);
        // The property reader sets wild and coins to 1 for any list layout, which says nothing
        // about the level; such layouts are left out here.
        if (lv->bonus1 && lv->wild && !lv->property) seen("wildcards", n);
        if (lv->bonus1 && lv->coins && !lv->property) seen("coins", n);
        // The first bonus needs a chance above 0 to count as present, while the second counts as
        // soon as it is named.
        if (lv->bonus1 && lv->bonus1Chance > 0) seen("bonus " + std::to_string(lv->bonus1), n);
        if (lv->bonus2) seen("bonus " + std::to_string(lv->bonus2), n);
    }
    std::vector<std::string> all = {"gunk", "hard gunk", "locks", "wildcards", "coins"};
    for (int b = 13; b <= 16; ++b)
        all.push_back("bug " + std::to_string(b));
    // Starts at 29 although checkLevel also accepts 28, so 28 is not required to appear. With the
    // five named features and four bugs this makes 18 features, needing 18 different levels.
    for (int b = 29; b <= 37; ++b)
        all.push_back("bonus " + std::to_string(b));
    std::map<int, std::string> byLevel;
    for (const auto& f : all) {
        ASSERT_TRUE(first.count(f)) << f << " never appears";
        // Keyed by level number: if another feature already began on this level, emplace adds
        // nothing and pos points to that feature, which the message then names.
        auto [pos, fresh] = byLevel.emplace(first[f], f);
        EXPECT_TRUE(fresh) << f << " and " << pos->second << " both first appear on level " << first[f];
    }
    EXPECT_EQ(first["gunk"], 1);
    EXPECT_LT(first["hard gunk"], first["locks"]);
    EXPECT_LT(first["bug 14"], first["bug 13"]) << "the plain bug comes before the ones with tricks";
}

// Early boards are small and their goals modest; the last ones are the hardest.
TEST_F(Campaign, DifficultyRises) {
    auto lv = inOrder();
    ASSERT_GE(lv.size(), 150u);
    // Returns the number of active cells and the work to do, with gunk weighted as in checkLevel
    // and the bug goal added.
    auto load = [](const Level* l) {
        int cells = 0, gunk = 0;
        for (int y = 0; y < l->h; ++y)
            for (int x = 0; x < l->w; ++x) {
                cells += l->cells[y][x] != 0;
                gunk += l->cells[y][x] == 2 ? 1 : l->cells[y][x] == 3 ? 2 : 0;
            }
        return std::pair{cells, gunk + l->bugsGoal};
    };
    double early = 0, late = 0;
    // Sums the first twenty and the last twenty levels, so a single odd level does not decide the
    // result. With at least 150 levels the two groups cannot overlap.
    for (int i = 0; i < 20; ++i) {
        early += load(lv[std::size_t(i)]).second;
        late += load(lv[lv.size() - 1 - std::size_t(i)]).second;
    }
    // If the first twenty levels add up to 400, the last twenty must come to more than 1000.
    EXPECT_GT(late, early * 2.5);
    EXPECT_LE(load(lv[0]).first, 64) << "the first board should be small";
}

} // namespace
