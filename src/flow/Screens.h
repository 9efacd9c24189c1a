#pragma once
#include <memory>

#include "app/Resources.h"
#include "flow/DialogStage.h"
#include "flow/campaign/MapScreen.h"
#include "flow/campaign/OfficeScreen.h"
#include "flow/campaign/ShopScreen.h"
#include "flow/front/CreditsScreen.h"
#include "flow/front/GameFinishedScreen.h"
#include "flow/front/IntroScreen.h"
#include "flow/front/OptionsScreen.h"
#include "flow/front/TitleScreen.h"
#include "play/GameScreen.h"
#include "play/InstructionsScreen.h"
#include "ui/LoadingScreen.h"

// Every screen of the game, each made once, in the game's order, when the main program
// starts up, with the game's resources, which the screens are handed; they live until
// the exit procedure destroys them in the reverse order.
// Making them wires them together: the loading screen leads to the title, and the
// application object and level play see the screens they need (level play's in-game
// menu opens the options), the title opens the options and the editor of the designer
// build, and level play finds the instructions page; the title's doors open onto the
// calendar, which leads to the office or the shop; a level ends in the office, which
// leads to the finale, and the office, the finale and the editor go back to the title.
class TScreens {
  public:
    explicit TScreens(TResources& resources);
    TScreens(const TScreens&) = delete;
    TScreens& operator=(const TScreens&) = delete;
    ~TScreens();

    // Owned by who makes the screens; it outlives them.
    TResources& Resources;
    TLoadingScreen LoadingScreen;
    TTitleScreen TitleScreen;
    // With the level result, the in-game menu and the hint scroll, which it owns.
    TGameScreen GameScreen;
    TOptionsScreen OptionsScreen;
    // The how-to-play page; whoever opens it names where it returns.
    TInstructionsScreen InstructionsScreen;
    // The office, the campaign's hub: every level is chosen there and leads back to it.
    TOfficeScreen OfficeScreen;
    // The credits, from the options and back.
    TCreditsScreen CreditsScreen;
    // The finale after the last disease; it leaves for the title.
    TGameFinishedScreen GameFinishedScreen;
    // The salesman's shop, reached from the calendar and by phone from the office.
    TShopScreen ShopScreen;
    // The calendar walks to the next patient or salesman day.
    TMapScreen MapScreen;
    // The first screen of a start: the splashes and the intro, which loads the resources
    // and leads to the loading screen.
    TIntroScreen IntroScreen;
    // Shows one dialog for the developer entry, then goes back to the title.
    TDialogStage DialogStage;
    // The level editor of the designer build (null in the player's build); made last,
    // it goes first.
    std::unique_ptr<TScreen> EditorScreen;
};

// The screens of the running game; made in the start-up, dropped in the exit procedure.
extern std::unique_ptr<TScreens> Screens;
