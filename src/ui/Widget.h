#pragma once

class TInputSnapshot;

// Base of everything a screen manages once a tick and draws: buttons, menus, labels,
// text fields, lists, sliders, tool tips. A widget reads the player's input only from
// the tick's snapshot, and takes the hits it reacts to.
class TWidget {
  public:
    TWidget() = default;
    TWidget(const TWidget&) = delete;
    TWidget& operator=(const TWidget&) = delete;
    virtual ~TWidget() = default;

    // One logic tick with the tick's input.
    virtual void Manage(TInputSnapshot& input) = 0;
    // As the screen starts: takes up its state from the input (the pointer over it, say)
    // without sounds or clicks. Nothing here.
    virtual void Settle(TInputSnapshot& input);
    virtual int Draw() = 0;
    // Lets go of its pictures, sounds and channels. Nothing here.
    virtual void Kill();
};

inline void TWidget::Settle(TInputSnapshot&) {}
inline void TWidget::Kill() {}
