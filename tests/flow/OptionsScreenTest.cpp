// The options screen on the built data set under the headless clock: the sliders and the
// box act at once, the settings file is written once a visit whichever way the player
// leaves (OK, Esc or closing the window), and the screen returns to its opener.
#include "flow/front/OptionsScreen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>

#include "LoadingFixture.h"
#include "app/Game.h"
#include "app/GameText.h"
#include "app/IniFile.h"
#include "flow/MainProgram.h"
#include "flow/ResourceLoading.h"
#include "flow/Screens.h"
#include "support/InputSupport.h"
#include "ui/Button.h"
#include "ui/CheckBox.h"
#include "ui/Menu.h"
#include "ui/Slider.h"

namespace fs = std::filesystem;
using testsupport::KeysHit;
using testsupport::PointerAt;

namespace {

// Any screen may open the options; this one only counts its visits.
using TOpener = flowtest::TStandInScreen;

class OptionsScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (flowtest::BuiltData().empty()) GTEST_SKIP() << "the data set is not built";
        flowtest::PrepareGame(flowtest::BuiltData().parent_path(), scratch.path());
        LoadGameText(Screens->Resources);
        flowtest::LoadDialogSounds();
        Game.Settings.Ini.FileName = (scratch.path() / "ferrownib").string();
        Game.Window.FullScreen = 0;
        Game.Audio.MusicVolume = 70;
        Game.Audio.SoundVolume = 60;
        Game.Particles = 80;
        Options = &Screens->OptionsScreen;
        ASSERT_TRUE(Game.ChangeScreen(&Opener, {.AtOnce = true}));
    }

  public:
    void TearDown() override {
        if (Game.CurrentTScreen == Options) Options->Kill();
        Options = nullptr;
        if (Screens) Screens->Resources.GameText.reset();
        flowtest::ReleaseGame();
        Game.Reset();
    }
    fs::path settings() const { return scratch.path() / "ferrownib.ini"; }
    std::string setting(const std::string& key) const { return flowtest::SettingIn(settings(), key); }

    // Runs the fade under way to its end and makes the change it leads to.
    void endFade() {
        Game.GameFade.Finish();
        Game.ScreenChange();
    }
    void open() {
        ASSERT_TRUE(Options->Open(Opener));
        endFade();
        ASSERT_EQ(Game.CurrentTScreen, Options);
        Game.GameFade.Finish(); // the fade-in
    }
    void tick(TInputSnapshot in) { Options->Manage(in); }
    void click(float x, float y) {
        tick(PointerAt(x, y));
        tick(PointerAt(x, y, true));
        tick(PointerAt(x, y));
    }
    void clickButton(const std::string& name) {
        const TButton* b = Options->Menu->FindButton(name);
        ASSERT_NE(b, nullptr) << name;
        click(b->x + b->offx + float(b->w) / 2, b->y + b->offy + float(b->h) / 2);
    }
    // Button 1 held on the slider at `percent` of its active length.
    void drag(const TSlider& s, int percent) {
        const float len = float(s.w - 2 * s.Border);
        const float x = s.x + float(s.Border) + len * float(percent) / 100.0f;
        tick(PointerAt(x, s.y + float(s.h) / 2, true, true));
        tick(PointerAt(x, s.y + float(s.h) / 2, false, true));
    }

    testsupport::TScratchDir scratch;
    TOpener Opener;
    TOptionsScreen* Options = nullptr;
};

TEST_F(OptionsScreenTest, TheSlidersShowTheSettingsAndChangeThemAtOnceWithoutWritingTheFile) {
    open();
    struct Case {
        const char* name;
        std::function<TSlider*()> slider;
        std::function<int()> setting;
        int before;
    };
    const Case cases[] = {
        {"music", [&] { return Options->MusicSlider; }, [] { return Game.Audio.MusicVolume; }, 70},
        {"sound", [&] { return Options->SoundSlider; }, [] { return Game.Audio.SoundVolume; }, 60},
        {"detail", [&] { return Options->DetailSlider; }, [] { return Game.Particles; }, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSlider* s = c.slider();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->Value, c.before) << "the slider starts at the setting";
        drag(*s, 20);
        EXPECT_EQ(s->Value, 20);
        EXPECT_EQ(c.setting(), 20) << "the setting follows while dragging";
        drag(*s, 100);
        EXPECT_EQ(c.setting(), 100);
    }
    EXPECT_TRUE(Options->OptionsChanged);
    EXPECT_FALSE(fs::exists(settings())) << "nothing is written while the screen is shown";
}

// A click on a slider's track, its press and release in the same tick as a quick click
// gives them, moves the knob under the pointer and the setting with it.
TEST_F(OptionsScreenTest, AClickOnASlidersTrackMovesItsKnobThere) {
    open();
    const std::pair<const char*, std::function<int()>> cases[] = {
        {"Music", [] { return Game.Audio.MusicVolume; }},
        {"Sound", [] { return Game.Audio.SoundVolume; }},
        {"Detail", [] { return Game.Particles; }},
    };
    const TSlider* sliders[] = {Options->MusicSlider, Options->SoundSlider, Options->DetailSlider};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(cases[i].first);
        const TSlider& s = *sliders[i];
        const float x = s.x + float(s.Border) + float(s.w - 2 * s.Border) * 0.3f;
        const float y = s.y + float(s.h) / 2;
        tick(PointerAt(x, y));
        TInputSnapshot quick = PointerAt(x, y);
        quick.ButtonHits[0] = 1;
        tick(quick);
        tick(PointerAt(x, y));
        EXPECT_EQ(s.Value, 30);
        EXPECT_NEAR(float(s.DotX) + float(s.DotImage->w) / 2.0f, x, 1.0f)
            << "the knob stands under the pointer";
        EXPECT_EQ(cases[i].second(), 30);
    }
}

TEST_F(OptionsScreenTest, TheBoxTogglesFullScreenAndFollowsTheModeChangedElsewhere) {
    Game.Window.Driver = 1; // chosen already: the window's set-up has no fallback of its own to write
    open();
    TCheckBox& box = *Options->FullScreenCheckBox;
    EXPECT_EQ(box.State, 0);
    const float bw = float(box.BoxImage->w), bh = float(box.BoxImage->h);
    click(box.x + bw / 2, box.y + bh / 2);
    EXPECT_EQ(Game.Window.FullScreen, 1);
    EXPECT_EQ(box.State, 1);
    EXPECT_TRUE(Options->OptionsChanged);
    click(box.x + bw / 2, box.y + bh / 2);
    EXPECT_EQ(Game.Window.FullScreen, 0);
    EXPECT_FALSE(fs::exists(settings())) << "the box writes nothing while the screen is shown";
    // Alt+Enter switches the mode behind the screen's back: the tick shows it next tick.
    Game.Window.ToggleFullScreen();
    tick(PointerAt(-100, -100));
    EXPECT_EQ(box.State, 1);
    // Leaving writes the mode once, with the rest.
    fs::remove(settings());
    click(box.x + bw / 2, box.y + bh / 2);
    clickButton("ok");
    EXPECT_EQ(setting("FULL SCREEN"), "0");
}

TEST_F(OptionsScreenTest, EveryWayOutWritesTheSettingsOnceAndReturnsToTheOpener) {
    struct Case {
        const char* name;
        std::function<void(OptionsScreenTest&)> leave;
        bool returns; // closing the window ends the program instead
    };
    const Case cases[] = {
        {"OK", [](OptionsScreenTest& t) { t.clickButton("ok"); }, true},
        {"Esc", [](OptionsScreenTest& t) { t.tick(KeysHit({27})); }, true},
        {"closing the window", [](OptionsScreenTest&) { EXPECT_EQ(SaveBeforeClose(), 0); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(settings());
        const int starts = Opener.Starts;
        open();
        drag(*Options->MusicSlider, 30);
        c.leave(*this);
        EXPECT_EQ(setting("MUSIC VOLUME"), "30") << "what was changed is saved";
        // Anything after it, a click, Esc or the window closed during the fade, writes no more.
        fs::remove(settings());
        clickButton("ok");
        tick(KeysHit({27}));
        SaveBeforeClose();
        EXPECT_FALSE(fs::exists(settings())) << "written more than once";
        if (!c.returns) {
            Options->Close();
            EXPECT_FALSE(fs::exists(settings()));
        }
        endFade();
        EXPECT_EQ(Game.CurrentTScreen, &Opener);
        EXPECT_EQ(Opener.Starts, starts + 1);
    }
}

TEST_F(OptionsScreenTest, LeavingWithoutAChangeStillWritesOnceAndTheWindowClosedElsewhereWritesNothing) {
    SaveBeforeClose();
    EXPECT_FALSE(fs::exists(settings())) << "only the options screen writes on close";
    open();
    tick(KeysHit({27}));
    EXPECT_FALSE(Options->OptionsChanged);
    EXPECT_EQ(setting("MUSIC VOLUME"), "70");
}

TEST_F(OptionsScreenTest, TheCreditsButtonShowsOnlyWhenThereAreCreditsAndLeavesWithoutSaving) {
    EXPECT_EQ(Options->Credits, &Screens->CreditsScreen) << "the game's options lead to its credits";
    Options->Credits = nullptr;
    open();
    ASSERT_NE(Options->Menu->FindButton("credits"), nullptr);
    EXPECT_EQ(Options->Menu->FindButton("credits")->Active, 0) << "no credits to show";
    Game.GameFade.Finish();
    endFade();
    ASSERT_TRUE(Game.ChangeScreen(&Opener, {.AtOnce = true}));

    TOpener credits;
    Options->Credits = &credits;
    open();
    EXPECT_EQ(Options->Menu->FindButton("credits")->Active, 1);
    drag(*Options->SoundSlider, 40);
    clickButton("credits");
    endFade();
    EXPECT_EQ(Game.CurrentTScreen, &credits);
    EXPECT_FALSE(fs::exists(settings())) << "saved when the options are left after the credits";
    // Back from the credits, which stopped the music, the title tune plays again.
    Game.Audio.MusicFileName = "none";
    ASSERT_TRUE(Game.ChangeScreen(Options));
    endFade();
    ASSERT_EQ(Game.CurrentTScreen, Options);
    EXPECT_EQ(Game.Audio.MusicFileName, "title.ogg");
    Options->Kill();
    Options->Credits = nullptr;
    Game.CurrentTScreen = nullptr;
}

} // namespace
