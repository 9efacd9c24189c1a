// The frame split into logic ticks, the end of a frame on -1, close requests and their hook,
// and the game object put back as new.
#include "SpineFixture.h"

#include <cstdlib>

#include "app/ErrorReport.h"
#include "app/Input.h"
#include "platform/Files.h"

namespace {

// Drives the application object through whole frames on a headless clock and checks what reaches
// the current screen. A frame's elapsed time becomes logic ticks of 5 ms, and a CountingScreen
// records the delta of each tick it is given. The tests for pausing, focus and closing push
// platform events and then call tick(), whose result tells them whether the game ran (1), stood
// still (0) or ended (-1). The last tests cover the data paths and Reset, which must renew the one
// global Game without moving its parts.
struct SplitCase {
    double frameMs;
    float multiplier;
    std::vector<float> deltas;
};

class FrameSplitTest : public SpineTest, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(FrameSplitTest, RunsWholeTicksThenTheFractionalRest) {
    const SplitCase& c = GetParam();
    CountingScreen screen;
    Game.CurrentTScreen = &screen;
    Game.FixedRateLogic.DeltaMultiplier = c.multiplier;
    // Time is measured from Init, so the clock is advanced after it: 12 ms then gives 12 / 5 = 2.4
    // ticks, run as 1, 1 and 0.4. The multiplier scales each delta but not the number of ticks.
    Game.FixedRateLogic.Init();
    hb->advance(c.frameMs);

    EXPECT_TRUE(Game.MainLogicLoop());
    // This has to be an ASSERT, because the loop below indexes screen.deltas by the expected size.
    ASSERT_EQ(screen.deltas.size(), c.deltas.size());
    for (std::size_t i = 0; i < c.deltas.size(); ++i)
        EXPECT_NEAR(screen.deltas[i], c.deltas[i], 1e-5) << i;
}

INSTANTIATE_TEST_SUITE_P(Frames, FrameSplitTest,
                         ::testing::Values(SplitCase{12, 1.0f, {1.0f, 1.0f, 0.4f}},
                                           SplitCase{3, 1.0f, {0.6f}}, SplitCase{10, 1.0f, {1.0f, 1.0f}},
                                           // A stall is capped at 50 ms: ten ticks, no catch-up burst.
                                           SplitCase{200, 1.0f, std::vector<float>(10, 1.0f)},
                                           SplitCase{12, 0.2f, {0.2f, 0.2f, 0.08f}}));

TEST_F(SpineTest, ClockRunningBackwardsRepeatsTheLastTickCount) {
    CountingScreen screen;
    Game.CurrentTScreen = &screen;
    Game.FixedRateLogic.Init();
    hb->advance(10);
    Game.MainLogicLoop();
    // Moving LastTime into the future makes the next elapsed time negative. The frame then reuses
    // the count of the one before, 10 / 5 = 2 ticks, instead of running none or a negative number.
    Game.FixedRateLogic.LastTime += 1000.0; // as if the clock had jumped back
    screen.deltas.clear();
    Game.MainLogicLoop();
    EXPECT_EQ(screen.deltas.size(), 2u);
}

TEST_F(SpineTest, ATickReturningMinusOneStopsTheFrame) {
    CountingScreen screen;
    screen.endAfter = 2;
    Game.CurrentTScreen = &screen;
    Game.FixedRateLogic.Init();
    hb->advance(40); // eight ticks due
    // The second tick answers -1, so the other six are dropped and the loop reports the end by
    // returning false.
    EXPECT_FALSE(Game.MainLogicLoop());
    EXPECT_EQ(screen.deltas.size(), 2u);
}

TEST_F(SpineTest, TimeConversionsUseTheTickLength) {
    // 300 ms / 5 ms per tick = 60 ticks, and the next line goes the other way.
    EXPECT_FLOAT_EQ(Game.CalcAnimLength(300), 60.0f);
    EXPECT_EQ(Game.CalcMilliSecsFromFrames(60), 300);
    Game.SlowMotionSpeed = 0.25f;
    Game.SlowMotionOn();
    // Slow motion lengthens each tick by the factor by which the speed shrinks.
    EXPECT_FLOAT_EQ(Game.FixedRateLogic.MS, 20.0f);
    // The conversion keeps to the normal tick length: 300 ms is still 60 ticks although each now
    // lasts 5 / 0.25 = 20 ms. Animations therefore slow down with the game instead of being
    // shortened to fit.
    EXPECT_FLOAT_EQ(Game.CalcAnimLength(300), 60.0f);
    Game.SlowMotionOff();
    EXPECT_FLOAT_EQ(Game.FixedRateLogic.MS, 5.0f);
}

TEST_F(SpineTest, FastModeRunsOneWholeTickPerFrame) {
    CountingScreen screen;
    Game.CurrentTScreen = &screen;
    Game.FastOn();
    EXPECT_EQ(Game.FlipSync, 0);
    // At the normal rate 37 ms would be 7.4 ticks; in fast mode the elapsed time has no say.
    hb->advance(37);
    Game.MainLogicLoop();
    EXPECT_EQ(screen.deltas, std::vector<float>{1.0f});
    Game.FastOff();
    EXPECT_EQ(Game.FlipSync, 1);
}

TEST_F(SpineTest, PausedGameStandsStillButAClickUnpauses) {
    CountingScreen screen;
    Game.CurrentTScreen = &screen;
    Game.TogglePause();
    ASSERT_TRUE(Game.Paused);
    EXPECT_EQ(tick(), 0);
    EXPECT_TRUE(screen.deltas.empty());

    // BlockKeys is set while already paused, to show that it holds back the keyboard but not the
    // mouse.
    Game.BlockKeys = true;
    key(80); // the pause key is blocked ...
    EXPECT_EQ(tick(), 0);
    EXPECT_TRUE(Game.Paused);
    push(plat::Event::MouseDown, 0, 2, 10, 10); // ... a click is not
    tick();
    EXPECT_FALSE(Game.Paused);
    EXPECT_EQ(Game.Mouse.mh, 0) << "the click is taken";
}

TEST_F(SpineTest, LosingTheFocusInAWindowSuspendsAndResumes) {
    CountingScreen screen;
    Game.CurrentTScreen = &screen;
    Game.Window.FullScreen = 0;
    int suspends = 0, resumes = 0;
    Game.UserSuspendFunction = [&] { ++suspends; };
    Game.UserResumeFunction = [&] { ++resumes; };
    push(plat::Event::FocusLost);
    EXPECT_EQ(tick(), 0);
    EXPECT_EQ(Game.Suspended, 1);
    // Suspended and Paused are separate states. In a window, losing the focus sets just the first,
    // so regaining it is enough to let the game run again.
    EXPECT_FALSE(Game.Paused);
    push(plat::Event::FocusGained);
    EXPECT_EQ(tick(), 1);
    EXPECT_EQ(Game.Suspended, 0);
    // One loss and one return of the focus must call each hook exactly once.
    EXPECT_EQ(suspends, 1);
    EXPECT_EQ(resumes, 1);
}

TEST_F(SpineTest, LosingTheFocusInFullScreenPausesAndStaysPaused) {
    Game.Window.FullScreen = 1;
    Game.PauseOnLossOfFullScreenFocus = 1;
    push(plat::Event::FocusLost);
    tick();
    EXPECT_TRUE(Game.Paused);
    push(plat::Event::FocusGained);
    tick();
    EXPECT_EQ(Game.Suspended, 0);
    // Regaining the focus clears Suspended but leaves Paused set, so the player has to end the
    // pause.
    EXPECT_TRUE(Game.Paused);
}

// The hook is the game's saver: it saves, then answers whether to refuse the close.
struct CloseCase {
    const char* name;
    int hookResult; // -1: no hook
    bool paused;
    // 1 when the game goes on, with or without a fade, and -1 when it ends in this very tick.
    int expectTick;
    bool expectFade;
    int expectSaves;
};

class CloseRequestTest : public SpineTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseRequestTest, FollowsTheHookAndThePause) {
    const CloseCase& c = GetParam();
    CountingScreen screen;
    screen.name = "game";
    Game.CurrentTScreen = &screen;
    int saves = 0;
    // A result of -1 leaves the hook unset, which must count as permission to close.
    if (c.hookResult >= 0)
        Game.TerminatedUserFunction = [&] {
            if (c.hookResult == 0) ++saves; // a refused close keeps playing: nothing to save
            return c.hookResult;
        };
    // The pause comes before the request: in that case the hook still saves, but the program ends
    // at once without a fade.
    if (c.paused) Game.TogglePause();

    push(plat::Event::CloseRequested);
    EXPECT_EQ(tick(), c.expectTick);
    EXPECT_EQ(Game.Fading(), c.expectFade);
    EXPECT_EQ(saves, c.expectSaves);
    if (c.expectFade) {
        EXPECT_EQ(Game.DestinationTScreen, Game.ExitScreen.get());
        EXPECT_EQ(Game.InstantExit, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CloseRequestTest,
                         ::testing::Values(CloseCase{"NoHook", -1, false, 1, true, 0},
                                           CloseCase{"HookAllows", 0, false, 1, true, 1},
                                           CloseCase{"HookVetoes", 1, false, 1, false, 0},
                                           // The exit fade would never advance while paused.
                                           CloseCase{"WhilePaused", 0, true, -1, false, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// On a full disk the close's save fails: the reason goes to the log, and no box waits for a
// second close.
TEST_F(SpineTest, ACloseWhoseSaveFailsShowsNoBoxAndStillEnds) {
    std::string error;
    ASSERT_TRUE(hb->window().open(plat::WindowConfig{}, error));
    int passes = 0;
    // Runs on each pass of a message box's waiting loop. Every third pass presses a key to dismiss
    // the box, and after 1000 passes the exception breaks out, so a box that won't close fails the
    // test instead of hanging it.
    MessageBoxPassHook = [&] {
        if (++passes % 3 == 0) key(32);
        if (passes > 1000) throw ProcessExit{-99};
    };
    CountingScreen screen;
    Game.CurrentTScreen = &screen;
    Game.TerminatedUserFunction = [] {
        ReportSaveFailure("/data/profiles/Ada.dat", "/data/profiles/Ada.dat: No space left on device");
        // Returning 0 allows the close even though the save failed; refusing it would trap the
        // player in a game that can't be saved.
        return 0;
    };
    push(plat::Event::CloseRequested);
    EXPECT_EQ(tick(), 1);
    EXPECT_EQ(passes, 0) << "a box waited for a key or another close";
    EXPECT_EQ(Game.DestinationTScreen, Game.ExitScreen.get());
    EXPECT_EQ(ErrorBoxEnabled, 1) << "later reports use the box again";
    std::vector<std::uint8_t> log;
    ASSERT_TRUE(plat::readFileBytes(tempDir + "/ErrorLog.txt", log, error)) << error;
    EXPECT_NE(std::string(log.begin(), log.end()).find("No space left on device"), std::string::npos);
}

TEST_F(SpineTest, CloseRequestFadesOutToTheExitScreenAndEnds) {
    CountingScreen screen;
    Game.CurrentTScreen = &screen;
    push(plat::Event::CloseRequested);
    int ticks = 0, result = 1;
    // The limit of 1000 ticks turns a close that never finishes into a failed expectation instead
    // of an endless loop.
    while (result != -1 && ticks < 1000) {
        result = tick();
        ++ticks;
    }
    EXPECT_EQ(result, -1);
    EXPECT_EQ(ticks, 100) << "a 500 ms fade is 100 ticks; the change in the last one ends the program";
    EXPECT_EQ(Game.CurrentTScreen, Game.ExitScreen.get());
    EXPECT_EQ(Game.LastTScreen, &screen);
    EXPECT_EQ(screen.kills, 1);
}

TEST_F(SpineTest, CloseRequestDuringAFadeStillEndsTheProgram) {
    // Round 0 closes during a fade-in, round 1 during a fade-out that is already heading for
    // another screen. In both the exit screen must win as the destination.
    for (int out : {0, 1}) {
        CountingScreen screen, other;
        Game.CurrentTScreen = &screen;
        // Cleared in each round so that a value left by the first can't help the second one to
        // end.
        Game.InstantExit = 0;
        if (out == 1)
            Game.ChangeScreen(&other, {.FadeMs = 300, .AllowAnim = false});
        else
            Game.GameFade.Init(300, {.Out = false});
        push(plat::Event::CloseRequested);
        int ticks = 0, result = 1;
        while (result != -1 && ticks < 1000) {
            result = tick();
            ++ticks;
        }
        EXPECT_EQ(result, -1) << out;
        EXPECT_EQ(Game.CurrentTScreen, Game.ExitScreen.get()) << out;
    }
}

TEST_F(SpineTest, CloseWithoutFadeOnExitEndsInTheSameTick) {
    Game.FadeOnExit = 0;
    push(plat::Event::CloseRequested);
    EXPECT_EQ(tick(), -1);
}

} // namespace

namespace {

TEST_F(SpineTest, DataPathsPutTheSharedFolderUnderTheUserDataHome) {
    const char* old = std::getenv("XDG_DATA_HOME");
    // The value is copied because a later setenv may invalidate the pointer from getenv. The
    // pointer itself is still tested for null at the end, to tell an unset variable from an empty
    // one.
    std::string saved = old ? old : "";
    ::setenv("XDG_DATA_HOME", (tempDir + "/home//").c_str(), 1);
    Game.DataPrefix = "/opt/fn/";
    Game.SetSubPathWrapper("Varnholt Games Quillmoor/Ferrow Nib");
    // The two slashes at the end of the variable must shrink to one, and the sub path gets a
    // closing slash so that names can be appended directly.
    EXPECT_EQ(Game.SubPath, tempDir + "/home/Varnholt Games Quillmoor/Ferrow Nib/");
    EXPECT_EQ(Game.ProfilePath, Game.SubPath + "profiles/");
    EXPECT_EQ(Game.ImagePath, "/opt/fn/Data/graphics/");
    EXPECT_EQ(Game.LevelsPath, "/opt/fn/Data/levels/");
    EXPECT_EQ(ErrorLogFolder(), Game.SubPath);

    ::setenv("XDG_DATA_HOME", "relative/is/ignored", 1);
    Game.SetSubPathWrapper("x");
    // rfind with position 0 can match at the start only, so this asks whether the path is
    // absolute. The relative value must have been passed over for another home.
    EXPECT_EQ(Game.SubPath.rfind("/", 0), 0u) << Game.SubPath;
    if (old)
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}

} // namespace

namespace {

// Reset puts the one game object back as new in place: its values, its settings file and
// its timing values fresh, its fade and pointer at the same addresses for those who hold
// them.
TEST_F(SpineTest, ResetMakesTheGameNewInPlace) {
    // The addresses are noted before Reset, since replacing the parts instead of refilling them
    // would leave such pointers dangling.
    TGameFade* fade = &Game.GameFade;
    TMousePointer* mouse = &Game.Mouse;
    Game.Paused = true;
    Game.MaxLevels = 3;
    Game.ImagePath = tempDir + "/graphics/";
    Game.Settings.Ini.FileName = "elsewhere";
    Game.Settings.HighScores.Add("Ada", 77, 2);
    Game.Diagnostics.LogicTime.maximum = 40;
    Game.Audio.ChannelsCreate(4);
    TScreen* exit = Game.ExitScreen.get();
    ASSERT_NE(exit, nullptr);

    Game.Reset();
    EXPECT_EQ(&Game.GameFade, fade);
    EXPECT_EQ(&Game.Mouse, mouse);
    EXPECT_FALSE(Game.Paused);
    EXPECT_EQ(Game.MaxLevels, 10);
    EXPECT_EQ(Game.ImagePath, "");
    // Compared with a default TIniFile rather than a literal, so the test holds if the default
    // name changes.
    EXPECT_EQ(Game.Settings.Ini.FileName, TIniFile{}.FileName);
    EXPECT_EQ(Game.Settings.HighScores.Count(), 0u);
    EXPECT_EQ(Game.Diagnostics.LogicTime.maximum, 0);
    EXPECT_EQ(Game.Diagnostics.LogicTime.Label, "Logic   ");
    EXPECT_EQ(Game.Audio.Channels, nullptr);
    ASSERT_NE(Game.ExitScreen, nullptr) << "a fresh game has its exit screen";
}

// The parts read the game they were made with, not the fresh object a Reset took its
// state from: what the game holds after the Reset is what they see.
TEST_F(SpineTest, AfterAResetThePartsStillReadTheOneGame) {
    Game.Reset();
    Game.Paused = true;
    // Had Audio kept a reference to the temporary fresh game, it would see Paused as false there
    // and switch the music off.
    Game.Audio.ToggleMusic();
    EXPECT_EQ(Game.Audio.Music, 1) << "the music key does nothing while the game is paused";
    Game.Paused = false;

    Game.Fast = true;
    Game.FixedRateLogic.Calc();
    EXPECT_EQ(Game.FixedRateLogic.NumTicks, 1.0) << "fast mode runs one tick a frame";
    Game.Fast = false;

    Game.Settings.Ini.FileName.clear();
    Game.Audio.SoundVolume = 30;
    Game.Settings.IniFill();
    // The index relies on the order in which IniFill lays out its lines; a new line ahead of the
    // sound volume would shift it.
    EXPECT_EQ(Game.Settings.Ini.Lines[5].Value, "30") << "the settings are filled from this game's sound";

    Game.GameFade.FadeIn(100);
    EXPECT_EQ(Game.GameFade.Length, int(Game.CalcAnimLength(100)));
    Game.GameFade.Finish();
}

} // namespace
