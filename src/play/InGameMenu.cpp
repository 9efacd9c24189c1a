/*
 * Raises and lowers the pause panel and acts on its buttons. Load builds the buttons and both
 * fades, and without it Show and the tick do nothing. Show puts the game's pace aside and starts
 * the opening fade; from then on ManageTick moves the fades, places the buttons and reads Esc and
 * clicks. Hide only starts the closing fade: the menu stays active until ManageTick sees that fade
 * end, and only then does the stored pace come back. Both fades feed one ratio, from which the
 * panel's height, the buttons' height and the darkening all follow.
 */
#include "play/InGameMenu.h"

#include <cmath>

#include "app/ChannelArray.h"
#include "app/Game.h"
#include "app/Input.h"
#include "app/Resources.h"
#include "platform/Backend.h"
#include "platform/Renderer.h"
#include "play/LevelSession.h"
#include "play/LevelState.h"
#include "play/PlayProgress.h"
#include "play/hud/HUD.h"
#include "ui/DialogButtonStyle.h"

namespace {

constexpr int kEsc = 27;
constexpr int kPressMs = 350;

struct TMenuButton {
    const char* name;
    const char* caption;
    // Each button's nudge from its place in the centred column, to sit in the panel's
    // own wells; the last one stands a little apart, for it ends the level.
    float dx, dy;
};
constexpr TMenuButton kButtons[] = {
    {"resume", "Button Resume", 5.0f, 0.0f},
    {"options", "Button Options", -19.0f, 1.0f},
    {"help", "Button Instructions", -2.0f, 1.0f},
    {"saveandexit", "Button Save And Exit", -23.0f, 5.0f},
};

// PageFor gives null both for a button that opens no page and for a page the game lacks. This test
// tells them apart, so that Load keeps "resume" but drops "help" when there are no instructions.
bool IsPage(const std::string& button) {
    return button == "options" || button == "help";
}

// The page a button opens over the paused level (null: none, or the game has none).
TScreen* PageFor(const std::string& button) {
    if (button == "options") return PlayProgress().OptionsScreen();
    if (button == "help") return PlayProgress().InstructionsScreen();
    return nullptr;
}

} // namespace

void TInGameMenu::Load() {
    name = "in-game menu";
    if (Menu) Menu->Kill();
    Menu = TMenu::Create("buttonMO", "buttonclick", 0.0f, 0.0f, MENU_GAP);
    // A page the game does not have is not offered: the other buttons close up.
    for (const TMenuButton& entry : kButtons)
        if (PageFor(entry.name) != nullptr || !IsPage(entry.name)) Menu->AddQuick("button", entry.name);
    if (TButton* resume = Menu->FindButton("resume")) resume->OKButton = 1;
    Menu->Centre();
    Menu->SetY(Menu->y + float(MENU_DROP));
    for (const TMenuButton& entry : kButtons) {
        TButton* b = Menu->FindButton(entry.name);
        // A page button left out above is simply not found here.
        if (!b) continue;
        b->SetFixedGlowOnMO(0.3f, 0.008f, 0);
        b->LoadMouseClick("button_down", kPressMs);
        b->MoveBy(entry.dx, entry.dy);
        StyleDialogButton(Resources, *b, Resources.Text(entry.caption, std::string()));
        if (b->Caption) b->Caption->RoundCoords = 0;
    }
    // The nudges have moved single buttons, so the top is worked out again before it is kept as
    // the resting height that SetMenuY adds its offset to.
    Menu->CalcTop();
    MenuY = Menu->y;
    Menu->Precache();
    // The buttons' own click ("buttonclick").
    ActivateSound = Menu->SoundClick;
    DeactivateSound.reset();
    Panel = TGameImage::Create(Game.ImagePath + "GameScreen/InGameMenu.png", plat::IMG_DEFAULT_FLAGS, 1);
    FadeIn = TAnimation::Create(FADE_MS);
    FadeOut = TAnimation::Create(FADE_MS);
    Active = false;
    SetMenuY();
}

void TInGameMenu::Kill() {
    TWidgetScreen::Kill();
    if (Menu) Menu->Kill();
    Menu.reset();
    Panel.reset();
    ActivateSound.reset();
    DeactivateSound.reset();
    FadeIn.reset();
    FadeOut.reset();
    Active = false;
}

void TInGameMenu::PlaySound(const TGameSoundPtr& sound) const {
    if (sound && Game.Audio.Channels) Game.Audio.Channels->PlayGameSound(*sound, nullptr, 1.0f, 0.0f);
}

bool TInGameMenu::Zoomed() const {
    return Session && Session->ProjectionMatrix.Zoom != 1.0;
}

// The multiplier belongs to the game and is kept even without a session; the other values live in
// the level. Show must call this before it turns slow motion off, or the changed values would be
// stored.
void TInGameMenu::StoreSlowMotion() {
    DeltaMultiplierStore = Game.FixedRateLogic.DeltaMultiplier;
    if (!Session) return;
    MegaPillCounterStore = Session->Grid.MegaPillCounter;
    TargetStore = Session->SlowMotionControl.Target;
    SpeedStore = Session->SlowMotionControl.Speed;
    DirectionStore = Session->SlowMotionControl.Direction;
}

void TInGameMenu::RestoreSlowMotion() {
    Game.FixedRateLogic.DeltaMultiplier = DeltaMultiplierStore;
    if (Session) {
        Session->Grid.MegaPillCounter = MegaPillCounterStore;
        Session->SlowMotionControl.Target = TargetStore;
        Session->SlowMotionControl.Speed = SpeedStore;
        Session->SlowMotionControl.Direction = DirectionStore;
    }
    Game.FixedRateLogic.SetDelta(Game.FixedRateLogic.FullDelta);
}

void TInGameMenu::Show(bool withSound) {
    if (!Menu) return;
    StoreSlowMotion();
    // The menu itself moves at the normal pace.
    if (Session) {
        Session->Grid.SlowMotionOff();
        if (Session->HUD) Session->HUD->Torch.CauterizerOff();
    }
    Active = true;
    Menu->ClearStates();
    FlushInput();
    // Read before the pointer is switched on, so that Hide can switch it off again if the level
    // was played without it.
    MouseState = Game.Mouse.Active != 0;
    Game.Mouse.On();
    if (withSound) PlaySound(ActivateSound);
    PlaySound(Resources.LoadedSound("slide"));
    if (FadeOut) FadeOut->Stop();
    if (FadeIn) FadeIn->Start();
    SetMenuY();
}

void TInGameMenu::Hide() {
    if (!MouseState) Game.Mouse.Off();
    PlaySound(Resources.LoadedSound("slide"));
    if (FadeOut) {
        // A menu still rising sinks back from where it has got to.
        const float reached = Opening() ? FadeIn->Length[0] - FadeIn->Counter : FadeOut->Length[0];
        FadeOut->Start();
        // The closing fade gets only as much time as the opening had used. With a length of 300
        // and 200 still to count, 100 was reached, so the way back takes 100. This needs FadeIn
        // still running, hence its stop comes afterwards.
        FadeOut->Counter = std::fmax(reached, 0.0f);
    }
    if (FadeIn) FadeIn->Stop();
    FlushInput();
}

// The result is also 1 when the menu is fully closed, so Draw relies on Active, not on this, to
// show nothing.
float TInGameMenu::GetRatio() const {
    if (Opening()) return FadeIn->GetRatioInvSine();
    if (Closing()) return FadeOut->GetRatioSine();
    return 1.0f;
}

// At ratio 0 the panel's centre lies half a screen plus half a panel below its place, which puts
// its upper edge exactly at the screen's bottom. With a screen 600 high and a panel 400 high that
// is 500 down, and 250 at ratio 0.5.
float TInGameMenu::GetTopY() const {
    const float half = Panel ? float(Panel->h) / 2.0f : 0.0f;
    return (1.0f - GetRatio()) * (float(ScreenHeight) / 2.0f + half);
}

void TInGameMenu::SetMenuY() {
    if (Menu) Menu->SetY(MenuY + GetTopY());
}

int TInGameMenu::Logic() {
    CaptureInput();
    return ManageTick(Input);
}

int TInGameMenu::ManageTick(TInputSnapshot& input) {
    if (!Menu) return LOGIC_IDLE;
    if (Active) {
        if (FadeIn) FadeIn->Manage();
        // The last tick of the closing fade still swallows the input, so the level gets nothing
        // until the next tick, when its pace is already restored.
        if (FadeOut && FadeOut->Manage() == 1) {
            Active = false;
            RestoreSlowMotion();
            input.TakeAll();
            return LOGIC_CLOSING;
        }
        SetMenuY();
        // Buttons react only when the panel stands still; Esc, read further down, also works while
        // it rises.
        if (!Opening() && !Closing()) Menu->Manage(input, 0.0f, 0.0f);
    }
    // Returning here keeps Esc from opening the menu again before the stored pace has been given
    // back.
    if (Closing()) {
        input.TakeAll();
        return LOGIC_CLOSING;
    }
    // Nothing opens over a level that is already leaving.
    const bool leaving = Game.Fading() && Game.GameFade.Out;
    // While the mega pill zooms the view, Esc leaves the game alone.
    if (!Zoomed() && !leaving && input.KeyHit(kEsc)) {
        if (!Active) {
            if (TButton* menu = Level.ScreenButton("Menu")) menu->SimulateClick();
            Show(true);
            return LOGIC_OPENED;
        }
        Game.Audio.EscapeSoundPlay();
        Hide();
        return LOGIC_CLOSED;
    }
    // A closed menu leaves the rest of the input untouched for the level.
    if (!Active) return LOGIC_IDLE;
    if (Menu->Clicked("resume") == 1) {
        Hide();
        return LOGIC_CLOSED;
    }
    if (Menu->Clicked("options") == 1) {
        OpenPage(PageFor("options"));
    } else if (Menu->Clicked("help") == 1) {
        OpenPage(PageFor("help"));
    } else if (Menu->Clicked("saveandexit") == 1) {
        SaveAndExit();
    }
    // The level under the menu takes nothing of this tick.
    input.TakeAll();
    return LOGIC_IDLE;
}

void TInGameMenu::OpenPage(TScreen* page) {
    TScreen* game = Level.LevelScreen();
    if (page == nullptr || game == nullptr || Game.Fading()) return;
    page->Destination = game;
    // The level waits, as it stands, for the page to hand back.
    game->StopKill = true;
    game->StopInit = true;
    // A refused change clears the stops again, so that they don't linger on a level that was never
    // left.
    if (!Game.ChangeScreen(page)) game->ResetStops();
}

void TInGameMenu::SaveAndExit() {
    TScreen* after = PlayProgress().ScreenAfterLevel();
    if (after == nullptr) after = PlayProgress().TitleScreen();
    if (after == nullptr || Game.Fading()) return;
    // A mega pill that was running has faded the music already.
    if (!Game.ChangeScreen(after, {.FadeMusic = MegaPillCounterStore <= 0.0f})) return;
    // Saved and logged only once the change is accepted; a refused one leaves the menu open and
    // the button can be pressed again.
    PlayProgress().SaveProfile();
    PlayProgress().LogLevelEvent(TLevelLogEvent::LevelAborted);
}

void TInGameMenu::Draw() {
    if (!Active || !plat::hasBackend()) return;
    plat::Renderer& r = plat::backend().renderer();
    r.setBlend(plat::Blend::Alpha);
    r.setColor(0, 0, 0);
    r.setAlpha(0.5f * GetRatio());
    r.drawRect(0.0f, 0.0f, float(ScreenWidth), float(ScreenHeight));
    r.setAlpha(1.0f);
    // Back to white and opaque, or the panel would be drawn in the darkening's black.
    r.setColor(255, 255, 255);
    if (Panel) Panel->Draw(float(ScreenWidth) / 2.0f, float(ScreenHeight) / 2.0f + GetTopY());
    // No offset here, since SetMenuY has already moved the buttons themselves.
    if (Menu) Menu->Draw(0.0f, 0.0f);
}
