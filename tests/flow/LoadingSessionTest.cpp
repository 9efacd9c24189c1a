// Loading of the shared resources on the full data set, headless: the bar, the banks,
// the pointer, the fonts, the screens that follow, input made while loading, and a
// missing file.
#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

#include "LoadingFixture.h"
#include "app/BitmapFont.h"
#include "app/Game.h"
#include "app/GameText.h"
#include "app/ImageBank.h"
#include "app/Input.h"
#include "app/Resources.h"
#include "app/SoundBank.h"
#include "app/Utility.h"
#include "board/BoardHost.h"
#include "board/Bonus.h"
#include "board/Cell.h"
#include "board/Disease.h"
#include "board/GameParticles.h"
#include "board/Gem.h"
#include "board/Powerup.h"
#include "flow/MainProgram.h"
#include "flow/ResourceLoading.h"
#include "flow/Screens.h"
#include "platform/DecodeAhead.h"
#include "support/DataFolders.h"
#include "ui/Button.h"
#include "ui/LoadingScreen.h"
#include "ui/Menu.h"

namespace fs = std::filesystem;
using flowtest::ProcessExit;

namespace {

plat::Event makeEvent(plat::Event::Type type, int key = 0, int button = 0, float x = 0, float y = 0) {
    plat::Event ev;
    ev.type = type;
    ev.key = key;
    ev.button = button;
    ev.x = x;
    ev.y = y;
    return ev;
}

int tick() {
    Game.FixedRateLogic.SetDelta(1.0f);
    return Game.LogicWrapper();
}

// The centre of the continue button, where a click would press it.
void buttonCentre(float& x, float& y) {
    const TButton& b = *Screens->LoadingScreen.ClickHereButton;
    x = b.x + float(b.w) / 2.0f;
    y = b.y + float(b.h) / 2.0f;
}

// The upper-cased file stems of the manifest's sounds marked as loading steps.
std::set<std::string> manifestLoadingSounds() {
    std::ifstream in(testsupport::SourceDir() / "data/manifest/sounds.txt");
    std::set<std::string> keys;
    std::string line;
    while (std::getline(in, line)) {
        if (line.find("| loading step") == std::string::npos) continue;
        std::string path = line.substr(0, line.find(" |"));
        std::string file = path.substr(path.find_last_of('/') + 1);
        keys.insert(UpperAscii(file.substr(0, file.find_last_of('.'))));
    }
    return keys;
}

// The board's host while no level is in play, counting the lookups of the board's
// resources made through it: the neutral host has none, so each would answer nothing.
class TCountingHost : public IBoardHost {
  public:
    const TResources& Resources() const override {
        ++ResourcesAsked;
        return IBoardHost::Resources();
    }
    mutable int ResourcesAsked = 0;
};

// One full start-up through the loading, shared by the tests that only look at what it
// left behind. Input arrives while the bar fills: Enter and a click on the place of the
// continue button.
class FullLoad : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        if (flowtest::BuiltData().empty()) return;
        scratch_ = new flowtest::ScratchDir();
        hb_ = &flowtest::PrepareGame(flowtest::BuiltData().parent_path(), scratch_->path());
        hb_->pushEvent(makeEvent(plat::Event::KeyDown, 13));
        hb_->pushEvent(makeEvent(plat::Event::MouseDown, 0, 1, 400, 500));
        const plat::DecodeAhead::Counts before = plat::decodeAhead().counts();
        TCountingHost host;
        SetBoardHost(&host);
        try {
            StartIntroAndLoading(Screens->LoadingScreen, Screens->Resources);
        } catch (const ProcessExit& e) {
            failure_ = "exit code " + std::to_string(e.code) + ": " + flowtest::ErrorLog(scratch_->path());
        }
        SetBoardHost(nullptr);
        hostLookups_ = host.ResourcesAsked;
        const plat::DecodeAhead::Counts after = plat::decodeAhead().counts();
        queuedAhead_ = after.queued - before.queued;
        askedAhead_ = after.asked - before.asked;
    }
    static void TearDownTestSuite() {
        if (!scratch_) return;
        flowtest::ReleaseGame();
        delete scratch_;
        scratch_ = nullptr;
    }
    void SetUp() override {
        if (!scratch_) GTEST_SKIP() << "the data set is not built";
        ASSERT_EQ(failure_, "") << "the loading failed";
    }

    // What the loading filled: the resources the screens are made with.
    static TResources& Loaded() { return Screens->Resources; }

    static flowtest::ScratchDir* scratch_;
    static plat::HeadlessBackend* hb_;
    static std::string failure_;
    static int queuedAhead_, askedAhead_; // files decoded ahead by this loading
    static int hostLookups_;              // of the board's resources, through its host
};
int FullLoad::queuedAhead_ = 0;
int FullLoad::hostLookups_ = 0;
int FullLoad::askedAhead_ = 0;

std::string FullLoad::failure_;
flowtest::ScratchDir* FullLoad::scratch_ = nullptr;
plat::HeadlessBackend* FullLoad::hb_ = nullptr;

TEST_F(FullLoad, TheBarCountsEveryStepAndEndsFull) {
    const TLoadingScreen& ls = Screens->LoadingScreen;
    ASSERT_TRUE(ls.LoadingBar);
    EXPECT_EQ(ls.LoadingBar->Steps, 243.0f);
    EXPECT_EQ(ls.LoadingBar->CurrentStep, 243);
    EXPECT_EQ(ls.LoadingBar->Finished, 1);
    EXPECT_EQ(ls.Finished, 1);
    EXPECT_FLOAT_EQ(ls.LoadingBar->Position, float(ls.LoadingBar->w));
    // Placement of the bar, the caption and the button.
    EXPECT_EQ(ls.LoadingBar->y, 525);
    EXPECT_EQ(ls.LoadingBar->x, (800 - ls.LoadingBar->w) / 2);
    EXPECT_EQ(ls.LoadingBar->Mode, 1);
    EXPECT_EQ(ls.LoadingBar->DrawEmptyUnderFinal, 1);
    EXPECT_EQ(ls.LoadingY, 505);
    ASSERT_TRUE(ls.ClickHereButton);
    EXPECT_EQ(ls.ClickHereButton->y, 477.0f);
    EXPECT_EQ(ls.EscapeCloses, 0);
    EXPECT_EQ(ls.FadeMusic, 1);
}

TEST_F(FullLoad, EveryFileDecodedAheadIsOneTheLoadingAskedFor) {
    // The same paths on both sides: no file is decoded for nothing, none twice.
    EXPECT_GT(queuedAhead_, 200);
    EXPECT_EQ(askedAhead_, queuedAhead_);
}

TEST_F(FullLoad, TheLoadingScreenIsCurrentAndLeadsToTheTitle) {
    EXPECT_EQ(Game.CurrentTScreen, &Screens->LoadingScreen);
    EXPECT_EQ(Game.LoadingScreen, &Screens->LoadingScreen);
    EXPECT_EQ(Screens->LoadingScreen.Destination, &Screens->TitleScreen);
    EXPECT_FALSE(Game.Fading()) << "the loading screen comes up without a fade";
}

TEST_F(FullLoad, EverySoundOfTheListIsInTheBank) {
    const std::set<std::string> listed = manifestLoadingSounds();
    // The list plus "buttonclick", loaded before the bar starts.
    ASSERT_EQ(listed.size(), 107u);
    for (const std::string& key : listed)
        EXPECT_TRUE(Loaded().SoundBank->Contains(key)) << key;
    EXPECT_EQ(Loaded().SoundBank->Count(), 107u);
}

TEST_F(FullLoad, SoundsCarryTheirPitchVolumeAndLoop) {
    struct Case {
        const char* key;
        float pitch, volume;
        bool looped;
    };
    const Case cases[] = {
        {"CLICK", 1.0f, 1.0f, false},
        {"CLICK REVERSE", 0.8f, 1.0f, false},
        {"NO MORE MOVES POP", 1.2f, 1.0f, false},
        {"TICKING", 1.1f, 1.0f, true},
        {"SELECTOR_CYCLE", 1.4f, 1.0f, false},
        {"STATTHUMP", 1.25f, 1.0f, false},
        {"STATCOUNT", 1.0f, 1.0f, true},
        {"SLOW DOWN", 1.0f, 0.85f, false},
        {"BLOWTORCH LOOP", 1.0f, 1.0f, true},
        {"HAMMER SWING", 0.85f, 1.0f, false},
        {"BITE", 1.0f, 1.0f, false},
        {"TYPING", 1.0f, 1.0f, false},
        {"BUTTONCLICK", 1.0f, 1.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        TGameSoundPtr s = Loaded().SoundBank->Find(c.key);
        ASSERT_TRUE(s);
        ASSERT_TRUE(s->sound) << "not read";
        EXPECT_GT(s->sound->frames(), 0u);
        EXPECT_FLOAT_EQ(s->pitch, c.pitch);
        EXPECT_FLOAT_EQ(s->volume, c.volume);
        EXPECT_EQ(s->Looped(), c.looped);
    }
}

TEST_F(FullLoad, PicturesAndStripsHaveTheirFramesAndHandles) {
    struct Case {
        const char* key;
        int frames, w, h; // w 0: any size
        bool centred;
    };
    const Case cases[] = {
        {"GEMS", 27, 48, 48, true},
        {"LOCK", 1, 0, 0, true},
        {"TILES", 31, 48, 48, false},
        {"GUNK", 1, 0, 0, false},
        {"HINTARROW", 1, 0, 0, true},
        {"BORDER_BOTTOM", 1, 0, 0, false},
        {"INSIDE_CORNER_TR_BLUE", 1, 0, 0, false},
        {"RAZOVURU_FIDGET", 6, 48, 48, true},
        {"VADOVIRAZA_INFLATE", 8, 48, 48, true},
        {"RODOVADI_AGITATED", 8, 48, 48, true},
        {"RAZOVURU_BLINK", 3, 48, 48, true},
        {"ZADOVAVS_JOIN_BOTH_RT", 6, 48, 48, true},
        {"ZADOVAVS_BLINK_LT", 3, 48, 48, true},
        {"ZADOVAVS_SHOCK", 4, 48, 48, true},
        {"REDLIGHT", 1, 0, 0, false},
        {"POWBLANK", 8, 48, 48, false},
        {"POWREADY", 8, 60, 60, false},
        {"CIRCLERIM", 8, 48, 48, false},
        {"POWREADY_L1", 8, 48, 48, false},
        {"POWER_LEVELS", 3, 16, 16, false},
        {"TORCH_FLAME", 2, 24, 16, false},
        {"GAUGE_FULL", 1, 0, 0, false},
        {"TIPARROWLEFT_BIG", 1, 0, 0, true},
        {"SCORE1", 1, 0, 0, true},
        {"SCORE100", 1, 0, 0, true},
        {"NO_MORE_MOVES", 1, 0, 0, true},
        {"GUNK COMPLETE", 1, 0, 0, true},
        {"SUCCESS", 1, 0, 0, true},
        {"GRANT BONUS", 1, 0, 0, true},
        {"POINTER", 1, 0, 0, false},
        {"PAUSED", 1, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        plat::ImagePtr img = Loaded().ImageBank->FindTImage(c.key);
        ASSERT_TRUE(img);
        EXPECT_EQ(img->frameCount(), c.frames);
        if (c.w > 0) {
            EXPECT_EQ(img->width(), c.w);
            EXPECT_EQ(img->height(), c.h);
        }
        const float hx = c.centred ? float(img->width() / 2) : 0.0f;
        const float hy = c.centred ? float(img->height() / 2) : 0.0f;
        EXPECT_EQ(img->handleX, hx);
        EXPECT_EQ(img->handleY, hy);
        EXPECT_TRUE(img->flags() & plat::IMG_MASK) << "black is transparent";
    }
    // 101 keys: "paused", the pointer, 11 board pictures, 24 borders, 17 bug strips,
    // 22 display pieces, 17 scores and 8 big texts ("Success" twice under one key).
    EXPECT_EQ(Loaded().ImageBank->size(), 101u);
}

TEST_F(FullLoad, TheCursorSitsCentredOnACellOnePixelLower) {
    plat::ImagePtr cursor = Loaded().ImageBank->FindTImage("cursor");
    ASSERT_TRUE(cursor);
    // Worked out from the picture's size as the board draws it, in whole pixels.
    EXPECT_EQ(cursor->handleX, float((cursor->width() - 48) / 2));
    EXPECT_EQ(cursor->handleY, float((cursor->height() - 48) / 2 + 1));
    EXPECT_NE(cursor->width(), 48) << "the cursor frame is larger than a cell";
}

TEST_F(FullLoad, ThePointerHasItsHotSpotAndIsOn) {
    ASSERT_TRUE(Game.Mouse.Image);
    EXPECT_EQ(Game.Mouse.offsetx, 6);
    EXPECT_EQ(Game.Mouse.offsety, 6);
    EXPECT_EQ(Game.Mouse.Image->handleX, 6.0f);
    EXPECT_EQ(Game.Mouse.Image->handleY, 6.0f);
    EXPECT_EQ(Game.Mouse.Active, 1);
}

TEST_F(FullLoad, FontsAreLoadedFilteredWithTheirLetterGaps) {
    struct Case {
        const char* name;
        const TBitmapFontPtr* font;
        double gap; // negative: the font's own
    };
    const TResources& resources = Loaded();
    const Case cases[] = {
        {"AbadiSmall", &resources.FontAbadiSmall, -1},
        {"AbadiSmallplain", &resources.FontAbadiSmallPlain, -1},
        {"Flyer40", &resources.FontFlyer40, 1.0},
        {"ArialNarrow15", &resources.FontArialNarrow15, -1},
        {"LoungyPlain", &resources.FontLoungyPlain, 1.0},
        {"LoungyPlainMedium", &resources.FontLoungyPlainMedium, 1.0},
        {"LoungyPlainBig", &resources.FontLoungyPlainBig, 2.0},
        {"Loungy33", &resources.FontLoungy33, 1.0},
        {"Loungy60", &resources.FontLoungy60, 2.0},
        {"Handwriting", &resources.FontHandwriting, -1},
        {"ListHandwriting", &resources.FontListHandwriting, -1},
        {"Handwriting40", &resources.FontHandwriting40, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TBitmapFontPtr& font = *c.font;
        ASSERT_TRUE(font);
        ASSERT_TRUE(font->Image);
        EXPECT_EQ(font->Image->flags(), plat::IMG_FILTER | plat::IMG_MIPMAP);
        EXPECT_GT(font->NumChars, 0);
        EXPECT_GT(font->StringWidth("Nib"), 0.0);
        const double own = TBitmapFont::Create(Game.DataPrefix + "Data/fonts/" + c.name, 6)->CharGap;
        EXPECT_EQ(font->CharGap, c.gap < 0 ? own : c.gap);
    }
}

TEST_F(FullLoad, TheOwnersOfTheOtherResourcesAreFilled) {
    ASSERT_TRUE(Loaded().GameText);
    EXPECT_GT(Loaded().GameText->Count(), 0u);
    EXPECT_GT(GameParticles.Count, 0);
    EXPECT_GT(DiseaseCount, 0);
    EXPECT_EQ(Game.MaxLevels, LevelsRead);
    EXPECT_GT(LevelsRead, 100);
    EXPECT_FALSE(LevelFileNames[0].empty());
    // The pieces and cells found their pictures in the bank.
    EXPECT_EQ(TGem::GemStrip, Loaded().ImageBank->Find("gems"));
    EXPECT_EQ(TGem::BugShockImage[gemtype::Zadovav], Loaded().ImageBank->Find("zadovavs_shock"));
    EXPECT_EQ(TCell::TilesImage, Loaded().ImageBank->Find("tiles"));
    EXPECT_EQ(TCell::BlueBorderImages[0], Loaded().ImageBank->Find("border_bottom_blue"));
    EXPECT_EQ(TGem::BugAnimFrames[gemtype::Razovuru], 6);
}

// The names and tool tips are the text table's, not their keys: the loading hands the
// table to the power-ups itself, since no level, and so no board's host, is there yet.
// Both modes' tips are read: the player's mode may still change (a new player is asked
// after the loading).
TEST_F(FullLoad, ThePowerupsHoldTheTablesNamesAndToolTips) {
    EXPECT_EQ(hostLookups_, 0) << "the loading looked up the board's resources through its neutral host";
    const TGameText& table = *Loaded().GameText;
    for (int slot = 0; slot < powerup::Count; ++slot) {
        SCOPED_TRACE(slot);
        const TPowerup* p = PowerupInSlot(slot);
        ASSERT_NE(p, nullptr);
        const std::string key = "Powerup" + std::to_string(p->MappedIndex + 1);
        EXPECT_EQ(p->Name, table.FindString(key + " Name"));
        EXPECT_NE(p->Name, key + " Name");
        for (int level = 0; level < powerup::Levels; ++level) {
            const std::string tip = key + " Tooltip Level " + std::to_string(level + 1);
            const std::string relaxed = p->MappedIndex == powerup::Adsec ? tip + " Relaxed" : tip;
            EXPECT_FALSE(table.FindString(tip).empty()) << tip;
            EXPECT_FALSE(table.FindString(relaxed).empty()) << relaxed;
            EXPECT_EQ(p->ToolTip[std::size_t(level)], table.FindString(tip)) << tip;
            EXPECT_EQ(p->RelaxedToolTip[std::size_t(level)], table.FindString(relaxed)) << relaxed;
        }
    }
    EXPECT_EQ(PowerupInSlot(0)->ToolTip[0], "Click a piece to treat it.");
}

// Runs last in the suite: it moves on to the title.
TEST_F(FullLoad, InputMadeWhileLoadingIsForgottenAndTheButtonThenWorks) {
    EXPECT_EQ(Game.Mouse.mh, 0);
    EXPECT_EQ(FirstKeyHit(), -1);
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(tick(), 1);
    EXPECT_EQ(Game.CurrentTScreen, &Screens->LoadingScreen);
    EXPECT_FALSE(Game.Fading()) << "the Enter or click made while loading closed the screen";

    float x = 0, y = 0;
    buttonCentre(x, y);
    hb_->pushEvent(makeEvent(plat::Event::MouseMove, 0, 0, x, y));
    hb_->pushEvent(makeEvent(plat::Event::MouseDown, 0, 1, x, y));
    tick();
    EXPECT_TRUE(Game.Fading());
    for (int i = 0; i < 400 && Game.CurrentTScreen != &Screens->TitleScreen; ++i)
        tick();
    EXPECT_EQ(Game.CurrentTScreen, &Screens->TitleScreen);
}

// Where the loading's files are queued for the workers: from the start-up on, when no
// intro comes first, or when the loading begins.
enum class QueuedFrom { StartUp, Loading };

// The start-up's part in that: the loading screen's pictures, then the rest when no intro
// comes first. Without it the files are queued as the loading begins.
void startLoading(QueuedFrom from) {
    if (from == QueuedFrom::StartUp) {
        Game.IntroShow = 0;
        DecodeLoadingScreenAhead(Screens->Resources);
        DecodeLoadingAhead(Screens->Resources);
    }
    StartIntroAndLoading(Screens->LoadingScreen, Screens->Resources);
}

std::string describe(const plat::ImagePtr& img) {
    if (!img) return "none";
    return std::to_string(img->width()) + "x" + std::to_string(img->height()) + " of " +
           std::to_string(img->frameCount()) + " at " + std::to_string(img->handleX) + "," +
           std::to_string(img->handleY);
}

std::string describe(const TGameImagePtr& img) {
    return img ? describe(img->image) : "none";
}

// Everything a whole loading made, one line a resource, and the files it decoded ahead.
struct LoadedResources {
    std::vector<std::string> lines;
    plat::DecodeAhead::Counts ahead;
    std::string failure;
};

LoadedResources loadWhole(QueuedFrom from) {
    flowtest::ScratchDir scratch;
    flowtest::PrepareGame(flowtest::BuiltData().parent_path(), scratch.path());
    LoadedResources out;
    const plat::DecodeAhead::Counts before = plat::decodeAhead().counts();
    try {
        startLoading(from);
    } catch (const ProcessExit& e) {
        out.failure = "exit code " + std::to_string(e.code) + ": " + flowtest::ErrorLog(scratch.path());
    }
    const plat::DecodeAhead::Counts after = plat::decodeAhead().counts();
    out.ahead = {after.queued - before.queued, after.asked - before.asked, after.taken - before.taken};
    const TResources& res = Screens->Resources;
    for (const auto& [key, img] : *res.ImageBank)
        out.lines.push_back("bank " + key + " " + describe(img));
    std::set<std::string> sounds = manifestLoadingSounds();
    sounds.insert("BUTTONCLICK");
    for (const std::string& key : sounds) {
        TGameSoundPtr s = res.SoundBank->Find(key);
        out.lines.push_back("sound " + key + " " +
                            (s && s->sound ? std::to_string(s->sound->frames()) : "none"));
    }
    for (int slot = 0; slot < powerup::Count; ++slot)
        if (const TPowerup* p = PowerupInSlot(slot))
            out.lines.push_back("pointer " + describe(p->PointerImage));
    for (const auto& b : TBonus::Bonuses)
        if (b) out.lines.push_back("bonus " + b->Filename + " " + describe(b->GameImage));
    const TTitleScreen& title = Screens->TitleScreen;
    out.lines.push_back("title " + describe(title.Image) + " / " + describe(title.PlayDownBackground) +
                        " / " + describe(title.Doors.DoorsImage) + " / " +
                        describe(title.Blades.BladesImage));
    if (title.Menu)
        for (const auto& b : title.Menu->Buttons)
            out.lines.push_back("menu " + b->name + " " + describe(b->image) + " / " +
                                describe(b->ImageMouseOver) + " / " + describe(b->ImageMouseClick));
    if (const TButton* go = Screens->LoadingScreen.ClickHereButton.get())
        out.lines.push_back("continue " + describe(go->image) + " / " + describe(go->ImageMouseOver));
    flowtest::ReleaseGame();
    return out;
}

// The files queued from the start-up on are decoded while the window is made; the loading
// then ends with what a loading that queues them itself ends with.
TEST(LoadingDecodedAhead, FromTheStartUpEndsWithTheSameResources) {
    if (flowtest::BuiltData().empty()) GTEST_SKIP() << "the data set is not built";
    const LoadedResources early = loadWhole(QueuedFrom::StartUp);
    const LoadedResources late = loadWhole(QueuedFrom::Loading);
    ASSERT_EQ(early.failure, "");
    ASSERT_EQ(late.failure, "");
    EXPECT_GT(early.lines.size(), 200u);
    EXPECT_EQ(early.lines, late.lines);
    // Every file queued is asked for once; the start-up's queue adds the loading screen's
    // own pictures and the continue button.
    EXPECT_EQ(early.ahead.asked, early.ahead.queued);
    EXPECT_EQ(late.ahead.asked, late.ahead.queued);
    EXPECT_EQ(early.ahead.queued, late.ahead.queued + 6);
    EXPECT_GT(early.ahead.taken, 0);
}

// A start-up whose window is in the background while loading comes up suspended.
TEST(LoadingInTheBackground, ComesUpSuspendedAndResumesWithTheFocus) {
    if (flowtest::BuiltData().empty()) GTEST_SKIP() << "the data set is not built";
    flowtest::ScratchDir scratch;
    plat::HeadlessBackend& hb = flowtest::PrepareGame(flowtest::BuiltData().parent_path(), scratch.path());
    hb.pushEvent(makeEvent(plat::Event::FocusLost));
    try {
        StartIntroAndLoading(Screens->LoadingScreen, Screens->Resources);
    } catch (const ProcessExit& e) {
        FAIL() << "exit code " << e.code << ": " << flowtest::ErrorLog(scratch.path());
    }
    // The focus event was taken while loading and forgotten with the rest of the input;
    // the window itself is still in the background.
    EXPECT_EQ(Game.SuspendedEvent, 1);
    tick();
    EXPECT_EQ(Game.Suspended, 1);
    hb.pushEvent(makeEvent(plat::Event::FocusGained));
    tick();
    EXPECT_EQ(Game.Suspended, 0);
    flowtest::ReleaseGame();
}

// A data folder with one file left out, or present only under another extension: the
// loading ends with a fatal report that names the file it looked for.
struct MissingCase {
    const char* leftOut;     // below Data/
    const char* replacement; // the same content under this name, or null
    const char* named;       // in the report
};

class MissingFile : public ::testing::TestWithParam<std::tuple<MissingCase, QueuedFrom>> {};

TEST_P(MissingFile, IsAFatalReportNamingIt) {
    if (flowtest::BuiltData().empty()) GTEST_SKIP() << "the data set is not built";
    const MissingCase& c = std::get<0>(GetParam());
    flowtest::ScratchDir scratch;
    const fs::path root = scratch.path() / "app";
    flowtest::MirrorData(root, [&c](const std::string& rel) { return rel != c.leftOut; });
    if (c.replacement) fs::create_symlink(flowtest::BuiltData() / c.leftOut, root / "Data" / c.replacement);
    flowtest::PrepareGame(root, scratch.path());

    int code = 0;
    try {
        startLoading(std::get<1>(GetParam()));
    } catch (const ProcessExit& e) {
        code = e.code;
    }
    EXPECT_EQ(code, 1);
    const std::string log = flowtest::ErrorLog(scratch.path());
    EXPECT_NE(log.find(c.named), std::string::npos) << log;
    EXPECT_LT(Screens->LoadingScreen.LoadingBar->CurrentStep, LoadingStepCount);
    flowtest::ReleaseGame();
}

INSTANTIATE_TEST_SUITE_P(
    Loading, MissingFile,
    ::testing::Combine(
        ::testing::Values(
            MissingCase{"graphics/HUD/TimerTip.png", nullptr, "HUD/TimerTip.png"},
            // Names without an extension are looked for as ".wav" and ".png".
            MissingCase{"sound/GameScreen/swap.wav", "sound/GameScreen/swap.ogg", "GameScreen/swap.wav"},
            MissingCase{"graphics/GameScreen/lock.png", "graphics/GameScreen/lock.jpg",
                        "GameScreen/lock.png"},
            MissingCase{"graphics/HUD/PowReady.png", nullptr, "HUD/PowReady.png"},
            MissingCase{"fonts/Loungy33.fnt", nullptr, "fonts/Loungy33.fnt"},
            MissingCase{"levels/All Diseases.csv", nullptr, "All Diseases.csv"},
            MissingCase{"graphics/loading/loadingscreen.png", nullptr, "loading/loadingscreen.png"},
            MissingCase{"graphics/HUD/Cursors/Hammer.png", nullptr, "HUD/Cursors/Hammer.png"},
            MissingCase{"graphics/GameScreen/Bonuses/Mega_Pill.png", nullptr, "Bonuses/Mega_Pill.png"}),
        ::testing::Values(QueuedFrom::StartUp, QueuedFrom::Loading)));

} // namespace
