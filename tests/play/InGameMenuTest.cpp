// The in-game menu over a level under the headless clock, as a state machine: Esc and the
// "Menu" button open it and the level stands still; resume and Esc close it; the options
// and the instructions are visited with the level kept as it was; save and exit leaves
// with the profile written; a zoomed view ignores Esc; slow motion and the mega pill are
// given back exactly; a menu closed while it rises sinks back from where it got to.
#include <string>

#include "board/BoardHost.h"
#include "board/PowerupHand.h"
#include "platform/Image.h"
#include "play/InGameMenu.h"
#include "play/ProjectionMatrix.h"
#include "play/ScreenFixture.h"
#include "play/SlowMotion.h"

namespace {

using screentest::ScreenTest;
using Destination = testsupport::TDestination;

constexpr int kFadeTicks = TInGameMenu::FADE_MS / 5; // 200 ticks a second

class InGameMenuTest : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        WriteLevel({"?????", "?????", "?????", "?????", "?????"});
        progress.Options = &options;
        progress.Instructions = &instructions;
    }
    void TearDown() override {
        if (screen->Session) {
            ProjectionMatrix().ClearZoom();
            SlowMotionControl().Reset();
        }
        if (Game.CurrentTScreen == &options || Game.CurrentTScreen == &instructions)
            Game.CurrentTScreen = nullptr;
        ScreenTest::TearDown();
    }
    TInGameMenu& menu() { return screen->InGameMenu; }
    void PressEsc() {
        plat::Event ev;
        ev.type = plat::Event::KeyDown;
        ev.key = 27;
        headless->pushEvent(ev);
        Tick();
        ev.type = plat::Event::KeyUp;
        headless->pushEvent(ev);
    }
    void ClickAt(float x, float y) {
        Push(plat::Event::MouseMove, 0, x, y);
        Push(plat::Event::MouseDown, 1, x, y);
        Push(plat::Event::MouseUp, 1, x, y);
        Tick();
    }
    void ClickMenuButton(const std::string& name) {
        const TButton* b = menu().Menu ? menu().Menu->FindButton(name) : nullptr;
        ASSERT_NE(b, nullptr) << name;
        ClickAt(b->x + float(b->w) / 2.0f, b->y + float(b->h) / 2.0f);
    }
    // Entered, past the intro, with the menu opened by Esc and at rest.
    void OpenAtRest() {
        Enter();
        PastIntro();
        PressEsc();
        ASSERT_TRUE(menu().Active);
        Ticks(kFadeTicks + 1);
        ASSERT_FALSE(menu().Opening());
    }
    // Runs a screen fade under way to its end and makes the change it leads to.
    void EndFade() {
        Game.GameFade.Finish();
        Game.ScreenChange();
    }

    Destination options{"options"}, instructions{"instructions"};
};

TEST_F(InGameMenuTest, EscPausesTheLevelUnderTheRisingPanelAndResumeGoesOnWhereItStood) {
    Enter();
    PastIntro();
    Ticks(20);
    const float taken = Player().LevelTimeTaken;
    ASSERT_GT(taken, 0.0f);
    Game.Mouse.Off();
    PressEsc();
    ASSERT_TRUE(menu().Active);
    EXPECT_EQ(Game.Mouse.Active, 1) << "the pointer shows over the menu";
    EXPECT_FALSE(Game.Fading()) << "Esc no longer leaves the level";
    EXPECT_EQ(screen->Menu->FindButton("Menu")->Clicked, 1) << "the Menu button shows the click";
    // The panel rises from below the screen into place.
    EXPECT_GT(menu().GetTopY(), 450.0f);
    float last = menu().GetTopY();
    for (int i = 0; i < kFadeTicks + 1; ++i) {
        Tick();
        EXPECT_LE(menu().GetTopY(), last);
        last = menu().GetTopY();
    }
    EXPECT_FLOAT_EQ(menu().GetTopY(), 0.0f);
    EXPECT_FLOAT_EQ(menu().Menu->FindButton("resume")->y, menu().MenuY);

    // Paused: neither the clock nor the board moves, and a click on a cell does nothing.
    Ticks(300);
    EXPECT_EQ(Player().LevelTimeTaken, taken);
    ClickCell(0, 0);
    EXPECT_EQ(Grid().Mode, 0);
    EXPECT_EQ(Player().LevelTimeTaken, taken);

    ClickMenuButton("resume");
    EXPECT_TRUE(menu().Closing());
    EXPECT_EQ(Game.Mouse.Active, 0) << "the pointer hidden before is hidden again";
    // The closing fade is still part of the pause; the level goes on in the tick it ends.
    for (int i = 0; i < kFadeTicks + 2 && menu().Active; ++i) {
        EXPECT_EQ(Player().LevelTimeTaken, taken);
        Tick();
    }
    EXPECT_FALSE(menu().Active);
    Ticks(10);
    EXPECT_GT(Player().LevelTimeTaken, taken);
}

TEST_F(InGameMenuTest, EscClosesTheOpenMenuAndDoesNothingWhileTheViewIsZoomed) {
    OpenAtRest();
    PressEsc();
    EXPECT_TRUE(menu().Closing());
    Ticks(kFadeTicks + 2);
    EXPECT_FALSE(menu().Active);

    // The mega pill's zoom: neither Esc nor the Menu button opens the menu.
    ProjectionMatrix().SetZoomCentre(400.0f, 300.0f);
    ProjectionMatrix().StartZoomIn(1.5f, 50.0f, 0);
    Ticks(20);
    ASSERT_NE(ProjectionMatrix().Zoom, 1.0);
    PressEsc();
    EXPECT_FALSE(menu().Active);
    ClickAt(20, 130);
    EXPECT_FALSE(menu().Active);
    ProjectionMatrix().ClearZoom();
    PressEsc();
    EXPECT_TRUE(menu().Active);
}

TEST_F(InGameMenuTest, TheMegaPillsTimeLeftAndTheSlowMotionRampAreGivenBack) {
    Enter();
    PastIntro();
    // A pill's slow motion under way: the ramp half done, a second and a half to run.
    Grid().MegaPillCounter = Game.CalcAnimLength(1500);
    SlowMotionControl().StartSlowDown(0.25f, 500.0f);
    Ticks(50);
    const float factor = Game.FixedRateLogic.DeltaMultiplier, pill = Grid().MegaPillCounter;
    const float speed = SlowMotionControl().Speed;
    ASSERT_LT(factor, 1.0f);
    ASSERT_GT(factor, 0.25f);
    ASSERT_GT(pill, 0.0f);

    menu().Show(true);
    EXPECT_FLOAT_EQ(Game.FixedRateLogic.DeltaMultiplier, 1.0f) << "the menu moves at the normal pace";
    EXPECT_FLOAT_EQ(Delta, 1.0f);
    EXPECT_EQ(Grid().MegaPillCounter, 0.0f);
    Ticks(kFadeTicks + 100);
    EXPECT_FLOAT_EQ(Game.FixedRateLogic.DeltaMultiplier, 1.0f) << "no ramp runs under the menu";
    menu().Hide();
    for (int i = 0; i < kFadeTicks + 2 && menu().Active; ++i)
        Tick();
    ASSERT_FALSE(menu().Active);
    // Exactly as it was: the factor and the logic step, the pill's time (less the tick of
    // the level that ran as the menu closed), the ramp.
    EXPECT_FLOAT_EQ(Game.FixedRateLogic.DeltaMultiplier, factor);
    EXPECT_FLOAT_EQ(Delta, factor);
    EXPECT_FLOAT_EQ(Grid().MegaPillCounter, pill - 1.0f);
    EXPECT_EQ(SlowMotionControl().Direction, -1);
    EXPECT_FLOAT_EQ(SlowMotionControl().Speed, speed);
    EXPECT_FLOAT_EQ(SlowMotionControl().Target, 0.25f);
    // The pill then ends when it would have without the pause.
    int ticks = 0;
    while (Grid().MegaPillCounter > 0.0f && ticks < 1000) {
        Tick();
        ++ticks;
    }
    EXPECT_EQ(ticks, int(std::ceil(pill)) - 1);
}

TEST_F(InGameMenuTest, AMenuClosedWhileStillRisingSinksBackFromThePointReached) {
    Enter();
    PastIntro();
    PressEsc();
    Ticks(kFadeTicks / 3);
    ASSERT_TRUE(menu().Opening());
    const float top = menu().GetTopY();
    PressEsc();
    ASSERT_TRUE(menu().Closing());
    EXPECT_NEAR(menu().GetTopY(), top, 25.0f) << "no jump to the fully open place";
    int ticks = 0;
    while (menu().Active && ticks < 1000) {
        Tick();
        ++ticks;
    }
    EXPECT_LE(ticks, kFadeTicks / 3 + 2) << "it closes from where it was, not from the top";
    EXPECT_FALSE(menu().Active);
}

TEST_F(InGameMenuTest, OptionsAndInstructionsAreVisitedWithTheLevelKeptAndTheMenuStillOpen) {
    struct Case {
        const char* button;
        Destination* page;
    };
    for (Case c : {Case{"options", &options}, Case{"help", &instructions}}) {
        SCOPED_TRACE(c.button);
        OpenAtRest();
        const float taken = Player().LevelTimeTaken;
        const int score = Player().LevelScore;
        const TGem* corner = Grid().Cells(0, 0)->Gem.get();
        const int starts = c.page->starts;
        ClickMenuButton(c.button);
        ASSERT_TRUE(Game.Fading());
        EXPECT_EQ(Game.DestinationTScreen, c.page);
        EXPECT_EQ(c.page->Destination, screen.get()) << "the page hands back to the level";
        EndFade();
        ASSERT_EQ(Game.CurrentTScreen, c.page);
        EXPECT_EQ(c.page->starts, starts + 1);
        // The level was not killed: its board and display are still there.
        ASSERT_NE(HUD(), nullptr);
        EXPECT_EQ(Grid().Cells(0, 0)->Gem.get(), corner);

        ASSERT_TRUE(Game.ChangeScreen(c.page->Destination));
        EndFade();
        ASSERT_EQ(Game.CurrentTScreen, screen.get());
        EXPECT_EQ(screen->StopKill, 0);
        EXPECT_EQ(screen->StopInit, 0);
        EXPECT_TRUE(Game.Fading()) << "the paused level fades in";
        EXPECT_FALSE(screen->IntroRunning()) << "the level was not started again";
        EXPECT_EQ(Grid().Cells(0, 0)->Gem.get(), corner);
        while (Game.Fading())
            Tick();
        EXPECT_TRUE(menu().Active);
        EXPECT_EQ(Player().LevelTimeTaken, taken);
        EXPECT_EQ(Player().LevelScore, score);
        // And it goes on from there once resumed.
        ClickMenuButton("resume");
        Ticks(kFadeTicks + 10);
        EXPECT_FALSE(menu().Active);
        EXPECT_GT(Player().LevelTimeTaken, taken);
        screen->Kill();
        Game.CurrentTScreen = nullptr;
    }
}

TEST_F(InGameMenuTest, APageTheGameDoesNotHaveIsNotOffered) {
    progress.Instructions = nullptr;
    OpenAtRest();
    ASSERT_NE(menu().Menu->FindButton("options"), nullptr);
    EXPECT_EQ(menu().Menu->FindButton("help"), nullptr);
    // The buttons left close up, one gap between each.
    const TButton* options = menu().Menu->FindButton("options");
    const TButton* exit = menu().Menu->FindButton("saveandexit");
    EXPECT_NEAR(exit->y - options->y, float(options->h + TInGameMenu::MENU_GAP), 6.0f);
}

TEST_F(InGameMenuTest, SaveAndExitLeavesTheLevelWithTheProfileSavedAndTheMusicFadedUnlessThePillHadIt) {
    struct Case {
        const char* name;
        bool pillRunning;
    };
    for (Case c : {Case{"plain", false}, Case{"during a mega pill", true}}) {
        SCOPED_TRACE(c.name);
        const int saves = progress.ProfileSaves;
        const std::size_t logged = progress.LevelEvents.size();
        const int officeStarts = office.starts;
        Enter();
        PastIntro();
        Game.Audio.MusicChannel = 7; // a voice for the fade to follow
        if (c.pillRunning) Grid().MegaPillCounter = Game.CalcAnimLength(1000);
        menu().Show(true);
        Ticks(kFadeTicks + 1);
        ClickMenuButton("saveandexit");
        ASSERT_TRUE(Game.Fading());
        // Where a level leads (the office, the editor in test play): the progress says.
        EXPECT_EQ(Game.DestinationTScreen, &office);
        EXPECT_EQ(Game.GameFade.Channel, c.pillRunning ? plat::VoiceId(0) : plat::VoiceId(7));
        EXPECT_EQ(progress.ProfileSaves, saves + 1);
        ASSERT_EQ(progress.LevelEvents.size(), logged + 1);
        EXPECT_EQ(progress.LevelEvents.back(), TLevelLogEvent::LevelAborted);
        EXPECT_EQ(totals.calls, 0) << "an abandoned level adds nothing";
        Game.Audio.MusicChannel = 0;
        Game.GameFade.Channel = 0;
        while (Game.Fading())
            Tick();
        EXPECT_EQ(Game.CurrentTScreen, &office);
        EXPECT_EQ(office.starts, officeStarts + 1);
        Game.CurrentTScreen = nullptr;
    }
}

TEST_F(InGameMenuTest, APowerupInHandIsPutAsideWhileTheMenuIsOpenAndTakenBackAfter) {
    Enter();
    PastIntro();
    Grid().Hand.PointerPowType = 3;
    PressEsc();
    ASSERT_TRUE(menu().Active);
    EXPECT_EQ(Grid().Hand.PointerPowType, -1) << "the plain pointer over the menu";
    EXPECT_EQ(Grid().Hand.PointerPowTypeStored, 3);
    Ticks(kFadeTicks + 1);
    PressEsc();
    EXPECT_EQ(Grid().Hand.PointerPowTypeStored, -1) << "taken back as the menu closes";
}

// The hand only says how the pointer should look; level play puts that on the pointer,
// and the plain pointer comes back when the hand is empty again.
TEST_F(InGameMenuTest, LevelPlayPutsTheHandsPointerOnTheMouseAndGivesThePlainOneBack) {
    Enter();
    PastIntro();
    const plat::ImagePtr plain = plat::createImage(8, 8, 0), tool = plat::createImage(40, 40, 0);
    Game.Mouse.Image = plain;
    TPowerupHand& hand = Grid().Hand;
    hand.Pointer = TPointerLook{};
    hand.Pointer.Image = tool;
    hand.Pointer.HandleX = 27;
    hand.Pointer.HandleY = 3;
    hand.Pointer.Frame = 5;
    hand.Pointer.Rotation = 315;
    hand.Pointer.FuelGauge = true;
    BoardHost().ShowPointer(hand);
    EXPECT_EQ(Game.Mouse.Image, tool);
    EXPECT_EQ(Game.Mouse.offsetx, 27);
    EXPECT_EQ(Game.Mouse.offsety, 3);
    EXPECT_EQ(Game.Mouse.w, 40) << "the size is the tool's";
    EXPECT_EQ(Game.Mouse.ImageFrame, 5);
    EXPECT_EQ(Game.Mouse.Rotation, 315);
    EXPECT_TRUE(bool(Game.Mouse.UserDraw)) << "the torch's gauge is drawn beside the pointer";

    hand.RestorePointer(); // the hand hands its plain look over itself
    EXPECT_EQ(Game.Mouse.Image, plain);
    EXPECT_EQ(Game.Mouse.offsetx, 6);
    EXPECT_EQ(Game.Mouse.ImageFrame, 0);
    EXPECT_EQ(Game.Mouse.Rotation, 0);
    EXPECT_FALSE(bool(Game.Mouse.UserDraw));

    BoardHost().PointerVisible(false);
    EXPECT_EQ(Game.Mouse.Active, 0) << "a tool's strip hides the pointer";
    BoardHost().PointerVisible(true);
    EXPECT_EQ(Game.Mouse.Active, 1);
    Game.Mouse.Image.reset();
}

} // namespace
