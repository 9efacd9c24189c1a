#pragma once
// The game's dialogs in one look: their pictures, a large white header, black body text,
// buttons captioned from the text table in one style, the slide sounds and transitions;
// the play mode a new player chooses in them; and the standard OK button of a screen.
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

// The play mode chosen for a new player: 1 timed, 0 relaxed. A new game's save data
// copies it.
extern int PlayMode;
void ChooseTimedMode();
void ChooseRelaxedMode();

// The "OK" button at the bottom centre of a screen; an empty caption is the text table's.
TButton* AddMenuOKButton(TMenu& menu, const std::string& caption);
// After the menu's tick: whether the player leaves a screen whose only way out is its OK
// button, where Esc or a click anywhere press it too (the click shows on the button).
bool OKButtonPressed(TMenu& menu, TInputSnapshot& input);
// One tick of such a screen's menu: true when the player leaves by it. While the screen
// is already leaving the menu only settles.
bool OKMenuLeaves(TMenu& menu, TInputSnapshot& input, bool leaving);

std::unique_ptr<TDialogYesNo> CreateChooseModeDialog(const std::string& header, const std::string& text);
// The dialog that unlocks the next disease; CreateExtra then names it.
std::unique_ptr<TCongratsDialog> CreateUnlockedDialog(const std::string& header, const std::string& text);
// The name the unlock dialog shows after `disease` is cured: the next disease's, or the
// empty text after the last one (there is nothing to unlock then).
std::string UnlockedDiseaseName(int disease);
// The final dialog of the game.
std::unique_ptr<TCongratsDialog> CreateGameEndDialog(const std::string& header, const std::string& text);
std::unique_ptr<TDialogOK> CreateSimpleOKDialog(const std::string& text, bool errorSound);
std::unique_ptr<TDialogOK> CreateErrorDialog(const std::string& text);
std::unique_ptr<TDialogYesNo> CreateConfirmDialog(const std::string& text);
// After a name is entered, the choice of mode follows inside the name dialog.
int ShowChooseModeDialog(TDialogTextInput& dialog);
std::unique_ptr<TDialogTextInput> CreateEnterNameDialog(bool withCancel);
std::unique_ptr<TPlayerManager> CreatePlayerManager();
