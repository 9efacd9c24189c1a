// The heads-up display on a level of the game screen: what it draws (lamps, score, time
// bar, relaxed picture), the panels sliding out in the outro, power-ups taken up from
// their slots by clicks and put back, slide mode with its "Done" button, and the torch.
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

#include "ScreenFixture.h"
#include "app/ImageBank.h"
#include "board/Powerup.h"
#include "support/BoardFakes.h"
#include "support/LevelStateFake.h"
#include "support/ResourcesSupport.h"
#include "ui/Button.h"

namespace {

using screentest::ScreenTest;

// The display's pictures of the image bank, plain blocks of the data set's sizes.
struct BankPicture {
    const char* name;
    int w, h;
};
// The sizes matter to the tests: the bar checks count rows of TimerFull's 300, the outro check
// expects half of TimerEmpty's 46 pixels, and the tip checks reckon with the 112 by 44 of
// TipArrowLeft.
constexpr BankPicture kBankPictures[] = {
    {"RedLight", 18, 18},      {"GreenLight", 18, 18},        {"TimerEmpty", 46, 339},
    {"TimerFull", 18, 300},    {"TimerTopLayer", 32, 310},    {"TimerTip", 14, 10},
    {"torch_flame", 24, 16},   {"gauge_empty", 10, 32},       {"gauge_full", 10, 32},
    {"TipArrowLeft", 112, 44}, {"TipArrowLeft_BIG", 230, 40}, {"TipArrowRight", 170, 34}};

// Sets up a game screen whose bank, power-ups and board effects are under the tests' control. The
// tests poke the grid, the player or the saved power-ups directly, then draw the display or run
// ticks and look at the records, the sounds and the state left behind.
class HudTest : public ScreenTest {
  protected:
    // The base comes first because the bank's path is built from the image path it leaves in Game.
    // The bank is filled before it is installed, so the display finds its pictures from the start.
    void SetUp() override {
        ScreenTest::SetUp();
        bank_.Bank.Path = Game.ImagePath + "bank/";
        for (const BankPicture& p : kBankPictures) {
            // The file must exist before the load below, which uses the same name both for the
            // file and for the picture's key in the bank.
            testsupport::WriteSolidPng(bank_.Bank.Path + p.name + ".png", p.w, p.h, 0xff2080ff);
            bank_.Bank.Load(p.name, p.name, plat::IMG_DEFAULT_FLAGS, 0);
        }
        // The bank holds the display's pictures only.
        bank_.Install();
        boardtest::InstallAllPowerups();
        effects.Install();
        // A player who has seen slide mode's hint: slide mode starts at once.
        progress.HintsShown.insert(TGameScreen::SLIDE_MODE_HINT);
    }
    // Undoes SetUp in reverse order: effects, power-ups, bank, then the base. A new step in SetUp
    // needs its counterpart at the mirrored place here.
    void TearDown() override {
        testsupport::TFakeBoardEffects::Uninstall();
        RemovePowerups();
        bank_.Restore();
        ScreenTest::TearDown();
    }

    // A 6 by 6 level of random pieces, entered and past its intro.
    void Play(int timeLimit = 180) {
        // The limit is given in seconds: the default of 180 is the "3:00" that the time bar test
        // reads.
        WriteLevel({"??????", "??????", "??????", "??????", "??????", "??????"}, {}, 0, timeLimit);
        Enter();
        PastIntro();
        // A fatal assertion inside a helper leaves the helper alone, not the test that called it.
        ASSERT_TRUE(HUD());
    }
    // Every power-up owned at `level` and fully charged, as the display reads them at a level start.
    static void ChargeAll(int level = 0) {
        // Levels count from 0 here, while the tool tip texts count from 1: level 1 gives the text
        // of "Level 2".
        PowerupSave.Levels.fill(level);
        PowerupSave.Charges.fill(100000);
        // Comes after both arrays are filled, since the slots take their state from them. A test
        // that changes the saved values by hand afterwards has to call it again, as the
        // refused-click test does.
        TPowerup::InitArray();
    }
    static int Charge(int slot) { return PowerupSave.Charges[std::size_t(slot)]; }

    // The pointer rests on a slot for a tick, then clicks it.
    void ClickSlot(int slot) {
        // The pointer is used unchecked, so the slot must hold a power-up. A slot that is merely
        // not owned will do: the refusal test clicks one.
        const TPowerup* p = PowerupInSlot(slot);
        // Half of a slot's 48 pixels, so the pointer stands in its middle.
        const float x = float(p->x + 24), y = float(p->y + 24);
        Push(plat::Event::MouseMove, 0, x, y);
        // The move gets a tick of its own so that the display already knows which slot is under
        // the pointer when the press arrives. The press and the release are then handled together
        // in the next tick.
        Tick();
        Push(plat::Event::MouseDown, 1, x, y);
        Push(plat::Event::MouseUp, 1, x, y);
        Tick();
    }
    // The pointer rests on a slot until its tool tip is due.
    void RestOnSlot(int slot) {
        const TPowerup* p = PowerupInSlot(slot);
        Push(plat::Event::MouseMove, 0, float(p->x + 24), float(p->y + 24));
        // CalcAnimLength turns milliseconds into ticks. At 200 ticks a second 250 ms are 50 ticks,
        // and two more keep the check off the exact edge.
        Ticks(int(Game.CalcAnimLength(250)) + 2);
    }
    // The pointer leaves the bar for the middle of the screen's top.
    void PointerAway() {
        Push(plat::Event::MouseMove, 0, 400.0f, 60.0f);
        // The display notices that the pointer has left during a tick; until then the slot under
        // the mouse and the clicked tip keep their old values.
        Tick();
    }
    // Counts whole names, so "Powerup Click" does not take in "Powerup Click Reverse" or "Powerup
    // Click Invalid". The list grows through a test; loops that expect a count of one clear it in
    // each pass.
    int Heard(const std::string& sound) const {
        return int(std::count(effects.sounds.begin(), effects.sounds.end(), sound));
    }

    // What the display draws, recorded.
    std::vector<plat::DrawRecord> DrawHud() {
        plat::Renderer& r = plat::backend().renderer();
        r.setRecording(true);
        // Drops what earlier drawing left, so that the counts of pictures below are those of a
        // single Draw.
        r.clearRecords();
        HUD()->Draw();
        // A copy, so a test can keep one drawing's records while the renderer goes on to record
        // another.
        std::vector<plat::DrawRecord> out = r.records();
        r.setRecording(false);
        return out;
    }
    // Picks the records by the identity of the image, not by its name or size. A null picture
    // gives an empty list instead of matching records that carry no image.
    static std::vector<plat::DrawRecord> Of(const std::vector<plat::DrawRecord>& records,
                                            const TGameImagePtr& img) {
        std::vector<plat::DrawRecord> out;
        for (const plat::DrawRecord& d : records)
            if (img && d.image == img->image.get()) out.push_back(d);
        return out;
    }
    // The whole text of a record has to match: looking for "0" is not satisfied by the score's
    // "000000".
    static bool Wrote(const std::vector<plat::DrawRecord>& records, const std::string& text) {
        return std::any_of(records.begin(), records.end(), [&](const plat::DrawRecord& d) {
            return d.kind == plat::DrawRecord::Text && d.text == text;
        });
    }
    // Looks the button up anew at each call, in the menu of the current game screen. The callers
    // use the result unchecked, so a level must be in play.
    static TButton* Done() { return GameScreen->Menu->FindButton("Done"); }

    testsupport::TFakeBoardEffects effects;

  private:
    screentest::TOwnBank bank_;
};

// --- what is drawn ---

TEST_F(HudTest, TheLampsTurnGreenForMetGoalsAndTheCountsNeverShowBelowZero) {
    // The totals are written straight into the grid and drawn without a tick in between, so no
    // level logic can change them first.
    Play();
    struct Case {
        int gunk, bugs;
        bool gunkGreen, bugsGreen;
        const char *gunkText, *bugsText;
    };
    // A goal is met at zero or below: the -1 bugs of the second case give a green lamp and the
    // text "0". The two counts' texts differ in each case, so one cannot stand in for the other.
    for (const Case& c : {Case{0, 2, true, false, "0", "2"}, Case{3, -1, false, true, "3", "0"},
                          Case{7, 0, false, true, "7", "0"}}) {
        SCOPED_TRACE(std::to_string(c.gunk) + " gunk, " + std::to_string(c.bugs) + " bugs");
        Grid().IceTotal = c.gunk;
        Grid().BugsTotal = c.bugs;
        const auto drawn = DrawHud();
        const auto green = Of(drawn, HUD()->GreenLightImage), red = Of(drawn, HUD()->RedLightImage);
        // Two lamps in all, so neither goal is drawn in both colours or left without a lamp.
        ASSERT_EQ(green.size() + red.size(), 2u);
        const auto at = [](const std::vector<plat::DrawRecord>& v, float x, float y) {
            return std::any_of(v.begin(), v.end(),
                               [&](const plat::DrawRecord& d) { return d.x == x && d.y == y; });
        };
        // The lamp at (119, 20) is the gunk's and the one at (114, 50) the bugs'; looking in the
        // expected colour's list at that place ties each lamp to its goal.
        EXPECT_TRUE(at(c.gunkGreen ? green : red, 119.0f, 20.0f));
        EXPECT_TRUE(at(c.bugsGreen ? green : red, 114.0f, 50.0f));
        EXPECT_TRUE(Wrote(drawn, c.gunkText));
        EXPECT_TRUE(Wrote(drawn, c.bugsText));
        EXPECT_TRUE(Wrote(drawn, HUD()->TextGunk + ":"));
        EXPECT_TRUE(Wrote(drawn, HUD()->TextBugs + ":"));
    }
}

TEST_F(HudTest, TheScoreIsZeroPaddedToSixDigitsUnderItsPanel) {
    Play();
    // Six digits are the least, not the most: 42 is filled up to "000042", while the seven digits
    // of 1234567 stay whole.
    for (const auto& [score, text] : std::vector<std::pair<int, std::string>>{
             {0, "000000"}, {42, "000042"}, {123456, "123456"}, {1234567, "1234567"}}) {
        Player().LevelScore = score;
        const auto drawn = DrawHud();
        // The text is captured under a new name because a lambda could not capture a structured
        // binding directly before C++20.
        auto it = std::find_if(drawn.begin(), drawn.end(), [&want = text](const plat::DrawRecord& d) {
            return d.kind == plat::DrawRecord::Text && d.text == want;
        });
        ASSERT_NE(it, drawn.end()) << text;
        // SCORE_X is the middle of the text, not its left edge, so the check holds for six and
        // seven digits alike. The pixel of tolerance allows for halving an odd width.
        EXPECT_NEAR(it->x + it->w / 2.0f, float(THUD::SCORE_X), 1.0f) << text;
        EXPECT_EQ(it->y, float(THUD::SCORE_Y));
    }
}

TEST_F(HudTest, TheTimeBarEmptiesWithTheClockAndShowsTheTimeLeft) {
    Play(180);
    // Counted in ticks, like the time taken: 180 seconds are 36000 ticks at 200 a second.
    const float limit = Grid().TimeLimit;
    struct Case {
        const char* what;
        int secondsLeft;
        int rows; // of the 300 of the full bar
        const char* text;
    };
    // The rows are the full bar's 300 times the share of time left: 18 of 180 seconds leave a
    // tenth, 30 rows.
    for (const Case& c : {Case{"full", 180, 300, "3:00"}, Case{"half", 90, 150, "1:30"},
                          Case{"low", 18, 30, "0:18"}, Case{"none left", 0, 0, "0:00"}}) {
        SCOPED_TRACE(c.what);
        // Sets the clock back from its end: for 90 seconds left, 36000 less 18000 ticks count as
        // taken.
        Player().LevelTimeTaken = limit - Game.CalcAnimLength(c.secondsLeft * 1000);
        const auto drawn = DrawHud();
        const auto bar = Of(drawn, HUD()->TimerFull), tip = Of(drawn, HUD()->TimerTip);
        if (c.rows == 0) {
            // With no time left neither the bar nor its tip is drawn, not even with a height of
            // zero.
            EXPECT_TRUE(bar.empty());
            EXPECT_TRUE(tip.empty());
        } else {
            ASSERT_EQ(bar.size(), 1u);
            EXPECT_NEAR(bar[0].h, float(c.rows), 1.0f);
            // The lowest rows of the picture, their bottom on the bar's bottom.
            EXPECT_NEAR(bar[0].sy + bar[0].sh, 300.0f, 0.01f);
            // The bar shrinks from the top while its bottom stays put. At half time it starts 150
            // rows down the picture and is drawn 150 pixels below its full-time top.
            EXPECT_NEAR(bar[0].y + bar[0].h, float(THUD::TIME_Y) + 15.0f + 300.0f, 1.0f);
            EXPECT_EQ(bar[0].x, 751.0f + 16.0f);
            ASSERT_EQ(tip.size(), 1u);
        }
        EXPECT_TRUE(Wrote(drawn, c.text));
        EXPECT_TRUE(Of(drawn, HUD()->RelaxedImage).empty());
    }
}

TEST_F(HudTest, RelaxedPlayAndALayoutWithoutATimeLimitShowTheRelaxedPictureAndAFullBar) {
    // Either condition is enough alone: the first case has a limit but relaxed play, the second
    // timed play but no limit.
    for (const auto& [what, mode, limit] :
         std::vector<std::tuple<std::string, int, int>>{{"relaxed play", 0, 180}, {"no time limit", 1, 0}}) {
        SCOPED_TRACE(what);
        progress.PlayMode = mode;
        Play(limit);
        // A hundred seconds gone would leave 80 of 180 in timed play, a bar of about 133 rows. The
        // full 300 expected below show that the clock is left out of it.
        Player().LevelTimeTaken = Game.CalcAnimLength(100000);
        const auto drawn = DrawHud();
        const auto relaxed = Of(drawn, HUD()->RelaxedImage), bar = Of(drawn, HUD()->TimerFull);
        ASSERT_EQ(relaxed.size(), 1u);
        EXPECT_EQ(relaxed[0].x, 751.0f + 15.0f);
        EXPECT_EQ(relaxed[0].y, float(THUD::TIME_Y) + 70.0f);
        ASSERT_EQ(bar.size(), 1u);
        EXPECT_EQ(bar[0].h, 300.0f);
        // A written time is told by its shape: a colon, five characters at most and a digit in
        // front. Labels such as the gunk's also hold a colon but do not begin with a digit. The
        // cast keeps isdigit from being given a negative value.
        EXPECT_FALSE(std::any_of(drawn.begin(), drawn.end(), [](const plat::DrawRecord& d) {
            return d.kind == plat::DrawRecord::Text && d.text.find(':') != std::string::npos &&
                   d.text.size() <= 5 && std::isdigit(static_cast<unsigned char>(d.text[0]));
        })) << "no time is written";
        // Without a limit the clock gives no time up either.
        Ticks(50);
        // The 20000 ticks already taken are far past a limit of 0, so zero has to mean no limit
        // and not a limit used up at once.
        EXPECT_EQ(screen->TimeUp, 0);
        EXPECT_EQ(Player().Alive, 1);
        // Ends this level so that the next case enters one afresh with its own mode and limit.
        screen->Kill();
    }
}

TEST_F(HudTest, TheLevelLineNamesTheLevelThePowerupInHandAndTheSlideModeCountdown) {
    Play();
    // Slots count from 1 and the names from 0, hence the step back.
    LevelDisplayNames[TestSlot - 1] = "Elbow Itch";
    Grid().LevelName = "layout name";
    EXPECT_EQ(HUD()->LevelLine(), "Elbow Itch");
    // In test play the name comes from the layout itself and no longer from the list of display
    // names.
    progress.Testing = 1;
    EXPECT_EQ(HUD()->LevelLine(), "layout name");
    progress.Testing = 0;
    ChargeAll();
    ClickSlot(powerup::Hammer);
    EXPECT_EQ(HUD()->LevelLine(), "Crud Buster Text");
    // The second click puts the hammer back, so the line read next can only come from slide mode.
    ClickSlot(powerup::Hammer);
    ClickSlot(powerup::SlideMode);
    // At level 0 slide mode lasts ten seconds, and the countdown is written in two digits.
    EXPECT_EQ(HUD()->LevelLine(), "slide mode : 10");
    // A stopped mode shows "00" at once, although GameMode has not yet ended and its counter is
    // still above zero.
    Grid().ModeStopped = 1;
    EXPECT_EQ(HUD()->LevelLine(), "slide mode : 00");
    HUD()->StartCoinFlash();
    EXPECT_EQ(HUD()->LevelLine(), "Pick up the coins");
    // In the dark half of the flashing the line is empty; it does not fall back to the slide mode
    // text in between.
    HUD()->Flasher->SetToOff();
    EXPECT_EQ(HUD()->LevelLine(), "");
    // Running out, or a power-up taken up, ends the flashing.
    Ticks(int(Game.CalcAnimLength(5000)) + 1);
    EXPECT_FALSE(HUD()->Flasher);
    HUD()->StartCoinFlash();
    Grid().ModeStopped = 0;
    // Eleven seconds outlast the ten of the mode. It has to be over first, since a power-up's slot
    // refuses clicks while a mode runs and the syringe could not be taken up.
    Ticks(int(Game.CalcAnimLength(11000)));
    ASSERT_EQ(Grid().GameMode, 0);
    ChargeAll();
    ClickSlot(powerup::Syringe);
    EXPECT_FALSE(HUD()->Flasher);
}

TEST_F(HudTest, TheSlideModeBackgroundComesWithTheSlideModePowerupAndFadesInOverTheLevel) {
    // Set before Play, because the background is there or missing from the level's start. The
    // second half of the test therefore kills the level and enters another after unlocking.
    PowerupSave.Unlocked[powerup::SlideMode] = 0;
    Play();
    EXPECT_FALSE(screen->SlideModeBackground);
    screen->Kill();
    PowerupSave.Unlocked[powerup::SlideMode] = 1;
    Play();
    ASSERT_TRUE(screen->SlideModeBackground);
    ChargeAll();
    // Draws the whole screen instead of the display alone, as the background belongs to the
    // screen. Of copies the matching records, so they stay valid after recording is switched off.
    auto filter = [&] {
        plat::Renderer& r = plat::backend().renderer();
        r.setRecording(true);
        r.clearRecords();
        screen->Draw();
        const auto drawn = Of(r.records(), screen->SlideModeBackground);
        r.setRecording(false);
        return drawn;
    };
    EXPECT_TRUE(filter().empty());
    ClickSlot(powerup::SlideMode);
    const auto early = filter();
    ASSERT_EQ(early.size(), 1u);
    // Hardly a tick of the fade has passed since the click, so the picture is already drawn but
    // still nearly clear.
    EXPECT_LT(early[0].state.alpha, 0.1f);
    // 300 ms, or 60 ticks, see the fade to its end.
    Ticks(int(Game.CalcAnimLength(300)));
    const auto full = filter();
    ASSERT_EQ(full.size(), 1u);
    EXPECT_EQ(full[0].state.alpha, 1.0f);
}

// --- the floating tips ---

TEST_F(HudTest, APowerupBoughtSinceTheLastLevelGetsItsTipWhenTheIntroEndsAndOnlyOnce) {
    // With all slots owned the column is full, which gives the tip neighbours to keep clear of.
    // The flags are set before the level is entered because the tips are decided from them.
    PowerupSave.Unlocked.fill(1);
    PowerupSave.New[powerup::Leech] = 1;
    WriteLevel({"??????", "??????", "??????", "??????", "??????", "??????"});
    Enter();
    ASSERT_TRUE(screen->IntroRunning());
    EXPECT_EQ(HUD()->TipList.Count(), 0);
    PastIntro();
    ASSERT_EQ(HUD()->TipList.Count(), 1);
    const TDynamicTip& tip = *HUD()->TipList.All()[0];
    const TPowerup* leech = PowerupInSlot(powerup::Leech);
    // Right of the whole column of slots, so that it covers no neighbour of its slot.
    int right = 0;
    // The tip is placed by the rightmost slot of the whole bar, not by the leech's own, so that
    // largest x is worked out first.
    for (int i = 0; i < powerup::Count; ++i)
        if (const TPowerup* p = PowerupInSlot(i)) right = std::max(right, p->x);
    EXPECT_GT(right, leech->x - 48) << "the slots stand in more than one column";
    // The tip's x is its middle: 48 pixels for the slot and 56 for half the picture put the
    // arrow's left edge right against the column.
    EXPECT_EQ(tip.x, float(right + 48 + 112 / 2));
    EXPECT_EQ(tip.y, float(leech->y + 24));
    ASSERT_TRUE(tip.Label);
    EXPECT_EQ(tip.Label->Text, "New Powerup Tip");
    EXPECT_EQ(tip.Label->Color->R, 160);
    EXPECT_EQ(tip.Label->Color->B, 220);
    EXPECT_EQ(tip.Label->Y, tip.y + 5.0f);
    EXPECT_TRUE(tip.Flasher);
    // The flag is cleared once the tip is given, and that is what keeps the restart below from
    // showing it again.
    EXPECT_EQ(PowerupSave.New[powerup::Leech], 0);
    // The next level start shows it no more.
    screen->RestartLevel();
    PastIntro();
    EXPECT_EQ(HUD()->TipList.Count(), 0);
}

// A tool bought full (before a disease's first level) needs no filling: it gets no tip and
// counts as seen; a new one beside it that is not full gets its tip.
TEST_F(HudTest, ANewToolBoughtFullIsNotToldToFillUp) {
    PowerupSave.Unlocked.fill(1);
    PowerupSave.New[powerup::Syringe] = 1;
    // Exactly the base charge counts as full; the hammer below is one short of it and so still
    // needs its tip.
    PowerupSave.Charges[powerup::Syringe] = PowerupBaseCharge[powerup::Syringe];
    PowerupSave.New[powerup::Hammer] = 1;
    PowerupSave.Charges[powerup::Hammer] = PowerupBaseCharge[powerup::Hammer] - 1;
    WriteLevel({"??????", "??????", "??????", "??????", "??????", "??????"});
    Enter();
    PastIntro();
    ASSERT_TRUE(PowerupInSlot(powerup::Syringe)->Ready);
    ASSERT_EQ(HUD()->TipList.Count(), 1);
    // The tip carries no tool's name, so its height beside the hammer's slot shows whose it is.
    EXPECT_EQ(HUD()->TipList.All()[0]->y, float(PowerupInSlot(powerup::Hammer)->y + 24));
    // The full tool's flag is cleared although it got no tip. Left set, it could bring one at a
    // later level once the charge had been spent.
    EXPECT_EQ(PowerupSave.New[powerup::Syringe], 0);
    EXPECT_EQ(PowerupSave.New[powerup::Hammer], 0);
    screen->RestartLevel();
    PastIntro();
    EXPECT_EQ(HUD()->TipList.Count(), 0);
}

// With the game's small font, a tip's text wider than its picture's body wraps onto lines
// inside it, the lines' block centred on the tip; a short text stays on its one line.
TEST_F(HudTest, ATipsTextWrapsInsideItsPicture) {
    // The widths of real glyphs decide where a text wraps, so the test is skipped where the game's
    // font has not been built.
    if (screentest::BuiltDataPrefix().empty()) GTEST_SKIP() << "no built data set (its font is needed)";
    std::string error;
    ASSERT_TRUE(UseGameSmallFont(error)) << error;
    const TBitmapFontPtr& font = testsupport::TestResources().FontAbadiSmall;
    Play();
    const float x = 160.0f, y = 420.0f;
    const auto wrapped = HUD()->TipList.AddNew(BoardHost().Resources().ImageOrNull("TipArrowLeft"), x, y,
                                               "New tool! Fill it up!", {true, true, -1});
    const auto single = HUD()->TipList.AddNew(BoardHost().Resources().ImageOrNull("TipArrowLeft_BIG"), x, y,
                                              "Now clear the Bugs", {true, true, -1});
    // The label is made here and not when the tip is added, so its lines and place can be checked
    // only after this call.
    HUD()->SetDynamicTipLabel(*wrapped, TColor(160, 0, 220, 1.0f));
    HUD()->SetDynamicTipLabel(*single, TColor(0, 150, 220, 1.0f));

    TLabel& lines = *wrapped->Label;
    ASSERT_EQ(lines.TotalLines, 2) << "the text is wider than the 112-pixel picture";
    // The arrow's point takes up half the picture's height: 112 less 22 leaves 90 pixels for the
    // text.
    const float body = 112.0f - 44.0f / 2.0f; // less the point
    for (const std::string& line : lines.TextArray)
        EXPECT_LE(font->StringWidth(line), body) << line;
    EXPECT_NEAR(lines.Y + lines.CalcHeight() / 2.0f, y, 0.5f) << "the lines stand centred on the tip";
    EXPECT_GT(lines.X, x) << "the lines stand on the body, off the point on the left";
    // The picture runs from x - 56 to x + 56 and its point takes the first 22 pixels, so the
    // middle of the body lies 11 to the right of x. The label must land between x and x + 22.
    EXPECT_LT(lines.X, x + 44.0f / 2.0f);

    TLabel& one = *single->Label;
    EXPECT_EQ(one.WordWrap, 0);
    EXPECT_EQ(one.X, x);
    // A label's Y is the top of its text, so a single line goes up by half its height to stand
    // level with the tip.
    EXPECT_EQ(one.Y, y - float(font->StringHeight("XYZ")) / 2.0f);

    // The player's tip asks for a drop that sets one line's glyphs mid-picture; a wrapped
    // block stays centred on the tip.
    TPlayerTip asked;
    asked.Image = "TipArrowLeft";
    asked.X = x;
    asked.Y = y;
    asked.Text = "Nearly done, Doctor! Only a few left";
    asked.LabelDropY = 5.0f;
    PlayerDisplay().AddTip(asked);
    // The tip just added stands last in the list.
    TLabel& block = *HUD()->TipList.All().back()->Label;
    ASSERT_GT(block.TotalLines, 1);
    // The drop of 5 set above must not shift the block; if it did, the centre would be off by far
    // more than the half pixel allowed.
    EXPECT_NEAR(block.Y + block.CalcHeight() / 2.0f, y, 0.5f);
}

TEST_F(HudTest, ThePlayersTipsGoToTheListDressedAsAskedAndLeaveByTag) {
    Play();
    TPlayerTip goal;
    goal.Image = "TipArrowLeft";
    goal.X = 195.0f;
    goal.Y = 48.0f;
    goal.Text = "Nearly done!";
    goal.Param1 = goal.Param2 = 1;
    goal.Param3 = -1;
    goal.LabelColour = TColor(20, 215, 14, 1.0f);
    goal.LabelDropY = 5.0f;
    goal.Tag = "Goal";
    // Starts as a copy of the goal tip, so the fields not set again below, such as place, text and
    // colour, are the same for both.
    TPlayerTip low = goal;
    low.Image = "TipArrowRight";
    low.LabelScale = 0.8f;
    low.LabelDropY = 9.0f;
    low.Tag = "LowTime";
    PlayerDisplay().AddTip(goal);
    PlayerDisplay().AddTip(low);
    ASSERT_EQ(HUD()->TipList.Count(), 2);
    // This reference is read only while the goal tip is still in the list; it is removed by its
    // tag further down.
    const TDynamicTip& first = *HUD()->TipList.All()[0];
    EXPECT_EQ(first.Tag, "Goal");
    EXPECT_EQ(first.x, 195.0f);
    EXPECT_EQ(first.Label->Y, 48.0f + 5.0f);
    EXPECT_EQ(first.Label->Color->G, 215);
    EXPECT_EQ(HUD()->TipList.All()[1]->Label->Scale, 0.8f);
    // A tag that no tip carries removes nothing and is no error.
    PlayerDisplay().RemoveTaggedTip("Nothing");
    EXPECT_EQ(HUD()->TipList.Count(), 2);
    PlayerDisplay().RemoveTaggedTip("Goal");
    ASSERT_EQ(HUD()->TipList.Count(), 1);
    EXPECT_EQ(HUD()->TipList.All()[0]->Tag, "LowTime");
    // Drawn over the panels; gone with the level.
    const auto drawn = DrawHud();
    EXPECT_EQ(Of(drawn, HUD()->TipList.All()[0]->Image).size(), 1u);
    screen->Kill();
    EXPECT_TRUE(!screen->Session || !screen->Session->HUD) << "the display outlived its level";
}

// --- the outro ---

TEST_F(HudTest, ThePanelsSlideOutInTheOutrosLastSecondsAndTheMenuButtonWithThem) {
    Play();
    ASSERT_EQ(screen->StartOutroAnim(), 1);
    // At the outro's start the panels are still fully in; they begin to move when 1500 ms are
    // left.
    EXPECT_EQ(HUD()->GetPanelRatio(), 0.0f);
    const TButton* menu = GameScreen->Menu->FindButton("Menu");
    float last = 0.0f;
    bool halfSeen = false;
    // The counter runs down. The ratio grows by one for each 500 ms below 1500: at 1250 ms left it
    // is 250 / 500, one half.
    while (!screen->OutroAnim->Finished) {
        Tick();
        const float counter = screen->OutroAnim->Counter, ratio = HUD()->GetPanelRatio();
        if (counter > Game.CalcAnimLength(1500)) {
            EXPECT_EQ(ratio, 0.0f);
            continue;
        }
        // Once moving, the panels never turn back.
        EXPECT_GE(ratio, last);
        last = ratio;
        // Half a tick either side of 250 ticks picks out the moment the ratio is one half, where
        // the places below are known.
        if (std::abs(counter - Game.CalcAnimLength(1250)) < 0.5f) {
            halfSeen = true;
            EXPECT_NEAR(ratio, 0.5f, 0.01f);
            const auto drawn = DrawHud();
            const auto goal = Of(drawn, HUD()->GoalPanel), score = Of(drawn, HUD()->ScorePanel),
                       timer = Of(drawn, HUD()->TimerEmpty);
            ASSERT_EQ(goal.size(), 1u);
            EXPECT_NEAR(goal[0].x, -75.0f, 0.5f);
            ASSERT_EQ(score.size(), 1u);
            EXPECT_NEAR(score[0].y, -18.0f, 0.5f);
            ASSERT_EQ(timer.size(), 1u);
            // The bar leaves to the right by 23 pixels, half the width of its 46-pixel picture,
            // while the goal panel goes left by 75 and the score panel up by 18.
            EXPECT_NEAR(timer[0].x, 751.0f + 23.0f, 0.5f);
            // The button moves by the same 75 pixels as the goal panel, so the two travel as one.
            EXPECT_NEAR(menu->x, 2.0f - 75.0f, 0.5f);
            EXPECT_EQ(menu->Caption->RoundCoords, 0);
        }
    }
    // Without this the test would pass even if no tick fell in the window and the places were
    // never looked at.
    EXPECT_TRUE(halfSeen);
    // The ratio is not held at one: 1500 ms at 500 each end at 3, well past the point where a
    // panel has gone its full way.
    EXPECT_NEAR(HUD()->GetPanelRatio(), 3.0f, 0.01f);
}

// --- the power-up bar ---

TEST_F(HudTest, EveryPowerupIsTakenUpFromItsSlotAndPutBackCharged) {
    Play();
    ChargeAll();
    for (int slot : {0, 1, 3, 4, 5, 6, 7}) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        const int before = Charge(slot);
        ClickSlot(slot);
        // The hand holds the slot's number; -1 stands for an empty hand.
        EXPECT_EQ(Grid().Hand.PointerPowType, slot);
        EXPECT_EQ(Grid().Hand.PowerupUnderMouse, slot);
        EXPECT_EQ(Heard("Powerup Click"), 1);
        ClickSlot(slot);
        EXPECT_EQ(Grid().Hand.PointerPowType, -1);
        EXPECT_EQ(Heard("Powerup Click Reverse"), 1);
        EXPECT_EQ(Charge(slot), before);
        EXPECT_EQ(PowerupInSlot(slot)->Ready, 1);
        effects.sounds.clear();
        // Leaving the bar before the next slot lets the check below see the slot under the mouse
        // fall back to -1.
        PointerAway();
        EXPECT_EQ(Grid().Hand.PowerupUnderMouse, -1);
    }
}

TEST_F(HudTest, ClickingAnotherSlotSwapsThePowerupInHand) {
    Play();
    ChargeAll();
    ClickSlot(powerup::Syringe);
    ClickSlot(powerup::Adsec);
    // One click does both: it puts the syringe back with its charge whole and takes up the adsec.
    EXPECT_EQ(Grid().Hand.PointerPowType, int(powerup::Adsec));
    EXPECT_EQ(Charge(powerup::Syringe), 100000);
    EXPECT_EQ(Heard("Powerup Click"), 2);
}

TEST_F(HudTest, TheTorchIsTakenUpFullByItsLevelAndAPartlyBurntOneIsUsedUpWhenPutBack) {
    Play();
    // The fuel depends on the power-up's level: 5, 8 and 10 units for levels 0, 1 and 2.
    for (const auto& [level, fuel] : std::vector<std::pair<int, int>>{{0, 5}, {1, 8}, {2, 10}}) {
        ChargeAll(level);
        ClickSlot(powerup::Torch);
        EXPECT_EQ(Grid().Hand.Cauterizer.Fuel, fuel);
        EXPECT_EQ(Grid().Hand.Cauterizer.FuelMax, fuel);
        ClickSlot(powerup::Torch);
        EXPECT_EQ(Charge(powerup::Torch), 100000) << "an unused torch goes back charged";
    }
    ClickSlot(powerup::Torch);
    // The loop ended at level 2, so 8 of 10 units remain. A torch with less than its full fuel is
    // not given back, and its whole charge is lost.
    Grid().Hand.Cauterizer.Fuel -= 2;
    ClickSlot(powerup::Torch);
    EXPECT_EQ(Grid().Hand.PointerPowType, -1);
    EXPECT_EQ(Charge(powerup::Torch), 0);
    // The slot shows this at once, without another InitArray.
    EXPECT_EQ(PowerupInSlot(powerup::Torch)->Ready, 0);
    // Swapped for another power-up, a partly burnt torch is used up too.
    ChargeAll();
    ClickSlot(powerup::Torch);
    Grid().Hand.Cauterizer.Fuel -= 1;
    ClickSlot(powerup::Hammer);
    EXPECT_EQ(Grid().Hand.PointerPowType, int(powerup::Hammer));
    EXPECT_EQ(Charge(powerup::Torch), 0);
}

TEST_F(HudTest, ASlotThatIsNotReadyOrNotOwnedRefusesTheClick) {
    Play();
    ChargeAll();
    PowerupSave.Charges[powerup::Syringe] = 10;
    PowerupSave.Unlocked[powerup::Dropper] = 0;
    // The two saved values were changed after ChargeAll had read them in, so the slots must be
    // built again.
    TPowerup::InitArray();
    ClickSlot(powerup::Syringe);
    EXPECT_EQ(Grid().Hand.PointerPowType, -1);
    EXPECT_EQ(Heard("Powerup Click Invalid"), 1);
    ClickSlot(powerup::Dropper);
    EXPECT_EQ(Grid().Hand.PointerPowType, -1);
    // A slot not owned does not even count as being under the pointer, which is why its click
    // makes no sound.
    EXPECT_EQ(Grid().Hand.PowerupUnderMouse, -1);
    EXPECT_EQ(Heard("Powerup Click Invalid"), 1) << "a slot not owned takes no click at all";
}

TEST_F(HudTest, TheSlotsTipTellsWhatThePowerupDoesAtItsLevelAndStaysAwayAfterAClick) {
    Play();
    ChargeAll(1);
    const TPowerup* hammer = PowerupInSlot(powerup::Hammer);
    RestOnSlot(powerup::Hammer);
    EXPECT_EQ(HUD()->PowerupBar.ToolTip.Visible, 1);
    EXPECT_EQ(HUD()->PowerupBar.ToolTip.Text, hammer->ToolTip[1]);
    EXPECT_EQ(HUD()->PowerupBar.LastToolTip, int(powerup::Hammer));
    // A click takes it up; the tip goes and does not come back while the pointer stays.
    Push(plat::Event::MouseDown, 1, float(hammer->x + 24), float(hammer->y + 24));
    Push(plat::Event::MouseUp, 1, float(hammer->x + 24), float(hammer->y + 24));
    // A full second, four times the wait that brought the tip up, so a tip that meant to return
    // would have done so.
    Ticks(200);
    EXPECT_EQ(HUD()->PowerupBar.ToolTip.Visible, 0);
    EXPECT_EQ(HUD()->PowerupBar.LastToolTipClicked, int(powerup::Hammer));
    PointerAway();
    // Leaving the slot lifts the ban, and the tip may show again at the next visit.
    EXPECT_EQ(HUD()->PowerupBar.LastToolTipClicked, -1);
}

// The adsec's tip follows the player's mode as it is when the tip shows, whatever it was
// when the game loaded: relaxed play counts the time taken, timed play the time left.
TEST_F(HudTest, TheAdsecsTipIsThatOfThePlayersModeOfTheLevel) {
    // Relaxed, timed and relaxed again: a text settled once at the first look would fail in the
    // second or the third pass.
    for (const int mode : {0, 1, 0}) {
        SCOPED_TRACE(mode);
        progress.PlayMode = mode;
        Play();
        ChargeAll(1);
        RestOnSlot(powerup::Adsec);
        ASSERT_EQ(HUD()->PowerupBar.ToolTip.Visible, 1);
        EXPECT_EQ(HUD()->PowerupBar.ToolTip.Text,
                  std::string("Powerup6 Tooltip Level 2") + (mode == 0 ? " Relaxed" : ""));
        PointerAway();
    }
}

// --- slide mode ---

TEST_F(HudTest, SlideModeStartsFromItsSlotRunsItsTimeAndTheDoneButtonEndsIt) {
    Play();
    ChargeAll(1);
    ClickSlot(powerup::SlideMode);
    ASSERT_EQ(Grid().GameMode, 1);
    // The length is in milliseconds, 15 seconds at level 1 against ten at level 0, while
    // ModeCounter runs in ticks.
    EXPECT_EQ(Grid().ModeLength, 15000);
    EXPECT_EQ(Grid().Hand.PointerPowType, -1) << "nothing is taken in hand";
    EXPECT_EQ(Charge(powerup::SlideMode), 0);
    EXPECT_EQ(Heard("Freeze"), 1);
    EXPECT_EQ(Heard("Powerup Click"), 0);
    // The button is drawn from the start but takes no clicks until its 250 ms are over.
    EXPECT_EQ(Done()->AlwaysDraw, 1);
    EXPECT_EQ(Done()->Active, 0);
    Ticks(int(Game.CalcAnimLength(250)) + 1);
    EXPECT_EQ(Done()->Active, 1);
    // A ready power-up is refused while the mode runs.
    ClickSlot(powerup::Syringe);
    EXPECT_EQ(Grid().Hand.PointerPowType, -1);
    EXPECT_EQ(Heard("Powerup Click Invalid"), 1);
    // The refusal costs nothing: the syringe keeps its charge.
    EXPECT_EQ(Charge(powerup::Syringe), 100000);
    EXPECT_EQ(Grid().Hand.PowerupUnderMouse, -1);
    // "Done": the mode ends within half a second, the button goes.
    const TButton* done = Done();
    const float x = done->x + 10.0f, y = done->y + 10.0f;
    Push(plat::Event::MouseMove, 0, x, y);
    Tick();
    Push(plat::Event::MouseDown, 1, x, y);
    Push(plat::Event::MouseUp, 1, x, y);
    Tick();
    EXPECT_EQ(Grid().ModeStopped, 1);
    // Stopping does not end the mode outright; it cuts what is left to 100 ticks at most, and the
    // mode then runs out in the usual way.
    EXPECT_LE(Grid().ModeCounter, Game.CalcAnimLength(500));
    Ticks(int(Game.CalcAnimLength(500)) + 2);
    EXPECT_EQ(Grid().GameMode, 0);
    EXPECT_EQ(Heard("UnFreeze"), 1);
    EXPECT_EQ(Done()->Active, 0);
    EXPECT_EQ(Done()->AlwaysDraw, 0);
}

TEST_F(HudTest, SlideModeIsRefusedWhileLeechesCrawlInputIsBlockedOrAModeRuns) {
    Play();
    ChargeAll();
    struct Case {
        const char* what;
        std::function<void()> set, clear;
    };
    // Each case puts up one obstacle and takes it down again, so a refusal can be laid to that one
    // alone.
    const Case cases[] = {
        {"leeches crawl", [this] { Grid().LeechesCount = 1; }, [this] { Grid().LeechesCount = 0; }},
        {"input blocked", [this] { Grid().BlockInput = 1; }, [this] { Grid().BlockInput = 0; }},
        {"a mode runs", [this] { Grid().GameMode = 2; }, [this] { Grid().GameMode = 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        effects.sounds.clear();
        c.set();
        // Called directly, without a click on the slot, so that the refusal tested is the one made
        // by slide mode's own start.
        HUD()->SlideMode.StartSlideModeWrapper();
        // Compared with 1 and not with 0, as the last case has another mode, 2, running.
        EXPECT_NE(Grid().GameMode, 1);
        EXPECT_EQ(Heard("Powerup Click Invalid"), 1);
        EXPECT_EQ(Charge(powerup::SlideMode), 100000);
        c.clear();
    }
    // With the obstacles gone the same call succeeds, which shows that the refusals came from them
    // and not from the setup.
    HUD()->SlideMode.StartSlideModeWrapper(); // a start that goes ahead
    EXPECT_EQ(Grid().GameMode, 1);
}

TEST_F(HudTest, SlideModeRunsOutByItselfAndScoresTheRunsMadeBySliding) {
    Play();
    ChargeAll(0);
    ClickSlot(powerup::SlideMode);
    ASSERT_EQ(Grid().GameMode, 1);
    // A run laid down by sliding waits for the end of the mode.
    const int kills = Player().LevelKills;
    for (int x = 0; x < 3; ++x) {
        // Three pieces of one type side by side make a run. They are set by hand, as the level's
        // pieces are random.
        Grid().Cells(x, 5)->Gem->GemType = 1;
        Grid().Cells(x, 5)->Gem->CalcCoords(x, 5);
    }
    // Nine of the ten seconds: the run lies there complete and still no kill is counted.
    Ticks(int(Game.CalcAnimLength(9000)));
    EXPECT_EQ(Grid().GameMode, 1);
    EXPECT_EQ(Player().LevelKills, kills);
    Ticks(int(Game.CalcAnimLength(1000)) + 2);
    EXPECT_EQ(Grid().GameMode, 0);
    // At least three, not exactly: random neighbours may be of the same type and go with the run.
    EXPECT_GE(Player().LevelKills, kills + 3);
    EXPECT_EQ(Done()->Active, 0);
}

TEST_F(HudTest, TheDoneButtonDoesNotComeBackWhileADragIsTakenBackAfterTheEnd) {
    Play();
    ChargeAll();
    ClickSlot(powerup::SlideMode);
    Ticks(int(Game.CalcAnimLength(250)) + 1);
    ASSERT_EQ(Done()->Active, 1);
    ASSERT_EQ(Heard("ticking"), 1);
    // The time is up while a dragged row is still on its way back.
    Grid().ModeCounter = 1.0f;
    Grid().DragReverting = 1;
    Grid().DragDirection = 1;
    Grid().DragModeOriginalY = Grid().GridRowToScreenY(2) + 24;
    Grid().DragTotalX = 200.0f;
    Tick();
    // The mode has to wait until the row is back, but the button goes at once.
    EXPECT_EQ(Grid().GameMode, 1);
    EXPECT_EQ(Done()->Active, 0);
    EXPECT_EQ(Done()->AlwaysDraw, 0);
    // The limit of ten ticks keeps the loop finite. In each of them the button stays off and the
    // ticking's channel stays empty.
    for (int i = 0; i < 10 && Grid().GameMode == 1; ++i) {
        Tick();
        EXPECT_EQ(Done()->Active, 0);
        EXPECT_EQ(Game.Audio.SpecialChannel, plat::VoiceId{});
    }
    Ticks(20);
    EXPECT_EQ(Grid().GameMode, 0) << "home again, the mode ends";
    EXPECT_EQ(Heard("ticking"), 1) << "the ticking did not start again";
    EXPECT_EQ(Grid().DragTotalX, 0.0f);
}

// --- the torch ---

TEST_F(HudTest, TheTorchLoopFadesOutWhenTheFlameGoesOutAndAPauseStopsItAtOnce) {
    Play();
    Grid().Hand.Cauterizer.On = true;
    BoardHost().CauterizerOff(Grid());
    EXPECT_FALSE(Grid().Hand.Cauterizer.On);
    // The counter holds what is left of the fade: full as the flame goes out, zero when no fade is
    // running.
    EXPECT_EQ(HUD()->Torch.CauterizerVolumeCounter, float(HUD()->Torch.CauterizerVolumeLength));
    // Half of the 500 ms fade, so some of it must still be left.
    Ticks(int(Game.CalcAnimLength(250)));
    EXPECT_GT(HUD()->Torch.CauterizerVolumeCounter, 0.0f);
    // Lit again while fading, the loop plays on.
    Grid().Hand.Cauterizer.On = true;
    Tick();
    // Lighting the flame again drops the fade at the next tick, so the loop is not cut off by an
    // old countdown.
    EXPECT_EQ(HUD()->Torch.CauterizerVolumeCounter, 0.0f);
    BoardHost().CauterizerOff(Grid());
    Ticks(int(Game.CalcAnimLength(500)) + 2);
    EXPECT_EQ(HUD()->Torch.CauterizerVolumeCounter, 0.0f);
    // The game's pause hook while the flame burns.
    Grid().Hand.Cauterizer.On = true;
    ASSERT_TRUE(Game.PausedUserFunction);
    Game.PausedUserFunction();
    EXPECT_FALSE(Grid().Hand.Cauterizer.On);
    // Unlike CauterizerOff, the pause starts no fade: the flame is out and the counter is already
    // at zero.
    EXPECT_EQ(HUD()->Torch.CauterizerVolumeCounter, 0.0f);
    screen->Kill();
    EXPECT_FALSE(Game.PausedUserFunction) << "the hook goes with the display";
}

// --- the display on a level session of its own ---

// The display made by a level session that reports to the shared fake level state, with no
// game screen behind it: the pictures and the bank of the display's tests.
class HudOnSession : public HudTest {
  protected:
    void SetUp() override {
        HudTest::SetUp();
        progress.PlayMode = 1; // a timed level
        session.emplace(level, testsupport::TestResources());
        // Nobody enters a level here, so the player's figures for it, such as the time taken, have
        // to be set up by hand.
        session->Player.InitNewLevelStats();
    }
    void TearDown() override {
        // The session goes first, and its display with it, while the bank and the effects that the
        // base takes down are still in place.
        session.reset();
        HudTest::TearDown();
    }

    // Declared before the session that reports to it, and so destroyed after it.
    testsupport::TFakeLevelState level;
    std::optional<TLevelSession> session;
};

TEST_F(HudOnSession, ASessionsDisplayShowsItsPlayersWarningsOnItsBoardUntilItIsDropped) {
    session->CreateHUD();
    ASSERT_TRUE(session->HUD);
    // Kept to compare addresses; after the drop below it is not followed any more.
    const IPlayerDisplay* display = session->HUD.get();
    EXPECT_EQ(&PlayerDisplay(), display) << "the display is the player's";
    // Ten seconds left after the next tick: the low-time tip and the first beep.
    session->Grid.TimeLimit = (10000.0f + 5.0f) / Game.FixedRateLogic.MS;
    session->Player.Manage();
    EXPECT_TRUE(level.lowTime) << "the low time is marked on the session's level";
    ASSERT_EQ(session->HUD->TipList.Count(), 1);
    EXPECT_EQ(session->HUD->TipList.All()[0]->Tag, "LowTime");
    EXPECT_EQ(Heard("time low tick"), 1);

    session->DropHUD();
    EXPECT_FALSE(session->HUD);
    EXPECT_NE(&PlayerDisplay(), display) << "a dropped display stays the player's";
    // A second less on the clock: the beep without a display is still heard by the board's
    // listeners.
    session->Grid.TimeLimit -= 1000.0f / Game.FixedRateLogic.MS;
    session->Player.Manage();
    EXPECT_EQ(Heard("time low tick"), 2);
}

TEST_F(HudOnSession, SlideModeWaitsForTheHintTheSessionsLevelShowsFirst) {
    session->CreateHUD();
    // The fake answers that a hint scroll is being shown, so the start is put off.
    level.showHintScroll = true;
    session->HUD->SlideMode.StartSlideModeWrapper();
    EXPECT_EQ(level.hintScrolls, std::vector<int>({ILevelState::SLIDE_MODE_HINT}));
    EXPECT_EQ(session->Grid.GameMode, 0) << "slide mode started under its hint scroll";
    level.showHintScroll = false;
    session->HUD->SlideMode.StartSlideModeWrapper();
    EXPECT_EQ(session->Grid.GameMode, 1);
    // The level is asked at each start, the one that goes ahead included, so the list holds two
    // entries.
    EXPECT_EQ(level.hintScrolls.size(), 2u);
}

} // namespace
