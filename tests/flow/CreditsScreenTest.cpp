// The credits: the alpha of a line by its height and the roll's wrap as tables, then the
// screen on the built data set under the headless clock: it starts empty, the hum rises
// and falls with the picture, a click, Esc or OK returns to the options with OK shown
// pressed, and a paused game shows the dark frame steadily.
#include "flow/front/CreditsScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LoadingFixture.h"
#include "app/Game.h"
#include "app/GameText.h"
#include "app/Resources.h"
#include "flow/ResourceLoading.h"
#include "flow/Screens.h"
#include "platform/Backend.h"
#include "support/InputSupport.h"
#include "support/ResourcesSupport.h"
#include "ui/Button.h"
#include "ui/Menu.h"

using testsupport::KeysHit;
using testsupport::PointerAt;

namespace {

constexpr int kEsc = 27;

TEST(CreditsAlpha, LinesFadeInAtTheFootAndOutAtTheTopOfTheScreen) {
    // The screen's band with its real edges: top 20, bottom -112.
    const struct {
        float y;
        bool lit;
        float alpha;
    } cases[] = {
        {400.0f, false, 0.0f},       {339.0f, false, 0.0f}, {339.0f, true, 0.0f}, {319.0f, false, 0.25f},
        {299.0f, true, 0.9f * 0.5f}, {259.0f, false, 1.0f}, {259.0f, true, 0.9f}, {200.0f, false, 1.0f},
        {199.0f, true, 0.9f},        {100.0f, false, 1.0f}, {60.0f, false, 0.5f}, {40.0f, true, 0.9f * 0.25f},
        {20.0f, false, 0.0f},        {-50.0f, true, 0.0f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(TCreditsRoll::CalcAlpha(c.y, TCreditsRoll::kTop, TCreditsRoll::kBottom, c.lit), c.alpha,
                    1e-5f)
            << "y " << c.y << (c.lit ? " lit" : " dark");
}

TEST(CreditsRoll, ScrollsALineEvery110TicksAndStartsAgainAfterTheLast) {
    TCreditsRoll roll{testsupport::TestResources()};
    roll.TextArray.assign(30, "line"); // 22 empty lines and 8 of text, as SetText makes them
    roll.Restart();
    const struct {
        int ticks; // from the start
        int line;
        float pos;
    } cases[] = {
        // 0.2 a tick from 20: the first line goes after 10 ticks, each next one after 110
        {0, 0, 20.0f},
        {9, 0, 21.8f},
        {11, 1, 0.2f},
        {65, 1, 11.0f},
        {10 + 110 * 28 + 55, 29, 11.0f},
        {10 + 110 * 29 + 55, 0, 11.0f}, // after the last line the roll begins again
        {10 + 110 * 30 + 55, 1, 11.0f},
    };
    int done = 0;
    for (const auto& c : cases) {
        for (; done < c.ticks; ++done)
            roll.ScrollCredits(1.0f);
        EXPECT_EQ(roll.CurrentLine, c.line) << c.ticks;
        EXPECT_NEAR(roll.CurrentScrollPos, c.pos, 0.01f) << c.ticks;
    }
    // A long step passes more than one line and still wraps.
    roll.Restart();
    roll.ScrollCredits(110.0f * 31.0f); // 682 pixels: 31 lines
    EXPECT_EQ(roll.CurrentLine, 1);
    EXPECT_NEAR(roll.CurrentScrollPos, 20.0f, 0.01f);
}

class CreditsScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (flowtest::BuiltData().empty()) GTEST_SKIP() << "the data set is not built";
        flowtest::PrepareGame(flowtest::BuiltData().parent_path(), scratch.path());
        LoadGameText(Screens->Resources);
        flowtest::LoadDialogSounds();
        // The font the lines are wrapped and drawn in.
        Screens->Resources.FontAbadiSmall = TBitmapFont::Create(Game.DataPrefix + "Data/fonts/AbadiSmall", 6);
        Credits = &Screens->CreditsScreen;
        Credits->Options = &Options;
        try {
            ASSERT_TRUE(Game.ChangeScreen(Credits, {.AtOnce = true}));
        } catch (const flowtest::ProcessExit&) {
            FAIL() << flowtest::ErrorLog(scratch.path());
        }
        ASSERT_EQ(Game.CurrentTScreen, Credits);
    }
    void TearDown() override {
        if (Game.CurrentTScreen == Credits && Credits) Credits->Kill();
        Credits = nullptr;
        if (Screens) {
            Screens->Resources.GameText.reset();
            Screens->Resources.FontAbadiSmall.reset();
        }
        flowtest::ReleaseGame();
    }
    void tick(TInputSnapshot in = PointerAt(-100, -100)) { Credits->Manage(in); }

    // The pictures and text glyph runs one frame draws.
    std::vector<const plat::Image*> drawn() {
        plat::Renderer& r = plat::backend().renderer();
        r.clearRecords();
        r.setRecording(true);
        Credits->Draw();
        r.setRecording(false);
        std::vector<const plat::Image*> out;
        for (const plat::DrawRecord& d : r.records())
            if (d.kind == plat::DrawRecord::ImageFrame) out.push_back(d.image);
        return out;
    }
    static bool has(const std::vector<const plat::Image*>& in, const TGameImagePtr& image) {
        for (const plat::Image* i : in)
            if (image && i == image->image.get()) return true;
        return false;
    }

    flowtest::ScratchDir scratch;
    TCreditsScreen* Credits = nullptr;
    flowtest::TStandInScreen Options; // where the credits return
};

TEST_F(CreditsScreenTest, TheCreditsBeginBelowTheScreenWithTheHumRisingWithThePicture) {
    ASSERT_GT(Credits->Roll.TextArray.size(), std::size_t(TCreditsRoll::LINES_ON_SCREEN));
    for (int i = 0; i < TCreditsRoll::LINES_ON_SCREEN; ++i)
        EXPECT_EQ(Credits->Roll.TextArray[std::size_t(i)], "") << "the roll starts on an empty screen";
    EXPECT_EQ(Credits->Roll.TextArray[TCreditsRoll::LINES_ON_SCREEN], "*FERROW NIB");
    EXPECT_EQ(Credits->Roll.CurrentLine, 0);
    EXPECT_FLOAT_EQ(Credits->Roll.CurrentScrollPos, 20.0f);
    EXPECT_TRUE(Game.IgnoreEscapeKey);
    ASSERT_TRUE(Game.Fading());
    EXPECT_EQ(Game.GameFade.Channel2, Credits->ProjectorChannel.get()) << "the hum rises with the picture";
    EXPECT_EQ(Game.Audio.SpecialChannel, Credits->ProjectorChannel->Channel);
    Game.GameFade.Finish();
    // Every line the credits name stays within the column.
    const TBitmapFontPtr& font = Screens->Resources.FontAbadiSmall;
    for (const std::string& line : Credits->Roll.TextArray) {
        if (!line.empty() && line[0] != '~' && font) {
            EXPECT_LE(font->StringWidth(line), double(TCreditsRoll::kWrapWidth) + 12.0) << line;
        }
    }
}

TEST_F(CreditsScreenTest, AClickEscOrOKReturnsToTheOptionsWithOKPressedAndTheHumFading) {
    Game.GameFade.Finish();
    const TButton* ok = Credits->Menu->FindButton("ok");
    ASSERT_NE(ok, nullptr);
    const struct {
        const char* name;
        TInputSnapshot press;
    } cases[] = {{"a click anywhere", PointerAt(120, 200, true, true)},
                 {"Esc", KeysHit({kEsc})},
                 {"OK", PointerAt(ok->x + float(ok->w) / 2, ok->y + float(ok->h) / 2, true, true)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (Game.CurrentTScreen != Credits) {
            ASSERT_TRUE(Game.ChangeScreen(Credits, {.AtOnce = true}));
            Game.GameFade.Finish();
        }
        for (int i = 0; i < 50; ++i)
            tick();
        tick(c.press);
        if (!Game.Fading()) { // OK reacts when it is let go
            TInputSnapshot up = c.press;
            up.ButtonHits[0] = 0;
            up.ButtonsHeld[0] = false;
            for (int i = 0; i < 100 && !Game.Fading(); ++i)
                tick(up);
        }
        ASSERT_TRUE(Game.Fading());
        EXPECT_EQ(Game.DestinationTScreen, &Options);
        EXPECT_EQ(Game.GameFade.Channel2, Credits->ProjectorChannel.get())
            << "the hum fades out with the picture";
        tick(KeysHit({kEsc}));
        EXPECT_EQ(Game.DestinationTScreen, &Options) << "a second press changes nothing";
        Game.GameFade.Finish();
        Game.ScreenChange();
        EXPECT_EQ(Game.CurrentTScreen, &Options);
        EXPECT_EQ(Game.Audio.SpecialChannel, 0u) << "the hum is gone with the screen";
        Game.GameFade.Finish();
    }
}

TEST_F(CreditsScreenTest, APausedGameShowsTheDarkFrameSteadily) {
    Game.GameFade.Finish();
    Game.Paused = true;
    for (int i = 0; i < 20; ++i) {
        const auto frame = drawn();
        EXPECT_TRUE(has(frame, Credits->FlickerImage));
        EXPECT_FALSE(has(frame, Credits->ScreenImage));
    }
    Game.Paused = false;
    int lit = 0;
    for (int i = 0; i < 60; ++i)
        lit += has(drawn(), Credits->ScreenImage) ? 1 : 0;
    EXPECT_GT(lit, 5) << "running, it flickers between the two";
    EXPECT_LT(lit, 55);
}

} // namespace
