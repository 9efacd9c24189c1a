// Both layout formats, the table of possible pieces and its chances, and every file
// the readers refuse.
#include <numeric>

#include "board/BoardTestSupport.h"
#include "board/Border.h"
#include "board/Gem.h"

namespace {

using boardtest::FatalReport;

// The defaults form a valid header that fits the grids below, so a test changes just the field it
// is about, and a refusal can only come from that field. The chances add up to 100, one for each
// of the five types.
struct Header {
    std::string name = "Test Level", background = "2", tile = "7", time = "120", gunk = "0", bugs = "3",
                types = "1,2,3,4,5", chances = "20,20,20,20,20", wildcards = "1", coins = "0",
                bonusTypes = "29,31", bonusChance = "40", size = "3,2", offset = "0,0";
};

std::string layout(const Header& h, const std::string& cells, const std::string& locks,
                   const std::string& pieces) {
    return "Name=" + h.name + "\r\nBackground=" + h.background + "\r\nTile Colour=" + h.tile +
           "\r\nTime Limit=" + h.time + "\r\nGunk Goal=" + h.gunk + "\r\nBugs Goal=" + h.bugs +
           "\r\nGem Types=" + h.types + "\r\nGem Chances=" + h.chances + "\r\nWildcards=" + h.wildcards +
           "\r\nCoins=" + h.coins + "\r\nBonus Types=" + h.bonusTypes + "\r\nBonus1 Chance=" + h.bonusChance +
           "\r\nSize=" + h.size + "\r\nPixel Offset=" + h.offset + "\r\nActive/Gunk Cells:\r\n" + cells +
           "Crud Cells:\r\n" + locks + "Gems:\r\n" + pieces + "END\r\n";
}

// Code 0 is no cell, 1 a plain cell, 2 a cell with gunk and 3 one with armoured gunk. This gives
// five active cells out of six.
const std::string kCells = "1,2,3\r\n0,1,1\r\n";
// The lock at the start of the second row lies on the cell that is not part of the level, which is
// on purpose and checked below.
const std::string kLocks = "0,1,0\r\n1,0,0\r\n";
// Here -1 asks for a random piece and 0 for none; the other numbers are piece codes.
const std::string kPieces = "-1,13,0\r\n5,-1,29\r\n";

std::string property(const std::string& time, const std::string& size, const std::string& cells,
                     const std::string& pieceList) {
    return "# level\r\nname=x\r\nformat=list\r\n3\r\n" + time + "\r\n2\r\nsize\r\n" + size + "\r\ncells\r\n" +
           cells + "PieceList\r\n" + pieceList;
}

class Layouts : public boardtest::BoardFixture {
  protected:
    std::string Write(const std::string& name, const std::string& text) { return files.write(name, text); }
    // The table has a fixed size, so only the part in use is copied. Entries behind the count may
    // be left from an earlier layout and would spoil the comparison.
    std::vector<int> Poss() const {
        return {Grid.PossGems.begin(), Grid.PossGems.begin() + Grid.PossGemsCount};
    }
    std::vector<int> Chances() const {
        return {Grid.GemChance.begin(), Grid.GemChance.begin() + Grid.PossGemsCount};
    }
    // Reads a layout that must be refused; gives the report.
    std::string Refused(const std::string& name, const std::string& text) {
        const std::string path = Write(name, text);
        // The ending of the file name chooses the reader, so a case only needs the right name.
        // ".properties" has 11 characters, and the length is checked first because substr would
        // otherwise start before the name.
        const bool property = name.size() > 11 && name.substr(name.size() - 11) == ".properties";
        try {
            if (property)
                Grid.LoadLevelOnlineVersion(path);
            else
                Grid.LoadLevelDownloadVersion(path);
        } catch (const FatalReport&) {
            // The fatal report arrives as an exception, which stops the reader at the first fault,
            // so the last message is the one that belongs to this file.
            return reports.LastMessage();
        }
        // An accepted file is recorded as a failure without ending the test, so that the remaining
        // cases still run. The empty text then matches no expected message either.
        ADD_FAILURE() << name << " was accepted";
        return "";
    }
    boardtest::TempFolder files;
};

TEST_F(Layouts, KeyValueLayoutFillsTheLevel) {
    ASSERT_TRUE(Grid.LoadLevelDownloadVersion(Write("a.txt", layout(Header{}, kCells, kLocks, kPieces))));
    EXPECT_FALSE(reports.Reported());
    EXPECT_EQ(Grid.LevelName, "Test Level");
    EXPECT_EQ(Grid.Background, 2);
    EXPECT_EQ(Grid.TileColour, 7);
    EXPECT_EQ(Grid.CurrentTileColour, 7);
    // The file gives seconds, and the limit is kept in the unit that CalcAnimLength makes from
    // milliseconds: 120 seconds are passed as 120000.
    EXPECT_FLOAT_EQ(Grid.TimeLimit, Game.CalcAnimLength(120000));
    // The number of bugs comes from the header. The grid holds only one, so it is not counted from
    // the pieces.
    EXPECT_EQ(Grid.BugsTotal, 3);
    EXPECT_EQ(Grid.BugsGoal, 3);
    EXPECT_EQ(Poss(), (std::vector<int>{1, 2, 3, 4, 5}));
    // The lookup table for drawing pieces has one entry for each unit of chance, five times 20.
    EXPECT_EQ(Grid.GemChanceArraySize, 100);
    EXPECT_EQ(Grid.MakeWildCards, 1);
    EXPECT_EQ(Grid.MakeCoins, 0);
    EXPECT_EQ(Grid.PossBonus1, 29);
    EXPECT_EQ(Grid.PossBonus2, 31);
    EXPECT_EQ(Grid.PossBonus1Chance, 40);
    EXPECT_EQ(Grid.levelwidth, 3);
    EXPECT_EQ(Grid.levelheight, 2);
    // Hard gunk counts two towards the gunk goal.
    EXPECT_EQ(Grid.IceTotal, 3);
    // The header has a gunk goal of 0, and the goal is then the total found in the cells: 1 for
    // the cell at 1,0 and 2 for the one at 2,0.
    EXPECT_EQ(Grid.IceGoal, 3);
    EXPECT_EQ(Grid.Cells(2, 0)->armour, 1);
    EXPECT_EQ(Grid.Cells(2, 0)->ice, 1);
    EXPECT_EQ(Grid.Cells(1, 0)->ice, 1);
    EXPECT_EQ(Grid.Cells(1, 0)->armour, 0);
    ASSERT_EQ(Grid.ActiveCellCount, 5);
    // The first row gives entries 0 to 2. Cell 0,1 is inactive and skipped, so entry 3 is the cell
    // at 1,1.
    EXPECT_EQ(Grid.ActiveCells[3], Grid.Cells(1, 1)); // reading order
    // A lock in an inactive cell locks it all the same.
    EXPECT_EQ(Grid.Cells(0, 1)->active, 0);
    EXPECT_EQ(Grid.Cells(0, 1)->GemLocked, 1);
    EXPECT_EQ(Grid.Cells(1, 0)->GemLocked, 1);
    EXPECT_EQ(Grid.Locked, 2);
    EXPECT_EQ(Grid.Cells(0, 0)->GemFillType, gemtype::Random);
    EXPECT_EQ(Grid.Cells(1, 0)->GemFillType, gemtype::Vadoviraza);
    // No piece is a valid wish for an active cell and differs from random, which is a code of its
    // own.
    EXPECT_EQ(Grid.Cells(2, 0)->GemFillType, 0);
    EXPECT_EQ(Grid.Cells(0, 1)->GemFillType, 5);
    EXPECT_EQ(Grid.Cells(2, 1)->GemFillType, gemtype::SquareBomb);
}

// The empty line must count as a row. If it were skipped, "1,0" would land in row 1 and the level
// would lose its gap. Two cells in the first row and one in the third make 3.
TEST_F(Layouts, AnEmptyGridLineIsARowWithoutValues) {
    Header h;
    h.size = "2,3";
    ASSERT_TRUE(Grid.LoadLevelDownloadVersion(Write("a.txt", layout(h, "1,1\r\n\r\n1,0\r\n", "", ""))));
    EXPECT_TRUE(Grid.Cells.Active(0, 0) && Grid.Cells.Active(1, 0));
    EXPECT_FALSE(Grid.Cells.Active(0, 1) || Grid.Cells.Active(1, 1));
    EXPECT_TRUE(Grid.Cells.Active(0, 2));
    EXPECT_EQ(Grid.ActiveCellCount, 3);
}

// A file that ends before one of its markers has lost part of its level: it is refused,
// naming the line after the last one, and leaves the board empty.
TEST_F(Layouts, ATruncatedFileIsRefused) {
    Header h;
    const std::string full = layout(h, kCells, kLocks, kPieces);
    const struct {
        std::string what;
        std::size_t cut;
        std::string expected;
    } cases[] = {
        {"in the cells", full.find("0,1,1"), "line 17: the file ends before the line \"Crud Cells:\""},
        {"in the pieces", full.find("5,-1,29"), "line 23: the file ends before the line \"END\""},
        {"in the header", full.find("Bonus Types"), "the file ends before the line \"Crud Cells:\""},
        {"at the start", 0, "line 8: the chances give no piece at all"},
    };
    for (const auto& c : cases) {
        const std::string message = Refused("cut.txt", full.substr(0, c.cut));
        EXPECT_NE(message.find("Level layout " + files.folder() + "cut.txt"), std::string::npos) << message;
        EXPECT_NE(message.find(c.expected), std::string::npos) << c.what << ": " << message;
        // Cells read before the cut must not stay behind, or a refused level would leave a board
        // that looks playable.
        EXPECT_EQ(Grid.ActiveCellCount, 0) << c.what;
    }
    const std::string property =
        "h\r\nname=x\r\nformat=list\r\n3\r\n2\r\n0\r\nsize\r\n9 8\r\ncells\r\n0 0 0 6\r\n";
    EXPECT_NE(
        Refused("cut.properties", property).find("line 11: the file ends before the line \"PieceList\""),
        std::string::npos);
}

// A type of 0 alone stands for five drawn gems. The generator gives 3 and 5 twice, and each repeat
// is thrown away and drawn again, leaving 3, 5, 7, 9 and 11.
TEST_F(Layouts, GemTypesZeroDrawsFiveDifferentGems) {
    random.ints = {3, 3, 5, 7, 5, 9, 11};
    Grid.SetPossGems("0");
    Grid.SetGemChance("10,20,30,40,50");
    EXPECT_EQ(Poss(), (std::vector<int>{3, 5, 7, 9, 11}));
    EXPECT_EQ(Chances(), (std::vector<int>{10, 20, 30, 40, 50}));
    EXPECT_EQ(Grid.GemChanceArraySize, 150);
    // The table repeats each type as often as its weight says: 3 fills entries 0 to 9, 5 starts at
    // entry 10, and 11 takes the last 50 up to entry 149. A random index into it then draws by
    // weight.
    EXPECT_EQ(Grid.GemChanceArray[9], 3);
    EXPECT_EQ(Grid.GemChanceArray[10], 5);
    EXPECT_EQ(Grid.GemChanceArray[149], 11);
}

// Each -1 is replaced by a type not yet in the list, counting those fixed in the text as well. The
// first draw of 1 is refused and 4 is taken; then 4 and 1 are refused and 6 is taken.
TEST_F(Layouts, RandomEntriesBecomeNewGems) {
    random.ints = {1, 4, 4, 1, 6};
    Grid.SetPossGems("1,-1,-1");
    EXPECT_EQ(Poss(), (std::vector<int>{1, 4, 6}));
    // The code as written stays in a table of its own, so it is still known later which entries
    // were random and which were fixed.
    EXPECT_EQ(Grid.PossGemCodes[1], gemtype::Random);
    EXPECT_EQ(Grid.PossGemCodes[0], 1);
    // A generator that keeps giving a used type cannot hang the draw.
    random.ints.assign(5000, 2);
    Grid.SetPossGems("2,-1");
    EXPECT_EQ(Poss(), (std::vector<int>{2, 1}));
}

// Only the types 13 and 15 change. Types 1 and 2 are in the level already and are therefore not in
// the pool, and the 3 taken first is missing from it for the second draw, so the table never gets
// the same gem twice.
TEST_F(Layouts, BugsAreReplacedByGemsNotInTheLevel) {
    Grid.SetPossGems("1,13,2,15");
    Grid.SetGemChance("10,20,30,40");
    random.ranges = {0, 1}; // pool 3..12: takes 3, then 5 from 4..12
    Grid.ReplaceBugsInGemChance();
    EXPECT_EQ(Poss(), (std::vector<int>{1, 3, 2, 5}));
    EXPECT_EQ(Chances(), (std::vector<int>{10, 20, 30, 40}));
    // Entry 10 is the first one after the ten of type 1. It belonged to the bug with weight 20 and
    // now gives the gem that replaced it, which shows that the drawing table was built again.
    EXPECT_EQ(Grid.GemChanceArray[10], 3); // the weights stay with their places
    EXPECT_EQ(Grid.GemChanceArraySize, 100);
}

// A cell line holds a gunk mark, the column, the row and a piece code in this format's own
// numbering, in which 6 is gem 1, 20 a bug and 0 a medical item. The cell at 9,6 moves with the
// board to 14,8, the last column.
TEST_F(Layouts, PropertyLayoutIsPlacedAndFolded) {
    const std::string cells = "0 0 0 6\r\n1 9 6 -1\r\n0 3 2 20\r\n0 4 2 0\r\n";
    const std::string list = "0\t3.0\r\n3\t2.5\r\n6\t20.0\r\n7\t19.5\r\n";
    ASSERT_TRUE(Grid.LoadLevelOnlineVersion(Write("p.properties", property("4", "10 7", cells, list))));
    EXPECT_FALSE(reports.Reported());
    // Width 10 and height 7: five columns right, two rows down; the level is 15 by 9.
    EXPECT_EQ(Grid.levelwidth, 15);
    EXPECT_EQ(Grid.levelheight, 9);
    EXPECT_TRUE(Grid.Cells.Active(5, 2));
    EXPECT_EQ(Grid.Cells(5, 2)->GemFillType, 1);
    EXPECT_TRUE(Grid.Cells.Active(14, 8));
    EXPECT_EQ(Grid.Cells(14, 8)->ice, 1);
    EXPECT_EQ(Grid.Cells(14, 8)->GemFillType, gemtype::Random);
    EXPECT_EQ(Grid.Cells(8, 4)->GemFillType, gemtype::Vadoviraza);
    EXPECT_EQ(Grid.Cells(9, 4)->GemFillType, gemtype::Medical);
    EXPECT_EQ(Grid.ActiveCellCount, 4);
    EXPECT_EQ(Grid.IceTotal, 1);
    EXPECT_EQ(Grid.IceGoal, 1);
    EXPECT_EQ(Grid.TileColour, 3);
    // The time is given in minutes here, not in seconds as in the other format.
    EXPECT_FLOAT_EQ(Grid.TimeLimit, Game.CalcAnimLength(4 * 60000));
    EXPECT_EQ(Grid.BugsGoal, 2);
    EXPECT_EQ(Grid.MakeWildCards, 1);
    EXPECT_EQ(Grid.MakeCoins, 1);
    // Medical weights 3 and 2.5 (rounded up to 3) fold into one entry before the gems.
    EXPECT_EQ(Poss(), (std::vector<int>{18, 1, 2}));
    // Halves are rounded up, so 19.5 becomes 20. The medical items add to 3 + 3 = 6, which shows
    // that each weight is rounded before they are added; 5.5 rounded at the end would give 6 as
    // well, so this case does not tell the two apart.
    EXPECT_EQ(Chances(), (std::vector<int>{6, 20, 20}));
}

// Weights of medical items are collected and written as one entry of type 18 when the next
// ordinary piece comes. The place in the table therefore depends on the order in the file: after
// gem 1 in the first case, before type 16 in the third.
TEST_F(Layouts, MedicalWeightIsWrittenBeforeTheNextPiece) {
    struct Case {
        std::string list;
        std::vector<int> types, chances;
    };
    // In the second case no piece follows the medical item, so its weight is not written. In the
    // third the weights 4 and 4 become 8. A sum of 0 in the last case makes no entry at all.
    const std::vector<Case> cases = {
        {"6\t10\r\n0\t5\r\n7\t10\r\n", {1, 18, 2}, {10, 5, 10}},
        {"6\t10\r\n7\t10\r\n0\t5\r\n", {1, 2}, {10, 10}},
        {"1\t4\r\n2\t4\r\n21\t7\r\n", {18, 16}, {8, 7}},
        {"0\t0\r\n6\t10\r\n", {1}, {10}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(
            Grid.LoadLevelOnlineVersion(Write("m.properties", property("1", "1 1", "0 0 0 6\r\n", c.list))));
        EXPECT_EQ(Poss(), c.types) << c.list;
        EXPECT_EQ(Chances(), c.chances) << c.list;
    }
}

TEST_F(Layouts, PropertyWarningsKeepTheLevel) {
    // Eleven entries: a warning, and the first ten are kept.
    std::string list;
    // Codes 6 to 16 stand for the gems 1 to 11. The tenth entry is gem 10, and the eleventh is
    // dropped with the warning.
    for (int code = 6; code <= 16; ++code)
        list += std::to_string(code) + "\t10\r\n";
    ASSERT_TRUE(
        Grid.LoadLevelOnlineVersion(Write("w.properties", property("2", "1 1", "0 0 0 6\r\n", list))));
    EXPECT_EQ(reports.LastMessage(), "Online layout has too many possible gems (>10)");
    EXPECT_EQ(Grid.PossGemsCount, 10);
    EXPECT_EQ(Grid.PossGems[9], 10);
    // More than nine minutes: a warning, and nine minutes.
    ASSERT_TRUE(
        Grid.LoadLevelOnlineVersion(Write("t.properties", property("12", "1 1", "0 0 0 6\r\n", "6\t1\r\n"))));
    EXPECT_EQ(reports.LastMessage(), "Online layout time limit was >9 and has now been changed to 9.");
    // The shortened limit must be the one that is stored, not only the one named in the warning.
    EXPECT_FLOAT_EQ(Grid.TimeLimit, Game.CalcAnimLength(9 * 60000));
}

// Each case breaks one rule and must be refused with the line at fault. The limits are tried just
// past their edge: 16 columns where 15 fit, 12 rows where 11 fit, eleven pieces for ten places and
// chances of 1001 for 1000.
TEST_F(Layouts, KeyValueFilesBreakingTheTablesAreRefused) {
    struct Case {
        std::string what, text, expected;
    };
    // Builds a complete valid layout with one change to its header, so that no other rule can be
    // the one that stops the reader.
    const auto with = [](auto change) {
        Header h;
        change(h);
        return layout(h, kCells, kLocks, kPieces);
    };
    std::string twelveRows;
    for (int r = 0; r < 12; ++r)
        twelveRows += "1\r\n";
    const std::vector<Case> cases = {
        {"rows", layout(Header{}, twelveRows, "", ""), "line 27: row 12 lies below the play area"},
        {"columns", layout(Header{}, "1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1\r\n", "", ""), "line 16: 16 columns"},
        {"lock columns", layout(Header{}, kCells, "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n", ""),
         "line 19: 16 columns"},
        {"cell code", layout(Header{}, "1,4\r\n", "", ""), "line 16: cell code 4"},
        {"lock code", layout(Header{}, kCells, "0,2\r\n", ""), "line 19: lock code 2"},
        {"piece code", layout(Header{}, kCells, kLocks, "1,19\r\n"), "line 22: unknown piece code 19"},
        {"bonus as fill", layout(Header{}, kCells, kLocks, "38\r\n"), "unknown piece code 38"},
        {"size", with([](Header& h) { h.size = "16,5"; }), "line 13: size 16 by 5"},
        {"size rows", with([](Header& h) { h.size = "5,12"; }), "line 13: size 5 by 12"},
        {"eleven pieces", with([](Header& h) { h.types = "1,2,3,4,5,6,7,8,9,10,11"; }),
         "line 7: more than 10 possible pieces"},
        {"unknown type", with([](Header& h) { h.types = "1,2,19"; }), "line 7: unknown piece code 19"},
        {"zero among types", with([](Header& h) { h.types = "1,0"; }), "line 7: unknown piece code 0"},
        {"chances above 1000", with([](Header& h) { h.chances = "500,500,1,0,0"; }),
         "line 8: the chances add up to 1001"},
        {"no piece at all", with([](Header& h) { h.chances = "0,0,0,0,0"; }),
         "line 8: the chances give no piece at all"},
        {"negative chance", with([](Header& h) { h.chances = "-5,20,20,20,20"; }), "line 8: negative chance"},
        {"tile colour", with([](Header& h) { h.tile = "31"; }), "line 3: tile colour 31"},
        {"bonus type", with([](Header& h) { h.bonusTypes = "27,0"; }), "line 11: bonus type 27"},
        {"time limit", with([](Header& h) { h.time = "2147483647"; }), "line 4: time limit 2147483647"},
        {"negative time", with([](Header& h) { h.time = "-1"; }), "line 4: time limit -1"},
        {"bugs goal", with([](Header& h) { h.bugs = "-2147483648"; }), "line 6: bugs goal"},
        {"bonus chance", with([](Header& h) { h.bonusChance = "101"; }), "line 12: bonus chance 101"},
        {"pixel offset", with([](Header& h) { h.offset = "0,2147483647"; }), "line 14: pixel offset"},
        {"second bonus type", with([](Header& h) { h.bonusTypes = "29,38"; }), "line 11: bonus type 38"},
    };
    for (const Case& c : cases) {
        const std::string message = Refused(c.what + ".txt", c.text);
        // The message has to name the file as well as the rule, so that someone with many levels
        // can find the broken one.
        EXPECT_NE(message.find("Level layout " + files.folder() + c.what + ".txt"), std::string::npos)
            << c.what << ": " << message;
        EXPECT_NE(message.find(c.expected), std::string::npos) << c.what << ": " << message;
    }
}

TEST_F(Layouts, PropertyFilesBreakingTheTablesAreRefused) {
    struct Case {
        std::string what, text, expected;
    };
    const std::string one = "0 0 0 6\r\n";
    // Exchanges the tile colour, which property() has fixed at 3. The search includes the line
    // before it, because a 3 by itself could also match another value in the text.
    const auto withTile = [](std::string text, const std::string& tile) {
        const std::string at = "list\r\n3\r\n";
        return text.replace(text.find(at), at.size(), "list\r\n" + tile + "\r\n");
    };
    const std::string piece = "6\t10\r\n";
    // Cells are checked against the size given in the file: with 10 columns the last is 9, so
    // column 10 is refused. An empty line is an error here, although the other format reads it as
    // a row without cells. A weight of 0.4 rounds to 0, and "nan" counts as no weight, so both
    // leave the list without a piece.
    const std::vector<Case> cases = {
        {"outside", property("1", "10 7", "0 10 0 6\r\n", piece),
         "line 10: cell 10,0 lies outside the play area"},
        {"below", property("1", "10 7", "0 0 9 6\r\n", piece), "line 10: cell 0,9 lies outside"},
        {"twice", property("1", "2 2", one + "0 1 0 6\r\n" + one, piece),
         "line 12: cell 0,0 is listed twice"},
        {"short line", property("1", "2 2", one + "\r\n", piece), "line 11: a cell needs"},
        {"cell piece", property("1", "2 2", "0 0 0 22\r\n", piece), "line 10: unknown piece code 22"},
        {"list code", property("1", "2 2", one, "6\t10\r\n30\t5\r\n"), "line 13: unknown piece code 30"},
        {"size", property("1", "16 4", one, piece), "line 8: size 16 by 4"},
        {"tile", withTile(property("1", "2 2", one, piece), "40"), "line 4: tile colour 40"},
        {"no pieces", property("1", "2 2", one, "0\t10\r\n"), "the piece list gives no piece at all"},
        {"weights", property("1", "2 2", one, "6\t600\r\n7\t401\r\n"), "the chances add up to 1001"},
        {"zero weights", property("1", "2 2", one, "6\t0\r\n7\t0.4\r\n"), "the chances give no piece at all"},
        // Values near the int range must not wrap: not in the shift of a cell, nor in a sum
        // of weights (2147483647 twice and 4 once wrapped to 2).
        {"column near 2^31", property("1", "9 8", "0 2147483647 0 -1\r\n", piece),
         "line 10: cell 2147483647,0"},
        {"row near 2^31", property("1", "9 8", "0 0 2147483647 -1\r\n", piece), "line 10: cell 0,2147483647"},
        {"column below -2^31", property("1", "9 8", "0 -2147483648 0 -1\r\n", piece), "lies outside"},
        {"medical weights", property("1", "9 8", one, "0\t2147483647\r\n1\t2147483647\r\n6\t4\r\n"),
         "line 12: weight 2147483647 is not 0 to 1000"},
        {"medical sum", property("1", "9 8", one, "0\t600\r\n1\t401\r\n6\t4\r\n"),
         "line 13: the medical items' weights add up to more than 1000"},
        {"weight without tab", property("1", "2 2", one, "6 10\r\n"), "line 12: a piece needs its code"},
        {"not a number", property("1", "2 2", one, "6\tnan\r\n"), "the chances give no piece at all"},
        {"negative minutes", property("-3", "2 2", one, piece), "line 5: time limit -3"},
    };
    for (const Case& c : cases) {
        // The ending makes Refused use the online reader.
        const std::string message = Refused(c.what + ".properties", c.text);
        EXPECT_NE(message.find(c.expected), std::string::npos) << c.what << ": " << message;
    }
}

// Both readers must stop with the fatal report and not go on with an empty level. The message
// carries the full path and the system's reason.
TEST_F(Layouts, AMissingFileIsReported) {
    const std::string path = files.folder() + "nothing.txt";
    EXPECT_THROW(Grid.LoadLevelDownloadVersion(path), FatalReport);
    EXPECT_EQ(reports.LastMessage(), "Error loading file " + path + ": No such file or directory");
    EXPECT_THROW(Grid.LoadLevelOnlineVersion(files.folder() + "nothing.properties"), FatalReport);
    EXPECT_EQ(reports.LastMessage(),
              "Error loading file " + files.folder() + "nothing.properties: No such file or directory");
}

// LoadLevel looks in the folder "Layouts" below the levels path for the name with ".txt" and turns
// to ".properties" if there is none. It then trims and places the board and calculates the entry
// cells and borders, so the results of all these steps can be checked after one call.
TEST_F(Layouts, LoadLevelChoosesTheFileAndPlacesTheBoard) {
    Game.LevelsPath = files.folder();
    Header h;
    h.size = "3,3";
    // The same 2 by 2 board, once with an empty leading row and column.
    Write("Layouts/padded.txt", layout(h, "0,0,0\r\n0,1,1\r\n0,1,2\r\n", "", ""));
    h.size = "2,2";
    Write("Layouts/plain.txt", layout(h, "1,1\r\n1,2\r\n", "", ""));
    Write("Layouts/old.properties", property("1", "2 2", "0 0 0 6\r\n0 1 1 7\r\n", "6\t10\r\n"));
    Write("Layouts/12.txt", layout(h, "1,1\r\n1,2\r\n", "", ""));

    ASSERT_TRUE(Grid.LoadLevel(0, "plain"));
    // The values are copied because the next load overwrites the same board.
    const int plainX = Grid.sx, plainY = Grid.sy;
    const float cellX = Grid.Cells(1, 1)->sx, cellY = Grid.Cells(1, 1)->sy;
    ASSERT_TRUE(Grid.LoadLevel(0, "padded"));
    // Trimmed to the same board, in the same place on the screen.
    EXPECT_EQ(Grid.levelwidth, 2);
    EXPECT_EQ(Grid.levelheight, 2);
    EXPECT_EQ(Grid.sx, plainX);
    EXPECT_EQ(Grid.sy, plainY);
    EXPECT_EQ(Grid.Cells(1, 1)->ice, 1);
    EXPECT_FLOAT_EQ(Grid.Cells(1, 1)->sx, cellX);
    EXPECT_FLOAT_EQ(Grid.Cells(1, 1)->sy, cellY);
    // The entry cells belong to the trimmed board: column 0 is now one run of two cells and so has
    // a single entry.
    EXPECT_EQ(Grid.TopRowCount[0], 1);
    EXPECT_EQ(Grid.BorderCount, 12); // eight sides and four corners

    // No ".txt" of that name: the property layout.
    ASSERT_TRUE(Grid.LoadLevel(0, "old"));
    EXPECT_EQ(Grid.PossGems[0], 1);
    // A level number names its file by the number.
    ASSERT_TRUE(Grid.LoadLevel(12, "ignored"));
    EXPECT_EQ(Grid.levelwidth, 2);
    // A test play from the editor always loads "testlevel".
    host.testing = true;
    EXPECT_THROW(Grid.LoadLevel(12, "plain"), FatalReport);
    EXPECT_EQ(reports.LastMessage(), "Error loading file " + files.folder() +
                                         "Layouts/testlevel.properties: No such file or directory");
    // The path points to this test's temporary folder, so it is not left set in Game.
    Game.LevelsPath.clear();
}

} // namespace
