// The drawing layer's base class: state clamping, the geometry every backend
// receives, batching figures, recording and the built-in font.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/BuiltinFont.h"
#include "platform/Renderer.h"

namespace {

using plat::Blend;
using plat::Vertex;

// Keeps every batch handed on, so the tests can see what a GPU would get.
class CaptureRenderer : public plat::Renderer {
  public:
    struct Submit {
        const plat::Image* texture;
        Blend blend;
        std::vector<Vertex> verts;
    };
    std::vector<Submit> submits;
    int clears = 0;

    using Renderer::present;
    void present(const plat::PresentOptions&) override { endFrameStats(); }
    bool readFramebuffer(plat::Pixels&) override { return false; }

    // The four distinct corners of the last quad in drawing order: top-left,
    // top-right, bottom-right, bottom-left of the local rectangle.
    std::vector<Vertex> lastQuad() const {
        const auto& v = submits.back().verts;
        return {v[0], v[1], v[2], v[5]};
    }

  protected:
    void submit(const plat::Image* t, Blend b, const Vertex* v, int n) override {
        submits.push_back({t, b, std::vector<Vertex>(v, v + n)});
    }
    void clearTarget(int, int, int) override { ++clears; }
};

plat::ImagePtr sheet(int w, int h, int frameW, int frameH, int frames) {
    plat::Pixels px;
    px.w = w;
    px.h = h;
    px.rgba.assign(std::size_t(w) * h * 4, 255);
    return std::make_shared<plat::Image>(std::move(px), frameW, frameH, 0, frames, 0);
}

void expectCorner(const Vertex& v, float x, float y, const char* what) {
    EXPECT_NEAR(v.x, x, 1e-3) << what;
    EXPECT_NEAR(v.y, y, 1e-3) << what;
}

TEST(RendererState, ColourAndAlphaAreClampedWhenSet) {
    struct Case {
        int r, g, b;
        float a;
        int er, eg, eb;
        float ea;
    };
    const Case cases[] = {
        {10, 20, 30, 0.5f, 10, 20, 30, 0.5f},
        {-5, 300, 255, -0.25f, 0, 255, 255, 0.0f},
        {256, 0, -1, 1.5f, 255, 0, 0, 1.0f},
        {0, 0, 0, std::numeric_limits<float>::quiet_NaN(), 0, 0, 0, 0.0f},
    };
    for (const Case& c : cases) {
        CaptureRenderer r;
        r.setColor(c.r, c.g, c.b);
        r.setAlpha(c.a);
        EXPECT_EQ(r.state().r, c.er);
        EXPECT_EQ(r.state().g, c.eg);
        EXPECT_EQ(r.state().b, c.eb);
        EXPECT_FLOAT_EQ(r.state().alpha, c.ea);

        plat::DrawState s;
        s.r = c.r, s.g = c.g, s.b = c.b, s.alpha = c.a;
        s.blend = Blend::Light;
        r.resetState();
        r.setState(s);
        EXPECT_EQ(r.state().r, c.er);
        EXPECT_EQ(r.state().b, c.eb);
        EXPECT_FLOAT_EQ(r.state().alpha, c.ea);
        EXPECT_EQ(r.state().blend, Blend::Light);
    }
}

TEST(RendererGeometry, ImageHonoursHandleScaleOriginAndView) {
    CaptureRenderer r;
    auto img = sheet(10, 20, 10, 20, 1);
    img->setHandle(5, 10);
    r.setScale(2, 3);
    r.setOrigin(7, -4);
    r.drawImage(*img, 100, 50);
    auto q = r.lastQuad();
    // Local (-5,-10)..(5,10), scaled to (-10,-30)..(10,30), placed at (107, 46).
    expectCorner(q[0], 97, 16, "top-left");
    expectCorner(q[1], 117, 16, "top-right");
    expectCorner(q[2], 117, 76, "bottom-right");
    expectCorner(q[3], 97, 76, "bottom-left");

    // The view zooms about its centre after everything else.
    r.resetState();
    r.setView(2, 400, 300);
    r.drawImage(*img, 400, 300);
    q = r.lastQuad();
    expectCorner(q[0], 390, 280, "zoomed top-left");
    expectCorner(q[2], 410, 320, "zoomed bottom-right");
}

TEST(RendererGeometry, RotationTurnsClockwiseAboutTheHandle) {
    CaptureRenderer r;
    auto img = sheet(10, 20, 10, 20, 1);
    img->midHandle();
    r.setRotation(90);
    r.drawImage(*img, 100, 100);
    auto q = r.lastQuad();
    // A quarter turn clockwise takes the top-left corner to the top-right.
    expectCorner(q[0], 110, 95, "top-left");
    expectCorner(q[1], 110, 105, "top-right");
    expectCorner(q[2], 90, 105, "bottom-right");
    expectCorner(q[3], 90, 95, "bottom-left");

    r.setRotation(45);
    r.setScale(2, 2);
    r.drawImage(*img, 0, 0);
    q = r.lastQuad();
    const float d = std::sqrt(2.0f) / 2;
    // (-5,-10) scaled to (-10,-20), turned by 45 degrees.
    expectCorner(q[0], -10 * d + 20 * d, -10 * d - 20 * d, "45 degrees");
}

TEST(RendererGeometry, FramesOfASheetMapToTheirCell) {
    CaptureRenderer r;
    auto img = sheet(30, 40, 10, 20, 6); // three columns, two rows
    r.drawImage(*img, 0, 0, 4);          // second row, middle column
    auto q = r.lastQuad();
    EXPECT_FLOAT_EQ(q[0].u, 10 / 30.0f);
    EXPECT_FLOAT_EQ(q[0].v, 0.5f);
    EXPECT_FLOAT_EQ(q[2].u, 20 / 30.0f);
    EXPECT_FLOAT_EQ(q[2].v, 1.0f);

    // A frame the image does not have draws nothing.
    const auto before = r.submits.size();
    r.drawImage(*img, 0, 0, 6);
    r.drawImage(*img, 0, 0, -1);
    EXPECT_EQ(r.submits.size(), before);
}

TEST(RendererGeometry, ImageRectStretchesAndClipsToTheFrame) {
    CaptureRenderer r;
    auto img = sheet(20, 10, 10, 10, 2);
    // Inside the frame: source 2..6 of frame 1 stretched to 40 wide.
    r.drawImageRect(*img, 50, 60, 40, 20, 2, 0, 4, 10, 1);
    auto q = r.lastQuad();
    expectCorner(q[0], 50, 60, "top-left");
    expectCorner(q[2], 90, 80, "bottom-right");
    EXPECT_FLOAT_EQ(q[0].u, 12 / 20.0f);
    EXPECT_FLOAT_EQ(q[2].u, 16 / 20.0f);

    // Reaching past the frame's right edge: only the part inside draws, at the same
    // scale and place, so the neighbouring frame never shows.
    r.drawImageRect(*img, 0, 0, 20, 10, 5, 0, 10, 10, 0);
    q = r.lastQuad();
    expectCorner(q[0], 0, 0, "clipped top-left");
    expectCorner(q[2], 10, 10, "clipped bottom-right");
    EXPECT_FLOAT_EQ(q[2].u, 10 / 20.0f);

    // The handle is in destination pixels.
    img->setHandle(3, 4);
    r.drawImageRect(*img, 10, 10, 8, 8, 0, 0, 8, 8, 0);
    expectCorner(r.lastQuad()[0], 7, 6, "with handle");
}

// A piece dropping into the board shows only below the board's top edge.
TEST(RendererGeometry, ClipTopCutsUnturnedImagesAndKeepsTheirTexels) {
    CaptureRenderer r;
    auto img = sheet(10, 40, 10, 40, 1);
    r.setClipTop(30.0f);
    struct Case {
        float y, scaleY;
        bool drawn;
        float top, vTop; // the drawn top edge and its texture row
    };
    const Case cases[] = {
        {-20, 1, false, 0, 0},   // wholly above: nothing
        {-10, 1, false, 0, 0},   // ends on the line: nothing
        {10, 1, true, 30, 0.5f}, // half above: its lower half
        {30, 1, true, 30, 0},    // below: as it is
        {50, -1, true, 30, 0.5f} // flipped upside down (40 pixels up from 50): its lower half
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        r.setScale(1.0f, c.scaleY);
        const auto before = r.submits.size();
        r.drawImage(*img, 0, c.y);
        ASSERT_EQ(r.submits.size(), before + (c.drawn ? 1 : 0));
        if (!c.drawn) continue;
        const auto q = r.lastQuad();
        const Vertex& top = q[0].y < q[3].y ? q[0] : q[3];
        EXPECT_FLOAT_EQ(std::min(q[0].y, q[3].y), c.top);
        EXPECT_FLOAT_EQ(std::min(q[1].y, q[2].y), c.top);
        EXPECT_FLOAT_EQ(top.v, c.vTop);
        EXPECT_FLOAT_EQ(std::max(q[0].y, q[3].y), c.scaleY > 0 ? c.y + 40 : c.y);
    }
    // Turned images and images after clearClip are drawn whole; a state reset keeps the clip.
    r.setScale(1.0f, 1.0f);
    r.resetState();
    r.drawImage(*img, 0, 10);
    EXPECT_FLOAT_EQ(r.lastQuad()[0].y, 30.0f);
    r.setRotation(90.0f);
    const auto before = r.submits.size();
    r.drawImage(*img, 0, -100);
    EXPECT_EQ(r.submits.size(), before + 1);
    r.setRotation(0.0f);
    r.clearClip();
    r.drawImage(*img, 0, 10);
    EXPECT_FLOAT_EQ(r.lastQuad()[0].y, 10.0f);
}

TEST(RendererGeometry, LinesAndPointsCoverWholePixels) {
    CaptureRenderer r;
    r.drawLine(10, 5, 20, 5); // both ends included: pixels 10..20 of row 5
    auto q = r.lastQuad();
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const auto& v : q) {
        minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
    }
    EXPECT_NEAR(minX, 10, 1e-4);
    EXPECT_NEAR(maxX, 21, 1e-4);
    EXPECT_NEAR(minY, 5, 1e-4);
    EXPECT_NEAR(maxY, 6, 1e-4);

    r.drawLine(3, 9, 3, 2); // vertical, drawn upwards
    q = r.lastQuad();
    minY = 1e9f, maxY = -1e9f;
    for (const auto& v : q)
        minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
    EXPECT_NEAR(minY, 2, 1e-4);
    EXPECT_NEAR(maxY, 10, 1e-4);

    r.setOrigin(1, 1);
    r.setScale(5, 5); // points ignore scale and land on the pixel they fall in
    r.drawPoint(3.7f, 4.2f);
    q = r.lastQuad();
    expectCorner(q[0], 4, 5, "point top-left");
    expectCorner(q[2], 5, 6, "point bottom-right");
}

TEST(RendererGeometry, RectAndOvalFollowTheState) {
    CaptureRenderer r;
    r.setScale(2, 1);
    r.drawRect(10, 20, 30, 40);
    auto q = r.lastQuad();
    expectCorner(q[0], 10, 20, "rect top-left stays put");
    expectCorner(q[2], 70, 60, "rect bottom-right scaled");
    EXPECT_EQ(r.submits.back().texture, nullptr);

    r.resetState();
    r.drawOval(100, 100, 40, 20);
    const auto& v = r.submits.back().verts;
    ASSERT_EQ(v.size() % 3, 0u);
    for (const auto& p : v) {
        const float nx = (p.x - 120) / 20, ny = (p.y - 110) / 10;
        EXPECT_LE(nx * nx + ny * ny, 1.0f + 1e-3f);
    }
    float minX = 1e9f, maxX = -1e9f;
    for (const auto& p : v)
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    EXPECT_NEAR(minX, 100, 1e-3);
    EXPECT_NEAR(maxX, 140, 1e-3);
}

TEST(RendererGeometry, VertexColourIsTheStateColour) {
    CaptureRenderer r;
    r.setColor(255, 51, 0);
    r.setAlpha(0.25f);
    r.drawRect(0, 0, 1, 1);
    const Vertex& v = r.submits.back().verts[0];
    EXPECT_FLOAT_EQ(v.r, 1.0f);
    EXPECT_FLOAT_EQ(v.g, 0.2f);
    EXPECT_FLOAT_EQ(v.b, 0.0f);
    EXPECT_FLOAT_EQ(v.a, 0.25f);
}

TEST(RendererBatching, DrawCallsFollowTextureAndBlendChanges) {
    auto a = sheet(48, 48, 48, 48, 1);
    auto b = sheet(48, 48, 48, 48, 1);
    enum Step { A, B, R, AlphaMode, SolidMode, Clear };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        int drawCalls;
    };
    const Case cases[] = {
        {"one run of one texture", {A, A, A, A, A}, 1},
        {"texture change starts a batch", {A, A, B, B, A}, 3},
        {"untextured shapes are their own batch", {A, R, R, A}, 3},
        {"blend change starts a batch", {A, A, AlphaMode, A, SolidMode, A}, 3},
        {"a blend set twice changes nothing", {A, AlphaMode, A, AlphaMode, A}, 2},
        {"clear ends the batch", {A, Clear, A}, 2},
    };
    for (const Case& c : cases) {
        CaptureRenderer r;
        for (Step s : c.steps) {
            switch (s) {
            case A:
                r.drawImage(*a, 0, 0);
                break;
            case B:
                r.drawImage(*b, 0, 0);
                break;
            case R:
                r.drawRect(0, 0, 4, 4);
                break;
            case AlphaMode:
                r.setBlend(Blend::Alpha);
                break;
            case SolidMode:
                r.setBlend(Blend::Solid);
                break;
            case Clear:
                r.clear();
                break;
            }
        }
        EXPECT_EQ(r.frameStats().drawCalls, c.drawCalls) << c.name;
    }
}

TEST(RendererBatching, PresentHandsOverTheFrameFigures) {
    CaptureRenderer r;
    auto a = sheet(48, 48, 48, 48, 1);
    for (int i = 0; i < 1000; ++i)
        r.drawImage(*a, float(i), 0);
    r.drawText("Hi", 0, 0);
    r.present();
    EXPECT_EQ(r.lastFrameStats().drawCalls, 2);
    EXPECT_EQ(r.lastFrameStats().quads, 1002);
    EXPECT_EQ(r.lastFrameStats().primitives, 1001);
    EXPECT_EQ(r.frameStats().drawCalls, 0);
    // A new frame starts a new batch even with the same texture.
    r.drawImage(*a, 0, 0);
    EXPECT_EQ(r.frameStats().drawCalls, 1);
}

TEST(RendererRecording, KeepsEveryCallWithItsState) {
    CaptureRenderer r;
    auto img = sheet(10, 10, 10, 10, 1);
    r.setRecording(true);
    r.setColor(1, 2, 3);
    r.drawImage(*img, 5, 6);
    r.setBlend(Blend::Light);
    r.drawImageRect(*img, 1, 2, 3, 4, 5, 6, 7, 8);
    r.drawLine(1, 2, 3, 4);
    r.drawText("ab", 9, 9);
    r.clear(300, 7, 8);
    const auto& rec = r.records();
    ASSERT_EQ(rec.size(), 5u);
    EXPECT_EQ(rec[0].kind, plat::DrawRecord::ImageFrame);
    EXPECT_EQ(rec[0].image, img.get());
    EXPECT_EQ(rec[0].state.g, 2);
    EXPECT_EQ(rec[0].state.blend, Blend::Solid);
    EXPECT_EQ(rec[1].kind, plat::DrawRecord::ImageRect);
    EXPECT_EQ(rec[1].state.blend, Blend::Light);
    EXPECT_FLOAT_EQ(rec[1].sw, 7);
    EXPECT_FLOAT_EQ(rec[2].w, 3);
    EXPECT_EQ(rec[3].text, "ab");
    EXPECT_FLOAT_EQ(rec[3].w, 12);
    EXPECT_EQ(rec[4].kind, plat::DrawRecord::Clear);
    EXPECT_EQ(rec[4].state.r, 255);
    r.clearRecords();
    r.setRecording(false);
    r.drawRect(0, 0, 1, 1);
    EXPECT_TRUE(r.records().empty());
}

TEST(BuiltinFontText, MeasuresCellsOfLatin1) {
    struct Case {
        const char* text;
        int width;
    };
    const Case cases[] = {
        {"", 0},
        {"Hello", 30},
        {"caf\xC3\xA9", 24}, // é is one character
        {"\xE2\x82\xAC", 6}, // the euro sign is shown as '?'
        {"a\tb\n", 12},      // control characters take no room
        {"\xFF\xC3", 12},    // broken UTF-8: one '?' per bad byte
        {"\xC0\xAF", 12},    // an overlong '/' is broken too
    };
    for (const Case& c : cases)
        EXPECT_EQ(plat::Renderer::textWidth(c.text), c.width) << c.text;
    EXPECT_EQ(plat::Renderer::textHeight(), 12);
    EXPECT_EQ(plat::BuiltinFont::decode("\xE2\x82\xAC"), std::vector<std::uint32_t>{'?'});
}

TEST(BuiltinFontText, EveryPrintableLatin1CharacterHasItsOwnGlyph) {
    std::vector<std::vector<std::uint8_t>> seen;
    for (unsigned code = 0; code < 256; ++code) {
        std::uint8_t rows[plat::BuiltinFont::kCellH];
        plat::BuiltinFont::glyphRows(code, rows);
        int ink = 0;
        for (auto row : rows)
            ink += __builtin_popcount(row);
        const bool printable = (code > 32 && code < 127) || (code > 160 && code != 173);
        if (!printable) {
            if (code != 173) {
                EXPECT_EQ(ink, 0) << "code " << code;
            }
            continue;
        }
        EXPECT_GT(ink, 0) << "code " << code;
        std::vector<std::uint8_t> g(rows, rows + plat::BuiltinFont::kCellH);
        for (std::size_t i = 0; i < seen.size(); ++i)
            EXPECT_NE(seen[i], g) << "code " << code << " looks like an earlier glyph";
        seen.push_back(g);
        // Every glyph stays in its 5 columns and leaves the cell's last row free.
        EXPECT_EQ(rows[plat::BuiltinFont::kCellH - 1], 0) << "code " << code;
    }
}

TEST(BuiltinFontText, DrawsOneBatchOfGlyphsEvenInSolidMode) {
    CaptureRenderer r;
    r.setBlend(Blend::Solid);
    r.setRotation(90);
    r.drawText("ab c", 100, 200);
    ASSERT_EQ(r.submits.size(), 3u); // the blank draws nothing
    for (const auto& s : r.submits) {
        EXPECT_EQ(s.texture, &plat::BuiltinFont::sheet());
        EXPECT_EQ(s.blend, Blend::Alpha);
    }
    EXPECT_EQ(r.frameStats().drawCalls, 1);
    // The whole text turns about its position: the third glyph sits 18 cells down.
    expectCorner(r.submits[2].verts[0], 100, 218, "turned glyph");
    r.setBlend(Blend::Light);
    r.drawText("x", 0, 0);
    EXPECT_EQ(r.submits.back().blend, Blend::Light);
}

} // namespace
