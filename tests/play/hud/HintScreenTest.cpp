// The hint scroll over the game screen under the headless clock: which level starts open
// one, its rise, its rest and its roll away, the clicks it takes and ignores, what it
// leaves behind, and the hints a player sees only once.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/GameText.h"
#include "play/ScreenFixture.h"
#include "play/hud/HUD.h"
#include "play/hud/HintScreen.h"
#include "support/ResourcesSupport.h"

namespace {

using screentest::ScreenTest;

constexpr int kUnrollTicks = THintScreen::UNROLL_MS / 5; // 200 ticks a second

class HintScrollTest : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        saved_ = LevelFileNames;
        const std::string gfx = Game.ImagePath;
        testsupport::WriteSolidPng(gfx + "dialogs/tutorial.png", 500, 560, 0xf0e0c0ff);
        for (int n : {3, 11, 17})
            testsupport::WriteSolidPng(gfx + "Tutorial/Hint" + std::to_string(n) + ".png", 150, 96,
                                       0x3060c0ff);
        WriteLevel({"???", "???", "???"});
    }
    void TearDown() override {
        LevelFileNames = saved_;
        ScreenTest::TearDown();
    }
    // The written level, played as campaign level n.
    void PlayAsLevel(int n) {
        LevelFileNames[std::size_t(n - 1)] = "testlevel1";
        LevelsRead = std::max(LevelsRead, n);
        progress.Level = n;
    }
    const THintScreen& scroll() const { return screen->HintScreen; }
    const TButton* ok() const { return scroll().Menu ? scroll().Menu->FindButton("OK") : nullptr; }
    void ClickAt(float x, float y) {
        Push(plat::Event::MouseMove, 0, x, y);
        Push(plat::Event::MouseDown, 1, x, y);
        Push(plat::Event::MouseUp, 1, x, y);
        Tick();
    }

  private:
    decltype(LevelFileNames) saved_;
};

TEST_F(HintScrollTest, TheTutorialLevelsOpenTheirHintButNotInTestPlay) {
    struct Case {
        int level;
        bool testing;
        bool opens;
    };
    for (Case c : {Case{1, false, true}, Case{3, false, true}, Case{10, false, true}, Case{11, false, false},
                   Case{12, false, false}, Case{13, false, true}, Case{15, false, true},
                   Case{16, false, false}, Case{3, true, false}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << (c.testing ? " in test play" : ""));
        PlayAsLevel(c.level);
        progress.Testing = c.testing ? 1 : 0;
        testsupport::WriteSolidPng(Game.ImagePath + "Tutorial/Hint" + std::to_string(c.level) + ".png", 150,
                                   96, 0x3060c0ff);
        screen->StartHintScreen();
        EXPECT_EQ(scroll().Active, c.opens);
        if (c.opens) {
            EXPECT_EQ(scroll().Hint, c.level);
        }
        screen->KillScreens();
    }
}

// Relaxed play has no clock: a hint with entries of its own for that play shows them there,
// and only there; a hint without them reads the same in both plays.
TEST_F(HintScrollTest, ARelaxedPlayerReadsTheHintsOfRelaxedPlay) {
    auto text = std::make_shared<TGameText>();
    TFileError error;
    ASSERT_TRUE(text->Parse("[TEXT]\nHint 3 Header\nMind the Clock\n[TEXT]\nHint 3 Body\nBeat it!\n"
                            "[TEXT]\nHint 3 Header Relaxed\nNo Clock\n[TEXT]\nHint 3 Body Relaxed\nRest.\n"
                            "[TEXT]\nHint 1 Header\nWelcome\n[TEXT]\nHint 1 Body\nSwap.\n",
                            error))
        << error.Reason;
    testsupport::TestResources().GameText = text;
    struct Case {
        int level, playMode;
        const char *header, *body;
    };
    for (Case c : {Case{3, 1, "Mind the Clock", "Beat it!"}, Case{3, 0, "No Clock", "Rest."},
                   Case{1, 0, "Welcome", "Swap."}, Case{1, 1, "Welcome", "Swap."}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", play mode " << c.playMode);
        PlayAsLevel(c.level);
        progress.PlayMode = c.playMode;
        testsupport::WriteSolidPng(Game.ImagePath + "Tutorial/Hint" + std::to_string(c.level) + ".png", 150,
                                   96, 0x3060c0ff);
        screen->StartHintScreen();
        ASSERT_TRUE(scroll().Active);
        EXPECT_EQ(scroll().HeaderText, c.header);
        EXPECT_EQ(scroll().Text, std::vector<std::string>{c.body});
        screen->KillScreens();
    }
    testsupport::TestResources().GameText.reset();
}

TEST_F(HintScrollTest, TheScrollRisesRestsAndRollsAwayWhileTheLevelWaits) {
    PlayAsLevel(3);
    Enter();
    ASSERT_TRUE(scroll().Active);
    EXPECT_EQ(Game.Mouse.Active, 1);
    ASSERT_NE(ok(), nullptr);
    EXPECT_EQ(ok()->Active, 0);
    EXPECT_EQ(ok()->AlwaysDraw, 1);
    // Rising from below the screen into place, top edge 16.
    EXPECT_GT(scroll().GetTopY(), 400.0f);
    EXPECT_TRUE(screen->IntroRunning());
    const float introLeft = screen->IntroAnim->Counter;

    // A click while it rises does nothing, then or later.
    ClickAt(400, 300);
    for (int i = 0; i < kUnrollTicks + 2 && scroll().Moving(); ++i)
        Tick();
    ASSERT_FALSE(scroll().Moving());
    ASSERT_TRUE(scroll().Active);
    EXPECT_FLOAT_EQ(scroll().GetTopY(), 16.0f);
    EXPECT_EQ(ok()->Active, 1);
    EXPECT_FLOAT_EQ(ok()->y, scroll().MenuY + 16.0f);
    Ticks(50);
    EXPECT_TRUE(scroll().Active);
    EXPECT_FALSE(scroll().Moving());
    // The level under it stood still: intro and board.
    EXPECT_FLOAT_EQ(screen->IntroAnim->Counter, introLeft);

    // The first click anywhere rolls it away, showing the OK button's click.
    ClickAt(60, 60);
    EXPECT_TRUE(scroll().Moving());
    EXPECT_GT(ok()->MouseClickCounter, 0.0f);
    EXPECT_EQ(ok()->Active, 0);
    for (int i = 0; i < kUnrollTicks + 2 && scroll().Active; ++i)
        Tick();
    EXPECT_FALSE(scroll().Active);
    EXPECT_EQ(Game.Mouse.Active, 1);
    // The intro goes on once the scroll is gone, and a restart brings the hint back.
    Tick();
    EXPECT_LT(screen->IntroAnim->Counter, introLeft);
    PastIntro();
    EXPECT_FALSE(screen->IntroRunning());
    screen->RestartLevel();
    EXPECT_TRUE(scroll().Active);
    EXPECT_EQ(scroll().Hint, 3);
}

TEST_F(HintScrollTest, TheOKButtonClosesTheScrollAndThePointerStaysOnWhenItWasOn) {
    PlayAsLevel(3);
    Game.Mouse.On();
    Enter();
    Ticks(kUnrollTicks + 2);
    ASSERT_EQ(ok()->Active, 1);
    ClickAt(ok()->x + 65.0f, ok()->y + 22.0f);
    EXPECT_TRUE(scroll().Moving());
    Ticks(kUnrollTicks + 2);
    EXPECT_FALSE(scroll().Active);
    EXPECT_EQ(Game.Mouse.Active, 1);
}

TEST_F(HintScrollTest, HintMinusOneIsAnEmptyScrollAndAMissingPictureIsFatal) {
    THintScreen empty{testsupport::TestResources()};
    empty.LoadSpecial(-1);
    EXPECT_EQ(empty.Icon, nullptr);
    EXPECT_TRUE(empty.HeaderText.empty());
    EXPECT_TRUE(empty.Text.empty());
    empty.Show(false);
    Ticks(1);
    plat::Renderer& r = plat::backend().renderer();
    r.setRecording(true);
    r.clearRecords();
    for (int i = 0; i < kUnrollTicks + 2; ++i)
        empty.Logic();
    empty.Draw();
    // The paper centred 40 pixels right of the middle, its top edge at 16; the OK button.
    int images = 0;
    for (const plat::DrawRecord& d : r.records()) {
        if (d.kind != plat::DrawRecord::ImageFrame) continue;
        if (++images == 1) {
            EXPECT_FLOAT_EQ(d.x, 440.0f);
            EXPECT_FLOAT_EQ(d.y, 316.0f);
        }
    }
    EXPECT_EQ(images, 2);
    r.setRecording(false);
    empty.Kill();

    THintScreen missing{testsupport::TestResources()};
    EXPECT_THROW(missing.LoadSpecial(99), boardtest::FatalReport);
}

TEST_F(HintScrollTest, ASlideModeHintIsShownOncePerPlayerAndNeverInTestPlay) {
    Enter();
    ASSERT_FALSE(scroll().Active);
    progress.Testing = 1;
    EXPECT_FALSE(screen->ShowProfileHintScroll(17));
    EXPECT_FALSE(scroll().Active);
    EXPECT_EQ(progress.HintsShown.count(17), 0u); // not used up by the test play
    progress.Testing = 0;
    Game.Mouse.Off(); // hidden before the scroll: hidden again after it
    EXPECT_TRUE(screen->ShowProfileHintScroll(17));
    EXPECT_EQ(Game.Mouse.Active, 1);
    EXPECT_TRUE(scroll().Active);
    EXPECT_EQ(scroll().Hint, 17);
    EXPECT_EQ(progress.HintsShown.count(17), 1u);
    Ticks(kUnrollTicks + 2);
    ClickAt(60, 60);
    Ticks(kUnrollTicks + 2);
    EXPECT_FALSE(scroll().Active);
    EXPECT_EQ(Game.Mouse.Active, 0);
    screen->RestartLevel();
    EXPECT_FALSE(screen->ShowProfileHintScroll(17));
    EXPECT_FALSE(scroll().Active);
}

TEST_F(HintScrollTest, APlayersFirstSlideModeWaitsForItsHintAndLaterOnesStartAtOnce) {
    Enter();
    PastIntro();
    ASSERT_TRUE(HUD());
    auto slideModeRuns = [this] { return Grid().GameMode == 1; };
    auto endSlideMode = [this] { Grid().GameMode = 0; };

    HUD()->SlideMode.StartSlideModeWrapper();
    EXPECT_TRUE(scroll().Active);
    EXPECT_EQ(scroll().Hint, TGameScreen::SLIDE_MODE_HINT);
    EXPECT_FALSE(slideModeRuns());
    Ticks(kUnrollTicks + 2);
    EXPECT_FALSE(slideModeRuns()) << "the level waits under the scroll";
    ClickAt(60, 60);
    Ticks(kUnrollTicks + 2);
    EXPECT_FALSE(scroll().Active);
    EXPECT_TRUE(slideModeRuns());

    endSlideMode();
    HUD()->SlideMode.StartSlideModeWrapper();
    EXPECT_FALSE(scroll().Active);
    EXPECT_TRUE(slideModeRuns());

    // In the editor's test play the hint never opens and is not used up.
    endSlideMode();
    progress.HintsShown.clear();
    progress.Testing = 1;
    HUD()->SlideMode.StartSlideModeWrapper();
    EXPECT_FALSE(scroll().Active);
    EXPECT_TRUE(slideModeRuns());
    EXPECT_TRUE(progress.HintsShown.empty());
}

} // namespace
