#pragma once
// A scroll bar: a slider on a track that can be dragged, two arrow buttons that step
// the value (held, they repeat), and an optional track picture. Its value runs from 0
// to ValueMax; a list box reads it as its first line shown.
#include <memory>
#include <string>

#include "app/GameImage.h"
#include "ui/Menu.h"
#include "ui/Widget.h"

class TScrollBar : public TWidget {
  public:
    TGameImagePtr Background; // the track picture
    float BackgroundX = 0.0f, BackgroundY = 0.0f;
    TGameImagePtr Slider;
    std::unique_ptr<TMenu> Menu; // the arrow buttons, from SetArrows
    bool Vertical = true;
    int Value = 0; // ValuePrecise rounded
    double ValuePrecise = 0.0;
    double ValueStep = 1.0;
    int Size = 0; // length of the track in pixels
    double ValueMax = 0.0;
    int SliderPosition = 0;      // from the start of the track, 0 to FreeLength
    bool SliderSelected = false; // while dragged
    int SliderOffset = 0;        // where on the slider it was grabbed
    float X = 0.0f, Y = 0.0f;
    std::string UpName, DownName;
    bool FixedGlowOnMO = false;
    float SliderGlow = 0.0f;
    float GlowMax = 0.5f;
    float GlowSpeed = 0.02f; // per tick
    float Scale = 1.0f;

    // A negative maximum counts as 0.
    static std::unique_ptr<TScrollBar> Create(TGameImagePtr slider, int size, double valueMax, float x,
                                              float y, int vertical);
    void DisableButtons();
    int Draw() override;
    void Kill() override;
    void Manage(TInputSnapshot& input) override;
    // The arrow buttons from the menu folder; a click lasts clickMs.
    void SetArrows(const std::string& upName, const std::string& downName, int clickMs);
    void SetBackground(TGameImagePtr image, float x, float y);
    void SetCoords(float x, float y);
    void SliderSetPosition(double value);
    void ValueCalc();
    void ValueRound();
    // The track's length that the slider can travel: Size minus the slider's length.
    int FreeLength() const;
    // Sets the largest value; the slider keeps its value where it still fits.
    void SetValueMax(double valueMax);
};
