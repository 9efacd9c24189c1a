// The widgets in a real window, drawn with the game's own data set. The first page has a
// label, buttons in each of their states, a menu of two buttons, a text field, a slider,
// a check box and a tool tip; its "Next" button leads to the second page, a list on the
// office's clipboard with a scroll bar, whose double-clicked line opens a message, and a
// "Leave" button that asks a question over the dimmed page. The end-to-end check clicks,
// types, drags and scrolls through them; the program prints what the widgets report,
// one line each, so that the check can follow.
//
// Usage: ui_widget_demo <data folder> [seconds]
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/ErrorReport.h"
#include "app/Game.h"
#include "app/IniFile.h"
#include "app/Input.h"
#include "app/Resources.h"
#include "platform/Backend.h"
#include "platform/System.h"
#include "ui/CheckBox.h"
#include "ui/DialogOK.h"
#include "ui/DialogYesNo.h"
#include "ui/Label.h"
#include "ui/ListBox.h"
#include "ui/Menu.h"
#include "ui/Slider.h"
#include "ui/TextInput.h"
#include "ui/ToolTip.h"
#include "ui/WidgetScreen.h"

namespace fs = std::filesystem;

namespace {

// Null until main fills it in, which happens before either page is built; the labels, button
// captions, text field and tip take their font from here.
std::shared_ptr<TBitmapFont> Font;
// ListFont draws the lines of the disease list and CaptionFont the captions of the two dialogs;
// main loads both before ListPage::Build uses the first.
std::shared_ptr<TBitmapFont> ListFont, CaptionFont;
// The resources the demo's dialogs are made with.
TResources& DemoResources() {
    // Built on the first call and the same object from then on, so the font main puts into it is
    // there when a dialog is opened later.
    static TResources resources;
    return resources;
}

void Say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    // Output to a pipe is held back in a buffer by default, so without the flush a script reading
    // it would wait for lines that have already been printed.
    std::fflush(stdout);
}

// What a tick has taken of the pointer: its place and the left button, each reported
// when it changes, so that a script waits for a move or a press to arrive instead of
// sleeping over it.
void EchoPointer(const TInputSnapshot& input) {
    // These live as long as the program and are shared by both pages, so changing the page does
    // not repeat an unmoved pointer. Starting at -1 makes the first place inside the window count
    // as a change, even 0, 0.
    static int x = -1, y = -1;
    static bool held = false;
    if (input.MouseX != x || input.MouseY != y) {
        x = input.MouseX;
        y = input.MouseY;
        Say("pointer " + std::to_string(x) + " " + std::to_string(y));
    }
    if (input.ButtonsHeld[0] != held) {
        held = input.ButtonsHeld[0];
        Say(held ? "button down" : "button up");
    }
}

std::unique_ptr<TLabel> MakeLabel(const std::string& text, float x, float y, int alignment, int wrap = 0) {
    auto l = TLabel::CreateSpecial(text, x, y, alignment, wrap);
    l->Init(nullptr, TColor::Create(255, 255, 255, 1.0f), TShadow::Create(1, 1, 0.6f), 0, Font, nullptr, "");
    // A wrap of 0 leaves the text on its own lines; otherwise the breaks are worked out once here,
    // after Init has handed over the font.
    if (wrap > 0) l->PreCalcWordWrap();
    return l;
}

// A button of the menu folder with a caption, as the dialogs make them.
std::unique_ptr<TButton> MakeButton(const std::string& caption, float x, float y) {
    auto b = std::make_unique<TButton>();
    // Set before Load, which gets bare picture names with no folder.
    b->UseMenuPath = 1;
    b->Load("button", "buttonMO", "buttonMO", "buttonclick", 0, 0, 1);
    b->LoadMouseClick("button_down", 200);
    b->x = x;
    b->y = y;
    b->SetupCaption(caption, nullptr, TColor::Create(255, 255, 255, 1.0f), nullptr, Font,
                    TColor::Create(255, 250, 200, 1.0f));
    b->CaptionDisabledColor = TColor::Create(150, 150, 150, 1.0f);
    b->SetupCaptionDown(TColor::Create(200, 200, 200, 1.0f), 0.95f, 0.0f, 1.0f);
    return b;
}

class DemoScreen : public TWidgetScreen {
  public:
    void Build() {
        Labels.push_back(MakeLabel("Widgets", 400, 14, 1));
        Labels.back()->Scale = 2.0f;
        Labels.push_back(
            MakeLabel("Each button below shows one state: normal, under the pointer, pressed, and "
                      "disabled. The live controls further down answer the mouse and the keys.",
                      400, 64, 1, 620));
        const char* states[] = {"Normal", "Hovered", "Pressed", "Disabled"};
        // The buttons stand 185 apart: x is 40, 225, 410 and 595. They are kept out of AddWidget,
        // so the screen does not manage them and the states forced below are not changed by the
        // real pointer.
        for (int i = 0; i < 4; ++i)
            StateButtons.push_back(MakeButton(states[i], 40.0f + float(i) * 185.0f, 120));
        StateButtons[1]->MouseOver = 1;
        StateButtons[2]->MouseClickCounter = 1e9f;
        StateButtons[3]->Disabled = 1;

        // The screen owns an added widget and AddWidget hands back a reference to it. Menu,
        // VolumeSlider, Box and Next therefore point at widgets that are gone once Kill has run.
        Menu = &AddWidget(TMenu::Create("buttonMO", "buttonclick", 0, 200, 10));
        Menu->AddQuickAuto("OK", "");
        Menu->AddQuickAuto("Cancel", "");
        Menu->MakeRow(30);
        Menu->SetY(200);
        // The names given to AddQuickAuto are the keys for FindButton here and for Clicked in
        // Logic, so a renamed button must be renamed in each of these places.
        for (const char* n : {"OK", "Cancel"})
            Menu->FindButton(n)->SetupCaption(n, nullptr, TColor::Create(255, 255, 255, 1.0f),
                                              TShadow::Create(1, 1, 0.5f), Font,
                                              TColor::Create(255, 250, 200, 1.0f));

        Labels.push_back(MakeLabel("Name:", 250, 282, 2));
        Field.Init(nullptr, "", 262, 280, Font);
        Field.MaxLength = 12;
        Field.DrawDots = 1;
        Field.AllowExtendedChars = 1;
        Field.MakeCharsFileNameSafe();

        Labels.push_back(MakeLabel("Volume:", 250, 352, 2));
        VolumeSlider =
            &AddWidget(TSlider::CreateSpecial("Options/slider", "Options/Dot", 262, 340, 10, "volume", 5));
        // The same number as LastValue and the text of ValueLabel; the three must agree, or the
        // label would be wrong until the slider first moves.
        VolumeSlider->SetValue(50);
        ValueLabel = MakeLabel("50", 500, 352, 0);

        Labels.push_back(MakeLabel("Full screen:", 250, 420, 2));
        Box = &AddWidget(TCheckBox::Create(262, 414, 0, "checkbox", "tick"));

        Labels.push_back(MakeLabel("Rest the pointer here for a tip", 400, 500, 1));
        Tip.image = TGameImage::Create(Game.ImagePath + "HUD/tooltip.png", plat::IMG_DEFAULT_FLAGS, 0);
        Tip.font = TFont::Create(nullptr, TColor::Create(40, 30, 20, 1.0f), nullptr, 0, Font, nullptr, "tip");
        Tip.TextDrawWidth = 110;
        Tip.TextYOffset = -6; // above the panel's pointer tail
        Tip.SetText("A tip beside the pointer");

        Next = &AddWidget(MakeButton("Next page", 610, 540));
    }

    int Logic() override {
        // The base goes first: it captures the tick's input and lets the added widgets work on it,
        // and the lines below read what that left in them.
        TWidgetScreen::Logic();
        EchoPointer(Input);
        for (const char* n : {"OK", "Cancel"})
            if (Menu->Clicked(n) == 1) Say(std::string("clicked ") + n);
        // Changed alone is not enough to print. From 50, a change that ends at 50 again stays
        // silent, while one to 55 updates the label and prints "slider 55".
        if (VolumeSlider->Changed && VolumeSlider->Value != LastValue) {
            LastValue = VolumeSlider->Value;
            ValueLabel->Text = std::to_string(LastValue);
            Say("slider " + ValueLabel->Text);
        }
        if (Box->Changed) Say("check " + std::to_string(Box->State));
        // The field is managed by hand with the same input as the widgets. An answer other than 0
        // ends the entry and prints the whole text; while the answer is 0, a line is printed for
        // each change of the text.
        if (Field.Manage(Input) != 0) {
            Say("text " + Field.Text);
            Field.Reset();
            // Cleared together with the field, so that the next tick does not take the difference
            // between the old text and the reset field for typing.
            Typed.clear();
        } else if (Field.Text != Typed) {
            Typed = Field.Text;
            Say("typing " + Typed);
        }
        // The same rectangle that Draw tints, x 250 to 550 and y 490 to 514, around the hint
        // label; change both together.
        const bool over = Input.PointerIn(250, 490, 300, 24);
        // Read before Collide, which may show or hide the tip, so that the two states can be
        // compared.
        const int was = Tip.Visible;
        Tip.Collide(over ? 1 : 0, Input);
        if (Tip.Visible != was) Say(Tip.Visible ? "tip shown" : "tip gone");
        // Being visible is not enough, since the tip still fades in. The line is printed on the
        // tick the fade is complete, and TipInPlace falls back to false when the tip goes, so the
        // next showing is reported again.
        const bool tipInPlace = Tip.Visible && Tip.FadeLevel >= 1.0f;
        if (tipInPlace && !TipInPlace) Say("tip in place");
        TipInPlace = tipInPlace;
        // Without a NextPage the button does nothing, and the line is printed only when
        // ChangeScreen accepts the change.
        if (Next->Clicked == 1 && NextPage && Game.ChangeScreen(NextPage)) Say("next page");
        return 0;
    }

    // Leaving the page ends its text field, which gives the hot keys back.
    void Kill() override {
        // Field is a plain member and not an added widget, so the base's Kill does not reach it.
        Field.Kill();
        TWidgetScreen::Kill();
    }

    void Draw() override {
        // Comes first because the base lays down the background; with no picture loaded, as on
        // this page, it clears to black and would wipe out anything drawn earlier.
        TWidgetScreen::Draw();
        for (auto& l : Labels)
            l->Draw(0, 0, 1);
        ValueLabel->Draw(0, 0, 1);
        for (auto& b : StateButtons)
            b->Draw();
        plat::Renderer& r = plat::backend().renderer();
        r.setBlend(plat::Blend::Alpha);
        r.setColor(255, 255, 255);
        r.setAlpha(0.25f);
        r.drawRect(250, 490, 300, 24);
        // The alpha stays set in the renderer, so it is put back before the field and the tip are
        // drawn.
        r.setAlpha(1.0f);
        Field.Draw();
        // Drawn last, so the tip lies over whatever it overlaps.
        Tip.Draw();
    }

    std::vector<std::unique_ptr<TLabel>> Labels;
    std::unique_ptr<TLabel> ValueLabel;
    std::vector<std::unique_ptr<TButton>> StateButtons;
    TMenu* Menu = nullptr;
    TSlider* VolumeSlider = nullptr;
    TCheckBox* Box = nullptr;
    TTextInput Field;
    std::string Typed; // the field's text as last reported
    TToolTip Tip;
    // Whether the tip was fully faded in on the last tick.
    bool TipInPlace = false;
    int LastValue = 50;
    TButton* Next = nullptr;
    // Not owned: main points it at the second page, which lives until main returns.
    TScreen* NextPage = nullptr;
};

// The second page: the office's disease list on its clipboard with the scroll bar at
// its left, over a level background; a double-clicked line opens a message, "Leave"
// asks whether to leave, and Yes ends the program.
class ListPage : public TWidgetScreen {
  public:
    void Build() {
        ImageLoad("backgrounds/bg03.png", plat::IMG_DEFAULT_FLAGS, 0);
        Title = MakeLabel("A list and a question", 560, 40, 1);
        Title->Scale = 1.5f;
        Hint = MakeLabel("Double-click a line, or leave with the button below.", 560, 90, 1, 380);
        auto list = TListBox::Create(10, 5, 0, 1, 500);
        list->Background =
            TGameImage::Create(Game.ImagePath + "office/listbox.png", plat::IMG_DEFAULT_FLAGS, 0);
        list->BackgroundOffsetX = -46;
        list->BackgroundOffsetY = -132;
        list->Limit = 6;
        list->Gap = 3;
        list->SetCoords(57, 293, 212, 228);
        list->SetupFont(nullptr, TColor::Create(0, 120, 0, 1.0f), nullptr, ListFont,
                        TColor::Create(0, 0, 0, 1.0f));
        list->NoShadowOnHighlighted = 1;
        list->SetupBox(nullptr);
        list->HighlightCol = TColor::Create(192, 170, 221, 0.65f);
        list->HighlightTopBorder = list->HighlightBottomBorder = 1;
        list->LineYOffset = 3;
        list->LineHeight += 11;
        list->LockedColor = TColor::Create(150, 0, 0, 1.0f);
        for (const char* d :
             {"Hiccup Hum", "Freckle Fizz", "Sniffle Sway", "Knee Knock", "Yawn Yo-Yo", "Itchy Ink",
              "Giggle Gulp", "Tickle Toe", "Wobble Wrist", "Snore Storm", "Blush Bloom", "Rumpled Skin"})
            list->Strings.push_back(d);
        // Entries 5 to 8 are locked, "Itchy Ink" to "Wobble Wrist". The table has nine entries for
        // twelve lines, so "Snore Storm", "Blush Bloom" and "Rumpled Skin" have none.
        list->LockedArray = {0, 0, 0, 0, 0, 1, 1, 1, 1}; // the last lines are not in the table: open
        // Made after the lines and Limit are set, since its range comes from them: 12 lines with 6
        // in view give 6, the top line at which the last line is just in view.
        list->ScrollBar = TScrollBar::Create(
            TGameImage::Create(Game.ImagePath + "office/traction bar.png", plat::IMG_DEFAULT_FLAGS, 0), 275,
            double(list->Count() - list->Limit), 4, 260, 1);
        list->ScrollBar->SetArrows("top_arrow", "bot_arrow", 200);
        list->ScrollBar->FixedGlowOnMO = 1;
        list->SetClickSound(TGameSound::Create(Game.SoundPath + "Office/Selector_Cycle.ogg", 0));
        // After the move the local pointer is empty, so the list has to be fully set up above this
        // line; List is used from here on.
        List = &AddWidget(std::move(list));
        Leave = &AddWidget(MakeButton("Leave", 475, 520));
    }

    // The first page's text field has ended by now: the framework has its hot keys back.
    void CoreStart() override {
        TWidgetScreen::CoreStart();
        Say(Game.BlockKeys ? "hot keys blocked" : "hot keys free");
    }

    // Captures the input and manages the widgets as two separate steps instead of calling the
    // base's Logic, so that an open dialog can come between them. While there is one, it alone
    // gets the input and the tick ends before the list and the button see it.
    int Logic() override {
        CaptureInput();
        EchoPointer(Input);
        if (!InPlace && !Game.Fading()) {
            InPlace = true;
            Say("page in place");
        }
        if (Dialog) {
            // Read before Manage so that the step from 1 to 0 can be seen: that is the tick on
            // which the dialog has finished coming in.
            const int coming = Dialog->Transitioning;
            const int answer = Dialog->Manage(Input);
            if (coming == 1 && Dialog->Transitioning == 0)
                Say(Dialog.get() == Question ? "question in place" : "message in place");
            // 0 means no answer yet, so the dialog stays and the page goes on waiting.
            if (answer == 0) return 0;
            // Worked out before the reset, which destroys the dialog. Question is then cleared
            // too, so that it cannot match a later dialog that happens to get the same address.
            const bool question = Dialog.get() == Question;
            Dialog->Kill();
            Dialog.reset();
            Question = nullptr;
            if (!question) {
                Say("message closed");
                return 0;
            }
            Say(answer == 1 ? "answer yes" : "answer no");
            // The game loop then ends by itself, which main reports as success.
            if (answer == 1) Game.InstantExit = 1;
            return 0;
        }
        // Remembered before the widgets are managed, since the list may scroll or select during
        // that call; the comparisons below print just what this tick changed.
        const int top = List->TopIndex, index = List->Index;
        TWidgetScreen::Manage(Input);
        if (List->TopIndex != top) Say("top " + std::to_string(List->TopIndex));
        if (List->Index != index) Say("selected " + List->Value);
        // A negative number means no double click. "Knee Knock" gives "Knee Knock: cured at
        // last!", while "Itchy Ink", locked in the table, gives "Itchy Ink is still locked."
        if (const int d = List->GetDoubleClicked(); d >= 0) {
            Say("double-clicked " + List->Value);
            OpenMessage(List->Value + (List->Locked(d) ? " is still locked." : ": cured at last!"));
        }
        if (Leave->Clicked == 1) OpenQuestion();
        return 0;
    }

    void Draw() override {
        TWidgetScreen::Draw();
        Title->Draw(0, 0, 1);
        Hint->Draw(0, 0, 1);
        // Drawn after the page, so that the dialog lies on top of it.
        if (Dialog) Dialog->Draw();
    }

  private:
    // The look both dialogs share. It is a template because each caller passes its dialog as its
    // own type, before handing it over to Dialog.
    template <class D> void Style(D& d, int captionDown) {
        d.SetupCaption(nullptr, TColor::Create(40, 30, 20, 1.0f), nullptr, CaptionFont);
        d.CaptionOffsetY = captionDown;
        d.Shadow = TShadow::Create(6, 6, 0.35f);
        d.DrawHighlight = 0;
    }
    void OpenQuestion() {
        // The page's buttons wait under the dialog: none of them may stay pressed meanwhile.
        Leave->ClearClick();
        auto d = TDialogYesNo::Create(
            DemoResources(), "Leave the widgets?",
            TGameImage::Create(Game.ImagePath + "dialogs/Simple.png", plat::IMG_DEFAULT_FLAGS, 0), 0, 0, 0,
            1);
        Style(*d, 50);
        d->SlideInSound = TGameSound::Create(Game.SoundPath + "dialogs/slide.ogg", 0);
        d->SetTransitions(400, 300, 0.5f, 0, SLIDE_TOP, 1);
        d->Start();
        // Taken before the move, after which d is empty.
        Question = d.get();
        Dialog = std::move(d);
        Say("question shown");
    }
    void OpenMessage(const std::string& text) {
        Leave->ClearClick();
        auto d = TDialogOK::Create(
            DemoResources(), text,
            TGameImage::Create(Game.ImagePath + "dialogs/Simple.png", plat::IMG_DEFAULT_FLAGS, 0), 0, 0, 0);
        Style(*d, 50);
        d->ActivateSound = TGameSound::Create(Game.SoundPath + "dialogs/confirm.ogg", 0);
        d->SetTransitions(250, 250, 0.4f, 1, SLIDE_NONE, 0);
        d->Start();
        // Question is left null here, and that is how Logic tells a message from the question.
        Dialog = std::move(d);
        Say("message shown");
    }

    std::unique_ptr<TLabel> Title, Hint;
    bool InPlace = false; // the fade onto the page is over
    TListBox* List = nullptr;
    TButton* Leave = nullptr;
    // Set while a dialog is open; Logic and Draw go by it.
    std::unique_ptr<TDialog> Dialog;
    // Not owned: equal to Dialog while the question is open, and null otherwise.
    TDialog* Question = nullptr;
};

} // namespace

// Returns 0 when the game loop ends by itself, as after Yes, and 1 for a missing argument, a
// backend or window that fails to open, or a run that exceeds its time.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: ui_widget_demo <data folder> [seconds]\n");
        return 1;
    }
    const fs::path data = argv[1];
    const double seconds = argc > 2 ? std::stod(argv[2]) : 60.0;
    std::string error;
    std::unique_ptr<plat::Backend> backend = plat::createDesktopBackend(error);
    if (!backend) {
        std::fprintf(stderr, "no desktop backend: %s\n", error.c_str());
        return 1;
    }
    plat::setBackend(std::move(backend));
    Game.Reset();
    // The process number keeps runs at the same time from sharing a folder.
    const fs::path user = fs::temp_directory_path() / ("fn_widget_demo_" + std::to_string(::getpid()));
    fs::create_directories(user);
    // The slash matters: file names are simply appended to this string, as with "settings" below,
    // and the same holds for the picture, menu and sound paths.
    Game.SubPath = user.string() + "/";
    Game.Settings.Ini.FileName = Game.SubPath + "settings";
    SetErrorLogFolder(Game.SubPath);
    Game.ImagePath = (data / "graphics").string() + "/";
    Game.MenuPath = (data / "menus").string() + "/";
    Game.SoundPath = (data / "sound").string() + "/";
    Game.Window.FullScreen = 0;

    plat::WindowConfig cfg;
    cfg.title = "Ferrow Nib widgets";
    if (!plat::backend().window().open(cfg, error)) {
        std::fprintf(stderr, "cannot open the window: %s\n", error.c_str());
        return 1;
    }
    Game.Audio.ChangeSoundDriver("Caudamix", false);
    Game.FixedRateLogic.Init();
    Game.Audio.ChannelsCreate(16);
    Font = TBitmapFont::Create((data / "fonts/AbadiSmall").string(), plat::IMG_DEFAULT_FLAGS);
    ListFont = TBitmapFont::Create((data / "fonts/ListHandwriting").string(), plat::IMG_DEFAULT_FLAGS);
    CaptionFont = TBitmapFont::Create((data / "fonts/LoungyPlainMedium").string(), plat::IMG_DEFAULT_FLAGS);
    DemoResources().FontAbadiSmall = Font; // the dialogs' button captions

    DemoScreen demo;
    demo.Build();
    ListPage page;
    page.Build();
    demo.NextPage = &page;
    Game.ChangeScreen(&demo, {.AtOnce = true});
    Say("ready");
    const double start = plat::clock().millisPrecise();
    // Stays 1 unless the loop is left through MainLogicLoop, so running out of time counts as a
    // failure.
    int result = 1;
    while (plat::clock().millisPrecise() - start < seconds * 1000.0) {
        if (!Game.MainLogicLoop()) {
            result = 0;
            break;
        }
        Game.ScreenDraw();
    }
    Game.Kill();
    // Done after Game.Kill, so anything the shutdown still writes there goes too.
    fs::remove_all(user);
    if (result != 0) Say("timed out");
    return result;
}
