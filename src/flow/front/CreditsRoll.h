#pragma once
// The credits as they roll up the projection screen: the text table's credits wrapped
// into lines, 22 empty lines ahead of them, scrolling for ever; lines fade in at the foot
// of the screen and out at its top, and "~1", "~2" place the two logos.
#include <string>
#include <vector>

#include "app/GameImage.h"

class TResources;

class TCreditsRoll {
  public:
    // The lines are set and drawn in the small font of `resources`.
    explicit TCreditsRoll(const TResources& resources) : Resources(resources) {}
    const TResources& Resources;

    static constexpr int LINES_ON_SCREEN = 22;
    static constexpr int LINE_GAP = 22;         // pixels from line to line
    static constexpr float SCROLL_SPEED = 0.2f; // pixels a tick
    static constexpr float kStartScroll = 20.0f;
    // The column the lines stand in and the band they are seen in.
    static constexpr float kColumnX = 446.0f, kFirstY = -112.0f;
    static constexpr int kTop = 20, kBottom = -112;
    static constexpr float kTiltDegrees = 2.1f;
    static constexpr int kWrapWidth = 400;

    std::vector<std::string> TextArray;
    int CurrentLine = 0;
    float CurrentScrollPos = kStartScroll;
    TGameImagePtr Logo1, Logo2; // "~1" and "~2"

    // The lines of `credits` (line breaks between them) wrapped to the column, after the
    // empty lines that let the first one rise from below the screen.
    void SetText(const std::string& credits);
    // Back to the empty screen the credits start on.
    void Restart();
    // One tick of scrolling by `delta` ticks; after the last line the roll starts again.
    void ScrollCredits(float delta);
    // The alpha of a line at height y on a screen seen from `top` to `bottom` + 451:
    // 0 outside it, rising over 80 pixels at the top and falling over 80 at the foot, up
    // to 0.9 on a lit frame (flicker set) and 1.0 on a dark one.
    static float CalcAlpha(float y, int top, int bottom, bool flicker);
    // The lines seen now, tilted along the projection screen.
    void Draw(bool lit) const;
};
