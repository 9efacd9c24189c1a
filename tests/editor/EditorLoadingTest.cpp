// Layouts read back into the editor: what it takes from the file, and the layouts it
// refuses with the board and the names left as they were.
#include "editor/EditorLoading.h"
#include "editor/LayoutWriter.h"
#include "editor/LevelFilesFixture.h"

namespace {

using editortest::LevelFilesFixture;

std::string keyValueLayout(const std::string& seconds, const std::string& types = "1,2,3,4") {
    return "Name=Loaded\r\nBackground=2\r\nTile Colour=6\r\nTime Limit=" + seconds +
           "\r\nGunk Goal=1\r\nBugs Goal=0\r\nGem Types=" + types +
           "\r\nGem Chances=10,20,30,40\r\nWildcards=1\r\nCoins=0\r\nBonus Types=29,30\r\nBonus1 "
           "Chance=50\r\nSize=3,1\r\nPixel Offset=0,0\r\nActive/Gunk Cells:\r\n1,2,1\r\nCrud "
           "Cells:\r\n0,0,1\r\nGems:\r\n-1,0,3\r\nEND\r\n";
}

class EditorLoading : public LevelFilesFixture {
  protected:
    // The name and number set here are what a refused load has to give back.
    void SetUp() override {
        LevelFilesFixture::SetUp();
        Paint({"abc", "d?f"});
        painted = PiecesDrawn();
        level.FileName = "current";
        level.LevelNumber = 4;
    }
    // The painted level is still on the board, under its names.
    void ExpectUnchanged() {
        EXPECT_EQ(PiecesDrawn(), painted);
        EXPECT_EQ(level.FileName, "current");
        EXPECT_EQ(level.LevelNumber, 4);
        // A refusal comes back only in the TLayoutLoad that the call returns, so nothing may turn
        // up in the reports.
        EXPECT_FALSE(reports.Reported()) << reports.LastMessage();
    }
    // The new name goes into the level before the call and the old name and number are handed over
    // beside it, because LoadEditorLayout itself restores them on failure. With number 0 the
    // layout is found by its name.
    TLayoutLoad Load(const std::string& name) {
        const int oldNumber = level.LevelNumber;
        const std::string oldName = level.FileName;
        level.FileName = name;
        level.LevelNumber = 0;
        return LoadEditorLayout(Grid, level, oldNumber, oldName);
    }
    std::vector<std::string> painted;
};

// The file is Loaded.TXT and the name asked for is loaded, so neither the name's case nor the
// extension's counts, and the level keeps the name as asked.
TEST_F(EditorLoading, TakesTheLevelAndTheEditorsSlotsFromTheFile) {
    WriteFile(Layouts() / "Loaded.TXT", keyValueLayout("300", "2,-1,12,13"));
    const TLayoutLoad loaded = Load("loaded");
    ASSERT_TRUE(loaded.Loaded) << loaded.Message;
    EXPECT_EQ(level.FileName, "loaded");
    EXPECT_EQ(PiecesDrawn(), (std::vector<std::string>{"?oc"}));
    // The third cell has both piece 3 and crud, and a piece on crud is locked.
    EXPECT_EQ(Grid.Cells(2, 0)->Gem->Locked, 1);
    EXPECT_EQ(Grid.IceTotal, 1);
    EXPECT_EQ(level.TimeLimit, 5);
    // The code -1 in the file becomes the random piece, and the six slots that the file does not
    // fill are 0.
    EXPECT_EQ(level.PossGemsLocal, (std::array<int, 10>{2, gemtype::Random, 12, 13}));
    // Of the three cells only the random piece and piece 3 count; the gunk cell holds none.
    EXPECT_EQ(Grid.GemList.Count(), 2);
    EXPECT_EQ(Grid.sx, 80) << "not re-centred in the editor";
}

// The file holds seconds and the editor minutes, with the rest dropped: 90 seconds give 1 and 59
// give 0.
TEST_F(EditorLoading, TimeLimitsAreReadInWholeMinutes) {
    for (const auto& [seconds, minutes] :
         std::vector<std::pair<std::string, int>>{{"300", 5}, {"90", 1}, {"59", 0}, {"540", 9}, {"0", 0}}) {
        WriteFile(Layouts() / "timed.txt", keyValueLayout(seconds));
        ASSERT_TRUE(Load("timed").Loaded);
        EXPECT_EQ(level.TimeLimit, minutes) << seconds << " seconds";
    }
}

// Only a .properties file exists under this name. Its piece codes differ from the editor's: code
// 6, first in PieceList, arrives in slot 0 as piece 1.
TEST_F(EditorLoading, APropertyLayoutIsTakenWhenThereIsNoKeyValueOne) {
    WriteFile(Layouts() / "online.properties",
              "# level\r\nname=x\r\nformat=list\r\n3\r\n2\r\n0\r\nsize\r\n2 "
              "1\r\ncells\r\n0 0 0 6\r\n1 1 0 -1\r\nPieceList\r\n6\t50\r\n7\t50\r\n");
    const TLayoutLoad loaded = Load("online");
    ASSERT_TRUE(loaded.Loaded) << loaded.Message;
    EXPECT_EQ(level.TimeLimit, 2);
    EXPECT_EQ(level.PossGemsLocal[0], 1);
}

// This message has no "Error: Level layout" in front, unlike those for a layout that was found but
// refused.
TEST_F(EditorLoading, ALayoutThatDoesNotExistChangesNothing) {
    const TLayoutLoad loaded = Load("nowhere");
    EXPECT_FALSE(loaded.Loaded);
    EXPECT_EQ(loaded.Message, "Level \"nowhere\" does not exist!");
    ExpectUnchanged();
}

// Each text overwrites the same file. The first names a piece code that does not exist, the second
// is cut off just before its "Gems:" line.
TEST_F(EditorLoading, ALayoutTheGameCannotPlayIsReportedAndChangesNothing) {
    for (const auto& [text, reason] : std::vector<std::pair<std::string, std::string>>{
             {keyValueLayout("300", "1,2,99"), "line 7: unknown piece code 99"},
             {keyValueLayout("300").substr(0, keyValueLayout("300").find("Gems:")),
              "the file ends before the line \"Gems:\""},
             {"", "line 8: the chances give no piece at all"},
         }) {
        WriteFile(Layouts() / "broken.txt", text);
        const TLayoutLoad loaded = Load("broken");
        EXPECT_FALSE(loaded.Loaded);
        EXPECT_NE(loaded.Message.find(reason), std::string::npos) << loaded.Message;
        EXPECT_EQ(loaded.Message.rfind("Error: Level layout ", 0), 0u) << loaded.Message;
        // Checked within the loop, because the next Load takes the level's present name and number
        // as the old ones to restore.
        ExpectUnchanged();
    }
}

} // namespace
