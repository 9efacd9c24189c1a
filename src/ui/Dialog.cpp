/*
 * Lays out, moves, fades and closes a dialog made of a box or picture, a caption, an optional
 * header and a menu. The layout lives in whole-pixel x, y, w and h; sliding never changes these
 * but adds OffsetX and OffsetY when drawing. Transitioning is 0 at rest, 1 coming in and 2 going
 * out, and steers input, offsets and opacity alike. Start takes the escape key, Close begins the
 * way out, and Finalise or Kill gives the key back.
 */
#include "ui/Dialog.h"

#include <algorithm>
#include <cmath>

#include "app/ChannelArray.h"
#include "app/Framework.h"
#include "app/Game.h"
#include "app/Resources.h"
#include "app/Utility.h"
#include "platform/Backend.h"
#include "ui/InputSnapshot.h"

namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

plat::Renderer* Gfx() {
    return plat::hasBackend() ? &plat::backend().renderer() : nullptr;
}

} // namespace

TDialog::~TDialog() = default;

void TDialog::Init(const std::string& caption, TGameImagePtr background, int nw, int nh, int nx, int ny) {
    Caption = TLabel::CreateSpecial(caption, 0, 0, 1, 0);
    Background = std::move(background);
    DialogColor = TColor::Create(150, 150, 150, 1.0f);
    w = nw;
    h = nh;
    x = nx;
    y = ny;
    // A width given here makes CalcSize wrap the caption; 0 lets the box follow the caption's
    // width. Nothing is measured yet: Start or SetupCaption does that.
    if (nw != 0) FixedWidth = 1;
}

void TDialog::Start() {
    // Size and position come first, because the menu's place and the slide offset are worked out
    // from them.
    CalcAll();
    MenuPosition();
    OldIgnoreEscapeKey = Game.IgnoreEscapeKey;
    // Finalise or Kill ends this hold, so a started dialog has to reach one of them.
    Keys.HoldEscape();
    Active = 1;
    // The random side is settled once, so that the dialog leaves by the side it came from.
    if (Slide == SLIDE_RANDOM) Slide = RandomRange(SLIDE_TOP, SLIDE_LEFT);
    CalcOffset();
}

void TDialog::SetupCaption(std::shared_ptr<TImageFont> imageFont, TColorPtr color, TShadowPtr shadow,
                           std::shared_ptr<TBitmapFont> bitmapFont) {
    if (!Caption) Caption = TLabel::CreateSpecial("", 0, 0, 1, 0);
    Caption->Init(std::move(imageFont), std::move(color), std::move(shadow), 0, std::move(bitmapFont),
                  nullptr, "");
    CalcAll();
    MenuPosition();
}

void TDialog::SetupTextHeader(const std::string& text, std::shared_ptr<TImageFont> imageFont, TColorPtr color,
                              TShadowPtr shadow, std::shared_ptr<TBitmapFont> bitmapFont, float tx,
                              float ty) {
    TextHeader = TLabel::CreateSpecial(text, tx, ty, 1, 0);
    TextHeader->Init(std::move(imageFont), std::move(color), std::move(shadow), 0, std::move(bitmapFont),
                     nullptr, "");
}

void TDialog::SetSlide(int slide, int sine) {
    Slide = slide == SLIDE_RANDOM ? RandomRange(SLIDE_TOP, SLIDE_LEFT) : slide;
    SlideSine = sine;
    // Whole pixels would make a sliding text judder against its box.
    if (Slide != SLIDE_NONE) {
        if (Caption) Caption->RoundCoords = 0;
        if (TextHeader) TextHeader->RoundCoords = 0;
    }
}

// A way in starts running at once, so SlideInSound must be set before this call. The way out is
// only prepared here; Close starts it.
void TDialog::SetTransitions(int inMs, int outMs, float dim, int fade, int slide, int sine) {
    SetSlide(slide, sine);
    if (inMs > 0) {
        TransitionIn = TAnimation::Create(inMs);
        TransitionIn->Start();
        Transitioning = 1;
        // Puts the dialog at its starting offset now, so it is not drawn in place for a frame
        // before it slides.
        CalcOffset();
        if (SlideInSound) PlayPooled(SlideInSound);
    }
    if (outMs > 0) TransitionOut = TAnimation::Create(outMs);
    DimBackground = dim;
    FadeDialog = fade;
}

void TDialog::CalcAll() {
    CalcSize();
    SetLabelsXY();
}

void TDialog::CalcSize() {
    if (!Caption) return CalcXY();
    Caption->CalcSize();
    // The width is compared in screen pixels, hence the scale.
    const float captionW = Caption->W * Caption->Scale;
    if (Background) {
        Background->MidHandle(0);
        w = Background->w;
        h = Background->h;
    } else if (FixedWidth == 0) {
        // A caption 200 wide with a Border of 20 makes a box 240 wide.
        w = int(captionW) + 2 * Border;
    }
    // A fixed width wraps the caption over a picture too: the game's dialogs wrap their
    // body text inside their background.
    if (FixedWidth == 1) {
        // WordWrapWidth wins when it is set; otherwise the box's inner width is the limit. With w
        // 300 and a Border of 20, a caption 280 wide needs 320 and is wrapped at 260.
        if (WordWrapWidth > 0 && captionW > float(WordWrapWidth)) {
            Caption->WordWrap = WordWrapWidth;
            Caption->PreCalcWordWrap();
        } else if (WordWrapWidth == 0 && captionW + float(2 * Border) > float(w)) {
            Caption->WordWrap = w - 2 * Border;
            Caption->PreCalcWordWrap();
        }
        // A plain box given no width of its own is as wide as its wrapped text.
        if (!Background && w == 0 && WordWrapWidth > 0)
            w = int(std::ceil(Caption->WrappedWidth())) + 2 * Border;
    }
    CalcXY();
}

void TDialog::CalcXY() {
    if (Centre) {
        x = (ScreenWidth - w) / 2;
        y = (ScreenHeight - h) / 2;
    }
}

// Tells how far the dialog is away: 1 fully out, 0 in place. Both animations' ratios fall from 1
// to 0, so the way out is turned round. With SlideSine, halfway in time gives about 0.29 both
// ways: quick in with a soft stop, slow out with a fast end.
float TDialog::TransitionProgress() const {
    if (Transitioning == 1 && TransitionIn) {
        const float r = TransitionIn->GetRatio();
        return SlideSine == 1 ? 1.0f - std::sin((1.0f - r) * 90.0f * kDegToRad) : r;
    }
    if (Transitioning == 2 && TransitionOut) {
        const float r = TransitionOut->GetRatio();
        return SlideSine == 1 ? 1.0f - std::sin(r * 90.0f * kDegToRad) : 1.0f - r;
    }
    return 0.0f;
}

void TDialog::CalcOffset() {
    OffsetX = OffsetY = 0.0f;
    if (Transitioning == 0 || Slide <= SLIDE_NONE) return;
    const float p = TransitionProgress();
    switch (Slide) {
    case SLIDE_TOP:
        // At full progress the dialog lies wholly outside plus SlideExtra: with y 200, h 100 and
        // an extra of 10 the offset is -310, which puts its lower edge at -10.
        OffsetY = p * float(-y - h - SlideExtra);
        break;
    case SLIDE_RIGHT:
        OffsetX = p * float(ScreenWidth + SlideExtra - x);
        break;
    case SLIDE_BOTTOM:
        OffsetY = p * float(ScreenHeight + SlideExtra - y);
        break;
    case SLIDE_LEFT:
        OffsetX = p * float(-x - w - SlideExtra);
        break;
    default:
        break;
    }
}

int TDialog::CaptionGetCentredX() const {
    return x + w / 2;
}

void TDialog::HeaderLoad(const std::string& name, float hx, float hy) {
    // The picture from the image folder with the dialog's extension, centred on (hx, hy).
    Header =
        TSprite::Create(TGameImage::Create(Game.ImagePath + name + Ext, plat::IMG_DEFAULT_FLAGS, 1), hx, hy);
    Header->Centre();
}

// Stacks header, gap, caption and gap above the menu, or above the lower border when no menu
// shows, and shrinks the caption until it fits.
void TDialog::PlaceHeaderAndCaption(int headerTop, int gap) {
    CalcAll();
    // The menu must have its place before Menu->y is read below.
    MenuPosition();
    if (!Header || !Caption) return;
    // Half the header's size is added because its picture is placed by its centre.
    Header->x = float(x) + float(w) / 2.0f;
    Header->y = float(y + headerTop) + float(Header->h) / 2.0f;
    const float top = float(y + headerTop + Header->h + gap);
    const float bottom = (Menu && MenuShow ? Menu->y : float(y + h - Border)) - float(gap);
    const float room = std::max(0.0f, bottom - top);
    // Wrapped at a smaller scale the lines hold more words, so the scale steps down gently.
    for (int step = 0; step < 40 && Caption->CalcHeight() > room; ++step) {
        // Forty steps bring the scale down to about 0.13 of what it was; the limit ends the loop
        // when there is no room at all.
        Caption->Scale *= 0.95f;
        if (Caption->WordWrap > 0) Caption->PreCalcWordWrap();
    }
    CaptionOX = x + w / 2;
    // Centres the text in its room: a top of 150, a room of 150 and a text 90 high give 180. These
    // values pin the caption, so later CalcAll calls keep this place.
    CaptionOY = int(std::lround(top + (room - Caption->CalcHeight()) / 2.0f));
    SetLabelsXY();
}

// The resting place in screen pixels, without the slide offset; HeaderBox and CaptionBox leave it
// out too.
TDialogBox TDialog::Box() const {
    return {float(x), float(y), float(x + w), float(y + h)};
}

TDialogBox TDialog::HeaderBox() const {
    if (!Header || !Header->image) return {};
    const float left = Header->image->midhandled ? Header->x - Header->w2 : Header->x;
    const float top = Header->image->midhandled ? Header->y - Header->h2 : Header->y;
    return {left, top, left + float(Header->w), top + float(Header->h)};
}

TDialogBox TDialog::CaptionBox() const {
    if (!Caption || Caption->Text.empty()) return {};
    TLabel& c = *Caption;
    float width = c.CalcWidth();
    if (c.WordWrap > 0) width = std::min(width, float(c.WordWrap));
    // With X 400 and a width of 200, the left edge is 300 when centred, 200 when right-aligned and
    // 400 otherwise.
    const float left = c.Alignment == 1 ? c.X - width / 2.0f : c.Alignment == 2 ? c.X - width : c.X;
    return {left, c.Y, left + width, c.Y + c.CalcHeight()};
}

void TDialog::SetLabelsXY() {
    if (!Caption) return;
    // Both values 0 mean that no place was given, so a caption cannot be pinned at exactly (0, 0).
    if (CaptionOX == 0 && CaptionOY == 0) {
        Caption->X = float(CaptionGetCentredX());
        // A plain box sized to its wrapped text keeps the text above its buttons.
        if (!Background && WordWrapWidth > 0 && Menu && MenuShow)
            Caption->Y = float(y + Border);
        else if (Caption->WordWrap > 0 || CaptionCentreVert)
            Caption->Y = float(y) + float(h) / 2.0f - Caption->CalcHeight() / 2.0f;
        else
            Caption->Y = float(y + Border);
    } else {
        Caption->X = float(CaptionOX);
        Caption->Y = float(CaptionOY);
    }
    // Added to values freshly set above, so repeated calls do not pile the offset up.
    Caption->X += float(CaptionOffsetX);
    Caption->Y += float(CaptionOffsetY);
}

void TDialog::ManageMenuQuietly() {
    if (!Menu) return;
    // The menu runs one tick on a still input and without sound, which lets it take its place
    // while the player's real input stays untouched.
    TInputSnapshot still = TInputSnapshot::Still();
    Menu->ManageNoSound(still, OffsetX, OffsetY);
}

void TDialog::MenuPosition() {
    ManageMenuQuietly();
}

int TDialog::MenuGetCentredX() const {
    return x + (w - (Menu ? Menu->w : 0)) / 2;
}

void TDialog::CaptionButton(const std::string& name) {
    TButton* b = Menu ? Menu->FindButton(name) : nullptr;
    if (!b) return;
    // For the name "OK" the text is looked up as "Button OK"; if that is missing or empty, the
    // name itself is shown.
    std::string text = Resources.Text("Button " + name, std::string());
    if (text.empty()) text = name;
    b->SetupCaption(text, nullptr, TColor::Create(255, 255, 255, 1.0f), TShadow::Create(1, 1, 0.5f),
                    Resources.FontAbadiSmall, TColor::Create(255, 250, 200, 1.0f));
}

int TDialog::Manage(TInputSnapshot& input) {
    return ManageCore(input);
}

// Returns true for a dialog that was active when the tick began, even if it closes during it.
bool TDialog::ManageCore(TInputSnapshot& input) {
    if (Active == 0) return false;
    // True here means the dialog has just closed, so its menu must not be run any more.
    if (ManageTransitions(input)) return true;
    // A disabled or leaving dialog runs its menu without the input. An enabled one on its way in
    // does not run it at all, so nothing can be pressed before it stands.
    if (Disabled || Transitioning == 2) {
        if (Menu) Menu->ManageInactive();
    } else if (Transitioning == 0 && Menu) {
        Menu->Manage(input, 0.0f, 0.0f);
    }
    return true;
}

plat::VoiceId TDialog::PlayPooled(const TGameSoundPtr& sound) {
    if (!sound || !Game.Audio.Channels) return 0;
    TGameChannel* c = Game.Audio.Channels->PlayGameSound(*sound, nullptr, 1.0f, 0.0f);
    return c ? c->Channel : 0;
}

void TDialog::SetFadeChannelGain(float gain) const {
    // The pool hands its channels on: once the activation sound has ended, its voice is
    // gone, and what the channel plays now is somebody else's sound.
    if (FadeChannel != 0 && ChannelPlaying(FadeChannel)) ChannelSetGain(FadeChannel, gain);
}

void TDialog::RoundLabels() {
    for (TLabel* l : {Caption.get(), TextHeader.get()}) {
        if (!l) continue;
        if (Slide == SLIDE_NONE) {
            l->RoundCoords = 1;
        } else if (Slide == SLIDE_TOP || Slide == SLIDE_BOTTOM) {
            l->RoundCoords = 0;
            l->RoundXCoord = 0;
            // Only the sliding axis goes unrounded, and only while moving; at rest the text sits
            // on whole pixels again.
            l->RoundYCoord = Transitioning == 0 ? 1 : 0;
        } else {
            l->RoundCoords = 0;
            l->RoundXCoord = Transitioning == 0 ? 1 : 0;
            l->RoundYCoord = 1;
        }
    }
}

bool TDialog::ManageTransitions(TInputSnapshot& input) {
    if (Transitioning == 1 && TransitionIn && TransitionIn->Manage() == 1) {
        Transitioning = 0;
        // Draw passes its opacity on only while it differs from 1, so without this the parts would
        // keep the last value of the fade.
        if (FadeDialog) SetAlphas(1.0f);
        if (ActivateSound) FadeChannel = PlayPooled(ActivateSound);
        // The menu is run later in this same tick, and a click or key made during the slide must
        // not press one of its buttons.
        input.TakeAll();
    }
    if (Transitioning == 2 && TransitionOut) {
        if (TransitionOut->Manage() == 1) {
            if (FadeDialog) SetAlphas(0.0f);
            Transitioning = 0;
            input.TakeAll();
            // Comes after Transitioning is cleared, so that whoever sees the dialog closed also
            // finds it at rest.
            Finalise();
            SetFadeChannelGain(0.0f);
            FadeChannel = 0;
            return true;
        }
        // The activation sound fades with the dialog: a SoundVolume of 80 at a ratio of 0.5 gives
        // a gain of 0.4.
        SetFadeChannelGain(float(Game.Audio.SoundVolume) / 100.0f * TransitionOut->GetRatio());
    }
    RoundLabels();
    CalcOffset();
    return false;
}

void TDialog::DrawPicture(const TGameImagePtr& picture, int px, int py, float scale, float angle,
                          const TShadowPtr& shadow) {
    plat::Renderer* r = Gfx();
    if (!picture || !picture->image || !r) return;
    r->setScale(scale, scale);
    r->setRotation(angle);
    if (shadow) {
        r->setColor(0, 0, 0);
        // The shadow's own opacity is multiplied by the dialog's, so both fade together.
        r->setAlpha(shadow->Alpha * Alpha);
        r->drawImage(*picture->image, float(px) + shadow->X + OffsetX, float(py) + shadow->Y + OffsetY, 0);
        r->setColor(255, 255, 255);
        r->setAlpha(Alpha);
    }
    r->drawImage(*picture->image, float(px) + OffsetX, float(py) + OffsetY, 0);
    r->setScale(1.0f, 1.0f);
    r->setRotation(0.0f);
}

bool TDialog::Draw() {
    if (Active == 0) return false;
    plat::Renderer* r = Gfx();
    // Still true without a renderer: the result tells whether the dialog is open, not whether
    // anything was drawn.
    if (!r) return true;
    Alpha = 1.0f;
    float dim = DimBackground;
    TAnimation* running = Transitioning == 1   ? TransitionIn.get()
                          : Transitioning == 2 ? TransitionOut.get()
                                               : nullptr;
    if (running) {
        // 0 while the dialog is away, 1 once it stands in place.
        const float shown = Transitioning == 1 ? running->GetRatioInv() : running->GetRatio();
        if (FadeDialog) {
            Alpha = shown;
            // A DimBackground of 0.5 with the dialog 0.4 shown dims by 0.2.
            dim = shown * DimBackground;
        } else {
            // A dialog that does not fade dims the screen as far as it has slid in.
            dim = (1.0f - TransitionProgress()) * DimBackground;
        }
    }
    // Drawn first so that it darkens what lies behind and not the dialog; blend and opacity are
    // set after it.
    if (dim > 0.0f) DimScreen(dim);
    r->setBlend(plat::Blend::Alpha);
    r->setAlpha(Alpha);
    if (Alpha != 1.0f) SetAlphas(Alpha);
    const float left = float(x) + OffsetX, top = float(y) + OffsetY;
    TShadowOffset shadow;
    if (Shadow) shadow = {Shadow->X, Shadow->Y, Shadow->Alpha * Alpha};
    if (Background && Background->image) {
        DrawImageWithShadow(*Background->image, left, top, Shadow ? &shadow : nullptr);
    } else if (DialogColor) {
        DialogColor->Apply();
        // Set after Apply, so that the dialog's fade is part of the box's opacity.
        r->setAlpha(DialogColor->Alpha * Alpha);
        DrawRectWithShadow(left, top, float(w), float(h), Shadow ? &shadow : nullptr);
        DialogColor->Restore();
    }
    r->setAlpha(Alpha);
    DoDrawHighlight(Alpha);
    if (Header) {
        Header->offx = Slide != SLIDE_NONE ? OffsetX : 0.0f;
        Header->offy = Slide != SLIDE_NONE ? OffsetY : 0.0f;
        Header->UseOffset = true;
        Header->Draw();
    }
    if (TextHeader) TextHeader->Draw(OffsetX, OffsetY, 1);
    if (Caption) Caption->Draw(OffsetX, OffsetY, 1);
    TextAlpha = 1.0f;
    r->setBlend(plat::Blend::Alpha);
    if (Menu && MenuShow) Menu->Draw(OffsetX, OffsetY);
    // Set again because the labels and the menu draw with opacities of their own.
    r->setAlpha(Alpha);
    DrawPicture(Picture, PictureX, PictureY, PictureScale, PictureAngle, PictureShadow);
    DrawPicture(Picture2, Picture2X, Picture2Y, Picture2Scale, Picture2Angle, Picture2Shadow);
    r->setAlpha(1.0f);
    return true;
}

void TDialog::SetAlphas(float alpha) {
    if (Header) Header->Alpha = alpha;
    if (Menu) Menu->SetAlpha(alpha);
    if (Caption && Caption->Color) Caption->Color->Alpha = alpha;
}

// Only stores the width; the wrapping is done by the next CalcSize, for which a w of 0 means that
// the box takes its width from the text.
void TDialog::SetWordWrap(int width) {
    // A plain box whose width was never given takes the width of its wrapped text.
    if (FixedWidth == 0 && !Background) w = 0;
    FixedWidth = 1;
    WordWrapWidth = width;
}

void TDialog::DoDrawHighlight(float alpha) {
    plat::Renderer* r = Gfx();
    if (!DrawHighlight || !r) return;
    const float left = float(x) + OffsetX, top = float(y) + OffsetY;
    const plat::DrawState before = r->state();
    // A half-opaque white line along the top and left edges. Only the colour is put back; the
    // opacity ends at the given alpha, which Draw goes on with.
    r->setColor(255, 255, 255);
    r->setAlpha(0.5f * alpha);
    r->drawLine(left, top, left + float(w - 1), top);
    r->drawLine(left, top, left, top + float(h - 1));
    r->setColor(before.r, before.g, before.b);
    r->setAlpha(alpha);
}

// Without a way out the dialog closes at once and the result is returned. Otherwise this returns 0
// and the result appears in CloseResult when the animation ends, so callers must wait for that.
int TDialog::Close(int result) {
    CloseResultTemp = result;
    if (!TransitionOut) {
        Finalise();
        return result;
    }
    TransitionOut->Start();
    Transitioning = 2;
    if (SlideOutSound) PlayPooled(SlideOutSound);
    return 0;
}

void TDialog::Finalise() {
    Active = 0;
    Keys.ReleaseKeys();
    // HoldEscape in Start is ended either way; ReenableEscapeKey chooses how.
    if (ReenableEscapeKey)
        Keys.ReleaseEscape();
    else
        Keys.DropEscape();
    CloseResult = CloseResultTemp;
}

// Drops everything without playing the way out, and leaves CloseResult as it was. Init and the
// setup calls are needed before the dialog can be used again.
void TDialog::Kill() {
    // A dialog killed while open gives the keys back as if it had closed.
    Keys.Release();
    Active = 0;
    if (Caption) Caption->Kill();
    Caption.reset();
    TextHeader.reset();
    if (Menu) Menu->Kill();
    Menu.reset();
    Background.reset();
    Shadow.reset();
    DialogColor.reset();
    Header.reset();
    Picture.reset();
    Picture2.reset();
    PictureShadow.reset();
    Picture2Shadow.reset();
    ActivateSound.reset();
    SlideInSound.reset();
    SlideOutSound.reset();
    FadeChannel = 0;
}
