// The baked bitmap fonts in the real window: lines in three fonts, aligned left,
// centred and right, with a drop shadow, scaled and turned about the drawing point.
// The placement of the drawn pixels is checked and the frame saved as e2e_fonts.png.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/BitmapFont.h"
#include "app/TextDraw.h"
#include "platform/Backend.h"
#include "support/DataFolders.h"
#include "support/TestWindow.h"

namespace {

constexpr int kBgR = 30, kBgG = 40, kBgB = 60;

// The box starts inside out, so the first inked pixel sets all four edges, and x1 stays at -1 when
// there is none.
struct Box {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    bool empty() const { return x1 < 0; }
};

// The bounding box of pixels that differ from the background inside a band of rows
// (and of columns, when given).
Box inked(const plat::Pixels& px, int top, int bottom, int left = 0, int right = 800) {
    Box b;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right && x < px.w; ++x) {
            // Red sits in the top byte, then green and blue; the lowest byte is not compared.
            const std::uint32_t v = px.get(x, y);
            const int r = int(v >> 24), g = int((v >> 16) & 255), bl = int((v >> 8) & 255);
            // The three channel differences are added up, so faint edge pixels count as
            // background: (40, 50, 70) differs by only 30.
            if (std::abs(r - kBgR) + std::abs(g - kBgG) + std::abs(bl - kBgB) < 40) continue;
            b.x0 = std::min(b.x0, x);
            b.x1 = std::max(b.x1, x);
            b.y0 = std::min(b.y0, y);
            b.y1 = std::max(b.y1, y);
        }
    return b;
}

// Failed checks are counted instead of ending the run, so the later checks still run and the
// picture is still saved.
int failures = 0;

void expect(bool ok, const char* what, const Box& b) {
    if (ok) return;
    std::fprintf(stderr, "%s: ink at x %d..%d, y %d..%d\n", what, b.x0, b.x1, b.y0, b.y1);
    ++failures;
}

} // namespace

int main() {
    const std::string fonts = testsupport::BuildDir().string() + "/Data/fonts/";

    TBitmapFont small, big, hand;
    std::string error;
    // Loading stops at the first font that fails, so the error text belongs to that one.
    if (!small.Load(fonts + "AbadiSmall", plat::IMG_DEFAULT_FLAGS, error) ||
        !big.Load(fonts + "Loungy33", plat::IMG_DEFAULT_FLAGS, error) ||
        !hand.Load(fonts + "Handwriting40", plat::IMG_DEFAULT_FLAGS, error)) {
        std::fprintf(stderr, "the baked fonts are not built (%s); build the data target first\n",
                     error.c_str());
        // 77 is the exit code that Automake's test driver takes as skipped, apart from the 1 of a
        // failed check.
        return 77;
    }

    auto backend = openTestWindow("Ferrow Nib font check");
    if (!backend) return 1;
    plat::setBackend(std::move(backend));
    plat::Renderer& r = plat::backend().renderer();

    // The texts are UTF-8 bytes. A hex escape swallows every hex digit after it, so the character
    // that follows one must not be such a digit; here it is "!".
    const std::string left = "Ferrow Nib: cure 5 bugs for 25 \xE2\x82\xAC!";
    const std::string centred = "Caf\xC3\xA9 au lait, gem\xC3\xA4\xC3\x9F";
    const std::string right = "Right: 1,234,567";
    const std::string wrapText = "The doctor scans the patient and finds one hot spot for every level.";

    r.clear(kBgR, kBgG, kBgB);
    r.setBlend(plat::Blend::Alpha);
    r.setColor(255, 255, 255);
    small.Draw(left, 20, 20, false, false, 1, 1, 0);
    r.setColor(255, 220, 90);
    big.DrawAligned(centred, 400, 60, 1, {.RoundX = true, .RoundY = true});
    r.setColor(120, 230, 255);
    hand.DrawAlignedWithShadow(right, 780, 120, 2, {.RoundX = true, .RoundY = true});

    // Word wrap in the small font, then a scaled copy of a line.
    r.setColor(255, 255, 255);
    std::vector<std::string> lines = WordWrapLines({wrapText}, 300, &small, 1.0f);
    small.DrawStringArray(lines, 20, 200, false, false, 1, 1, 1, 0, 0);
    r.setColor(255, 160, 200);
    // The scale belongs to the renderer and stays until it is set again, so it goes back to 1
    // before the next line is drawn.
    r.setScale(2.0f, 2.0f);
    small.Draw("Scaled x2", 420, 200, false, false, 0, 0, 0);
    r.setScale(1.0f, 1.0f);

    // Handle mode: the whole text turns about its drawing point.
    r.setColor(160, 255, 140);
    big.ChangeHandle = 1;
    r.setRotation(-20.0f);
    big.DrawAligned("Turned text", 600, 400, 1);
    r.setRotation(0.0f);
    big.ResetHandle();

    // Built-in image font with its shadow, for comparison.
    r.setColor(255, 255, 255);
    // Row 560 lies below every band checked further down, so this line is judged only by eye in
    // the saved picture.
    DrawTextAligned("Built-in image font, centred", 400, 560, 1, 1, 1);

    r.present();
    plat::Pixels shot;
    if (!r.readFramebuffer(shot)) {
        std::fputs("cannot read the framebuffer back\n", stderr);
        return 1;
    }

    // Each band of rows is chosen to hold one drawn line; whoever moves a line must move its band
    // and expected numbers too.
    const Box a = inked(shot, 15, 50);
    expect(!a.empty() && a.x0 >= 18 && a.x0 <= 24, "left line starts at x 20", a);
    expect(std::abs(a.x1 - int(20 + small.StringWidth(left))) <= 4, "left line ends at its width", a);
    const Box c = inked(shot, 58, 110);
    expect(!c.empty() && std::abs((c.x0 + c.x1) / 2 - 400) <= 4, "centred line is centred on 400", c);
    const Box rt = inked(shot, 118, 175);
    expect(!rt.empty() && rt.x1 <= 784 && rt.x1 >= 770, "right line ends at 780 (shadow one pixel on)", rt);
    expect(std::abs((rt.x1 - rt.x0) - int(hand.StringWidth(right))) <= 6, "right line is as wide as measured",
           rt);
    const Box w = inked(shot, 195, 330, 0, 400);
    // The text starts at x 20 and may be 300 wide, so it should end by 320; 10 pixels are left as
    // slack.
    expect(!w.empty() && w.x1 < 330, "wrapped lines fit 300 pixels", w);
    expect(!w.empty() && w.y1 - w.y0 > 20, "the wrap made two lines", w);
    // The scaled line shares its rows with the wrapped text, so the columns are split at 400: the
    // wrapped text should end before 330 and the scaled line starts at 420.
    const Box s = inked(shot, 195, 260, 400, 800);
    // At normal size the line would end near 420 plus one width. For a width of 60 the ink must
    // reach beyond 420 + 120 - 8 = 532.
    expect(s.x1 > 420 + int(2 * small.StringWidth("Scaled x2")) - 8, "scaled line is twice as wide", s);
    const Box t = inked(shot, 300, 500);
    // A line turned by 20 degrees spans about 0.34 of its width in rows besides its own height, so
    // one 200 pixels wide rises by about 68.
    expect(!t.empty() && t.y1 - t.y0 > 60, "turned text rises across its width", t);

    std::string saveError;
    const std::string path = testsupport::BuildDir().string() + "/e2e_fonts.png";
    // The picture is saved even after failed checks, to show what went wrong; failing to save it
    // counts as a failure as well.
    if (!plat::savePng(path, shot, saveError)) {
        std::fprintf(stderr, "cannot save %s: %s\n", path.c_str(), saveError.c_str());
        ++failures;
    }
    plat::setBackend(nullptr);
    if (failures) std::fprintf(stderr, "%d font check(s) failed\n", failures);
    return failures ? 1 : 0;
}
