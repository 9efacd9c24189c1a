// The settings file in memory: the lenient integer reader, reading keys and writing the file.
#include "app/IniFile.h"

#include <climits>

#include "TextTestUtil.h"

using texttest::readFile;
using texttest::TempDir;
using texttest::writeFile;

// The digits run up to the first character that cannot extend the number, so "12abc" gives 12 and
// "%102" stops at the 2 and gives binary 10, which is 2. A sign goes before the "$" or "%" prefix
// and must touch what follows, so "-$10" is -16 but "- 4" holds no number. Values too large for an
// int are clamped to its limits, not wrapped.
TEST(LenientInt, ReadsTheNumberAtTheStartOfTheText) {
    struct Case {
        const char* text;
        int value;
        bool number; // a settings value that holds a number (else it keeps its default)
    } cases[] = {
        {"42", 42, true},
        {"  7", 7, true},
        {"\t9", 9, true},
        {"-5", -5, true},
        {"+3", 3, true},
        {"12abc", 12, true},
        {"1 2", 1, true},
        {"abc", 0, false},
        {"", 0, false},
        {"   ", 0, false},
        {"-", 0, false},
        {"$1F", 31, true},
        {"$ff", 255, true},
        {"-$10", -16, true},
        {"$G", 0, false},
        {"%101", 5, true},
        {"%102", 2, true},
        {"%", 0, false},
        {"007", 7, true},
        {"- 4", 0, false},
        {"2147483647", INT_MAX, true},
        {"99999999999999999999", INT_MAX, true},
        {"-2147483648", INT_MIN, true},
        {"-99999999999999999999", INT_MIN, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadLenientInt(c.text), c.value) << '"' << c.text << '"';
        // The value 0 alone cannot tell a real zero from text without a number, so a caller needs
        // this second answer to decide whether to keep a default.
        EXPECT_EQ(StartsWithNumber(c.text), c.number) << '"' << c.text << '"';
    }
}

TEST(IniFile, AddUpperCasesOnlyTheLettersAToZ) {
    TIniFile ini;
    ini.Add("Sub-Region 2é", "x");
    EXPECT_EQ(ini.Lines.at(0).Name, "SUB-REGION 2é");
    EXPECT_EQ(ini.Lines.at(0).Value, "x");
}

// Apply changes values only and never adds a line, so the list still has three entries after an
// unknown key. Lines are taken in order: Music becomes 7, then 8.
TEST(IniFile, ApplyTakesKnownKeysInAnyCaseAndTheLaterOfTwoLines) {
    TIniFile ini;
    ini.Add("Sound", "1");
    ini.Add("Music", "1");
    ini.Add("Profile Name", "");
    ini.Apply({"sound=0", "UNKNOWN KEY=5", "Music=7", "MUSIC=8", "Profile Name=Ann=Lee", "no equals sign"});
    ASSERT_EQ(ini.Lines.size(), 3u);
    EXPECT_EQ(ini.Find("SOUND")->Value, "0");
    EXPECT_EQ(ini.Find("MUSIC")->Value, "8");
    EXPECT_EQ(ini.Find("PROFILE NAME")->Value, "Ann=Lee"); // split at the first "="
    EXPECT_EQ(ini.Find("UNKNOWN KEY"), nullptr);
}

TEST(IniFile, ALineWithoutEqualsSignGivesAnEmptyValue) {
    TIniFile ini;
    ini.Add("Intro", "1");
    ini.Apply({"intro"});
    EXPECT_EQ(ini.Find("INTRO")->Value, "");
}

TEST(IniFile, SaveWritesEveryLineWithCrLf) {
    TempDir dir;
    TIniFile ini;
    // The name is set without an extension; Save appends ".ini" itself.
    ini.FileName = dir / "settings";
    ini.Add("Version No", "1.0");
    ini.Add("Profile Name", "Zoë");
    ini.Save();
    EXPECT_EQ(readFile(dir / "settings.ini"), "VERSION NO=1.0\r\nPROFILE NAME=Zoë\r\n");
}

TEST(IniFile, LoadKeepsOnlyTheListsKeysAndRewritesTheFile) {
    TempDir dir;
    // The file mixes line endings and cases and puts an unlisted key first. Load applies what it
    // knows and saves at once, so the result follows the order of the list, in upper case and with
    // CR LF throughout.
    writeFile(dir / "settings.ini", "extra=1\r\nsound=0\nMusic=3\r\n");
    TIniFile ini;
    ini.FileName = dir / "settings";
    ini.Add("Sound", "1");
    ini.Add("Music", "1");
    ini.Load();
    EXPECT_EQ(readFile(dir / "settings.ini"), "SOUND=0\r\nMUSIC=3\r\n");
}

TEST(IniFile, LoadOfAMissingFileCreatesItFromTheList) {
    TempDir dir;
    TIniFile ini;
    ini.FileName = dir / "settings";
    ini.Add("Fade", "1");
    ini.Load();
    EXPECT_EQ(readFile(dir / "settings.ini"), "FADE=1\r\n");
}

// A full disk, a read-only home or a folder in the way never ends the game: the report
// names the file and the system's reason, the old file (when there is one) stays whole.
TEST(IniFile, AFailedSaveIsReportedWithItsReasonAndThePlayGoesOn) {
    TempDir dir;
    texttest::ReportGuard guard(dir.folder());
    TIniFile ini;
    // Save does not create folders, so opening the file fails here.
    ini.FileName = dir / "no such folder/settings";
    ini.Add("Fade", "1");
    EXPECT_NO_THROW(ini.Save());
    const std::string log = readFile(dir / "ErrorLog.txt");
    EXPECT_NE(log.find("Could not save " + dir / "no such folder/settings.ini" + ": "), std::string::npos)
        << log;
    EXPECT_NE(log.find("No such file or directory"), std::string::npos) << log;
}
