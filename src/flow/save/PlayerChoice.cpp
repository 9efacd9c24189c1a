#include "flow/save/PlayerChoice.h"

#include "flow/save/GameDialogs.h"
#include "flow/save/ProfileHooks.h"

void TPlayerChoice::PromptForName() {
    Kill();
    NamePrompt = CreateEnterNameDialog(false);
}

void TPlayerChoice::ShowPlayerManager() {
    Kill();
    Manager = CreatePlayerManager();
}

void TPlayerChoice::WaitUnseen() {
    if (NamePrompt) NamePrompt->WaitUnseen();
}

void TPlayerChoice::StartDialog() {
    if (NamePrompt) NamePrompt->Start();
}

bool TPlayerChoice::Manage(TInputSnapshot& input) {
    if (NamePrompt) {
        const int result = NamePrompt->Manage(input);
        if (result == 0) return false;
        const std::string name = NamePrompt->TextInput ? NamePrompt->TextInput->Text : std::string();
        NamePrompt->Kill();
        NamePrompt.reset();
        // The mode was chosen in the dialog that followed the name.
        if (result == 1 && !name.empty()) CreateProfile(name);
        return true;
    }
    if (Manager) {
        if (Manager->Manage(input) == 0) return false;
        Manager->Kill();
        Manager.reset();
        return true;
    }
    return false;
}

void TPlayerChoice::Draw() {
    if (NamePrompt) NamePrompt->Draw();
    if (Manager) Manager->Draw();
}

void TPlayerChoice::Kill() {
    if (NamePrompt) NamePrompt->Kill();
    NamePrompt.reset();
    if (Manager) Manager->Kill();
    Manager.reset();
}
