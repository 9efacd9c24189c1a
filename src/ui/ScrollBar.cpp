/*
 * Keeps one scroll value in two forms, ValuePrecise in the caller's units and SliderPosition in
 * pixels along the track, and converts whichever one changed into the other. An arrow click
 * changes the value first and then places the slider through SliderSetPosition; a drag moves the
 * slider first and then reads the value back through ValueCalc. Value is the rounded copy that
 * ValueRound refreshes on both paths. Size, the slider picture and the position must be set before
 * SetArrows, which lays out the buttons from them.
 */
#include "ui/ScrollBar.h"

#include <algorithm>
#include <cmath>

#include "app/Game.h"
#include "platform/Backend.h"
#include "ui/InputSnapshot.h"

std::unique_ptr<TScrollBar> TScrollBar::Create(TGameImagePtr slider, int size, double valueMax, float nx,
                                               float ny, int vertical) {
    auto s = std::make_unique<TScrollBar>();
    s->Slider = std::move(slider);
    if (s->Slider) s->Slider->MidHandle(0);
    s->Size = size;
    s->ValueMax = std::max(0.0, valueMax);
    s->X = nx;
    s->Y = ny;
    s->Vertical = vertical;
    return s;
}

int TScrollBar::FreeLength() const {
    const int sliderLength = Slider ? (Vertical ? Slider->h : Slider->w) : 0;
    // Zero or negative when the slider is as long as the track or longer, so callers check for
    // that before using it.
    return Size - sliderLength;
}

// Lowering the maximum pulls the value down with it: at value 5, a new maximum of 3 gives 3.
// Raising it keeps the value, but the slider must still be placed again because the same value is
// now a smaller share of the track.
void TScrollBar::SetValueMax(double valueMax) {
    ValueMax = std::max(0.0, valueMax);
    ValuePrecise = std::min(ValuePrecise, ValueMax);
    ValueRound();
    SliderSetPosition(ValuePrecise);
    DisableButtons();
}

void TScrollBar::DisableButtons() {
    if (!Menu) return;
    // Only a button with a disabled picture is switched off. Arrow steps clamp to exactly 0.0 or
    // ValueMax, so plain equality recognises the ends they reach.
    if (TButton* up = Menu->FindButton(UpName); up && up->ImageDisabled)
        up->Disabled = ValuePrecise == 0.0 ? 1 : 0;
    if (TButton* down = Menu->FindButton(DownName); down && down->ImageDisabled)
        down->Disabled = ValuePrecise == ValueMax ? 1 : 0;
}

// Rounds to the nearest pixel: with 180 free pixels and ValueMax 9, value 4 lands at 4 * 180 / 9 =
// 80.
void TScrollBar::SliderSetPosition(double value) {
    // With nothing to scroll, or no room to move, the slider stays at the start.
    const int free = FreeLength();
    if (ValueMax <= 0.0 || free <= 0)
        SliderPosition = 0;
    else
        SliderPosition = int(std::floor(value * double(free) / ValueMax + 0.5));
}

// The reverse of SliderSetPosition: position 87 of 180 with ValueMax 9 gives 87 / 20 = 4.35, which
// ValueRound turns into Value 4.
void TScrollBar::ValueCalc() {
    const int free = FreeLength();
    if (ValueMax <= 0.0)
        ValuePrecise = 0.0;
    else if (free > 0)
        ValuePrecise = double(SliderPosition) / (double(free) / ValueMax);
    else
        // A slider that fills its track cannot say a value: the arrows' and the list's stands.
        ValuePrecise = std::clamp(ValuePrecise, 0.0, ValueMax);
    ValueRound();
}

void TScrollBar::ValueRound() {
    Value = int(std::floor(ValuePrecise + 0.5));
}

void TScrollBar::SetArrows(const std::string& upName, const std::string& downName, int clickMs) {
    UpName = upName;
    DownName = downName;
    Menu = TMenu::Create("buttonMO", "buttonclick", 0.0f, 0.0f, 0);
    const float sliderW = Slider ? float(Slider->w) : 0.0f, sliderH = Slider ? float(Slider->h) : 0.0f;
    for (const std::string& name : {upName, downName}) {
        TButton* b = Menu->AddQuickAuto(name, name);
        b->MouseClickDuration = Game.CalcAnimLength(clickMs);
        b->ClickWhenDown = true;
        b->SetupMouseRepeat(400, 100);
    }
    // The buttons are found again by name, here and in Manage, so the two names have to differ.
    TButton* up = Menu->FindButton(upName);
    TButton* down = Menu->FindButton(downName);
    // The arrows sit outside the track, one ending at its start and one beginning at its end,
    // centred across the slider: X 100, a slider 20 wide and a button 30 wide put the button at
    // 95.
    if (Vertical) {
        up->MoveTo(X + (sliderW - float(up->w)) / 2.0f, Y - float(up->h));
        down->MoveTo(X + (sliderW - float(down->w)) / 2.0f, Y + float(Size));
    } else {
        up->MoveTo(X - float(up->w), Y + (sliderH - float(up->h)) / 2.0f);
        down->MoveTo(X + float(Size), Y + (sliderH - float(down->h)) / 2.0f);
    }
    DisableButtons();
}

void TScrollBar::SetBackground(TGameImagePtr image, float bx, float by) {
    Background = std::move(image);
    if (Background) Background->MidHandle(0);
    BackgroundX = bx;
    BackgroundY = by;
}

void TScrollBar::SetCoords(float nx, float ny) {
    // Everything shifts by the difference, so the track picture and the arrows keep their offsets
    // from the bar.
    const float mx = nx - X, my = ny - Y;
    X = nx;
    Y = ny;
    BackgroundX += mx;
    BackgroundY += my;
    if (Menu)
        for (auto& b : Menu->Buttons)
            b->MoveBy(mx, my);
}

void TScrollBar::Manage(TInputSnapshot& input) {
    if (Menu) {
        Menu->Manage(input, 0.0f, 0.0f);
        bool changed = false;
        if (Menu->Clicked(UpName) == 1 && ValuePrecise > 0.0) {
            ValuePrecise = std::max(0.0, ValuePrecise - ValueStep);
            changed = true;
        }
        if (Menu->Clicked(DownName) == 1 && ValuePrecise < ValueMax) {
            ValuePrecise = std::min(ValueMax, ValuePrecise + ValueStep);
            changed = true;
        }
        if (changed) {
            ValueRound();
            SliderSetPosition(ValuePrecise);
            DisableButtons();
        }
    }
    if (SliderGlow > 0.0f) SliderGlow = std::max(0.0f, SliderGlow - GlowSpeed * Delta);
    const float sw = Slider ? float(Slider->w) : 0.0f, sh = Slider ? float(Slider->h) : 0.0f;
    // Worked out after the arrows have acted, so the pointer is tested against the slider's new
    // place.
    const float sx = Vertical ? X : X + float(SliderPosition);
    const float sy = Vertical ? Y + float(SliderPosition) : Y;
    const bool over = input.PointerIn(sx, sy, sw, sh);
    if (FixedGlowOnMO && over) SliderGlow = GlowMax;
    if (!input.ButtonsHeld[0]) {
        SliderSelected = false;
        return;
    }
    const float along = Vertical ? float(input.MouseY) : float(input.MouseX);
    const float start = Vertical ? Y : X;
    if (!SliderSelected && over) {
        SliderSelected = true;
        // Remembering the grab point keeps the slider from jumping under the pointer: with Y 50
        // and position 80, a grab at 137 stores 7, and dragging to 147 gives 147 - 50 - 7 = 90.
        SliderOffset = int(along - (Vertical ? sy : sx));
    }
    if (SliderSelected) {
        if (FixedGlowOnMO) SliderGlow = GlowMax;
        // Kept at 0 or above because std::clamp needs an upper bound that is not below the lower
        // one.
        const int room = ValueMax > 0.0 ? std::max(0, FreeLength()) : 0;
        SliderPosition = std::clamp(int(along - start - float(SliderOffset)), 0, room);
        ValueCalc();
        DisableButtons();
    }
}

int TScrollBar::Draw() {
    if (!plat::hasBackend()) return 0;
    plat::Renderer& r = plat::backend().renderer();
    r.setBlend(plat::Blend::Alpha);
    if (Background && Background->image) r.drawImage(*Background->image, BackgroundX, BackgroundY, 0);
    if (Menu) Menu->Draw(0.0f, 0.0f);
    if (Slider && Slider->image) {
        r.setBlend(plat::Blend::Alpha);
        r.setScale(Scale, Scale);
        const float along = float(SliderPosition) * Scale;
        const float sx = Vertical ? X : X + along, sy = Vertical ? Y + along : Y;
        r.drawImage(*Slider->image, sx, sy, 0);
        // The glow is the slider drawn a second time with light blending, SliderGlow being its
        // strength; alpha and blend are then put back for later drawing.
        if (SliderGlow > 0.0f) {
            r.setBlend(plat::Blend::Light);
            r.setAlpha(SliderGlow);
            r.drawImage(*Slider->image, sx, sy, 0);
            r.setAlpha(1.0f);
            r.setBlend(plat::Blend::Alpha);
        }
        r.setScale(1.0f, 1.0f);
    }
    return 0;
}

void TScrollBar::Kill() {
    Background.reset();
    Slider.reset();
    if (Menu) Menu->Kill();
    Menu.reset();
}
