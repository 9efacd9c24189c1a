// The framework's free functions, one table of cases each.
#include <gtest/gtest.h>

#include "app/Framework.h"
#include "app/Utility.h"

namespace {

// Halves go towards positive infinity, not away from zero: 2.5 becomes 3 but -2.5 becomes -2.
TEST(UtilityTest, RoundToIntRoundsHalvesUp) {
    EXPECT_EQ(RoundToInt(2.5f), 3);
    EXPECT_EQ(RoundToInt(2.49f), 2);
    EXPECT_EQ(RoundToInt(-2.5f), -2);
    EXPECT_EQ(RoundToInt(-2.51f), -3);
}

// Zero gives 1, and an exact power comes back unchanged: 64 stays 64 while 65 goes to 128. Both
// functions must agree on each case.
TEST(UtilityTest, PowersOfTwo) {
    const int in[] = {0, 1, 2, 3, 64, 65, 256, 300};
    const int out[] = {1, 1, 2, 4, 64, 128, 256, 512};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(PowerOfTwoAtLeast(in[i]), out[i]) << in[i];
        EXPECT_EQ(NextPowerOfTwo(in[i]), out[i]) << in[i];
    }
}

TEST(UtilityTest, RandomRangeKeepsToItsBoundsAndFollowsItsSeed) {
    SeedRandomRange(1234);
    std::vector<int> first;
    bool low = false, high = false;
    // With even draws, 5000 tries miss one given bound with a chance of 0.99 to the power 5000,
    // which is next to nothing, so both ends must turn up.
    for (int i = 0; i < 5000; ++i) {
        int v = RandomRange(1, 100);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 100);
        low |= v == 1;
        high |= v == 100;
        if (i < 10) first.push_back(v);
    }
    EXPECT_TRUE(low && high);
    EXPECT_EQ(RandomRange(5, 5), 5);
    // The draws above have moved the sequence on, so it is seeded again directly before the first
    // ten values are compared.
    SeedRandomRange(1234);
    for (int v : first)
        EXPECT_EQ(RandomRange(1, 100), v);
}

TEST(UtilityTest, SplitLinesDropsOnlyTheCrBeforeALineFeed) {
    // The last CR stays because no line feed follows it.
    EXPECT_EQ(SplitLines("a\r\nb\r"), (std::vector<std::string>{"a", "b\r"}));
    // An empty line in the middle is kept, but a closing line feed adds no empty line after it.
    EXPECT_EQ(SplitLines("a\n\nb\n"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_TRUE(SplitLines("").empty());
}

TEST(UtilityTest, SectionLinesStopAtTheNextHeader) {
    const std::vector<std::string> lines = {"[A]", "one", "two", "[B]", "three"};
    // The position starts just past the header and is moved in place to the next header, index 3
    // here, or the section runs to the end of the list.
    int pos = 1;
    EXPECT_EQ(CollectSectionLines(lines, pos), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(pos, 3);
    pos = 4;
    EXPECT_EQ(CollectSectionLines(lines, pos), (std::vector<std::string>{"three"}));
}

TEST(UtilityTest, TextPieces) {
    EXPECT_EQ(LeftOf("key=value=x", "="), "key");
    EXPECT_EQ(RightOf("key=value=x", "="), "value=x");
    EXPECT_EQ(LeftOf("plain", "="), "plain");
    EXPECT_EQ(RightOf("plain", "="), "");
    // TakeField shortens the string it is given; without a separator it hands out the whole rest
    // and leaves the string empty.
    std::string fields = "12,34";
    EXPECT_EQ(TakeField(fields, ","), "12");
    EXPECT_EQ(fields, "34");
    EXPECT_EQ(TakeField(fields, ","), "34");
    EXPECT_EQ(fields, "");
    EXPECT_EQ(GetKeyName("SOUND=1"), "SOUND");
    EXPECT_EQ(GetKeyValue("SOUND=1"), "1");
    EXPECT_EQ(AddTrailingSlash("a"), "a/");
    EXPECT_EQ(AddTrailingSlash("a\\"), "a\\");
    EXPECT_EQ(PadWithZeros("7", 3), "007");
    EXPECT_EQ(PadWithZeros("1234", 3), "1234");
    EXPECT_EQ(PadRight("ab", 5, "."), "ab...");
    EXPECT_EQ(PadLeft("ab", 4, " "), "  ab");
    EXPECT_EQ(QuoteString("x"), "\"x\"");
    // The search heeds case, so "B" at index 1 is passed over.
    EXPECT_EQ(ListIndexOfString({"a", "B", "b"}, "b"), 2);
    EXPECT_EQ(ListIndexOfString({"a"}, "z"), -1);
    EXPECT_EQ(UpperAscii("mixed-Case_9\xe9"), "MIXED-CASE_9\xe9");
}

TEST(UtilityTest, MillisecondsToMinutesAndSeconds) {
    int m = 0, s = 0;
    // 125500 ms are 125.5 seconds: 2 minutes and 5 seconds, with the half second dropped.
    MillisecsToMinSec(125500.0f, m, s);
    EXPECT_EQ(m, 2);
    EXPECT_EQ(s, 5);
    // Below zero both parts carry the sign: -61 seconds are -1 minute and -1 second.
    MillisecsToMinSec(-61000.0f, m, s);
    EXPECT_EQ(m, -1);
    EXPECT_EQ(s, -1);
}

TEST(UtilityTest, AnimationFramesAndEasing) {
    // At the full time 10 * 10 / 10 would give frame 10, one past the last, so the result is held
    // at 9. A last argument of 0 plays the frames backwards.
    EXPECT_EQ(CalcAnimFrame(10, 10, 10, 1), 9);
    EXPECT_EQ(CalcAnimFrame(10, 10, 10, 0), 0);
    EXPECT_EQ(CalcAnimFrame(0, 10, 10, 1), 0);
    EXPECT_EQ(CalcAnimFrame(0, 10, 10, 0), 9);
    EXPECT_EQ(CalcAnimFrame(5, 10, 4, 1), 2);
    EXPECT_NEAR(SineEase(0.0f), 0.0f, 1e-6);
    EXPECT_NEAR(SineEase(0.5f), 0.5f, 1e-6);
    EXPECT_NEAR(SineEase(1.0f), 1.0f, 1e-6);
    EXPECT_FLOAT_EQ(CalcMsPerFrame(200), 5.0f);
    int v = 140;
    ClampPercent(v);
    EXPECT_EQ(v, 100);
    v = -3;
    ClampPercent(v);
    EXPECT_EQ(v, 0);
    EXPECT_FLOAT_EQ(SqrtDiffOfSquares(5, 3), 4.0f);
}

TEST(UtilityTest, RectanglesSharingAnEdgeDoNotOverlap) {
    // The first rectangle covers x 0 to 9 and the second begins at 10, so they only touch.
    EXPECT_FALSE(RectsOverlap(0, 0, 10, 10, 10, 0, 10, 10));
    EXPECT_TRUE(RectsOverlap(0, 0, 10, 10, 9, 9, 10, 10));
    EXPECT_FALSE(RectsOverlap(0, 0, 10, 10, 0, 10, 10, 10));
}

TEST(UtilityTest, ReleaseNameDropsTheDebugEnding) {
    EXPECT_EQ(ReleaseName("/opt/game/ferrownibdebug.exe"), "/opt/game/ferrownib.exe");
    EXPECT_EQ(ReleaseName("/opt/game/ferrownib"), "/opt/game/ferrownib");
    // A "debug" in a folder name must survive; only the ending of the file name counts.
    EXPECT_EQ(ReleaseName("/opt/debug.dir/ferrownib"), "/opt/debug.dir/ferrownib");
}

TEST(UtilityTest, ScreenshotNameCarriesDateAndTime) {
    EXPECT_EQ(ScreenshotName(2026, 3, 7, 9, 5, 2), "2026-03-07 090502 screenshot.png");
}

} // namespace
