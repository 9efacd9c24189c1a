// Images in memory: sheets cut into frames, the mask flag, pixel access and copies.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "MediaTestUtil.h"
#include "platform/Image.h"

namespace {

using plat::Image;
using plat::Pixels;

// A picture of cols x rows cells of cw x ch; every pixel of cell i is (i, x, y, 255)
// with x, y inside the cell, so any pixel tells which cell and spot it came from.
Pixels cellSheet(int cols, int rows, int cw, int ch, int extraW = 0, int extraH = 0) {
    Pixels px;
    px.w = cols * cw + extraW;
    px.h = rows * ch + extraH;
    // The cast comes first so that the whole product is worked out as size_t.
    px.rgba.assign(std::size_t(px.w) * px.h * 4, 0);
    for (int y = 0; y < px.h; ++y)
        for (int x = 0; x < px.w; ++x) {
            // In the extra strip on the right x / cw equals cols, so its pixels carry the number
            // of the next row's first cell: with 3 columns of 4, x = 12 in the top row gives cell
            // 3.
            const int cell = (y / ch) * cols + x / cw;
            // Red holds the cell number plus one, so the corner of cell 0 is 0x010000FF and not
            // pure black, which the mask would clear. Pixel (1, 2) of cell 4 is 0x050102FF. A
            // channel has 8 bits, so a cell number above 254 would not fit.
            px.set(x, y,
                   std::uint32_t(cell + 1) << 24 | std::uint32_t(x % cw) << 16 | std::uint32_t(y % ch) << 8 |
                       0xFF);
        }
    return px;
}

std::string saveSheet(const mediatest::TempDir& dir, const std::string& name, const Pixels& px) {
    std::string path = dir / name;
    std::string error;
    // An ASSERT returns without a value, which a function that gives back a string cannot do, so a
    // failed save is only noted here and the test runs on.
    EXPECT_TRUE(plat::savePng(path, px, error)) << error;
    return path;
}

TEST(ImageSheet, FramesFollowReadingOrderFromTheFirstCell) {
    mediatest::TempDir dir;
    // 3 x 2 cells of 4 x 3, plus a strip of 2 pixels right and 1 below that holds no whole cell.
    const std::string path = saveSheet(dir, "sheet.png", cellSheet(3, 2, 4, 3, 2, 1));
    struct Case {
        int first, count;
    };
    // Case{2, 3} starts in the last column and wraps: its frames are cells 2, 3 and 4, so frame 1
    // has its origin at (0, 3).
    for (const Case c : {Case{0, 6}, Case{1, 4}, Case{2, 3}, Case{5, 1}}) {
        SCOPED_TRACE(testing::Message() << "first " << c.first << " count " << c.count);
        std::string error;
        auto img = plat::loadImageSheet(path, 4, 3, c.first, c.count, 0, error);
        ASSERT_NE(img, nullptr) << error;
        EXPECT_EQ(img->width(), 4);
        EXPECT_EQ(img->height(), 3);
        EXPECT_EQ(img->frameCount(), c.count);
        // Only the frames asked for are counted, not the 14 x 7 sheet they came from: 4 frames
        // give 192 bytes, while the whole sheet would be 392.
        EXPECT_EQ(img->bytes(), std::size_t(4 * 3 * 4 * c.count));
        for (int f = 0; f < c.count; ++f) {
            const int cell = c.first + f;
            int sx, sy;
            img->frameOrigin(f, sx, sy);
            EXPECT_EQ(sx, (cell % 3) * 4);
            EXPECT_EQ(sy, (cell / 3) * 3);
            EXPECT_EQ(img->readPixel(f, 0, 0), std::uint32_t(cell + 1) << 24 | 0xFF);
            EXPECT_EQ(img->readPixel(f, 3, 2), std::uint32_t(cell + 1) << 24 | 3u << 16 | 2u << 8 | 0xFF);
        }
        EXPECT_EQ(img->readPixel(c.count, 0, 0), 0u) << "a frame past the last reads as nothing";
        EXPECT_EQ(img->readPixel(0, 4, 0), 0u) << "a pixel outside the frame reads as nothing";
    }
}

TEST(ImageSheet, BadLayoutsAreErrorsNamingTheFile) {
    mediatest::TempDir dir;
    const std::string path = saveSheet(dir, "strip.png", cellSheet(3, 2, 4, 3, 2, 1));
    struct Case {
        int w, h, first, count;
    };
    // The sheet has 6 whole cells in 14 x 7 pixels. In order: one frame too many from cell 0, the
    // same from cell 1, a first cell past the end, a cell wider than the picture, no width, a
    // negative height, a negative first cell, and no frames at all.
    for (const Case c : {Case{4, 3, 0, 7}, Case{4, 3, 1, 6}, Case{4, 3, 6, 1}, Case{15, 3, 0, 1},
                         Case{0, 3, 0, 1}, Case{4, -1, 0, 1}, Case{4, 3, -1, 2}, Case{4, 3, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " first " << c.first << " count " << c.count);
        // A fresh string for each case, so that a path found in it was put there by this call and
        // not by an earlier one.
        std::string error;
        EXPECT_EQ(plat::loadImageSheet(path, c.w, c.h, c.first, c.count, -1, error), nullptr);
        EXPECT_NE(error.find(path), std::string::npos) << error;
    }
}

TEST(ImageFlags, MaskMakesOnlyPureBlackTransparent) {
    Pixels px;
    px.w = 4;
    px.h = 1;
    // Opaque black, the two nearest colours to it (blue 1 and red 1), and black at half alpha. The
    // mask goes by colour alone, so the last one is cleared as well.
    px.rgba = {0, 0, 0, 255, 0, 0, 1, 255, 1, 0, 0, 255, 0, 0, 0, 128};
    struct Case {
        int flags;
        int resolved;
        bool masked;
    };
    // Flags of -1 stand for the default, mask plus filter; other values come back as given. The 6
    // is written as a number, so this also fails if the filter and mipmap bits change their
    // values.
    for (const Case c :
         {Case{-1, plat::IMG_MASK | plat::IMG_FILTER, true}, Case{plat::IMG_MASK, plat::IMG_MASK, true},
          Case{0, 0, false}, Case{plat::IMG_FILTER | plat::IMG_MIPMAP, 6, false}}) {
        SCOPED_TRACE(c.flags);
        auto img = plat::imageFromPixels(px, c.flags);
        ASSERT_NE(img, nullptr);
        EXPECT_EQ(img->flags(), c.resolved);
        EXPECT_EQ(img->readPixel(0, 0, 0), c.masked ? 0x00000000u : 0x000000FFu);
        EXPECT_EQ(img->readPixel(0, 1, 0), 0x000001FFu);
        EXPECT_EQ(img->readPixel(0, 2, 0), 0x010000FFu);
        EXPECT_EQ(img->readPixel(0, 3, 0), c.masked ? 0x00000000u : 0x00000080u);
    }

    // The mask is applied when a file is loaded, whole or as a sheet.
    mediatest::TempDir dir;
    const std::string path = dir / "black.png";
    std::string error;
    ASSERT_TRUE(plat::savePng(path, px, error)) << error;
    auto whole = plat::loadImage(path, -1, error);
    ASSERT_NE(whole, nullptr) << error;
    EXPECT_EQ(whole->readPixel(0, 0, 0), 0u);
    // With cells of 1 x 1 each pixel of the strip is a frame of its own, so frame 1 is the pixel
    // with blue 1.
    auto sheet = plat::loadImageSheet(path, 1, 1, 0, 4, plat::IMG_MASK, error);
    ASSERT_NE(sheet, nullptr) << error;
    EXPECT_EQ(sheet->readPixel(0, 0, 0), 0u);
    EXPECT_EQ(sheet->readPixel(1, 0, 0), 0x000001FFu);
    // Loaded without the mask the black is still opaque, so the file holds it unchanged and the
    // zeros above come from loading.
    auto plain = plat::loadImage(path, 0, error);
    ASSERT_NE(plain, nullptr) << error;
    EXPECT_EQ(plain->readPixel(0, 0, 0), 0x000000FFu);
}

TEST(ImagePixels, WritesStayInTheirFrameAndBumpTheVersion) {
    auto img = std::make_shared<Image>(cellSheet(2, 2, 3, 3), 3, 3, 0, 4, 0);
    const auto v0 = img->version();
    img->writePixel(3, 1, 1, 0xAABBCCDD);
    EXPECT_EQ(img->readPixel(3, 1, 1), 0xAABBCCDDu);
    // Frame 3 starts at (3, 3) in the 6 x 6 sheet, so its pixel (1, 1) is the sheet's (4, 4).
    EXPECT_EQ(img->sheet().get(4, 4), 0xAABBCCDDu);
    EXPECT_GT(img->version(), v0);
    const auto v1 = img->version();
    // Without a check against the frame's width this would be sheet position (6, 3), one past the
    // row's end, which in memory is pixel (0, 4) of frame 2.
    img->writePixel(3, 3, 0, 0x11111111);  // outside the frame: ignored
    img->writePixel(4, 0, 0, 0x11111111);  // no such frame: ignored
    img->writePixel(-1, 0, 0, 0x11111111); // no such frame: ignored
    EXPECT_EQ(img->version(), v1);
    EXPECT_EQ(img->readPixel(1, 0, 0), 2u << 24 | 0xFF); // the neighbour frame is untouched
}

TEST(ImageCopy, IsDeepAndKeepsFramesFlagsAndHandle) {
    auto src = std::make_shared<Image>(cellSheet(2, 2, 3, 3), 3, 3, 0, 4, plat::IMG_FILTER);
    src->setHandle(1.5f, 2.0f);
    auto dup = src->copy();
    ASSERT_NE(dup, nullptr);
    EXPECT_NE(dup->id(), src->id());
    EXPECT_EQ(dup->frameCount(), 4);
    EXPECT_EQ(dup->flags(), plat::IMG_FILTER);
    EXPECT_EQ(dup->handleX, 1.5f);
    EXPECT_EQ(dup->handleY, 2.0f);
    for (int f = 0; f < 4; ++f)
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x)
                ASSERT_EQ(dup->readPixel(f, x, y), src->readPixel(f, x, y));
    // Written only after the comparison above, which needs both pictures equal. If the two shared
    // their pixels, the source would now show this value in place of red 3.
    dup->writePixel(2, 0, 0, 0x12345678);
    EXPECT_EQ(src->readPixel(2, 0, 0), 3u << 24 | 0xFF);
}

TEST(ImageCreate, BlankImagesAndHandles) {
    auto img = plat::createImage(45, 7, -1);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->width(), 45);
    EXPECT_EQ(img->height(), 7);
    EXPECT_EQ(img->frameCount(), 1);
    // The last pixel of the picture. A read outside would give 0 too, so this relies on the size
    // checked above.
    EXPECT_EQ(img->readPixel(0, 44, 6), 0u);
    img->midHandle();
    // Half of 45 and half of 7 are rounded down to whole pixels: 22 and 3, not 22.5 and 3.5.
    EXPECT_EQ(img->handleX, 22.0f);
    EXPECT_EQ(img->handleY, 3.0f);

    Pixels wrong;
    wrong.w = 2;
    wrong.h = 2;
    // A 2 x 2 picture needs 16 bytes. A buffer that does not match its size gives null instead of
    // an image.
    wrong.rgba.resize(3);
    EXPECT_EQ(plat::imageFromPixels(wrong, 0), nullptr);
}

TEST(ImageLoad, FindsTheFileWhateverTheCaseAsked) {
    mediatest::TempDir dir;
    Pixels px;
    px.w = px.h = 1;
    px.rgba = {9, 8, 7, 255};
    std::string error;
    // Both the name and the extension differ in case from what is asked for below. On a file
    // system that ignores case the load would succeed without any search.
    ASSERT_TRUE(plat::savePng(dir / "Button_OK.png", px, error)) << error;
    auto img = plat::loadImage(dir / "BUTTON_ok.PNG", -1, error);
    ASSERT_NE(img, nullptr) << error;
    EXPECT_EQ(img->readPixel(0, 0, 0), 0x090807FFu);
}

// A sheet of 3 x 2 cells of 4 x 3 from a file, masked, with see-through pixels of both
// kinds: alpha 0, and pure black that the mask clears.
struct ReleasedSheet {
    // Declared before img and so destroyed after it: a released picture reads its file again from
    // this folder.
    mediatest::TempDir dir;
    std::string path;
    plat::ImagePtr img;
    ReleasedSheet() {
        Pixels px = cellSheet(3, 2, 4, 3);
        // Over the 72 pixels a step of 5 shares no factor with the row width of 12, so the holes
        // fall in different columns from row to row. Their colour is not black, so only the alpha
        // makes them invisible.
        for (int i = 0; i < px.w * px.h; i += 5)
            px.set(i % px.w, i / px.w, 0x11223300u);
        // Runs second and wins where the two patterns meet, as at pixel 30. These are opaque in
        // the file and become see-through only by the mask, so reading the file again has to apply
        // it again.
        for (int i = 2; i < px.w * px.h; i += 7)
            px.set(i % px.w, i / px.w, 0x000000FFu);
        path = saveSheet(dir, "cells.png", px);
        std::string error;
        // Frame 0 is cell 1, so a second reading must also start from the right cell. The
        // constructor cannot use ASSERT, which is why the tests check img for null themselves.
        img = plat::loadImageSheet(path, 4, 3, 1, 4, plat::IMG_MASK, error);
        EXPECT_NE(img, nullptr) << error;
    }
};

TEST(ImageRelease, KeepsSizeAndVisibilityAndReadsTheFileAgain) {
    ReleasedSheet s;
    ASSERT_NE(s.img, nullptr);
    Image& img = *s.img;
    std::vector<std::uint32_t> pixels;
    std::vector<bool> visible;
    for (int f = 0; f < img.frameCount(); ++f)
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                pixels.push_back(img.readPixel(f, x, y));
                visible.push_back(img.visibleAt(f, x, y));
            }
    // Without a single invisible pixel the comparison of visibility below would prove nothing.
    ASSERT_NE(std::count(visible.begin(), visible.end(), false), 0);
    const std::uint64_t version = img.version();

    ASSERT_TRUE(img.releasePixels());
    EXPECT_TRUE(img.sheet().rgba.empty());
    EXPECT_EQ(img.sheet().w, 12);
    EXPECT_EQ(img.sheet().h, 6);
    EXPECT_EQ(img.version(), version); // the texture made from them stays right
    // Visibility is compared before any pixel is read, because the first readPixel brings the
    // pixels back and pixelsReleased would then be false.
    std::size_t i = 0;
    for (int f = 0; f < img.frameCount(); ++f)
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x, ++i)
                EXPECT_EQ(img.visibleAt(f, x, y), visible[i]) << f << " " << x << "," << y;
    EXPECT_FALSE(img.visibleAt(4, 0, 0));
    EXPECT_FALSE(img.visibleAt(0, 4, 0));
    EXPECT_TRUE(img.pixelsReleased()); // answered without reading the file

    i = 0;
    for (int f = 0; f < img.frameCount(); ++f)
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x, ++i)
                EXPECT_EQ(img.readPixel(f, x, y), pixels[i]) << f << " " << x << "," << y;
    EXPECT_FALSE(img.pixelsReleased());
    EXPECT_EQ(img.version(), version);

    // A copy of a released picture has every pixel.
    ASSERT_TRUE(img.releasePixels());
    auto copy = img.copy();
    // Twelve pixels to a frame and four to a row: frame 3, row 2, column 1 is entry 45 of the
    // list.
    EXPECT_EQ(copy->readPixel(3, 1, 2), pixels[3 * 12 + 2 * 4 + 1]);

    // Written to, the picture no longer is the file's: it keeps its pixels.
    ASSERT_TRUE(img.releasePixels());
    // The write lands on a released picture, so the file's pixels have to come back first; the
    // neighbour (2, 1) checked below shows that they did.
    img.writePixel(0, 1, 1, 0xABCDEFFFu);
    EXPECT_FALSE(img.releasePixels());
    EXPECT_EQ(img.readPixel(0, 1, 1), 0xABCDEFFFu);
    EXPECT_EQ(img.readPixel(0, 2, 1), pixels[2 + 1 * 4]);
}

TEST(ImageRelease, PicturesMadeInMemoryKeepTheirPixels) {
    auto blank = plat::createImage(3, 2, 0);
    Pixels px = cellSheet(1, 1, 2, 2);
    auto made = plat::imageFromPixels(px, 0);
    for (const auto& img : {blank, made}) {
        EXPECT_FALSE(img->releasePixels());
        EXPECT_FALSE(img->pixelsReleased());
        EXPECT_EQ(img->sheet().rgba.size(), std::size_t(img->sheet().w) * img->sheet().h * 4);
    }
}

TEST(ImageRelease, AFileGoneOrChangedLeavesAnEmptyPictureNotABrokenOne) {
    ReleasedSheet s;
    ASSERT_NE(s.img, nullptr);
    // Frame 1 is cell 2, so this is sheet pixel (9, 1), number 21, which neither pattern touches.
    // It is visible, and the 0 read later differs from what was there.
    const bool seen = s.img->visibleAt(1, 1, 1);
    Pixels other = cellSheet(1, 1, 5, 5);
    for (const bool gone : {true, false}) {
        SCOPED_TRACE(gone ? "file gone" : "file of another size");
        // In the second round the picture is still without pixels, and releasing it again must
        // answer true. That also needs the ignored write of the first round not to count as a
        // change.
        ASSERT_TRUE(s.img->releasePixels());
        if (gone)
            std::filesystem::remove(s.path);
        else
            saveSheet(s.dir, "cells.png", other);
        EXPECT_FALSE(s.img->restorePixels());
        EXPECT_EQ(s.img->readPixel(1, 1, 1), 0u);
        s.img->writePixel(1, 1, 1, 0xFFFFFFFFu); // nothing to write into: ignored
        EXPECT_TRUE(s.img->sheet().rgba.empty());
        EXPECT_EQ(s.img->visibleAt(1, 1, 1), seen); // the bits are kept
    }
}

TEST(ImageRelease, SmallPicturesNotDrawnYetLetGoOfTheirPixelsUntilWanted) {
    mediatest::TempDir dir;
    plat::releaseUndrawnPictures(0); // forgets what other tests loaded, lets nothing go
    const Pixels smallPx = cellSheet(2, 2, 4, 4), bigPx = cellSheet(4, 4, 16, 16);
    const std::string smallPath = saveSheet(dir, "small.png", smallPx);
    const std::string bigPath = saveSheet(dir, "big.png", bigPx);
    // The counter runs on through the whole process, so only the difference is compared. A sheet
    // of four frames counts as one picture.
    const std::uint64_t before = plat::picturesLoaded();
    std::string error;
    auto small = plat::loadImage(smallPath, 0, error);
    auto big = plat::loadImage(bigPath, 0, error);
    auto written = plat::loadImageSheet(smallPath, 4, 4, 0, 4, 0, error);
    auto gone = plat::loadImage(smallPath, 0, error);
    ASSERT_TRUE(small && big && written && gone) << error;
    EXPECT_EQ(plat::picturesLoaded(), before + 4);
    written->writePixel(0, 1, 1, 0x12345678u); // no longer what the file holds
    // Destroyed while its loading has not been looked at yet: the call below must pass over it and
    // not count its bytes.
    gone.reset();

    // Taken now, since the buffer is empty once the pixels are released.
    const std::size_t smallBytes = small->sheet().rgba.size();
    // The limit is one byte below the big picture's 64 x 64 x 4 = 16384. The small one gives 8 x 8
    // x 4 = 256; had the written sheet been let go too, the sum would be 512.
    EXPECT_EQ(plat::releaseUndrawnPictures(big->sheet().rgba.size() - 1), smallBytes);
    EXPECT_TRUE(small->pixelsReleased());
    EXPECT_FALSE(big->pixelsReleased()) << "too big to read again cheaply";
    EXPECT_FALSE(written->pixelsReleased());
    EXPECT_EQ(written->readPixel(0, 1, 1), 0x12345678u);
    for (int y = 0; y < smallPx.h; ++y)
        for (int x = 0; x < smallPx.w; ++x) {
            // Asked before readPixel, so the first pixel's visibility is answered while the pixels
            // are still released.
            EXPECT_EQ(small->visibleAt(0, x, y), (smallPx.get(x, y) & 0xFF) != 0) << x << "," << y;
            EXPECT_EQ(small->readPixel(0, x, y), smallPx.get(x, y)) << x << "," << y;
        }
    // Even with the largest possible limit nothing is let go, neither the big picture passed over
    // before nor the small one whose pixels are back.
    EXPECT_EQ(plat::releaseUndrawnPictures(std::size_t(-1)), 0u) << "each loading is looked at once";
}

TEST(ImageGone, DestroyedPicturesAreToldWhileWatched) {
    plat::watchGoneImages(true);
    // Empties the list of ids left by earlier pictures, so that the later check for an empty list
    // holds.
    plat::takeGoneImages();
    auto img = plat::createImage(2, 2, 0);
    // The id is kept here because the picture is gone when the list is read.
    const std::uint64_t id = img->id();
    img.reset();
    const auto ids = plat::takeGoneImages();
    EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end());
    EXPECT_TRUE(plat::takeGoneImages().empty()); // told once

    // With watching off, a destroyed picture leaves no id behind. The switch is shared by the
    // process, and this also leaves it off for later tests.
    plat::watchGoneImages(false);
    img = plat::createImage(2, 2, 0);
    img.reset();
    EXPECT_TRUE(plat::takeGoneImages().empty());
}

} // namespace
