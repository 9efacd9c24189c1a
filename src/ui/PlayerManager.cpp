/*
 * Lets the player choose, create and delete player profiles. Manage serves one layer at a time: an
 * open message, question or name prompt gets the input, and the list and menu wait under it.
 * FillList reads the names from the player files, and ListBox->Index is the choice that OKClick
 * and DeleteProfile act on. A choice goes through MakeCurrent, which sets the profile and the
 * settings, before the dialog closes.
 */
#include "ui/PlayerManager.h"

#include "app/ErrorReport.h"
#include "app/Game.h"
#include "app/Utility.h"
#include "platform/Files.h"
#include "toolkit/Profile.h"
#include "ui/InputSnapshot.h"

namespace {
constexpr int EscapeKey = 27, DeleteKey = 46;
} // namespace

std::unique_ptr<TPlayerManager> TPlayerManager::Create(const TResources& resources,
                                                       const std::string& caption, TGameImagePtr background,
                                                       int limit, const std::string& buttonImage) {
    auto m = std::make_unique<TPlayerManager>(resources);
    m->Init(caption, std::move(background), 0, 0, 0, 0);
    // The list is made without a size; Start gives it one through BoxSize.
    m->ListBox = TListBox::Create(0, 5, 0, 1, 500);
    m->MenuCreate(m->ButtonGap, buttonImage);
    // One limit serves twice: as the most lines shown and, in Manage, as the most players that may
    // exist.
    m->Limit = limit;
    m->ListBox->Limit = limit;
    m->FillList();
    // Needs the filled list, because it selects by position.
    m->HighlightCurrentPlayer();
    m->x = 0;
    m->y = 0;
    return m;
}

void TPlayerManager::Start() {
    TDialog::Start();
    // Reads the dialog's position and size, so it follows the base Start.
    BoxSize();
}

void TPlayerManager::CalcSize() {
    TDialog::CalcSize();
}

void TPlayerManager::MenuPosition() {
    dialogs::PlaceMenu(*this);
    if (Menu) {
        // A pass with no input and no sound lets the buttons take their state at the new place.
        TInputSnapshot still = TInputSnapshot::Still();
        Menu->ManageNoSound(still, 0.0f, 0.0f);
    }
}

void TPlayerManager::MenuCreate(int gap, const std::string& buttonImage) {
    Menu = dialogs::NewMenu();
    // With a shared picture the buttons differ only by name; with none given, each takes the
    // picture called after it.
    for (const char* name : {"OK", "Create", "Delete", "Cancel"})
        Menu->AddQuick(buttonImage.empty() ? name : buttonImage, name);
    Menu->MakeRow(gap);
    Menu->FindButton("OK")->OKButton = 1;
    // MakeRow has centred the row on the screen, so it must be placed in the dialog afterwards.
    MenuPosition();
}

void TPlayerManager::BoxSize() {
    if (!ListBox) return;
    const float captionH = Caption ? Caption->CalcHeight() : 0.0f;
    const float menuH = Menu ? float(Menu->h) : 0.0f;
    // The list gets what caption, menu and borders leave. With h 400, Border 20, a caption of 30,
    // a menu of 50 and BoxBorderV 10, that is 400 - 40 - 30 - 50 - 20 = 260. The Y given here is
    // replaced below.
    ListBox->SetCoords(float(x + BoxBorderH), float(y + Border) + captionH + float(BoxBorderV),
                       float(w - 2 * BoxBorderH),
                       float(h - 2 * Border) - captionH - menuH - float(2 * BoxBorderV));
    ListBox->CalcLineHeight();
    ListBox->LineHeight += LineHeightAddition;
    ListBox->Box.X += float(BoxXTweak);
    if (BoxY != 0) {
        ListBox->Box.Y = float(BoxY);
    } else {
        // Without a fixed BoxY the list is centred between caption and menu: a caption ending at
        // 130, a menu starting at 430 and a list 200 high give 130 + 100 / 2 = 180.
        const float captionBottom = Caption ? Caption->Y + captionH : float(y);
        const float menuTop = Menu ? Menu->y : float(y + h);
        ListBox->Box.Y = captionBottom + float(int(menuTop - captionBottom) - int(ListBox->Box.H)) / 2.0f;
    }
}

void TPlayerManager::FillList() {
    if (!ListBox) return;
    // Only names that could have been written as a player's file are offered, each once.
    ListBox->Strings = ListPlayers(CurrentProfile() ? CurrentProfile()->Name : Game.ProfileName);
    // This only keeps the index in range. The same position may now hold another name, so callers
    // select again afterwards.
    if (ListBox->Index >= ListBox->Count()) ListBox->ClearIndex();
}

void TPlayerManager::HighlightCurrentPlayer() {
    if (!ListBox) return;
    ListBox->ClearIndex();
    if (!CurrentProfile()) {
        // Nobody plays yet (the settings named no one the folder holds): the player saved
        // last is the one offered.
        std::int64_t latest = 0;
        // Starting from 0 with a strict comparison, a file without a positive time is passed over,
        // and of two equal times the first listed stays selected.
        for (int i = 0; i < ListBox->Count(); ++i)
            if (const std::int64_t t =
                    plat::modifiedTime(Game.ProfilePath + ListBox->Strings[std::size_t(i)] + ".dat");
                t > latest) {
                latest = t;
                ListBox->SetIndex(i);
            }
        return;
    }
    for (int i = 0; i < ListBox->Count(); ++i)
        if (ListBox->Strings[std::size_t(i)] == CurrentProfile()->Name) ListBox->SetIndex(i);
}

// Used when an inner dialog has closed. The states are cleared last, since the pass in
// MenuPosition may set them again.
void TPlayerManager::SettleMenu() {
    MenuPosition();
    if (Menu) Menu->ClearStates();
}

// Gives 0 while the inner dialog stays open, otherwise its answer, with the dialog already
// destroyed. The caller can therefore open another one in the same slot.
template <class D> int TPlayerManager::ManageInner(std::unique_ptr<D>& dialog, TInputSnapshot& input) {
    const int result = dialog->Manage(input);
    if (result == 0) {
        if (Menu) Menu->ManageInactive();
        return 0;
    }
    dialog->Kill();
    dialog.reset();
    SettleMenu();
    return result;
}

void TPlayerManager::ShowMessage(const std::string& message) {
    if (!ErrorDialogFunc) {
        ShowMessageBox(message, 400, 100);
        return;
    }
    DialogOK = ErrorDialogFunc(message);
    // Esc handling is left to this manager, which is still open when the message closes.
    if (DialogOK) DialogOK->ReenableEscapeKey = false;
}

// Gives 0 to carry on, 1 when a player was accepted and -1 on cancel. The branches for inner
// dialogs return before the list is reached, so one key or click does not act on both.
int TPlayerManager::Manage(TInputSnapshot& input) {
    if (DialogOK) {
        ManageInner(DialogOK, input);
        return 0;
    }
    if (DialogYesNo) {
        if (ManageInner(DialogYesNo, input) == 1) DeleteProfile();
        return 0;
    }
    if (EnterName) {
        const int result = EnterName->Manage(input);
        if (result == 0) {
            if (Menu) Menu->ManageInactive();
            return 0;
        }
        // Copied out before the prompt and its text field are destroyed.
        std::string name = EnterName->TextInput ? EnterName->TextInput->Text : std::string();
        EnterName->Kill();
        EnterName.reset();
        SettleMenu();
        if (result != 1) return 0;
        // Touches just the letters a to z: "anna" becomes "Anna", a digit stays.
        if (UpperFirstChar && !name.empty() && name[0] >= 'a' && name[0] <= 'z')
            name[0] = char(name[0] - 'a' + 'A');
        if (CreateProfileFunc) CreateProfileFunc(name);
        FillList();
        // Selects by the current profile, so the new player is the one accepted below if
        // CreateProfileFunc has made it current.
        HighlightCurrentPlayer();
        return AutoAcceptAfterCreate ? OKClick() : 0;
    }

    if (TDialog::Manage(input) == 0) return 0;
    if (Transitioning != 0) return 0;
    if (ListBox) {
        ListBox->Manage(input);
        if (ListBox->GetDoubleClicked() >= 0) {
            // No button was pressed, so the sound is played by hand; the same goes for Esc below.
            ClickSound();
            return OKClick();
        }
    }
    if (Menu && Menu->Clicked("OK") == 1) return OKClick();
    if (input.KeyHit(EscapeKey)) {
        ClickSound();
        CancelClick();
        return -1;
    }
    if (Menu && Menu->Clicked("Cancel") == 1) {
        CancelClick();
        return -1;
    }
    if (Menu && Menu->Clicked("Create") == 1) {
        // A Limit of 0 sets no bound.
        if (Limit > 0 && ListBox && ListBox->Count() >= Limit) {
            ShowMessage(MessageCannotCreate);
            return 0;
        }
        if (EnterNamePromptFunc) EnterName = EnterNamePromptFunc(1);
        if (EnterName) {
            if (EnterName->TextInput) {
                // The name becomes part of a file name, name + ".dat", so unsuitable characters
                // are kept out while typing.
                EnterName->TextInput->MakeCharsFileNameSafe();
                EnterName->TextInput->BannedChars += ExtraBannedChars;
            }
            EnterName->ReenableEscapeKey = false;
            EnterName->MenuPosition();
            EnterName->Start();
        }
        return 0;
    }
    // This opens the question at most; the deletion waits for the answer in a later Manage.
    if ((Menu && Menu->Clicked("Delete") == 1) || input.KeyHit(DeleteKey)) DeleteProfileCheck();
    return 0;
}

void TPlayerManager::DeleteProfileCheck() {
    if (!ListBox || ListBox->Index < 0) return;
    // The last player cannot be deleted, so the list does not become empty this way.
    if (ListBox->Count() == 1) {
        ShowMessage(MessageCannotDelete);
        return;
    }
    if (!DialogYesNoFunc) return;
    DialogYesNo = DialogYesNoFunc(MessageConfirmDelete);
    if (DialogYesNo) DialogYesNo->ReenableEscapeKey = false;
}

void TPlayerManager::DeleteProfile() {
    if (!ListBox || ListBox->Index < 0 || ListBox->Index >= ListBox->Count()) return;
    // Kept because ClearIndex wipes the selection before the new one is chosen.
    const int position = ListBox->Index;
    const std::string name = ListBox->Strings[std::size_t(position)];
    // Runs while the player's file still exists, so it can still read it.
    if (DeleteProfileUserFunction) DeleteProfileUserFunction(name);
    if (IsValidPlayerName(name)) plat::deleteFile(Game.ProfilePath + name + ".dat");
    // The current player goes only with their own file: names that differ in letter case
    // are two files here.
    if (CurrentProfile() && CurrentProfile()->Name == name) {
        // The current player is gone at once: no later save (closing the window before OK
        // or Cancel, a hint shown) may write the file again, nor the settings greet them.
        CurrentProfile()->Forget();
        Game.ProfileName.clear();
        Game.Settings.IniUpdate(true);
    }
    ListBox->ClearIndex();
    FillList();
    // The selection stays at its place or moves to the new last line: deleting index 2 of three
    // gives min(2, 1) = 1, deleting index 0 selects the name that moved up.
    if (ListBox->Count() > 0) ListBox->SetIndex(std::min(position, ListBox->Count() - 1));
}

// Loads the player into the existing profile or, when there is none, has CreateProfileFunc make
// one. Just a negative result from Load gives false.
bool TPlayerManager::MakeCurrent(const std::string& name) {
    Game.ProfileName = name;
    bool usable = true;
    if (CurrentProfile()) {
        CurrentProfile()->Name = name;
        usable = CurrentProfile()->Load() >= 0;
    } else if (CreateProfileFunc && !name.empty()) {
        CreateProfileFunc(name);
    }
    Game.Settings.IniUpdate(true);
    return usable;
}

// Manage returns this as its own result, so false becomes 0 and keeps the dialog open.
bool TPlayerManager::OKClick() {
    if (!ListBox || ListBox->Index < 0 || ListBox->Index >= ListBox->Count()) return false;
    // A player whose file stands in the way (reported by the load) cannot be played: the
    // manager stays open for another choice.
    if (!MakeCurrent(ListBox->Strings[std::size_t(ListBox->Index)])) return false;
    Close(1);
    return true;
}

void TPlayerManager::CancelClick() {
    // With nobody listed there is no one to take over: the manager just closes. Offered
    // with nobody playing yet, it is left with the player it offered.
    if (!CurrentProfile() && ListBox && ListBox->Count() > 0) {
        // With nothing selected, the first player listed is taken.
        MakeCurrent(ListBox->Strings[std::size_t(ListBox->Index >= 0 ? ListBox->Index : 0)]);
    } else if (CurrentProfile() && ListBox && ListBox->Count() > 0) {
        bool listed = false;
        for (const std::string& s : ListBox->Strings)
            listed = listed || s == CurrentProfile()->Name;
        // The current player was deleted: the first one listed takes over.
        if (!listed) {
            MakeCurrent(ListBox->Strings.front());
        }
    }
    Close(1);
}

// Borrows the OK button's sound for actions that press no button.
void TPlayerManager::ClickSound() {
    if (TButton* ok = Menu ? Menu->FindButton("OK") : nullptr) ok->PlayClick();
}

bool TPlayerManager::Draw() {
    if (DrawDisabled == 0) {
        if (Active == 1 && DimWhenActive) DimScreen(0.5f);
        if (Active == 1) {
            const int show = MenuShow;
            // The base class would draw the menu too early; it is held back here and drawn last,
            // over the list, frame and header.
            MenuShow = false;
            TDialog::Draw();
            MenuShow = show;
            if (ListBox) ListBox->Draw();
            if (FrontFrame) FrontFrame->Draw(float(FrontFrameX), float(FrontFrameY));
            if (HeaderImage) HeaderImage->Draw(float(HeaderX), float(HeaderY));
            if (Menu) Menu->Draw(0.0f, 0.0f);
        }
        // Drawn after the manager and before the inner dialogs, so it darkens what lies under
        // them. The name prompt dims with either flag, the other two with DimWhenShowingDialogs
        // alone.
        if ((DimWhenShowingDialogs == 1 || DimWhenShowingEnterNamePrompt) && EnterName &&
            EnterName->Active == 1)
            DimScreen(0.5f);
        if (DimWhenShowingDialogs == 1 &&
            ((DialogOK && DialogOK->Active == 1) || (DialogYesNo && DialogYesNo->Active == 1)))
            DimScreen(0.5f);
    }
    // Outside the DrawDisabled test, so inner dialogs show even while the manager itself is
    // hidden.
    if (EnterName) EnterName->Draw();
    if (DialogOK) DialogOK->Draw();
    if (DialogYesNo) DialogYesNo->Draw();
    return true;
}

void TPlayerManager::Kill() {
    TDialog::Kill();
    if (ListBox) ListBox->Kill();
    ListBox.reset();
    FrontFrame.reset();
    HeaderImage.reset();
    if (DialogOK) DialogOK->Kill();
    DialogOK.reset();
    if (DialogYesNo) DialogYesNo->Kill();
    DialogYesNo.reset();
    if (EnterName) EnterName->Kill();
    EnterName.reset();
}
