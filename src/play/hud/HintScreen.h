#pragma once
// The hint scroll: a paper scroll that rises over the level to teach the player something
// (a heading, a picture and a few handwritten lines) and rolls away again at a click or
// with its OK button. It is never the current screen: the game screen runs its Logic and
// Draw while it is open, so the level stays visible and paused underneath.
#include <memory>
#include <string>
#include <vector>

#include "app/BitmapFont.h"
#include "app/GameImage.h"
#include "app/GameSound.h"
#include "toolkit/Animation.h"
#include "ui/Menu.h"
#include "ui/WidgetScreen.h"

class TResources;

class THintScreen : public TWidgetScreen {
  public:
    explicit THintScreen(const TResources& resources) : Resources(resources) {}
    const TResources& Resources;

    static constexpr int UNROLL_MS = 400;
    static constexpr int PAGE_WIDTH = 290;

    bool Active = false;     // the scroll is open
    bool MouseState = false; // the pointer was on when the scroll opened
    TGameSoundPtr ActivateSound, DeactivateSound;
    int Hint = -1; // -1: an empty scroll
    // Relaxed play (no clock): a hint's entries of that play ("Hint <n> Header Relaxed",
    // "Hint <n> Body Relaxed") stand in for its own where the table has them.
    bool Relaxed = false;
    float MenuY = 0.0f;
    TGameImagePtr Background; // the paper, handle centred
    TGameImagePtr Icon;       // the hint's picture
    TBitmapFontPtr HintFont;
    TAnimationPtr Unroll;
    std::string HeaderText;
    std::vector<std::string> Text;
    int PageWidth = PAGE_WIDTH;
    std::unique_ptr<TMenu> Menu; // the OK button

    void Kill() override;
    // One tick while open; 1 on the tick the scroll has closed, else 0.
    int Logic() override;
    void Draw() override;

    // The paper's top edge: below the screen while closed, 16 when fully open.
    float GetTopY() const;
    void Hide();
    // Loads the scroll for hint `n` (-1: none); a hint whose picture is missing is fatal.
    void LoadSpecial(int n);
    void PlayActivateSound();
    void RollUp();
    // The OK button follows the paper.
    void SetMenuY();
    void SetText();
    void Show(bool withSound);

    // The scroll is moving (rising or rolling away).
    bool Moving() const;

  private:
    bool RollingUp() const;
    TButton* OKButton() const;
};
