// The framework's high-score table and the list of named values.
#include "TextTestUtil.h"
#include "app/HighScoreList.h"
#include "app/ValueList.h"

using texttest::readFile;
using texttest::TempDir;
using texttest::writeFile;

// The "stale" entry shows that Load replaces the list instead of adding to it. The second list
// must find the written file, which is checked first because a missing one would give the same
// defaults and hide a failed save.
TEST(HighScoreList, AMissingFileGivesTheTenDefaultEntriesAndWritesThem) {
    TempDir dir;
    THighScoreList list;
    list.Create(dir / "scores", 12);
    EXPECT_EQ(list.filepath, dir / "scores.dat");
    EXPECT_EQ(list.MaxNameLength, 12);
    list.Add("stale", 1, 1);
    list.Load();
    ASSERT_EQ(list.Count(), 10u);
    EXPECT_EQ(list.Entries[0].score, 10000);
    EXPECT_EQ(list.Entries[0].level, 10);
    EXPECT_EQ(list.Entries[9].score, 1000);
    EXPECT_EQ(list.Entries[9].level, 1);
    ASSERT_TRUE(texttest::exists(dir / "scores.dat"));
    THighScoreList again;
    again.Create(dir / "scores", 10);
    again.Add("stale", 1, 1);
    again.Load();
    ASSERT_EQ(again.Count(), 10u);
    for (std::size_t i = 0; i < 10; ++i)
        EXPECT_EQ(again.Entries[i].name, list.Entries[i].name);
}

// A tie ranks the newcomer higher: 300 stops at the old 300 in slot 2 and pushes it to slot 3. A
// score below all others goes to the end, and one above all goes to the front.
TEST(HighScoreList, InsertGoesBeforeTheFirstScoreNotGreater) {
    THighScoreList list;
    for (int s : {500, 400, 300, 200})
        list.Add("old", s, 1);
    list.Insert("new", 300, 2);
    ASSERT_EQ(list.Count(), 5u);
    EXPECT_EQ(list.Entries[2].name, "new");
    EXPECT_EQ(list.Entries[3].name, "old");
    list.Insert("low", 1, 1);
    EXPECT_EQ(list.Entries.back().name, "low");
    list.Insert("top", 900, 1);
    EXPECT_EQ(list.Entries.front().name, "top");
}

TEST(HighScoreList, TheFileHoldsMovedNameBytesAndLittleEndianNumbers) {
    THighScoreList list;
    list.Add("Ab", 258, -1);
    const std::vector<unsigned char> bytes = list.Encode();
    // Each name byte is stored 19 lower and the name ends with a 0. Score and level follow as four
    // bytes each, lowest first: 258 is 2, 1, 0, 0 and -1 is four times 0xFF. There is no entry
    // count, so Decode reads entries until the bytes run out.
    const std::vector<unsigned char> expected = {'A' - 19, 'b' - 19, 0, 2, 1, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(bytes, expected);
    THighScoreList back;
    back.Decode(bytes);
    ASSERT_EQ(back.Count(), 1u);
    EXPECT_EQ(back.Entries[0].name, "Ab");
    EXPECT_EQ(back.Entries[0].score, 258);
    EXPECT_EQ(back.Entries[0].level, -1);
}

TEST(HighScoreList, AFileEndingInsideAnEntryKeepsWhatWasRead) {
    THighScoreList list;
    list.Add("Ann", 7, 3);
    list.Add("Bo", 5, 2);
    std::vector<unsigned char> bytes = list.Encode();
    // "Ann" takes 12 bytes and "Bo" 11, so 17 of 23 remain. The level is cut off entirely and
    // reads as 0.
    bytes.resize(bytes.size() - 6); // "Bo", its 0 and two bytes of the score
    THighScoreList back;
    back.Decode(bytes);
    ASSERT_EQ(back.Count(), 2u);
    EXPECT_EQ(back.Entries[1].name, "Bo");
    EXPECT_EQ(back.Entries[1].level, 0);
    // Leaves 13 bytes, the whole first entry and the "B". Decoding into the same list again still
    // gives two entries, so Decode clears the list first.
    bytes.resize(bytes.size() - 4); // now ends inside the name
    back.Decode(bytes);
    ASSERT_EQ(back.Count(), 2u);
    EXPECT_EQ(back.Entries[1].name, "B");
    EXPECT_EQ(back.Entries[1].score, 0);
}

TEST(HighScoreList, ZeroFillsEmptyEntriesAndSaves) {
    TempDir dir;
    THighScoreList list;
    list.Create(dir / "hs", 10);
    // Zero writes the file itself; no Save call follows before the other list loads it.
    list.Zero(3);
    THighScoreList back;
    back.Create(dir / "hs", 10);
    back.Load();
    ASSERT_EQ(back.Count(), 3u);
    EXPECT_EQ(back.Entries[2].name, "Empty");
    EXPECT_EQ(back.Entries[2].score, 0);
}

TEST(HighScoreList, AFailedSaveIsReportedAndThePlayGoesOn) {
    TempDir dir;
    texttest::ReportGuard guard(dir.folder());
    THighScoreList list;
    list.Create(dir / "no folder/hs", 10);
    EXPECT_NO_THROW(list.Save());
    EXPECT_NE(readFile(dir / "ErrorLog.txt").find("Could not save " + dir / "no folder/hs.dat"),
              std::string::npos);
}

// The name is everything before the first "=", blanks included, so "  spaced " must be asked for
// with its blanks. The value goes through the lenient reading: " 5" gives 5, while "abc" and "x=1"
// do not start with a number and give 0. An index outside 0 to 5 gives a null pointer.
TEST(ValueList, ReadsNameValueLines) {
    TempDir dir;
    writeFile(dir / "values.txt", "speed=12\r\n  spaced = 5\nnegative=-3\nnoequals\nword=abc\nname=x=1\n");
    auto list = TValueList::Create(dir / "values.txt");
    ASSERT_EQ(list->Count(), 6u);
    EXPECT_EQ(list->GetValueByName("speed")->value, 12);
    EXPECT_EQ(list->GetValueByName("  spaced ")->value, 5);
    EXPECT_EQ(list->GetValueByName("negative")->value, -3);
    EXPECT_EQ(list->GetValueByName("noequals")->value, 0) << "the whole line is the name";
    EXPECT_EQ(list->GetValueByName("word")->value, 0);
    EXPECT_EQ(list->GetValueByName("name")->value, 0);
    EXPECT_EQ(list->GetValueByName("SPEED"), nullptr) << "case counts";
    EXPECT_EQ(list->GetValueByIndex(2)->name, "negative");
    EXPECT_EQ(list->GetValueByIndex(6), nullptr);
    EXPECT_EQ(list->GetValueByIndex(-1), nullptr);
    EXPECT_EQ(list->GetValueByIndex(0)->Text(), "speed=12");
}

TEST(ValueList, AMissingFileIsAFatalReport) {
    TempDir dir;
    // With the guard in place a fatal report throws, so the test can catch it and the program goes
    // on.
    texttest::ReportGuard guard(dir.folder());
    EXPECT_THROW(TValueList::Create(dir / "none.txt"), texttest::FatalReport);
}
