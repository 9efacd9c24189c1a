#pragma once
// The player manager: a dialog that lists the players found in the profiles folder and
// lets the player choose one, create a new one (through a name dialog) or delete one
// (after a question). The game's dialog builder styles it and fills its callbacks.
#include <functional>
#include <memory>
#include <string>

#include "ui/Dialog.h"
#include "ui/DialogOK.h"
#include "ui/DialogTextInput.h"
#include "ui/DialogYesNo.h"
#include "ui/ListBox.h"

class TPlayerManager : public TDialog {
  public:
    using TDialog::TDialog;
    int Limit = 10; // most players (and lines shown); 0 no limit
    int ButtonGap = 10;
    int BoxBorderH = 20, BoxBorderV = 20;
    int BoxXTweak = 0;
    int BoxY = 0; // 0: the list centred between the caption and the buttons
    bool DimWhenActive = false;
    int DimWhenShowingDialogs = 0;
    bool DimWhenShowingEnterNamePrompt = false;
    bool UpperFirstChar = true;
    std::string ExtraBannedChars;
    TGameImagePtr FrontFrame;
    int FrontFrameX = 0, FrontFrameY = 0;
    TGameImagePtr HeaderImage;
    int HeaderX = 0, HeaderY = 0;
    std::unique_ptr<TListBox> ListBox;
    int LineHeightAddition = 0;
    std::function<std::unique_ptr<TDialogOK>(const std::string& message)> ErrorDialogFunc;
    std::unique_ptr<TDialogOK> DialogOK;
    std::function<std::unique_ptr<TDialogYesNo>(const std::string& message)> DialogYesNoFunc;
    std::unique_ptr<TDialogYesNo> DialogYesNo;
    std::function<std::unique_ptr<TDialogTextInput>(int withCancel)> EnterNamePromptFunc;
    std::unique_ptr<TDialogTextInput> EnterName;
    // Creates the named player and makes it current.
    std::function<void(const std::string& name)> CreateProfileFunc;
    int DrawDisabled = 0;
    bool AutoAcceptAfterCreate = true;
    std::function<void(const std::string& name)> DeleteProfileUserFunction;
    std::string MessageCannotCreate = "You cannot create any more players!";
    std::string MessageCannotDelete = "The list must contain at least one player!";
    std::string MessageConfirmDelete = "Are you sure you want to delete this player?";

    // Sized by its background and placed by CalcAll, as every dialog is unless moved.
    static std::unique_ptr<TPlayerManager> Create(const TResources& resources, const std::string& caption,
                                                  TGameImagePtr background, int limit,
                                                  const std::string& buttonImage);
    void Start() override;
    void CalcSize() override;
    void MenuPosition() override;
    // 1 once a player is chosen, -1 when cancelled; 0 meanwhile.
    int Manage(TInputSnapshot& input) override;
    bool Draw() override;
    void Kill() override;

    void BoxSize();
    void MenuCreate(int gap, const std::string& buttonImage);
    // The players in the profiles folder, in the folder's order.
    void FillList();
    void HighlightCurrentPlayer();
    void DeleteProfile();
    void DeleteProfileCheck();
    bool OKClick();
    void CancelClick();
    void ClickSound();

  private:
    // The menu managed once without sounds, and its clicks forgotten, after an inner dialog.
    void SettleMenu();
    // An inner dialog's tick; its result once it ends (it is then killed and dropped).
    template <class D> int ManageInner(std::unique_ptr<D>& dialog, TInputSnapshot& input);
    void ShowMessage(const std::string& message);
    // False when the player's file could not be used nor moved aside.
    bool MakeCurrent(const std::string& name);
};
