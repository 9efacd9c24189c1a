// The twelve baked fonts: every Latin-1 character and the euro sign are on each sheet, the
// descriptor read by the game's own font reader gives exactly the metrics the baker
// wrote, and baking again gives the same bytes.
#include "DataFiles.h"
#include "fontbake/FntColumns.h"

#include "app/BitmapFont.h"
#include "support/DataFolders.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sstream>

namespace fs = std::filesystem;
using namespace fndata;

namespace {

// One row of fonts.csv. Every column stays text, because the values go unchanged onto the baker's
// command line: source as --font, fallback as --fallback, and size, embolden, outline and width
// under their own names.
struct FontLine {
    std::string name, size, embolden, outline, width, source, fallback;
};

std::string strip(const std::string& s) {
    std::size_t a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t");
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// Rows come back in file order, which the name test compares. A file that cannot be read gives an
// empty table, so that test fails too.
std::vector<FontLine> fontTable() {
    std::vector<std::string> L;
    readLines(testsupport::SourceDir() / "data" / "fonts" / "fonts.csv", L);
    std::vector<FontLine> out;
    for (const auto& l : L) {
        if (strip(l).empty() || strip(l)[0] == '#') continue;
        auto f = splitOn(l, '|');
        for (auto& x : f)
            x = strip(x);
        // A row needs all seven columns; a shorter one is dropped, and the name test then shows
        // the gap.
        if (f.size() >= 7) out.push_back({f[0], f[1], f[2], f[3], f[4], f[5], f[6]});
    }
    return out;
}

// Maps a character code to its box, offsets and advance, read as eight numbers per line with the
// code first. An unreadable file gives an empty map.
std::map<int, fnt::Glyph> bakedMetrics(const std::string& name) {
    std::map<int, fnt::Glyph> m;
    std::vector<std::string> L;
    readLines(testsupport::BuildDir() / "data-work" / "fonts" / (name + ".metrics"), L);
    for (const auto& l : L) {
        if (l.empty() || l[0] == '#') continue;
        std::istringstream s(l);
        fnt::Glyph g;
        s >> g.id >> g.x >> g.y >> g.width >> g.height >> g.xoffset >> g.yoffset >> g.xadvance;
        m[g.id] = g;
    }
    return m;
}

// Leaves out the control codes 127 to 159: 95 codes from 32 to 126, 96 from 160 to 255, and 8364
// for the euro sign make 192.
std::vector<int> latin1AndEuro() {
    std::vector<int> ids;
    for (int c = 32; c <= 126; ++c)
        ids.push_back(c);
    for (int c = 160; c <= 255; ++c)
        ids.push_back(c);
    ids.push_back(8364);
    return ids;
}

TEST(Fonts, TableNamesTheTwelveFontsTheGameLoads) {
    std::vector<std::string> names;
    for (const auto& f : fontTable())
        names.push_back(f.name);
    // The comparison is exact in spelling and order. The same names parameterise FontSheet below,
    // so a font added to the table has to go into both lists.
    EXPECT_EQ(names,
              (std::vector<std::string>{"AbadiSmall", "AbadiSmallplain", "Flyer40", "ArialNarrow15",
                                        "LoungyPlain", "LoungyPlainMedium", "LoungyPlainBig", "Loungy33",
                                        "Loungy60", "Handwriting", "ListHandwriting", "Handwriting40"}));
}

class FontSheet : public ::testing::TestWithParam<std::string> {};

TEST_P(FontSheet, GameReaderGivesTheBakedMetrics) {
    const std::string name = GetParam();
    const std::string base = (dataDir() / "fonts" / name).string();
    TBitmapFont font;
    std::string error;
    ASSERT_TRUE(font.Load(base, 6, error)) << error;
    auto baked = bakedMetrics(name);
    ASSERT_FALSE(baked.empty()) << "no metrics for " << name;
    // The next lines go through Image, so a missing one has to end the test here.
    ASSERT_TRUE(font.Image);
    EXPECT_EQ(font.TextureW, font.Image->width());
    EXPECT_EQ(font.TextureH, font.Image->height());
    EXPECT_EQ(font.ScaleFactor, 1.0);
    EXPECT_EQ(font.NumChars, baked.size());
    // The tools' own column reader must agree too, since the sample pictures use it.
    fnt::Descriptor d = fnt::read(base + ".fnt");
    ASSERT_EQ(d.glyphs.size(), baked.size());
    for (const auto& g : d.glyphs) {
        // For an id that is not in the metrics, baked[g.id] adds an all-zero glyph, and the
        // comparison below then runs against zeros.
        const fnt::Glyph& b = baked[g.id];
        EXPECT_TRUE(g.x == b.x && g.y == b.y && g.width == b.width && g.height == b.height &&
                    g.xoffset == b.xoffset && g.yoffset == b.yoffset && g.xadvance == b.xadvance)
            << name << " glyph " << g.id;
    }
    for (const auto& [id, b] : baked) {
        // The slot indexes all the parallel arrays below. It is checked before the cast, because a
        // negative slot would turn into a huge unsigned index.
        int slot = font.SlotOf(std::uint32_t(id));
        ASSERT_GE(slot, 0) << name << " has no slot for " << id;
        EXPECT_EQ(font.ID[std::size_t(slot)], id);
        // Positions and sizes are held as fractions of the sheet and multiplied back to pixels,
        // which can leave a rounding error. On a sheet 512 wide, 0.25 has to give 128 within a
        // millionth of a pixel.
        auto same = [](double a, int b) { return std::abs(a - b) < 1e-6; };
        EXPECT_TRUE(same(font.xPos[std::size_t(slot)] * font.TextureW, b.x) &&
                    same(font.yPos[std::size_t(slot)] * font.TextureH, b.y) &&
                    same(font.width[std::size_t(slot)] * font.TextureW, b.width) &&
                    same(font.height[std::size_t(slot)] * font.TextureH, b.height) &&
                    same(font.xOffset[std::size_t(slot)], b.xoffset) &&
                    same(font.yOffset[std::size_t(slot)], b.yoffset) &&
                    same(font.xAdvance[std::size_t(slot)], b.xadvance))
            << name << " glyph " << id << " reads back differently";
    }
}

TEST_P(FontSheet, HoldsEveryLatin1GlyphAndTheEuroSign) {
    const std::string name = GetParam();
    TBitmapFont font;
    std::string error;
    ASSERT_TRUE(font.Load((dataDir() / "fonts" / name).string(), 6, error)) << error;
    auto baked = bakedMetrics(name);
    for (int id : latin1AndEuro()) {
        // Asked with count first, since baked[id] would add an empty glyph for an absent code.
        ASSERT_TRUE(baked.count(id)) << name << " lacks character " << id;
        const fnt::Glyph& g = baked[id];
        EXPECT_GT(g.xadvance, 0) << name << " " << id;
        // The space and the no-break space move the pen but have no ink, so only their advance is
        // checked.
        if (id == 32 || id == 160) continue;
        ASSERT_TRUE(g.width > 0 && g.height > 0) << name << " draws nothing for " << id;
        ASSERT_LE(g.x + g.width, font.Image->width());
        ASSERT_LE(g.y + g.height, font.Image->height());
        int inked = 0;
        for (int y = g.y; y < g.y + g.height; ++y)
            for (int x = g.x; x < g.x + g.width; ++x)
                inked += (font.Image->readPixel(0, x, y) & 0xff) > 128;
        // One pixel whose low byte is above 128 is enough; fainter edge pixels do not count as
        // ink.
        EXPECT_GT(inked, 0) << name << " glyph " << id << " is blank on the sheet";
    }
    // Glyph boxes never share pixels, or filtering would bleed one into the next.
    std::vector<fnt::Glyph> gl;
    for (const auto& [id, g] : baked)
        gl.push_back(g);
    // Starting j at i + 1 tests each pair once; 192 glyphs would make 192 * 191 / 2 = 18336 pairs.
    for (std::size_t i = 0; i < gl.size(); ++i)
        for (std::size_t j = i + 1; j < gl.size(); ++j) {
            const auto &a = gl[i], &b = gl[j];
            if (!a.width || !b.width) continue;
            // Two boxes are apart when one ends at or before the start of the other on either
            // axis. Touching edges pass: x 0 with width 10 beside x 10 gives 10 <= 10.
            bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y ||
                         b.y + b.height <= a.y;
            EXPECT_TRUE(apart) << name << ": glyphs " << a.id << " and " << b.id << " overlap";
        }
    // Text of the usual height: "ABCXYZ" as the game measures line height.
    double h = font.StringHeight("ABCXYZ");
    EXPECT_GT(h, 8.0);
    EXPECT_LT(h, 100.0);
}

INSTANTIATE_TEST_SUITE_P(All, FontSheet,
                         ::testing::Values("AbadiSmall", "AbadiSmallplain", "Flyer40", "ArialNarrow15",
                                           "LoungyPlain", "LoungyPlainMedium", "LoungyPlainBig", "Loungy33",
                                           "Loungy60", "Handwriting", "ListHandwriting", "Handwriting40"));

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The same sources give the same bytes: a second bake of a font with an outline matches
// what the build made.
TEST(Fonts, BakingAgainGivesTheSameBytes) {
    fs::path tool = testsupport::BuildDir() / "tools" / "fn_fontbake";
    ASSERT_TRUE(fs::exists(tool));
    fs::path out = testsupport::BuildDir() / "data-work" / "rebake"; // one per build tree
    fs::create_directories(out);
    for (const auto& f : fontTable()) {
        if (f.name != "Loungy33" && f.name != "AbadiSmall") continue;
        // Uses the table's own settings for the font. The single quotes keep a path with spaces
        // together as one shell argument.
        std::string cmd = "'" + tool.string() + "' --font '" + f.source + "' --fallback '" + f.fallback +
                          "' --size " + f.size + " --embolden " + f.embolden + " --outline " + f.outline +
                          " --width " + f.width + " --out '" + (out / f.name).string() + "'";
        // A failed bake ends the test here, before remove_all, so the rebake folder then stays on
        // disk.
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
        EXPECT_EQ(slurp(out / (f.name + ".png")), slurp(dataDir() / "fonts" / (f.name + ".png"))) << f.name;
        EXPECT_EQ(slurp(out / (f.name + ".fnt")), slurp(dataDir() / "fonts" / (f.name + ".fnt"))) << f.name;
    }
    fs::remove_all(out);
}

} // namespace
