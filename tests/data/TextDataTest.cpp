// The hand-written text data as built into Data/: the text table read by the game's own
// reader holds every key the screens look up, the default settings hold the 23 keys in
// their order, and the particle and strip lists name pictures the manifest lists with the
// frames the lists expect.
#include "DataFiles.h"
#include "Manifest.h"

#include "app/BitmapFont.h"
#include "app/GameText.h"
#include "app/TextDraw.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace fs = std::filesystem;
using namespace fndata;

namespace {

// Maps each byte straight to the code point of the same value, which is what Latin-1 means, so no
// table is needed. The loop variable is unsigned on purpose: with a signed char, bytes from 0x80
// up would be negative and pass for ASCII.
std::string latin1ToUtf8(const std::string& s) {
    std::string out;
    for (unsigned char c : s) {
        if (c < 0x80)
            out += char(c);
        else {
            // Code points 0x80 to 0xFF take two bytes: the top two bits go into the lead byte, the
            // low six into the continuation byte. For 0xE9, 0xE9 >> 6 is 3 and gives 0xC3, while
            // 0xE9 & 0x3F is 0x29 and gives 0xA9.
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Binary mode keeps CR LF pairs as they are on disk, which the settings test depends on. A file
// that cannot be opened yields an empty string rather than an error, so a caller that cares has to
// check for that.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every key a screen, dialog or widget asks the text table for.
std::vector<std::string> requiredKeys() {
    // Keys are written out exactly, trailing spaces included: "Dr." and "Dr. " are two separate
    // entries. A key added to a screen has to be added here too, or its missing text goes
    // unnoticed by this test.
    std::vector<std::string> k = {"Button OK",
                                  "Button Cancel",
                                  "Button Create",
                                  "Button Delete",
                                  "Button Yes",
                                  "Button No",
                                  "Button Timed",
                                  "Button Relaxed",
                                  "Button Credits",
                                  "Button Done",
                                  "Button Buy",
                                  "Button Main Menu",
                                  "Button Shop",
                                  "Button Menu",
                                  "Button Editor",
                                  "Button Resume",
                                  "Button Options",
                                  "Button Instructions",
                                  "Button Save And Exit",
                                  "Reserved",
                                  "Dr.",
                                  "Dr. ",
                                  "Game Exit",
                                  "Options Header",
                                  "Options Music",
                                  "Options Sound",
                                  "Options Detail",
                                  "Options Full Screen",
                                  "Enter Your Name",
                                  "Profile Exists",
                                  "Player Manager Header",
                                  "Cannot Create",
                                  "Cannot Delete",
                                  "Confirm Delete",
                                  "Choose Mode",
                                  "Choose Mode Dialog",
                                  "Disease Unlocked",
                                  "Disease Unlocked Dialog",
                                  "Nib is Cured",
                                  "End Game Dialog",
                                  "Finale The End",
                                  "Finale Thanks",
                                  "Replay Level",
                                  "Force Syringe",
                                  "Free Syringe",
                                  "Doctor's Office",
                                  "Ailment Progress",
                                  "Nib's Ailments",
                                  "Bill From NN",
                                  "To Nib",
                                  "Cured",
                                  "Total Time",
                                  "Total Score",
                                  "Cash Received",
                                  "Bonus Cash",
                                  "Total Cash",
                                  "Shop Cash",
                                  "Sold Out",
                                  "Can't Afford",
                                  "New Product",
                                  "New Upgrade1",
                                  "New Upgrade2",
                                  "Shop Instructions Default",
                                  "Gunk",
                                  "Bugs",
                                  "Pick up the coins",
                                  "slide mode",
                                  "Shot To Health Text",
                                  "Varnholt Oil Text",
                                  "Leech Text",
                                  "Bug Zapper Text",
                                  "Adsec Text",
                                  "Crud Buster Text",
                                  "Cauterizer Text",
                                  "New Powerup Tip",
                                  "Nearly Done Tip",
                                  "Now clear the Bugs",
                                  "Now clear the Gunk",
                                  "Low Time Tip",
                                  "Level XX Complete",
                                  "Time Taken",
                                  "Time Left",
                                  "Time Left Relaxed",
                                  "Biggest Combo",
                                  "Level Score",
                                  "Gunk Goal",
                                  "Bugs Goal",
                                  "Coins Collected",
                                  "Level Cash",
                                  "Items Matched",
                                  "Match 4",
                                  "Match 5+",
                                  "Candies Used",
                                  "Best Time",
                                  "Best Score",
                                  "Previous Best Time",
                                  "Previous Best Score",
                                  "Credits",
                                  "Legal Notice",
                                  "Letter Refused",
                                  "Letter Unshown"};
    for (int i = 1; i <= 24; ++i)
        k.push_back("Shop Instructions" + std::to_string(i));
    // Each of the eight power-ups needs one name and three tool tips, so power-up 2 asks for
    // "Powerup2 Name" and "Powerup2 Tooltip Level 1" to "Powerup2 Tooltip Level 3".
    for (int p = 1; p <= 8; ++p) {
        k.push_back("Powerup" + std::to_string(p) + " Name");
        for (int l = 1; l <= 3; ++l)
            k.push_back("Powerup" + std::to_string(p) + " Tooltip Level " + std::to_string(l));
    }
    // Power-up 6 has a second set of tool tips for relaxed play, asked for in addition to its
    // three ordinary ones.
    for (int l = 1; l <= 3; ++l)
        k.push_back("Powerup6 Tooltip Level " + std::to_string(l) + " Relaxed");
    // The numbering has gaps: 11, 12 and 16 are not asked for, so this cannot become a plain
    // counting loop without demanding texts for them.
    for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 14, 15, 17}) {
        k.push_back("Hint " + std::to_string(n) + " Header");
        k.push_back("Hint " + std::to_string(n) + " Body");
    }
    // The clock's hint, as relaxed play (which has none) reads it.
    k.push_back("Hint 3 Header Relaxed");
    k.push_back("Hint 3 Body Relaxed");
    for (int n = 1; n <= 4; ++n)
        k.push_back("Instructions " + std::to_string(n));
    return k;
}

TEST(TextTable, GameReaderFindsEveryKeyTheScreensAskFor) {
    // The raw bytes are kept beside the parsed table because the last check of this test searches
    // the whole file, not just the values that can be looked up.
    std::string raw = slurp(dataDir() / "text" / "gametext.txt");
    ASSERT_FALSE(raw.empty());
    TGameText table;
    TFileError error;
    ASSERT_TRUE(table.Parse(latin1ToUtf8(raw), error)) << error.Reason;
    // Missing keys are gathered first and reported together, so one run tells how many there are
    // instead of stopping at the first.
    std::vector<std::string> missing;
    for (const auto& key : requiredKeys())
        if (table.FindString(key).empty()) missing.push_back(key);
    // Google Test evaluates the streamed message only when the check fails, so front() is not
    // reached while the list is empty.
    EXPECT_TRUE(missing.empty()) << missing.size() << " keys without text, first: \"" << missing.front()
                                 << "\"";
    // Having some text is not enough for these entries: the token XX or NN must still be in it. A
    // rewording that drops the token, or writes it in lower case, fails here although the key
    // itself is found.
    EXPECT_NE(table.FindString("Level XX Complete").find("XX"), std::string::npos);
    EXPECT_NE(table.FindString("Doctor's Office").find("NN"), std::string::npos);
    EXPECT_NE(table.FindString("Bill From NN").find("NN"), std::string::npos);
    EXPECT_NE(table.FindString("Letter Refused").find("NN"), std::string::npos);
    EXPECT_NE(table.FindString("Letter Unshown").find("NN"), std::string::npos);
    EXPECT_EQ(table.FindString("Dr. ").back(), ' ') << "the best-score names follow this entry directly";
    // The search is case-sensitive and covers keys as well as texts. That is why "xxx" can be
    // listed without tripping over the XX in "Level XX Complete".
    for (const char* word : {"TODO", "TBD", "lorem", "placeholder", "xxx"})
        EXPECT_EQ(raw.find(word), std::string::npos) << "placeholder word in the text table: " << word;
}

TEST(TextTable, CreditsNameEveryFontAndItsLicence) {
    TGameText table;
    TFileError error;
    ASSERT_TRUE(table.Parse(latin1ToUtf8(slurp(dataDir() / "text" / "gametext.txt")), error)) << error.Reason;
    // The font names are matched as exact substrings of the one credits text, so a different
    // spelling or a line break inside a name counts as missing. A font added to the game's credits
    // belongs in this list too.
    std::string credits = table.FindString("Credits");
    for (const char* font :
         {"Cabin", "League Spartan", "Liberation Sans Narrow", "Comfortaa", "Comic Neue", "DejaVu"})
        EXPECT_NE(credits.find(font), std::string::npos) << font;
    EXPECT_NE(credits.find("Open Font License"), std::string::npos);
    // The credits text must contain both markers, ~1 and ~2, literally; they are looked for in the
    // parsed text, so they also have to survive the parser.
    EXPECT_NE(credits.find("~1"), std::string::npos);
    EXPECT_NE(credits.find("~2"), std::string::npos);
    EXPECT_TRUE(fs::exists(dataDir() / "fonts" / "Font Licences.txt"));
}

// Texts fit the places the screens give them, measured with the baked fonts and wrapped
// by the game's own word wrap.
TEST(TextTable, TextsFitTheirBoxes) {
    TGameText table;
    TFileError error;
    ASSERT_TRUE(table.Parse(latin1ToUtf8(slurp(dataDir() / "text" / "gametext.txt")), error)) << error.Reason;
    // Loads one baked font by name. EXPECT is used because the ASSERT macros return without a
    // value and so cannot stand in a lambda that returns the font; a failed load is recorded and
    // the test carries on.
    auto font = [](const char* name) {
        auto f = std::make_shared<TBitmapFont>();
        std::string e;
        EXPECT_TRUE(f->Load((dataDir() / "fonts" / name).string(), 6, e)) << e;
        return f;
    };
    auto plain = font("AbadiSmallplain"), small = font("AbadiSmall"), narrow = font("ArialNarrow15"),
         big = font("Loungy60"), list = font("ListHandwriting");
    // Returns how many lines a text takes at full scale within the given pixel width. Wrapping
    // depends on the font, so each check below has to pass the font and width that belong to its
    // place on the screen.
    auto wrapped = [&](const std::string& key, int width, const TBitmapFont& f) {
        return WordWrapLines(table.Find(key), width, &f, 1.0f).size();
    };
    // The salesman's bubble moves up from 15 lines on; keep every speech below that.
    for (int i = 1; i <= 24; ++i)
        EXPECT_LT(wrapped("Shop Instructions" + std::to_string(i), 140, *plain), 15u) << i;
    EXPECT_LT(wrapped("Shop Instructions Default", 140, *plain), 15u);
    // The limit applies to each of the 24 tool tips separately: at most four lines when wrapped to
    // 102 pixels in the narrow font.
    for (int p = 1; p <= 8; ++p)
        for (int l = 1; l <= 3; ++l) {
            std::string key = "Powerup" + std::to_string(p) + " Tooltip Level " + std::to_string(l);
            EXPECT_LE(wrapped(key, 102, *narrow), 4u) << key << " overflows the tool tip";
        }
    // Button labels are measured as one unwrapped line, so the whole label has to stay within 128
    // pixels.
    for (const char* b : {"Button OK", "Button Cancel", "Button Create", "Button Delete", "Button Yes",
                          "Button No", "Button Timed", "Button Relaxed", "Button Credits", "Button Done",
                          "Button Buy", "Button Main Menu", "Button Shop", "Button Menu", "Button Resume",
                          "Button Options", "Button Instructions", "Button Save And Exit"})
        EXPECT_LE(small->StringWidth(table.FindString(b)), 128.0) << b << " would be squeezed";
    // The sample is a literal with a three-digit level number, not a text from the table. If the
    // wording of "Level XX Complete" changes, this string has to change with it to keep measuring
    // the right thing.
    EXPECT_LE(big->StringWidth("Level 171 Complete!"), 760.0);
    // Dialog headers: the congratulation dialogs draw theirs at 0.85, the mode choice at 1.
    for (const char* h : {"Disease Unlocked", "Nib is Cured"})
        EXPECT_LE(big->StringWidth(table.FindString(h)) * 0.85, 480.0) << h;
    // At scale 1 the text's own width must fit 480 pixels. The two headers above have more room
    // because they are shrunk: a measured width of 564 still passes, as 564 * 0.85 is 479.4.
    EXPECT_LE(big->StringWidth(table.FindString("Choose Mode")), 480.0);
    // The how-to-play texts: three lines fit the panel under each demonstration.
    for (int n = 1; n <= 4; ++n)
        EXPECT_LE(wrapped("Instructions " + std::to_string(n), 200, *plain), 3u) << n;
    // The office list: "12. " and the disease name within the list's 212 pixels.
    std::vector<std::string> cat;
    readLines(dataDir() / "levels" / "All Diseases.csv", cat);
    // Row 0 is the heading, so the row index is also the number shown: row 12 is measured as "12.
    // " followed by its first comma-separated field. The limit of 200 leaves 12 of the list's 212
    // pixels spare.
    for (std::size_t i = 1; i < cat.size(); ++i) {
        std::string name = std::to_string(i) + ". " + splitOn(cat[i], ',')[0];
        EXPECT_LE(list->StringWidth(name), 200.0) << name;
    }
}

// Position matters as well as spelling: line i must carry key i, so inserting, removing or
// swapping a line in the settings file means changing the list below in step.
TEST(DefaultSettings, HoldsTheTwentyThreeKeysInOrder) {
    std::vector<std::string> L;
    ASSERT_TRUE(readLines(dataDir() / "Default.ini", L));
    const std::vector<std::string> keys = {"VERSION NO",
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
    // This must stop the test on a mismatch, because the loop and the fixed indexes after it read
    // the lines without checking bounds.
    ASSERT_EQ(L.size(), keys.size());
    // Only the part before the first '=' is compared, so the values are free to change. On a line
    // without '=', find returns npos and the whole line is taken as the key.
    for (std::size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(L[i].substr(0, L[i].find('=')), keys[i]) << i + 1;
    // Index 20 is the PROFILE NAME line in the list above. Comparing the full line proves that
    // nothing follows the '='.
    EXPECT_EQ(L[20], "PROFILE NAME=") << "a fresh install has no last player";
    EXPECT_EQ(L[0], "VERSION NO=1.0");
    // The lines read earlier no longer show their endings, so the file is read again as raw bytes.
    // The first LF must come directly after the first CR: with "VERSION NO=1.0" the CR is at 14
    // and the LF at 15. In a file with bare LFs, npos + 1 wraps to 0 and the comparison fails.
    std::string raw = slurp(dataDir() / "Default.ini");
    EXPECT_EQ(raw.find("\n"), raw.find("\r\n") + 1) << "settings lines end in CR LF";
}

// The lists name their pictures relative to their own folder under graphics/.
class Lists : public ::testing::Test {
  protected:
    // Manifest and index are static, so the tests of this suite share one copy; they only read it,
    // and no test depends on another having run first.
    static Manifest manifest;
    static std::map<std::string, ManifestEntry> byPath;
    // Google Test calls this once before the first test of the suite, so the manifest is read a
    // single time. The keys are lower-cased, and if two entries differ only in case, the later one
    // replaces the earlier.
    static void SetUpTestSuite() {
        manifest = readManifest(testsupport::SourceDir() / "data" / "manifest");
        for (const auto& e : manifest.entries)
            byPath[lower(e.path)] = e;
    }
    // Looks a path up regardless of case and returns null when the manifest does not list it, so
    // callers must check before reading the entry. The pointer refers into the shared map and
    // stays valid as long as that map is left unchanged.
    const ManifestEntry* picture(const std::string& path) {
        auto it = byPath.find(lower(path));
        return it == byPath.end() ? nullptr : &it->second;
    }
};
Manifest Lists::manifest;
std::map<std::string, ManifestEntry> Lists::byPath;

TEST_F(Lists, ParticleTableHasEveryIndexTheEffectsUse) {
    std::vector<std::string> L;
    ASSERT_TRUE(readLines(dataDir() / "graphics" / "Particles" / "particles.txt", L));
    // Keyed by the index in the file, not by line number, so the lines may come in any order; a
    // repeated index keeps the last line.
    std::map<int, std::vector<std::string>> entries;
    for (const auto& l : L) {
        auto f = splitOn(l, ',');
        // Three letters are enough to recognise a remark line, in upper or lower case. A shorter
        // first field is fine, since substr simply returns what there is.
        std::string head = lower(f[0]).substr(0, 3);
        if (head == "rem") continue;
        ASSERT_FALSE(l.empty()) << "a blank line would be read as an entry without a file";
        int index = parseInt(f[0]);
        ASSERT_TRUE(index >= 0 && index < 100) << l;
        // Short lines are padded with empty fields, so reading up to f[6] below stays in bounds
        // even when a line stops after the file name.
        f.resize(7);
        entries[index] = f;
    }
    // Effects refer to particles by these numbers, which have gaps. An entry outside this list
    // only has its index checked, so a newly used particle must be added here to have its picture
    // and frames compared.
    std::vector<int> used = {1,  2,  4,  5,  6,  9,  10, 12, 13, 14, 15, 16, 17, 18, 19, 20,
                             21, 22, 23, 25, 26, 27, 28, 29, 30, 40, 41, 42, 43, 45, 46, 47,
                             48, 49, 51, 52, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71};
    for (int i : used) {
        // The presence check has to come before entries[i], because operator[] would otherwise
        // insert an empty entry, and reading f[1] from it would be out of bounds.
        ASSERT_TRUE(entries.count(i)) << "particle " << i << " is missing";
        const auto& f = entries[i];
        const ManifestEntry* e = picture("graphics/Particles/" + f[1]);
        ASSERT_NE(e, nullptr) << "particle " << i << " names " << f[1]
                              << ", which the manifest does not list";
        // Zero frames means a single picture, and the manifest must then also say 0. Any other
        // count means a strip, whose frame width, height and count have to agree between the two
        // files, so changing a strip means editing both.
        int frames = parseInt(f[5]);
        if (frames == 0) {
            EXPECT_EQ(e->frames, 0) << f[1] << " is a strip in the manifest but a single picture here";
        } else {
            EXPECT_EQ(e->frameW, parseInt(f[2])) << f[1];
            EXPECT_EQ(e->frameH, parseInt(f[3])) << f[1];
            EXPECT_EQ(e->frames, frames) << f[1];
            EXPECT_GT(parseInt(f[6]), 0) << f[1] << " needs a run length";
        }
    }
    // The animated effects need frame strips.
    for (int i : {25, 26, 27, 28, 29, 30, 49, 51, 52})
        EXPECT_GT(parseInt(entries[i][5]), 1) << "particle " << i;
}

// Pairs a list, given relative to graphics/, with the lowest frame number at which its last
// section may end.
struct StripList {
    const char* list;
    int minFrames;
};

TEST_F(Lists, StripListsCoverTheirAnimations) {
    // The intro waits for frame 300; the finale's strips run as long as its first iris.
    const StripList lists[] = {{"intro/AnimStripInstructions.csv", 301},
                               {"outro/AnimStripInstructions1.csv", 77},
                               {"outro/AnimStripInstructions2.csv", 77},
                               {"outro/AnimStripInstructions3.csv", 77}};
    for (const auto& s : lists) {
        std::vector<std::string> L;
        ASSERT_TRUE(readLines(dataDir() / "graphics" / s.list, L)) << s.list;
        // The list's own folder is the part before the slash, so "intro/AnimStripInstructions.csv"
        // gives "intro" and its pictures are looked up under graphics/intro/.
        std::string folder = std::string(s.list).substr(0, std::string(s.list).find('/'));
        int expectStart = 1, last = 0;
        // Row 0 is the heading, and reading stops at a line starting with END or at the end of the
        // file. A blank line does not end the list; it goes on to the field count check and fails
        // there.
        for (std::size_t i = 1; i < L.size() && L[i].compare(0, 3, "END") != 0; ++i) {
            auto f = splitOn(L[i], ',');
            ASSERT_EQ(f.size(), 9u) << s.list << " line " << i + 1;
            // Start and end are both inclusive and the first section must start at 1. If a section
            // runs from 1 to 40, expectStart becomes 41, so a next start of 42 would be a gap and
            // 40 an overlap.
            int start = parseInt(f[1]), end = parseInt(f[2]);
            EXPECT_EQ(start, expectStart) << s.list << ": sections must follow each other without gaps";
            EXPECT_GE(end, start);
            expectStart = end + 1;
            last = end;
            const ManifestEntry* e = picture("graphics/" + folder + "/" + f[0] + ".png");
            ASSERT_NE(e, nullptr) << s.list << " names " << f[0] << ", which the manifest does not list";
            EXPECT_EQ(e->frameW, parseInt(f[5])) << f[0];
            EXPECT_EQ(e->frameH, parseInt(f[6])) << f[0];
            EXPECT_EQ(e->frames, parseInt(f[7])) << f[0];
            // A section needs one picture frame for each step it lasts: from 41 to 80 that is 80 -
            // 41 + 1 = 40 frames. A Y in the last field lifts this demand, so such a strip may
            // have fewer.
            EXPECT_TRUE(f[8] == "Y" || parseInt(f[7]) >= end - start + 1) << f[0] << " runs out of frames";
        }
        // As the sections join up from frame 1, the end of the last one shows how far the whole
        // list reaches. A list without sections leaves this at 0 and fails.
        EXPECT_GE(last, s.minFrames) << s.list;
    }
}

} // namespace
