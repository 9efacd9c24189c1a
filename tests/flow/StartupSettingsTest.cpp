// The start-up's dealings with an earlier installation (the wipe of old player data and
// the forced settings) and the developer entry's level number.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "LoadingFixture.h"
#include "app/ErrorReport.h"
#include "app/Game.h"
#include "app/IniFile.h"
#include "flow/MainProgram.h"
#include "platform/System.h"

namespace fs = std::filesystem;

namespace {

void writeFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The value of a key in a settings file ("<absent>" when it is not there).
std::string valueIn(const std::string& text, const std::string& key) {
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
    }
    return "<absent>";
}

// A shared data folder left by an earlier installation: settings of a given version
// with the intro switched off and odd values for the forced settings, two profiles, a
// file that is not a profile, best scores and a test log.
class OldInstallation : public ::testing::Test {
  protected:
    void SetUp() override {
        plat::setBackend(plat::createHeadlessBackend());
        Game.DefaultVersionNumber = "1.0";
        Game.Reset();
        ExitProcessHandler = testsupport::ThrowProcessExit;
        ErrorBoxEnabled = 1;
        plat::setNoticesToStderr(true);
        Game.UseCorrectPath = 1;
        Game.DataPrefix = (dir.path() / "prog").string() + "/";
        Game.SubPath = (dir.path() / "share").string() + "/";
        Game.ProfilePath = Game.SubPath + "profiles/";
        SetErrorLogFolder(Game.SubPath);
    }
    void TearDown() override {
        ExitProcessHandler = nullptr;
        Game.Reset();
    }

    fs::path shared(const std::string& name) const { return fs::path(Game.SubPath) / name; }

    void install(const std::string& version) {
        writeFile(shared("ferrownib.ini"), "VERSION NO=" + version +
                                               "\r\nINTRO=0\r\nSPEECH=0\r\nSPEECH VOLUME=15\r\nREGION=2\r\n"
                                               "SUB-REGION=7\r\nPORTAL SPLASH2=1\r\nMUSIC VOLUME=33\r\n");
        writeFile(shared("profiles/Ada.dat"), "a");
        writeFile(shared("profiles/Bo.dat"), "b");
        writeFile(shared("profiles/notes.txt"), "kept");
        writeFile(shared("BestLevel.dat"), "scores");
        writeFile(shared("Test Log.csv"), "log");
    }

    // Step 8 of the start-up from the settings read on.
    void start() {
        Game.Settings.Init(0);
        WipeDataFromOldVersion();
        Game.FixedRateLogic.SetDefaultFramerate(200);
        ApplyDefaultSettings();
    }

    flowtest::ScratchDir dir;
};

struct VersionCase {
    const char* stored;
    bool wiped;
    int intro;
};

class StoredVersion : public OldInstallation, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(StoredVersion, DecidesTheWipeAndTheIntro) {
    const VersionCase& c = GetParam();
    install(c.stored);
    start();

    EXPECT_EQ(fs::exists(shared("profiles/Ada.dat")), !c.wiped);
    EXPECT_EQ(fs::exists(shared("profiles/Bo.dat")), !c.wiped);
    EXPECT_EQ(fs::exists(shared("BestLevel.dat")), !c.wiped);
    // The log is named without regard to letter case.
    EXPECT_EQ(fs::exists(shared("Test Log.csv")), !c.wiped);
    EXPECT_TRUE(fs::exists(shared("profiles/notes.txt"))) << "only profiles are player data";
    EXPECT_EQ(Game.IntroShow, c.intro);
    // Nothing is deleted: the wiped files wait in one dated folder, and the log says where.
    std::vector<fs::path> kept;
    for (const auto& entry : fs::directory_iterator(Game.SubPath))
        if (entry.path().filename().string().rfind("Old version ", 0) == 0) kept.push_back(entry.path());
    ASSERT_EQ(kept.size(), c.wiped ? 1u : 0u);
    if (c.wiped) {
        EXPECT_EQ(readFile(kept[0] / "profiles/Ada.dat"), "a");
        EXPECT_EQ(readFile(kept[0] / "profiles/Bo.dat"), "b");
        EXPECT_EQ(readFile(kept[0] / "BestLevel.dat"), "scores");
        EXPECT_EQ(readFile(kept[0] / "Test Log.csv"), "log");
        EXPECT_NE(readFile(shared("ErrorLog.txt"))
                      .find("is kept in " + kept[0].string() + "/. This version cannot read its players"),
                  std::string::npos)
            << readFile(shared("ErrorLog.txt"));
    }

    const std::string ini = readFile(shared("ferrownib.ini"));
    // A newer version's file keeps its version; every other one now names this version.
    EXPECT_EQ(valueIn(ini, "VERSION NO"), VersionIsNewer(c.stored, "1.0") ? c.stored : "1.0");
    EXPECT_EQ(valueIn(ini, "INTRO"), std::to_string(c.intro));
}

INSTANTIATE_TEST_SUITE_P(Versions, StoredVersion,
                         ::testing::Values(VersionCase{"0.97", true, 0}, VersionCase{"0.96", true, 1},
                                           VersionCase{"0.9", true, 1}, VersionCase{"0.50", true, 1},
                                           VersionCase{"0.", true, 1}, VersionCase{"0", true, 1},
                                           VersionCase{"0.98", false, 0}, VersionCase{"0.99", false, 0},
                                           VersionCase{"1.0", false, 0}, VersionCase{"2.5", false, 0},
                                           VersionCase{"", false, 0}, VersionCase{"V0.1", false, 0}));

// An older version's players that this version reads whole play on from a copy; the
// originals stay in the dated folder, and the report (shown on screen) says where.
TEST_F(OldInstallation, PlayersThisVersionReadsAreCarriedOverAndTheRestKept) {
    install("0.97");
    const std::string anna = readFile(fs::path(FERROWNIB_TEST_SOURCE_DIR) / "tests/flow/fixtures/Anna.dat");
    writeFile(shared("profiles/Ada.dat"), anna);
    const std::string best(32, '\0'); // two empty records
    writeFile(shared("BestLevel.dat"), best);
    start();
    EXPECT_EQ(readFile(shared("profiles/Ada.dat")), anna);
    EXPECT_EQ(readFile(shared("BestLevel.dat")), best);
    EXPECT_FALSE(fs::exists(shared("profiles/Bo.dat")));
    std::vector<fs::path> kept;
    for (const auto& entry : fs::directory_iterator(Game.SubPath))
        if (entry.path().filename().string().rfind("Old version ", 0) == 0) kept.push_back(entry.path());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(readFile(kept[0] / "profiles/Ada.dat"), anna);
    EXPECT_EQ(readFile(kept[0] / "profiles/Bo.dat"), "b");
    const std::string log = readFile(shared("ErrorLog.txt"));
    EXPECT_NE(
        log.find("The player data of an older version (0.97) is kept in " + kept[0].string() +
                 "/. These players play on: Ada. The best scores stay. The other players cannot be read by "
                 "this version."),
        std::string::npos)
        << log;
}

// A start stopped anywhere in the move (killed, a power cut) leaves a marker in the
// folder that says how far it got: the next start finishes the move and every player that
// this version reads plays on, whatever the settings say by then; no second folder is made.
TEST_F(OldInstallation, AMoveCutShortAnywhereIsFinishedByTheNextStart) {
    const std::string anna = readFile(fs::path(FERROWNIB_TEST_SOURCE_DIR) / "tests/flow/fixtures/Anna.dat");
    const std::string best(32, '\0');
    struct Case {
        const char* what;
        const char* marker;                         // in the folder; "" for none
        const char* settings;                       // the version the settings name by then
        std::vector<std::string> moved, copiedBack; // players already moved, and copied back
        bool bestMoved;
    };
    const Case cases[] = {
        {"after the folder, before its marker", "", "0.97", {}, {}, false},
        {"after the first file", "Moving files here.txt", "0.97", {"Ada"}, {}, false},
        {"after the last player", "Moving files here.txt", "0.97", {"Ada", "Bo", "Cy"}, {}, false},
        {"with everything moved", "Copying players back.txt", "0.97", {"Ada", "Bo", "Cy"}, {}, true},
        {"in the copies back", "Copying players back.txt", "0.97", {"Ada", "Bo", "Cy"}, {"Ada"}, true},
        {"before the settings name this version",
         "Moved.txt",
         "0.97",
         {"Ada", "Bo", "Cy"},
         {"Ada", "Cy"},
         true},
        {"with the settings of this version", "Moving files here.txt", "1.0", {"Ada"}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(Game.SubPath);
        Game.Reset();
        Game.UseCorrectPath = 1;
        Game.DataPrefix = (dir.path() / "prog").string() + "/";
        Game.SubPath = (dir.path() / "share").string() + "/";
        Game.ProfilePath = Game.SubPath + "profiles/";
        install(c.settings);
        for (const char* name : {"Ada", "Cy"})
            writeFile(shared(std::string("profiles/") + name + ".dat"), anna);
        writeFile(shared("BestLevel.dat"), best);
        const fs::path folder = shared("Old version 2026-01-02 03-04-05");
        fs::create_directories(folder / "profiles");
        if (*c.marker) writeFile(folder / c.marker, "marker");
        for (const std::string& name : c.moved)
            fs::rename(shared("profiles/" + name + ".dat"), folder / ("profiles/" + name + ".dat"));
        if (c.bestMoved) {
            fs::rename(shared("BestLevel.dat"), folder / "BestLevel.dat");
            fs::rename(shared("Test Log.csv"), folder / "Test Log.csv");
        }
        for (const std::string& name : c.copiedBack)
            fs::copy_file(folder / ("profiles/" + name + ".dat"), shared("profiles/" + name + ".dat"));
        if (std::string(c.marker) == "Moved.txt")
            fs::copy_file(folder / "BestLevel.dat", shared("BestLevel.dat"));
        start();

        std::vector<fs::path> kept;
        for (const auto& entry : fs::directory_iterator(Game.SubPath))
            if (entry.path().filename().string().rfind("Old version ", 0) == 0) kept.push_back(entry.path());
        ASSERT_EQ(kept.size(), 1u) << "one folder, never a second (nor an empty one)";
        EXPECT_EQ(readFile(shared("profiles/Ada.dat")), anna);
        EXPECT_EQ(readFile(shared("profiles/Cy.dat")), anna);
        EXPECT_FALSE(fs::exists(shared("profiles/Bo.dat"))) << "this version cannot read Bo";
        EXPECT_EQ(readFile(shared("BestLevel.dat")), best);
        for (const char* name : {"Ada", "Bo", "Cy"})
            EXPECT_TRUE(fs::exists(kept[0] / (std::string("profiles/") + name + ".dat"))) << name;
        EXPECT_EQ(readFile(kept[0] / "Test Log.csv"), "log");
        for (const char* marker : {"Moving files here.txt", "Copying players back.txt", "Moved.txt"})
            EXPECT_FALSE(fs::exists(kept[0] / marker)) << marker;
        EXPECT_EQ(valueIn(readFile(shared("ferrownib.ini")), "VERSION NO"), "1.0");
        // And the start after it leaves everything as it is.
        Game.Reset();
        Game.UseCorrectPath = 1;
        Game.DataPrefix = (dir.path() / "prog").string() + "/";
        Game.SubPath = (dir.path() / "share").string() + "/";
        Game.ProfilePath = Game.SubPath + "profiles/";
        start();
        EXPECT_EQ(readFile(shared("profiles/Cy.dat")), anna);
        int folders = 0;
        for (const auto& entry : fs::directory_iterator(Game.SubPath))
            folders += entry.path().filename().string().rfind("Old version ", 0) == 0 ? 1 : 0;
        EXPECT_EQ(folders, 1);
    }
}

// A developer run killed while it saved to the scratch player leaves a temporary file
// there: every start removes it, with the developer entry or without; the copy stays.
TEST_F(OldInstallation, AnyStartClearsTheScratchFolderOfHalfWrittenFiles) {
    install("1.0");
    writeFile(shared("scratch/Ada.dat"), "scratch copy");
    writeFile(shared("scratch/.Ada.dat.a1B2c3"), "half");
    ReadSettingsAtStart();
    EXPECT_FALSE(fs::exists(shared("scratch/.Ada.dat.a1B2c3")));
    EXPECT_EQ(readFile(shared("scratch/Ada.dat")), "scratch copy");
}

TEST_F(OldInstallation, ForcedSettingsAreWrittenWhateverTheFileHeld) {
    install("1.0");
    start();
    EXPECT_EQ(Game.Audio.Speech, 1);
    EXPECT_EQ(Game.Audio.SpeechVolume, 80);
    EXPECT_EQ(Game.Region, 0);
    EXPECT_EQ(Game.SubRegion, 0);
    EXPECT_EQ(Game.PortalSplash2, 0);

    const std::string ini = readFile(shared("ferrownib.ini"));
    EXPECT_EQ(valueIn(ini, "SPEECH"), "1");
    EXPECT_EQ(valueIn(ini, "SPEECH VOLUME"), "80");
    EXPECT_EQ(valueIn(ini, "REGION"), "0");
    EXPECT_EQ(valueIn(ini, "SUB-REGION"), "0");
    EXPECT_EQ(valueIn(ini, "PORTAL SPLASH2"), "0");
    // What is not forced keeps the player's value.
    EXPECT_EQ(valueIn(ini, "MUSIC VOLUME"), "33");
    // Forcing is no change by the player: a crash now must not restore the defaults.
    EXPECT_FALSE(fs::exists(shared("inichanged.dat")));
}

TEST_F(OldInstallation, AFreshInstallationLosesNothing) {
    // No settings file yet: the default one is copied in and names this version.
    writeFile(fs::path(Game.DataPrefix) / "Data/Default.ini", "VERSION NO=1.0\r\nINTRO=1\r\n");
    writeFile(shared("profiles/Ada.dat"), "a");
    start();
    EXPECT_TRUE(fs::exists(shared("profiles/Ada.dat")));
    EXPECT_EQ(valueIn(readFile(shared("ferrownib.ini")), "VERSION NO"), "1.0");
}

// The build tree holds CMake's own "data/" beside the game's "Data/": the first start
// still finds the shipped defaults (the intro on, the music at 80), and the next start
// keeps what the player set since.
TEST_F(OldInstallation, AFirstStartInTheBuildTreeBeginsFromTheShippedDefaults) {
    const fs::path built = flowtest::BuiltData();
    if (built.empty()) GTEST_SKIP() << "the data set is not built";
    // The build tree in small (a tree that links the data set has no data/ of its own).
    const fs::path tree = dir.path() / "tree";
    writeFile(tree / "data" / "cmake_install.cmake", "# CMake's own\n");
    writeFile(tree / "Data" / "Default.ini", readFile(built / "Default.ini"));
    Game.DataPrefix = tree.string() + "/";
    start();
    const std::string ini = readFile(shared("ferrownib.ini"));
    const std::string shipped = readFile(built / "Default.ini");
    for (const char* key : {"INTRO", "MUSIC VOLUME", "SOUND VOLUME", "PARTICLES", "FULL SCREEN"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(valueIn(ini, key), valueIn(shipped, key));
    }
    EXPECT_EQ(Game.IntroShow, 1);
    EXPECT_EQ(Game.Audio.MusicVolume, 80);

    Game.Audio.MusicVolume = 35;
    Game.IntroShow = 0;
    Game.Settings.IniUpdate(true);
    Game.Reset();
    Game.UseCorrectPath = 1;
    Game.DataPrefix = tree.string() + "/";
    Game.SubPath = (dir.path() / "share").string() + "/";
    Game.ProfilePath = Game.SubPath + "profiles/";
    start();
    EXPECT_EQ(Game.Audio.MusicVolume, 35) << "a later start went back to the defaults";
    EXPECT_EQ(Game.IntroShow, 0);
}

TEST_F(OldInstallation, MissingPlayerDataIsPassedOver) {
    writeFile(shared("ferrownib.ini"), "VERSION NO=0.90\r\n");
    start();
    EXPECT_EQ(valueIn(readFile(shared("ferrownib.ini")), "VERSION NO"), "1.0");
}

TEST_F(OldInstallation, ASettingsFileThatCannotBeWrittenEndsNothing) {
    install("1.0");
    Game.Settings.Init(0);
    // A folder where the settings file should go cannot be replaced by a file: the start
    // goes on with the settings in memory and says which file and why.
    fs::remove(shared("ferrownib.ini"));
    fs::create_directories(shared("ferrownib.ini"));
    EXPECT_NO_THROW(ApplyDefaultSettings());
    EXPECT_TRUE(fs::is_directory(shared("ferrownib.ini")));
    EXPECT_NE(
        readFile(shared("ErrorLog.txt")).find("Could not save " + shared("ferrownib.ini").string() + ": "),
        std::string::npos)
        << readFile(shared("ErrorLog.txt"));
}

} // namespace
