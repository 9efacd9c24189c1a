#include "flow/save/PlayerChoice.h"

#include "app/DevSeams.h"
#include "flow/save/GameDialogs.h"
#include "flow/save/ProfileHooks.h"

void TPlayerChoice::PromptForName() {
    Kill();
    NamePrompt = CreateEnterNameDialog(Resources, false);
    // Nobody asked for it: Esc leaves it (the title then asks again before the doors open).
    if (NamePrompt->TextInput) NamePrompt->TextInput->AllowEscToAbort = true;
    PromptReported = false;
}

void TPlayerChoice::ShowPlayerManager() {
    Kill();
    Manager = CreatePlayerManager(Resources);
    // For scripts: who is offered.
    std::string names;
    for (const std::string& name : Manager->ListBox ? Manager->ListBox->Strings : std::vector<std::string>{})
        names += (names.empty() ? "" : ", ") + name;
    DevSeams().Line("player manager " + names);
}

void TPlayerChoice::WaitUnseen() {
    if (NamePrompt) NamePrompt->WaitUnseen();
    if (Manager) Manager->WaitUnseen();
}

void TPlayerChoice::StartDialog() {
    if (NamePrompt) NamePrompt->Start();
    if (Manager) Manager->Start();
}

bool TPlayerChoice::Manage(TInputSnapshot& input) {
    if (NamePrompt) {
        const int result = NamePrompt->Manage(input);
        // For scripts: the prompt has slid in and takes keys from the next tick on.
        if (result == 0 && !PromptReported && NamePrompt->Transitioning == 0 && !NamePrompt->Disabled) {
            DevSeams().Line("name prompt");
            PromptReported = true;
        }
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
