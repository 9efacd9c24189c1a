#pragma once
// A dialog that asks for a line of text (a player's name, say): a caption, an entry
// box and "OK", optionally "Cancel". On OK the entry may be refused by an error check
// with a message dialog, after which the entry starts again; an accepted entry may
// open a screen or another dialog inside this one before the dialog closes.
#include <functional>
#include <memory>
#include <string>

#include "app/Screen.h"
#include "ui/Dialog.h"
#include "ui/DialogOK.h"
#include "ui/TextInput.h"

class TDialogTextInput : public TDialog {
  public:
    using TDialog::TDialog;
    std::unique_ptr<TLabel> Text; // font, colours and place of the entry line
    int CharWidth = 0;            // kept for owners
    int Gap = 30;
    TColorPtr BoxColor;
    int DrawBox = 1;
    int BoxBorderH = 10, BoxBorderV = 5;
    int TextBorder = 10;
    std::unique_ptr<TTextInput> TextInput;
    int TextYOffset = 0;
    int AllowNull = 0; // 1: an empty entry is accepted
    // The entry loses its blanks at both ends before it is checked and taken (a name).
    bool TrimBlanks = false;
    // -1 refuses the entry; the message goes to ErrorDialogFunc.
    std::function<int(const std::string& text, std::string& message)> ErrorCheckFunc;
    std::function<std::unique_ptr<TDialogOK>(const std::string& message)> ErrorDialogFunc;
    std::unique_ptr<TDialogOK> DialogOK; // the error dialog while shown
    // The message for a typed character the entry refused (see TTextInput::Refused), shown
    // through ErrorDialogFunc; null: refused characters are not mentioned.
    std::function<std::string(const std::string& refused)> RefusedMessageFunc;
    int TextOX = 0, TextOY = 0; // both 0: placed automatically
    // Called when OK is accepted: positive closes the dialog; otherwise it stays open (the
    // callback may have set OKClickedScreen or OKClickedDialog).
    std::function<int(TDialogTextInput&)> OKClickedFunc;
    std::unique_ptr<TScreen> OKClickedScreen;
    std::unique_ptr<TDialog> OKClickedDialog;
    bool DrawDisabled = false; // only the inner screen or dialog is drawn
    bool UppercaseFirstChar = true;
    bool DimWhenShowingDialogs = false;

    static std::unique_ptr<TDialogTextInput> Create(const TResources& resources, const std::string& caption,
                                                    const std::string& text, int maxLength,
                                                    TGameImagePtr background, int w, int x, int y,
                                                    int maxPixelWidth);
    void Start() override;
    void CalcSize() override;
    void SetLabelsXY() override;
    void MenuPosition() override;
    int Manage(TInputSnapshot& input) override;
    bool Draw() override;
    void Finalise() override;
    void Kill() override;

    void SetupText(std::shared_ptr<TImageFont> imageFont, TColorPtr color, TShadowPtr shadow, int fixedWidth,
                   std::shared_ptr<TBitmapFont> bitmapFont);
    void MenuCreate(int withCancel, int buttonGap);
    int ProcessOKClickedFunc();
    // True when the entry may be taken: its first letter upper-cased, the error check
    // passed and, without AllowNull, not blank.
    bool OKClickTest();
    int OKClick(TInputSnapshot& input);
    int CancelClick(TInputSnapshot& input);
    void ClickSound();

  private:
    // The message dialog over the entry (or, without one, the entry started again).
    void ShowError(const std::string& message);
    // What the entry field takes from the menu: Esc aborts only with a "Cancel" button,
    // and Space, typed into the entry, does not press "OK".
    void TieEntryToMenu();
    int FixedWidthFont = 0;
};
