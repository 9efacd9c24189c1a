/*
 * Shows a column of text items, one of which may be selected, and scrolls them by bar, wheel,
 * mouse or arrow keys. TopIndex is the first line shown and Limit how many are shown; Draw and the
 * click test in Manage both run from TopIndex to GetTempLimit, so they agree on which item lies
 * where. With a scroll bar the bar's value rules TopIndex, so code that scrolls must move the bar
 * too. The box and font must be set before lines can be measured.
 */
#include "ui/ListBox.h"

#include <algorithm>
#include <cmath>

#include "app/ChannelArray.h"
#include "app/Game.h"
#include "app/TextDraw.h"
#include "platform/Backend.h"
#include "ui/InputSnapshot.h"

namespace {
constexpr int UpKey = 38, DownKey = 40;
}

TListBox::TListBox() = default;
TListBox::~TListBox() {
    ChannelStop(ClickChannel);
}

std::unique_ptr<TListBox> TListBox::Create(int first, int gap, int centred, int drawBox, int doubleClickMs) {
    auto l = std::make_unique<TListBox>();
    l->Init(first, gap, centred, drawBox);
    l->Font.Color = TColor::Create(255, 255, 255, 1.0f);
    l->Box.Init(0, 0, 0, 0, TColor::Create(0, 0, 0, 1.0f));
    l->HighlightCol = TColor::Create(0, 0, 150, 1.0f);
    // Manage counts this length down by Delta after a click.
    l->DoubleClickTime = Game.CalcAnimLength(doubleClickMs);
    l->UpKeyRepeat = TKeyRepeat::Create(400, 100);
    l->DownKeyRepeat = TKeyRepeat::Create(400, 100);
    return l;
}

void TListBox::Init(int, int gap, int centred, int drawBox) {
    Gap = gap;
    Centred = centred;
    DrawBox = drawBox;
}

void TListBox::CalcLineHeight() {
    // Gap counts above and below the text: a font height of 20 and a Gap of 2 give 24. With
    // RoundHeight a box 100 high then shrinks to 96 and holds 4 lines.
    LineHeight = int(std::lround(Font.CalcHeight())) + 2 * Gap;
    // Guards the divisions below.
    if (LineHeight <= 0) return;
    if (RoundHeight) Box.H = std::floor(Box.H / float(LineHeight)) * float(LineHeight);
    DisplayLines = int(Box.H / float(LineHeight));
}

void TListBox::ClearIndex() {
    Index = -1;
    Value.clear();
    Clicked = -1;
}

// Reading takes the double click: the item is returned once, then -1 until the next one.
int TListBox::GetDoubleClicked() {
    const int d = DoubleClicked;
    DoubleClicked = -1;
    return d;
}

int TListBox::GetIndexY() const {
    if (Index < 0) return 0;
    return int(Box.Y + float(Index - TopIndex) * float(LineHeight) * Scale);
}

// One past the last item shown. Of 10 items with a Limit of 4, TopIndex 3 gives 7 and TopIndex 8
// gives 10. A Limit of 0, or a list shorter than Limit, runs to the end of the list.
int TListBox::GetTempLimit() const {
    if (Limit != 0 && Count() >= Limit) return std::min(Count(), TopIndex + Limit);
    return Count();
}

bool TListBox::Locked(int index) const {
    // LockedArray may be shorter than the list; items beyond its end count as unlocked.
    return index >= 0 && index < int(LockedArray.size()) && LockedArray[std::size_t(index)] != 0;
}

void TListBox::Kill() {
    Box.Kill();
    Font.Kill();
    Strings.clear();
    LockedArray.clear();
    HighlightCol.reset();
    ChannelStop(ClickChannel);
    if (ScrollBar) ScrollBar->Kill();
    ScrollBar.reset();
}

void TListBox::PlayClick() {
    if (!ClickSound) return;
    // Without shared channels the click plays in the list's own ClickChannel, the one Kill and the
    // destructor stop.
    if (Game.Audio.Channels)
        Game.Audio.Channels->PlayGameSound(*ClickSound, nullptr, 1.0f, 0.0f);
    else
        ClickSound->PlayInChannel(ClickChannel, 0.0f);
}

void TListBox::SetClickSound(TGameSoundPtr sound) {
    ClickSound = std::move(sound);
    // Reaches only the buttons of a bar that is already there; one attached later needs another
    // call.
    if (ScrollBar && ScrollBar->Menu)
        for (auto& b : ScrollBar->Menu->Buttons)
            b->SoundClick = ClickSound;
}

// The line count is not worked out again here. CalcLineHeight reads Box.H, so set the box before
// SetupFont or call CalcLineHeight afterwards.
void TListBox::SetCoords(float nx, float ny, float nw, float nh) {
    Box.X = nx;
    Box.Y = ny;
    Box.W = nw;
    Box.H = nh;
}

void TListBox::SetIndex(int index) {
    // Anything but "none" or an item would select what is not there.
    if (index < -1 || index >= Count()) return;
    Index = index;
    if (index == -1) {
        Value.clear();
    } else {
        Value = Strings[std::size_t(index)];
        // Scrolls just far enough to show the item: with TopIndex 0 and a Limit of 5, item 7 moves
        // TopIndex to 3.
        if (index < TopIndex) TopIndex = index;
        if (Limit > 0 && index >= TopIndex + Limit) TopIndex = index - Limit + 1;
    }
    // Manage copies the bar's value into TopIndex, so a bar left behind would undo the scrolling
    // above.
    if (ScrollBar) {
        // The bar takes the first line shown as its value; a bar with no room to move
        // its slider keeps that value as it is.
        ScrollBar->ValuePrecise = std::clamp(double(TopIndex), 0.0, ScrollBar->ValueMax);
        ScrollBar->SliderSetPosition(double(TopIndex));
        ScrollBar->ValueCalc();
        ScrollBar->DisableButtons();
    }
}

void TListBox::SetTopIndex(int index) {
    // Stops where the last item fills the last line: 10 items and a Limit of 4 allow at most 6. A
    // list shorter than Limit stays at 0.
    TopIndex = std::max(0, std::min(index, Count() - Limit));
}

void TListBox::SetupBox(TColorPtr color) {
    Box.Color = std::move(color);
}

void TListBox::SetupFont(std::shared_ptr<TImageFont> imageFont, TColorPtr color, TShadowPtr shadow,
                         std::shared_ptr<TBitmapFont> bitmapFont, TColorPtr inverseColor) {
    Font.Init(std::move(imageFont), std::move(color), std::move(shadow), 0, bitmapFont,
              std::move(inverseColor), "");
    // Needs the font from Init, whose height it measures.
    CalcLineHeight();
    // Draw overwrites the font's ScaleFactor and puts this value back afterwards.
    if (bitmapFont) OldScale = bitmapFont->ScaleFactor;
}

int TListBox::KeyRepeatStep(TKeyRepeat& repeat, TInputSnapshot& input, int code) {
    // A tap shorter than a tick counts as held for that tick; its hit is taken.
    const bool tapped = input.KeyHit(code);
    const bool held = input.KeyDown(code) || tapped;
    return RepeatStep(held, repeat.LastState, repeat.InitialDelayCounter, repeat.DelayCounter,
                      repeat.InitialDelayLength, repeat.DelayLength, 1);
}

// Notes where the wheel stands, so that turns made before this call do not scroll the list.
void TListBox::Settle(TInputSnapshot& input) {
    WheelZ = input.MouseZ;
    WheelKnown = true;
}

void TListBox::ManageWheel(const TInputSnapshot& input) {
    // The first call has nothing to compare with and counts as no turn.
    const int steps = WheelKnown ? input.MouseZ - WheelZ : 0;
    // Stored before the pointer is tested, so turns made elsewhere are not caught up on when the
    // pointer returns to the list.
    WheelZ = input.MouseZ;
    WheelKnown = true;
    if (steps == 0) return;
    bool over = input.PointerIn(Box.X, Box.Y, Box.W * Scale, Box.H * Scale);
    if (ScrollBar && ScrollBar->Slider) {
        const TScrollBar& b = *ScrollBar;
        over = over || (b.Vertical ? input.PointerIn(b.X, b.Y, float(b.Slider->w), float(b.Size))
                                   : input.PointerIn(b.X, b.Y, float(b.Size), float(b.Slider->h)));
    }
    if (!over) return;
    // Turned away from the player the wheel shows earlier lines.
    if (ScrollBar) {
        // The bar moves first and TopIndex follows its rounded value; changing TopIndex alone
        // would last only until the next Manage.
        TScrollBar& b = *ScrollBar;
        b.ValuePrecise = std::clamp(b.ValuePrecise - double(steps) * b.ValueStep, 0.0, b.ValueMax);
        b.ValueRound();
        b.SliderSetPosition(b.ValuePrecise);
        b.DisableButtons();
        TopIndex = b.Value;
    } else {
        SetTopIndex(TopIndex - steps);
    }
}

void TListBox::Manage(TInputSnapshot& input) {
    if (ScrollBar) {
        // Bar and wheel come before the click, so that the click is matched against the lines as
        // they now stand.
        ScrollBar->Manage(input);
        TopIndex = ScrollBar->Value;
    }
    ManageWheel(input);
    if (input.ButtonHits[0] > 0 && LineHeight > 0) {
        const float lh = float(LineHeight) * Scale;
        const float px = float(input.MouseX), py = float(input.MouseY);
        for (int i = TopIndex; i < GetTempLimit(); ++i) {
            const int k = i - TopIndex;
            const bool hit = px >= Box.X && px < Box.X + Box.W * Scale && py > Box.Y + float(k) * lh &&
                             py < Box.Y + float(k + 1) * lh;
            if (!hit) continue;
            // The press is taken only once a line is found under the pointer; a click elsewhere
            // stays for other widgets.
            input.MouseHit();
            bool twice = false;
            // A second click on the selected item while the counter still runs is a double click
            // and makes no sound. The counter then goes to 0, so a third quick click counts as a
            // first one again.
            if (DoubleClickCounter > 0.0f && i == Index) {
                DoubleClicked = i;
                twice = true;
            } else {
                PlayClick();
            }
            SetIndex(i);
            DoubleClickCounter = twice ? 0.0f : DoubleClickTime;
            break;
        }
    }
    if (ArrowKeysMoveHighlight) {
        // The repeat step stands first in the condition, so the key's hit is taken and its timing
        // goes on even at the top of the list. With nothing selected Up does nothing, while Down
        // selects item 0.
        if (KeyRepeatStep(UpKeyRepeat, input, UpKey) != 0 && Index > 0) {
            PlayClick();
            SetIndex(Index - 1);
        }
        if (KeyRepeatStep(DownKeyRepeat, input, DownKey) != 0 && Index < Count() - 1) {
            PlayClick();
            SetIndex(Index + 1);
        }
    }
    if (DoubleClickCounter > 0.0f) DoubleClickCounter -= Delta;
}

void TListBox::DrawHighlight() {
    // A selection scrolled out of view draws no bar.
    if (Index < TopIndex || Index >= GetTempLimit() || !HighlightCol || !plat::hasBackend()) return;
    plat::Renderer& r = plat::backend().renderer();
    r.setBlend(plat::Blend::Alpha);
    HighlightCol->Apply();
    const float lh = float(LineHeight) * Scale;
    r.drawRect(Box.X, Box.Y + float(Index - TopIndex) * lh + float(HighlightTopBorder), Box.W * Scale,
               lh - float(HighlightTopBorder) - float(HighlightBottomBorder));
    HighlightCol->Restore();
}

void TListBox::DrawItem(const std::string& text, float tx, float ty, int alignment, bool selected,
                        bool locked) {
    // A selected item takes the inverse colour if there is one, even when locked; the locked
    // colour is for unselected items.
    const TColor* colour = Font.Color.get();
    if (selected && Font.InverseColor)
        colour = Font.InverseColor.get();
    else if (!selected && locked && LockedColor)
        colour = LockedColor.get();
    // Draw has already applied the font's own colour, so only a different one is set here, and the
    // font is applied again at the end for the next item.
    if (colour != Font.Color.get()) colour->Apply();
    TextAlpha = colour ? colour->Alpha : 1.0f;
    const bool shadow = Font.Shadow && !(selected && NoShadowOnHighlighted);
    if (shadow) Font.Shadow->ApplyToText();
    if (Font.BitmapFont) {
        // Text is rounded to whole pixels only at scale 1.
        const int rx = Scale == 1.0f ? RoundTextX : 0, ry = Scale == 1.0f ? RoundTextY : 0;
        if (shadow)
            Font.BitmapFont->DrawAlignedWithShadow(text, tx, ty, alignment,
                                                   {.RoundX = rx != 0, .RoundY = ry != 0});
        else
            Font.BitmapFont->DrawAligned(text, tx, ty, alignment, {.RoundX = rx != 0, .RoundY = ry != 0});
    } else {
        DrawTextAligned(text, tx, ty, shadow ? 1 : 0, alignment, 1);
    }
    if (colour != Font.Color.get()) Font.Apply();
}

int TListBox::Draw() {
    if (!plat::hasBackend()) return 0;
    plat::Renderer& r = plat::backend().renderer();
    r.setBlend(plat::Blend::Alpha);
    if (Background && Background->image)
        r.drawImage(*Background->image, Box.X + float(BackgroundOffsetX), Box.Y + float(BackgroundOffsetY),
                    0);
    if (DrawBox == 1) Box.Draw();
    const float tx = Centred == 1 ? Box.X + Box.W / 2.0f * Scale : Box.X + float(TextBorder) * Scale;
    float ty = Box.Y + float(Gap + LineYOffset) * Scale;
    const int alignment = Centred == 1 ? 1 : 0;
    // Drawn before the text or, further down, after it, depending on HighlightUnder.
    if (HighlightUnder) DrawHighlight();
    r.setBlend(plat::Blend::Alpha);
    Font.Apply();
    // A bitmap font is scaled through its own factor, other text through the renderer. Both
    // outlast this call, so both are set back after the loop.
    if (Font.BitmapFont)
        Font.BitmapFont->ScaleFactor = Scale;
    else
        r.setScale(Scale, Scale);
    for (int i = TopIndex; i < GetTempLimit(); ++i) {
        DrawItem(Strings[std::size_t(i)], tx, ty, alignment, i == Index, Locked(i));
        ty += float(LineHeight) * Scale;
    }
    if (Font.BitmapFont)
        Font.BitmapFont->ScaleFactor = OldScale != 0.0 ? OldScale : 1.0;
    else
        r.setScale(1.0f, 1.0f);
    if (Font.Color) Font.Color->Restore();
    TextAlpha = 1.0f;
    if (!HighlightUnder) DrawHighlight();
    if (ScrollBar) ScrollBar->Draw();
    return 0;
}
