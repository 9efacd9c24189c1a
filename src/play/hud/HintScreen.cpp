/*
 * Carries one hint from loading to disposal. LoadSpecial fetches the pictures and wraps the text,
 * Show starts the rise, and Logic then advances it until a click makes RollUp run the same
 * animation backwards. Unroll's counter places the whole scroll: GetTopY turns it into the paper's
 * top edge, and the button, heading, picture and body are offset from that. When the way back
 * ends, Hide calls Kill, which drops the loaded pictures, sounds and menu, so LoadSpecial must run
 * again before the next Show.
 */
#include "play/hud/HintScreen.h"

#include "app/ChannelArray.h"
#include "app/Game.h"
#include "app/Input.h"
#include "app/Resources.h"
#include "app/TextDraw.h"
#include "app/Utility.h"
#include "platform/Backend.h"
#include "platform/Renderer.h"
#include "ui/DialogButtonStyle.h"

namespace {

constexpr float kTopOffset = 16.0f;
constexpr int kOKClickMs = 1000;
constexpr float kOKRaise = 46.0f;

void PlayOnGameChannels(const TGameSoundPtr& sound) {
    if (sound && Game.Audio.Channels) Game.Audio.Channels->PlayGameSound(*sound, nullptr, 1.0f, 0.0f);
}

} // namespace

TButton* THintScreen::OKButton() const {
    return Menu ? Menu->FindButton("OK") : nullptr;
}

// Relaxed has to be set before this call, because the hint's text is looked up here.
void THintScreen::LoadSpecial(int n) {
    name = "hint";
    Background = TGameImage::Create(Game.ImagePath + "dialogs/tutorial.png", plat::IMG_DEFAULT_FLAGS, 1);
    Hint = n;
    Icon.reset();
    if (n != -1)
        Icon = TGameImage::Create(Game.ImagePath + "Tutorial/Hint" + std::to_string(n) + ".png",
                                  plat::IMG_DEFAULT_FLAGS, 1);
    Unroll = TAnimation::Create(UNROLL_MS);
    if (Menu) Menu->Kill();
    Menu = TMenu::Create("buttonMO", "buttonclick", 0.0f, 0.0f, 10);
    TButton* ok = AddMenuOKButton(Resources, *Menu, "");
    if (ok) {
        ok->AlwaysDraw = true;
        ok->MouseClickDuration = Game.CalcAnimLength(kOKClickMs);
        ok->MoveBy(0.0f, -kOKRaise);
        // The button's height with the raise applied but no scroll offset. SetMenuY adds the
        // current top edge to it afresh each time, so the movement does not accumulate.
        MenuY = ok->y;
    }
    ActivateSound = Resources.LoadedSound("bigslide");
    DeactivateSound = Resources.LoadedSound("bigslide");
    HintFont = Resources.FontHandwriting40;
    // Comes after HintFont is set, since the body is wrapped with that font.
    SetText();
    Active = false;
}

void THintScreen::SetText() {
    HeaderText.clear();
    Text.clear();
    if (Hint == -1) return;
    if (!Resources.GameText) return;
    const TGameText& table = *Resources.GameText;
    // Chooses the key for each part separately: in relaxed play hint 3 can take "Hint 3 Body
    // Relaxed" while its heading, lacking such an entry, stays with "Hint 3 Header".
    const auto entry = [&](const char* part) {
        const std::string key = "Hint " + std::to_string(Hint) + " " + part;
        return Relaxed && !table.Find(key + " Relaxed").empty() ? key + " Relaxed" : key;
    };
    HeaderText = table.FindString(entry("Header"));
    Text = WordWrapLines(table.Find(entry("Body")), PageWidth, HintFont.get(), 1.0f);
}

void THintScreen::Show(bool withSound) {
    Active = true;
    FlushInput();
    if (Menu) Menu->ClearStates();
    if (Unroll) Unroll->Start();
    // Follows Start, because the button's place depends on the restarted counter.
    SetMenuY();
    // Noted before the pointer is switched on, or Hide could not tell whether to switch it off
    // again.
    MouseState = Game.Mouse.Active != 0;
    Game.Mouse.On();
    if (withSound) PlayActivateSound();
    // Only a scroll that has come to rest can be closed.
    if (TButton* ok = OKButton()) ok->Active = 0;
}

void THintScreen::PlayActivateSound() {
    PlayOnGameChannels(ActivateSound);
}

// Sine easing, quick at first and slow near rest. A paper 400 high starts with its edge at 416, is
// near 133 at half time and rests at 16; a reversed run retraces that path.
float THintScreen::GetTopY() const {
    const float h = Background ? float(Background->h) : 0.0f;
    const float eased = Unroll ? Unroll->GetRatioInvSine() : 1.0f;
    return h * (1.0f - eased) + kTopOffset;
}

bool THintScreen::RollingUp() const {
    return Unroll && Unroll->Reverse;
}

bool THintScreen::Moving() const {
    return Unroll && Unroll->Active != 0;
}

void THintScreen::SetMenuY() {
    if (TButton* ok = OKButton()) ok->MoveTo(ok->x, MenuY + GetTopY());
}

int THintScreen::Logic() {
    if (!Active) return 0;
    CaptureInput();
    if (Menu) Menu->Manage(Input, 0.0f, 0.0f);
    if (Unroll && Unroll->Manage() == 1) {
        if (RollingUp()) {
            Hide();
            // Kill has already released Unroll and Menu through Hide, so the tick ends here.
            return 1;
        }
        if (TButton* ok = OKButton()) ok->Active = 1;
    }
    SetMenuY();
    if (Moving()) {
        // A click while the scroll moves does nothing, and is not kept for later either.
        Input.MouseHit();
        return 0;
    }
    if (Menu && Menu->Clicked("OK") == 1) {
        RollUp();
    } else if (Input.ButtonHits[0] > 0) {
        // A click outside the button closes the scroll as well; the hit is used up and the button
        // acts out the click.
        Input.MouseHit();
        if (TButton* ok = OKButton()) ok->SimulateClick();
        RollUp();
    }
    return 0;
}

void THintScreen::RollUp() {
    if (Unroll) {
        // Set before Start, which reads it to begin counting up from zero. RollingUp reads it
        // later to tell closing from opening.
        Unroll->Reverse = true;
        Unroll->Start();
    }
    if (TButton* ok = OKButton()) ok->Active = 0;
    PlayOnGameChannels(DeactivateSound);
}

void THintScreen::Hide() {
    if (!MouseState) Game.Mouse.Off();
    FlushInput();
    Active = false;
    Kill();
    // The time the scroll was open does not count as a jump of the level's clock.
    Game.FixedRateLogic.Init();
}

void THintScreen::Draw() {
    if (!Active || !plat::hasBackend()) return;
    plat::Renderer& r = plat::backend().renderer();
    r.setBlend(plat::Blend::Alpha);
    const float t = GetTopY();
    const float cx = float(ScreenWidth) / 2.0f;
    if (Background) Background->Draw(cx + 40.0f, float(ScreenHeight) / 2.0f + t);
    if (Resources.FontFlyer40 && !HeaderText.empty()) {
        r.setColor(0, 0, 0);
        Resources.FontFlyer40->DrawAligned(HeaderText, cx, t + 127.0f, 1, {.RoundX = true, .RoundY = true});
    }
    r.setColor(255, 255, 255);
    if (Icon) Icon->Draw(cx, t + 207.0f);
    if (HintFont && !Text.empty()) {
        r.setColor(50, 50, 200);
        HintFont->DrawStringArray(Text, cx, t + 257.0f, true, false, 1, 1, 0, 0, 0);
    }
    r.setColor(255, 255, 255);
    // Drawn without an offset, since SetMenuY has moved the button itself.
    if (Menu) Menu->Draw(0.0f, 0.0f);
}

void THintScreen::Kill() {
    TWidgetScreen::Kill();
    Background.reset();
    ActivateSound.reset();
    DeactivateSound.reset();
    Unroll.reset();
    Icon.reset();
    Text.clear();
    if (Menu) Menu->Kill();
    Menu.reset();
    Active = false;
}
