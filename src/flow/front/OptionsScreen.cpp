/*
 * Runs the settings screen: a control acts on the running game as soon as it is used, while the
 * settings are written only on the way out. Open remembers the opener, Load builds the menu, three
 * sliders and a check box and hands them to the base screen, and Manage then feeds them the input
 * tick by tick through the pointers kept here. Close and SaveBeforeClose both end in SaveSettings,
 * whose Saved flag limits the writing to once a visit and freezes the controls afterwards.
 */
#include "flow/front/OptionsScreen.h"

#include <string>

#include "app/BitmapFont.h"
#include "app/ChannelArray.h"
#include "app/Game.h"
#include "app/Resources.h"
#include "flow/save/GameDialogs.h"
#include "flow/save/LogEvents.h"
#include "platform/Backend.h"
#include "play/GameScreen.h"
#include "ui/Button.h"
#include "ui/CheckBox.h"
#include "ui/Menu.h"
#include "ui/Slider.h"

namespace {

constexpr int kEsc = 27;

} // namespace

// Refused while a fade runs, and Destination then stays as it was, so a second request during the
// fade cannot redirect the way back.
bool TOptionsScreen::Open(TScreen& opener) {
    if (Game.Fading()) return false;
    Destination = &opener;
    return Game.ChangeScreen(this);
}

// The null test matters: with no credits and no previous screen both pointers would be null and
// compare equal.
bool TOptionsScreen::BackFromCredits() const {
    return Credits != nullptr && Game.LastTScreen == Credits;
}

void TOptionsScreen::Load() {
    // The credits stopped the music: the level's tune comes back when the options were
    // opened from a level, the title tune otherwise.
    if (BackFromCredits()) {
        if (GameScreen != nullptr && Destination == GameScreen)
            GameScreen->LoadMusic();
        else
            Game.Audio.MusicLoad("title.ogg", 1);
    }
    ImageLoad("Options/Options.jpg", 0, 1);

    auto menu = TMenu::Create("buttonMO", "buttonclick", 0.0f, 0.0f, 10);
    AddMenuOKButton(Resources, *menu, "");
    if (TButton* credits = menu->AddQuick("buttonsmall", "credits")) {
        credits->LoadMouseClick("buttonsmall_down", 350);
        credits->SetFixedGlowOnMO(0.3f, 0.008f, 0);
        StyleDialogButton(Resources, *credits, Resources.TextOrKey("Button Credits"));
        credits->MoveTo(553.0f, 393.0f);
        // Nothing to show yet: the button stays away rather than lead nowhere.
        credits->Active = Credits ? 1 : 0;
    }
    // The screen's widget list takes the menu over; Menu only borrows it until Kill.
    Menu = &AddWidget(std::move(menu));

    // The three arrays run in parallel, so index i must mean the same setting in each. The index
    // also picks the row: y is 181 + i * 53, which gives 181, 234 and 287.
    const int values[] = {Game.Audio.MusicVolume, Game.Audio.SoundVolume, Game.Particles};
    const char* names[] = {"Music", "Sound", "Detail"};
    TSlider** sliders[] = {&MusicSlider, &SoundSlider, &DetailSlider};
    for (int i = 0; i < 3; ++i) {
        auto s = TSlider::CreateSpecial("options/slider", "options/Dot", 610, SLIDER_Y + i * SLIDER_GAP, 10,
                                        names[i], -1);
        s->SetValue(values[i]);
        *sliders[i] = &AddWidget(std::move(s));
    }

    // The box is created with the window's present mode and then nudged into the fourth row. With
    // a box picture 40 high, y becomes 340 + 20 - 6 = 354; without a picture it stays at 340.
    auto box = TCheckBox::Create(610.0f, 340.0f, Game.Window.FullScreen, "checkbox", "tick");
    box->x += 43.0f;
    if (box->BoxImage) box->y += float(box->BoxImage->h) / 2.0f - 6.0f;
    box->CheckOffsetX = 5;
    box->CheckOffsetY = -13;
    box->ClickSound = Resources.SoundOrNull("ButtonClick");
    box->MouseOverSound = Resources.SoundOrNull("ButtonMO");
    FullScreenCheckBox = &AddWidget(std::move(box));

    ChannelClick = TGameChannel::Create();
    OptionsChanged = false;
    Saved = false;
    Game.FadeMusic = false; // leaving does not fade the music
}

// After the credits the tune has only been loaded by Load; it is set playing here. In other cases
// the music is left as it is.
void TOptionsScreen::Start() {
    TWidgetScreen::Start();
    if (BackFromCredits()) Game.Audio.MusicPlay(1, 0);
    Game.IgnoreEscapeKey = true; // Esc is OK here, handled below
    Game.GameFade.FadeIn(Game.DefaultFadeTime);
}

// The ways out come last, so a slider or box used in the same tick as OK or Esc is applied before
// SaveSettings writes.
void TOptionsScreen::Manage(TInputSnapshot& input) {
    // While the screen fades out nothing more is changed: what was saved stays true.
    if (Saved) {
        Menu->ManageInactive();
        return;
    }
    Menu->Manage(input);
    // Alt+Enter may have changed the mode behind the box's back.
    FullScreenCheckBox->State = Game.Window.FullScreen;
    if (MusicSlider->Manage(static_cast<const TInputSnapshot&>(input)) == 1) {
        OptionsChanged = true;
        Game.Audio.MusicSetVolume(MusicSlider->Value, false);
    }
    if (SoundSlider->Manage(static_cast<const TInputSnapshot&>(input)) == 1) {
        OptionsChanged = true;
        // Set before the click is played, so that the click is heard at the new level.
        Game.Audio.SoundSetVolume(SoundSlider->Value, false);
        ClickSound(); // the new volume, heard while dragging
    }
    if (DetailSlider->Manage(static_cast<const TInputSnapshot&>(input)) == 1) {
        OptionsChanged = true;
        Game.Settings.ParticlesSet(DetailSlider->Value, false);
    }
    if (FullScreenCheckBox->ManageClick(input)) {
        OptionsChanged = true;
        // Written with the rest as the screen is left.
        Game.Window.SwitchFullScreen();
        // Read back from the window rather than toggled, so the box shows the real mode even if
        // the switch did not take place.
        FullScreenCheckBox->State = Game.Window.FullScreen;
    }
    if (Credits && Menu->Clicked("credits") == 1) {
        // Saved when the player leaves the options after the credits.
        Game.ChangeScreen(Credits, {.FadeMusic = true});
        // Ends the tick, so an Esc or OK arriving together with the credits click cannot ask for a
        // second screen change.
        return;
    }
    if (input.KeyHit(kEsc)) {
        // Esc shows as a press of OK and closes at once; the else below keeps that simulated click
        // from closing a second time in this tick.
        if (TButton* ok = Menu->FindButton("ok")) ok->SimulateClick();
        Close();
    } else if (Menu->Clicked("ok") == 1) {
        Close();
    }
}

// The first call of a visit does the work and later ones return, so OK followed by closing the
// window writes once. The settings are updated even if nothing was touched; only the log event
// depends on OptionsChanged.
void TOptionsScreen::SaveSettings() {
    if (Saved) return;
    Saved = true;
    Game.Settings.IniUpdate(true);
    Game.FixedRateLogic.Init();
    if (OptionsChanged) LogEvent(TLogAction::OptionsChanged);
}

void TOptionsScreen::Close() {
    // A fade still running would refuse the change and leave the screen saved but shown.
    if (Game.Fading()) return;
    SaveSettings();
    Game.ChangeScreen(Destination);
}

// A window closed while another screen is current must not run the save for this one.
void TOptionsScreen::SaveBeforeClose() {
    if (Game.CurrentTScreen == this) SaveSettings();
}

// Borrows the OK button's click but plays it on a channel of its own. Dragging can report a change
// tick after tick, so a request is dropped while the last click still sounds.
void TOptionsScreen::ClickSound() {
    if (!ChannelClick || ChannelClick->Playing() || !Menu) return;
    TButton* ok = Menu->FindButton("ok");
    if (ok && ok->SoundClick && Game.Audio.Channels)
        Game.Audio.Channels->PlayGameSound(*ok->SoundClick, ChannelClick.get(), 1.0f, 0.0f);
}

void TOptionsScreen::Draw() {
    if (!plat::hasBackend()) return;
    plat::Renderer& r = plat::backend().renderer();
    DrawBackground();
    Menu->Draw();
    if (Resources.FontLoungyPlainBig) {
        r.setColor(162, 79, 59);
        Resources.FontLoungyPlainBig->DrawAligned(Resources.TextOrKey("Options Header"), 619, 65, 1,
                                                  {.RoundX = true});
    }
    if (Resources.FontLoungyPlain) {
        r.setColor(53, 74, 112);
        const char* labels[] = {"Options Music", "Options Sound", "Options Detail", "Options Full Screen"};
        // The labels stand at 191, 244, 297 and 350: ten below the y of each slider, with the
        // fourth for the check box.
        for (int i = 0; i < 4; ++i)
            Resources.FontLoungyPlain->DrawAligned(Resources.TextOrKey(labels[i]), 520, 191 + i * SLIDER_GAP,
                                                   0, {.RoundX = true});
    }
    // Back to white, so the label colour does not carry over into the controls.
    r.setColor(255, 255, 255);
    MusicSlider->Draw();
    SoundSlider->Draw();
    DetailSlider->Draw();
    FullScreenCheckBox->Draw();
    r.resetState();
}

// The borrowed pointers are cleared before the base class cleans up, so none is left pointing at a
// widget that is gone. The click channel is not a widget and has to be ended here.
void TOptionsScreen::Kill() {
    MusicSlider = SoundSlider = DetailSlider = nullptr;
    FullScreenCheckBox = nullptr;
    Menu = nullptr;
    if (ChannelClick) ChannelClick->Kill();
    ChannelClick.reset();
    TWidgetScreen::Kill();
}
