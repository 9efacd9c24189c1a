/*
 * Makes the game's screens as members of one object and joins them with plain pointers, so that
 * one screen can lead to another without owning it. The constructor sets these links between the
 * screens and also in the objects outside: Game, the play progress and two global pointers. The
 * destructor takes back the outside links that still point here, while the members they point at
 * still exist.
 */
#include "flow/Screens.h"

#include "app/Game.h"
#include "flow/EditorEntry.h"
#include "play/PlayProgress.h"

std::unique_ptr<TScreens> Screens;

// The members are built in the order in which the class declares them, whatever the order of this
// list, and all of them exist before the body runs, so the body can hand out their addresses
// freely. Inside it a bare GameScreen is the member and ::GameScreen the global pointer.
TScreens::TScreens(TResources& resources)
    : Resources(resources), TitleScreen(resources), GameScreen(resources), OptionsScreen(resources),
      InstructionsScreen(resources), OfficeScreen(resources), CreditsScreen(resources),
      GameFinishedScreen(resources), ShopScreen(resources), MapScreen(resources), IntroScreen(resources) {
    LoadingScreen.Destination = &TitleScreen;
    Game.LoadingScreen = &LoadingScreen;
    ::GameScreen = &GameScreen;
    PlainPlayProgress().Title = &TitleScreen;
    PlainPlayProgress().AfterLevel = &OfficeScreen;
    OfficeScreen.Finale = &GameFinishedScreen;
    OfficeScreen.Shop = &ShopScreen;
    // This points into the shop screen itself, so it is valid for as long as the shop is.
    OfficeScreen.ShopPhoneCall = &ShopScreen.PhoneCall;
    TitleScreen.MapScreen = &MapScreen;
    TitleScreen.OptionsScreen = &OptionsScreen;
    TitleScreen.LoadingScreen = &LoadingScreen;
    TitleScreen.ComingBackFrom = {&LoadingScreen, &GameScreen, &GameFinishedScreen, &OfficeScreen,
                                  &ShopScreen};
    ::InstructionsScreen = &InstructionsScreen;
    PlainPlayProgress().Options = &OptionsScreen;
    // The shop falls back to the title only when it has nowhere else to go.
    ShopScreen.Title = &TitleScreen;
    ShopScreen.Office = &OfficeScreen;
    // This may be null; the title then gets a null Editor, and its list gets no null entry.
    EditorScreen = MakeEditorScreen(resources);
    TitleScreen.Editor = EditorScreen.get();
    if (EditorScreen) TitleScreen.ComingBackFrom.push_back(EditorScreen.get());
    // The calendar leads to the office on a patient day and to the shop on a salesman day; a
    // visit ends on the calendar, and so does a cure in the office.
    MapScreen.Office = &OfficeScreen;
    MapScreen.Shop = &ShopScreen;
    OfficeScreen.Calendar = &MapScreen;
    ShopScreen.Calendar = &MapScreen;
    OptionsScreen.Credits = &CreditsScreen;
    CreditsScreen.Options = &OptionsScreen;
}

TScreens::~TScreens() {
    // The title lets go of the editor before the editor is destroyed.
    TitleScreen.Editor = nullptr;
    TitleScreen.ComingBackFrom.clear();
    EditorScreen.reset();
    // Nothing may point at a screen once it is gone.
    for (TScreen* s : {static_cast<TScreen*>(&DialogStage), static_cast<TScreen*>(&IntroScreen),
                       static_cast<TScreen*>(&CreditsScreen), static_cast<TScreen*>(&MapScreen),
                       static_cast<TScreen*>(&GameFinishedScreen), static_cast<TScreen*>(&OfficeScreen),
                       static_cast<TScreen*>(&InstructionsScreen), static_cast<TScreen*>(&OptionsScreen),
                       static_cast<TScreen*>(&GameScreen), static_cast<TScreen*>(&TitleScreen),
                       static_cast<TScreen*>(&LoadingScreen)}) {
        // A link is cleared if it still points at this screen; one that has since been set
        // elsewhere is kept.
        if (Game.CurrentTScreen == s) Game.CurrentTScreen = nullptr;
        if (Game.DestinationTScreen == s) Game.DestinationTScreen = nullptr;
        if (Game.LastTScreen == s) Game.LastTScreen = nullptr;
    }
    if (Game.CurrentTScreen == &ShopScreen) Game.CurrentTScreen = nullptr;
    if (Game.DestinationTScreen == &ShopScreen) Game.DestinationTScreen = nullptr;
    if (Game.LastTScreen == &ShopScreen) Game.LastTScreen = nullptr;
    if (Game.LoadingScreen == &LoadingScreen) Game.LoadingScreen = nullptr;
    if (::GameScreen == &GameScreen) ::GameScreen = nullptr;
    if (::InstructionsScreen == &InstructionsScreen) ::InstructionsScreen = nullptr;
    if (PlainPlayProgress().Title == &TitleScreen) PlainPlayProgress().Title = nullptr;
    if (PlainPlayProgress().AfterLevel == &OfficeScreen) PlainPlayProgress().AfterLevel = nullptr;
    if (PlainPlayProgress().Options == &OptionsScreen) PlainPlayProgress().Options = nullptr;
}
