// The disease catalogue, the disease files and the level tables they fill.
#include "board/Disease.h"
#include "board/BoardTestSupport.h"
#include "support/GameState.h"

namespace {

using boardtest::FatalReport;

// Drives TDisease::ReadAllDiseases against a temporary data folder. A test writes a catalogue and
// the disease files it names, runs the reader, then checks either the global tables it filled or
// the text of the fatal report. The tables are globals, so several reads in one test follow on one
// another without a new fixture.
class DiseaseReading : public ::testing::Test {
  protected:
    // Messages and paths append "Data/..." straight to this prefix, so folder() has to end with a
    // separator.
    void SetUp() override { Game.DataPrefix = files.folder(); }
    // A disease file with `levels` levels whose layouts exist.
    void Disease(const std::string& name, int levels, int firstLayout = 1) {
        std::string text = "# " + name + "\r\n# layout, name, hot spot\r\n";
        for (int i = 0; i < levels; ++i) {
            const std::string layout = "level" + std::to_string(firstLayout + i) + ".txt";
            // The layout needs to exist but not to make sense: other tests pass with an empty one.
            files.write("Data/levels/layouts/" + layout, "Name=x\r\n");
            text += layout + "\r\n\"" + name + " " + std::to_string(i + 1) + "\"\r\n10 20 30 40\r\n";
        }
        files.write("Data/levels/diseases/" + name + ".properties", text);
    }
    void Catalogue(const std::string& rows) {
        files.write("Data/levels/All Diseases.csv", "Disease,Cash,Last Of Ailment\r\n" + rows);
    }
    // Runs a read that has to end in a FatalReport and returns its message. A read that succeeds
    // is recorded as a failure here, so callers need no check of their own.
    std::string Fatal() {
        try {
            TDisease::ReadAllDiseases();
        } catch (const FatalReport&) {
            return reports.LastMessage();
        }
        ADD_FAILURE() << "the catalogue was accepted";
        return "";
    }

    boardtest::TempFolder files;
    boardtest::ReportGuard reports;

  private:
    // Built with the fixture, before SetUp replaces DataPrefix and before a read changes
    // MaxLevels, so it is given the values the test found.
    testsupport::KeepValues<std::string, int> keep_{Game.DataPrefix, Game.MaxLevels};
};

TEST_F(DiseaseReading, CatalogueAndDiseasesFillTheLevelTables) {
    Disease("Tennis Elbow", 3, 1);
    Disease("Funny Bone", 2, 4);
    Disease("Itchy Finger", 1, 6);
    // A Y in the third column closes an ailment, so rows 1 and 2 (counted from 0) become
    // AilmentEnd[0] and AilmentEnd[1]. The fourth field of the last row has to be ignored.
    Catalogue("Tennis Elbow,750,\r\nFunny Bone,1850,Y\r\nItchy Finger,2475,Y,extra\r\n");
    ASSERT_TRUE(TDisease::ReadAllDiseases());
    EXPECT_FALSE(reports.Reported());
    ASSERT_EQ(DiseaseCount, 3);
    EXPECT_EQ(Game.MaxLevels, 6);
    EXPECT_EQ(Diseases[0]->Name, "Tennis Elbow");
    EXPECT_EQ(Diseases[1]->CashBonus, 1850);
    EXPECT_EQ(Diseases[0]->LevelCount, 3);
    EXPECT_EQ(AilmentCount, 2);
    EXPECT_EQ(AilmentEnd[0], 1);
    EXPECT_EQ(AilmentEnd[1], 2);
    // Numbers run on across diseases.
    EXPECT_EQ(Diseases[1]->Levels[0]->Number, 4);
    EXPECT_EQ(Diseases[2]->Levels[0]->Number, 6);
    EXPECT_EQ(Diseases[1]->Levels[1]->FileName, "level5.txt");
    // Index 4 is the fifth level overall: three of Tennis Elbow, then the second of Funny Bone.
    // This table drops the extension that the level's own FileName keeps.
    EXPECT_EQ(LevelFileNames[4], "level5");
    EXPECT_EQ(LevelDisplayNames[4], "Funny Bone 2");
    EXPECT_EQ(LevelDisplayNames[0], "Tennis Elbow 1");
}

TEST_F(DiseaseReading, HotSpotsAreScaledToTheScreen) {
    files.write("Data/levels/layouts/a.txt", "");
    files.write("Data/levels/diseases/D.properties",
                "#\r\n#\r\na.txt\r\n\"Quoted\"\r\n100 100 40 40\r\na.txt\r\nBare\r\n0 1 2 3\r\n");
    Catalogue("D,10,\r\n");
    ASSERT_TRUE(TDisease::ReadAllDiseases());
    const TLevel& level = *Diseases[0]->Levels[0];
    // X and W grow by 1.25, Y and H by about 1.227, and the result is rounded: 100 across gives
    // 125, 100 down gives 122.67 and so 123, a height of 40 gives 49.07 and so 49.
    EXPECT_EQ(level.X, 125);
    EXPECT_EQ(level.Y, 123);
    EXPECT_EQ(level.W, 50);
    EXPECT_EQ(level.H, 49);
    EXPECT_EQ(level.DisplayName, "Quoted");
    // Without quotes the first and last characters go all the same.
    EXPECT_EQ(Diseases[0]->Levels[1]->DisplayName, "ar");
    EXPECT_EQ(Diseases[0]->Levels[1]->Y, 1);
    EXPECT_EQ(Diseases[0]->Levels[1]->W, 3); // 2.5 rounds up
    EXPECT_EQ(Diseases[0]->Levels[1]->H, 4); // 3.68
}

TEST_F(DiseaseReading, OneHundredDiseasesReadAndTheNextIsFatal) {
    // One disease file serves all hundred rows. Reading it again for each row gives a hundred
    // levels with the same layout, which is why entry 99 is still level1.
    Disease("Only", 1);
    std::string rows;
    for (int i = 0; i < 100; ++i)
        rows += "Only,1,\r\n";
    Catalogue(rows);
    ASSERT_TRUE(TDisease::ReadAllDiseases());
    EXPECT_EQ(DiseaseCount, 100);
    EXPECT_EQ(Game.MaxLevels, 100);
    EXPECT_EQ(LevelFileNames[99], "level1");
    Catalogue(rows + "Only,1,\r\n");
    EXPECT_EQ(Fatal(), "Total Diseases (100) exceeded!");
}

TEST_F(DiseaseReading, SevenLevelsReadAndAnEighthIsFatal) {
    Disease("Seven", 7);
    Catalogue("Seven,1,\r\n");
    ASSERT_TRUE(TDisease::ReadAllDiseases());
    EXPECT_EQ(Diseases[0]->LevelCount, 7);
    // The limit is checked per disease, so a second file with one level more is enough to pass it.
    Disease("Eight", 8);
    Catalogue("Eight,1,\r\n");
    EXPECT_EQ(Fatal(), "Disease Eight contains too many levels.");
}

TEST_F(DiseaseReading, MissingFilesAreFatal) {
    files.write("Data/levels/diseases/D.properties", "#\r\n#\r\nnowhere.txt\r\n\"N\"\r\n1 1 1 1\r\n");
    Catalogue("D,1,\r\n");
    EXPECT_EQ(Fatal(), "Layout \"nowhere.txt\" does not exist!");
    Catalogue("Absent,1,\r\n");
    EXPECT_EQ(Fatal(), "Error loading file " + files.folder() +
                           "Data/levels/diseases/Absent.properties: No such file or directory");
    // The catalogue is removed last because the two cases before it need one to get as far as the
    // disease file and its layout.
    std::filesystem::remove(files.folder() + "Data/levels/All Diseases.csv");
    EXPECT_EQ(Fatal(), "Error loading file " + files.folder() +
                           "Data/levels/All Diseases.csv: No such file or directory");
}

TEST_F(DiseaseReading, ATwelfthAilmentIsRefused) {
    Disease("A", 1);
    std::string rows;
    for (int i = 0; i < 11; ++i)
        rows += "A,1,Y\r\n";
    Catalogue(rows);
    ASSERT_TRUE(TDisease::ReadAllDiseases());
    EXPECT_EQ(AilmentCount, 11);
    // All the rows end an ailment here, so slot n holds disease n.
    EXPECT_EQ(AilmentEnd[10], 10);
    Catalogue(rows + "A,1,Y\r\n");
    const std::string message = Fatal();
    EXPECT_NE(message.find("line 13: more than 11 diseases end an ailment"), std::string::npos) << message;
}

// Files that are empty, cut off or hold values the game cannot use are refused with the
// file's name, the line and the reason; a hot spot near the int range no longer
// overflows when it is scaled.
TEST_F(DiseaseReading, SpoiledFilesAreRefusedWithLineAndReason) {
    const std::string disease = files.folder() + "Data/levels/diseases/D.properties";
    const std::string catalogue = files.folder() + "Data/levels/All Diseases.csv";
    files.write("Data/levels/layouts/a.txt", "");
    const struct {
        const char* what;
        std::string diseaseFile, catalogueRows, expected;
    } cases[] = {
        {"hot spot near 2^31", "# d\r\n# r\r\na.txt\r\n\"A\"\r\n2147483647 0 0 0\r\n", "D,1,\r\n",
         "Disease file " + disease + ", line 5: the hot spot must be four numbers"},
        {"three numbers", "#\r\n#\r\na.txt\r\n\"A\"\r\n1 2 3\r\n", "D,1,\r\n", "line 5: the hot spot"},
        {"a word", "#\r\n#\r\na.txt\r\n\"A\"\r\n1 2 3 x\r\n", "D,1,\r\n", "line 5: the hot spot"},
        {"cut inside a level", "#\r\n#\r\na.txt\r\n\"A\"\r\n", "D,1,\r\n",
         "Disease file " + disease + ", line 5: the file ends inside a level"},
        {"no levels", "#\r\n#\r\n", "D,1,\r\n", "Disease file " + disease + ": the file holds no levels"},
        {"empty disease", "", "D,1,\r\n", "the file holds no levels"},
        {"layout outside its folder", "#\r\n#\r\n../a.txt\r\n\"A\"\r\n1 1 1 1\r\n", "D,1,\r\n",
         "line 3: \"../a.txt\" is no layout file name"},
        {"empty catalogue", "", "", "Disease catalogue " + catalogue + ": the file holds no diseases"},
        {"cut after the name", "", "D",
         "Disease catalogue " + catalogue + ", line 2: a disease needs a name"},
        {"cut in the cash", "", "D,", "line 2: the cash \"\" is not a number"},
        {"cash near 2^31", "", "D,2147483648,\r\n", "line 2: the cash \"2147483648\""},
        {"empty line", "", "D,1,\r\n\r\n", "line 3: a disease needs a name"},
        {"disease outside its folder", "", "../D,1,\r\n", "line 2: \"../D\" is no disease name"},
    };
    for (const auto& c : cases) {
        // Both files are rewritten on each pass, so nothing from the case before can cause the
        // refusal.
        files.write("Data/levels/diseases/D.properties", c.diseaseFile);
        Catalogue(c.catalogueRows);
        const std::string message = Fatal();
        EXPECT_NE(message.find(c.expected), std::string::npos) << c.what << ": " << message;
    }
    // An empty catalogue file, not even a header.
    files.write("Data/levels/All Diseases.csv", "");
    EXPECT_EQ(Fatal(), "Disease catalogue " + catalogue + ": the file holds no diseases");
}

} // namespace
