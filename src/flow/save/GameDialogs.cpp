#include "flow/save/GameDialogs.h"

#include "app/ErrorReport.h"
#include "app/Game.h"
#include "app/Input.h"
#include "app/Resources.h"
#include "app/Utility.h"
#include "board/Disease.h"
#include "flow/save/ProfileHooks.h"
#include "ui/Button.h"
#include "ui/InputSnapshot.h"
#include "ui/Menu.h"

int PlayMode = 1;

void ChooseTimedMode() {
    PlayMode = 1;
}

void ChooseRelaxedMode() {
    PlayMode = 0;
}

namespace {

// The most pixels of a typed player name.
constexpr int kNameFieldWidth = 280;
// The player list card's rows, ruled 35 pixels apart.
constexpr int kCardRowHeight = 35;

std::string text(const TResources& resources, const std::string& key) {
    return resources.Text(key, std::string());
}

TGameImagePtr picture(const std::string& name) {
    return TGameImage::Create(Game.ImagePath + name, plat::IMG_DEFAULT_FLAGS, 0);
}

TGameSoundPtr sound(const TResources& resources, const std::string& key) {
    return resources.SoundBank ? resources.SoundBank->Find(key) : nullptr;
}

// Fixed glow, the pressed picture and the caption of every dialog button. The pressed
// picture is that of the button's own family ("<family>_down"), in the button's colour.
void dressButton(const TDialog& d, TButton* button, const std::string& captionKey,
                 const std::string& family) {
    if (!button) return;
    button->SetFixedGlowOnMO(0.3f, 0.008f, 0);
    button->LoadMouseClick(family + "_down", 350);
    StyleDialogButton(d.Resources, *button, text(d.Resources, captionKey));
}

// The error and confirm dialogs' header picture stands this far below the top of the
// picture, inside its frame, and the body keeps this much room to the header and buttons.
constexpr int kHeaderTop = 22, kHeaderGap = 10;

// What every builder gives its dialog: the slide sounds, the transitions over a dimmed
// screen, no highlight and no menu shadow; the logic timer starts afresh after building.
void finish(TDialog& d, const std::string& slideIn, int slide) {
    d.SlideInSound = slideIn.empty() ? nullptr : sound(d.Resources, slideIn);
    d.SlideOutSound = sound(d.Resources, "Slide");
    d.SetTransitions(200, 200, 0.5f, 0, slide, 1);
    d.DrawHighlight = false;
    if (d.Menu) d.Menu->SetShadow(0, 0.0f, 0.0f, 0.0f);
}

void body(TDialog& d, int wrap) {
    d.SetupCaption(nullptr, TColor::Create(0, 0, 0, 1.0f), nullptr, d.Resources.FontAbadiSmallPlain);
    if (d.Caption) d.Caption->SetLineGap(24);
    d.CaptionCentreVert = true;
    d.SetWordWrap(wrap);
}

void bodyAt(TDialog& d, int cx, int cy) {
    d.CalcAll();
    d.CaptionOX = cx;
    d.CaptionOY = cy - int((d.Caption ? d.Caption->CalcHeight() : 0.0f) / 2.0f);
}

void header(TDialog& d, const std::string& title, int y) {
    d.SetupTextHeader(title, nullptr, TColor::Create(255, 255, 255, 1.0f), nullptr, d.Resources.FontLoungy60,
                      float(ScreenWidth) / 2.0f, float(y));
}

void startDialog(TDialog& d) {
    d.CalcAll();
    d.MenuPosition();
    d.Start();
    Game.FixedRateLogic.Init();
}

std::unique_ptr<TDialogOK> simpleDialog(const TResources& resources, const std::string& body_,
                                        const std::string& slideIn, const std::string& headerPicture) {
    auto d = TDialogOK::Create(resources, body_, picture("Dialogs/Simple.png"), 0, 0, 0);
    body(*d, 320);
    d->Border = 40;
    dressButton(*d, d->Menu ? d->Menu->FindButton("OK") : nullptr, "Button OK", "OK");
    if (!headerPicture.empty()) {
        d->HeaderLoad(headerPicture, 0.0f, 0.0f);
        d->PlaceHeaderAndCaption(kHeaderTop, kHeaderGap);
    }
    finish(*d, slideIn, SLIDE_RANDOM);
    startDialog(*d);
    return d;
}

} // namespace

bool OKButtonPressed(TMenu& menu, TInputSnapshot& input) {
    constexpr int kEsc = 27;
    if (input.KeyHit(kEsc) || input.MouseHit()) {
        if (TButton* ok = menu.FindButton("ok")) ok->SimulateClick();
        return true;
    }
    return menu.Clicked("ok") == 1;
}

bool OKMenuLeaves(TMenu& menu, TInputSnapshot& input, bool leaving) {
    if (leaving) {
        menu.ManageInactive();
        return false;
    }
    menu.Manage(input);
    return OKButtonPressed(menu, input);
}

std::unique_ptr<TDialogYesNo> CreateChooseModeDialog(const TResources& resources, const std::string& title,
                                                     const std::string& body_) {
    auto d = TDialogYesNo::Create(resources, body_, picture("Dialogs/CongratsDialog.png"), 0, 0, 0, 0);
    header(*d, title, 146);
    body(*d, 290);
    d->Border = 33;
    d->Menu = dialogs::NewMenu();
    d->Menu->AddQuick("Yes", "Yes");
    d->Menu->AddQuick("No", "No");
    d->Menu->MakeColumn(5);
    d->Menu->FindButton("Yes")->OKButton = 1;
    dressButton(*d, d->Menu->FindButton("Yes"), "Button Timed", "Yes");
    dressButton(*d, d->Menu->FindButton("No"), "Button Relaxed", "No");
    d->YesFunc = [] { ChooseTimedMode(); };
    d->NoFunc = [] { ChooseRelaxedMode(); };
    bodyAt(*d, ScreenWidth / 2, 289);
    finish(*d, "Confirm", SLIDE_BOTTOM);
    d->CalcAll();
    d->MenuPosition();
    d->MenuOX = int(d->Menu->x);
    // The two buttons stand in a column at the bottom of the picture, inside its frame.
    d->MenuOY = int(d->Menu->y);
    startDialog(*d);
    return d;
}

namespace {

// The two congratulation cards: a header on the card's band and the body below it.
std::unique_ptr<TCongratsDialog> congratsDialog(const TResources& resources, const std::string& picture_,
                                                const std::string& title, const std::string& body_,
                                                int headerY, int wrap, int bodyY, int border,
                                                const std::string& slideIn) {
    auto d = TCongratsDialog::Create(resources, body_, picture(picture_), 0, 0, 0);
    header(*d, title, headerY);
    body(*d, wrap);
    d->Border = border;
    dressButton(*d, d->Menu ? d->Menu->FindButton("OK") : nullptr, "Button OK", "OK");
    bodyAt(*d, ScreenWidth / 2, bodyY);
    finish(*d, slideIn, SLIDE_RANDOM);
    startDialog(*d);
    return d;
}

} // namespace

std::unique_ptr<TCongratsDialog> CreateUnlockedDialog(const TResources& resources, const std::string& title,
                                                      const std::string& body_) {
    return congratsDialog(resources, "Dialogs/CongratsDialog.png", title, body_, 150, 290, 275, 33,
                          "unlock_disease");
}

std::string UnlockedDiseaseName(int disease) {
    const int next = disease + 1;
    if (disease < 0 || next >= DiseaseCount || next >= TDisease::MaxDiseases) return "";
    const TDisease* d = Diseases[std::size_t(next)].get();
    return d ? d->Name : std::string();
}

std::unique_ptr<TCongratsDialog> CreateGameEndDialog(const TResources& resources, const std::string& title,
                                                     const std::string& body_) {
    // The body stands below the card's band (centred at 150 it ran into the header) and
    // above the picture of Nib in the card's lower half.
    return congratsDialog(resources, "Dialogs/GameEndDialog.png", title, body_, 80, 360, 205, 55, "slide");
}

std::unique_ptr<TDialogOK> CreateSimpleOKDialog(const TResources& resources, const std::string& body_,
                                                bool errorSound) {
    return simpleDialog(resources, body_, errorSound ? "Error" : "Slide", "");
}

std::unique_ptr<TDialogOK> CreateErrorDialog(const TResources& resources, const std::string& body_) {
    return simpleDialog(resources, body_, "Error", "Dialogs/error_text");
}

std::unique_ptr<TDialogYesNo> CreateConfirmDialog(const TResources& resources, const std::string& body_) {
    auto d = TDialogYesNo::Create(resources, body_, picture("Dialogs/Simple.png"), 0, 0, 0, 1);
    body(*d, 320);
    d->Border = 40;
    dressButton(*d, d->Menu ? d->Menu->FindButton("Yes") : nullptr, "Button Yes", "Yes");
    dressButton(*d, d->Menu ? d->Menu->FindButton("No") : nullptr, "Button No", "No");
    d->HeaderLoad("Dialogs/confirm_text", 0.0f, 0.0f);
    d->PlaceHeaderAndCaption(kHeaderTop, kHeaderGap);
    finish(*d, "Confirm", SLIDE_BOTTOM);
    startDialog(*d);
    return d;
}

int ShowChooseModeDialog(TDialogTextInput& dialog) {
    const TResources& resources = dialog.Resources;
    dialog.OKClickedDialog = CreateChooseModeDialog(resources, text(resources, "Choose Mode"),
                                                    text(resources, "Choose Mode Dialog"));
    return 0;
}

const char* const kEnterNamePicture = "Player Manager/enteryourname.png";

void DecodeEnterNameDialogAhead() {
    DecodePictureAhead(Game.ImagePath + kEnterNamePicture);
    DecodeButtonAhead(Game.MenuPath + "OK");
}

std::unique_ptr<TDialogTextInput> CreateEnterNameDialog(const TResources& resources, bool withCancel) {
    Game.FixedRateLogic.Init();
    auto d = TDialogTextInput::Create(resources, "", "", MaxPlayerNameLength, picture(kEnterNamePicture), 0,
                                      0, 0, kNameFieldWidth);
    if (d->TextInput) {
        d->TextInput->MakeCharsFileNameSafe();
        d->TextInput->BannedChars += "[]^{}#@_\u00A3\u20AC\u00D8\u00F8\u00C6\u00E6\u0178\u00FF\u00DD\u00FD";
    }
    d->DrawHighlight = false;
    d->Border = 34;
    d->Gap = 7;
    d->Menu = dialogs::NewMenu();
    d->Menu->AddQuick("OK", "OK");
    if (withCancel) d->Menu->AddQuick("Cancel", "Cancel");
    d->Menu->MakeRow(22);
    d->Menu->FindButton("OK")->OKButton = 1;
    d->Menu->SetShadow(0, 0.0f, 0.0f, 0.0f);
    dressButton(*d, d->Menu->FindButton("OK"), "Button OK", "OK");
    dressButton(*d, d->Menu->FindButton("Cancel"), "Button Cancel", "Cancel");
    d->Caption =
        TLabel::CreateSpecial(text(resources, "Enter Your Name"), float(ScreenWidth) / 2.0f, 211.0f, 1, 0);
    d->Caption->Init(nullptr, TColor::Create(53, 74, 112, 1.0f), nullptr, 0, resources.FontLoungyPlainMedium,
                     nullptr, "");
    d->Caption->AutoScale(float(d->Background ? d->Background->w - 60 : 360));
    d->CaptionOX = ScreenWidth / 2;
    d->CaptionOY = 211;
    d->SetupText(nullptr, TColor::Create(111, 72, 72, 1.0f), nullptr, 0, resources.FontLoungyPlainMedium);
    // A faint shade, not solid black: the typed name is dark brown and must stay readable on it.
    d->BoxColor = TColor::Create(0, 0, 0, 0.12f);
    if (d->TextInput) {
        d->TextInput->CursorCol = TColor::Create(111, 72, 72, 1.0f);
        // The font's underscore already sits low on the name's line: dropped further, it
        // would stand under the box.
        d->TextInput->CursorYOffset = 0;
        d->TextInput->TypingSound = sound(resources, "Typing");
    }
    d->TrimBlanks = true;
    if (d->TextInput) {
        // Letters beyond plain ASCII are taken where every font the name is shown in draws
        // them; any other typed character is refused with a message that names it.
        d->TextInput->AllowExtendedChars = true;
        d->TextInput->CanTake = [&resources](std::uint32_t code) { return NameFontsDraw(resources, code); };
        // Return on a blank name gets the check's message instead of doing nothing.
        d->TextInput->AllowNull = true;
    }
    d->RefusedMessageFunc = [&resources](const std::string& refused) {
        return RefusedLetterMessage(resources, refused);
    };
    d->ErrorCheckFunc = [&resources](const std::string& name, std::string& message) {
        return ValidateNewProfileName(resources, name, message);
    };
    d->ErrorDialogFunc = [&resources](const std::string& message) {
        return CreateErrorDialog(resources, message);
    };
    d->OKClickedFunc = ShowChooseModeDialog;
    // The name's field (its shaded box) is as wide as the longest name and centred on the
    // card; the name starts at the field's left, its text border in.
    if (d->Background) d->BoxBorderH = (d->Background->w - kNameFieldWidth - 2 * d->TextBorder) / 2;
    d->CalcAll();
    d->TextOX = int(d->Text ? d->Text->X : 0.0f);
    d->TextOY = int(d->Text ? d->Text->Y : 0.0f) + 34;
    const bool onTitle = Game.CurrentTScreen && Game.CurrentTScreen->name == "title";
    finish(*d, onTitle ? "Slide" : "", SLIDE_TOP);
    startDialog(*d);
    return d;
}

std::unique_ptr<TPlayerManager> CreatePlayerManager(const TResources& resources) {
    const std::string buttons = "ButtonSmall";
    auto m = TPlayerManager::Create(resources, "Choose Player", picture("Player Manager/chooseplayer.png"), 8,
                                    buttons);
    m->DrawHighlight = false;
    m->DimWhenActive = true;
    m->ExtraBannedChars = "[]^{}#@_\u00A3\u20AC\u00D8\u00F8\u00C6\u00E6\u0178\u00FF\u00DD\u00FD";
    m->ButtonGap = 4;
    m->Border = 42;
    m->Caption = TLabel::CreateSpecial(text(resources, "Player Manager Header"), float(ScreenWidth) / 2.0f,
                                       65.0f, 1, 0);
    m->Caption->Init(nullptr, TColor::Create(53, 74, 112, 1.0f), nullptr, 0, resources.FontLoungyPlainBig,
                     nullptr, "");
    m->CaptionOX = ScreenWidth / 2;
    m->CaptionOY = 65;
    if (m->Menu) {
        m->Menu->MakeRow(4);
        m->Menu->SetShadow(0, 0.0f, 0.0f, 0.0f);
        for (const char* name : {"OK", "Cancel", "Create", "Delete"})
            dressButton(*m, m->Menu->FindButton(name), std::string("Button ") + name, buttons);
    }
    // The list's lines are ruled across the card (40 pixels in from its sides), and the
    // chosen name's highlight spans its whole line.
    m->BoxBorderH = 40;
    m->BoxBorderV = 30;
    m->BoxXTweak = 2;
    m->BoxY = 132;
    if (m->ListBox) {
        TListBox& list = *m->ListBox;
        list.SetupFont(nullptr, TColor::Create(111, 71, 71, 1.0f), nullptr, resources.FontLoungyPlainMedium,
                       nullptr);
        list.DrawBox = 0;
        list.Centred = 1;
        list.HighlightCol = TColor::Create(0, 0, 150, 0.25f);
        list.HighlightUnder = false;
        list.HighlightTopBorder = list.HighlightBottomBorder = 1;
        list.SetClickSound(sound(resources, "buttonclick"));
        list.LineYOffset = -4;
        // Each name on one of the card's rows, 35 pixels apart (screens.py), whatever the
        // font's own line height.
        list.CalcLineHeight();
        m->LineHeightAddition = kCardRowHeight - list.LineHeight;
    }
    m->ErrorDialogFunc = [&resources](const std::string& message) {
        return CreateErrorDialog(resources, message);
    };
    m->DialogYesNoFunc = [&resources](const std::string& message) {
        return CreateConfirmDialog(resources, message);
    };
    m->EnterNamePromptFunc = [&resources](int withCancel) {
        return CreateEnterNameDialog(resources, withCancel != 0);
    };
    m->CreateProfileFunc = [](const std::string& name) { CreateProfile(name); };
    m->DeleteProfileUserFunction = [](const std::string& name) { LogPlayerDeleted(name); };
    m->MessageCannotCreate = text(resources, "Cannot Create");
    m->MessageCannotDelete = text(resources, "Cannot Delete");
    m->MessageConfirmDelete = text(resources, "Confirm Delete");
    m->CalcAll();
    m->MenuPosition();
    if (m->Menu) m->Menu->SetX(m->Menu->x + 6.0f);
    m->Start();
    Game.FixedRateLogic.Init();
    return m;
}
