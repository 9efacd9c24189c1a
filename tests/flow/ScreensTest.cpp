// The object that owns every screen: what making it wires together, and that nothing
// points at a screen once it is gone.
#include "flow/Screens.h"

#include <gtest/gtest.h>

#include "LoadingFixture.h"
#include "app/Game.h"
#include "flow/MainProgram.h"
#include "flow/ResourceLoading.h"
#include "flow/save/SavedProgress.h"
#include "play/PlayProgress.h"

namespace {

// Builds a second set of screens on already loaded resources, compares each pointer between
// screens and from the globals with the address it should hold, then destroys the set in the
// middle of a screen change and expects the globals to be null. The steps share the global Game,
// so their order matters and the end puts it back.
TEST(Screens, MakingThemWiresTheLoadingScreenLevelPlayAndTheApplicationObject) {
    // The title is loaded from the data set once it is shown.
    if (flowtest::BuiltData().empty()) GTEST_SKIP() << "the data set is not built";
    testsupport::TScratchDir scratch;
    flowtest::PrepareGame(flowtest::BuiltData().parent_path(), scratch.path());
    // Player files go to the scratch folder, so the test leaves real profiles alone.
    Game.ProfilePath = scratch.folder();
    LoadGameText(Screens->Resources);
    flowtest::LoadDialogSounds();
    // Taken before the reset, because Screens is null afterwards. The screens only refer to the
    // resources, so this reference outlives them.
    TResources& resources = Screens->Resources;
    // The old set goes first, so the pointers checked below can only come from the new one.
    Screens.reset();
    auto screens = std::make_unique<TScreens>(resources);
    EXPECT_EQ(&screens->Resources, &resources) << "the screens are handed the resources of their maker";
    EXPECT_EQ(Game.LoadingScreen, &screens->LoadingScreen);
    EXPECT_EQ(screens->LoadingScreen.Destination, &screens->TitleScreen)
        << "the loading screen is given its destination";
    EXPECT_EQ(GameScreen, &screens->GameScreen);
    EXPECT_EQ(InstructionsScreen, &screens->InstructionsScreen) << "level play opens the page";
    EXPECT_EQ(PlainPlayProgress().TitleScreen(), &screens->TitleScreen);
    EXPECT_EQ(PlainPlayProgress().ScreenAfterLevel(), &screens->OfficeScreen) << "a level ends in the office";
    EXPECT_EQ(screens->OfficeScreen.Shop, &screens->ShopScreen);
    EXPECT_EQ(screens->OfficeScreen.Finale, &screens->GameFinishedScreen);
    EXPECT_EQ(screens->TitleScreen.MapScreen, &screens->MapScreen)
        << "the title's doors open onto the calendar";
    EXPECT_EQ(screens->MapScreen.Office, &screens->OfficeScreen);
    EXPECT_EQ(screens->MapScreen.Shop, &screens->ShopScreen);
    EXPECT_EQ(screens->OfficeScreen.Calendar, &screens->MapScreen);
    EXPECT_EQ(screens->ShopScreen.Calendar, &screens->MapScreen);
    EXPECT_EQ(screens->ShopScreen.Title, &screens->TitleScreen);
    EXPECT_EQ(screens->TitleScreen.Editor, nullptr) << "the player's build has no editor";
    // The in-game menu's options, through the progress the game installs.
    InstallSavedProgress();
    EXPECT_EQ(PlayProgress().OptionsScreen(), &screens->OptionsScreen);
    EXPECT_EQ(PlayProgress().InstructionsScreen(), &screens->InstructionsScreen);

    ASSERT_TRUE(Game.ChangeScreen(&screens->TitleScreen, {.AtOnce = true}));
    EXPECT_FALSE(Game.ChangeScreen(&screens->GameScreen, {})) << "not during the title's fade-in";
    Game.GameFade.Finish();
    // Without AtOnce the change stays pending: the title is still current and the game screen is
    // the destination. Both pointers are therefore set when the screens are destroyed, which gives
    // the null checks below their meaning.
    ASSERT_TRUE(Game.ChangeScreen(&screens->GameScreen, {}));
    screens.reset();
    EXPECT_EQ(Game.CurrentTScreen, nullptr);
    EXPECT_EQ(Game.DestinationTScreen, nullptr);
    EXPECT_EQ(Game.LoadingScreen, nullptr);
    EXPECT_EQ(GameScreen, nullptr);
    EXPECT_EQ(InstructionsScreen, nullptr);
    EXPECT_EQ(PlainPlayProgress().TitleScreen(), nullptr);
    EXPECT_EQ(PlayProgress().OptionsScreen(), nullptr);
    // Comes after the last PlayProgress() check, which has to read through the installed progress.
    RemoveSavedProgress();
    flowtest::ReleaseGame();
    Game.Reset();
}

TEST(Screens, TheCloseHookNeverRefusesTheClose) {
    // Zero is the answer that lets the close go ahead; it is expected here without this test
    // preparing a game or a player.
    EXPECT_EQ(SaveBeforeClose(), 0);
}

} // namespace
