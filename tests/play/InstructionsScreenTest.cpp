// The how-to-play page under the headless clock: the demonstrations' 4-second cycle
// (the swap by its share of the phase, the pieces cleared, the bursts once a cycle into
// the page's own layers), what a frame draws, the ways out, the texts, the level's tile
// colour given back and the music kept or faded.
#include <algorithm>
#include <map>
#include <string>

#include "app/BitmapFont.h"
#include "app/GameText.h"
#include "app/ImageBank.h"
#include "board/Cell.h"
#include "board/GameParticles.h"
#include "play/InstructionsScreen.h"
#include "play/ScreenFixture.h"
#include "support/ResourcesSupport.h"
#include "ui/Button.h"
#include "ui/Menu.h"

namespace {

using screentest::ScreenTest;
using TDemos = TInstructionsDemos;

// Ticks of each phase at 200 ticks a second.
constexpr int kCursorTicks = 200, kSwapTicks = 200, kBurstTicks = 60, kCycleTicks = 800;

// A solid white strip of cells, each 48 by 48, laid side by side: eight frames make a picture 384
// wide. The tests tell draws apart by image pointer and frame number, so the cells may all look
// alike.
TGameImagePtr Strip(int frames, const std::string& name) {
    auto img = std::make_shared<plat::Image>(testsupport::SolidPixels(48 * frames, 48, 0xFFFFFFFFu), 48, 48,
                                             0, frames, 0);
    return TGameImage::CreateFromImage(img, name, 1);
}

// Indexed by board number less one, so the order has to follow the boards: board 3's text is
// kTexts[2].
const char* const kTexts[] = {
    "Swap two pieces to make a row of three.", "A match on gunk washes a layer of it away.",
    "Bugs burst when they are matched, and take their neighbours along.", "Medical bags charge your tools."};

// Holds a page with the pictures, particles and texts it draws on, and starts each test from the
// title with no fade running. Much of what SetUp fills is static or shared (the game, TCell's
// pictures, the particle table, the resources' texts), so it outlives the fixture and TearDown has
// to undo it.
class InstructionsTest : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // The exact counts in the burst test, such as 120 particles in one tick, are those at this
        // setting.
        Game.Particles = 100;
        testsupport::WriteSolidPng(Game.ImagePath + "instructions/instructions.jpg", 800, 600, 0x203080ff);
        for (const char* n : {"OK", "OKMO", "OK_down"})
            testsupport::WriteSolidPng(Game.MenuPath + n + ".png", 130, 44, 0xffffffff);
        bank["GEMS"] = Strip(27, "gems");
        bank["RAZOVURU_FIDGET"] = Strip(6, "razovuru_fidget");
        bank["CURSOR"] = Strip(1, "cursor");
        own.Install();
        // These two are static members of TCell and not entries of the bank, which is why the
        // frame test looks for them separately. The boards use tile frames 10, 12 and 20, so the
        // strip has to reach past frame 20.
        TCell::TilesImage = Strip(31, "tiles");
        TCell::GunkImage = Strip(1, "gunk");
        for (int n : {2, 10, 12, 13, 14, 15, 18, 20, 21, 22, 25, 26, 27}) {
            // Numbers 25 to 27 get strips of eight frames; the lower ones get a single cell and 0
            // in place of the 8. Number 10 is the picture the ring is drawn with.
            const bool strip = n >= 25;
            GameParticles.Data[std::size_t(n)] =
                TParticleData::Create(Strip(strip ? 8 : 1, "P" + std::to_string(n)), strip ? 8 : 0, 400);
        }
        WriteTexts({1, 2, 3, 4});
        // The change and its fade are finished here, so a fade seen later in a test is one that
        // the test caused.
        ASSERT_TRUE(Game.ChangeScreen(&title, {.AtOnce = true}));
        Game.GameFade.Finish();
    }
    void TearDown() override {
        // The page dies with the fixture while the game lives on, so the game must not be left
        // pointing at it. A page still showing is killed first, and the pointer is cleared by hand
        // if Kill left it in place.
        if (Game.CurrentTScreen == &page) page.Kill();
        if (Game.CurrentTScreen == &page) Game.CurrentTScreen = nullptr;
        testsupport::TestResources().GameText.reset();
        GameParticles.Clear();
        TCell::TilesImage = TCell::GunkImage = nullptr;
        own.Restore();
        ScreenTest::TearDown();
    }

    // A text table with the page's entries of the given boards (1..4).
    void WriteTexts(std::initializer_list<int> boards) {
        // Builds a whole new table in the format TGameText parses: a [TEXT] line, the entry's
        // name, then its text, each ended by CR LF. A board not listed simply has no entry, so {1,
        // 2, 4} leaves the third board without text. The page must be opened after this call to
        // show the new texts.
        std::string table;
        for (int n : boards)
            table += "[TEXT]\r\nInstructions " + std::to_string(n) + "\r\n" + kTexts[n - 1] + "\r\n";
        table += "[TEXT]\r\nButton OK\r\nOK\r\n";
        std::shared_ptr<TGameText>& text = testsupport::TestResources().GameText;
        text = std::make_shared<TGameText>();
        TFileError error;
        ASSERT_TRUE(text->Parse(table, error)) << error.Reason;
    }

  public:
    // Ticks until `to` is the current screen with its fade-in done.
    void RunTo(TScreen& to) {
        // Being current is not enough: the loop also waits for the fade to end, within 1000 ticks
        // or five seconds. A failed assertion here leaves only this helper, and the calling test
        // goes on.
        for (int i = 0; i < 1000 && (Game.CurrentTScreen != &to || Game.Fading()); ++i)
            Tick();
        ASSERT_EQ(Game.CurrentTScreen, &to);
        ASSERT_FALSE(Game.Fading());
    }
    // The page opened over its fade; its clock counts from here.
    void Open(TScreen& back, TInstructionsOpening how = {}) {
        ASSERT_TRUE(page.Open(back, how));
        RunTo(page);
        // The fade-in took ticks of its own, so the demonstrations are restarted here. Tick 0 of a
        // test is thereby tick 0 of the cycle, and the phase limits can be used as plain tick
        // counts.
        page.Demos.Start();
    }
    // Press and release are queued together and handled within one tick, so each call also moves
    // the demonstrations' clock on by one.
    void Key(int code) {
        plat::Event ev;
        ev.type = plat::Event::KeyDown;
        ev.key = code;
        headless->pushEvent(ev);
        ev.type = plat::Event::KeyUp;
        headless->pushEvent(ev);
        Tick();
    }
    // The move goes first so that the pointer is already at the place when the button goes down.
    // The whole click takes one tick.
    void ClickAt(float x, float y) {
        Push(plat::Event::MouseMove, 0, x, y);
        Push(plat::Event::MouseDown, 1, x, y);
        Push(plat::Event::MouseUp, 1, x, y);
        Tick();
    }
    // Valid only while the page is open: once it has been taken down its Menu is null.
    const TButton& ok() const { return *page.Menu->FindButton("ok"); }
    // The piece of board n whose centre is in column c of the board, or null.
    static const TDemos::TPiece* InColumn(const std::vector<TDemos::TPiece>& pieces, int n, int c,
                                          int content) {
        // Only content and x are compared, as the swap moves pieces up and down but not sideways.
        // Column 1 has its centre 48 + 24 = 72 right of the board's edge. The result points into
        // the given vector, so the caller must keep that vector alive while using it.
        for (const TDemos::TPiece& p : pieces)
            if (p.Content == content && int(p.X) == TDemos::CoordsX[std::size_t(n)] + 48 * c + 24) return &p;
        return nullptr;
    }

  protected:
    // The page's pictures, in the bank of the resources the page is made with.
    testsupport::TImageBankInPlace own{testsupport::TestResources()};
    TImageBank& bank = own.Bank();
    // Declared after the bank holder, so the holder is built before the page and destroyed after
    // it.
    TInstructionsScreen page{testsupport::TestResources()};
};

TEST_F(InstructionsTest, TheSwapMovesTheMiddlePiecesByTheirShareOfThePhaseAndTheMatchedOnesStayGone) {
    Open(title);
    const TDemos& demos = page.Demos;
    struct Case {
        int ticks; // since the page came in
        int phase;
        float moved; // of the pieces of the middle column
        bool cursor;
    };
    // A piece moves 48 pixels in step with its share of the swap: 50 of 200 ticks give 12, 100
    // give 24, and 199 give 47.76. The second and last cases sit one tick before a phase ends, to
    // catch a phase that changes early.
    const Case cases[] = {
        {0, 0, 0.0f, true},
        {kCursorTicks - 1, 0, 0.0f, true},
        {kCursorTicks + kSwapTicks / 4, 1, 12.0f, false},
        {kCursorTicks + kSwapTicks / 2, 1, 24.0f, false},
        {kCursorTicks + kSwapTicks - 1, 1, 47.76f, false},
    };
    int done = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ticks);
        // The cases count from the start of the cycle, so only the ticks not yet run are added:
        // 199 first, then 51 to reach 250.
        Ticks(c.ticks - done);
        done = c.ticks;
        EXPECT_EQ(demos.Anim1->CurrentPhase, c.phase);
        EXPECT_EQ(demos.CursorShown(), c.cursor);
        for (int n = 0; n < TDemos::BOARDS; ++n) {
            const std::vector<TDemos::TPiece> pieces = demos.Pieces(n);
            ASSERT_EQ(pieces.size(), 6u) << "board " << n;
            // The six starting pieces are listed row by row, so 1 and 4 are the middle cells of
            // the top and bottom rows, the two that change places.
            const auto& start = TDemos::Boards[std::size_t(n)].Start;
            // The centre of the top row; the bottom row's centre lies 48 lower.
            const float top = float(TDemos::CoordsY[std::size_t(n)]) + 24.0f;
            const TDemos::TPiece* upper = InColumn(pieces, n, 1, start[1]);
            const TDemos::TPiece* lower = InColumn(pieces, n, 1, start[4]);
            ASSERT_TRUE(upper && lower) << "board " << n;
            EXPECT_NEAR(upper->Y, top + c.moved, 0.01f) << "board " << n << ": the upper one goes down";
            EXPECT_NEAR(lower->Y, top + 48.0f - c.moved, 0.01f)
                << "board " << n << ": the lower one comes up";
            for (int col : {0, 2})
                EXPECT_NE(InColumn(pieces, n, col, start[std::size_t(col)]), nullptr)
                    << "the others stay put";
        }
    }

    // The burst phase: the swapped piece stays in its new place, the matched rows are gone.
    Ticks(kCursorTicks + kSwapTicks - done);
    ASSERT_EQ(demos.Anim1->CurrentPhase, TDemos::BURST_PHASE);
    // The steps add up to ticks 400, 461 and 798 of the cycle: the start of the burst, just past
    // its 60 ticks, and just before the cycle ends. The boards must look the same at each of them.
    for (int step : {0, kBurstTicks + 1, kCycleTicks - kCursorTicks - kSwapTicks - kBurstTicks - 3}) {
        SCOPED_TRACE(step);
        Ticks(step);
        const auto board1 = demos.Pieces(0);
        ASSERT_EQ(board1.size(), 3u);
        EXPECT_EQ(board1[0].Content, 5);
        EXPECT_EQ(board1[1].Content, 6) << "the piece that came up";
        // 158 is the top of the first board, so the piece has come to rest exactly in the centre
        // of the top row.
        EXPECT_FLOAT_EQ(board1[1].Y, 158.0f + 24.0f);
        EXPECT_EQ(board1[2].Content, 7);
        EXPECT_TRUE(demos.Pieces(2).empty()) << "the bugs and their neighbours are gone";
        EXPECT_EQ(demos.Pieces(3).size(), 3u);
        EXPECT_EQ(demos.Gunk(1), TDemos::GunkTopRow) << "the match washed the bottom row";
        EXPECT_FALSE(demos.CursorShown());
    }
    // A new cycle: every board as it began.
    Ticks(2);
    EXPECT_EQ(demos.Anim1->CurrentPhase, 0);
    EXPECT_EQ(demos.Gunk(1), TDemos::GunkAll);
    for (int n = 0; n < TDemos::BOARDS; ++n) {
        const auto pieces = demos.Pieces(n);
        ASSERT_EQ(pieces.size(), 6u);
        for (std::size_t i = 0; i < 6; ++i)
            EXPECT_EQ(pieces[i].Content, TDemos::Boards[std::size_t(n)].Start[i]);
    }
}

// Follows three whole cycles tick by tick and notes when the number of particles rises. Bursts
// that were missed, repeated or late would change the list of ticks.
TEST_F(InstructionsTest, TheBurstsComeOnceACycleAsTheThirdPhaseBeginsAndOnlyIntoThePagesLayers) {
    Open(title);
    std::vector<int> burstTicks;
    int lastCount = 0;
    for (int t = 1; t <= 3 * kCycleTicks; ++t) {
        Tick();
        const int count = page.InstructionParticles.Count();
        // A rise marks a burst, whereas a count above zero would not, since the particles live on
        // for many ticks. As they die the count only falls.
        if (count > lastCount) burstTicks.push_back(t);
        lastCount = count;
        if (t == kCursorTicks + kSwapTicks) {
            // Twelve pieces burst (debris, three shards, four sparks, two flashes each), three
            // bugs, and a gunk splash under each of board 2's matched cells.
            EXPECT_EQ(page.InstructionParticles.Count(), 12 * (1 + 3 + 4 + 2));
            EXPECT_EQ(page.InstructionAnimatedParticles.Count(), 3);
            EXPECT_EQ(page.InstructionBackgroundParticles.Count(), 3);
            for (int layer = 0; layer < 8; ++layer)
                EXPECT_EQ(ParticleLayer(layer)->Count(), 0) << "nothing lands in the level's layer " << layer;
        }
    }
    // Ticks 400, 1200 and 2000. The last burst then has 400 ticks, or two seconds, to die away
    // before the final check.
    const std::vector<int> expected = {kCursorTicks + kSwapTicks, kCycleTicks + kCursorTicks + kSwapTicks,
                                       2 * kCycleTicks + kCursorTicks + kSwapTicks};
    EXPECT_EQ(burstTicks, expected);
    EXPECT_EQ(page.InstructionParticles.Count(), 0) << "each burst dies away";
}

TEST_F(InstructionsTest, AFrameDrawsEachBoardInItsTileColourWithItsPiecesAndTheCursorOverTheFirstPhase) {
    Open(title);
    plat::Renderer& r = headless->renderer();
    // Records one draw of the page and files each picture drawn under its name, by comparing image
    // pointers. The records are copied out, so a later call that clears the renderer's list does
    // not disturb an earlier result.
    const auto frameDraws = [&] {
        r.clearRecords();
        r.setRecording(true);
        page.Draw();
        r.setRecording(false);
        // Picture name -> (x, y, frame) of every draw of it.
        std::multimap<std::string, plat::DrawRecord> out;
        for (const plat::DrawRecord& d : r.records())
            for (const auto& [key, img] : bank)
                if (d.kind == plat::DrawRecord::ImageFrame && d.image == img->image.get())
                    out.insert({key, d});
        for (const plat::DrawRecord& d : r.records()) {
            if (d.kind != plat::DrawRecord::ImageFrame) continue;
            if (d.image == TCell::TilesImage->image.get()) out.insert({"TILES", d});
            if (d.image == TCell::GunkImage->image.get()) out.insert({"GUNK", d});
        }
        return out;
    };
    auto draws = frameDraws();
    // Four boards of six pieces are 24, but three of those are bugs drawn from their own strip.
    // That leaves 21 from GEMS.
    EXPECT_EQ(draws.count("GEMS"), 3u * 6u + 3u) << "board 3 has three pieces and three bugs";
    EXPECT_EQ(draws.count("RAZOVURU_FIDGET"), 3u);
    EXPECT_EQ(draws.count("TILES"), 18u) << "board 2 is gunked all over";
    EXPECT_EQ(draws.count("GUNK"), 6u);
    std::map<int, int> colours;
    auto [first, last] = draws.equal_range("TILES");
    for (auto it = first; it != last; ++it)
        ++colours[it->second.frame];
    // Three boards show tiles, six each, and each in a tile frame of its own.
    EXPECT_EQ(colours, (std::map<int, int>{{10, 6}, {20, 6}, {12, 6}}));
    // The cursor over the middle of the top row, and again as its glow.
    auto [c0, c1] = draws.equal_range("CURSOR");
    // Two draws for each of the four boards, with x 48 right of the board's edge, where the middle
    // column begins.
    ASSERT_EQ(std::distance(c0, c1), 8);
    for (auto it = c0; it != c1; ++it) {
        const bool atABoard = std::any_of(TDemos::CoordsX.begin(), TDemos::CoordsX.end(),
                                          [&](int x) { return it->second.x == float(x + 48); });
        EXPECT_TRUE(atABoard) << it->second.x;
    }
    // The bugs' fidget shows in its frames; no cursor after the first phase.
    Ticks(kCursorTicks + 1);
    draws = frameDraws();
    EXPECT_EQ(draws.count("CURSOR"), 0u);
    auto [g0, g1] = draws.equal_range("GEMS");
    bool frame11Moving = false;
    // One tick into the swap the piece has risen 48 / 200 = 0.24 pixels from its resting centre at
    // 366 + 72 = 438, to 437.76. The range of two pixels accepts that but not a piece still at
    // rest.
    for (auto it = g0; it != g1; ++it)
        if (it->second.frame == 11 && it->second.y < 366.0f + 72.0f && it->second.y > 366.0f + 70.0f)
            frame11Moving = true;
    EXPECT_TRUE(frame11Moving) << "board 4's frame-11 piece starts up";
}

TEST_F(InstructionsTest, TheRingGrowsOverThePhasesFirst300MsAndFadesInOverItsFirst100) {
    Open(title);
    plat::Renderer& r = headless->renderer();
    const plat::Image* ring = GameParticles.Image(10)->image.get();
    struct Case {
        int ticks; // into the phase
        float scale, alpha;
    };
    int done = 0;
    // The scale is 0.2 plus the time over 300 ms, and alpha is the time over 100 ms, capped at 1.
    // Ten ticks are 50 ms, giving about 0.367 and 0.5; from 60 ticks, 300 ms, the scale stays at
    // 1.2. The cases all lie within the first phase of 200 ticks.
    for (Case c : {Case{0, 0.2f, 0.0f}, Case{10, 0.2f + 50.0f / 300.0f, 0.5f}, Case{30, 0.7f, 1.0f},
                   Case{60, 1.2f, 1.0f}, Case{150, 1.2f, 1.0f}}) {
        SCOPED_TRACE(c.ticks);
        Ticks(c.ticks - done);
        done = c.ticks;
        r.clearRecords();
        r.setRecording(true);
        page.Demos.DrawRing(100.0f, 200.0f);
        r.setRecording(false);
        ASSERT_EQ(r.records().size(), 1u);
        const plat::DrawRecord& d = r.records()[0];
        EXPECT_EQ(d.image, ring);
        // The ring is given the corner of a cell and drawn around its centre, 24 further each way.
        EXPECT_FLOAT_EQ(d.x, 124.0f);
        EXPECT_FLOAT_EQ(d.y, 224.0f);
        EXPECT_NEAR(d.state.scaleX, c.scale, 1e-4f);
        EXPECT_NEAR(d.state.alpha, c.alpha, 1e-4f);
        // A scale or alpha left in the renderer would carry over to whatever is drawn next.
        EXPECT_FLOAT_EQ(r.state().scaleX, 1.0f) << "the scale is put back";
        EXPECT_FLOAT_EQ(r.state().alpha, 1.0f);
    }
}

TEST_F(InstructionsTest, EscAClickAnywhereAndOKReturnToTheDestination) {
    struct Case {
        const char* name;
        std::function<void(InstructionsTest&)> leave;
    };
    const Case cases[] = {
        {"Esc", [](InstructionsTest& t) { t.Key(27); }},
        {"a click off the button", [](InstructionsTest& t) { t.ClickAt(20, 20); }},
        {"a click on OK",
         [](InstructionsTest& t) {
             const TButton& b = t.ok();
             // The button's offset is part of where it stands, so it is added before half the size
             // to hit the middle.
             t.ClickAt(b.x + b.offx + float(b.w) / 2, b.y + b.offy + float(b.h) / 2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(office);
        // Taken once the page is open, so that only the start caused by the return is counted.
        const int starts = office.starts;
        c.leave(*this);
        EXPECT_TRUE(Game.Fading()) << "the page fades out";
        EXPECT_GT(ok().MouseClickCounter, 0.0f) << "the OK button shows the press";
        // More input during the fade changes nothing.
        Key(27);
        ClickAt(400, 300);
        RunTo(office);
        EXPECT_EQ(office.starts, starts + 1);
        EXPECT_EQ(page.Menu, nullptr) << "the page was taken down";
    }
}

TEST_F(InstructionsTest, ABoardWhoseTextIsMissingStandsWithoutTextAndTheOthersKeepTheirs) {
    // Line widths can only be measured with the real font, which comes with the built data set.
    // Without it the test still checks that texts are present, and skips the 200-pixel limit when
    // the page has no font.
    if (!screentest::BuiltDataPrefix().empty()) {
        TBitmapFontPtr& font = testsupport::TestResources().FontAbadiSmallPlain;
        font = std::make_shared<TBitmapFont>();
        std::string error;
        ASSERT_TRUE(font->Load(screentest::BuiltDataPrefix() + "Data/fonts/AbadiSmallplain", 6, error))
            << error;
    }
    Open(title);
    // A copy, since the page is opened again below and its texts are then made anew.
    const auto full = page.Text;
    for (const auto& lines : full) {
        EXPECT_FALSE(lines.empty());
        for (const std::string& line : lines)
            if (page.InstructionsFont) {
                EXPECT_LE(page.InstructionsFont->StringWidth(line), 200.0) << line;
            }
    }
    Key(27);
    RunTo(title);
    WriteTexts({1, 2, 4});
    Open(title);
    EXPECT_TRUE(page.Text[2].empty());
    for (int n : {0, 1, 3})
        EXPECT_EQ(page.Text[std::size_t(n)], full[std::size_t(n)]);
    page.Draw();
    // One full cycle brings the board back to its start, where it has its six pieces again.
    Ticks(kCycleTicks);
    EXPECT_EQ(page.Demos.Pieces(2).size(), 6u) << "its demonstration runs on";
    // The font sits in the shared resources and TearDown does not drop it, so the test does so
    // itself.
    testsupport::TestResources().FontAbadiSmallPlain.reset();
}

TEST_F(InstructionsTest, ThePausedLevelComesBackInItsOwnTileColour) {
    own.Restore(); // the level's pictures are none of the page's
    WriteLevel({"???", "???", "???"});
    Enter();
    PastIntro();
    const int level = Grid().CurrentTileColour;
    // The level's grid has to outlast the visit, as it is read again both under the open page and
    // after the return.
    screen->StopKill = screen->StopInit = 1;
    Open(*screen);
    // The boards are drawn in tile frames 10, 12 and 20. A frame is drawn before the comparison,
    // so a colour left behind would show.
    page.Draw();
    EXPECT_EQ(Grid().CurrentTileColour, level) << "the demonstrations drew on the level's board";
    Key(27);
    RunTo(*screen);
    EXPECT_EQ(Grid().CurrentTileColour, level);
}

TEST_F(InstructionsTest, FromTheOfficeTheMusicFadesWithThePageAndFromElsewhereItPlaysOn) {
    Game.Audio.MusicChannel = headless->mixer().play(ToneSound(60000), {.loop = true});
    struct Case {
        bool fromOffice;
        bool fadeMusic;               // the Esc change's, while the page shows
        plat::VoiceId leavingChannel; // the voice the fade-out takes along
    };
    // The visit from the office comes last on purpose: it leaves the page opened with FromOffice
    // set, which the plain change after the loop must not inherit. A channel of 0 means that the
    // fade takes no voice along.
    for (Case c : {Case{false, false, 0}, Case{true, true, Game.Audio.MusicChannel}}) {
        SCOPED_TRACE(c.fromOffice ? "from the office" : "from elsewhere");
        Open(office, {.FromOffice = c.fromOffice});
        EXPECT_EQ(Game.FadeMusic, c.fadeMusic);
        ClickAt(400, 300);
        EXPECT_EQ(Game.GameFade.Channel, c.leavingChannel);
        RunTo(office);
    }
    // After a visit from the office, a page reached by a plain screen change (as the
    // in-game menu opens its pages) comes from elsewhere.
    page.Destination = &title;
    ASSERT_TRUE(Game.ChangeScreen(&page));
    RunTo(page);
    EXPECT_FALSE(Game.FadeMusic);
    Key(27);
    EXPECT_EQ(Game.GameFade.Channel, 0u);
    RunTo(title);
    headless->mixer().stop(Game.Audio.MusicChannel);
    Game.Audio.MusicChannel = 0;
}

} // namespace
