// Decoding of every PNG kind and of JPEG into RGBA8, PNG writing, and the errors
// that broken files give.
#include <gtest/gtest.h>

#include <cstdlib>
#include <png.h>
#include <string>
#include <vector>

#include "ImageFixtures.h"
#include "MediaTestUtil.h"
#include "platform/Image.h"

namespace {

using mediatest::makeJpeg;
using mediatest::makePng;
using mediatest::PngLayout;
using plat::Pixels;

struct PngCase {
    const char* name;
    PngLayout png;
    std::vector<std::uint32_t> expected; // 0xRRGGBBAA, row by row
};

// Sets only what each case needs. Palette, transparency and interlacing keep their defaults until
// the caller changes them on the returned value.
PngLayout layout(int w, int h, int type, int depth, std::vector<std::uint16_t> samples) {
    PngLayout s;
    s.w = w;
    s.h = h;
    s.colourType = type;
    s.depth = depth;
    s.samples = std::move(samples);
    return s;
}

std::vector<PngCase> pngCases() {
    std::vector<PngCase> cases;

    // The indices are out of order on purpose of the check: 2, 0, 1 must give blue, red, green, so
    // a decoder that ignored them would fail.
    PngLayout pal8 = layout(3, 1, PNG_COLOR_TYPE_PALETTE, 8, {2, 0, 1});
    pal8.paletteRgb = {255, 0, 0, 0, 255, 0, 0, 0, 255};
    cases.push_back({"palette 8-bit", pal8, {0x0000FFFF, 0xFF0000FF, 0x00FF00FF}});

    // Three 4-bit indices fill a byte and a half, so the row ends in padding that must not become
    // a pixel.
    PngLayout pal4 = layout(3, 1, PNG_COLOR_TYPE_PALETTE, 4, {0, 1, 2});
    pal4.paletteRgb = {10, 20, 30, 40, 50, 60, 70, 80, 90};
    pal4.paletteAlpha = {0, 128}; // the third entry has no tRNS value and stays opaque
    cases.push_back({"palette 4-bit with tRNS", pal4, {0x0A141E00, 0x28323C80, 0x46505AFF}});

    // Nine 1-bit pixels need two bytes, and the last one sits in the top bit of the second.
    PngLayout pal1 = layout(9, 1, PNG_COLOR_TYPE_PALETTE, 1, {1, 0, 0, 1, 1, 0, 1, 0, 1});
    pal1.paletteRgb = {0, 0, 0, 250, 251, 252};
    const std::uint32_t k = 0x000000FF, w = 0xFAFBFCFF;
    cases.push_back({"palette 1-bit across a byte", pal1, {w, k, k, w, w, k, w, k, w}});

    cases.push_back({"grey 8-bit",
                     layout(2, 2, PNG_COLOR_TYPE_GRAY, 8, {0, 77, 200, 255}),
                     {0x000000FF, 0x4D4D4DFF, 0xC8C8C8FF, 0xFFFFFFFF}});
    // Two-bit greys are stretched to the full range by a factor of 85: 1 gives 0x55, 2 gives 0xAA
    // and 3 gives 0xFF.
    cases.push_back({"grey 2-bit",
                     layout(4, 1, PNG_COLOR_TYPE_GRAY, 2, {0, 1, 2, 3}),
                     {0x000000FF, 0x555555FF, 0xAAAAAAFF, 0xFFFFFFFF}});

    // Only an exact match with the key turns transparent. 77 gets alpha 0 but keeps its colour
    // 0x4D, and its neighbour 78 stays opaque.
    PngLayout greyKey = layout(2, 1, PNG_COLOR_TYPE_GRAY, 8, {77, 78});
    greyKey.hasTrnsColour = true;
    greyKey.trnsGrey = 77;
    cases.push_back({"grey with tRNS", greyKey, {0x4D4D4D00, 0x4E4E4EFF}});

    cases.push_back({"grey+alpha 8-bit",
                     layout(3, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {10, 0, 20, 128, 30, 255}),
                     {0x0A0A0A00, 0x14141480, 0x1E1E1EFF}});
    // In the 16-bit cases each sample has two equal bytes, so dropping the low byte and scaling by
    // 257 agree: 0x3434 gives 0x34 either way. The expected values therefore do not depend on the
    // rounding.
    cases.push_back({"grey+alpha 16-bit",
                     layout(2, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 16, {0x3434, 0x8080, 0xFFFF, 0x0000}),
                     {0x34343480, 0xFFFFFF00}});
    cases.push_back({"grey 16-bit", layout(1, 1, PNG_COLOR_TYPE_GRAY, 16, {0xC3C3}), {0xC3C3C3FF}});
    cases.push_back({"RGB 16-bit",
                     layout(2, 1, PNG_COLOR_TYPE_RGB, 16, {0xFFFF, 0x0000, 0x8080, 0x0101, 0xFEFE, 0x7F7F}),
                     {0xFF0080FF, 0x01FE7FFF}});
    cases.push_back({"RGBA 16-bit",
                     layout(1, 1, PNG_COLOR_TYPE_RGB_ALPHA, 16, {0x1212, 0x3434, 0x5656, 0x7878}),
                     {0x12345678}});

    // The second pixel differs from the key in blue alone, which must be enough to keep it opaque.
    PngLayout rgbKey = layout(2, 1, PNG_COLOR_TYPE_RGB, 8, {1, 2, 3, 1, 2, 4});
    rgbKey.hasTrnsColour = true;
    rgbKey.trnsR = 1;
    rgbKey.trnsG = 2;
    rgbKey.trnsB = 3;
    cases.push_back({"RGB with tRNS", rgbKey, {0x01020300, 0x010204FF}});

    cases.push_back({"RGBA 8-bit", layout(1, 1, PNG_COLOR_TYPE_RGB_ALPHA, 8, {1, 2, 3, 4}), {0x01020304}});

    // Interlaced: every Adam7 pass must land on its own pixels.
    PngLayout inter = layout(9, 9, PNG_COLOR_TYPE_RGB, 8, {});
    std::vector<std::uint32_t> interExpected;
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) {
            // Red depends on x and green on y, at most 8 * 20 = 160, so no two pixels are alike
            // and a misplaced one shows. Nine pixels a side go one past Adam7's 8 x 8 pattern,
            // which brings in a partly filled block.
            inter.samples.insert(inter.samples.end(),
                                 {std::uint16_t(x * 20), std::uint16_t(y * 20), std::uint16_t(x + y)});
            interExpected.push_back(std::uint32_t(x * 20) << 24 | std::uint32_t(y * 20) << 16 |
                                    std::uint32_t(x + y) << 8 | 0xFF);
        }
    // The samples stay in plain row order; libpng splits them into passes when it writes the
    // picture.
    inter.interlaced = true;
    cases.push_back({"RGB interlaced", inter, interExpected});

    PngLayout interPal =
        layout(5, 3, PNG_COLOR_TYPE_PALETTE, 2, {0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2});
    // Entry i is the grey i, i, i, so the expected pixel follows from its index: 2 * 0x01010100 |
    // 0xFF is 0x020202FF.
    interPal.paletteRgb = {0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3};
    interPal.interlaced = true;
    std::vector<std::uint32_t> interPalExpected;
    for (auto i : interPal.samples)
        interPalExpected.push_back(std::uint32_t(i) * 0x01010100 | 0xFF);
    cases.push_back({"palette 2-bit interlaced", interPal, interPalExpected});
    return cases;
}

TEST(PngDecode, EveryKindGivesExactRgba) {
    for (const auto& c : pngCases()) {
        SCOPED_TRACE(c.name);
        Pixels px;
        std::string error;
        ASSERT_TRUE(plat::decodePng(makePng(c.png), px, error)) << error;
        // The sizes are asserted before the pixel loop because its index into the expected values
        // is computed from the decoded width and height.
        ASSERT_EQ(px.w, c.png.w);
        ASSERT_EQ(px.h, c.png.h);
        ASSERT_EQ(px.rgba.size(), std::size_t(px.w * px.h * 4));
        for (int y = 0; y < px.h; ++y)
            for (int x = 0; x < px.w; ++x)
                EXPECT_EQ(px.get(x, y), c.expected[std::size_t(y * px.w + x)]) << "pixel " << x << "," << y;
    }
}

// Four flat quadrants; JPEG is lossy, so colours are checked near each quadrant's centre.
TEST(JpegDecode, ColourAndGreyWithinTolerance) {
    // Each quadrant is one 8 x 8 JPEG block, but libjpeg by default halves the colour resolution
    // of RGB input, so one colour block covers the whole picture and colours bleed over the inner
    // edges. The probes keep away from those edges.
    const int n = 16;
    const std::uint8_t quad[4][3] = {{200, 30, 30}, {30, 200, 30}, {30, 30, 200}, {220, 220, 220}};
    std::vector<std::uint8_t> rgb;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Quadrants are numbered row by row: x 12, y 3 gives 0 * 2 + 1 = 1, and x 3, y 12
            // gives 2. The probes below follow the same order.
            const auto& q = quad[(y >= 8) * 2 + (x >= 8)];
            rgb.insert(rgb.end(), q, q + 3);
        }
    Pixels px;
    std::string error;
    ASSERT_TRUE(plat::decodeJpeg(makeJpeg(n, n, 3, rgb, 95), px, error)) << error;
    ASSERT_EQ(px.w, n);
    ASSERT_EQ(px.h, n);
    const int probes[4][2] = {{3, 3}, {12, 3}, {3, 12}, {12, 12}};
    for (int i = 0; i < 4; ++i) {
        const std::uint32_t c = px.get(probes[i][0], probes[i][1]);
        SCOPED_TRACE(i);
        EXPECT_NEAR(int(c >> 24), quad[i][0], 12);
        EXPECT_NEAR(int(c >> 16 & 0xFF), quad[i][1], 12);
        EXPECT_NEAR(int(c >> 8 & 0xFF), quad[i][2], 12);
        EXPECT_EQ(c & 0xFF, 0xFFu);
    }

    // CMYK as Adobe writes it (inverted): 255 means no ink.
    std::vector<std::uint8_t> cmykPixels;
    // The fourth channel is 255, so no black darkens the result and the first three should come
    // out as red, green and blue unchanged, give or take the JPEG loss.
    for (int i = 0; i < 8 * 8; ++i)
        cmykPixels.insert(cmykPixels.end(), {200, 100, 50, 255});
    ASSERT_TRUE(plat::decodeJpeg(makeJpeg(8, 8, 4, cmykPixels, 95), px, error)) << error;
    const std::uint32_t c = px.get(4, 4);
    EXPECT_NEAR(int(c >> 24), 200, 4);
    EXPECT_NEAR(int(c >> 16 & 0xFF), 100, 4);
    EXPECT_NEAR(int(c >> 8 & 0xFF), 50, 4);

    std::vector<std::uint8_t> grey(8 * 8, 128);
    ASSERT_TRUE(plat::decodeJpeg(makeJpeg(8, 8, 1, grey, 95), px, error)) << error;
    const std::uint32_t g = px.get(4, 4);
    EXPECT_NEAR(int(g >> 24), 128, 2);
    // The level may be off by the JPEG loss, but all three channels come from one grey sample and
    // so must agree exactly.
    EXPECT_EQ(g >> 24, g >> 16 & 0xFF);
    EXPECT_EQ(g >> 24, g >> 8 & 0xFF);
    EXPECT_EQ(g & 0xFF, 0xFFu);
}

// A picture big enough that its compressed data spans many bytes, so cuts land in it.
std::vector<std::uint8_t> noisyPng() {
    PngLayout s = layout(32, 32, PNG_COLOR_TYPE_RGB, 8, {});
    unsigned v = 12345;
    for (int i = 0; i < 32 * 32 * 3; ++i) {
        // A fixed seed and unsigned wraparound give the same bytes on every run. The top byte is
        // used because the low bits of such a generator repeat after a short period.
        v = v * 1103515245u + 12345u;
        s.samples.push_back(std::uint16_t(v >> 24));
    }
    return makePng(s);
}

// Noise compresses badly, so the picture data far outweighs the headers and a cut at half the file
// lands inside it.
std::vector<std::uint8_t> noisyJpeg() {
    std::vector<std::uint8_t> rgb;
    unsigned v = 777;
    for (int i = 0; i < 64 * 64 * 3; ++i) {
        v = v * 1103515245u + 12345u;
        rgb.push_back(std::uint8_t(v >> 24));
    }
    return makeJpeg(64, 64, 3, rgb, 90);
}

// A length beyond the end gives the whole file, so the copy never reads past it.
std::vector<std::uint8_t> cut(const std::vector<std::uint8_t>& b, std::size_t n) {
    return std::vector<std::uint8_t>(b.begin(), b.begin() + std::ptrdiff_t(std::min(n, b.size())));
}

TEST(ImageFileErrors, BrokenFilesGiveAnErrorNamingTheFile) {
    mediatest::TempDir dir;
    const auto png = noisyPng();
    const auto jpg = noisyJpeg();

    std::vector<std::uint8_t> badCrc = png;
    badCrc[png.size() / 2] ^= 0x5A; // inside the compressed data: CRC and inflate both fail
    std::vector<std::uint8_t> badHeader = png;
    // The width follows the 8-byte signature, the 4-byte chunk length and the 4-byte chunk type,
    // so it fills bytes 16 to 19. The chunk's CRC is left as it was and no longer matches.
    badHeader[16] = badHeader[17] = badHeader[18] = badHeader[19] = 0; // width 0
    std::vector<std::uint8_t> jpegJunk = {0xFF, 0xD8, 0xFF, 0xE0, 0, 0, 0, 0, 0, 0, 0, 0};
    // Headers claiming pictures too big to hold are refused before any pixel memory is taken.
    const auto wide = makePng(layout(20000, 1, PNG_COLOR_TYPE_GRAY, 1, std::vector<std::uint16_t>(20000, 1)));
    // 16384 * 4097 is over 67 million pixels. This narrower picture must fail on its overall size,
    // where the one above fails on its width. The empty sample list lets packRow supply zero rows,
    // so the fixture need not hold a value for each pixel.
    const auto huge = makePng(layout(16384, 4097, PNG_COLOR_TYPE_GRAY, 1, {}));
    // A JPEG's frame header claiming 20000x20000: refused at the header, before the
    // decompressor reserves anything for it.
    std::vector<std::uint8_t> hugeJpg = jpg;
    // The bound keeps the furthest byte written below, i + 8, inside the file.
    for (std::size_t i = 0; i + 8 < hugeJpg.size(); ++i)
        if (hugeJpg[i] == 0xFF && hugeJpg[i + 1] == 0xC0) {
            // After the two marker bytes come two of length and one of precision, then the height
            // at i + 5 and the width at i + 7, high byte first. 20000 is 0x4E20, so each becomes
            // 0x4E, 0x20.
            hugeJpg[i + 5] = hugeJpg[i + 7] = 20000 >> 8;
            hugeJpg[i + 6] = hugeJpg[i + 8] = 20000 & 0xFF;
            break;
        }

    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* reason; // a word the error must hold
    };
    const std::vector<Case> cases = {
        {"empty.png", {}, "empty"},
        {"text.png", {'h', 'e', 'l', 'l', 'o'}, "not a PNG or JPEG"},
        {"sig-only.png", cut(png, 8), "truncated"},
        {"header-cut.png", cut(png, 20), "truncated"},
        {"half.png", cut(png, png.size() / 2), ""},
        {"no-end.png", cut(png, png.size() - 1), ""},
        {"crc.png", badCrc, ""},
        {"width0.png", badHeader, ""},
        {"wide.png", wide, "width exceeds"},
        {"huge.png", huge, "unsupported picture size"},
        {"soi-only.jpg", cut(jpg, 3), ""},
        {"junk.jpg", jpegJunk, ""},
        {"header-cut.jpg", cut(jpg, 200), ""},
        {"half.jpg", cut(jpg, jpg.size() / 2), "truncated"},
        {"no-eoi.jpg", cut(jpg, jpg.size() - 2), "truncated"},
        {"huge.jpg", hugeJpg, "unsupported picture size 20000x20000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir / c.name;
        mediatest::writeBytes(path, c.bytes);
        std::string error;
        EXPECT_EQ(plat::loadImage(path, -1, error), nullptr);
        EXPECT_NE(error.find(path), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        // Cleared so that the sheet loader has to name the file itself and cannot pass on the
        // message left by loadImage.
        error.clear();
        EXPECT_EQ(plat::loadImageSheet(path, 4, 4, 0, 2, -1, error), nullptr);
        EXPECT_NE(error.find(path), std::string::npos) << error;
    }

    std::string error;
    const std::string missing = dir / "missing.png";
    EXPECT_EQ(plat::loadImage(missing, -1, error), nullptr);
    EXPECT_NE(error.find(missing), std::string::npos) << error;
    // The system's own reason must reach the message, so that a missing file can be told from a
    // damaged one.
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;

    // The untouched files decode, so the failures above come from the damage.
    Pixels px;
    EXPECT_TRUE(plat::decodePng(png, px, error)) << error;
    EXPECT_TRUE(plat::decodeJpeg(jpg, px, error)) << error;
}

TEST(PngSave, RoundTripsWithAndWithoutAlpha) {
    mediatest::TempDir dir;
    for (const bool withAlpha : {false, true}) {
        SCOPED_TRACE(withAlpha);
        Pixels px;
        px.w = 5;
        px.h = 3;
        px.rgba.resize(5 * 3 * 4);
        // The factors keep every channel within a byte: at most 200 for red, 180 for green and 240
        // for alpha. With alpha, the column x = 0 is fully transparent but still has colour, such
        // as 0x005A7700 at y = 1, so the comparison also catches a writer that loses colour under
        // zero alpha.
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                px.set(x, y,
                       std::uint32_t(x * 50) << 24 | std::uint32_t(y * 90) << 16 | 0x7700 |
                           (withAlpha ? std::uint32_t(x * 60) : 0xFF));
        // Both rounds use one path, so the second save also has to replace an existing file.
        const std::string path = dir / "shot.png";
        std::string error;
        ASSERT_TRUE(plat::savePng(path, px, error)) << error;
        Pixels back;
        ASSERT_TRUE(plat::decodeImageFile(path, back, error)) << error;
        EXPECT_EQ(back.w, 5);
        EXPECT_EQ(back.h, 3);
        EXPECT_EQ(back.rgba, px.rgba);
    }
    Pixels one;
    one.w = one.h = 1;
    one.rgba = {1, 2, 3, 255};
    std::string error;
    // Saving does not create missing folders; it fails and names the path.
    const std::string nowhere = dir / "no/such/folder/x.png";
    EXPECT_FALSE(plat::savePng(nowhere, one, error));
    EXPECT_NE(error.find(nowhere), std::string::npos) << error;
    // The folder exists this time, so it is the untouched Pixels itself that is refused.
    EXPECT_FALSE(plat::savePng(dir / "empty.png", Pixels{}, error));
}

} // namespace
