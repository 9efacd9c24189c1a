// Reports: the log's format, the two box modes, the message box and the checked loaders.
#include "SpineFixture.h"

#include <regex>

#include "app/ErrorReport.h"

#include "app/Input.h"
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

TEST_F(ReportTest, NonFatalReportReturnsAndTheLogKeepsOnlyTheLast) {
    EXPECT_EQ(ReportError("first", 0), 0);
    EXPECT_EQ(ReportError("second", 0), 0);
    EXPECT_EQ(log().find("first"), std::string::npos);
    EXPECT_NE(log().find("second\r\n"), std::string::npos);
    EXPECT_EQ(PolledInputActive, 0) << "framework input is back";
}

// Before the game's own box exists (e.g. a sound loaded during the start-up) a report
// still fails like every fatal one: exit code 1, and the log once its folder is known.
TEST_F(ReportTest, ReportBeforeTheBoxExistsEndsWithCodeOneAndLogs) {
    ErrorBoxEnabled = 0;
    for (int fatal : {0, 1}) {
        const std::string message =
            "Error loading sample Data/sounds/buttonclick.wav " + std::to_string(fatal);
        try {
            ReportError(message, fatal);
            FAIL() << "the notice box path always ends the process";
        } catch (const ProcessExit& e) {
            EXPECT_EQ(e.code, 1);
        }
        EXPECT_NE(log().find("\r\n" + message + "\r\n"), std::string::npos) << log();
    }
    EXPECT_EQ(passes, 0) << "the game's own box was not shown";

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
