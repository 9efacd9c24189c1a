#pragma once
// The game's main menu in front of the surgery: it greets the doctor on the door plate,
// opens the doors to the calendar, changes player through the player manager, opens the
// options and asks before closing the game. On the very first run it asks for a name
// and the play mode before anything else.
#include <memory>
#include <string>
#include <vector>

#include "app/GameImage.h"
#include "flow/front/TitleBlades.h"
#include "flow/front/TitleDoors.h"
#include "flow/front/TitleLogo.h"
#include "flow/save/PlayerChoice.h"
#include "ui/DialogYesNo.h"
#include "ui/Label.h"
#include "ui/WidgetScreen.h"

class TMenu;
class TOptionsScreen;
class TResources;

class TTitleScreen : public TWidgetScreen {
  public:
    explicit TTitleScreen(const TResources& resources) : Resources(resources), Choice(resources) {
        name = "title";
    }

    const TResources& Resources;

    // Where the screen leads; the owner of every screen fills them in.
    TScreen* MapScreen = nullptr; // the doors open onto it
    TOptionsScreen* OptionsScreen = nullptr;
    TScreen* LoadingScreen = nullptr; // which loaded the title already
    TScreen* Editor = nullptr;        // the designer build's level editor: its button and Ctrl+E
    // Screens after which the title is loaded afresh and its tune restarted; the
    // loading screen among them, which had the title loaded already.
    std::vector<TScreen*> ComingBackFrom;

    std::string CurrentName; // the player's name while the player manager is open
    bool Exited = false;     // true once the opened doors have started the fade
    TPlayerChoice Choice;    // the new-player prompt or the player manager, when open
    std::unique_ptr<TLabel> Reserved, Welcome;
    TGameImagePtr PlayDownBackground;
    TTitleDoors Doors;
    TTitleBlades Blades;
    TTitleLogo Logo;
    std::unique_ptr<TDialogYesNo> ExitDialog;
    TMenu* Menu = nullptr;

    // Loads the screen; with `loadingDone` (from the resource loading) it also brings in
    // the last player or opens the new-player prompt.
    // Starts decoding the title's pictures on the loading's workers, for SpecialLoad.
    void DecodePicturesAhead() const;
    void SpecialLoad(bool loadingDone, bool music);
    // Makes the pictures that SpecialLoad loaded ready to draw (their textures).
    void PrecachePictures() const;
    void PreStart() override;
    void SpecialStart(bool music);
    void PostFadeIn() override;
    int Logic() override;
    void Draw() override;
    void Kill() override;

    // One tick with the given input (Logic captures it from the framework).
    void Manage(TInputSnapshot& input) override;

    void BoingLogo();
    void Close();
    void DrawWelcome();
    void PromptForName();
    void SetupPrompt();
    void SetupWelcome();
    void ShowPlayerManager();
    // The player manager has closed: the greeting of the player now chosen, and the test
    // log's "Player Changed" when that is another player than before.
    void PlayerManagerClosed();
    void StartClose();

  private:
    // The players in the profiles' folder and the last one to play on ("" for none).
    struct TPlayersHere {
        std::vector<std::string> Players;
        std::string Last;
        // Nobody to play on: the new player's prompt opens.
        bool FirstStart() const { return Last.empty() && Players.empty(); }
    };
    static TPlayersHere PlayersHere();
    // The screen that was current as the title became the destination.
    bool ComingBack() const;
    // Leaves for the calendar once the doors stand open.
    void LeaveThroughTheDoors();
};
