// Start-up of the settings, the 23 keys, the crash-recovery markers and the profile folder.
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "TextTestUtil.h"
#include "app/Game.h"
#include "app/IniFile.h"
#include "platform/Backend.h"
#include "support/GameState.h"

using texttest::exists;
using texttest::readFile;
using texttest::TempDir;
using texttest::writeFile;

namespace {

// The first-start test compares line i of the written file with entry i here, so the order counts.
// A new key goes in at its place in the file, and the literal counts in the tests change with it:
// 23 for a plain file, 25 where two unknown lines are kept.
const char* const kKeysInOrder[23] = {"VERSION NO",
                                      "FULL SCREEN",
                                      "SOUND",
                                      "MUSIC",
                                      "SPEECH",
                                      "SOUND VOLUME",
                                      "MUSIC VOLUME",
                                      "SPEECH VOLUME",
                                      "FADE",
                                      "PARTICLES",
                                      "PORTAL SPLASH",
                                      "PORTAL SPLASH2",
                                      "INTRO",
                                      "VSYNC",
                                      "DRIVER",
                                      "SOUND DRIVER",
                                      "FULL SCREEN PROCESS PRIORITY",
                                      "FULL SCREEN THREAD PRIORITY",
                                      "WINDOWED PROCESS PRIORITY",
                                      "WINDOWED THREAD PRIORITY",
                                      "PROFILE NAME",
                                      "REGION",
                                      "SUB-REGION"};

// Splits at CR LF only, so a lone LF stays inside its line. A closing CR LF adds no empty line,
// because the loop ends once start reaches the size, while a blank line in the middle comes back
// as "". An empty text gives no lines.
std::vector<std::string> fileLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find("\r\n", start);
        // The rest after the last CR LF is still a line. Without this branch npos + 2 would wrap
        // round to 1 and the loop would go on from the second character.
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// The "=" is part of what is matched, so "SOUND" does not hit "SOUND VOLUME=100". Case counts, and
// the first matching line wins.
std::string valueIn(const std::string& text, const std::string& key) {
    for (const auto& line : fileLines(text))
        if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
    // A marker instead of "" lets the tests tell a key that is missing from one that is written
    // with an empty value.
    return "<absent>";
}

// Gives each test its own game state with every path inside a temporary folder. SetUp only names
// the shared and profile folders; a test that needs them before Init has to see to them itself.
class Settings : public ::testing::Test {
  protected:
    // The backend is put in place before the game state is built, and the paths are set after it,
    // since they are fields of that state. The guard gets the temporary folder, which is where the
    // tests look for ErrorLog.txt.
    void SetUp() override {
        plat::setBackend(plat::createHeadlessBackend());
        fresh_.emplace("1.0");
        guard_ = std::make_unique<texttest::ReportGuard>(dir.folder());
        Game.UseCorrectPath = 1;
        Game.DataPrefix = dir / "prog/";
        Game.SubPath = dir / "share/Varnholt Games Quillmoor/Ferrow Nib/";
        Game.ProfilePath = Game.SubPath + "profiles/";
    }
    // Ends the guard before the game state, the reverse of SetUp, and both while the temporary
    // folder still exists.
    void TearDown() override {
        guard_.reset();
        fresh_.reset();
    }

    std::string settings() const { return Game.SubPath + "ferrownib.ini"; }
    std::string marker(const char* name) const { return Game.SubPath + name; }
    // The path is DataPrefix followed by Data/Default.ini, so it has to change together with the
    // prefix set in SetUp.
    void writeDefaults(const std::string& text) { writeFile(dir / "prog/Data/Default.ini", text); }
    void writeSettings(const std::string& text) { writeFile(settings(), text); }

    // Declared first and therefore destroyed last: the members below work with paths inside this
    // folder.
    TempDir dir;
    // Optional, so that the state is built in SetUp after the backend is set, and not already when
    // the fixture is constructed.
    std::optional<testsupport::FreshGame> fresh_;
    std::unique_ptr<texttest::ReportGuard> guard_;
};

} // namespace

// Covers a default file that names only some keys. Sound, Music Volume and Profile Name come from
// it, Junk is dropped because the count stays at 23, and PARTICLES, which it does not name, gets
// the built-in 80.
TEST_F(Settings, FirstStartCreatesTheFoldersAndWritesExactly23KeysInOrder) {
    writeDefaults("Music Volume=55\r\nJunk=1\r\nSound=0\r\nProfile Name=Ada\r\n");
    Game.Settings.Init(0);

    struct stat st {};
    ASSERT_EQ(stat(Game.SubPath.c_str(), &st), 0);
    // The mask leaves the permission bits only; st_mode also holds the file type.
    EXPECT_EQ(st.st_mode & 0777, 0700u) << "the shared folder is the player's alone";
    // Has to be an ASSERT: after a failed call st would still describe the shared folder, and the
    // folder check on the next line would pass on the wrong data.
    ASSERT_EQ(stat(Game.ProfilePath.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));

    const std::string text = readFile(settings());
    const std::vector<std::string> lines = fileLines(text);
    // Also an ASSERT, as the loop below indexes 23 lines and would read past the end of a shorter
    // list.
    ASSERT_EQ(lines.size(), 23u) << text;
    for (int i = 0; i < 23; ++i)
        EXPECT_EQ(lines[std::size_t(i)].substr(0, lines[std::size_t(i)].find('=')), kKeysInOrder[i]);
    EXPECT_EQ(valueIn(text, "VERSION NO"), "1.0");
    EXPECT_EQ(valueIn(text, "SOUND"), "0");
    EXPECT_EQ(valueIn(text, "MUSIC VOLUME"), "55");
    EXPECT_EQ(valueIn(text, "PARTICLES"), "80");
    EXPECT_EQ(valueIn(text, "PROFILE NAME"), "Ada");
    EXPECT_EQ(Game.Audio.Sound, 0);
    EXPECT_EQ(Game.Audio.MusicVolume, 55);
    EXPECT_EQ(Game.ProfileName, "Ada");
}

// No default file is written here, so Data/Default.ini does not exist. The empty PROFILE NAME is
// compared with "" and not with "<absent>": the key must be in the file even when it has no value.
TEST_F(Settings, WithoutADefaultFileTheFileIsWrittenFromTheBuiltInDefaults) {
    Game.Settings.Init(0);
    const std::string text = readFile(settings());
    EXPECT_EQ(fileLines(text).size(), 23u);
    EXPECT_EQ(valueIn(text, "FULL SCREEN"), "1");
    EXPECT_EQ(valueIn(text, "SOUND VOLUME"), "100");
    EXPECT_EQ(valueIn(text, "PROFILE NAME"), "");
}

TEST_F(Settings, UnknownKeysVanishAndALowerCaseKeyIsReadAndWrittenInCapitals) {
    // MUSIC and music are the same key to the reader, so these two lines are duplicates: 0 is read
    // first and 1 replaces it.
    writeSettings("Version No=0.97\r\nFoo Bar=12\r\nsound=0\r\nMUSIC=0\r\nmusic=1\r\n");
    Game.Settings.Init(0);
    const std::string text = readFile(settings());
    EXPECT_EQ(text.find("FOO BAR"), std::string::npos);
    // The search is case-sensitive, so the SOUND lines in capitals do not count as hits.
    EXPECT_EQ(text.find("sound"), std::string::npos);
    EXPECT_EQ(valueIn(text, "SOUND"), "0");
    EXPECT_EQ(Game.Audio.Sound, 0);
    EXPECT_EQ(Game.Audio.Music, 1) << "the later of two lines wins";
    EXPECT_EQ(Game.VersionNumber, "0.97") << "the stored version is kept for the old-version check";
    // Until the start-up has dealt with the older version's data the file keeps naming that
    // version, so that a start cut short deals with it again; then it names this one.
    EXPECT_EQ(valueIn(text, "VERSION NO"), "0.97");
    // Nothing has cleared KeepStoredVersion yet, so an ordinary save during the start-up must
    // leave 0.97 in the file too.
    Game.Settings.IniUpdate(false);
    EXPECT_EQ(valueIn(readFile(settings()), "VERSION NO"), "0.97");
    Game.Settings.KeepStoredVersion = false;
    Game.Settings.IniFill();
    // Looked up in Ini and not in the file, because no save follows IniFill here.
    EXPECT_EQ(Game.Settings.Ini.Find("VERSION NO")->Value, "1.0");
}

// A newer version's file keeps what this version does not know: its other lines, in their
// order, and its version, at every save. The lines this version knows are its own.
TEST_F(Settings, ANewerVersionsFileKeepsItsUnknownLinesAndItsVersion) {
    // Two lines are unknown here, Colour Blind and Hint Speed. The known sound line and a blank
    // line stand between them to show that only the unknown ones are carried over.
    writeSettings("Version No=1.2\r\nColour Blind=1\r\nsound=0\r\n\r\nHint Speed=fast\r\n");
    Game.Settings.Init(0);
    Game.Settings.KeepStoredVersion = false; // as after the start-up
    Game.Audio.MusicVolume = 40;
    Game.Settings.IniUpdate(true);
    const std::string text = readFile(settings());
    EXPECT_EQ(valueIn(text, "VERSION NO"), "1.2");
    EXPECT_EQ(valueIn(text, "MUSIC VOLUME"), "40");
    EXPECT_EQ(valueIn(text, "SOUND"), "0");
    // The two lines must come out next to each other and in their own spelling, not in capitals
    // like the known keys. The leading CR LF means that they do not open the file.
    EXPECT_NE(text.find("\r\nColour Blind=1\r\nHint Speed=fast\r\n"), std::string::npos) << text;
    // 23 known keys and 2 unknown lines.
    EXPECT_EQ(fileLines(text).size(), 25u) << "no line twice, the blank one dropped";
    // An older or the same version's unknown lines still go.
    for (const char* version : {"1.0", "0.99", "1", "abc"}) {
        SCOPED_TRACE(version);
        // None of the four versions is newer than 1.0: one is equal, one lower, one has fewer
        // parts and one is no number. The whole file is written anew in each round, so the unknown
        // line is there again to be dropped.
        writeSettings(std::string("Version No=") + version + "\r\nColour Blind=1\r\n");
        Game.Settings.Init(0);
        // Cleared in every round after Init has read the new file; otherwise a stored version such
        // as 0.99 could stay, as the test with 0.97 shows, and the last check expects 1.0.
        Game.Settings.KeepStoredVersion = false;
        Game.Settings.IniUpdate(false);
        EXPECT_EQ(readFile(settings()).find("Colour Blind"), std::string::npos);
        EXPECT_EQ(valueIn(readFile(settings()), "VERSION NO"), "1.0");
    }
}

TEST(VersionText, NewerComparesTheNumbersBetweenTheDots) {
    EXPECT_TRUE(VersionIsNewer("1.1", "1.0"));
    // As text "1.10" would sort before "1.9"; as numbers 10 is greater than 9.
    EXPECT_TRUE(VersionIsNewer("1.10", "1.9"));
    EXPECT_TRUE(VersionIsNewer("2", "1.0"));
    EXPECT_TRUE(VersionIsNewer("1.0.1", "1.0"));
    EXPECT_FALSE(VersionIsNewer("1.0", "1.0"));
    // Having fewer parts does not make a version newer, and 1 does not come after 1.0, whereas the
    // extra part in 1.0.1 does count.
    EXPECT_FALSE(VersionIsNewer("1", "1.0"));
    EXPECT_FALSE(VersionIsNewer("0.99", "1.0"));
    // A version that does not begin with a number is not newer, so such a file does not get its
    // unknown lines kept, as with "abc" in the test above.
    EXPECT_FALSE(VersionIsNewer("V2.0", "1.0"));
    EXPECT_FALSE(VersionIsNewer("", "1.0"));
}

// Numbers outside a range go to its nearest end: 250 becomes 100, -5 becomes 0, a switch of 7
// becomes 1 and a region of 9 becomes 2. Text that is no number takes another path: the default
// stays and the key is listed in the log.
TEST_F(Settings, ValuesAreHeldToTheRangesOfTheirSetters) {
    writeSettings(
        "Sound Volume=250\r\nMusic Volume=-5\r\nSpeech Volume=$32\r\nParticles=101\r\nFull Screen=7\r\n"
        "VSync=-1\r\nFade=2\r\nIntro=1\r\nDriver=5\r\nRegion=9\r\nSound=x\r\n"
        "Full Screen Process Priority=2\r\nWindowed Thread Priority=-15\r\nMusic=abc\r\nPortal Splash\r\n"
        "Sub-Region=\r\n");
    Game.Settings.Init(0);
    EXPECT_EQ(Game.Audio.SoundVolume, 100);
    EXPECT_EQ(Game.Audio.MusicVolume, 0);
    // A leading $ marks a hexadecimal number: 3 * 16 + 2 = 50.
    EXPECT_EQ(Game.Audio.SpeechVolume, 50);
    EXPECT_EQ(Game.Particles, 100);
    EXPECT_EQ(Game.Window.FullScreen, 1);
    EXPECT_EQ(Game.Window.VSync, 0);
    EXPECT_EQ(Game.Fade, 1);
    EXPECT_EQ(Game.IntroShow, 1);
    EXPECT_EQ(Game.Window.Driver, 1);
    EXPECT_EQ(Game.Region, 2);
    // A value that is no number keeps the default instead of muting the game, and the
    // log says so once for all of them.
    EXPECT_EQ(Game.Audio.Sound, 1);
    EXPECT_EQ(Game.Audio.Music, 1);
    // The line has no "=" at all. It is treated like an empty value, which is why the log shows
    // "PORTAL SPLASH=".
    EXPECT_EQ(Game.PortalSplash, 0);
    EXPECT_EQ(Game.SubRegion, 0);
    const std::string log = readFile(dir.folder() + "ErrorLog.txt");
    EXPECT_NE(
        log.find("The settings file " + settings() +
                 " holds settings that are not numbers (SOUND=x, MUSIC=abc, PORTAL SPLASH=, SUB-REGION=): "
                 "they keep their defaults."),
        std::string::npos)
        << log;
    // The search starts at position 1 to pass over the "Date: " at the very start of the log; a
    // further hit would be the head of a second entry.
    EXPECT_EQ(log.find("Date: ", 1), std::string::npos) << "one entry";
    // The priority keys are carried through as they are.
    EXPECT_EQ(Game.Window.FullScreenProcess, 2);
    EXPECT_EQ(Game.Window.WindowedThread, -15);
    // What is saved are the values held in Game, so the file now says 100 where it said 250, while
    // the priorities go back unchanged.
    Game.Settings.IniUpdate(false);
    const std::string text = readFile(settings());
    EXPECT_EQ(valueIn(text, "SOUND VOLUME"), "100");
    EXPECT_EQ(valueIn(text, "WINDOWED THREAD PRIORITY"), "-15");
}

// Only the value held in Game is checked, not what the file says about the driver afterwards.
TEST_F(Settings, TheSoundOutputIsTheGenericSoftwareOneWhateverTheFileSays) {
    writeSettings("Sound Driver=None\r\n");
    Game.Settings.Init(0);
    EXPECT_EQ(Game.Audio.SoundDriver, "OpenAL Generic Software");
}

// The argument of IniUpdate tells whether the player asked for the change. Init writes the file as
// well, yet leaves no marker, or the first check would fail. The marker's content is empty: its
// existence is the whole message, read by CheckGoodExit at the next start.
TEST_F(Settings, OnlyAChangeOnThePlayersRequestWritesTheChangeMarker) {
    Game.Settings.Init(0);
    Game.Settings.IniUpdate(false);
    EXPECT_FALSE(exists(marker("inichanged.dat")));
    Game.Settings.IniUpdate(true);
    EXPECT_TRUE(exists(marker("inichanged.dat")));
    EXPECT_EQ(readFile(marker("inichanged.dat")), "");
    Game.Settings.MakeGoodExit();
    EXPECT_TRUE(exists(marker("GoodExit.dat")));
}

TEST_F(Settings, TheMarkersDecideWhetherTheSettingsAreRestored) {
    // All four combinations of the two markers. The settings are restored only when a change was
    // marked and no clean exit was, so GoodExit.dat outweighs inichanged.dat in the first row.
    struct Case {
        const char* name;
        bool goodExit, changed, restored;
    } cases[] = {
        {"clean exit after changes", true, true, false},
        {"clean exit", true, false, false},
        {"crash without changes", false, false, false},
        {"crash after a change", false, true, true},
    };
    writeDefaults("Music Volume=100\r\nProfile Name=\r\nSound=1\r\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Init, which creates the folder elsewhere, does not run in this test. In the later rounds
        // the folder exists already, which create_directories accepts.
        std::filesystem::create_directories(Game.SubPath);
        writeSettings("MUSIC VOLUME=10\r\nPROFILE NAME=Bea\r\nSOUND=0\r\n");
        // A marker that a row does not ask for must be absent, and that rests on CheckGoodExit
        // having removed both in the round before.
        if (c.goodExit) writeFile(marker("GoodExit.dat"), "");
        if (c.changed) writeFile(marker("inichanged.dat"), "");
        testing::internal::CaptureStderr();
        Game.Settings.CheckGoodExit();
        const std::string said = testing::internal::GetCapturedStderr();
        // Both markers are used up whatever the decision, since one left behind would also sway
        // the start after this one.
        EXPECT_FALSE(exists(marker("GoodExit.dat")));
        EXPECT_FALSE(exists(marker("inichanged.dat")));
        const std::string text = readFile(settings());
        if (c.restored) {
            // The result is the default file's own text, with its spelling and line order. Just
            // the PROFILE NAME line is replaced, at the place where the default file has it, so
            // the player's name survives the recovery.
            EXPECT_EQ(text, "Music Volume=100\r\nPROFILE NAME=Bea\r\nSound=1\r\n");
            EXPECT_NE(said.find("Default ini file restored!"), std::string::npos);
        } else {
            // Without a recovery the file stays as it was, byte for byte.
            EXPECT_EQ(text, "MUSIC VOLUME=10\r\nPROFILE NAME=Bea\r\nSOUND=0\r\n");
            EXPECT_EQ(said.find("Default ini file restored!"), std::string::npos);
        }
    }
}

TEST_F(Settings, RecoveryKeepsTheNameWhenTheDefaultFileLacksItOrIsMissing) {
    for (bool defaultsExist : {true, false}) {
        SCOPED_TRACE(defaultsExist ? "defaults without the name" : "no defaults");
        // Removes the default file of the round before, so that the second round really runs
        // without one.
        std::filesystem::remove_all(dir / "prog");
        if (defaultsExist) writeDefaults("Sound=1\r\n");
        writeSettings("sound=0\r\nprofile name=Cyd Ó\r\n");
        // A change marker without GoodExit.dat is the case that triggers the recovery.
        writeFile(marker("inichanged.dat"), "");
        testing::internal::CaptureStderr();
        Game.Settings.CheckGoodExit();
        // The text is not needed, but the capture has to be ended: GoogleTest allows only one
        // capture of stderr at a time.
        testing::internal::GetCapturedStderr();
        // Plays the restart of the program, so that the name checked below comes from the file and
        // not from memory. The four fields that SetUp assigned are then set again for the new
        // state.
        Game.Reset();
        Game.UseCorrectPath = 1;
        Game.DataPrefix = dir / "prog/";
        Game.SubPath = dir / "share/Varnholt Games Quillmoor/Ferrow Nib/";
        Game.ProfilePath = Game.SubPath + "profiles/";
        Game.Settings.Init(0);
        EXPECT_EQ(Game.ProfileName, "Cyd Ó");
        // The stored sound=0 is lost in both rounds: 1 comes from the default file in the first
        // and from the built-in defaults in the second.
        EXPECT_EQ(Game.Audio.Sound, 1);
        EXPECT_EQ(valueIn(readFile(settings()), "PROFILE NAME"), "Cyd Ó");
    }
}

TEST_F(Settings, ParticleAmountIsClampedAndSavedOnlyWhenAsked) {
    Game.Settings.Init(0);
    // Without saving, the new amount is in memory only, already clamped from 140 to 100, while the
    // file still holds the 80 that Init wrote.
    Game.Settings.ParticlesSet(140, false);
    EXPECT_EQ(Game.Particles, 100);
    EXPECT_EQ(valueIn(readFile(settings()), "PARTICLES"), "80");
    EXPECT_FALSE(exists(marker("inichanged.dat")));
    Game.Settings.ParticlesSet(-3, true);
    EXPECT_EQ(Game.Particles, 0);
    EXPECT_EQ(valueIn(readFile(settings()), "PARTICLES"), "0");
    EXPECT_TRUE(exists(marker("inichanged.dat")));
    // The change is added to the current amount: 0 + 30 = 30, then 30 + 90 = 120, which is clamped
    // to 100. Each result is saved without asking, unlike with ParticlesSet.
    Game.Settings.ParticlesChange(30);
    Game.Settings.ParticlesChange(90);
    EXPECT_EQ(Game.Particles, 100);
    EXPECT_EQ(valueIn(readFile(settings()), "PARTICLES"), "100");
}

TEST_F(Settings, ProfileFilesAreTheEntriesEndingInDat) {
    Game.Settings.Init(0);
    // The names probe the rule: more dots before the ending are fine, the case of the ending
    // counts, and "dat" lacks the dot.
    for (const char* name : {"Ann.dat", "b.c.dat", ".dat", "notes.txt", "Upper.DAT", "dat"})
        writeFile(Game.ProfilePath + name, "x");
    EXPECT_TRUE(Game.Settings.ProfileFolderInUse());
    Game.Settings.DeleteAllProfiles();
    EXPECT_FALSE(exists(Game.ProfilePath + "Ann.dat"));
    EXPECT_FALSE(exists(Game.ProfilePath + "b.c.dat"));
    EXPECT_FALSE(exists(Game.ProfilePath + ".dat"));
    EXPECT_TRUE(exists(Game.ProfilePath + "notes.txt"));
    EXPECT_TRUE(exists(Game.ProfilePath + "Upper.DAT"));
    EXPECT_TRUE(exists(Game.ProfilePath + "dat"));
    // Three files are still in the folder, but none of them is a profile, so it does not count as
    // in use.
    EXPECT_FALSE(Game.Settings.ProfileFolderInUse());
    // The two methods differ on this name: DeleteAllProfiles removes it, ProfileFolderInUse passes
    // over it.
    writeFile(Game.ProfilePath + ".dat", "x");
    EXPECT_FALSE(Game.Settings.ProfileFolderInUse()) << "a file named only .dat is no player";
}

TEST_F(Settings, FolderProblemsAreFatalReportsNamingThePath) {
    // Init does not run before this check, so nothing has created the folder.
    Game.ProfilePath = dir / "missing/profiles/";
    EXPECT_THROW(Game.Settings.ProfileFolderInUse(), texttest::FatalReport);
    EXPECT_NE(readFile(dir / "ErrorLog.txt").find("Failed to read directory '" + Game.ProfilePath + "'"),
              std::string::npos);

    // A plain file in the place of a parent folder makes the creation fail whoever runs the test;
    // taking away permissions would not stop the superuser.
    writeFile(dir / "blocker", "a file where the folder should go");
    Game.SubPath = dir / "blocker/Ferrow Nib/";
    EXPECT_THROW(Game.Settings.Init(0), texttest::FatalReport);
    // The report says why, in the system's words.
    EXPECT_NE(readFile(dir / "ErrorLog.txt")
                  .find("Cannot create shared data folder " + Game.SubPath + " (" +
                        dir / "blocker/Ferrow Nib: Not a directory)"),
              std::string::npos)
        << readFile(dir / "ErrorLog.txt");
}

TEST_F(Settings, NothingIsWrittenBeforeInitChoosesTheFile) {
    // With the folder in place, a missing folder cannot be the reason why nothing is written.
    std::filesystem::create_directories(Game.SubPath);
    Game.Settings.IniUpdate(true);
    EXPECT_FALSE(exists(marker("inichanged.dat")));
    // A relative path, so this looks in the working folder for a file that has an ending but no
    // name.
    EXPECT_FALSE(exists(".ini"));
}

// A FIFO, a folder, a link or an unreadable file in place of the settings file is never
// waited on nor saved over: the start moves it aside (beside an earlier copy, never over
// it), says so with the reason, goes on with the defaults and writes them anew.
TEST_F(Settings, AnUnusableSettingsFileIsKeptAsideAndTheDefaultsWritten) {
    std::filesystem::create_directories(Game.SubPath);
    writeFile(dir / "elsewhere.ini", "SOUND=0\r\n");
    const struct {
        const char* what;
        std::function<void()> make;
        // The type that the object moved aside must still have; it shows that the original was
        // renamed and not copied or replaced.
        std::filesystem::file_type kept;
    } cases[] = {
        {"fifo", [&] { ASSERT_EQ(::mkfifo(settings().c_str(), 0600), 0); }, std::filesystem::file_type::fifo},
        {"symbolic link", [&] { std::filesystem::create_symlink(dir / "elsewhere.ini", settings()); },
         std::filesystem::file_type::symlink},
        {"folder", [&] { std::filesystem::create_directory(settings()); },
         std::filesystem::file_type::directory},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Takes away the regular file that Init wrote in the round before, as the new object could
        // not be created under a name in use. In the first round there is nothing to remove, which
        // is no error.
        std::filesystem::remove(settings());
        std::filesystem::remove(dir / "ErrorLog.txt");
        c.make();
        // This marker alone would normally bring back the defaults with a message. With an
        // unusable file CheckGoodExit must stay quiet about restoring and leave the matter to
        // Init.
        writeFile(marker("inichanged.dat"), "");
        plat::addPrivateFolder(Game.SubPath);
        testing::internal::CaptureStderr();
        Game.Settings.CheckGoodExit();
        EXPECT_EQ(testing::internal::GetCapturedStderr().find("restored"), std::string::npos);
        Game.Settings.Init(0);
        EXPECT_EQ(Game.Audio.Sound, 1) << "the defaults";
        // The copies of earlier rounds stay in the folder, so the names count up: ".damaged", then
        // ".damaged-2", then ".damaged-3".
        const std::string aside =
            settings() + ".damaged" + (n == 0 ? std::string() : "-" + std::to_string(n + 1));
        ++n;
        const std::string log = readFile(dir / "ErrorLog.txt");
        EXPECT_NE(log.find("The settings file " + settings() + " cannot be used ("), std::string::npos)
            << log;
        EXPECT_NE(log.find("It was kept as " + aside + " "), std::string::npos) << log;
        // symlink_status looks at the link itself; status would follow it and report the type of
        // the target.
        EXPECT_EQ(std::filesystem::symlink_status(aside).type(), c.kept);
        // Asked without following links for the same reason: a link to a regular file must not
        // pass as the new settings file.
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(settings())));
        EXPECT_EQ(readFile(dir / "elsewhere.ini"), "SOUND=0\r\n") << "a link is never written through";
        Game.Reset();
        Game.UseCorrectPath = 1;
        Game.DataPrefix = dir / "prog/";
        Game.SubPath = dir / "share/Varnholt Games Quillmoor/Ferrow Nib/";
        Game.ProfilePath = Game.SubPath + "profiles/";
    }
    std::filesystem::remove(settings());
}

// Text values have a length limit; the player's name follows the name rules, as it
// becomes a file name.
TEST_F(Settings, TextValuesOutsideTheirLimitsAreNotKept) {
    // The limit lies between 30 and 31 letters, and a separator, a leading dot or a control
    // character also rules a name out. The last name is put together from two pieces because a hex
    // escape takes in every hex digit after it: "\x01a" would be one character.
    const struct {
        std::string name;
        bool kept;
    } names[] = {
        {"Ada", true},
        {std::string(30, 'n'), true},
        {"Zoë Ünal", true},
        {std::string(31, 'n'), false},
        {std::string(10 * 1024 * 1024, 'x'), false},
        {"../Ada", false},
        {"a\\b", false},
        {".hidden", false},
        {std::string("Ad\x01") + "a", false},
    };
    for (const auto& n : names) {
        // Shortened, or a failure would print the name of ten million characters.
        SCOPED_TRACE(n.name.substr(0, 40));
        Game.Reset();
        Game.UseCorrectPath = 1;
        Game.DataPrefix = dir / "prog/";
        Game.SubPath = dir / "share/Varnholt Games Quillmoor/Ferrow Nib/";
        Game.ProfilePath = Game.SubPath + "profiles/";
        // Each round also carries a driver of 65 characters and a version of 100, so their limits
        // are tested beside good and bad names alike.
        writeSettings("PROFILE NAME=" + n.name + "\r\nSOUND DRIVER=" + std::string(65, 'd') +
                      "\r\nVERSION NO=" + std::string(100, '9') + "\r\n");
        Game.Settings.Init(0);
        // A name that breaks the rules is dropped whole, not cut to the permitted length.
        EXPECT_EQ(Game.ProfileName, n.kept ? n.name : std::string());
        EXPECT_EQ(valueIn(readFile(settings()), "PROFILE NAME"), n.kept ? n.name : std::string());
        // Shows that the huge name did not reach the file under some other key either.
        EXPECT_LT(readFile(settings()).size(), 1000u);
        EXPECT_EQ(Game.VersionNumber.size() < 65, true);
    }
}

// Temporary files that an interrupted save left behind are removed at the start, and
// nothing else is.
TEST_F(Settings, StaleTemporaryFilesOfSavesAreRemovedAtTheStart) {
    // The folders and leftovers must exist before Init, which does the clearing.
    std::filesystem::create_directories(Game.ProfilePath);
    // A leftover has a leading dot, the name of the real file, another dot and six letters or
    // digits. Below, ".keep" lacks that ending and "notes.a1B2c3" the leading dot, so both must
    // stay.
    writeFile(Game.SubPath + ".ferrownib.ini.a1B2c3", "half");
    writeFile(Game.SubPath + ".ErrorLog.txt.Zz9yX8", "half");
    writeFile(Game.ProfilePath + ".Ada.dat.q0w9e8", "half");
    writeFile(Game.SubPath + ".keep", "mine");
    writeFile(Game.SubPath + "notes.a1B2c3", "mine");
    Game.Settings.Init(0);
    EXPECT_FALSE(exists(Game.SubPath + ".ferrownib.ini.a1B2c3"));
    EXPECT_FALSE(exists(Game.SubPath + ".ErrorLog.txt.Zz9yX8"));
    EXPECT_FALSE(exists(Game.ProfilePath + ".Ada.dat.q0w9e8"));
    EXPECT_TRUE(exists(Game.SubPath + ".keep"));
    EXPECT_TRUE(exists(Game.SubPath + "notes.a1B2c3"));
}
