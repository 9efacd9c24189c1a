#pragma once
// What the player's level state asks of the heads-up display and of the lifetime
// totals. While a level is played its heads-up display is the display, and the profiles
// keep the totals; between levels the defaults below serve (tips go nowhere, the low-time
// beep plays on the board's channels, totals are dropped) and tests install fakes that
// record the calls.
#include <string>

#include "app/Color.h"

class TGameGrid;

// One tip as the player asks for it: the arrow image and its place, the text shown
// beside it, the tip list's three flags, and how its label is dressed.
struct TPlayerTip {
    std::string Image;
    float X = 0.0f, Y = 0.0f;
    std::string Text;
    int Param1 = 0, Param2 = 0, Param3 = 0;
    TColor LabelColour;
    float LabelDropY = 0.0f; // pixels the label moves down
    float LabelScale = 1.0f; // the scale the label is drawn at
    std::string Tag;
};

class IPlayerDisplay {
  public:
    virtual ~IPlayerDisplay() = default;
    // Adds a tip to the tip list.
    virtual void AddTip(const TPlayerTip&) {}
    // Drops every tip carrying the tag.
    virtual void RemoveTaggedTip(const std::string&) {}
    // One tick of the low-time warning: "time low tick" on the channels of the player's
    // board, which its listeners hear too.
    virtual void LowTimeBeep(TGameGrid& board);
    // Stops the display's counters.
    virtual void ClearCounters() {}
    // Where the time is shown.
    virtual float GetTimeX() const { return 0.0f; }
    virtual float GetTimeY() const { return 0.0f; }
    // The height of the text "01:23" in the small font the time is shown in.
    virtual float TimeTextHeight() const;
    // The width and height of a tip's picture; 0 when it is not loaded.
    virtual float ImageWidth(const std::string& image) const;
    virtual float ImageHeight(const std::string& image) const;
    // The lowest row of the clock (the time bar and its lower clamp); 0 without a clock.
    virtual float TimeBarBottom() const { return 0.0f; }
};

// The lifetime totals a won level adds to (the save data and the current profile).
class IPlayerTotals {
  public:
    virtual ~IPlayerTotals() = default;
    virtual void AddLevelTotals(int /*magicFreed*/, int /*kills*/, double /*timeTakenTicks*/) {}
};

// The installed display and totals (never null: null installs the defaults).
IPlayerDisplay& PlayerDisplay();
void SetPlayerDisplay(IPlayerDisplay* display);
IPlayerTotals& PlayerTotals();
void SetPlayerTotals(IPlayerTotals* totals);
