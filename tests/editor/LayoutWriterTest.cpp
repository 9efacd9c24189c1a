// The layout the editor writes: read back by the game's reader into the same level,
// byte for byte as the format asks, into the one layouts folder whatever its letter case.
#include "editor/LayoutWriter.h"
#include "app/Screen.h"
#include "editor/EditorLoading.h"
#include "editor/EditorTestPlay.h"
#include "editor/LevelFilesFixture.h"
#include "platform/Files.h"

#include <iterator>

namespace {

using editortest::LevelFilesFixture;

// Paints a board with the fixture, turns it into text with LayoutText, and compares that text or
// what the loader makes of it. The failure tests go through SaveEditorLevel and TTestPlay::Start
// instead, and check that a layout that can't be written leaves the saved file, the player's state
// and the level's name as they were.
class EditorLayoutWriter : public LevelFilesFixture {
  protected:
    // Every piece code a layout can hold, every cell code and both lock codes.
    void PaintEveryCode() {
        // The first list holds the pieces and the second the cells under them; x runs along a
        // string and y down the list. As the table in the read-back test shows, 'o' is a plain
        // cell, '*' has gunk, '+' gunk and armour, '#' a lock, and '&' a lock and gunk.
        Paint({"abcdefgh.", "ijklVYBZo", "WM?CSHUXo", "DFKPG?aoo"},
              {"o*+#&ooo.", "oo*+#&oo*", "+#&ooo*o+", "oooooo#&o"});
        Grid.LevelName = "Every Code";
        Grid.Background = 7;
        Grid.TileColour = 30;
        Grid.BugsTotal = 12;
        // Unlike the two-by-two test, which leaves this alone and gets Wildcards=1, a 0 here shows
        // that the switched-off value is written and read too.
        Grid.MakeWildCards = 0;
        Grid.MakeCoins = 1;
        Grid.PossBonus1 = 29;
        Grid.PossBonus2 = 36;
        Grid.PossBonus1Chance = 65;
        level.TimeLimit = 7;
        // A gap between the slots, the random piece, a bug and a medical item.
        level.PossGemsLocal = {3, 0, gemtype::Random, 5, gemtype::Rodovadi, 7, gemtype::Medical, 0, 0, 11};
        // Each chance belongs to the piece in the same slot, so the zeros stand at slots 1, 7 and
        // 8 where the pieces have gaps. The rest add up to 100.
        Grid.GemChance = {10, 0, 15, 20, 5, 25, 8, 0, 0, 17};
    }
};

TEST_F(EditorLayoutWriter, EveryCodeIsReadBackAsWritten) {
    PaintEveryCode();
    const std::vector<std::string> painted = PiecesDrawn();
    // Taken before the board is cleared, and required to be above zero, so that the later
    // comparison can't pass as nothing against nothing.
    const int gunk = Grid.IceTotal;
    ASSERT_GT(gunk, 0);
    const std::string text = LayoutText(Grid, level);
    std::string error;
    ASSERT_TRUE(WriteLayout("everycode", text, error)) << error;

    // Board and level are both emptied so that whatever is found afterwards came from the file.
    // The file name is set after the reset, which would otherwise wipe it.
    Grid.Clear();
    Grid.GemList.ClearAll();
    level = {};
    level.FileName = "everycode";
    const TLayoutLoad loaded = LoadEditorLayout(Grid, level, 0, "");
    ASSERT_TRUE(loaded.Loaded) << loaded.Message;
    EXPECT_FALSE(reports.Reported()) << reports.LastMessage();

    EXPECT_EQ(PiecesDrawn(), painted);
    EXPECT_EQ(Grid.IceTotal, gunk);
    EXPECT_EQ(Grid.LevelName, "Every Code");
    EXPECT_EQ(level.TimeLimit, 7);
    // Empty slots are dropped and the later ones move up, with their chances alongside: piece 11
    // goes from slot 9 to slot 6, and its chance of 17 follows it there.
    EXPECT_EQ(level.PossGemsLocal, (std::array<int, 10>{3, gemtype::Random, 5, gemtype::Rodovadi, 7,
                                                        gemtype::Medical, 11, 0, 0, 0}))
        << "the filled slots, packed";
    EXPECT_EQ(std::vector<int>(Grid.GemChance.begin(), Grid.GemChance.begin() + 7),
              (std::vector<int>{10, 15, 20, 5, 25, 8, 17}));
    // One or more cells for each cell code, as x, y, lock, gunk and armour. For example, (7,3) is
    // the '&' in the last painted row, so it is both locked and gunked.
    for (const auto& [x, y, locked, ice, armour] :
         std::vector<std::tuple<int, int, int, int, int>>{{0, 0, 0, 0, 0},
                                                          {1, 0, 0, 1, 0},
                                                          {2, 0, 0, 1, 1},
                                                          {3, 0, 1, 0, 0},
                                                          {4, 0, 1, 1, 0},
                                                          {1, 2, 1, 0, 0},
                                                          {8, 2, 0, 1, 1},
                                                          {7, 3, 1, 1, 0}}) {
        const TCell* c = Grid.Cells(x, y);
        EXPECT_EQ(c->GemLocked, locked) << x << "," << y;
        EXPECT_EQ(c->ice, ice) << x << "," << y;
        EXPECT_EQ(c->armour, armour) << x << "," << y;
        if (c->Gem) {
            EXPECT_EQ(c->Gem->Locked, locked) << "a piece on crud is locked";
        }
    }
    // Everything the file carries survives: written again, it is the very same file.
    EXPECT_EQ(LayoutText(Grid, level), text);
}

// Pins the exact text, including the CRLF line ends and the final END. The time limit of 2 is
// written as 120, and the single '+' cell gives a gunk goal of 2. In the cell rows '+' is 3, a
// cell without gunk 1 and a missing cell 0; the '#' shows up only in the crud rows. Unused piece
// slots are left out, while an empty second bonus is still written as 0.
TEST_F(EditorLayoutWriter, ATwoByTwoLayoutIsWrittenByteForByte) {
    Paint({"a?", ".Z"}, {"+o", ".#"});
    Grid.LevelName = "Tiny";
    Grid.Background = 3;
    Grid.TileColour = 4;
    Grid.BugsTotal = 1;
    Grid.PossBonus1 = 30;
    Grid.PossBonus2 = 0;
    Grid.PossBonus1Chance = 100;
    level.TimeLimit = 2;
    level.PossGemsLocal = {1, 2, 3, 4, 0, 0, 0, 0, 0, 0};
    Grid.GemChance = {25, 25, 30, 20, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(LayoutText(Grid, level), "Name=Tiny\r\n"
                                       "Background=3\r\n"
                                       "Tile Colour=4\r\n"
                                       "Time Limit=120\r\n"
                                       "Gunk Goal=2\r\n"
                                       "Bugs Goal=1\r\n"
                                       "Gem Types=1,2,3,4\r\n"
                                       "Gem Chances=25,25,30,20\r\n"
                                       "Wildcards=1\r\n"
                                       "Coins=1\r\n"
                                       "Bonus Types=30,0\r\n"
                                       "Bonus1 Chance=100\r\n"
                                       "Size=2,2\r\n"
                                       "Pixel Offset=0,0\r\n"
                                       "Active/Gunk Cells:\r\n"
                                       "3,1\r\n"
                                       "0,1\r\n"
                                       "Crud Cells:\r\n"
                                       "0,0\r\n"
                                       "0,1\r\n"
                                       "Gems:\r\n"
                                       "1,-1\r\n"
                                       "0,16\r\n"
                                       "END\r\n");
}

// With no piece chosen the list is written as a single 0, yet five equal chances of 20 go with it,
// so the two lines differ in length here.
TEST_F(EditorLayoutWriter, NoPossiblePiecesGiveFiveRandomGems) {
    Paint({"aaa"});
    EXPECT_EQ(GetPossGemsString(level), "0");
    EXPECT_EQ(GetGemChancesString(level, Grid), "20,20,20,20,20");
    const std::string text = LayoutText(Grid, level);
    EXPECT_NE(text.find("\r\nGem Types=0\r\nGem Chances=20,20,20,20,20\r\n"), std::string::npos);
}

// The listing takes in folders as well as files, so a second folder or file made in other letters
// would appear as an extra entry. A name with no match on disk keeps the letters it was given.
TEST_F(EditorLayoutWriter, AnExistingFileInOtherLettersIsTheOneReplaced) {
    std::filesystem::remove_all(scratch.path() / "Data");
    const std::filesystem::path folder = scratch.path() / "Data/Levels/LAYOUTS";
    WriteFile(folder / "TestLevel.txt", "old");
    Paint({"abc"});
    std::string error;
    ASSERT_TRUE(WriteLayout(TGameGrid::TestLayoutName, LayoutText(Grid, level), error)) << error;
    ASSERT_TRUE(WriteLayout("New One", LayoutText(Grid, level), error)) << error;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(scratch.path() / "Data"))
        names.push_back(entry.path().lexically_relative(scratch.path()).string());
    // Directory iteration has no set order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Data/Levels", "Data/Levels/LAYOUTS",
                                               "Data/Levels/LAYOUTS/New One.txt",
                                               "Data/Levels/LAYOUTS/TestLevel.txt"}));
    EXPECT_EQ(Read(folder / "TestLevel.txt"), LayoutText(Grid, level));
    EXPECT_TRUE(LayoutExists("TESTLEVEL"));
    EXPECT_TRUE(LayoutExists("new one"));
}

TEST_F(EditorLayoutWriter, AFailedSaveSaysWhyAndKeepsWhatWasThere) {
    Paint({"abc"});
    level.FileName = "kept";
    std::string message;
    ASSERT_TRUE(SaveEditorLevel(Grid, level, "", message)) << message;
    const std::string saved = Read(Layouts() / "kept.txt");
    // A file stands where the folder was: nothing can be written into it.
    std::filesystem::rename(Layouts(), scratch.path() / "elsewhere");
    // A plain file in the folder's place makes the write fail whatever permissions the test runs
    // with.
    WriteFile(Layouts(), "not a folder");
    Paint({"cba"});
    EXPECT_FALSE(SaveEditorLevel(Grid, level, "", message));
    // Searching backwards from position 0 can match only at the start, so this checks the
    // message's prefix.
    EXPECT_EQ(message.rfind("Error: Level \"kept\" could not be saved: ", 0), 0u) << message;
    EXPECT_NE(message.find("kept.txt"), std::string::npos) << message;
    // The plain file has to go first, as a folder can't be renamed onto it.
    std::filesystem::remove(Layouts());
    std::filesystem::rename(scratch.path() / "elsewhere", Layouts());
    EXPECT_EQ(Read(Layouts() / "kept.txt"), saved);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Layouts()), {}), 1)
        << "no temporary file left";
}

// With the layouts folder gone the test level can't be written, and Start must then refuse before
// it changes anything: no level under test, no fade begun, and the level still called "mine"
// although the failed write was for "testlevel".
TEST_F(EditorLayoutWriter, ATestPlayWhoseLayoutCannotBeWrittenDoesNotStart) {
    std::filesystem::remove_all(Layouts());
    Paint({"abc"});
    level.FileName = "mine";
    TScreen editor, game;
    TTestPlay test;
    std::string message;
    EXPECT_FALSE(test.Start(level, Grid, editor, game, message));
    EXPECT_EQ(message.rfind("Error: Level \"testlevel\" could not be saved: ", 0), 0u) << message;
    EXPECT_EQ(test.TestingLevel(), 0);
    EXPECT_EQ(PlayProgress().TestingLevel(), 0);
    // Compares addresses: the store in use must be the player's own object, not another one with
    // equal contents.
    EXPECT_EQ(&PowerupStore(), &PowerupSave);
    EXPECT_EQ(level.FileName, "mine");
    EXPECT_FALSE(Game.Fading());
}

} // namespace
