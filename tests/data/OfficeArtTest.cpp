// The office's pictures against the places the office draws them: every picture it,
// its cured sequence (with the intro's call-outs) and the finale load is built, fits
// the 800x600 screen where it is drawn, the parts that swap or cross-fade in one place
// share one size, and Nib (and the scanner's view of him) lies under every hot spot of
// every disease.
#include "DataFiles.h"
#include "Manifest.h"

#include "platform/Image.h"

#include <gtest/gtest.h>

#include <map>

namespace fs = std::filesystem;
using namespace fndata;

namespace {

struct Placed {
    const char* path; // relative to Data/
    int x, y;         // where the office draws it (its centre when `centred`)
    bool centred;
};

// Screen positions of the office (scanner at rest), the cured sequence and the finale.
// The scanner screen's corner is at (313, 101), the hot spots are measured from (326, 144).
const Placed kPlaced[] = {
    {"graphics/office/office.png", 0, 0, false},
    {"graphics/office/certificate.png", 681, 17, false},
    {"graphics/office/listbox.png", 11, 161, false},
    {"graphics/office/slider bar.png", 3, 213, false},
    {"graphics/office/Scan-O-Matic.png", 325, -7, false},
    {"graphics/office/screen_inner.png", 313, 101, false},
    {"graphics/office/screen_border.png", 313, 101, false},
    {"graphics/office/ScanLine.png", 328, 557, false}, // at the bottom of its sweep
    {"graphics/office/Locked.png", 444, 342, true},
    {"graphics/office/Cured.png", 444, 342, true},
    {"menus/scan.png", 360, 319, false},
    {"graphics/office/Nib_smile1.png", 346, 149, false},
    {"graphics/office/Nib_smile2.png", 346, 149, false},
    {"graphics/office/Shadows_all_ill.png", 303, 457, false},
    {"graphics/office/Shadows_frame2.png", 303, 457, false},
    {"graphics/office/Shadows_frame3_5.png", 303, 457, false},
    {"graphics/office/Shadows_cured.png", 303, 457, false},
    {"graphics/office/bill.png", 400, 300, true},
    {"graphics/dialogs/CongratsDialog.png", 400, 300, true},
    {"graphics/dialogs/GameEndDialog.png", 400, 300, true},
    {"graphics/outro/finale_bg_hill.jpg", 0, 0, false},
    {"graphics/outro/mask.png", 400, 300, true},
    // The cured sequence's call-outs, at their places plus its offset of (34, -6).
    {"graphics/intro/callouts/SneezySniffer.png", 313, 87, false},
    {"graphics/intro/callouts/PinkEyes.png", 497, 137, false},
    {"graphics/intro/callouts/ItchyTriggerFinger.png", 556, 394, false},
    {"graphics/intro/callouts/KnobbyKnee.png", 146, 431, false},
    {"graphics/intro/callouts/GoutBout.png", 188, 515, false},
    {"graphics/intro/callouts/BoogieFever.png", 168, 174, false},
    {"graphics/intro/callouts/PottyMouth.png", 493, 213, false},
    {"graphics/intro/callouts/CauliflowerEar.png", 148, 241, false},
    {"graphics/intro/callouts/TennisElbow.png", 139, 346, false},
    {"graphics/intro/callouts/RumpledPimpleskin.png", 544, 285, false},
    {"graphics/intro/callouts/LousySkierSyndrome.png", 514, 495, false},
};

bool load(const std::string& rel, plat::Pixels& px) {
    std::string err;
    return plat::decodeImageFile((dataDir() / rel).string(), px, err);
}

std::string numbered(const char* stem, int n) {
    return std::string(stem) + std::to_string(n) + ".png";
}

class OfficeArt : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!fs::exists(dataDir() / "graphics" / "office" / "office.png"))
            GTEST_SKIP() << "no pictures built";
    }
};

TEST_F(OfficeArt, EveryPictureIsListedReadyAndFitsWhereItIsDrawn) {
    Manifest m = readManifest(testsupport::SourceDir() / "data" / "manifest");
    std::map<std::string, const ManifestEntry*> byPath;
    for (const auto& e : m.entries)
        byPath[lower(e.path)] = &e;
    for (const Placed& p : kPlaced) {
        SCOPED_TRACE(p.path);
        auto it = byPath.find(lower(p.path));
        ASSERT_NE(it, byPath.end()) << "not in the manifest";
        EXPECT_FALSE(it->second->pending) << "still pending";
        plat::Pixels px;
        ASSERT_TRUE(load(p.path, px));
        const int x = p.centred ? p.x - px.w / 2 : p.x, y = p.centred ? p.y - px.h / 2 : p.y;
        // the scanner hangs from the ceiling: its top may start above the screen
        EXPECT_GE(x, 0);
        EXPECT_GE(y, -10);
        EXPECT_LE(x + px.w, 800);
        EXPECT_LE(y + px.h, 600);
    }
}

TEST_F(OfficeArt, PartsThatSwapInOnePlaceShareTheirSize) {
    struct Group {
        std::vector<std::string> paths;
    };
    std::vector<Group> groups(4);
    for (int n = 1; n <= 12; ++n)
        groups[0].paths.push_back(numbered("graphics/office/Nib_ill_", n));
    groups[0].paths.push_back("graphics/office/Nib_smile1.png");
    groups[0].paths.push_back("graphics/office/Nib_smile2.png");
    for (int n = 1; n <= 11; ++n)
        groups[1].paths.push_back(numbered("graphics/office/Scanner_outline_", n));
    groups[2].paths = {"graphics/office/screen_inner.png", "graphics/office/screen_border.png"};
    groups[3].paths = {"graphics/office/Gauge/gaugebar_empty.png", "graphics/office/Gauge/gaugebar_full.png"};
    for (const auto& g : groups) {
        plat::Pixels first;
        ASSERT_TRUE(load(g.paths[0], first)) << g.paths[0];
        for (const auto& p : g.paths) {
            plat::Pixels px;
            ASSERT_TRUE(load(p, px)) << p;
            EXPECT_EQ(px.w, first.w) << p << " against " << g.paths[0];
            EXPECT_EQ(px.h, first.h) << p << " against " << g.paths[0];
        }
    }
}

// The gauge draws its bar at (21, 58) up to 166 + 8 pixels wide, the name centred at
// (half its width, 40), and rests in the bottom right corner beside the scanner screen.
TEST_F(OfficeArt, GaugeHoldsItsBarAndTheLongestAilmentName) {
    plat::Pixels gauge, bar, arrow, screen;
    ASSERT_TRUE(load("graphics/office/Gauge/gauge.png", gauge));
    ASSERT_TRUE(load("graphics/office/Gauge/gaugebar_full.png", bar));
    ASSERT_TRUE(load("graphics/office/Gauge/gaugebar_arrow.png", arrow));
    ASSERT_TRUE(load("graphics/office/screen_inner.png", screen));
    EXPECT_GE(bar.w, 166 + 8);
    EXPECT_LE(21 + bar.w, gauge.w);
    EXPECT_LE(58 + bar.h, gauge.h);
    EXPECT_LE(55 + arrow.h, gauge.h);
    // the scanner screen may cover the gauge's rim, never its bar
    EXPECT_LE(313 + screen.w, 800 - gauge.w + 21);
    for (int g = 0; g <= 10; ++g) {
        plat::Pixels name;
        ASSERT_TRUE(load(numbered("graphics/office/AilmentNames/", g), name)) << g;
        EXPECT_LE(name.w, gauge.w - 16) << "ailment name " << g;
        EXPECT_LE(40 + name.h / 2, 58) << "ailment name " << g << " runs into the bar";
    }
}

// A hot spot that is not over Nib's body would send the player clicking at the wall. The
// scanner's view of Nib starts at y 159 and is cut at 410 pixels, so a spot on the top of
// his head only needs to touch it.
TEST_F(OfficeArt, NibLiesUnderEveryHotSpot) {
    std::vector<std::string> errors;
    const auto diseases = readDiseases(dataDir() / "levels", errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    ASSERT_FALSE(diseases.empty());
    struct Picture {
        std::string path;
        int x, y;
        bool centreOnly; // the spot's centre must be on him, not just some of it
    };
    std::vector<Picture> pictures;
    for (int n = 1; n <= 12; ++n)
        pictures.push_back({numbered("graphics/office/Nib_ill_", n), 346, 149, true});
    for (int n = 1; n <= 11; ++n)
        pictures.push_back({numbered("graphics/office/Scanner_outline_", n), 336, 159, false});
    for (const Picture& pic : pictures) {
        plat::Pixels px;
        ASSERT_TRUE(load(pic.path, px)) << pic.path;
        int off = 0;
        for (const auto& d : diseases)
            for (const Spot& s : d.spots) {
                const int x0 = 326 + s.x - pic.x, y0 = 144 + s.y - pic.y;
                bool on = false;
                if (pic.centreOnly) {
                    on = (px.get(x0 + s.w / 2, y0 + s.h / 2) & 0xff) >= 100;
                } else {
                    for (int y = y0; y < y0 + s.h && !on; ++y)
                        for (int x = x0; x < x0 + s.w && !on; ++x)
                            on = (px.get(x, y) & 0xff) >= 100;
                }
                if (!on && ++off <= 5)
                    ADD_FAILURE() << pic.path << ": a hot spot of " << d.name << " at " << s.x << "," << s.y
                                  << " is not over Nib";
            }
        EXPECT_EQ(off, 0) << pic.path;
    }
}

} // namespace
