// The widgets in a real window, drawn with the game's own data set: a label, buttons
// in each of their states, a menu of two buttons, a text field, a slider, a check box
// and a tool tip. The end-to-end check clicks, types and drags through it; the program
// prints what the widgets report, one line each, so that the check can follow.
//
// Usage: ui_widget_demo <data folder> [seconds]
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/ErrorReport.h"
#include "app/Game.h"
#include "app/IniFile.h"
#include "app/Input.h"
#include "platform/Backend.h"
#include "platform/System.h"
#include "ui/CheckBox.h"
#include "ui/Label.h"
#include "ui/Menu.h"
#include "ui/Slider.h"
#include "ui/TextInput.h"
#include "ui/ToolTip.h"
#include "ui/WidgetScreen.h"

namespace fs = std::filesystem;

namespace {

std::shared_ptr<TBitmapFont> Font;

std::unique_ptr<TLabel> MakeLabel(const std::string& text, float x, float y, int alignment, int wrap = 0) {
    auto l = TLabel::CreateSpecial(text, x, y, alignment, wrap);
    l->Init(nullptr, TColor::Create(255, 255, 255, 1.0f), TShadow::Create(1, 1, 0.6f), 0, Font, nullptr, "");
    if (wrap > 0) l->PreCalcWordWrap();
    return l;
}

// A button of the menu folder with a caption, as the dialogs make them.
std::unique_ptr<TButton> MakeButton(const std::string& caption, float x, float y) {
    auto b = std::make_unique<TButton>();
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
        for (int i = 0; i < 4; ++i)
            StateButtons.push_back(MakeButton(states[i], 40.0f + float(i) * 185.0f, 120));
        StateButtons[1]->MouseOver = 1;
        StateButtons[2]->MouseClickCounter = 1e9f;
        StateButtons[3]->Disabled = 1;

        Menu = &AddWidget(TMenu::Create("buttonMO", "buttonclick", 0, 200, 10));
        Menu->AddQuickAuto("OK", "");
        Menu->AddQuickAuto("Cancel", "");
        Menu->MakeRow(30);
        Menu->SetY(200);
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
            &AddWidget(TSlider::CreateSpecial("Options/slider", "Options/Dot", 262, 350, 10, "volume", 5));
        VolumeSlider->DotY = 346;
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
    }

    int Logic() override {
        TWidgetScreen::Logic();
        for (const char* n : {"OK", "Cancel"})
            if (Menu->Clicked(n) == 1) Say(std::string("clicked ") + n);
        if (VolumeSlider->Changed && VolumeSlider->Value != LastValue) {
            LastValue = VolumeSlider->Value;
            ValueLabel->Text = std::to_string(LastValue);
            Say("slider " + ValueLabel->Text);
        }
        if (Box->Changed) Say("check " + std::to_string(Box->State));
        if (Field.Manage(Input) != 0) {
            Say("text " + Field.Text);
            Field.Reset();
        }
        const bool over = Input.PointerIn(250, 490, 300, 24);
        const int was = Tip.Visible;
        Tip.Collide(over ? 1 : 0, Input);
        if (Tip.Visible != was) Say(Tip.Visible ? "tip shown" : "tip gone");
        return 0;
    }

    int Draw() override {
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
        r.setAlpha(1.0f);
        Field.Draw();
        Tip.Draw();
        return 0;
    }

    static void Say(const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    }

    std::vector<std::unique_ptr<TLabel>> Labels;
    std::unique_ptr<TLabel> ValueLabel;
    std::vector<std::unique_ptr<TButton>> StateButtons;
    TMenu* Menu = nullptr;
    TSlider* VolumeSlider = nullptr;
    TCheckBox* Box = nullptr;
    TTextInput Field;
    TToolTip Tip;
    int LastValue = 50;
};

} // namespace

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
    RecreateGame();
    const fs::path user = fs::temp_directory_path() / ("fn_widget_demo_" + std::to_string(::getpid()));
    fs::create_directories(user);
    Game.SubPath = user.string() + "/";
    Game.Ini->FileName = Game.SubPath + "settings";
    SetErrorLogFolder(Game.SubPath);
    Game.ImagePath = (data / "graphics").string() + "/";
    Game.MenuPath = (data / "menus").string() + "/";
    Game.SoundPath = (data / "sound").string() + "/";
    Game.FullScreen = 0;

    plat::WindowConfig cfg;
    cfg.title = "Ferrow Nib widgets";
    if (!plat::backend().window().open(cfg, error)) {
        std::fprintf(stderr, "cannot open the window: %s\n", error.c_str());
        return 1;
    }
    Game.ChangeSoundDriver("Caudamix", 0);
    Game.FixedRateLogic.Init();
    Game.ChannelsCreate(16);
    Font = TBitmapFont::Create((data / "fonts/AbadiSmall").string(), plat::IMG_DEFAULT_FLAGS);

    DemoScreen demo;
    demo.Build();
    Game.ChangeScreen(&demo, {.AtOnce = true});
    DemoScreen::Say("ready");
    const double start = plat::clock().millisPrecise();
    int result = 1;
    while (plat::clock().millisPrecise() - start < seconds * 1000.0) {
        if (Game.MainLogicLoop() == -1) {
            result = 0;
            break;
        }
        Game.ScreenDraw();
    }
    Game.Kill();
    fs::remove_all(user);
    if (result != 0) DemoScreen::Say("timed out");
    return result;
}
