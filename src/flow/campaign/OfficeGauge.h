#pragma once
// The ailment gauge in the office's bottom-right corner: how much of the current ailment
// group is cured, as a bar, an arrow and a percentage, under the group's name.
#include "app/GameImage.h"

class TResources;

class TOfficeGauge {
  public:
    static constexpr float BarWidth = 166.0f, BarStart = 8.0f;

    // Its fonts and texts from the office's resources.
    explicit TOfficeGauge(const TResources& resources) : Resources(resources) {}

    void Load();
    void LoadName(int nibFrame);
    void Kill();
    // At `rise` (0 below the screen, 1 up) showing `ratio` (0 to 1).
    void Draw(float rise, float ratio) const;
    // Its top-left corner at that rise.
    float Left() const;
    float Top(float rise) const;

    TGameImagePtr AilmentGauge, AilmentGaugeArrow, AilmentGaugeBarEmpty, AilmentGaugeBarFull, AilmentName;

  private:
    const TResources& Resources;
};
