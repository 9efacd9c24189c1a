// Bitmap fonts: the fixed-column descriptor reader, measuring and drawing through
// the headless renderer's records.
#include "app/BitmapFont.h"

#include <algorithm>

#include "TextTestUtil.h"
#include "app/TextDraw.h"
#include "platform/Backend.h"

namespace {

// A 256 by 128 sheet with three glyphs; "A" 10 wide advancing 12, "B" 8 wide advancing 9
// and drawn 1 pixel right and 2 down, "€" in an extra slot.
std::vector<std::string> descriptor(const std::string& firstLine) {
    std::vector<std::string> lines;
    // An empty firstLine adds nothing and the info line comes first; otherwise every other line
    // moves down by one.
    if (!firstLine.empty()) lines.push_back(firstLine);
    lines.push_back("info face=\"Test\" size=16 bold=0 italic=0");
    lines.push_back("common lineHeight=20 base=16 scaleW=256  scaleH=128  pages=1 packed=0");
    lines.push_back("page id=0 file=\"test.png\"");
    lines.push_back("chars count=3");
    lines.push_back(
        "char id=65   x=0     y=0     width=10    height=14    xoffset=0     yoffset=0     xadvance=12");
    lines.push_back(
        "char id=66   x=16    y=0     width=8     height=12    xoffset=1     yoffset=2     xadvance=9 ");
    // Code 8364 is U+20AC, the euro sign. It lies beyond the 256 directly indexed codes, so the
    // reader has to put it in the first extra slot, 256.
    lines.push_back(
        "char id=8364 x=32    y=64    width=11    height=16    xoffset=-2    yoffset=-1    xadvance=13");
    return lines;
}

// Gives each test a font with the three glyphs, a sheet of the size the descriptor states and a
// headless renderer that records its draws, so placement is checked from the records instead of
// from pixels.
class Font : public ::testing::Test {
  protected:
    void SetUp() override {
        auto backend = plat::createHeadlessBackend();
        // Taken before the move below, after which the local pointer is empty.
        renderer = &backend->renderer();
        plat::setBackend(std::move(backend));
        renderer->setRecording(true);
        font.ReadDescriptor(descriptor(""));
        font.Image = plat::createImage(256, 128, 0);
        // The shadow and alpha settings are globals, so they are set for every test; one that
        // changes TextAlpha would otherwise affect the next.
        TextShadowX = TextShadowY = 1.0f;
        TextShadowAlpha = 0.5f;
        TextAlpha = 1.0f;
    }
    // Each drawn glyph leaves one ImageRect record, in drawing order. The records are copied out,
    // so a result stays usable after clearRecords.
    std::vector<plat::DrawRecord> glyphs() const {
        std::vector<plat::DrawRecord> out;
        for (const auto& r : renderer->records())
            if (r.kind == plat::DrawRecord::ImageRect) out.push_back(r);
        return out;
    }
    plat::Renderer* renderer = nullptr;
    TBitmapFont font;
};

} // namespace

TEST(BitmapFontReader, APlainDescriptorReadsEveryGlyphAtScaleOne) {
    TBitmapFont f;
    f.ReadDescriptor(descriptor(""));
    EXPECT_DOUBLE_EQ(f.ScaleFactor, 1.0);
    EXPECT_DOUBLE_EQ(f.TextureW, 256);
    EXPECT_DOUBLE_EQ(f.TextureH, 128);
    EXPECT_EQ(f.NumChars, 3);
    EXPECT_EQ(f.NumExtraChars, 1);
    EXPECT_EQ(f.ID[66], 66);
    // Positions and sizes are kept as fractions of the sheet, here 16 / 256 = 0.0625, while
    // offsets and advances stay in pixels.
    EXPECT_DOUBLE_EQ(f.xPos[66], 16.0 / 256);
    EXPECT_DOUBLE_EQ(f.width[66], 8.0 / 256);
    EXPECT_DOUBLE_EQ(f.height[66], 12.0 / 128);
    EXPECT_DOUBLE_EQ(f.xOffset[66], 1);
    EXPECT_DOUBLE_EQ(f.yOffset[66], 2);
    EXPECT_DOUBLE_EQ(f.xAdvance[66], 9);
    // The last line is a glyph line, and read as well.
    EXPECT_EQ(f.ID[256], 8364);
    EXPECT_DOUBLE_EQ(f.yPos[256], 64.0 / 128);
    EXPECT_DOUBLE_EQ(f.xOffset[256], -2);
    EXPECT_DOUBLE_EQ(f.xAdvance[256], 13);
    // FindChar takes UTF-8 text or a code point and answers the slot, not the code: 256 for 8364.
    // A character without a glyph gives 0.
    EXPECT_EQ(f.FindChar("€"), 256);
    EXPECT_EQ(f.FindChar(0x20ACu), 256);
    EXPECT_EQ(f.FindChar("Ω"), 0);
}

TEST(BitmapFontReader, AScaleLineFirstSetsTheScale) {
    // Spellings that must all give 2: other capitals, a whole number, a word before the key and
    // trailing blanks.
    for (const char* first : {"scaleF=2.0", "ScaleF=2", "SCALEF scaleF=2   "}) {
        SCOPED_TRACE(first);
        TBitmapFont f;
        f.ReadDescriptor(descriptor(first));
        EXPECT_DOUBLE_EQ(f.ScaleFactor, 2.0);
        // The scale line pushes the common line from second to third place, and the sheet size
        // must still be found.
        EXPECT_DOUBLE_EQ(f.TextureW, 256);
        EXPECT_EQ(f.NumChars, 3);
    }
}

TEST(BitmapFontReader, ValuesAreReadFromAFixedNumberOfColumns) {
    TBitmapFont f;
    // A sheet of 1000 by 1000 keeps the digits readable in the fractions: x=123456 is cut to 1234
    // and gives 1.234, width=12345 is cut to 123 and gives 0.123. The reader does not mind a
    // position beyond the sheet.
    f.ReadDescriptor({"info", "common scaleW=1000 scaleH=1000",
                      "char id=33 x=123456 width=12345 xadvance=7px", "char id=34 xoffset=-99 yoffset=  5",
                      "kerning first=33 second=34 amount=-1", "char id=35 xadvance=5"});
    EXPECT_DOUBLE_EQ(f.xPos[33], 1234.0 / 1000) << "x= takes four characters";
    EXPECT_DOUBLE_EQ(f.width[33], 123.0 / 1000) << "width= takes three";
    EXPECT_DOUBLE_EQ(f.xAdvance[33], 7) << "characters after the number are ignored";
    EXPECT_DOUBLE_EQ(f.yPos[33], 0) << "a missing key gives 0";
    EXPECT_DOUBLE_EQ(f.xOffset[34], -99);
    // The blanks between the equals sign and the 5 count as columns but do not spoil the number.
    EXPECT_DOUBLE_EQ(f.yOffset[34], 5);
    EXPECT_EQ(f.NumChars, 2) << "nothing after the kerning line is read";
    EXPECT_DOUBLE_EQ(f.xAdvance[35], 0);
}

TEST(BitmapFontReader, At150ExtraGlyphsFurtherCodesAreIgnored) {
    std::vector<std::string> lines = {"info", "common scaleW=64 scaleH=64", "page", "chars"};
    // 160 codes, 1000 to 1159, for 150 extra slots: the last ten find no room.
    for (int code = 1000; code < 1160; ++code)
        lines.push_back("char id=" + std::to_string(code) + " xadvance=3");
    TBitmapFont f;
    f.ReadDescriptor(lines);
    EXPECT_EQ(f.NumExtraChars, 150);
    // Extra slots start at 256, so the 150th is 256 + 149 = 405 and holds code 1000 + 149 = 1149.
    EXPECT_EQ(f.ID[405], 1149);
    EXPECT_EQ(f.FindChar(1150u), 0);
}

// The game's loading refuses a descriptor that would leave text without glyphs: empty,
// without a sheet size, cut off inside or after a glyph line, or with fewer glyph lines
// than it announces.
TEST(BitmapFontReader, SpoiledDescriptorsAreRefusedWithLineAndReason) {
    std::vector<std::string> whole = descriptor("");
    whole.push_back("kernings count=0");
    std::vector<std::string> cutInLine(whole.begin(), whole.begin() + 5);
    cutInLine.push_back("char id=66   x=16    y=0     width=8     hei");
    // Six lines end with the glyph line of "B". Both glyph lines are whole, so only the announced
    // count of 3 shows that something is gone.
    std::vector<std::string> cutAfterLine(whole.begin(), whole.begin() + 6);
    std::vector<std::string> noSize = whole;
    noSize[1] = "common lineHeight=20 base=16";
    std::vector<std::string> stray = whole;
    stray.insert(stray.begin() + 5, "this is no glyph");
    // A line of 0 stands for a fault of the whole file that cannot be pinned to one line. With no
    // glyph line at all the reason is "no glyphs", although the count line would not match either.
    const struct {
        const char* what;
        std::vector<std::string> lines;
        int line;
        std::string reason;
    } cases[] = {
        {"empty", {}, 0, "the file is empty"},
        {"info line only", {"info face=\"Test\""}, 0, "no sheet size"},
        {"no sheet size", noSize, 0, "no sheet size"},
        {"cut inside a glyph line", cutInLine, 6, "not a whole glyph line"},
        {"cut after a glyph line", cutAfterLine, 0, "2 glyph lines where \"chars count=\" announces 3"},
        {"a stray line", stray, 6, "not a whole glyph line"},
        {"no glyphs", std::vector<std::string>(whole.begin(), whole.begin() + 4), 0, "no glyphs"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TBitmapFont f;
        TFileError error;
        EXPECT_FALSE(f.ReadCheckedDescriptor(c.lines, error));
        EXPECT_EQ(error.Line, c.line);
        // Only the beginning is compared, so the message may go on with details.
        EXPECT_EQ(error.Reason.substr(0, c.reason.size()), c.reason) << error.Reason;
    }
    TBitmapFont f;
    TFileError error;
    EXPECT_TRUE(f.ReadCheckedDescriptor(whole, error)) << error.Reason;
    // A descriptor is whole without a kernings line too, and with a scale line in front.
    EXPECT_TRUE(f.ReadCheckedDescriptor(descriptor("scaleF=2.0"), error)) << error.Reason;
    // The same font has now read two descriptors, and the count is 3 rather than 6: each reading
    // starts it anew.
    EXPECT_EQ(f.NumChars, 3);
}

TEST_F(Font, StringWidthAddsAdvancesAndGapsButNoTrailingGap) {
    EXPECT_DOUBLE_EQ(font.StringWidth(""), 0);
    font.CharGap = 2;
    EXPECT_DOUBLE_EQ(font.StringWidth("A"), 12) << "one character: its advance without the gap";
    EXPECT_DOUBLE_EQ(font.StringWidth("AB"), 12 + 2 + 9);
    EXPECT_DOUBLE_EQ(font.StringWidth("A€"), 12 + 2 + 13);
    font.ScaleFactor = 2;
    // The scale covers the gap as well as the advances: 2 * (12 + 2 + 9) = 46.
    EXPECT_DOUBLE_EQ(font.StringWidth("AB"), 2 * 23);
}

// For longer texts this is not the mean height: the sum is divided by one less than the number of
// characters, so six "A" give 84 / 5 = 16.8, more than any of them is high. A single character has
// to be a case of its own, as the divisor would be 0.
TEST_F(Font, StringHeightOfOneCharacterIsItsHeight) {
    EXPECT_DOUBLE_EQ(font.StringHeight(""), 0);
    EXPECT_DOUBLE_EQ(font.StringHeight("A"), 14);
    EXPECT_DOUBLE_EQ(font.StringHeight("AB"), 26.0 / 1) << "the sum over n - 1";
    EXPECT_DOUBLE_EQ(font.StringHeight("AAAAAA"), 6 * 14 / 5.0);
}

// The lowest row a text's glyphs reach below the drawing position, as drawing puts them.
TEST_F(Font, StringBottomIsWhereTheLowestDrawnGlyphEnds) {
    EXPECT_DOUBLE_EQ(font.StringBottom(""), 0);
    EXPECT_DOUBLE_EQ(font.StringBottom("B"), 2 + 12);
    EXPECT_DOUBLE_EQ(font.StringBottom("AB"), 14) << "A reaches lower than B";
    EXPECT_DOUBLE_EQ(font.StringBottom("B\u20AC"), 15) << "the euro sign starts 1 above and is 16 high";
    // Checks StringBottom against real drawing: from y = 50 the euro sign starts at 49 and ends at
    // 65, which is 50 + 15.
    font.Draw("AB\u20AC", 0, 50, false, false, 0, 0, 0);
    float lowest = 0;
    for (const plat::DrawRecord& g : glyphs())
        lowest = std::max(lowest, g.y + g.h);
    EXPECT_FLOAT_EQ(lowest, 50 + float(font.StringBottom("AB\u20AC")));
    font.ScaleFactor = 2;
    // Offset and height are both scaled: 2 * (2 + 12).
    EXPECT_DOUBLE_EQ(font.StringBottom("B"), 28);
}

// The pen starts at 100 and moves by the advance alone; the offset shifts only the glyph itself.
// "B" lies at 112 + 1 = 113, yet the euro sign is counted from 112 + 9 = 121 and lies at 119.
TEST_F(Font, DrawPlacesEachGlyphByOffsetAndAdvance) {
    font.Draw("AB€", 100, 50, false, false, 0, 0, 0);
    auto g = glyphs();
    ASSERT_EQ(g.size(), 3u);
    EXPECT_FLOAT_EQ(g[0].x, 100);
    EXPECT_FLOAT_EQ(g[0].y, 50);
    EXPECT_FLOAT_EQ(g[0].w, 10);
    EXPECT_FLOAT_EQ(g[0].h, 14);
    EXPECT_FLOAT_EQ(g[1].x, 113);
    EXPECT_FLOAT_EQ(g[1].y, 52);
    // The source rectangle is in sheet pixels again, turned back from the stored fractions.
    EXPECT_FLOAT_EQ(g[1].sx, 16);
    EXPECT_FLOAT_EQ(g[1].sw, 8);
    EXPECT_FLOAT_EQ(g[1].sh, 12);
    EXPECT_FLOAT_EQ(g[2].x, 100 + 12 + 9 - 2) << "the euro sign comes from its extra slot";
    EXPECT_FLOAT_EQ(g[2].sy, 64);
}

TEST_F(Font, ScaleFactorAndDrawingScaleBothApply) {
    font.ScaleFactor = 2;
    font.Draw("AB", 0, 0, false, false, 0, 0, 0);
    auto g = glyphs();
    ASSERT_EQ(g.size(), 2u);
    EXPECT_FLOAT_EQ(g[0].w, 20);
    // The font's scale applies to the advance and the offset: 2 * 12 + 2 * 1 = 26.
    EXPECT_FLOAT_EQ(g[1].x, 24 + 2);
    EXPECT_FLOAT_EQ(g[1].y, 4);
    renderer->clearRecords();
    font.ScaleFactor = 1;
    // With the renderer's scale, Draw multiplies only the distances between glyphs, so "B" is
    // again at 26, and leaves the size at 10 for the renderer to enlarge. Scaling the size here
    // too would apply it twice.
    renderer->setScale(2, 2);
    font.Draw("AB", 0, 0, false, false, 0, 0, 0);
    g = glyphs();
    EXPECT_FLOAT_EQ(g[0].w, 10) << "the renderer scales the destination itself";
    EXPECT_FLOAT_EQ(g[1].x, 24 + 2);
}

TEST_F(Font, AlignmentShiftsByTheWidthAndAnUnknownAlignmentDrawsNothing) {
    // "AB" is 12 + 9 = 21 wide: alignment 0 starts at 100, 1 goes back by half the width to 89.5,
    // and 2 by all of it to 79.
    struct Case {
        int alignment;
        float firstX;
    } cases[] = {{0, 100}, {1, 100 - 21 / 2.0f}, {2, 100 - 21}};
    for (const auto& c : cases) {
        renderer->clearRecords();
        font.DrawAligned("AB", 100, 0, c.alignment);
        ASSERT_EQ(glyphs().size(), 2u);
        EXPECT_FLOAT_EQ(glyphs()[0].x, c.firstX) << "alignment " << c.alignment;
    }
    // Cleared so that an empty list proves the next calls drew nothing.
    renderer->clearRecords();
    font.DrawAligned("AB", 100, 0, 3);
    EXPECT_TRUE(renderer->records().empty());
    font.Draw("", 100, 0, true, false, 0, 0, 1);
    EXPECT_TRUE(renderer->records().empty());
}

TEST_F(Font, RoundingMakesPositionAndSizeWhole) {
    font.ScaleFactor = 1.25;
    font.Draw("AB", 10.4f, 20.6f, false, false, 1, 1, 0);
    auto g = glyphs();
    ASSERT_EQ(g.size(), 2u);
    EXPECT_FLOAT_EQ(g[0].x, 10);
    EXPECT_FLOAT_EQ(g[0].y, 21);
    EXPECT_FLOAT_EQ(g[0].w, 13); // 12.5
    // The sum is rounded, not its parts: 26.65 becomes 27, where 10 + 15 + 1 would give 26.
    EXPECT_FLOAT_EQ(g[1].x, 27); // 10.4 + 15 + 1.25
    EXPECT_FLOAT_EQ(g[1].h, 15); // 15.0
}

TEST_F(Font, AShadowPassIsBlackAndOffsetAndPutsTheColourBack) {
    renderer->setColor(10, 200, 30);
    TextAlpha = 0.8f;
    // Draws the shadow first and the text over it, so record 0 is the shadow, at 5 + TextShadowX =
    // 6 with alpha 0.5 * 0.8 = 0.4, and record 1 is the text in the renderer's colour from before.
    font.DrawAlignedWithShadow("A", 5, 5, 0);
    auto g = glyphs();
    ASSERT_EQ(g.size(), 2u);
    EXPECT_FLOAT_EQ(g[0].x, 6);
    EXPECT_EQ(g[0].state.r, 0);
    EXPECT_FLOAT_EQ(g[0].state.alpha, 0.4f);
    EXPECT_FLOAT_EQ(g[1].x, 5);
    EXPECT_EQ(g[1].state.g, 200);
    EXPECT_FLOAT_EQ(g[1].state.alpha, 0.8f);
}

// In this mode the glyphs share one drawing position and the sheet's handle moves the other way
// instead. For "B" it is -(12 + 1) across and -2 down; after the text HandleX is -(12 + 9) = -21.
TEST_F(Font, HandleModeMovesTheSheetsHandleAndLeavesItWhereTheTextEnded) {
    font.ChangeHandle = 1;
    font.Draw("AB", 40, 60, false, false, 0, 0, 0);
    auto g = glyphs();
    ASSERT_EQ(g.size(), 2u);
    EXPECT_FLOAT_EQ(g[0].x, 40);
    EXPECT_FLOAT_EQ(g[1].x, 40) << "every glyph is drawn at the drawing position";
    EXPECT_FLOAT_EQ(font.Image->handleX, -12 - 1);
    EXPECT_FLOAT_EQ(font.Image->handleY, -2);
    EXPECT_DOUBLE_EQ(font.HandleX, -21);
    // Without ResetHandle the next text starts where this one ended.
    font.Draw("A", 40, 60, false, false, 0, 0, 0);
    EXPECT_FLOAT_EQ(font.Image->handleX, -21);
    font.ResetHandle();
    EXPECT_EQ(font.ChangeHandle, 0);
    EXPECT_DOUBLE_EQ(font.HandleX, 0);
    EXPECT_FLOAT_EQ(font.Image->handleX, 0);
}

// Centring starts the handle at half the width, +10.5, and the text then moves it by -21 to -10.5.
// Had the second pass gone on from the end of the first, it would finish at -21.
TEST_F(Font, HandleModeCentresByMovingTheHandle) {
    font.ChangeHandle = 1;
    font.DrawAlignedWithShadow("AB", 40, 60, 1);
    auto g = glyphs();
    ASSERT_EQ(g.size(), 4u);
    EXPECT_FLOAT_EQ(g[0].x, 41) << "the shadow";
    EXPECT_FLOAT_EQ(g[2].x, 40);
    // Each pass centres once: the text lies on its shadow.
    EXPECT_DOUBLE_EQ(font.HandleX, 10.5 - 21);
}

TEST_F(Font, ATextOfAnyLengthIsDrawnWhole) {
    font.Draw(std::string(300, 'A'), 0, 0, false, false, 0, 0, 0);
    EXPECT_EQ(glyphs().size(), 300u);
    // The last of 300 glyphs has 299 advances before it.
    EXPECT_FLOAT_EQ(glyphs().back().x, 299 * 12);
}

TEST_F(Font, StringArrayStepsByTheLineGap) {
    // A line gap of 0 asks for the font's own. Only "A" and "B" of ABCXYZ have glyphs here, so the
    // height is 26 / 5 = 5.2, cut to 5; the further 2 is the y offset of "B".
    font.DrawStringArray({"A", "B"}, 0, 100, false, false, 0, 0, 0, 0, 0);
    auto g = glyphs();
    ASSERT_EQ(g.size(), 2u);
    EXPECT_FLOAT_EQ(g[1].y, 100 + 5 + 2) << "gap: truncated height of ABCXYZ, (14 + 12) / 5";
    renderer->clearRecords();
    // With 1 as the last argument the block is centred on y: three lines of 10 start 30 / 2 = 15
    // higher.
    font.DrawStringArray({"A", "A", "A"}, 0, 100, false, false, 0, 0, 0, 10, 1);
    g = glyphs();
    EXPECT_FLOAT_EQ(g[0].y, 100 - 15);
}

// A width exactly equal to the limit still fits, 21 for "AB". Cutting goes by whole characters, so
// the three bytes of the euro sign stay or go together.
TEST_F(Font, TruncateStringKeepsTheLongestBeginningThatFits) {
    EXPECT_EQ(font.TruncateString("ABAB", 21), "AB");
    EXPECT_EQ(font.TruncateString("ABAB", 20), "A");
    EXPECT_EQ(font.TruncateString("€A", 12), "");
    EXPECT_EQ(font.TruncateString("€A", 13), "€");
}

TEST(BitmapFontFiles, CreateLoadsTheSheetAndTheDescriptorOrReportsTheMissingFile) {
    texttest::TempDir dir;
    texttest::ReportGuard guard(dir.folder());
    plat::Pixels px;
    px.w = 256;
    px.h = 128;
    px.rgba.assign(256 * 128 * 4, 255);
    std::string error;
    ASSERT_TRUE(plat::savePng(dir / "test.png", px, error)) << error;
    std::string fnt;
    // The file gets CR LF line ends, so the carriage returns must not disturb the reading.
    for (const auto& line : descriptor("scaleF=2"))
        fnt += line + "\r\n";
    texttest::writeFile(dir / "test.fnt", fnt);
    // Create is given the path without an extension and finds both test.png and test.fnt from it.
    auto font = TBitmapFont::Create(dir / "test", -1);
    ASSERT_TRUE(font && font->Image);
    EXPECT_EQ(font->Image->width(), 256);
    EXPECT_DOUBLE_EQ(font->ScaleFactor, 2.0);
    EXPECT_DOUBLE_EQ(font->xAdvance['B'], 9);
    // Four bytes a pixel: 256 * 4 * 128 = 131072.
    EXPECT_EQ(font->CalcVRAM(), 256 * 4 * 128);

    // The guard turns the fatal report into an exception, and the log in the scratch folder must
    // name the missing picture.
    EXPECT_THROW(TBitmapFont::Create(dir / "missing", -1), texttest::FatalReport);
    EXPECT_NE(texttest::readFile(dir / "ErrorLog.txt").find("missing.png"), std::string::npos);
}
