#pragma once
// The pause panel of a level: a picture with four buttons (resume, options, instructions,
// save and exit) that rises over the darkened level. Like the hint scroll it is never the
// current screen: the game screen runs it every tick and draws it every frame. While it is
// open the level stands still; slow motion and the mega pill's countdown are put aside as
// it opens and given back exactly as it closes.
#include <memory>

#include "app/GameImage.h"
#include "app/GameSound.h"
#include "play/LevelState.h"
#include "toolkit/Animation.h"
#include "ui/Menu.h"
#include "ui/WidgetScreen.h"

class TResources;

class TLevelSession;

class TInGameMenu : public TWidgetScreen {
  public:
    static constexpr int FADE_MS = 300;
    // The buttons stand this far below the middle of the screen, under the panel's title.
    static constexpr int MENU_DROP = 52;
    static constexpr int MENU_GAP = 16;
    // What a tick reports (the game screen hands it to TPowerupHand::TogglePointer).
    static constexpr int LOGIC_CLOSING = 0; // the closing fade runs, or has just ended
    static constexpr int LOGIC_IDLE = 1;    // nothing happened
    static constexpr int LOGIC_OPENED = 2;  // Esc has just opened the menu
    static constexpr int LOGIC_CLOSED = 3;  // the menu has just been told to close

    // `level` is the screen the menu pauses: its "Menu" button and the screen the pages
    // hand back to.
    TInGameMenu(ILevelState& level, const TResources& resources) : Level(level), Resources(resources) {
        name = "in-game menu";
    }

    bool Active = false;     // open, also while it fades out
    bool MouseState = false; // the pointer was on when the menu opened
    float MenuY = 0.0f;      // the buttons' top when the panel is in place
    TGameSoundPtr ActivateSound, DeactivateSound;
    TAnimationPtr FadeIn, FadeOut;
    TGameImagePtr Panel; // handle centred
    std::unique_ptr<TMenu> Menu;

    // What the menu put aside as it opened.
    float DeltaMultiplierStore = 1.0f;
    float MegaPillCounterStore = 0.0f;
    float TargetStore = 1.0f, SpeedStore = 0.0f;
    int DirectionStore = 0;

    // Once per level: the buttons, the panel, the sounds and the fades.
    void Load() override;
    void Kill() override;
    // One tick with input of its own; the game screen shares its tick's input (ManageTick).
    int Logic() override;
    int ManageTick(TInputSnapshot& input);
    void Draw() override;

    // 1 while no fade runs; the eased share of the way in while opening or closing.
    float GetRatio() const;
    // How far below its place the panel stands: below the screen when closed.
    float GetTopY() const;
    // Starts closing, from the point the opening has reached.
    void Hide();
    void RestoreSlowMotion();
    void SetMenuY();
    void Show(bool withSound);
    void StoreSlowMotion();
    // The level the menu pauses, whose slow motion, zoom, board and torch it holds and
    // gives back (null between levels: nothing to hold).
    void SetSession(TLevelSession* session) { Session = session; }

    bool Opening() const { return FadeIn && FadeIn->Active != 0; }
    bool Closing() const { return FadeOut && FadeOut->Active != 0; }

  private:
    ILevelState& Level;
    const TResources& Resources;
    TLevelSession* Session = nullptr;
    // The mega pill's zoom is on.
    bool Zoomed() const;
    // Leaves the paused level for a page that returns to it with the menu still open.
    void OpenPage(TScreen* page);
    void SaveAndExit();
    void PlaySound(const TGameSoundPtr& sound) const;
};
