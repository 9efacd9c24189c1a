#pragma once
// The editor's side panel at the left of the board: the four painting-mode boxes, the
// fixed-piece box, the ten possible-piece slots and the two bonus boxes. It knows where
// they are, which one is under the pointer and how to draw them with what they hold.
#include <array>

class TInputSnapshot;

// What a look at the side panel found in this tick.
struct TSidePanelHit {
    enum class Kind { None, Mode, FixedGem, PossGem, Bonus };
    Kind What = Kind::None;
    int Index = 0;      // the mode (1 to 4), the slot (0 to 9) or the bonus box (0 or 1)
    bool Click = false; // chosen in this tick
    bool Clear = false; // a slot or box emptied (right button or Ctrl held)
};

class TEditorSidePanel {
  public:
    static constexpr int MODE_HEIGHT = 30;
    static constexpr int MODE_HUD_X = 16, MODE_FIXED_X = 16, POSS_GEMS_X = 16, POSS_BONUS_X = 16;
    static constexpr int PossGemSlots = 10;

    int ModeHudY = 0, ModeFixedY = 0, PossGemsY = 0, PossBonusY = 0;
    int ModeHighlight = 0;       // mode box under the pointer: 0 none, 1 to 5
    int PossGemsHighlight = -1;  // slot under the pointer
    int PossBonusHighlight = -1; // bonus box under the pointer

    // The boxes' rows from the board frame's top.
    void Place(int boardY);
    void ClearHighlights();
    // Looks at the pointer over the panel: highlights what is under it and reports a
    // choice. The mode and fixed-piece boxes take a press of any button (it is taken from
    // the input); the slots and bonus boxes a left press without Ctrl.
    TSidePanelHit Check(TInputSnapshot& input, bool ctrl);

    // What the panel shows: the current mode, the fixed piece, the slots' pieces and the bonuses.
    struct TContents {
        int Mode = 1;
        int FixedGem = 0;
        std::array<int, PossGemSlots> PossGems{};
        int Bonus1 = 0, Bonus2 = 0;
    };
    void Draw(const TContents& contents) const;

  private:
    void DrawMode(const char* text, int x, int y, int mode, const TContents& contents) const;
    void DrawSlot(int x, int y, bool highlighted, int type) const;
};
