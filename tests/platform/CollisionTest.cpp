// Pixel-exact collision: hits and misses right at the edges, with handles applied.
#include <gtest/gtest.h>

#include "platform/Collision.h"

namespace {

using plat::CollisionLayers;
using plat::ImagePtr;

// A w x h opaque block; the pixels listed in `holes` are transparent.
ImagePtr block(int w, int h, std::initializer_list<std::pair<int, int>> holes = {}) {
    auto img = plat::createImage(w, h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img->writePixel(0, x, y, 0xFFFFFFFF);
    // Alpha is the lowest byte of a pixel value: 0xFFFFFF00 is the same white with alpha 0, so a
    // hole differs from its neighbours in alpha alone.
    for (auto [x, y] : holes)
        img->writePixel(0, x, y, 0xFFFFFF00);
    return img;
}

// A 4 x 4 block with its top-left pixel clear, mid-handled at (2, 2) and stored at
// (10, 10): it covers the pixels 8..11 in both directions.
TEST(CollisionRect, EdgesOfAHandledImage) {
    auto img = block(4, 4, {{0, 0}});
    // Must come before the store, since an entry keeps the handle of that moment. The left edge
    // falls at 10 - 2 = 8.
    img->midHandle();
    CollisionLayers layers;
    layers.store(img, 0, 10.0f, 10.0f, 1u << 3, 7);

    struct Case {
        float x, y, w, h;
        bool hit;
        const char* what;
    };
    // A width of 8.5 from 0 covers pixels 0..7, as touching pixel 8 would already be a hit; a
    // corner at 11.5 belongs to pixel 11. The square at (7, 7) covers 7..8 both ways and meets the
    // block only in its hole at (8, 8).
    const Case cases[] = {
        {11, 11, 1, 1, true, "bottom-right pixel"},
        {12, 11, 1, 1, false, "just right of the image"},
        {11, 12, 1, 1, false, "just below the image"},
        {8, 11, 1, 1, true, "bottom-left pixel"},
        {7, 11, 1, 1, false, "just left of the image"},
        {9, 7, 1, 1, false, "just above the image"},
        {8, 8, 1, 1, false, "the clear top-left pixel"},
        {7, 7, 2, 2, false, "a rectangle that only meets the clear pixel"},
        {7, 8, 3, 1, true, "a rectangle reaching the first opaque pixel of the top row"},
        {12, 8, 4, 4, false, "a rectangle touching the right edge from outside"},
        {0, 0, 8, 20, false, "a rectangle ending where the image begins"},
        {0, 0, 8.5f, 20, false, "a fractional size that ends before pixel 8"},
        {11.5f, 11.5f, 1, 1, true, "a fractional corner inside the last pixel"},
        {9, 9, 0, 5, false, "a rectangle of no width"},
        {0, 0, 100, 100, true, "a rectangle around everything"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(!layers.collideRect(c.x, c.y, c.w, c.h, 1u << 3).empty(), c.hit);
        // The stored entry and the bare image must give the same answer, so both paths have to
        // round and apply the handle alike.
        EXPECT_EQ(plat::imageHitsRect(*img, 0, 10.0f, 10.0f, c.x, c.y, c.w, c.h), c.hit);
    }
    EXPECT_TRUE(layers.collideRect(0, 0, 100, 100, 1u << 2).empty()) << "other layers see nothing";
}

TEST(CollisionImage, OverlapNeedsVisiblePixelsOfBoth) {
    auto a = block(4, 4, {{3, 3}}); // at (0, 0), no handle: pixels 0..3, bottom-right clear
    auto b = block(2, 2);
    b->setHandle(1.0f, 1.0f); // drawn at (x, y) it covers x-1 .. x

    struct Case {
        float bx, by;
        bool hit;
        const char* what;
    };
    // At x = 4 b covers 3..4 and shares column 3 with a; at x = 5 it covers 4..5 and misses. At
    // (4, 4) the one shared pixel is (3, 3), the hole. At 2.9 the floor gives 2, so b covers 1..2.
    const Case cases[] = {
        {5, 1, false, "b starts one pixel right of a"},
        {4, 1, true, "b's left column on a's right column"},
        {1, 5, false, "b starts one pixel below a"},
        {1, 4, true, "b's top row on a's bottom row"},
        {4, 4, false, "b's corner only on a's clear corner"},
        {0, 0, true, "b's corner pixel on a's first pixel"},
        {-1, -1, false, "b entirely above-left"},
        {2.9f, 2.9f, true, "fractional positions take the floor"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(plat::imagesOverlap(*a, 0, 0, 0, *b, 0, c.bx, c.by), c.hit);
        EXPECT_EQ(plat::imagesOverlap(*b, 0, c.bx, c.by, *a, 0, 0, 0), c.hit);
    }
}

TEST(CollisionLayers, TagsLayersAndClearing) {
    auto img = block(2, 2);
    CollisionLayers layers;
    // The mask names the layers and the last argument is the tag a query returns. Image 1 is in
    // layers 0 and 1, yet a query that asks for both lists it once.
    layers.store(img, 0, 0, 0, 0b011, 1);
    layers.store(img, 0, 10, 0, 0b010, 2);
    layers.store(img, 0, 20, 0, 0b100, 3);

    EXPECT_EQ(layers.collideRect(0, 0, 30, 2, 0b001), (std::vector<int>{1}));
    EXPECT_EQ(layers.collideRect(0, 0, 30, 2, 0b010), (std::vector<int>{1, 2}));
    EXPECT_EQ(layers.collideRect(0, 0, 30, 2, 0b111), (std::vector<int>{1, 2, 3}));
    // The strip covers columns 0..11 of row 1: it reaches image 2 at 10..11 and ends before image
    // 3 at 20.
    EXPECT_EQ(layers.collideImage(block(12, 1), 0, 0, 1, 0b111), (std::vector<int>{1, 2}));

    layers.clear(0b010); // image 1 stays in layer 0; image 2 is gone
    EXPECT_EQ(layers.collideRect(0, 0, 30, 2, 0b111), (std::vector<int>{1, 3}));
    EXPECT_TRUE(layers.collideRect(0, 0, 30, 2, 0b010).empty());
    layers.clear(~0u);
    EXPECT_TRUE(layers.collideRect(0, 0, 30, 2, ~0u).empty());
}

TEST(CollisionLayers, StoredFrameAndHandleAtStoreTimeCount) {
    // Two frames side by side: frame 0 opaque, frame 1 clear.
    plat::Pixels px;
    px.w = 4;
    px.h = 2;
    // Zero bytes mean alpha 0, so the sheet starts out clear and only columns 0..1, which form
    // frame 0, are painted.
    px.rgba.assign(4 * 2 * 4, 0);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            px.set(x, y, 0xFFFFFFFF);
    auto sheet = std::make_shared<plat::Image>(px, 2, 2, 0, 2, 0);
    sheet->setHandle(2, 2);
    CollisionLayers layers;
    layers.store(sheet, 0, 2, 2, 1, 10); // covers 0..1
    layers.store(sheet, 1, 2, 2, 1, 11); // same place, clear frame
    sheet->setHandle(0, 0);              // moving the handle later does not move stored entries
    EXPECT_EQ(layers.collideRect(0, 0, 2, 2, 1), (std::vector<int>{10}));
    // Had the entries followed the handle to (0, 0), they would cover 2..3 and this query would
    // hit.
    EXPECT_TRUE(layers.collideRect(2, 2, 2, 2, 1).empty());
}

} // namespace
