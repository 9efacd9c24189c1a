// Files: the case-blind resolver, binary and text reading, atomic writes (also under
// SIGKILL), folder operations and the no-symlink rule of player-data folders.
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <random>
#include <string>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "MediaTestUtil.h"
#include "platform/Files.h"

namespace {

using mediatest::readText;
using mediatest::TempDir;
using mediatest::writeText;

// Goes byte by byte with no decoding: a char such as '\xE9' becomes 0xE9 whether or not char is
// signed.
std::vector<std::uint8_t> bytesOf(const std::string& s) {
    return std::vector<std::uint8_t>(s.begin(), s.end());
}

TEST(FilesResolve, IgnoresCaseInEveryComponent) {
    TempDir dir;
    ASSERT_EQ(::mkdir((dir / "Data").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir((dir / "Data/Levels").c_str(), 0755), 0);
    writeText(dir / "Data/Levels/Year.CSV", "year");
    const std::string real = dir / "Data/Levels/Year.CSV";

    struct Case {
        std::string asked;
        std::optional<std::string> found;
    };
    // A found path carries the names as they are on disk, not as asked. Backslashes count as
    // separators, doubled slashes shrink to one and a trailing slash is kept. A file in the place
    // of a folder (year.csv/x) finds nothing.
    const Case cases[] = {
        {dir / "Data/Levels/Year.CSV", real},
        {dir / "data/levels/year.csv", real},
        {dir / "DATA/LEVELS/YEAR.csv", real},
        {dir.path().string() + "\\data\\Levels\\yEaR.cSv", real},
        {dir / "data//levels/year.csv", real},
        {dir / "data/levels/", dir / "Data/Levels/"},
        {dir / "data/levels/year.csv.bak", std::nullopt},
        {dir / "data/level/year.csv", std::nullopt},
        {dir / "data/levels/year.csv/x", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        EXPECT_EQ(plat::resolveCase(c.asked), c.found);
    }
    EXPECT_EQ(plat::resolvePath(dir / "nope/Year.csv"), dir / "nope/Year.csv")
        << "unresolved paths stay as asked";
    // The two checks ignore case as the resolver does, but each accepts only its own kind of
    // entry.
    EXPECT_TRUE(plat::fileExists(dir / "DATA/levels/YEAR.CSV"));
    EXPECT_FALSE(plat::fileExists(dir / "DATA/levels"));
    EXPECT_TRUE(plat::folderExists(dir / "DATA/levels"));
    EXPECT_FALSE(plat::folderExists(dir / "DATA/levels/YEAR.CSV"));

    std::vector<std::uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(plat::readFileBytes(dir / "data\\LEVELS\\year.csv", bytes, error)) << error;
    EXPECT_EQ(bytes, bytesOf("year"));
    EXPECT_FALSE(plat::readFileBytes(dir / "data/levels", bytes, error));
    // The search is case-sensitive and the folder on disk is "Levels", so the error has to hold
    // the path in the caller's own spelling.
    EXPECT_NE(error.find("levels"), std::string::npos);
}

// A build tree holds CMake's own "data/" beside the game's "Data/": a name that matches
// both is looked for in each, and the one written as asked is tried first.
TEST(FilesResolve, TriesEveryFolderThatMatchesWithoutCase) {
    TempDir dir;
    // Parents come before their children, because mkdir makes one level at a time. The names
    // differ only in case, so this needs a case-sensitive file system; on another the second mkdir
    // would fail.
    for (const char* sub : {"data", "Data", "data/levels", "Data/Levels", "DATA"})
        ASSERT_EQ(::mkdir((dir / sub).c_str(), 0755), 0) << sub;
    writeText(dir / "data/cmake_install.cmake", "cmake");
    writeText(dir / "Data/Default.ini", "INTRO=1");
    writeText(dir / "Data/Levels/Year.csv", "year");
    // The only file present in both trees: its text is "shadow" under "data" and "year" under
    // "Data". The other files exist in one folder each, so finding them may take a second or third
    // try.
    writeText(dir / "data/levels/year.csv", "shadow");
    writeText(dir / "DATA/Only.txt", "only");

    struct Case {
        std::string asked;
        std::optional<std::string> found;
    };
    // For data/Default.ini the exact folder "data" is tried first, has no such file, and the
    // search goes on to "Data". For data/only.txt it has to go past both to "DATA". For
    // Data/levels/year.csv the exact "Data" wins over "data", although "data/levels" matches the
    // rest letter for letter.
    const Case cases[] = {
        {dir / "data/Default.ini", dir / "Data/Default.ini"},
        {dir / "data/default.INI", dir / "Data/Default.ini"},
        {dir / "Data/cmake_install.cmake", dir / "data/cmake_install.cmake"},
        {dir / "data/levels/year.csv", dir / "data/levels/year.csv"},
        {dir / "Data/levels/year.csv", dir / "Data/Levels/Year.csv"},
        {dir / "data/only.txt", dir / "DATA/Only.txt"},
        {dir / "data/nothing.ini", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        EXPECT_EQ(plat::resolveCase(c.asked), c.found);
    }
    EXPECT_TRUE(plat::fileExists(dir / "data/Default.ini"));
    std::vector<std::uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(plat::readFileBytes(dir / "data/Default.ini", bytes, error)) << error;
    EXPECT_EQ(bytes, bytesOf("INTRO=1"));
}

TEST(FilesData, DataFolderSitsBesideTheProgramUnlessSet) {
    const std::string prog = plat::programFolder();
    // rfind with position 0 can match only at the start, so this checks that the program's path
    // begins with its folder.
    EXPECT_EQ(plat::programPath().rfind(prog, 0), 0u);
    // Ties the test to the name of the test program: renaming that target means changing this
    // string too.
    EXPECT_NE(plat::programPath().find("platform_media_test"), std::string::npos);
    ASSERT_FALSE(prog.empty());
    EXPECT_EQ(prog.back(), '/');
    struct stat st;
    EXPECT_EQ(::stat(prog.c_str(), &st), 0);
    EXPECT_EQ(plat::dataFolder(), plat::dataParentFolderOf(prog) + "Data/");
    // The folder is given without a final slash and comes back with one, so callers can append a
    // file name directly. It need not exist.
    plat::setDataFolder("/tmp/elsewhere");
    EXPECT_EQ(plat::dataFolder(), "/tmp/elsewhere/");
    // An empty name drops the setting and brings the default back. The setting belongs to the
    // whole process, so without this step tests that run later would look in /tmp/elsewhere.
    plat::setDataFolder("");
    EXPECT_EQ(plat::dataFolder(), plat::dataParentFolderOf(prog) + "Data/");
}

// A build tree keeps "Data" beside the program; an installed program in <prefix>/bin
// finds it in <prefix>/share/ferrownib. A lower-case "data" beside the program (the
// build's own folder of that name) is not the data set.
TEST(FilesData, DataIsFoundBesideTheProgramOrInTheInstalledShareFolder) {
    TempDir dir;
    // Listed parents first, as mkdir does not create missing ones. "build/data" and
    // "prefix/bin/data" are the lower-case folders that must not be taken for the data set.
    for (const char* d : {"build", "build/data", "prefix", "prefix/bin", "prefix/bin/data", "prefix/share",
                          "prefix/share/ferrownib", "prefix/share/ferrownib/Data", "bare"})
        ASSERT_EQ(::mkdir((dir / d).c_str(), 0755), 0) << d;
    // The folder is accepted with or without its final slash, and the answer ends in one both
    // times. It is reached by going up from bin: prefix/bin gives prefix/share/ferrownib.
    EXPECT_EQ(plat::dataParentFolderOf(dir / "prefix/bin"), dir / "prefix/share/ferrownib/");
    EXPECT_EQ(plat::dataParentFolderOf(dir / "prefix/bin/"), dir / "prefix/share/ferrownib/");
    // Neither: the program's own folder, so that a report names it.
    EXPECT_EQ(plat::dataParentFolderOf(dir / "bare/"), dir / "bare/");
    // Here the lower-case "data" does exist beside the program, so a case-blind lookup would find
    // it. The answer is the program's own folder either way; the prefix/bin cases above are the
    // ones that tell the two apart.
    EXPECT_EQ(plat::dataParentFolderOf(dir / "build/"), dir / "build/");
    // The places looked at, in order, whether they exist or not (a report names them all).
    EXPECT_EQ(plat::dataFolderCandidates(dir / "bare"),
              (std::vector<std::string>{dir / "bare/Data/", dir / "share/ferrownib/Data/"}));
    // Data beside the program wins over an installed copy.
    ASSERT_EQ(::mkdir((dir / "prefix/bin/Data").c_str(), 0755), 0);
    // "Data" is made beside the program only at this point, because the earlier checks on
    // prefix/bin depend on its absence.
    EXPECT_EQ(plat::dataParentFolderOf(dir / "prefix/bin/"), dir / "prefix/bin/");
}

TEST(ByteReader, LittleEndianValuesAndZerosPastTheEnd) {
    plat::ByteWriter w;
    w.writeInt(-2);
    w.writeFloat(1.5f);
    w.writeDouble(-0.125);
    w.writeByte(0xAB);
    w.writeString("Nib");
    w.writeString("");
    // -2 is 0xFFFFFFFE as a 32-bit two's complement number, so the lowest byte, FE, comes first.
    EXPECT_EQ(std::vector<std::uint8_t>(w.bytes().begin(), w.bytes().begin() + 4),
              (std::vector<std::uint8_t>{0xFE, 0xFF, 0xFF, 0xFF}));
    // A string is a four-byte length and then its bytes, with no terminator: "Nib" takes 4 + 3 and
    // the empty string 4. The whole comes to 28 bytes.
    EXPECT_EQ(w.bytes().size(), 4u + 4 + 8 + 1 + 4 + 3 + 4);

    // The bytes carry no type marks, so the reads must follow the order of the writes exactly.
    plat::ByteReader r(w.bytes());
    EXPECT_EQ(r.readInt(), -2);
    EXPECT_EQ(r.readFloat(), 1.5f);
    EXPECT_EQ(r.readDouble(), -0.125);
    EXPECT_EQ(r.readByte(), 0xAB);
    EXPECT_EQ(r.readString(), "Nib");
    EXPECT_EQ(r.readString(), "");
    EXPECT_TRUE(r.eof());
    // Being at the end is not yet an error: eof() is true once the last byte is used, while
    // pastEnd() turns true only when a read asks for more than there is.
    EXPECT_FALSE(r.pastEnd());
    EXPECT_EQ(r.readInt(), 0);
    EXPECT_EQ(r.readFloat(), 0.0f);
    EXPECT_EQ(r.readDouble(), 0.0);
    EXPECT_EQ(r.readByte(), 0);
    EXPECT_EQ(r.readString(), "");
    EXPECT_TRUE(r.pastEnd());

    struct Case {
        std::vector<std::uint8_t> bytes;
        const char* what;
    };
    // A value cut short reads as zero, not as its first bytes.
    const Case partial[] = {
        {{0x01}, "one byte of an int"},
        {{0x01, 0x02, 0x03}, "three bytes of an int"},
    };
    for (const auto& c : partial) {
        SCOPED_TRACE(c.what);
        plat::ByteReader p(c.bytes);
        EXPECT_EQ(p.readInt(), 0);
        EXPECT_TRUE(p.pastEnd());
        // The failed read also uses up the leftover bytes, so a loop that runs until eof() still
        // ends.
        EXPECT_TRUE(p.eof());
    }
    // Seven bytes, one short of a double.
    plat::ByteReader d({1, 2, 3, 4, 5, 6, 7});
    EXPECT_EQ(d.readDouble(), 0.0);

    // A length beyond the data gives what is there; a negative or huge one gives nothing extra.
    plat::ByteReader s1({5, 0, 0, 0, 'a', 'b'});
    // The length says 5 but two bytes follow, so the string is cut to "ab" and the reader notes
    // the shortage.
    EXPECT_EQ(s1.readString(), "ab");
    EXPECT_TRUE(s1.pastEnd());
    // Four FF bytes are the length -1. Only the length itself is consumed, so the 'a' behind it is
    // still there for the next read.
    plat::ByteReader s2({0xFF, 0xFF, 0xFF, 0xFF, 'a'});
    EXPECT_EQ(s2.readString(), "");
    EXPECT_EQ(s2.readByte(), 'a');
    // The length is 0x7FFFFFFF, the largest 32-bit int. It has to be compared with the bytes left,
    // here one, since adding it to a position held in an int would overflow.
    plat::ByteReader s3({0xFF, 0xFF, 0xFF, 0x7F, 'a'});
    EXPECT_EQ(s3.readString(), "a");

    plat::ByteReader seek({1, 0, 0, 0, 2, 0, 0, 0});
    seek.seek(4);
    EXPECT_EQ(seek.readInt(), 2);
    // A seek beyond the eight bytes stops at the end instead of leaving the position at 100.
    seek.seek(100);
    EXPECT_TRUE(seek.eof());
    EXPECT_EQ(seek.position(), seek.size());

    // Each CR is dropped wherever it stands, so "tw\ro" reads as "two", and only LF ends a line.
    // "last" has no LF and is still a full line that does not set pastEnd(); the read after it
    // does.
    plat::ByteReader lines(bytesOf("one\r\ntw\ro\n\nlast"));
    EXPECT_EQ(lines.readLine(), "one");
    EXPECT_EQ(lines.readLine(), "two");
    EXPECT_EQ(lines.readLine(), "");
    EXPECT_EQ(lines.readLine(), "last");
    EXPECT_FALSE(lines.pastEnd());
    EXPECT_EQ(lines.readLine(), "");
    EXPECT_TRUE(lines.pastEnd());
}

TEST(TextFiles, LinesDropEveryCr) {
    TempDir dir;
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    // A final LF ends the last line and does not open an empty one, so "a\nb\n" has two lines,
    // "\n" has one empty line and an empty file has none. The byte E9 comes through unchanged:
    // lines are not decoded here.
    const Case cases[] = {
        {"a\r\nb\r", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\n\nb", {"a", "", "b"}},
        {"x\ry\r\n\r\n", {"xy", ""}},
        {"", {}},
        {"\n", {""}},
        {"caf\xE9", {"caf\xE9"}},
    };
    for (const auto& c : cases) {
        // PrintToString shows CR and LF as escapes, which keeps the trace of a failing case
        // readable.
        SCOPED_TRACE(testing::PrintToString(c.text));
        writeText(dir / "t.txt", c.text);
        // The old entry proves that readLines replaces the contents of the list and does not
        // append to them.
        std::vector<std::string> lines{"stale"};
        std::string error;
        ASSERT_TRUE(plat::readLines(dir / "T.TXT", lines, error)) << error;
        EXPECT_EQ(lines, c.lines);
        // The same lines one at a time, however the reads cut the file.
        std::vector<std::string> each;
        // The limit of 100 bytes is above the length of any line in the cases, so none is cut
        // here.
        ASSERT_TRUE(plat::forEachLine(
            dir / "T.TXT", 100, [&each](std::string_view line, bool whole) { each.emplace_back(line); },
            error))
            << error;
        EXPECT_EQ(each, c.lines);
    }
    // A line longer than the reader keeps comes cut to that length and says so.
    writeText(dir / "t.txt", std::string(70000, 'x') + "\r\nshort\n");
    std::vector<std::pair<std::string, bool>> each;
    std::string error;
    // With a limit of 8 the first 8 of 70000 bytes are kept and the rest is skipped up to the LF.
    // The next call therefore starts at "short" and not in the middle of the long line.
    ASSERT_TRUE(plat::forEachLine(
        dir / "t.txt", 8, [&each](std::string_view line, bool whole) { each.emplace_back(line, whole); },
        error));
    ASSERT_EQ(each.size(), 2u);
    EXPECT_EQ(each[0], std::make_pair(std::string(8, 'x'), false));
    EXPECT_EQ(each[1], std::make_pair(std::string("short"), true));
    std::vector<std::string> lines;
    EXPECT_FALSE(plat::readLines(dir / "missing.txt", lines, error));
    EXPECT_NE(error.find("missing.txt"), std::string::npos);
}

// Without a mark, bytes that are not valid UTF-8 make the text Latin-1, where each byte is one
// character: E9 becomes C3 A9. C0 AF is an overlong form of "/", which UTF-8 forbids, so it turns
// into two characters and not into a slash.
TEST(TextFiles, ByteOrderMarksAndFallbackToLatin1) {
    struct Case {
        std::vector<std::uint8_t> bytes;
        std::string utf8;
        const char* what;
    };
    // The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, in UTF-8 F0 9F 98 80.
    // Half a pair becomes U+FFFD (EF BF BD), and the 'B' after it survives. That expected text is
    // split into two literals because B is a hex digit and would otherwise be read as part of the
    // escape \xBD.
    const Case cases[] = {
        {{0xEF, 0xBB, 0xBF, 'h', 0xC3, 0xA9}, "h\xC3\xA9", "UTF-8 with mark"},
        {{'h', 0xC3, 0xA9}, "h\xC3\xA9", "UTF-8 without mark"},
        {{'c', 'a', 'f', 0xE9}, "caf\xC3\xA9", "Latin-1 without mark"},
        {{0xC0, 0xAF}, "\xC3\x80\xC2\xAF", "overlong UTF-8 is taken as Latin-1"},
        {{0xFF, 0xFE, 'A', 0, 0xE9, 0, 0xAC, 0x20, 0x3D, 0xD8, 0x00, 0xDE, '\n', 0},
         "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\n",
         "UTF-16 LE with a surrogate pair"},
        {{0xFE, 0xFF, 0, 'A', 0, 0xE9, 0x20, 0xAC, 0xD8, 0x3D, 0xDE, 0x00},
         "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80",
         "UTF-16 BE with a surrogate pair"},
        {{0xFF, 0xFE, 0x00, 0xD8, 'B', 0},
         "\xEF\xBF\xBD"
         "B",
         "UTF-16 with a lone high surrogate"},
        {{0xFF, 0xFE, 0x00, 0xDC}, "\xEF\xBF\xBD", "UTF-16 with a lone low surrogate"},
        {{0xFF, 0xFE, 'A', 0, 'B'}, "A", "UTF-16 with an odd last byte"},
        {{}, "", "empty"},
    };
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(plat::decodeText(c.bytes), c.utf8);
        // The same bytes go through a file as well, so reading from disk must give what decoding
        // in memory gives.
        mediatest::writeBytes(dir / "text.txt", c.bytes);
        std::string utf8, error;
        ASSERT_TRUE(plat::readTextFile(dir / "text.txt", utf8, error)) << error;
        EXPECT_EQ(utf8, c.utf8);
    }
}

TEST(AtomicWrite, ReplacesKeepsModeAndLeavesNoTemporaryFile) {
    TempDir dir;
    std::string error;
    const std::string path = dir / "settings.ini";
    ASSERT_TRUE(plat::writeFileAtomic(path, std::string("A=1\r\n"), error)) << error;
    EXPECT_EQ(readText(path), "A=1\r\n");
    // Sets a mode that the next write has to carry over to the new contents; it is checked below
    // as 0640.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(plat::writeFileAtomic(dir / "SETTINGS.INI", std::string("A=2\r\n"), error)) << error;
    EXPECT_EQ(readText(path), "A=2\r\n") << "the file keeps the case it has on disk";
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    // One name in the folder shows two things: the write under the upper-case name made no second
    // file, and no temporary file stayed behind.
    EXPECT_EQ(plat::listFolder(dir.path()), (std::vector<std::string>{"settings.ini"}));

    // The overload with a pointer and a length, here 0: the file is emptied, not removed or left
    // as it was.
    ASSERT_TRUE(plat::writeFileAtomic(path, "", 0, error)) << error;
    EXPECT_EQ(readText(path), "");

    // The parent folder does not exist, and the write fails instead of creating it. The error must
    // name the full path.
    const std::string nowhere = dir / "missing/settings.ini";
    EXPECT_FALSE(plat::writeFileAtomic(nowhere, std::string("x"), error));
    EXPECT_NE(error.find(nowhere), std::string::npos) << error;
}

// A writer rewrites the file in a loop, alternating two large contents, and is killed
// with SIGKILL at random moments. Every time, the file holds one content whole.
TEST(AtomicWrite, SurvivesAWriterKilledAtRandomMoments) {
    TempDir dir;
    const std::string path = dir / "profile.dat";
    // The two contents differ in length (614400 and 921600 bytes) and in their letters, so a cut
    // or mixed file equals neither.
    const std::string a(600 * 1024, 'a');
    std::string b(900 * 1024, 'b');
    for (std::size_t i = 0; i < b.size(); i += 4096)
        b[i] = 'B';
    std::string error;
    // The file must be whole before the first round, since a writer may be killed before it has
    // finished even one write.
    ASSERT_TRUE(plat::writeFileAtomic(path, a, error)) << error;

    // The fixed seed repeats the same delays of 0 to 30 ms in each run, though where a kill lands
    // in the write still depends on scheduling.
    std::mt19937 rng(20261215);
    std::uniform_int_distribution<int> delayUs(0, 30000);
    int sawA = 0, sawB = 0;
    for (int round = 0; round < 40; ++round) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // The child never leaves this loop, so it cannot go on to run the rest of the test;
            // only the parent's SIGKILL ends it. It writes b first, as n starts at 0.
            std::string e;
            for (unsigned n = 0;; ++n)
                plat::writeFileAtomic(path, (n & 1) ? a : b, e);
        }
        ::usleep(useconds_t(delayUs(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        // The child has to be gone before the file is read, or it could still be replacing it.
        // This also leaves no zombie behind.
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status));
        const std::string now = readText(path);
        if (now == a)
            ++sawA;
        else if (now == b)
            ++sawB;
        else
            FAIL() << "round " << round << ": torn file of " << now.size() << " bytes";
    }
    // Only the sum is checked: how often each content is seen depends on timing, and one of them
    // may not turn up at all.
    EXPECT_EQ(sawA + sawB, 40);
    // What the kills left behind are temporary files only, and the next start clears them.
    for (const std::string& name : plat::listFolder(dir.path())) {
        if (name != "profile.dat") {
            EXPECT_TRUE(plat::isAtomicWriteTemporary(name)) << name;
        }
    }
    // Runs after the names have been checked, as it removes what the loop above looks at. The
    // finished file must stay.
    plat::removeStaleTemporaries(dir.path());
    EXPECT_EQ(plat::listFolder(dir.path()), (std::vector<std::string>{"profile.dat"}));
}

TEST(AtomicWrite, OnlyItsOwnTemporaryFilesCountAsStale) {
    // The form is a dot, a name that is not empty, another dot and six letters or digits.
    for (const char* name : {".ferrownib.ini.Ab12Cd", ".a.XXXXXX", ".BestLevel.dat.000000"})
        EXPECT_TRUE(plat::isAtomicWriteTemporary(name)) << name;
    // Each breaks one part of the form: ".ini.Ab12C" has five characters at the end, "a.Ab12Cd"
    // lacks the first dot, ".x.Ab-2Cd" has a dash and "..Ab12Cd" has no name between the dots.
    for (const char* name : {"ferrownib.ini", ".ini.Ab12C", ".keep", "a.Ab12Cd", ".x.Ab-2Cd", "..Ab12Cd", ""})
        EXPECT_FALSE(plat::isAtomicWriteTemporary(name)) << name;
}

TEST(Folders, CreateListCopyDelete) {
    TempDir dir;
    ASSERT_TRUE(plat::createFolders(dir / "Save/profiles/old", 0700));
    struct stat st;
    // Looks at a folder in the middle of the path: the mode applies to the parents made on the
    // way, not just to the last folder.
    ASSERT_EQ(::stat((dir / "Save/profiles").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_TRUE(plat::createFolders(dir / "SAVE/Profiles/new"))
        << "existing parents are found whatever the case";
    EXPECT_TRUE(plat::createFolders(dir / "save/profiles/new")) << "an existing folder is success";
    writeText(dir / "Save/profiles/b.dat", "bee");
    writeText(dir / "Save/profiles/a.dat", "ay");
    // a.dat is a file, so nothing can be created below it.
    EXPECT_FALSE(plat::createFolders(dir / "Save/profiles/a.dat/x"));
    std::string why;
    EXPECT_FALSE(plat::createFolders(dir / "Save/profiles/a.dat/x", 0700, why));
    EXPECT_EQ(why, dir / "Save/profiles/a.dat/x: Not a directory") << "the system's reason, and where";

    // The listing is sorted and mixes files with folders. "new" beside "old" shows that
    // SAVE/Profiles led to the existing folder and made no second tree.
    EXPECT_EQ(plat::listFolder(dir / "save/PROFILES"),
              (std::vector<std::string>{"a.dat", "b.dat", "new", "old"}));
    // The first flag asks for files and the second for folders.
    EXPECT_EQ(plat::listFolder(dir / "save/profiles", true, false),
              (std::vector<std::string>{"a.dat", "b.dat"}));
    EXPECT_EQ(plat::listFolder(dir / "save/profiles", false, true), (std::vector<std::string>{"new", "old"}));
    EXPECT_TRUE(plat::listFolder(dir / "nothing here").empty());

    std::string error;
    ASSERT_TRUE(plat::copyFile(dir / "save/profiles/A.DAT", dir / "Save/copy.dat", error)) << error;
    EXPECT_EQ(readText(dir / "Save/copy.dat"), "ay");
    EXPECT_FALSE(plat::copyFile(dir / "save/none.dat", dir / "Save/copy2.dat", error));
    EXPECT_NE(error.find("none.dat"), std::string::npos);

    EXPECT_TRUE(plat::deleteFile(dir / "SAVE/COPY.DAT"));
    EXPECT_FALSE(plat::deleteFile(dir / "Save/copy.dat"));
    EXPECT_FALSE(plat::deleteFile(dir / "Save/profiles")) << "deleteFile leaves folders alone";
    EXPECT_FALSE(plat::deleteFolder(dir / "Save/profiles", false)) << "not empty";
    // "old" is empty, so it can go without the recursive flag.
    EXPECT_TRUE(plat::deleteFolder(dir / "Save/profiles/old", false));

    // A recursive delete removes a link inside, never what it points to.
    ASSERT_EQ(::mkdir((dir / "outside").c_str(), 0755), 0);
    writeText(dir / "outside/keep.txt", "keep");
    ASSERT_EQ(::symlink((dir / "outside").c_str(), (dir / "Save/profiles/link").c_str()), 0);
    EXPECT_TRUE(plat::isSymlink(dir / "save/profiles/LINK"));
    EXPECT_FALSE(plat::isSymlink(dir / "outside"));
    // The recursive flag makes no difference: the link is refused, so it is still in place for the
    // next delete to meet.
    EXPECT_FALSE(plat::deleteFolder(dir / "Save/profiles/link", true)) << "a link is not a folder to delete";
    EXPECT_TRUE(plat::deleteFolder(dir / "save", true));
    EXPECT_FALSE(plat::folderExists(dir / "Save"));
    EXPECT_EQ(readText(dir / "outside/keep.txt"), "keep");
}

TEST(PrivateFolders, SymbolicLinksAreNotFollowed) {
    TempDir dir;
    const std::string priv = dir / "private";
    ASSERT_EQ(::mkdir(priv.c_str(), 0700), 0);
    ASSERT_EQ(::mkdir((dir / "elsewhere").c_str(), 0755), 0);
    writeText(dir / "elsewhere/secret.txt", "secret");
    // One link stands for a file and one for a folder, so the rule is tested both on the last part
    // of a path and on a part in the middle.
    ASSERT_EQ(::symlink((dir / "elsewhere/secret.txt").c_str(), (priv + "/Settings.ini").c_str()), 0);
    ASSERT_EQ(::symlink((dir / "elsewhere").c_str(), (priv + "/profiles").c_str()), 0);
    // From here on paths below this folder fall under the no-symlink rule. The links are made with
    // plain symlink calls beforehand.
    plat::addPrivateFolder(priv);

    std::vector<std::uint8_t> bytes;
    std::string error;
    EXPECT_FALSE(plat::readFileBytes(priv + "/Settings.ini", bytes, error));
    EXPECT_FALSE(plat::readFileBytes(priv + "/profiles/secret.txt", bytes, error));
    EXPECT_NE(error.find("symbolic link"), std::string::npos) << error;
    EXPECT_FALSE(plat::writeFileAtomic(priv + "/profiles/new.dat", std::string("x"), error));
    // The refused write must not have reached the folder behind the link either.
    EXPECT_FALSE(plat::fileExists(dir / "elsewhere/new.dat"));
    EXPECT_FALSE(plat::deleteFile(priv + "/profiles/secret.txt"));
    EXPECT_TRUE(plat::listFolder(priv + "/profiles").empty());
    EXPECT_TRUE(plat::listFolder(priv).empty()) << "links in a private folder are not listed";
    EXPECT_EQ(readText(dir / "elsewhere/secret.txt"), "secret");

    // Writing over a link replaces the link itself; the file it pointed to is untouched.
    ASSERT_TRUE(plat::writeFileAtomic(priv + "/Settings.ini", std::string("A=1"), error)) << error;
    EXPECT_FALSE(plat::isSymlink(priv + "/Settings.ini"));
    EXPECT_EQ(readText(priv + "/Settings.ini"), "A=1");
    EXPECT_EQ(readText(dir / "elsewhere/secret.txt"), "secret");
    struct stat st;
    ASSERT_EQ(::stat((priv + "/Settings.ini").c_str(), &st), 0);
    // The new file gets 0600, private to its owner. stat follows links, but the check above has
    // shown that this is no longer one.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // Outside private folders links are followed as usual.
    ASSERT_EQ(::symlink((dir / "elsewhere/secret.txt").c_str(), (dir / "public.txt").c_str()), 0);
    // public.txt lies beside the private folder, not in it, so the same kind of link is readable
    // here.
    EXPECT_TRUE(plat::readFileBytes(dir / "public.txt", bytes, error)) << error;
}

} // namespace

namespace {

// Whatever stands in a player's file's place is moved aside whole, under the first free
// name: an earlier copy (a file or a folder) is never replaced.
TEST(MoveAside, KeepsEveryKindOfEntryBesideEarlierCopies) {
    TempDir dir;
    // Reading and listing refuse links in a private folder, yet moveAside must still be able to
    // move one, as the "link" case shows.
    plat::addPrivateFolder(dir.path());
    const std::string path = dir / "Ann.dat";
    const struct {
        const char* what;
        std::function<void()> make;
        mode_t kind;
    } cases[] = {
        {"file", [&] { writeText(path, "progress"); }, S_IFREG},
        {"folder", [&] { ASSERT_EQ(::mkdir(path.c_str(), 0700), 0); }, S_IFDIR},
        {"fifo", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, S_IFIFO},
        {"link", [&] { ASSERT_EQ(::symlink("/etc/passwd", path.c_str()), 0); }, S_IFLNK},
        {"unreadable file",
         [&] {
             // Mode 0 blocks opening the file, but renaming it needs rights on the folder only, so
             // it can still be moved.
             writeText(path, "locked");
             ::chmod(path.c_str(), 0);
         },
         S_IFREG},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // An ASSERT inside the lambda returns from the lambda alone; the test would go on to
        // moveAside, which then fails for want of an entry.
        c.make();
        std::string keptAs, error;
        ASSERT_TRUE(plat::moveAside(path, ".damaged", keptAs, error)) << error;
        ++n;
        // The first copy has the bare suffix and later ones count from 2: Ann.dat.damaged,
        // Ann.dat.damaged-2, up to -5 for the fifth case.
        EXPECT_EQ(keptAs, path + ".damaged" + (n == 1 ? std::string() : "-" + std::to_string(n)));
        struct stat st;
        // lstat looks at the entry itself; stat would follow the link and report a regular file.
        ASSERT_EQ(::lstat(keptAs.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & S_IFMT, c.kind);
        // The name must be free again, as the next case creates its own entry there.
        EXPECT_FALSE(plat::entryExists(path));
    }
    // The first copy still holds its text after four more moves with the same suffix.
    EXPECT_EQ(readText(path + ".damaged"), "progress");
    std::string keptAs, error;
    EXPECT_FALSE(plat::moveAside(path, ".damaged", keptAs, error)) << "nothing there";
    EXPECT_NE(error.find("no such file"), std::string::npos) << error;
}

} // namespace
