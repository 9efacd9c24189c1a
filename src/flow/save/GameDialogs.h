#pragma once
// The game's dialogs in one look: their pictures, a large white header, black body text,
// buttons captioned from the text table in one style, the slide sounds and transitions;
// the play mode a new player chooses in them; and how a screen's OK button is pressed.
#include <memory>
#include <string>

#include "flow/campaign/CongratsDialog.h"
#include "ui/DialogButtonStyle.h"
#include "ui/DialogOK.h"
#include "ui/DialogTextInput.h"
#include "ui/DialogYesNo.h"
#include "ui/PlayerManager.h"

class TButton;
class TMenu;
class TInputSnapshot;
class TResources;

// The play mode chosen for a new player: 1 timed, 0 relaxed. A new game's save data
// copies it.
extern int PlayMode;
void ChooseTimedMode();
void ChooseRelaxedMode();

// After the menu's tick (the button is ui's `AddMenuOKButton`): whether the player leaves a screen whose only
// way out is its OK button, where Esc or a click anywhere press it too (the click shows on the button).
bool OKButtonPressed(TMenu& menu, TInputSnapshot& input);
// One tick of such a screen's menu: true when the player leaves by it. While the screen
// is already leaving the menu only settles.
bool OKMenuLeaves(TMenu& menu, TInputSnapshot& input, bool leaving);

std::unique_ptr<TDialogYesNo> CreateChooseModeDialog(const TResources& resources, const std::string& header,
                                                     const std::string& text);
// The dialog that unlocks the next disease; CreateExtra then names it.
std::unique_ptr<TCongratsDialog> CreateUnlockedDialog(const TResources& resources, const std::string& header,
                                                      const std::string& text);
// The name the unlock dialog shows after `disease` is cured: the next disease's, or the
// empty text after the last one (there is nothing to unlock then).
std::string UnlockedDiseaseName(int disease);
// The final dialog of the game.
std::unique_ptr<TCongratsDialog> CreateGameEndDialog(const TResources& resources, const std::string& header,
                                                     const std::string& text);
std::unique_ptr<TDialogOK> CreateSimpleOKDialog(const TResources& resources, const std::string& text,
                                                bool errorSound);
std::unique_ptr<TDialogOK> CreateErrorDialog(const TResources& resources, const std::string& text);
std::unique_ptr<TDialogYesNo> CreateConfirmDialog(const TResources& resources, const std::string& text);
// After a name is entered, the choice of mode follows inside the name dialog.
int ShowChooseModeDialog(TDialogTextInput& dialog);
std::unique_ptr<TDialogTextInput> CreateEnterNameDialog(const TResources& resources, bool withCancel);
// Queues the pictures of the name dialog without its cancel button, in the order
// CreateEnterNameDialog loads them, for decoding ahead on the loading's workers.
void DecodeEnterNameDialogAhead();
std::unique_ptr<TPlayerManager> CreatePlayerManager(const TResources& resources);
