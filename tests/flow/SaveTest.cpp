// The player's files: the profile with its save data, the best scores, the test log,
// and the money text.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>

#include <sys/stat.h>

#include "LoadingFixture.h"
#include "app/BitmapFont.h"
#include "app/Game.h"
#include "app/GameText.h"
#include "app/Resources.h"
#include "board/Disease.h"
#include "board/GameGrid.h"
#include "board/Powerup.h"
#include "flow/Screens.h"
#include "flow/campaign/YearFile.h"
#include "flow/save/BestLevelScores.h"
#include "flow/save/GameDialogs.h"
#include "flow/save/LogEvents.h"
#include "flow/save/LogFile.h"
#include "flow/save/MoneyText.h"
#include "flow/save/ProfileHooks.h"
#include "flow/save/SaveData.h"
#include "flow/save/SavedProgress.h"
#include "support/ResourcesSupport.h"
#include "toolkit/Profile.h"

namespace fs = std::filesystem;

namespace {

// Reads a whole file as raw bytes. A file that cannot be opened gives an empty vector and no
// error, so tests that need content compare the size or the bytes.
std::vector<std::uint8_t> readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held before. An empty vector leaves a file of length zero, which one
// test uses as a damaged profile.
void writeBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Puts four bytes together with the lowest first, whatever the machine's own order: B0 04 00 00
// gives 176 + 4 * 256 = 1200. The bytes are widened to unsigned before shifting so that a high top
// byte does not overflow. The caller must make sure that four bytes exist at the offset.
std::int32_t intAt(const std::vector<std::uint8_t>& b, std::size_t at) {
    return std::int32_t(std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 |
                        std::uint32_t(b[at + 2]) << 16 | std::uint32_t(b[at + 3]) << 24);
}

// The reverse of intAt, used to damage one field of a file in place. Negative values go through
// unsigned, so -7 is stored as F9 FF FF FF. The vector is not made longer.
void putInt(std::vector<std::uint8_t>& b, std::size_t at, std::int32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + std::size_t(i)] = std::uint8_t(std::uint32_t(v) >> (8 * i));
}

// Copies the bits instead of converting the number, because the file holds the float's own bit
// pattern.
float floatAt(const std::vector<std::uint8_t>& b, std::size_t at) {
    const std::uint32_t bits = std::uint32_t(intAt(b, at));
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}

// Where the save data starts in a profile file. The header before it takes 440 bytes, so payload
// offset 416 is file offset 856.
constexpr std::size_t kPayload = TProfile::HeaderSize;

// A year with a patient day on 2 January and a salesman day on 3 February.
void smallYear() {
    // Both tables count months and days from 0, so [0][1] is 2 January and [1][2] is 3 February.
    // The 2 January entry is the target day that a new player is given in the tests below.
    PatientDays = {};
    SalesmanDays = {};
    PatientDays[0][1] = 1;
    SalesmanDays[1][2] = 1;
}

// Distinct values in every field a profile file holds.
void fillEverything(TProfile& p) {
    // Fills the given profile and the global SaveData together, as one file holds both. The values
    // are tied to the stored fixture Anna.dat, so changing one here breaks the byte comparison.
    // They must also stay in the ranges the loader accepts, such as i % 3 for power-up levels and
    // i % 4 for disease states.
    p.CurrentLevel = 171;
    p.LockedLevel = -5;
    p.Score = 2147483000; // wraps around when stored
    p.Lives = 7;
    p.Kills = 12345;
    p.TimeTaken = 98765.25;
    p.Difficulty = 2;
    p.TipsFlag = 0;
    p.InstructionsFlag = 3;
    for (int i = 0; i < TProfile::MAX_HINTS; ++i)
        p.HintsShown[std::size_t(i)] = i % 3 == 0 ? 1 : 0;
    TSaveData& s = SaveData;
    s.CalendarDateCurrent = 45;
    s.CalendarDateTarget = 61;
    s.CurrentDisease = 9;
    for (int i = 0; i < TSaveData::MaxDiseases; ++i)
        s.DiseasesUnlocked[std::size_t(i)] = i % 4;
    s.FirstScan = 77;
    // The second value is the time and the third is the score, so record 9 scores 90. Other tests
    // look for that number to see how far a cut file was read.
    for (int i = 0; i < TSaveData::MaxLevelStats; ++i)
        s.LevelStats[std::size_t(i)] = {i % 2, i, i * 10, i * 3};
    s.LevelStats[5].TimeTaken = 83;
    for (int i = 0; i < TSaveData::PowerupCount; ++i) {
        s.PowerupUnlocked[std::size_t(i)] = i % 2;
        s.PowerupLevels[std::size_t(i)] = i % 3;
        s.PowerupCharges[std::size_t(i)] = 100 + i;
        s.ShopPowerupsUnlocked[std::size_t(i)] = i % 4;
        s.NewPowerup[std::size_t(i)] = (i + 1) % 2;
    }
    s.PowsUnlocked = 4;
    s.ShowFirstAnim = 0;
    s.ShopDay = 6;
    s.ShopPowerupDelivery = 11;
    s.Timer = 0;
    s.TotalCash = 54321;
    s.TotalMagicFreed = 999;
}

// Gives a test an empty profiles folder, a two-day calendar and three texts, so no built data set
// is needed. The tests work on the same globals as the game, namely Game, SaveData and the current
// profile, and TearDown clears what they leave there.
class SaveTest : public ::testing::Test {
  protected:
    void SetUp() override {
        flowtest::PrepareGame(scratch.path(), scratch.path());
        Game.ProfilePath = scratch.folder() + "profiles/";
        fs::create_directories(Game.ProfilePath);
        ProfileCreateHook = InitSaveDataHook;
        smallYear();
        std::shared_ptr<TGameText>& text = Screens->Resources.GameText;
        // Just the three messages that the name check can return. Their short wording lets a test
        // tell at once which rule refused a name.
        text = std::make_shared<TGameText>();
        TFileError error;
        text->Parse(
            "[TEXT]\nProfile Exists\nTaken\n[TEXT]\nInvalid Name\nNot a name\n[TEXT]\nEmpty Name\nNo name\n",
            error);
    }
    void TearDown() override {
        SetCurrentProfile(nullptr);
        ProfileCreateHook = nullptr;
        PlayMode = 1;
        LogFile.reset();
        Screens->Resources.GameText.reset();
        flowtest::ReleaseGame();
    }
    fs::path profileFile(const std::string& name) const {
        return fs::path(Game.ProfilePath) / (name + ".dat");
    }

    testsupport::TScratchDir scratch;
};

TEST_F(SaveTest, ProfileFileIsByteExactAndReadsBackEveryField) {
    auto written = TProfile::Create("Anna");
    // The hooks are what add the save data after the header. They are installed before Save, since
    // without them the file would end at 440 bytes.
    InstallProfileHooks(*written);
    fillEverything(*written);
    written->Save();

    const std::vector<std::uint8_t> bytes = readBytes(profileFile("Anna"));
    // 440 bytes of header and 11,804 of save data.
    ASSERT_EQ(bytes.size(), 12244u);
    // The stored file never changes its layout: old players' files must stay readable.
    EXPECT_EQ(bytes, readBytes(fs::path(FERROWNIB_TEST_SOURCE_DIR) / "tests/flow/fixtures/Anna.dat"));

    // The five shifted values are not stored as they are; the others are.
    EXPECT_NE(intAt(bytes, 0), 171);
    EXPECT_NE(intAt(bytes, 12), 7);
    // The difficulty, stored plainly. The two values after it are the first hints: i % 3 == 0
    // makes hint 0 shown and hint 1 not.
    EXPECT_EQ(intAt(bytes, 28), 2);
    EXPECT_EQ(intAt(bytes, 40), 1);
    EXPECT_EQ(intAt(bytes, 44), 0);
    // The payload's fields at their offsets.
    EXPECT_EQ(intAt(bytes, kPayload + 0), 45);
    EXPECT_EQ(intAt(bytes, kPayload + 8), 9);
    // The disease states start at payload offset 12 with four bytes for one disease. Disease 3 has
    // state 3 % 4 = 3.
    EXPECT_EQ(intAt(bytes, kPayload + 12 + 4 * 3), 3);
    // Level records start at 416 and take 16 bytes, so record 5 is at 496 and its time at 500. The
    // time is an int in memory but a float in the file.
    EXPECT_EQ(floatAt(bytes, kPayload + 416 + 16 * 5 + 4), 83.0f);
    EXPECT_EQ(intAt(bytes, kPayload + 11616 + 12 * 2 + 4), 2); // power-up 2's level
    EXPECT_EQ(intAt(bytes, kPayload + 11764), 54321);
    // The new power-up flags are the last part of the payload, and slot 0 has (0 + 1) % 2 = 1.
    EXPECT_EQ(intAt(bytes, kPayload + 11772), 1);

    const TSaveData expected = SaveData;
    // Emptied so that the values checked below can come from nowhere but the file. The copy taken
    // first is what they are compared with.
    SaveData = TSaveData{};
    TProfile read;
    read.Name = "Anna";
    InstallProfileHooks(read);
    // Load returns 1 when the file is sound, 0 when it had to be repaired or was only partly
    // readable, and -1 when the profile cannot be used at all.
    EXPECT_EQ(read.Load(), 1);
    EXPECT_EQ(read.CurrentLevel, 171);
    EXPECT_EQ(read.LockedLevel, -5);
    // This value is large enough to wrap when it is shifted for storage, so getting it back shows
    // that reading undoes the wrap exactly.
    EXPECT_EQ(read.Score, 2147483000);
    EXPECT_EQ(read.Lives, 7);
    EXPECT_EQ(read.Kills, 12345);
    EXPECT_EQ(read.TimeTaken, 98765.25);
    EXPECT_EQ(read.Difficulty, 2);
    EXPECT_EQ(read.TipsFlag, 0);
    EXPECT_EQ(read.InstructionsFlag, 3);
    EXPECT_EQ(read.HintsShown, written->HintsShown);
    // The two records are compared by writing both out, which covers all that Save stores without
    // naming the fields one by one.
    plat::ByteWriter a, b;
    expected.Save(a);
    SaveData.Save(b);
    EXPECT_EQ(a.bytes(), b.bytes());
    EXPECT_EQ(SaveData.LevelStats[5].TimeTaken, 83);
    EXPECT_EQ(SaveData.FirstScan, 77);
    EXPECT_EQ(SaveData.ShowFirstAnim, 0);
    EXPECT_EQ(SaveData.TotalMagicFreed, 999);
}

TEST_F(SaveTest, AProfileWithoutHooksIsItsHeaderAlone) {
    TProfile p;
    // Init sets the profile up without the save data hooks, so Save has nothing to add after the
    // header.
    p.Init("Solo");
    p.Save();
    EXPECT_EQ(fs::file_size(profileFile("Solo")), 440u);
}

TEST_F(SaveTest, ANewPlayerStartsANewGameInTheChosenMode) {
    for (const int mode : {0, 1}) {
        // The mode is a global that has to be set before CreateProfile, which copies it into the
        // new player's Timer.
        PlayMode = mode;
        const std::string name = mode == 0 ? "Relaxed" : "Timed";
        CreateProfile(name);
        ASSERT_NE(CurrentProfile(), nullptr);
        EXPECT_EQ(CurrentProfile()->Name, name);
        EXPECT_EQ(Game.ProfileName, name);
        EXPECT_EQ(CurrentProfile()->CurrentLevel, 1);
        EXPECT_EQ(fs::file_size(profileFile(name)), 12244u);
        EXPECT_EQ(SaveData.CalendarDateCurrent, 1);
        // The first patient day in the small calendar, 2 January, is day 2 of the year.
        EXPECT_EQ(SaveData.CalendarDateTarget, 2);
        EXPECT_EQ(SaveData.DiseasesUnlocked[0], 1);
        EXPECT_EQ(SaveData.DiseasesUnlocked[1], 0);
        EXPECT_EQ(SaveData.PowsUnlocked, 0);
        EXPECT_EQ(SaveData.TotalCash, 0);
        EXPECT_EQ(SaveData.ShowFirstAnim, 1);
        EXPECT_EQ(SaveData.Timer, mode);
    }
}

TEST_F(SaveTest, AnExistingPlayerComesBackWithTheirProgressAndPlaysIt) {
    PlayMode = 0;
    CreateProfile("Bo");
    SaveData.TotalCash = 800;
    CurrentProfile()->CurrentLevel = 25;
    SaveCurrentProfile();

    PlayMode = 1; // the mode of a new player does not touch a stored one
    CreateProfile("Bo");
    EXPECT_EQ(SaveData.TotalCash, 800);
    EXPECT_EQ(SaveData.Timer, 0);

    // Connects the interfaces that play code uses, PlayProgress and PlayerTotals, to the current
    // profile and SaveData. The level and the kills land in the profile, while the magic freed
    // lands in SaveData.
    InstallSavedProgress();
    EXPECT_EQ(PlayProgress().CurrentLevel(), 25);
    EXPECT_EQ(PlayProgress().Timer(), 0);
    PlayProgress().SetCurrentLevel(26);
    EXPECT_EQ(CurrentProfile()->CurrentLevel, 26);
    PlayerTotals().AddLevelTotals(3, 40, 2000.0);
    EXPECT_EQ(SaveData.TotalMagicFreed, 3);
    EXPECT_EQ(CurrentProfile()->Kills, 40);
    EXPECT_EQ(CurrentProfile()->TimeTaken, 2000.0);
    // Disconnected before the test ends, so that later tests do not reach this player through the
    // interfaces.
    RemoveSavedProgress();
}

TEST_F(SaveTest, AShortPayloadReadsAsZerosFromWhereItEndsAndTheFileIsKeptAside) {
    CreateProfile("Cy");
    fillEverything(*CurrentProfile());
    SaveCurrentProfile();
    std::vector<std::uint8_t> bytes = readBytes(profileFile("Cy"));
    ASSERT_EQ(bytes.size(), TProfile::HeaderSize + TSaveData::PayloadSize);

    // An older file without the new power-up flags is whole.
    std::vector<std::uint8_t> old(bytes.begin(), bytes.begin() + std::ptrdiff_t(kPayload + 11772));
    // Ends at payload offset 11,772, exactly where the eight flags begin. The missing 32 bytes
    // read as zeros, and the load still counts as complete.
    writeBytes(profileFile("Cy"), old);
    EXPECT_EQ(CurrentProfile()->Load(), 1);
    EXPECT_EQ(SaveData.NewPowerup, (std::array<int, 8>{}));
    EXPECT_EQ(SaveData.TotalMagicFreed, 999);
    EXPECT_FALSE(fs::exists(profileFile("Cy").string() + ".damaged"));

    // Cut inside the level records: the rest reads as zeros, the cut file is kept whole
    // beside a profile of what could be read, and the report says what is wrong.
    std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + std::ptrdiff_t(kPayload + 416 + 16 * 10));
    // Keeps 416 + 16 * 10 = 576 bytes of payload, so records 0 to 9 are whole and record 10 is
    // gone. With the header that makes the 1,016 bytes named in the report.
    writeBytes(profileFile("Cy"), cut);
    EXPECT_EQ(CurrentProfile()->Load(), 0);
    EXPECT_EQ(SaveData.LevelStats[9].Score, 90);
    EXPECT_EQ(SaveData.LevelStats[10].Score, 0);
    // The cash is stored at payload offset 11,764, far behind the cut, while the calendar day at
    // offset 0 survives it.
    EXPECT_EQ(SaveData.TotalCash, 0);
    EXPECT_EQ(SaveData.CalendarDateCurrent, 45);
    EXPECT_EQ(readBytes(profileFile("Cy").string() + ".damaged"), cut);
    EXPECT_EQ(fs::file_size(profileFile("Cy")), 12244u);
    const std::string log = flowtest::ErrorLog(scratch.path());
    EXPECT_NE(log.find("The player file " + profileFile("Cy").string() +
                       " is too short: 1,016 of 12,244 bytes; the part that was there is loaded, the file is "
                       "kept as " +
                       profileFile("Cy").string() + ".damaged."),
              std::string::npos)
        << log;
}

// A file longer than this version writes (a newer version may have added to it) is read
// whole; what follows the part read is carried along at every save, and a copy of the
// file as it came is kept the first time, with one report.
TEST_F(SaveTest, ALongerProfileIsReadWholeAndKeptWholeAndReportedOnce) {
    CreateProfile("Lu");
    fillEverything(*CurrentProfile());
    SaveCurrentProfile();
    std::vector<std::uint8_t> longer = readBytes(profileFile("Lu"));
    for (std::uint8_t b : {1, 2, 3, 4, 5, 6, 7, 8})
        longer.push_back(b);
    writeBytes(profileFile("Lu"), longer);
    // The log so far is dropped, so that what is read below comes from this one load.
    fs::remove(scratch.path() / "ErrorLog.txt");

    // Without a current player, CreateProfile has to go back to the file instead of using what is
    // in memory.
    SetCurrentProfile(nullptr);
    EXPECT_EQ(CreateProfile("Lu"), 0);
    EXPECT_EQ(SaveData.TotalCash, 54321) << "everything this version knows is loaded";
    const std::string copy = profileFile("Lu").string() + ".newer";
    EXPECT_EQ(readBytes(copy), longer);
    // A change to a known field, to show that a save updates its own part and still writes the
    // eight foreign bytes behind it.
    SaveData.TotalCash = 1;
    SaveCurrentProfile();
    std::vector<std::uint8_t> saved = readBytes(profileFile("Lu"));
    ASSERT_EQ(saved.size(), longer.size()) << "the extra bytes are not cut";
    EXPECT_TRUE(std::equal(saved.end() - 8, saved.end(), longer.end() - 8));
    std::string log = flowtest::ErrorLog(scratch.path());
    EXPECT_NE(log.find("The player file " + profileFile("Lu").string() +
                       " is longer than this version writes (12,252 of 12,244 bytes)"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("a copy of the file as it was is kept as " + copy + "."), std::string::npos) << log;

    // The next start finds the same extra part: no second copy, no second report.
    fs::remove(scratch.path() / "ErrorLog.txt");
    SetCurrentProfile(nullptr);
    EXPECT_EQ(CreateProfile("Lu"), 0);
    EXPECT_EQ(SaveData.TotalCash, 1);
    // A second copy would have taken this name, as ".newer" is in use.
    EXPECT_FALSE(fs::exists(copy + "-2"));
    EXPECT_FALSE(fs::exists(scratch.path() / "ErrorLog.txt")) << flowtest::ErrorLog(scratch.path());
}

// A file cut inside the diseases' states never leaves the disease being treated locked:
// the last one the part read still opens takes over.
TEST_F(SaveTest, ACutProfileNeverLeavesTheCurrentDiseaseLocked) {
    // DiseaseCount is a global that this test needs at 10, so the old value is kept and put back
    // at the end.
    const int diseases = DiseaseCount;
    DiseaseCount = 10;
    CreateProfile("Ro");
    // Diseases 0 to 4 get state 3, cured, and disease 5 gets state 1, open and being treated. The
    // later ones stay at 0, locked.
    SaveData.DiseasesUnlocked.fill(0);
    for (int i = 0; i < 6; ++i)
        SaveData.DiseasesUnlocked[std::size_t(i)] = i < 5 ? 3 : 1;
    SaveData.CurrentDisease = 5;
    SaveCurrentProfile();
    const std::vector<std::uint8_t> bytes = readBytes(profileFile("Ro"));
    // Keeping 12 + 28 bytes holds states 0 to 6, so disease 5 is still open and stays current.
    // Keeping 12 + 16 holds states 0 to 3, all cured, and disease 4 after them is opened in its
    // place. Keeping 12 holds no state at all, and treatment starts again at disease 0.
    const struct {
        const char* what;
        std::size_t keep; // bytes of the payload kept
        int disease;      // the disease taken
        int state;        // and its state
    } cases[] = {
        {"after the current disease's state", 12 + 4 * 7, 5, 1},
        {"before it, after a cured one", 12 + 4 * 4, 4, 1},
        {"before every state", 12, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(profileFile("Ro"), std::vector<std::uint8_t>(
                                          bytes.begin(), bytes.begin() + std::ptrdiff_t(kPayload + c.keep)));
        EXPECT_EQ(CurrentProfile()->Load(), 0);
        EXPECT_EQ(SaveData.CurrentDisease, c.disease);
        EXPECT_EQ(SaveData.DiseasesUnlocked[std::size_t(c.disease)], c.state);
        // The copies set aside are removed after a round, so they do not pile up under numbered
        // names. The rfind at position 0 is a test for the start of the name.
        for (const auto& entry : fs::directory_iterator(Game.ProfilePath))
            if (entry.path().filename().string().rfind("Ro.dat.damaged", 0) == 0) fs::remove(entry.path());
    }
    DiseaseCount = diseases;
}

// Whatever stands in a profile's place, the original is kept under a name that never
// replaces an earlier copy, the reason is logged, and the player plays on.
TEST_F(SaveTest, AnUnusableProfileIsKeptBesideEarlierCopiesWithItsReason) {
    const std::string path = profileFile("Ed").string();
    // The fifo has to be recognised by its type, since opening one for reading would wait for a
    // writer and hang. The garbage has the correct length of 12,244 bytes, so it can be refused
    // for its values alone.
    const struct {
        const char* what;
        std::function<void()> make;
        const char* reason;
    } cases[] = {
        {"empty", [&] { writeBytes(path, {}); }, "(empty)"},
        {"a folder", [&] { fs::create_directory(path); }, "(is a folder, not a file)"},
        {"a fifo", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, "(is not a regular file)"},
        {"garbage", [&] { writeBytes(path, std::vector<std::uint8_t>(12244, 0xA5)); }, "current level"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(scratch.path() / "ErrorLog.txt");
        c.make();
        SetCurrentProfile(nullptr);
        EXPECT_EQ(CreateProfile("Ed"), 0);
        // The copies of earlier rounds are left in place, so the names run ".damaged",
        // ".damaged-2", ".damaged-3" and ".damaged-4".
        const std::string aside = path + ".damaged" + (n == 0 ? std::string() : "-" + std::to_string(n + 1));
        ++n;
        // symlink_status looks at the entry itself, without following a link.
        EXPECT_TRUE(fs::exists(fs::symlink_status(aside))) << aside;
        EXPECT_EQ(fs::file_size(path), 12244u) << "a fresh profile in its place";
        const std::string log = flowtest::ErrorLog(scratch.path());
        EXPECT_NE(log.find(c.reason), std::string::npos) << log;
        EXPECT_NE(log.find("It is kept as " + aside + " and the player starts afresh."), std::string::npos)
            << log;
        // Clears the way for the next round, which puts something of its own under this name. The
        // copies stay.
        fs::remove(path);
    }
    // The folder was the second case. It must still be a folder after two more copies were set
    // aside.
    EXPECT_TRUE(fs::is_directory(path + ".damaged-2"));
}

// When the file in the way cannot be moved, nothing at all is written under the name.
TEST_F(SaveTest, AProfileThatCannotBeMovedAsideIsNeverWrittenOver) {
    fs::create_directories(scratch.path() / "elsewhere");
    const std::vector<std::uint8_t> original(100, 7);
    writeBytes(scratch.path() / "elsewhere/Fi.dat", original);
    // A profiles folder that is a link: nothing below it is followed, read, moved or written.
    Game.ProfilePath = scratch.folder() + "linked/";
    fs::create_directory_symlink(scratch.path() / "elsewhere", scratch.path() / "linked");
    // Marks the scratch folder as one below which links are not followed. Without it the linked
    // profiles folder would be an ordinary path.
    plat::addPrivateFolder(scratch.folder());
    // Unlike the damaged files above, which give 0, this returns -1. There is still a current
    // profile in memory, but it is marked as not writable and its Save refuses.
    EXPECT_EQ(CreateProfile("Fi"), -1);
    EXPECT_FALSE(CurrentProfile()->Writable);
    EXPECT_FALSE(CurrentProfile()->Save());
    EXPECT_EQ(readBytes(scratch.path() / "elsewhere/Fi.dat"), original);
    EXPECT_FALSE(fs::exists(scratch.path() / "elsewhere/Fi.dat.damaged"));
    EXPECT_NE(flowtest::ErrorLog(scratch.path()).find("could not be kept aside"), std::string::npos);
}

// Totals from a hand-edited file are brought into range, and additions saturate.
TEST_F(SaveTest, CashAndTotalsStayInTheirRanges) {
    CreateProfile("Gus");
    SaveCurrentProfile();
    std::vector<std::uint8_t> bytes = readBytes(profileFile("Gus"));
    // The two fields just before the flags: the cash at payload offset 11,764 and the magic freed
    // at 11,768.
    putInt(bytes, kPayload + 11772 - 8, 0x7FFFFFF0); // the cash
    putInt(bytes, kPayload + 11772 - 4, -5);         // the magic freed
    writeBytes(profileFile("Gus"), bytes);
    // Totals out of range are corrected, not treated as damage, so the load still returns 1 and
    // nothing is set aside.
    EXPECT_EQ(CurrentProfile()->Load(), 1);
    EXPECT_EQ(SaveData.TotalCash, TSaveData::MaxCash);
    EXPECT_EQ(SaveData.TotalMagicFreed, 0);
    SaveData.AddCash(1000);
    EXPECT_EQ(SaveData.TotalCash, TSaveData::MaxCash);
    // Takes away twice the maximum to land well below zero, where the sum has to stop at 0.
    SaveData.AddCash(-2 * TSaveData::MaxCash);
    EXPECT_EQ(SaveData.TotalCash, 0);
    SaveData.TotalMagicFreed = 0x7FFFFFF0;
    // 0x7FFFFFF0 is 15 below the largest int, so adding 1000 would overflow. The total must stop
    // at the largest int instead.
    SaveData.AddMagicFreed(1000);
    EXPECT_EQ(SaveData.TotalMagicFreed, 0x7FFFFFFF);
}

TEST_F(SaveTest, ADamagedProfileIsKeptAsideAndThePlayerStartsAfresh) {
    struct Case {
        const char* what;
        std::size_t offset; // from the start of the file
        std::int32_t value;
    };
    // Each row puts one field just or far outside its range, for example day 366 where 365 is the
    // last, level 3 where 0 to 2 are stored, or 9 power-ups owned where there are 8. A single such
    // field makes the whole profile unusable, unlike the totals in the test above.
    const Case cases[] = {
        {"disease out of range", kPayload + 8, 100},
        {"disease state", kPayload + 12 + 4 * 5, 4},
        {"calendar day", kPayload + 0, 366},
        {"calendar day before the year", kPayload + 0, 0},
        {"power-up level", kPayload + 11616 + 12 * 3 + 4, 3},
        {"power-ups owned", kPayload + 11712, 9},
        {"salesman visits", kPayload + 11752, 25},
        {"salesman stock", kPayload + 11720 + 4 * 7, -1},
        {"current level", 0, 0x7FFFFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CreateProfile("Di");
        // A mark in the file. If the cash were still 500 after the load, the damaged file would
        // have been used in part.
        SaveData.TotalCash = 500;
        SaveCurrentProfile();
        std::vector<std::uint8_t> bytes = readBytes(profileFile("Di"));
        putInt(bytes, c.offset, c.value);
        writeBytes(profileFile("Di"), bytes);

        SetCurrentProfile(nullptr);
        CreateProfile("Di");
        // The hostile file is kept as it was, and a fresh one stands in its place.
        EXPECT_EQ(readBytes(profileFile("Di").string() + ".damaged"), bytes);
        EXPECT_EQ(SaveData.TotalCash, 0);
        EXPECT_EQ(SaveData.CalendarDateCurrent, 1);
        EXPECT_EQ(fs::file_size(profileFile("Di")), 12244u);
        EXPECT_NE(flowtest::ErrorLog(scratch.path()).find("cannot be used"), std::string::npos);
        // Removed so that the next round can expect the plain ".damaged" name again.
        fs::remove(profileFile("Di").string() + ".damaged");
    }
}

TEST_F(SaveTest, ATimeThatNoIntHoldsReadsAsZero) {
    CreateProfile("Ed");
    SaveCurrentProfile();
    std::vector<std::uint8_t> bytes = readBytes(profileFile("Ed"));
    // 3.0e10 is beyond the int range of about 2.1e9 on either side, and a cast of such a value or
    // of NaN is undefined in C++. The range has to be checked before the conversion.
    for (const float f : {NAN, INFINITY, 3.0e10f, -3.0e10f}) {
        std::uint32_t bits;
        std::memcpy(&bits, &f, 4);
        // The time of level record 2: 416 + 16 * 2 + 4 is payload offset 452.
        putInt(bytes, kPayload + 416 + 16 * 2 + 4, std::int32_t(bits));
        writeBytes(profileFile("Ed"), bytes);
        EXPECT_EQ(CurrentProfile()->Load(), 1);
        EXPECT_EQ(SaveData.LevelStats[2].TimeTaken, 0);
    }
}

TEST_F(SaveTest, AHintIsShownOnceAndSavedOnlyThen) {
    CreateProfile("Flo");
    // The file is deleted so that its existence afterwards tells whether ShowHint saved. The first
    // call has to bring it back and the second must not.
    fs::remove(profileFile("Flo"));
    EXPECT_TRUE(CurrentProfile()->ShowHint(5, true));
    EXPECT_TRUE(fs::exists(profileFile("Flo")));
    fs::remove(profileFile("Flo"));
    EXPECT_FALSE(CurrentProfile()->ShowHint(5, true));
    EXPECT_FALSE(fs::exists(profileFile("Flo")));
    // Numbers from a file never reach past the table.
    for (const int hint : {-1, 100, 1 << 30})
        EXPECT_FALSE(CurrentProfile()->ShowHint(hint, true));
    EXPECT_FALSE(fs::exists(profileFile("Flo")));
}

TEST_F(SaveTest, ANewNameMustBeAPlainFileNameNotTakenInAnyCase) {
    // Empty files are enough here, because the check compares names and does not read the
    // profiles.
    writeBytes(profileFile("Anna"), {});
    writeBytes(profileFile("Bo Ek"), {});
    // The fonts a name is shown in: the letters, the blank and "é", but not "ë".
    std::vector<std::string> descriptor = {"info face=\"Names\"",
                                           "common lineHeight=20 base=16 scaleW=256  scaleH=128",
                                           "page id=0 file=\"names.png\""};
    // The printable ASCII characters, 32 to 126. The spaces after the number keep the columns in
    // line: two digits and four spaces are as wide as three digits and three.
    for (int c = 32; c < 127; ++c)
        descriptor.push_back(
            "char id=" + std::to_string(c) + (c < 100 ? "    " : "   ") +
            "x=0     y=0     width=8     height=12    xoffset=0     yoffset=0     xadvance=9");
    descriptor.push_back(
        "char id=233  x=0     y=0     width=8     height=12    xoffset=0     yoffset=0     xadvance=9");
    auto font = std::make_shared<TBitmapFont>();
    font->ReadDescriptor(descriptor);
    TResources& resources = Screens->Resources;
    // Both fonts start out the same, so the letter that is refused as part of a name cannot be
    // drawn in the message either, and the message gives its code.
    resources.FontLoungyPlainMedium = resources.FontAbadiSmallPlain = font;
    struct Case {
        const char* name;
        int result;
        const char* message;
    };
    // Blanks are evened out before names are compared, so "Bo  Ek" and " bo ek " are both the
    // existing "Bo Ek", while "Bo Eka" is free. The long number has 31 characters, which is over
    // the limit. The byte pairs C3 A9 and C3 AB are the UTF-8 forms of é and ë.
    const Case cases[] = {
        {"Bob", 1, ""},
        {"Anna", -1, "Taken"},
        {"ANNA", -1, "Taken"},
        {"anna", -1, "Taken"},
        {"../Anna", -1, "Not a name"},
        {".hidden", -1, "Not a name"},
        {"a/b", -1, "Not a name"},
        {"", -1, "No name"},
        {"   ", -1, "No name"},
        {"Bo  Ek", -1, "Taken"},
        {" bo ek ", -1, "Taken"},
        {"Bo Eka", 1, ""},
        {"1234567890123456789012345678901", -1, "Not a name"},
        {"Zo\xC3\xA9", 1, ""},
        {"Zo\xC3\xAB", -1,
         "A letter the game cannot show (U+00EB) cannot be part of a doctor's name. Please type the name "
         "without it."},
        {"\xC3\xAB\xC3\xAB", -1,
         "A letter the game cannot show (U+00EB) cannot be part of a doctor's name. Please type the name "
         "without it."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Filled beforehand to show that an accepted name also clears the message.
        std::string message = "stale";
        EXPECT_EQ(ValidateNewProfileName(resources, c.name, message), c.result);
        EXPECT_EQ(message, c.message);
    }
    // Where the message's font draws the letter, the message shows it.
    resources.FontAbadiSmallPlain = nullptr;
    std::string message;
    // The name is still refused, since the font for names has no ë. Just the wording changes: the
    // letter is quoted instead of its code.
    EXPECT_EQ(ValidateNewProfileName(resources, "Zo\xC3\xAB", message), -1);
    EXPECT_EQ(message, "\"\xC3\xAB\" cannot be part of a doctor's name. Please type the name without it.");
    resources.FontLoungyPlainMedium = nullptr;
}

TEST_F(SaveTest, APlayerNameThatIsNoFileNameIsNeverWritten) {
    TProfile p;
    p.Init("../../escape");
    // The name contains slashes, so it is refused before a path is built from it. Save returns
    // false and Load returns -1.
    EXPECT_FALSE(p.Save());
    EXPECT_FALSE(fs::exists(scratch.path() / "escape.dat"));
    EXPECT_EQ(p.Load(), -1);
    EXPECT_FALSE(fs::exists(scratch.path() / "escape.dat"));
}

TEST_F(SaveTest, ABoughtPowerupIsOwnedAtItsLevelAndReadyAtOnce) {
    CreateProfile("Gus");
    // The first number is the slot, counted from 0, and the second is the level as sold, counted
    // from 1. Level 1 is therefore stored as 0.
    SaveData.BuyPowerup(2, 1);
    EXPECT_EQ(SaveData.PowerupUnlocked[2], 1);
    EXPECT_EQ(SaveData.PowsUnlocked, 1);
    EXPECT_EQ(SaveData.PowerupLevels[2], 0);
    EXPECT_EQ(SaveData.PowerupCharges[2], 600);
    EXPECT_EQ(SaveData.NewPowerup[2], 1);
    // An upgrade of a power-up owned already: not counted twice, not new again.
    SaveData.NewPowerup[2] = 0;
    SaveData.BuyPowerup(2, 3);
    EXPECT_EQ(SaveData.PowsUnlocked, 1);
    EXPECT_EQ(SaveData.PowerupLevels[2], 2);
    EXPECT_EQ(SaveData.PowerupCharges[2], TPowerup::GetMultipliedMaxCharge(2, 2));
    EXPECT_EQ(SaveData.NewPowerup[2], 0);
    // Bought straight at level 2. It counts as one more power-up owned and comes fully charged,
    // but it is not flagged as new, which happened above for level 1.
    SaveData.BuyPowerup(0, 2);
    EXPECT_EQ(SaveData.PowsUnlocked, 2);
    EXPECT_EQ(SaveData.PowerupCharges[0], TPowerup::GetMultipliedMaxCharge(0, 1));
    EXPECT_EQ(SaveData.NewPowerup[0], 0);
    // Numbers outside the tables change nothing.
    const TSaveData before = SaveData;
    // One step outside each end: slots run from 0 to 7 and levels from 1 to 3.
    for (const auto& [number, level] : {std::pair{8, 1}, {-1, 1}, {3, 0}, {3, 4}})
        SaveData.BuyPowerup(number, level);
    EXPECT_EQ(SaveData.PowsUnlocked, before.PowsUnlocked);
    EXPECT_EQ(SaveData.PowerupUnlocked, before.PowerupUnlocked);
}

// A player's file on disk (the fixture: power-ups 1, 3, 5 and 7 owned, charges 100 + slot): the
// charges the board's power-ups gain and spend in a level go into the save data through the
// store the level installs, reach the file when the player is saved, and are there when the
// player is read back; nothing else in the file changes.
TEST_F(SaveTest, PowerupChargesFromPlayReachThePlayersFileAndComeBack) {
    const fs::path fixture = fs::path(FERROWNIB_TEST_SOURCE_DIR) / "tests/flow/fixtures/Anna.dat";
    fs::copy_file(fixture, profileFile("Anna"));
    // The file exists already, so this loads the copied fixture instead of starting a new player.
    CreateProfile("Anna");
    ASSERT_NE(CurrentProfile(), nullptr);
    // Comes before the power-ups are set up, because the store it installs is where their charges
    // are read and written.
    InstallSavedProgress();
    const TResources noTexts;
    // There is no data set in this test, so the pointer pictures are not loaded.
    TPowerup::CreateArray(noTexts, nullptr, {.LoadPointers = false});
    TPowerup::InitArray();
    for (int slot = 0; slot < powerup::Count; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(PowerupStore().ChargeOf(slot), 100 + slot);
        EXPECT_EQ(Powerups[std::size_t(slot)]->Active, slot % 2);
    }

    // A level's worth of charging and using, on a board of the test's own.
    TGameGrid Grid;
    // Two steps in a row to see that charges add up: 101 from the file, then 250 and 40, make 391.
    Powerups[1]->IncreaseCharge(Grid, 250);
    Powerups[1]->IncreaseCharge(Grid, 40);
    Powerups[3]->ClearCharge();
    const int full = Powerups[5]->MaxCharge[2]; // slot 5 is at its top level
    // Adds a full charge to the 105 it already had. The surplus is kept, so the stored value is
    // 105 + full and not just full.
    Powerups[5]->IncreaseCharge(Grid, full);
    PowerupStore().SetCharge(7, 1 << 20);
    const std::array<int, powerup::Count> charges = {100, 391, 102, 0, 104, 105 + full, 106, 1 << 20};
    ASSERT_EQ(Powerups[5]->Charge(), charges[5]);
    EXPECT_EQ(Powerups[5]->Ready, 1);
    SaveCurrentProfile();
    RemoveSavedProgress();

    std::vector<std::uint8_t> expected = readBytes(fixture);
    // Starts from the fixture and replaces the eight charges, each 8 bytes into its slot's 12.
    // Comparing whole files then shows that no other byte moved.
    for (int slot = 0; slot < powerup::Count; ++slot)
        putInt(expected, kPayload + 11616 + 12 * std::size_t(slot) + 8, charges[std::size_t(slot)]);
    EXPECT_EQ(readBytes(profileFile("Anna")), expected);

    // Another player in between, then Anna again from her file.
    CreateProfile("Bo");
    ASSERT_NE(CurrentProfile(), nullptr);
    EXPECT_EQ(SaveData.PowerupCharges, (std::array<int, powerup::Count>{}));
    CreateProfile("Anna");
    ASSERT_NE(CurrentProfile(), nullptr);
    InstallSavedProgress();
    TPowerup::InitArray();
    for (int slot = 0; slot < powerup::Count; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(PowerupStore().ChargeOf(slot), charges[std::size_t(slot)]);
        EXPECT_EQ(Powerups[std::size_t(slot)]->Charge(), charges[std::size_t(slot)]);
    }
    EXPECT_EQ(Powerups[5]->Ready, 1);
    EXPECT_EQ(Powerups[3]->Ready, 0);
    RemoveSavedProgress();
    // The power-ups are globals, so they are released here instead of being left for the next
    // test.
    for (auto& p : Powerups)
        p.reset();
}

// --- best scores ---

class BestScoresTest : public SaveTest {
  protected:
    void SetUp() override {
        // The base goes first, because it prepares Game. The level count is set after that and
        // before Create, which builds the records for it.
        SaveTest::SetUp();
        Game.MaxLevels = 3;
        TBestLevelScores::Create();
    }
    fs::path file() const { return scratch.path() / "BestLevel.dat"; }
};

TEST_F(BestScoresTest, AFirstRunWritesEmptyRecords) {
    TBestLevelScores::Load();
    // An empty record is 16 bytes: score, name length, time and name length, four bytes for each.
    // Names add their own letters on top.
    EXPECT_EQ(readBytes(file()), std::vector<std::uint8_t>(16 * 3, 0));
}

TEST_F(BestScoresTest, ARecordIsItsScoreNameTimeAndNameAndReadsBack) {
    BestScores[0] = {1200, "Ann", 45000, "Bo"};
    TBestLevelScores::Save();
    const std::vector<std::uint8_t> bytes = readBytes(file());
    // 1200 is 0x04B0 and 45000 is 0xAFC8, both stored with the low byte first. Each name follows
    // its length with no closing zero.
    const std::vector<std::uint8_t> first = {0xB0, 0x04, 0, 0, 3, 0, 0, 0, 'A', 'n', 'n',
                                             0xC8, 0xAF, 0, 0, 2, 0, 0, 0, 'B', 'o'};
    // 21 bytes for the filled record and 16 for each of the two empty ones, 53 in all.
    ASSERT_EQ(bytes.size(), first.size() + 32);
    EXPECT_TRUE(std::equal(first.begin(), first.end(), bytes.begin()));

    // Empties the records in memory so that the values checked below come from the file.
    TBestLevelScores::Create();
    TBestLevelScores::Load();
    EXPECT_EQ(BestScores[0].Score, 1200);
    EXPECT_EQ(BestScores[0].ScoreName, "Ann");
    EXPECT_EQ(BestScores[0].TimeTaken, 45000);
    EXPECT_EQ(BestScores[0].TimeName, "Bo");
    EXPECT_TRUE(flowtest::ErrorLog(scratch.path()).empty());
}

TEST_F(BestScoresTest, AFileOfAnotherLevelCountKeepsWhatFitsAndIsRewritten) {
    // One file with a record too few and one with a record too many for the three levels of the
    // game.
    for (const int stored : {2, 4}) {
        SCOPED_TRACE(stored);
        Game.MaxLevels = stored;
        TBestLevelScores::Create();
        for (int i = 0; i < stored; ++i)
            BestScores[std::size_t(i)] = {100 * (i + 1), "P", 1000, "Q"};
        TBestLevelScores::Save();

        Game.MaxLevels = 3;
        TBestLevelScores::Create();
        EXPECT_NO_THROW(TBestLevelScores::Load());
        EXPECT_EQ(BestScores[0].Score, 100);
        EXPECT_EQ(BestScores[1].Score, 200);
        EXPECT_EQ(BestScores[2].Score, stored > 2 ? 300 : 0);
        // A fourth record in the file has no level to belong to, so it must not be loaded.
        EXPECT_EQ(BestScores[3].Score, 0);
        EXPECT_NE(flowtest::ErrorLog(scratch.path()).find("records for 3 levels"), std::string::npos);
        EXPECT_TRUE(fs::exists(file().string() + ".damaged")) << "the whole file is kept";
        fs::remove(file().string() + ".damaged");
        TBestLevelScores::Save();
        TBestLevelScores::Create();
        TBestLevelScores::Load();
        // Three records, the filled ones with their one-letter names.
        EXPECT_EQ(fs::file_size(file()), 3u * 16 + 2u * std::size_t(std::min(stored, 3)));
        fs::remove(scratch.path() / "ErrorLog.txt");
    }
}

TEST_F(BestScoresTest, ADamagedNameLengthKeepsTheRecordsBeforeIt) {
    BestScores[0] = {10, "A", 20, "B"};
    BestScores[1] = {30, "C", 40, "D"};
    TBestLevelScores::Save();
    std::vector<std::uint8_t> bytes = readBytes(file());
    // The first record is 16 bytes and two letters, so the second begins at 18 and its name length
    // is four bytes further on, behind the score.
    putInt(bytes, 18 + 4, -7); // the second record's first name length
    writeBytes(file(), bytes);
    TBestLevelScores::Create();
    TBestLevelScores::Load();
    EXPECT_EQ(BestScores[0].Score, 10);
    // The score of 30 could still be read, but a record that breaks off in its name is dropped as
    // a whole.
    EXPECT_EQ(BestScores[1].Score, 0);
    EXPECT_NE(flowtest::ErrorLog(scratch.path()).find("damaged"), std::string::npos);
    EXPECT_EQ(readBytes(file().string() + ".damaged"), bytes);
}

TEST_F(BestScoresTest, AnUnreadableFileIsKeptAsideAndWrittenAnew) {
    fs::create_directory(file());
    // A folder in the file's place is moved aside like a damaged file, and empty records are
    // written under the name.
    TBestLevelScores::Load();
    EXPECT_TRUE(fs::is_directory(file().string() + ".damaged"));
    EXPECT_EQ(fs::file_size(file()), 16u * 3);
    EXPECT_NE(flowtest::ErrorLog(scratch.path()).find("is a folder, not a file"), std::string::npos);
}

// --- the test log ---

TEST_F(SaveTest, TheTestLogIsItsHeaderOnceAndNothingMore) {
    StartTestLog();
    // A player is created on purpose, an event that has a row of its own, to show that the file
    // still ends after its header.
    CreateProfile("Anna");
    const fs::path path = scratch.path() / "Test Log.csv";
    const std::vector<std::uint8_t> bytes = readBytes(path);
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_EQ(text, std::string(TFNLogFile::Header) + "\r\n");
    // 29 commas separate 30 columns.
    EXPECT_EQ(std::count(text.begin(), text.end(), ','), 29);

    // An existing log is left as it is: creating the log object neither empties it nor puts a
    // second header in.
    writeBytes(path, {'o', 'l', 'd'});
    LogFile = TFNLogFile::Create();
    EXPECT_EQ(readBytes(path), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
}

// The rows are built as the header lays them out, whatever the action: 30 columns, each
// value under its caption. (The game writes none of them: rows are switched off.)
TEST(TestLogRow, EveryActionsRowFillsTheHeadersColumns) {
    TFNLogFile log;
    TProfile cy;
    cy.Name = "Cy";
    TLogRowFacts facts;
    // The comma inside makes this two columns, which puts the version in column 2 and the action's
    // number in column 4.
    facts.DateTime = "16 Dec 2026,17:00:00";
    facts.Version = "V1.0";
    facts.Profile = "Ada";
    facts.TotalCash = 4321;
    facts.MusicVolume = 80;
    facts.SoundVolume = 90;
    facts.Particles = 70;
    facts.FullScreen = 1;
    // These 16 values fill columns 8 to 23 in order, from the level number 12 to the final 1 under
    // Match5s.
    facts.Level = {12, "Fever Pitch", 180, 95, 85, 12000, 300, 7, 2, 5, 10, 10, 20, 18, 3, 1};
    const auto columns = flowtest::CsvFields;
    // The row for the loaded game fixes the start time, so it has to be built first. The exit at
    // 62,600 then counts 61.6 seconds, which is written as 62.
    facts.ClockMs = 1000;
    EXPECT_EQ(log.BuildRow(TLogAction::GameLoaded, "", nullptr, facts),
              "16 Dec 2026,17:00:00,\"V1.0\",\"Ada\",1,\"Game Loaded\",\"\"");
    facts.ClockMs = 62600;
    EXPECT_EQ(columns(log.BuildRow(TLogAction::GameExited, "", nullptr, facts)).back(), "62")
        << "seconds since the game loaded";
    for (const int number : {3, 4, 5, 6, 7, 8, 11, 12, 13, 14, 15}) {
        SCOPED_TRACE(number);
        const TLogAction action = TLogAction(number);
        const std::vector<std::string> row = columns(log.BuildRow(action, "Bo", &cy, facts));
        EXPECT_EQ(row[4], std::to_string(number));
        EXPECT_EQ(row[5], "\"" + TFNLogFile::ActionName(action) + "\"");
        ASSERT_GE(row.size(), 25u);
        EXPECT_EQ(row[24], "4321") << "Total Cash";
        if (number == 3 || number == 5 || number == 6) {
            EXPECT_EQ(row[6], "\"Cy\"") << "the event's player";
        }
        // The deleted player's name is taken from the text argument and not from the profile, so
        // it reads Bo here and not Cy.
        if (number == 4) {
            EXPECT_EQ(row[6], "\"Bo\"") << "the deleted player's name";
        }
        if (number == 7) {
            ASSERT_EQ(row.size(), 30u);
            EXPECT_EQ(row[26], "80");
            EXPECT_EQ(row[29], "1");
        }
        if (number == 8) {
            EXPECT_EQ(row[25], "\"Bo\"") << "Powerups Purchased";
        }
        if (number >= 11 && number <= 14) {
            EXPECT_EQ(row[8], "12");
            EXPECT_EQ(row[9], "\"Fever Pitch\"");
            EXPECT_EQ(row[23], "1") << "Match5s";
        }
    }
}

TEST(TestLogRow, FieldsAreJoinedByCommasWithQuotedTexts) {
    TLogFile log;
    // On an empty line this adds nothing, not even the quotes, and so the next field starts
    // without a comma. Later in a line it adds a comma and an empty pair of quotes.
    log.AddNullString();
    EXPECT_EQ(log.line, "");
    log.AddString("say \"hi\"");
    EXPECT_EQ(log.line, "\"say \"hi\"\"");
    log.AddInt(-4);
    // AddNull leaves an empty column, which is a comma and nothing else. With the two from
    // AddNulls and the one before the last empty text, that makes four commas after -4.
    log.AddNull();
    log.AddNulls(2);
    log.AddNullString();
    EXPECT_EQ(log.line, "\"say \"hi\"\",-4,,,,\"\"");
    log.ClearLine();
    log.AddInt(7);
    EXPECT_EQ(log.line, "7");
    const std::string when = TLogFile::GetDateTime();
    // Date and time are two columns of a row, so the text brings its own comma.
    EXPECT_EQ(std::count(when.begin(), when.end(), ','), 1);
}

// --- money text ---

TEST(MoneyText, TheSymbolStandsWhereTheRegionWritesIt) {
    struct Case {
        int region, subRegion;
        const char* text;
    };
    // In region 1 the place depends on the sub-region: the euro sign follows the number for 2 and
    // 3 and stands before it for 0. Regions without a symbol, here 5 and -1, leave the number as
    // it was.
    const Case cases[] = {
        {0, 0, "$12500"},      {1, 2, "12500\u20AC"}, {1, 3, "12500\u20AC"}, {1, 0, "\u20AC12500"},
        {2, 0, "\u00A512500"}, {2, 2, "\u00A512500"}, {5, 0, "12500"},       {-1, 0, "12500"},
    };
    for (const Case& c : cases) {
        Game.Region = c.region;
        Game.SubRegion = c.subRegion;
        EXPECT_EQ(FormatMoney("12500"), c.text) << c.region << "/" << c.subRegion;
    }
    // Region and SubRegion belong to the global Game, so they are set back for the tests that
    // follow.
    Game.Region = 0;
    Game.SubRegion = 0;
}

TEST(PlayModeChoice, TheTwoCallbacksSetTheModeOfANewPlayer) {
    // The timed mode comes second, which leaves PlayMode at 1, the value the fixtures also
    // restore.
    ChooseRelaxedMode();
    EXPECT_EQ(PlayMode, 0);
    ChooseTimedMode();
    EXPECT_EQ(PlayMode, 1);
}

} // namespace
