// The built data folder against the manifest, and the manifest check itself on small
// folders made for the purpose.
#include "Manifest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "support/DataFolders.h"
#include "support/ScratchDir.h"

namespace fs = std::filesystem;
using fndata::checkFolder;
using fndata::Manifest;
using fndata::readList;

namespace {

// Each item goes on its own indented line behind a newline, so the list can follow a message
// directly; an empty list gives an empty string.
std::string join(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& x : v)
        s += "\n  " + x;
    return s;
}

// A scratch folder with a list file and a data folder.
class ManifestFixture : public ::testing::Test {
  protected:
    testsupport::TScratchDir scratch;
    // Initialised from scratch, so it has to stay declared after it.
    const fs::path& root = scratch.path();
    void SetUp() override { fs::create_directories(root / "Data"); }
    // Each call overwrites list.txt. The unnamed stream closes at the end of its statement, so the
    // text is written out before readList opens the file.
    Manifest list(const std::string& text) {
        std::ofstream(root / "list.txt") << text;
        Manifest m;
        readList(root / "list.txt", m);
        return m;
    }
    void file(const std::string& rel, const std::string& bytes = "x") {
        fs::path p = root / "Data" / rel;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
    }
    // A PNG header is all the sheet check reads.
    void png(const std::string& rel, int w, int h) {
        std::string b = "\x89PNG\r\n\x1a\n";
        // The explicit length is needed because the text starts with zero bytes, and a conversion
        // from a plain literal would stop at the first one.
        b += std::string("\0\0\0\x0dIHDR", 8);
        // Width, then height, highest byte first as pngSize reads them: 432 becomes 0, 0, 1, 176.
        for (int v : {w, h})
            for (int s = 24; s >= 0; s -= 8)
                b += char((v >> s) & 0xff);
        b += std::string(8, '\0');
        file(rel, b);
    }
};

TEST_F(ManifestFixture, NamesMissingAndUnlistedFiles) {
    Manifest m = list("a/one.txt | text | - | ready\n"
                      "a/two.txt | text | - | ready\n"
                      "a/later.wav | sound | - | pending\n");
    ASSERT_TRUE(m.errors.empty()) << join(m.errors);
    file("a/one.txt");
    file("a/stray.txt");
    auto r = checkFolder(m, root / "Data");
    EXPECT_EQ(r.missing, std::vector<std::string>{"a/two.txt"});
    EXPECT_EQ(r.unlisted, std::vector<std::string>{"a/stray.txt"});
    // An absent pending entry is only counted; the exact comparison of missing above shows that it
    // is not named there.
    EXPECT_EQ(r.pendingMissing, 1);
    EXPECT_TRUE(r.problems.empty()) << join(r.problems);
}

TEST_F(ManifestFixture, ComparesWithoutCaseAndWantsOneSpellingPerFolder) {
    Manifest m = list("Office/Bill.png | picture | single | ready\n"
                      "office/line.png | picture | single | ready\n");
    file("office/bill.png");
    file("office/LINE.png");
    auto r = checkFolder(m, root / "Data");
    EXPECT_TRUE(r.missing.empty()) << join(r.missing);
    EXPECT_TRUE(r.unlisted.empty()) << join(r.unlisted);
    // The letter case of the files themselves raises nothing. The one problem is office in the
    // second entry against Office in the first.
    ASSERT_EQ(r.problems.size(), 1u) << join(r.problems);
    EXPECT_NE(r.problems[0].find("folder spelled office"), std::string::npos) << r.problems[0];
}

TEST_F(ManifestFixture, FindsFoldersThatDifferOnlyByCaseAndDuplicateEntries) {
    Manifest m = list("x/a.txt | text | - | ready\n"
                      "X/A.TXT | text | - | ready\n");
    file("x/a.txt");
    // x and X must become two folders here, so the test needs a file system that tells letter case
    // apart.
    file("X/b.txt");
    auto r = checkFolder(m, root / "Data");
    std::string all = join(r.problems);
    // Searches the joined text instead of counting problems, because the same setup also reports
    // the folder spellings x and X from the list.
    EXPECT_NE(all.find("listed twice"), std::string::npos) << all;
    EXPECT_NE(all.find("folders differ only by case"), std::string::npos) << all;
}

TEST_F(ManifestFixture, ChecksThatASheetHoldsItsFrames) {
    Manifest m = list("s/ok.png | picture | strip 48x48x27 | ready\n"
                      "s/short.png | picture | strip 48x48x8 | ready\n"
                      "s/ragged.png | picture | strip 48x48x2 | ready\n");
    // Nine columns by three rows hold exactly 27 frames. The short sheet has 7 cells for 8 frames,
    // and the ragged one is 100 wide, which leaves 4 pixels over after two frames of 48.
    png("s/ok.png", 48 * 9, 48 * 3);
    png("s/short.png", 48 * 7, 48);
    png("s/ragged.png", 100, 48);
    auto r = checkFolder(m, root / "Data");
    std::string all = join(r.problems);
    EXPECT_EQ(r.problems.size(), 2u) << all;
    EXPECT_EQ(all.find("ok.png"), std::string::npos) << all;
}

TEST_F(ManifestFixture, RejectsMalformedLines) {
    struct Case {
        const char* line;
        const char* why;
    };
    // Each line breaks a single rule, so a count of exactly one error also shows that no other
    // check fires on it.
    const Case cases[] = {
        {"a.txt | text | -", "too few fields"},
        {"a.txt | novel | - | ready", "unknown kind"},
        {"a.txt | text | - | done", "bad state"},
        {"a.png | picture | strip 48x48 | ready", "strip without count"},
        {"a.png | picture | - | ready", "picture without layout"},
        {"/abs.txt | text | - | ready", "absolute path"},
        {"../up.txt | text | - | ready", "path leaves Data/"},
    };
    for (const Case& c : cases) {
        Manifest m = list(std::string(c.line) + "\n");
        EXPECT_EQ(m.errors.size(), 1u) << c.why << ": " << c.line;
    }
    // The comment and the blank line are skipped, the extra | belongs to the note, and the space
    // inside the path survives the trimming.
    Manifest ok = list("# comment\n\nsound/a b.wav | sound | - | pending | note with | bar\n");
    EXPECT_TRUE(ok.errors.empty()) << join(ok.errors);
    ASSERT_EQ(ok.entries.size(), 1u);
    EXPECT_EQ(ok.entries[0].path, "sound/a b.wav");
}

// The real manifest and the folder the build made.
TEST(DataManifest, BuiltFolderHoldsExactlyWhatTheManifestNames) {
    Manifest m = fndata::readManifest(testsupport::SourceDir() / "data" / "manifest");
    ASSERT_TRUE(m.errors.empty()) << join(m.errors);
    ASSERT_FALSE(m.entries.empty());
    fs::path data = testsupport::BuildDir() / "Data";
    // checkFolder accepts an absent folder and would list each ready entry as missing; stopping
    // here gives one clear message instead.
    ASSERT_TRUE(fs::is_directory(data)) << data << " is missing; build the target data first";
    auto r = checkFolder(m, data);
    EXPECT_TRUE(r.missing.empty()) << "listed but not built:" << join(r.missing);
    EXPECT_TRUE(r.unlisted.empty()) << "built but not listed:" << join(r.unlisted);
    EXPECT_TRUE(r.problems.empty()) << join(r.problems);
    // A built file still marked pending is no failure, only a printed hint.
    if (!r.pendingFound.empty())
        std::printf("%zu pending entries are already built and may be marked ready\n", r.pendingFound.size());
}

// Needs only the lists, not a built folder. Entries of kind picture, sound, speech and music may
// still be pending.
TEST(DataManifest, TextFontAndLevelEntriesAreNoLongerPending) {
    Manifest m = fndata::readManifest(testsupport::SourceDir() / "data" / "manifest");
    std::vector<std::string> pending;
    for (const auto& e : m.entries)
        if (e.pending && (e.kind == "text" || e.kind == "level" || e.kind == "font" || e.kind == "doc"))
            pending.push_back(e.path);
    EXPECT_TRUE(pending.empty()) << join(pending);
}

} // namespace
