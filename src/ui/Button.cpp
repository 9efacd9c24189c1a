/*
 * Turns each tick's pointer and key input into a hover flag and a click flag, and draws the
 * picture that fits them. In Manage, mouse presses go straight to Click and key presses reach it
 * through SimulateClick, so Click alone decides whether a press counts, plays its sound and starts
 * the pressed picture's countdown. Draw reads the hover flag, countdown, glow and growth as Manage
 * left them, and shifts position and scale only while it runs. Load a button before centring or
 * captioning it, since both use its size.
 */
#include "ui/Button.h"

#include <algorithm>

#include "app/ChannelArray.h"
#include "app/ErrorReport.h"
#include "app/Game.h"
#include "app/KeyRepeat.h"
#include "app/SoundChannel.h"
#include "platform/Backend.h"
#include "platform/Files.h"
#include "ui/InputSnapshot.h"

namespace {

constexpr int EnterKey = 13, SpaceKey = 32;

plat::Renderer* Gfx() {
    return plat::hasBackend() ? &plat::backend().renderer() : nullptr;
}

// An empty name gives null, which Play ignores, so a button is made silent by passing "".
TGameSoundPtr LoadSound(const std::string& name) {
    if (name.empty()) return nullptr;
    return TGameSound::Create(Game.SoundPath + name + ".wav", 0);
}

} // namespace

TButton::TButton() {
    active = 1;
}

TButton::~TButton() = default;

// UseMenuPath is still false when Load runs here, so these pictures come from the image folder.
// With one frame, the zero frame size is not used.
std::unique_ptr<TButton> TButton::CreateSpecial(const std::string& image, const std::string& mouseOverImage,
                                                const std::string& mouseOverSound,
                                                const std::string& clickSound) {
    auto b = std::make_unique<TButton>();
    b->Load(image, mouseOverImage, mouseOverSound, clickSound, 0, 0, 1);
    return b;
}

// Needs w, so it comes after Load. It sets x and y directly and does not move a caption, so
// SetupCaption has to follow it.
void TButton::CentreX(int py) {
    x = float((ScreenWidth - w) / 2);
    y = float(py);
}

void TButton::Init() {
    TSprite::Init();
    // Load calls Init after LoadImages, so the size is taken with the new picture in place.
    GetSize();
    ClearClick();
}

void TButton::Kill() {
    // These ids belong to sounds played without the pool. A sound handed to the pool is not
    // tracked here and plays on.
    ChannelStop(ChannelMouseOver);
    ChannelStop(ChannelClick);
    Caption.reset();
    MouseRepeat.reset();
    TSprite::Kill();
}

// Resets the click, hover and glow level, but leaves GlowMode and ScaleOnMO alone, so a grown
// button still shrinks back tick by tick.
void TButton::ClearClick() {
    Clicked = 0;
    MouseClickCounter = 0.0f;
    MouseOver = 0;
    Glow = 0.0f;
}

bool TButton::Click(int secondSound) {
    // While the pressed picture shows, a press is refused without touching Clicked; the caller has
    // to clear the old value.
    if (MouseClickCounter > 0.0f && !ClickWhenDown) return false;
    // Clicked still holds the last tick's value here, so clicks in consecutive ticks sound once,
    // not on each tick.
    if (Clicked == 0 && NoSound == 0) {
        if (secondSound != 0 && SoundClick2)
            PlayClick2();
        else
            PlayClick();
    }
    Clicked = 1;
    // Without a pressed picture the counter stays 0 and the next press can count at once.
    if (ImageMouseClick) MouseClickCounter = MouseClickDuration;
    return true;
}

// Called again on each hovered tick, so the fade is set afresh while the pointer stays and runs
// out after it leaves. It is held off while the pressed picture shows.
void TButton::FixedGlowOnMOActivate() {
    if (FixedGlowOnMO && MouseClickCounter <= 0.0f)
        SetGlow(TGlowMode::Fade, GlowMax, GlowSpeed, 0.0f, GlowMax);
}

std::string TButton::GetPath() const {
    return UseMenuPath ? Game.MenuPath : Game.ImagePath;
}

void TButton::Load(const std::string& imageName, const std::string& mouseOverImage,
                   const std::string& mouseOverSound, const std::string& clickSound, int frameW, int frameH,
                   int frames) {
    SetName(imageName);
    LoadImages(imageName, mouseOverImage, frameW, frameH, frames);
    SoundMouseOver = LoadSound(mouseOverSound);
    SoundClick = LoadSound(clickSound);
    Init();
}

void TButton::LoadImages(const std::string& imageName, const std::string& mouseOverImage, int frameW,
                         int frameH, int frames) {
    // The normal and hover pictures share one frame size and count, because Draw uses the same
    // frame number for both. From two frames up the file is cut into frames.
    auto load = [&](const std::string& n) {
        const std::string path = GetPath() + n + ".png";
        return frames >= 2
                   ? TGameImage::CreateAuto(path, frameW, frameH, 0, frames, plat::IMG_DEFAULT_FLAGS, 0)
                   : TGameImage::Create(path, plat::IMG_DEFAULT_FLAGS, 0);
    };
    image = load(imageName);
    ImageMouseOver = mouseOverImage.empty() ? nullptr : load(mouseOverImage);
    FramesTotal = std::max(1, frames);
}

void TButton::LoadDisabled(const std::string& imageName) {
    ImageDisabled = TGameImage::Create(GetPath() + imageName + ".png", plat::IMG_DEFAULT_FLAGS, 0);
}

void TButton::LoadMouseClick(const std::string& imageName, int ms) {
    ImageMouseClick = TGameImage::Create(GetPath() + imageName + ".png", plat::IMG_DEFAULT_FLAGS, 0);
    // Stored in the unit Delta counts in, since Manage lowers the counter by Delta.
    MouseClickDuration = Game.CalcAnimLength(ms);
}

bool TButton::Live() const {
    return Active == 1 && (!Disabled || ClickDisabled);
}

void TButton::Manage(TInputSnapshot& input) {
    bool hovered = false;
    if (!Live()) {
        MouseOver = 0;
        Clicked = 0;
        // A fixed glow goes on fading on a button that went dead while lit; otherwise it would
        // stay frozen at its last level.
        if (FixedGlowOnMO) ManageGlow();
    } else {
        ManageAnim();
        if (GlowMode != TGlowMode::None) ManageGlow();
        // The user function is asked only when the pointer is inside, so it must not be relied on
        // to run each tick.
        hovered = input.PointerIn(x + offx, y + offy, float(w), float(h)) &&
                  !(MouseOverUserFunction && MouseOverUserFunction() != 0);
        if (hovered) {
            // After a click the hover sound and flag wait until the pressed picture is gone; until
            // then MouseOver keeps its value.
            if (MouseClickCounter <= 0.0f) {
                if (MouseOver == 0 && NoSound == 0) PlayMouseOver();
                MouseOver = 1;
            }
            // Comes before the click below, because Click may raise the counter and the glow would
            // then be refused.
            FixedGlowOnMOActivate();
            int press = 0;
            if (MouseRepeat)
                press = RepeatStep(input.MouseHeld(), MouseRepeat->LastState,
                                   MouseRepeat->InitialDelayCounter, MouseRepeat->DelayCounter,
                                   MouseRepeat->InitialDelayLength, MouseRepeat->DelayLength, 2);
            // The hit is taken so that no other button or handler sees the same click.
            if (press == 0 && input.MouseHit()) press = 1;
            // A press that does not count (the pressed picture still showing) is no click:
            // the last tick's Clicked must not stand for it.
            if (press == 0 || !Click(press == 2 ? 1 : 0)) Clicked = 0;
            // With a maximum of 1.1, a speed of 0.03 and a Delta of 1, the scale goes 1.03, 1.06,
            // 1.09 and is then held at 1.1.
            if (ScaleOnMOMax > 1.0f) ScaleOnMO = std::min(ScaleOnMOMax, ScaleOnMO + ScaleOnMOUpSpeed * Delta);
        } else {
            MouseOver = 0;
            Clicked = 0;
        }
        // Comes after the pointer branches, which clear Clicked when the pointer is elsewhere and
        // would wipe out a key's click.
        if (OKButton == 1 && (input.KeyHit(EnterKey) || (OKButtonUseSpace && input.KeyHit(SpaceKey))))
            SimulateClick();
    }
    if (!hovered) ManageScaleOnMO();
    // Runs in the click's own tick too: a duration of 3 with a Delta of 1 leaves 2 for the first
    // Draw, then 1, then 0.
    if (MouseClickCounter > 0.0f) MouseClickCounter = std::max(0.0f, MouseClickCounter - Delta);
}

// Mutes the sounds alone: hover, clicks and timers work as in Manage, and the owner's NoSound
// setting is put back.
void TButton::ManageNoSound(TInputSnapshot& input) {
    const int saved = NoSound;
    NoSound = 1;
    Manage(input);
    NoSound = saved;
}

// With MouseOver already 1, the first Manage plays no hover sound for a pointer that was resting
// there. MouseOverUserFunction is not asked here.
void TButton::Settle(TInputSnapshot& input) {
    MouseOver = Live() && input.PointerIn(x + offx, y + offy, float(w), float(h)) ? 1 : 0;
}

void TButton::ManageScaleOnMO() {
    if (ScaleOnMO > 1.0f) ScaleOnMO = std::max(1.0f, ScaleOnMO - ScaleOnMODownSpeed * Delta);
}

// The caption keeps its own absolute position, so it must be shifted by the same amount or it
// stays behind.
void TButton::MoveBy(float mx, float my) {
    x += mx;
    y += my;
    if (Caption) {
        Caption->X += mx;
        Caption->Y += my;
    }
}

void TButton::MoveTo(float nx, float ny) {
    MoveBy(nx - x, ny - y);
}

// Pooled sounds may overlap freely with the button's others; without the pool both click sounds
// share ChannelClick, which Kill stops.
void TButton::Play(const TGameSoundPtr& sound, plat::VoiceId& ownChannel) {
    if (!sound) return;
    if (Game.Audio.Channels)
        Game.Audio.Channels->PlayGameSound(*sound, nullptr, 1.0f, 0.0f);
    else
        sound->PlayInChannel(ownChannel, 0.0f);
}

void TButton::PlayClick() {
    Play(SoundClick, ChannelClick);
}

void TButton::PlayClick2() {
    Play(SoundClick2, ChannelClick);
}

void TButton::PlayMouseOver() {
    Play(SoundMouseOver, ChannelMouseOver);
}

void TButton::Precache() {
    for (const TGameImagePtr& img : {image, ImageMouseOver, ImageMouseClick, ImageDisabled})
        if (img) img->Precache();
}

// Only stores the settings; the glow itself starts when the button is hovered or clicked by key.
void TButton::SetFixedGlowOnMO(float maxGlow, float glowSpeed, int keepMouseOverPicture) {
    FixedGlowOnMO = true;
    GlowMax = maxGlow;
    GlowSpeed = glowSpeed;
    FixedGlowOnMOUseMO = keepMouseOverPicture;
}

// The pulse starts at once. In Draw, onlyOnHover decides whether the hover picture takes the glow;
// the normal picture pulses either way.
void TButton::SetAutoGlow(float min, float max, float glowSpeed, int onlyOnHover) {
    SetGlow(TGlowMode::Pulse, max, glowSpeed, min, max);
    AutoGlowOnMO = onlyOnHover;
}

void TButton::SetupCaption(const std::string& text, std::shared_ptr<TImageFont> imageFont, TColorPtr color,
                           TShadowPtr shadow, std::shared_ptr<TBitmapFont> bitmapFont,
                           TColorPtr inverseColor) {
    // The caption is centred on the button's middle as it is now, so size and position must be
    // settled first. Later moves go through MoveBy or MoveTo.
    Caption = TLabel::CreateSpecial(text, x + w2, y + h2, 1, 0);
    Caption->CentreVertically = true;
    Caption->Init(std::move(imageFont), std::move(color), std::move(shadow), 0, std::move(bitmapFont),
                  std::move(inverseColor), "");
}

// A null colour falls back to the caption's normal one. The offsets apply while the pressed
// picture shows and grow with ScaleOnMO.
void TButton::SetupCaptionDown(TColorPtr color, float scale, float offsetX, float offsetY) {
    CaptionDownColor = std::move(color);
    CaptionDownScale = scale;
    CaptionDownOffsetX = offsetX;
    CaptionDownOffsetY = offsetY;
}

void TButton::SetupMouseRepeat(int initialDelayMs, int repeatDelayMs) {
    MouseRepeat = std::make_unique<TMouseRepeat>(TMouseRepeat::Create(initialDelayMs, repeatDelayMs));
}

void TButton::SetupScaleOnMO(float max, float upSpeed, float downSpeed) {
    ScaleOnMOMax = max;
    ScaleOnMOUpSpeed = upSpeed;
    ScaleOnMODownSpeed = downSpeed;
}

// Does not ask Live, so a direct call presses even an inert button. MouseOver makes it look
// hovered until the next Manage checks the pointer.
void TButton::SimulateClick() {
    FixedGlowOnMOActivate();
    if (Click(0)) MouseOver = 1;
}

// --- drawing ---

void TButton::DrawPicture(const TGameImage& img, int f, bool glow) {
    plat::Renderer* r = Gfx();
    if (!r) return;
    // The shadow is drawn through the same renderer state, so the state is put back before the
    // picture itself.
    const plat::DrawState before = r->state();
    DrawShadow(img, f, 0);
    r->setState(before);
    DrawImageFrame(img, f, x, y);
    if (glow) {
        r->setBlend(plat::Blend::Light);
        // The glow is the same picture drawn again in the Light blend, with its strength as a
        // grey: a Glow of 0.5 gives 127.
        const int s = int(Glow * 255.0f);
        r->setColor(s, s, s);
        DrawImageFrame(img, f, x, y);
        r->setState(before);
    }
}

void TButton::DrawCaptionIn(const TColor* color, float scale, float dx, float dy) {
    if (!Caption) return;
    plat::Renderer* r = Gfx();
    const bool grown = ScaleOnMO > 1.0f;
    // Scale and RoundCoords are changed on the caption itself for this one drawing and restored
    // below, so that DrawCaption and the next frame start from the owner's values.
    const float oldScale = Caption->Scale;
    const int oldRound = Caption->RoundCoords;
    // A scaled caption is drawn at fractional pixels, or it would wobble as it grows.
    if (grown || scale != 1.0f) Caption->RoundCoords = 0;
    Caption->Scale = scale;
    if (r) r->setScale(ScaleOnMO, ScaleOnMO);
    if (color) color->Apply();
    Caption->Draw(offx + dx, offy + dy, 0);
    if (r) r->setScale(1.0f, 1.0f);
    Caption->Scale = oldScale;
    Caption->RoundCoords = oldRound;
}

void TButton::DrawCaption() {
    if (!Caption) return;
    DrawCaptionIn(Caption->Color.get(), Caption->Scale, 0.0f, 0.0f);
}

int TButton::Draw() {
    if (Active == 0 && !AlwaysDraw) return 0;
    plat::Renderer* r = Gfx();
    if (!r) return 0;
    r->setBlend(plat::Blend::Alpha);
    // The sprite's drawing works from its own x, y and scale, so these are overwritten for the
    // drawing. Any new return below must restore them first.
    const float savedX = x, savedY = y, savedSX = ScaleX, savedSY = ScaleY;
    x += offx;
    y += offy;
    if (UseAlpha) r->setAlpha(Alpha);
    OldRoundedCoords = Caption ? Caption->RoundCoords : 0;
    const bool grown = ScaleOnMO > 1.0f;
    const int fw = image ? image->w : w, fh = image ? image->h : h;
    if (grown) {
        r->setScale(ScaleOnMO, ScaleOnMO);
        // Shifts by half the growth so the picture swells about its centre: 100 pixels wide at
        // scale 1.1 moves 5 to the left and ends 5 further right.
        x += (1.0f - ScaleOnMO) * float(fw) / 2.0f;
        y += (1.0f - ScaleOnMO) * float(fh) / 2.0f;
        ScaleX = ScaleY = ScaleOnMO;
    } else {
        r->setScale(ScaleX, ScaleY);
    }
    const bool lit = GlowMode != TGlowMode::None && Glow > 0.0f;
    const int f = CurrentDrawFrame();
    // The caption sits on the button's own position, not the grown picture's.
    const float drawX = x, drawY = y;
    auto caption = [&](const TColor* color, float scale, float dx, float dy) {
        x = savedX;
        y = savedY;
        DrawCaptionIn(color, scale, dx, dy);
        x = drawX;
        y = drawY;
        // DrawCaptionIn leaves the renderer's scale at 1, so the picture's scale is set again.
        r->setScale(grown ? ScaleOnMO : ScaleX, grown ? ScaleOnMO : ScaleY);
    };
    // The order is the precedence: pressed, hovered, normal, disabled. A disabled button that
    // still hovers therefore shows its hover picture.
    if (MouseClickCounter > 0.0f && ImageMouseClick) {
        DrawPicture(*ImageMouseClick, 0, lit);
        if (Caption)
            caption(CaptionDownColor ? CaptionDownColor.get() : Caption->Color.get(), CaptionDownScale,
                    CaptionDownOffsetX * ScaleOnMO, CaptionDownOffsetY * ScaleOnMO);
    } else if (ImageMouseOver && (MouseOver == 1 || (FixedGlowOnMOUseMO && lit))) {
        // The hover picture is lit only for a fixed glow or an auto glow that allows it, and
        // UseGlowOnMO can switch that off.
        DrawPicture(*ImageMouseOver, f, lit && (FixedGlowOnMO || AutoGlowOnMO) && UseGlowOnMO);
        if (Caption)
            caption(Caption->InverseColor ? Caption->InverseColor.get() : Caption->Color.get(),
                    Caption->Scale, 0.0f, 0.0f);
    } else if (!Disabled || !ImageDisabled) {
        // A disabled button without a disabled picture keeps its normal one, unlit.
        if (image) DrawPicture(*image, f, lit && !Disabled);
        if (Caption) {
            const TColor* c =
                Disabled && CaptionDisabledColor ? CaptionDisabledColor.get() : Caption->Color.get();
            caption(c, Caption->Scale, 0.0f, 0.0f);
        }
    } else {
        DrawPicture(*ImageDisabled, 0, false);
        if (Caption)
            caption(CaptionDisabledColor ? CaptionDisabledColor.get() : Caption->Color.get(), Caption->Scale,
                    0.0f, 0.0f);
    }
    // Without this the offset would add up from frame to frame, and Manage would test the pointer
    // against the shifted place.
    x = savedX;
    y = savedY;
    ScaleX = savedSX;
    ScaleY = savedSY;
    if (UseAlpha) r->setAlpha(1.0f);
    r->setScale(1.0f, 1.0f);
    r->setColor(255, 255, 255);
    return 1;
}

// A stem "Play" asks for "Play.png", "PlayMO.png" and "Play_down.png". Load takes its hover name
// from the caller, so this helps only buttons whose files are named that way.
void DecodeButtonAhead(const std::string& pathStem) {
    for (const char* suffix : {"", "MO", "_down"})
        DecodePictureAhead(pathStem + suffix + ".png");
}
