// Reports: the log's format, the two box modes, the message box and the checked loaders.
#include "SpineFixture.h"

#include <regex>

#include "app/ErrorReport.h"

#include "app/Input.h"
#include "app/Utility.h"
#include "platform/Files.h"
#include <sys/stat.h>

namespace {

std::string readAll(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!plat::readFileBytes(path, bytes, error)) return "";
    return std::string(bytes.begin(), bytes.end());
}

class ReportTest : public SpineTest {
  protected:
    void SetUp() override {
        SpineTest::SetUp();
        std::string error;
        ASSERT_TRUE(hb->window().open(plat::WindowConfig{}, error));
        // Every `pressOnPass`-th pass of a box presses a key; a box that never closes fails.
        MessageBoxPassHook = [this] {
            if (++passes % pressOnPass == 0) key(32);
            if (passes > 1000) throw ProcessExit{-99};
        };
    }
    std::string log() { return readAll(tempDir + "/ErrorLog.txt"); }
    int passes = 0;
    int pressOnPass = 1;
};

TEST_F(ReportTest, FatalReportLogsDateTimeAndMessageThenEndsWithCodeOne) {
    try {
        ReportError("Error loading bitmap Data/graphics/x.png", 1);
        FAIL() << "a fatal report must end the process";
    } catch (const ProcessExit& e) {
        EXPECT_EQ(e.code, 1);
    }
    static const std::regex format("Date: \\d\\d [A-Z][a-z]{2} \\d{4}\r\n"
                                   "Time: \\d\\d:\\d\\d:\\d\\d\r\n"
                                   "Error loading bitmap Data/graphics/x.png\r\n");
    EXPECT_TRUE(std::regex_match(log(), format)) << log();
    EXPECT_FALSE(plat::fileExists(tempDir + "/GoodExit.dat"));
}

TEST_F(ReportTest, TheLogKeepsEveryReportOfARunAndOfEarlierOnes) {
    std::string error;
    ASSERT_TRUE(plat::writeFileAtomic(tempDir + "/ErrorLog.txt",
                                      std::string("Date: 01 Jan 2026\r\nTime: "
                                                  "10:00:00\r\nlast run\r\n"),
                                      error));
    EXPECT_EQ(ReportError("first", 0), 0);
    EXPECT_EQ(ReportError("second", 0), 0);
    static const std::regex format(
        "Date: 01 Jan 2026\r\nTime: 10:00:00\r\nlast run\r\n"
        "Date: \\d\\d [A-Z][a-z]{2} \\d{4}\r\nTime: \\d\\d:\\d\\d:\\d\\d\r\nfirst\r\n"
        "Date: \\d\\d [A-Z][a-z]{2} \\d{4}\r\nTime: \\d\\d:\\d\\d:\\d\\d\r\nsecond\r\n");
    EXPECT_TRUE(std::regex_match(log(), format)) << log();
    EXPECT_EQ(PolledInputActive, 0) << "framework input is back";
}

// A log far past its bound is read only as far back as can stay: what is left starts at a
// whole entry and ends with the new one.
TEST_F(ReportTest, ALongLogIsTrimmedFromItsEndWithoutReadingItWhole) {
    const auto entry = [](int n) { return "Date: d\r\nTime: t\r\nreport " + std::to_string(n) + "\r\n"; };
    std::string big;
    for (int n = 0; big.size() < 3 * ErrorLogLimit; ++n)
        big += entry(n);
    const std::string oneLong = "Date: d\r\nTime: t\r\n" + std::string(2 * ErrorLogLimit, 'x') + "\r\n";
    for (const std::string& before : {big, oneLong}) {
        std::string error;
        ASSERT_TRUE(plat::writeFileAtomic(tempDir + "/ErrorLog.txt", before, error));
        EXPECT_EQ(ReportError("newest", 0), 0);
        const std::string after = log();
        EXPECT_LE(after.size(), ErrorLogLimit);
        EXPECT_EQ(after.rfind("Date: ", 0), 0u) << after.substr(0, 40);
        EXPECT_EQ(after.substr(after.size() - 8), "newest\r\n");
        const std::string kept = after.substr(0, after.rfind("Date: "));
        if (before == big) {
            EXPECT_GT(kept.size(), ErrorLogLimit / 2);
            EXPECT_EQ(big.substr(big.size() - kept.size()), kept)
                << "the newest whole entries before it stay";
        } else {
            EXPECT_EQ(kept, "") << "an entry longer than the bound on its own goes";
        }
    }
}

TEST(ErrorLogBound, TheOldestWholeEntriesGoOnceTheLogPassesItsBound) {
    const auto entry = [](int n) { return "Date: d\r\nTime: t\r\nreport " + std::to_string(n) + "\r\n"; };
    const std::size_t one = entry(10).size();
    std::string log;
    for (int n = 10; n < 20; ++n)
        log = AppendErrorLogEntry(log, entry(n), 4 * one);
    EXPECT_EQ(log, entry(16) + entry(17) + entry(18) + entry(19));
    // A log cut inside a line gets its line end; an entry longer than the bound stays alone.
    EXPECT_EQ(AppendErrorLogEntry("Date: x\r\ncut", entry(10), 1000), "Date: x\r\ncut\r\n" + entry(10));
    EXPECT_EQ(AppendErrorLogEntry(entry(10), entry(11), 5), entry(11));
}

// A save that fails never ends the game: the box names the file and the system's reason
// the first time, the log gets every failure, and a save that works again re-arms the box.
TEST_F(ReportTest, AFailedSaveIsShownOnceUntilASaveOfItWorks) {
    const std::string path = tempDir + "/no such folder/profile.dat";
    for (int i = 0; i < 2; ++i)
        EXPECT_FALSE(WritePlayerFile(path, std::string("x")));
    EXPECT_EQ(passes, 1) << "one box for two failures";
    const std::string text = log();
    EXPECT_EQ(text.find("Could not save " + path + ": "), text.find("Could not save ")) << text;
    EXPECT_NE(text.find(": No such file or directory. The file is kept as it was"), std::string::npos)
        << text;
    EXPECT_NE(text.find("kept as it was", text.find("kept as it was") + 1), std::string::npos)
        << "both logged";
    SaveWorked(path);
    EXPECT_FALSE(WritePlayerFile(path, std::string("x")));
    EXPECT_EQ(passes, 2);
}

// Before the game's own box exists a fatal report still fails like every fatal one (exit
// code 1, the log once its folder is known); one that is not fatal waits for the box.
TEST_F(ReportTest, ReportBeforeTheBoxExistsEndsWithCodeOneAndLogs) {
    ErrorBoxEnabled = 0;
    const std::string message = "Error loading sample Data/sounds/buttonclick.wav";
    try {
        ReportError(message, 1);
        FAIL() << "the notice box path ends the process";
    } catch (const ProcessExit& e) {
        EXPECT_EQ(e.code, 1);
    }
    EXPECT_NE(log().find("\r\n" + message + "\r\n"), std::string::npos) << log();
    EXPECT_EQ(ReportError("kept aside", 0), 0);
    EXPECT_NE(log().find("\r\nkept aside\r\n"), std::string::npos) << log();
    EXPECT_EQ(passes, 0) << "the game's own box was not shown";
    ErrorBoxEnabled = 1;
    ShowWaitingReports();
    EXPECT_EQ(passes, 1) << "shown once the box exists";
    ShowWaitingReports();
    EXPECT_EQ(passes, 1) << "and only once";
    ErrorBoxEnabled = 0;

    // With no folder for the log yet, nothing is written anywhere.
    const std::string before = log(), workingBefore = readAll("ErrorLog.txt");
    SetErrorLogFolder("");
    EXPECT_THROW(ReportError("Cannot create shared data folder /x", 1), ProcessExit);
    SetErrorLogFolder(tempDir + "/");
    EXPECT_EQ(log(), before);
    EXPECT_EQ(readAll("ErrorLog.txt"), workingBefore) << "nothing in the working folder";
}

TEST_F(ReportTest, BoxIsDrawnCentredWithWrappedLinesAndThePrompt) {
    hb->renderer().setRecording(true);
    std::string longLine;
    for (int i = 0; i < 30; ++i)
        longLine += "word" + std::to_string(i) + " ";
    ReportError("first line\r\n\r\n" + longLine, 0);

    std::vector<plat::DrawRecord> texts, rects;
    for (const auto& rec : hb->renderer().records()) {
        if (rec.kind == plat::DrawRecord::Text && rec.state.g == 220) texts.push_back(rec);
        if (rec.kind == plat::DrawRecord::Rect) rects.push_back(rec);
    }
    ASSERT_GE(rects.size(), 2u);
    EXPECT_FLOAT_EQ(rects[0].x, 104); // the shadow
    EXPECT_FLOAT_EQ(rects[1].x, 100);
    EXPECT_FLOAT_EQ(rects[1].y, 250);
    EXPECT_FLOAT_EQ(rects[1].w, 600);
    EXPECT_EQ(rects[1].state.r, 150);

    ASSERT_GE(texts.size(), 4u);
    EXPECT_EQ(texts[0].text, "first line");
    EXPECT_EQ(texts[1].text, "") << "an empty line stays a line";
    EXPECT_FLOAT_EQ(texts[0].y, 260);
    EXPECT_FLOAT_EQ(texts[1].y, 260 + plat::Renderer::textHeight());
    for (std::size_t i = 2; i + 1 < texts.size(); ++i)
        EXPECT_LE(plat::Renderer::textWidth(texts[i].text), 580) << texts[i].text;
    EXPECT_EQ(texts.back().text, "<press any key>");
    EXPECT_EQ(texts.back().state.r, 0);
    EXPECT_FLOAT_EQ(texts.back().y, 250 + 100 - plat::Renderer::textHeight() - 10);
}

TEST_F(ReportTest, KeyHeldBeforeTheBoxDoesNotCloseIt) {
    key(65); // pending before the report: flushed when the box opens
    pressOnPass = 3;
    ReportError("wait", 0);
    EXPECT_EQ(passes, 3);
}

TEST_F(ReportTest, ClickClosesTheBox) {
    MessageBoxPassHook = [this] {
        if (++passes == 2) push(plat::Event::MouseDown, 0, 3, 1, 1);
        if (passes > 1000) throw ProcessExit{-99};
    };
    ReportError("click me", 0);
    EXPECT_EQ(passes, 2);
}

TEST_F(ReportTest, CheckedLoadersNameThePath) {
    struct Case {
        std::function<void()> load;
        std::string message;
    };
    const std::string p = tempDir + "/missing.file";
    const Case cases[] = {
        {[&] { LoadImageChecked(p, -1); }, "Error loading bitmap " + p},
        {[&] { LoadAnimImageChecked(p, 8, 8, 0, 2, -1); }, "Error loading anim bitmap " + p},
        {[&] { ReadFileChecked(p); }, "Error loading file " + p},
        {[&] { LoadSoundChecked(p, 0); }, "Error loading sample " + p},
    };
    // The game's own message, then the reason.
    for (const Case& c : cases) {
        EXPECT_THROW(c.load(), ProcessExit) << c.message;
        EXPECT_NE(log().find(c.message + ": No such file or directory\r\n"), std::string::npos) << log();
    }
    // Something in place of a file that is not one is refused at once, never waited on.
    ASSERT_EQ(::mkfifo((tempDir + "/fifo.png").c_str(), 0600), 0);
    EXPECT_THROW(LoadImageChecked(tempDir + "/fifo.png", -1), ProcessExit);
    EXPECT_NE(log().find("Error loading bitmap " + tempDir + "/fifo.png: is not a regular file"),
              std::string::npos)
        << log();
    EXPECT_THROW(ReadFileChecked(tempDir + "/fifo.png"), ProcessExit);
    std::string fifoError;
    std::vector<std::uint8_t> none;
    EXPECT_FALSE(plat::readFileBytes(tempDir + "/fifo.png", none, fifoError));
    EXPECT_NE(fifoError.find("is not a regular file"), std::string::npos) << fifoError;
    std::string error;
    ASSERT_TRUE(plat::writeFileAtomic(tempDir + "/present.txt", std::string("abc"), error));
    EXPECT_EQ(ReadFileChecked(tempDir + "/present.txt").readByte(), 'a');
}

TEST_F(ReportTest, SectionHeaderIgnoresLetterCaseButNotBlanks) {
    EXPECT_NO_THROW(CheckSectionHeader("TEXT", "[text]"));
    EXPECT_NO_THROW(CheckSectionHeader("TEXT", "[TeXt]"));
    EXPECT_THROW(CheckSectionHeader("TEXT", " [TEXT]"), ProcessExit);
    EXPECT_NE(log().find("[TEXT] header not found"), std::string::npos);
}

} // namespace
