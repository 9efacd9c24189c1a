#pragma once
// Who plays: asks a first player's name (then the play mode), and opens the player
// manager to choose, create or delete players. A screen owns one, starts it, hands it
// the tick's input while it is open and draws it over itself.
#include <memory>

#include "ui/DialogTextInput.h"
#include "ui/PlayerManager.h"

class TInputSnapshot;
class TResources;

class TPlayerChoice {
  public:
    // The dialogs are made with the resources, which outlive the choice.
    explicit TPlayerChoice(const TResources& resources) : Resources(resources) {}

    // The name dialog of a first start, without "Cancel": Esc leaves it without a player.
    void PromptForName();
    void ShowPlayerManager();
    bool Open() const { return NamePrompt != nullptr || Manager != nullptr; }
    bool NamePromptOpen() const { return NamePrompt != nullptr; }
    // The open dialog waits unseen: made while its screen is not shown, it leaves the keys
    // to whatever shows until StartDialog.
    void WaitUnseen();
    // The open dialog slides in again: it was made while its screen was not shown yet.
    void StartDialog();
    // One tick of the open dialog; true in the tick it ends.
    bool Manage(TInputSnapshot& input);
    void Draw();
    // Drops an open dialog, giving the keys back.
    void Kill();

  private:
    const TResources& Resources;
    std::unique_ptr<TDialogTextInput> NamePrompt;
    std::unique_ptr<TPlayerManager> Manager;
    bool PromptReported = false;
};
