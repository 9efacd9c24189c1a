#pragma once
// A list of texts in a box, a fixed number of lines at a time: the player picks a line
// with the mouse or the arrow keys, a second click on it soon after is a double click,
// some lines can be marked locked (drawn in their own colour), and an attached scroll
// bar scrolls it.
#include <memory>
#include <string>
#include <vector>

#include "app/Box.h"
#include "app/Font.h"
#include "app/GameImage.h"
#include "app/GameSound.h"
#include "app/KeyRepeat.h"
#include "platform/Audio.h"
#include "ui/ScrollBar.h"
#include "ui/Widget.h"

class TListBox : public TWidget {
  public:
    TListBox();
    ~TListBox() override;

    TFont Font; // font, colours and shadow of the texts
    bool DrawBox = true;
    TBox Box; // the list's rectangle and fill colour
    TGameImagePtr Background;
    int BackgroundOffsetX = 0, BackgroundOffsetY = 0; // from the box's top-left
    int TextBorder = 10;
    int Gap = 0; // above and below each text inside its line
    int LineYOffset = 0;
    int LineHeight = 0;
    bool Centred = false;
    std::vector<std::string> Strings;
    int Index = -1; // the selected item, -1 for none
    int TopIndex = 0;
    std::string Value; // the selected item's text
    int Clicked = -1;
    TColorPtr HighlightCol;
    bool HighlightUnder = true; // the bar under the texts
    int HighlightTopBorder = 0, HighlightBottomBorder = 0;
    int DoubleClicked = -1;
    float DoubleClickTime = 0.0f; // ticks
    float DoubleClickCounter = 0.0f;
    int Limit = 0; // most lines shown; 0 all
    bool RoundHeight = true;
    int DisplayLines = 0;
    TGameSoundPtr ClickSound;
    plat::VoiceId ClickChannel = 0; // used only when the game has no channel pool
    bool NoShadowOnHighlighted = false;
    bool ArrowKeysMoveHighlight = true;
    // One flag per item, non-zero locked; items past its end are not locked.
    std::vector<int> LockedArray;
    TColorPtr LockedColor;
    std::unique_ptr<TScrollBar> ScrollBar;
    float Scale = 1.0f;
    double OldScale = 0.0;
    TKeyRepeat UpKeyRepeat, DownKeyRepeat;
    int RoundTextX = 1, RoundTextY = 1;

    // `first` is not kept; doubleClickMs becomes ticks.
    static std::unique_ptr<TListBox> Create(int first, int gap, int centred, int drawBox, int doubleClickMs);
    void CalcLineHeight();
    void ClearIndex();
    int Draw() override;
    void DrawHighlight();
    // The last double-clicked item, once; -1 for none.
    int GetDoubleClicked();
    int GetIndexY() const;
    int GetTempLimit() const;
    void Init(int first, int gap, int centred, int drawBox);
    void Kill() override;
    void Manage(TInputSnapshot& input) override;
    // Takes up where the wheel stands, so that turns made before do not scroll it.
    void Settle(TInputSnapshot& input) override;
    void PlayClick();
    void SetClickSound(TGameSoundPtr sound);
    void SetCoords(float x, float y, float w, float h);
    void SetIndex(int index);
    void SetTopIndex(int index);
    void SetupBox(TColorPtr color);
    void SetupFont(std::shared_ptr<TImageFont> imageFont, TColorPtr color, TShadowPtr shadow,
                   std::shared_ptr<TBitmapFont> bitmapFont, TColorPtr inverseColor);
    bool Locked(int index) const;
    int Count() const { return int(Strings.size()); }

  private:
    // The wheel over the list or its bar scrolls it a line a step.
    void ManageWheel(const TInputSnapshot& input);
    int WheelZ = 0;
    bool WheelKnown = false;
    // Held or tapped this tick: the arrow keys repeat from the snapshot.
    static int KeyRepeatStep(TKeyRepeat& repeat, TInputSnapshot& input, int code);
    void DrawItem(const std::string& text, float x, float y, int alignment, bool selected, bool locked);
};
