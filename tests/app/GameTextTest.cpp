// The text table: entries, keys, lookups and the encodings of "gametext.txt".
#include "app/GameText.h"

#include "TextTestUtil.h"
#include "app/Game.h"
#include "platform/Files.h"

using texttest::TempDir;
using texttest::writeFile;

namespace {

// A failed parse is reported with its reason but does not stop the test; the table is returned in
// any case.
TGameText parsed(const std::string& text) {
    TGameText table;
    TFileError error;
    EXPECT_TRUE(table.Parse(text, error)) << error.Reason;
    return table;
}

using Lines = std::vector<std::string>;

// UTF-16 bytes of an ASCII-or-BMP text given as code points.
std::string utf16(const std::u16string& text, bool bigEndian, bool mark) {
    std::string out;
    // Writes one 16-bit unit in the byte order asked for: the euro sign, 20AC, becomes AC 20 in
    // little-endian and 20 AC in big-endian.
    auto put = [&](char16_t c) {
        unsigned char hi = static_cast<unsigned char>(c >> 8), lo = static_cast<unsigned char>(c & 0xFF);
        out += char(bigEndian ? hi : lo);
        out += char(bigEndian ? lo : hi);
    };
    // The mark goes through the same function as the text, so its bytes show the order: FF FE for
    // little-endian, FE FF for big-endian.
    if (mark) put(0xFEFF);
    for (char16_t c : text)
        put(c);
    return out;
}

} // namespace

TEST(GameText, EntriesAreFoundByKeyInAnyCase) {
    // The header is accepted in any case as well. Lookups ignore the case of the key, but the
    // texts keep theirs.
    TGameText t = parsed("[Text]\nplay button\nPlay\n[TEXT]\nMENU\nOne\nTwo\n");
    EXPECT_EQ(t.Find("PLAY BUTTON"), Lines{"Play"});
    EXPECT_EQ(t.Find("Play Button"), Lines{"Play"});
    // The lines are joined with CR LF, although the file separates them with LF alone.
    EXPECT_EQ(t.FindString("menu"), "One\r\nTwo");
    EXPECT_EQ(t.Count(), 2u);
}

TEST(GameText, KeysAndTextsKeepEveryCharacterOfTheirLines) {
    // Blanks belong to the key, so "KEY " and "KEY" are different entries. A CR is dropped only
    // directly before an LF. Empty lines before the next header are still part of the entry: "a",
    // "" and "" join to "a\r\n\r\n".
    struct Case {
        const char* name;
        const char* file;
        const char* key;
        Lines lines;
        const char* joined;
    } cases[] = {
        {"trailing blank in the key", "[TEXT]\nKEY \nx\n", "KEY ", {"x"}, "x"},
        {"lookup without the blank", "[TEXT]\nKEY \nx\n", "KEY", {}, ""},
        {"key without texts", "[TEXT]\nEMPTY\n[TEXT]\nNEXT\ny\n", "EMPTY", {}, ""},
        {"empty line inside", "[TEXT]\nK\na\n\nb\n", "K", {"a", "", "b"}, "a\r\n\r\nb"},
        {"blank lines before the next header",
         "[TEXT]\nK\na\n\n\n[TEXT]\nL\n",
         "K",
         {"a", "", ""},
         "a\r\n\r\n"},
        {"CR LF line ends", "[TEXT]\r\nK\r\na\r\nb\r\n", "K", {"a", "b"}, "a\r\nb"},
        {"a lone CR stays in its line", "[TEXT]\nK\na\rb\n", "K", {"a\rb"}, "a\rb"},
        {"last line without LF", "[TEXT]\nK\nend", "K", {"end"}, "end"},
        {"later entry replaces earlier", "[TEXT]\nK\nold\n[TEXT]\nk\nnew\n", "K", {"new"}, "new"},
        {"header with nothing after it", "[TEXT]\nK\nv\n[TEXT]\n", "K", {"v"}, "v"},
        {"UTF-8 text", "[TEXT]\nPRICE\n5 €\n", "price", {"5 €"}, "5 €"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TGameText t = parsed(c.file);
        EXPECT_EQ(t.Find(c.key), c.lines);
        EXPECT_EQ(t.FindString(c.key), c.joined);
    }
}

TEST(GameText, EveryLineThatBeginsAnEntryMustBeAHeader) {
    struct Case {
        const char* name;
        const char* file;
        int line;
    } cases[] = {
        {"blank first line", "\n[TEXT]\nK\nv\n", 1},
        {"a text line starting with [", "[TEXT]\nK\nv\n[not a header]\n", 4},
        {"a blank before the header", " [TEXT]\nK\n", 1},
        {"another section name", "[TITLE]\nK\n", 1},
        {"a header cut off", "[TEXT]\nK\nv\n[TE", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TGameText t;
        TFileError error;
        EXPECT_FALSE(t.Parse(c.file, error));
        EXPECT_EQ(error.Reason, "[TEXT] header not found");
        EXPECT_EQ(error.Line, c.line);
    }
}

// Parse accepts an empty text as a table without entries. Refusing it is left to Read with its
// list of needed keys, tested at the end.
TEST(GameText, AnEmptyFileHoldsNoEntries) {
    TGameText t = parsed("");
    EXPECT_EQ(t.Count(), 0u);
    EXPECT_EQ(t.Find("ANY"), Lines{});
}

TEST(GameText, EveryEncodingReadsTheSame) {
    // The same text twice, once as 16-bit units to build the UTF-16 files from and once as UTF-8.
    // Whatever the file's encoding, the lookup must give UTF-8.
    const std::u16string text = u"[TEXT]\r\nCURE\r\nFür Nib: 5 €\r\n";
    const std::string utf8 = "[TEXT]\r\nCURE\r\nFür Nib: 5 €\r\n";
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"UTF-8 with mark", "\xEF\xBB\xBF" + utf8},
        {"UTF-8 without mark", utf8},
        {"UTF-16 little-endian", utf16(text, false, true)},
        {"UTF-16 big-endian", utf16(text, true, true)},
    };
    TempDir dir;
    texttest::ReportGuard guard(dir.folder());
    // Read gets a bare file name below and finds the file through this folder.
    Game.TextPath = dir.folder();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(dir / "gametext.txt", c.bytes);
        TGameText t;
        t.Read("gametext.txt");
        EXPECT_EQ(t.Find("cure"), Lines{"Für Nib: 5 €"});
    }
}

TEST(GameText, AMissingFileOrBadHeaderIsAFatalReport) {
    TempDir dir;
    texttest::ReportGuard guard(dir.folder());
    Game.TextPath = dir.folder();
    // One table serves for both failures: first there is no file at all, then one whose first line
    // is a key instead of a header.
    TGameText t;
    EXPECT_THROW(t.Read("gametext.txt"), texttest::FatalReport);
    // The / binds tighter than the +, so the full path is formed first and then added to the
    // message.
    EXPECT_NE(texttest::readFile(dir / "ErrorLog.txt").find("Error loading file " + dir / "gametext.txt"),
              std::string::npos);
    writeFile(dir / "gametext.txt", "KEY\nvalue\n");
    EXPECT_THROW(t.Read("gametext.txt"), texttest::FatalReport);
    EXPECT_NE(texttest::readFile(dir / "ErrorLog.txt")
                  .find("Text table " + dir / "gametext.txt" + ", line 1: [TEXT] header not found"),
              std::string::npos);
}

// The game's own loading refuses a table that cannot carry the screens' words: an empty
// file, or one cut off before an entry the game looks up.
TEST(GameText, AnEmptyOrCutOffTableIsAFatalReportNamingTheFile) {
    TempDir dir;
    texttest::ReportGuard guard(dir.folder());
    Game.TextPath = dir.folder();
    // A header with no key after it makes no entry, so the second file counts as empty. The third
    // is cut inside a key: it still parses, with an entry "Bu", and only the list of needed keys
    // shows that "Bugs" is missing.
    const struct {
        const char* file;
        const char* reason;
    } cases[] = {
        {"", "the file holds no entries"},
        {"[TEXT]\n", "the file holds no entries"},
        {"[TEXT]\nGunk\nGunk\n[TEXT]\nBu", "the entry \"Bugs\" is missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        writeFile(dir / "gametext.txt", c.file);
        TGameText t;
        EXPECT_THROW(t.Read("gametext.txt", {"Gunk", "Bugs"}), texttest::FatalReport);
        EXPECT_NE(texttest::readFile(dir / "ErrorLog.txt")
                      .find("Text table " + dir / "gametext.txt" + ": " + c.reason),
                  std::string::npos)
            << texttest::readFile(dir / "ErrorLog.txt");
        // The third file did yield entries, yet after the refusal the table must be empty and not
        // half filled.
        EXPECT_EQ(t.Count(), 0u);
    }
    // The entries stand in another order than the keys asked for and differ in case, and "bugs"
    // has only an empty line as its text.
    writeFile(dir / "gametext.txt", "[TEXT]\nbugs\n\n[TEXT]\nGUNK\nGunk\n");
    TGameText t;
    EXPECT_TRUE(t.Read("gametext.txt", {"Gunk", "Bugs"})) << "keys are found in any case, with no text too";
}
