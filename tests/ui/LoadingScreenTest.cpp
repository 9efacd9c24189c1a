// The loading screen: optional bar pictures, the continue button, Esc and what Kill drops.
#include "ui/LoadingScreen.h"
#include "WidgetFixture.h"
#include "app/ChannelArray.h"
#include "app/Screen.h"
#include "platform/Image.h"
#include "support/ImageSupport.h"
#include "ui/InputSnapshot.h"

namespace {

using testsupport::WriteSolidPng;

// Runs a loading screen by hand on the headless backend, with small one-coloured pictures and
// short sounds in a scratch folder. Prepare sets the screen up, and LoadAndStart makes the steps
// through Game.MoveBar, which finds the screen by Game.LoadingScreen, and then starts it. From
// there a test calls Logic for a tick and Draw for a frame, and checks the global Game for a fade
// and a destination or the renderer's records for what was drawn. The number of steps passed to
// both helpers must agree, or the bar does not finish.
class LoadingTest : public AudioTest {
  protected:
    void SetUp() override {
        // The files below go to `gfx`, which is set in ResetGame, so the base class has to have
        // called that by the time this returns.
        AudioTest::SetUp();
        WriteSolidPng(gfx / "loading/loadingscreen.png", 800, 600, 0x204060ff);
        WriteSolidPng(gfx / "loading/LoadingBar.png", 400, 20, 0x40c040ff);
        WriteSolidPng(gfx / "loading/loading.png", 120, 30, 0xffffffff);
        WriteSolidPng(gfx / "Loading/click_continue.png", 200, 50, 0xc04040ff);
        WriteSolidPng(gfx / "Loading/click_continueMO.png", 200, 50, 0xff8080ff);
        WriteWav(scratch / "sound/buttonMO.wav", 100);
        WriteWav(scratch / "sound/buttonClick.wav", 100);
    }

    // Runs again within a test that needs a fresh Game, so everything Game must know about the
    // scratch folder and the screen is set here and not in SetUp.
    void ResetGame() override {
        AudioTest::ResetGame();
        gfx = scratch / "graphics";
        Game.ImagePath = gfx.string() + "/";
        Game.SoundPath = (scratch / "sound").string() + "/";
        Game.Audio.ChannelsCreate(16);
        Game.LoadingScreen = &loading; // as the main program's screens do
    }

    // The loading screen as the game sets it up, with `steps` steps.
    TLoadingScreen& Prepare(int steps, bool button = true) {
        // The same object on every call: a second Prepare reloads it in place, and references a
        // test already holds stay good.
        TLoadingScreen& ls = loading;
        ls.SpecialLoad("loading/loadingscreen.png", "loading/LoadingBar.png", "loading/loading.png");
        ls.LoadingBar->Centre(ScreenHeight - 75);
        ls.LoadingBar->Mode = 1;
        ls.LoadingBar->DrawEmptyUnderFinal = 1;
        ls.SetSteps(steps);
        if (button)
            ls.SetClickHereButton("Loading/click_continue", "Loading/click_continueMO", "buttonMO",
                                  "buttonClick", ScreenHeight - 123);
        // With 0, Esc belongs to the screen and closes it; with 1 it is left to the framework.
        // Tests that want 1 change it before the screen starts.
        ls.EscapeCloses = 0;
        ls.FadeMusic = 1;
        ls.Destination = &title;
        return ls;
    }

    // The loading steps, then the screen becomes current as after the intro.
    void LoadAndStart(TLoadingScreen& ls, int steps) {
        for (int i = 0; i < steps; ++i)
            Game.MoveBar();
        ls.PreStart();
    }

    void Click(float x, float y) {
        headless->pushEvent({.type = plat::Event::MouseMove, .x = x, .y = y});
        headless->pushEvent({.type = plat::Event::MouseDown, .button = 1, .x = x, .y = y});
        // Clears older presses before the two events are delivered, so that exactly this click is
        // pending afterwards. The button is not released.
        Game.Mouse.ClearMouseHit();
        Game.DoPeekEvent();
    }

    // The button's tick, with the input as the screen captures it.
    static void ManageButton(TButton& b) {
        // A new snapshot each time, so nothing untaken from an earlier tick can reach the button.
        TInputSnapshot input;
        input.Capture();
        b.Manage(input);
    }

    std::filesystem::path gfx;
    // Declared before `loading`, which holds its address as Destination, and therefore destroyed
    // after it.
    TScreen title;
    TLoadingScreen loading;
};

} // namespace

TEST_F(LoadingTest, BarPicturesForEmptyAndFullAreOptional) {
    TLoadingScreen& ls = Prepare(2);
    // SetUp writes neither picture, and loading has to succeed without them.
    EXPECT_FALSE(ls.LoadingBar->EmptyImage);
    EXPECT_FALSE(ls.LoadingBar->FinalImage);
    EXPECT_EQ(ls.LoadingBar->w, 400);
    EXPECT_EQ(Game.Audio.MusicName, "none");

    WriteSolidPng(gfx / "loading/LoadingBarempty.png", 400, 20, 0x202020ff);
    WriteSolidPng(gfx / "loading/LoadingBarfinal.png", 400, 20, 0xffff00ff);
    // The files are looked up again on every load, so the same screen now gets both pictures.
    Prepare(2);
    ASSERT_TRUE(ls.LoadingBar->EmptyImage);
    ASSERT_TRUE(ls.LoadingBar->FinalImage);

    plat::Renderer& r = plat::backend().renderer();
    r.setRecording(true);
    // One step of two: half of the 400 pixel bar, so 200 wide.
    ls.Progress();
    ls.Draw(); // background, empty bar, half the bar, the caption
    auto drawn = ImagesDrawn();
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_EQ(drawn[1]->image, ls.LoadingBar->EmptyImage.get());
    EXPECT_EQ(drawn[2]->image, ls.LoadingBar->Image.get());
    EXPECT_FLOAT_EQ(drawn[2]->w, 200.0f);
    EXPECT_EQ(drawn[3]->image, ls.LoadingTextImage.get());

    ls.Progress();
    // Without this the four images of the first frame would be counted again.
    r.clearRecords();
    ls.Draw(); // finished: background, empty under final, the button
    drawn = ImagesDrawn();
    // Four again, but the caption is gone and the button has come in its place.
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_EQ(drawn[1]->image, ls.LoadingBar->EmptyImage.get());
    EXPECT_EQ(drawn[2]->image, ls.LoadingBar->FinalImage.get());
    EXPECT_EQ(drawn[3]->image, ls.ClickHereButton->image->image.get());
}

TEST_F(LoadingTest, MissingPicturesAreFatal) {
    TLoadingScreen& ls = loading;
    // One name at a time is wrong, so each of the three pictures is shown to be required on its
    // own.
    EXPECT_THROW(ls.SpecialLoad("loading/nothing.png", "loading/LoadingBar.png", "loading/loading.png"),
                 FatalReport);
    EXPECT_THROW(ls.SpecialLoad("loading/loadingscreen.png", "loading/nobar.png", "loading/loading.png"),
                 FatalReport);
    EXPECT_THROW(ls.SpecialLoad("loading/loadingscreen.png", "loading/LoadingBar.png", "loading/none.png"),
                 FatalReport);
}

TEST_F(LoadingTest, ClicksDuringLoadingAreForgottenWhenTheBarIsFull) {
    TLoadingScreen& ls = Prepare(3);
    Game.MoveBar();
    Click(400, 300); // anywhere, while loading
    Game.MoveBar();
    EXPECT_EQ(Game.Mouse.mh, 1) << "still pending while loading";
    // The last step drops the pending click. If it stayed, Logic below would take it as a click to
    // continue, since a click anywhere will do.
    Game.MoveBar();
    EXPECT_EQ(ls.Finished, 1);
    EXPECT_EQ(Game.Mouse.mh, 0);
    ls.PreStart();
    ls.Logic();
    EXPECT_FALSE(Game.GameFade.Active) << "the early click does not close the screen";
}

// 243 steps of 1 ms each take 243 ms: about 15 frames of a 60 Hz display, each drawn
// once, and the last step's picture is the full bar.
TEST_F(LoadingTest, TheBarIsDrawnOnceAFrameAtMostAndEndsFull) {
    WriteSolidPng(gfx / "loading/LoadingBarfinal.png", 400, 20, 0xf0f040ff);
    TLoadingScreen& ls = Prepare(243);
    plat::Renderer& r = plat::backend().renderer();
    r.clearRecords();
    r.setRecording(true);
    int bars = 0;
    bool lastShowsFull = false;
    for (int i = 0; i < 243; ++i) {
        plat::clock().sleep(1);
        Game.MoveBar();
        // Set back at each step, so that after the loop it tells of the last step alone.
        lastShowsFull = false;
        for (const plat::DrawRecord* d : ImagesDrawn()) {
            if (d->image == ls.LoadingBar->Image.get()) ++bars;
            if (d->image == ls.LoadingBar->FinalImage.get()) lastShowsFull = true;
        }
        r.clearRecords();
    }
    r.setRecording(false);
    EXPECT_EQ(ls.Finished, 1);
    // 243 / 16.7 is 14.6 frames, and the bounds leave a little room on both sides. The frame with
    // the full bar shows FinalImage and is not counted here.
    EXPECT_GE(bars, 13);
    EXPECT_LE(bars, 16);
    EXPECT_TRUE(lastShowsFull) << "the last step shows the full bar";
    // The position is in pixels of the bar's width, so 243 steps of 400 / 243 have to add up to
    // 400.
    EXPECT_FLOAT_EQ(ls.LoadingBar->Position, 400.0f);
}

// What waits for the loaded screen runs once, in the first tick after the frame loop has
// drawn the screen with its button: not for the bar's own last frame, not a second time.
TEST_F(LoadingTest, WorkWaitingForTheLoadedScreenRunsOnceItHasBeenDrawn) {
    TLoadingScreen& ls = Prepare(3);
    int runs = 0;
    ls.WhenShown = [&runs] { ++runs; };
    LoadAndStart(ls, 3);
    ls.LoadingDone();
    ls.Logic();
    EXPECT_EQ(runs, 0) << "ran before the loaded screen was drawn";
    ls.Draw();
    // Drawing only notes that the screen has been seen; the work itself waits for the next Logic.
    EXPECT_EQ(runs, 0);
    ls.Logic();
    EXPECT_EQ(runs, 1);
    ls.Draw();
    ls.Logic();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(Game.DestinationTScreen, nullptr) << "the screen stays until the player continues";
}

TEST_F(LoadingTest, MoveBarKeepsTheWindowsEventsFlowing) {
    Prepare(5);
    headless->pushEvent({.type = plat::Event::MouseMove, .x = 123, .y = 45});
    // No frame loop runs in this test, so the events can only have been read by MoveBar itself.
    Game.MoveBar();
    EXPECT_EQ(Game.Mouse.x, 123);
    EXPECT_EQ(Game.Mouse.y, 45);
    headless->pushEvent({.type = plat::Event::CloseRequested});
    Game.MoveBar();
    EXPECT_EQ(Game.TerminatedEvent, 1) << "a close request made while loading is kept";
}

TEST_F(LoadingTest, ClosesOnTheButtonAnywhereOrEscWhenEscapeClosesIsZero) {
    enum How { Button, Anywhere, Esc, Enter };
    for (How how : {Button, Anywhere, Esc, Enter}) {
        // Clears the fade and destination left by the previous way of closing; otherwise the
        // checks below could pass without any input being handled.
        ResetGame();
        TLoadingScreen& ls = Prepare(2);
        LoadAndStart(ls, 2);
        EXPECT_TRUE(Game.IgnoreEscapeKey) << "Esc is left to the screen";
        const TButton& b = *ls.ClickHereButton;
        if (how == Button) Click(b.x + 10, b.y + 10);
        // Far from the button, whose corner is at 300, 477: the whole screen counts as the button.
        if (how == Anywhere) Click(20, 20);
        if (how == Esc) InputKeyDown(27);
        if (how == Enter) InputKeyDown(13);
        // One tick is enough: the screen captures the input itself and starts the fade at once.
        ls.Logic();
        EXPECT_TRUE(Game.GameFade.Active) << how;
        EXPECT_TRUE(Game.GameFade.Out) << how;
        EXPECT_EQ(Game.GameFade.Channel, Game.Audio.MusicChannel) << "the music fades too";
        EXPECT_EQ(Game.DestinationTScreen, &title) << how;
        EXPECT_EQ(ls.ClickHereButton->Clicked, 1) << "the button shows its click either way";
        EXPECT_GE(Game.Audio.Channels->CountPlaying(), 1) << "and plays its click sound";
    }
}

TEST_F(LoadingTest, EscIsLeftToTheFrameworkWhenEscapeClosesIsOne) {
    TLoadingScreen& ls = Prepare(1);
    // Set before the screen starts, so that Esc is not claimed for the screen when it does.
    ls.EscapeCloses = 1;
    LoadAndStart(ls, 1);
    EXPECT_FALSE(Game.IgnoreEscapeKey);
    InputKeyDown(27);
    ls.Logic();
    EXPECT_FALSE(Game.GameFade.Active) << "the screen ignores Esc";
    // The hit has left the framework for the screen's own snapshot, where it stays pending because
    // nothing took it.
    EXPECT_EQ(ls.Input.KeyHits[27], 1) << "and leaves the hit untaken";
    // In a tick the framework's keys come before the screen's: its Esc rule leads to the exit screen.
    InputKeyDown(27);
    // The first Esc is already in the screen's snapshot, so ReadKeys can react only to the press
    // made just now.
    Game.ReadKeys();
    EXPECT_EQ(Game.DestinationTScreen, Game.ExitScreen.get());
    ls.Logic();
    EXPECT_EQ(Game.DestinationTScreen, Game.ExitScreen.get()) << "the screen still leaves it alone";
}

TEST_F(LoadingTest, WithoutAContinueButtonItClosesAtOnce) {
    // No button is set, so ClickHereButton is empty, and both Draw and Logic have to cope with
    // that.
    TLoadingScreen& ls = Prepare(1, false);
    LoadAndStart(ls, 1);
    ls.Draw(); // a finished bar without a button still draws
    // No input was given: with nothing to press, the first tick continues by itself.
    ls.Logic();
    EXPECT_TRUE(Game.GameFade.Active);
    EXPECT_EQ(Game.DestinationTScreen, &title);
}

TEST_F(LoadingTest, TheButtonShowsItsMouseOverPicture) {
    TLoadingScreen& ls = Prepare(1);
    LoadAndStart(ls, 1);
    TButton& b = *ls.ClickHereButton;
    // The 200 wide picture is centred on 800, (800 - 200) / 2 = 300, and 600 - 123 is 477.
    EXPECT_FLOAT_EQ(b.x, 300.0f);
    EXPECT_FLOAT_EQ(b.y, 477.0f);
    struct Case {
        float x, y;
        int over;
    };
    // The last pixels inside are 300 + 199 and 477 + 49; one further right or down, or one to the
    // left, is off the button.
    for (Case c :
         {Case{300, 477, 1}, Case{499, 526, 1}, Case{500, 500, 0}, Case{400, 527, 0}, Case{299, 500, 0}}) {
        headless->pushEvent({.type = plat::Event::MouseMove, .x = c.x, .y = c.y});
        Game.DoPeekEvent();
        ManageButton(b);
        EXPECT_EQ(b.MouseOver, c.over) << c.x << "," << c.y;
    }
    plat::Renderer& r = plat::backend().renderer();
    // The last case left the pointer outside. MouseOver changes only when the button is managed,
    // so the move needs a tick before the drawing.
    headless->pushEvent({.type = plat::Event::MouseMove, .x = 310, .y = 480});
    Game.DoPeekEvent();
    ManageButton(b);
    r.setRecording(true);
    ls.Draw();
    // The button is drawn last, on top of the background and the bar.
    EXPECT_EQ(ImagesDrawn().back()->image, b.ImageMouseOver->image.get());
}

TEST_F(LoadingTest, KillDropsTheBarAndTheButton) {
    TLoadingScreen& ls = Prepare(1);
    int killed = 0;
    ls.CustomKillFunction = [&killed] { ++killed; };
    LoadAndStart(ls, 1);
    ls.Kill();
    // The screen's own hook runs once in Kill, besides the dropping of bar and button.
    EXPECT_EQ(killed, 1);
    EXPECT_FALSE(ls.LoadingBar);
    EXPECT_FALSE(ls.ClickHereButton);
    // Both pointers are empty now, so Draw and Progress must test them before use; a late step or
    // frame then does no harm.
    EXPECT_NO_THROW(ls.Draw());
    EXPECT_NO_THROW(ls.Progress());
}
