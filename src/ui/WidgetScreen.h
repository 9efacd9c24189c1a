#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/Screen.h"
#include "platform/Image.h"
#include "toolkit/Sprite.h"
#include "ui/InputSnapshot.h"
#include "ui/Widget.h"

// Base of the screens the player sees: a full-screen background, a title picture over
// it, and the widgets the screen owns. Each tick it captures the input snapshot its
// widgets read, then manages them in the order they were added; they are drawn in the
// same order, over the background and the title.
class TWidgetScreen : public TScreen {
  public:
    plat::ImagePtr Image; // background drawn at (0, 0)
    TSpritePtr Header;    // title picture
    std::string Ext = ".png";
    TInputSnapshot Input; // this tick's input, captured by Logic

    // The background from Game.ImagePath + file; a missing file is fatal. precache 1
    // makes its textures at once.
    void ImageLoad(const std::string& file, int flags, int precache);
    // The title picture from Game.ImagePath + stem + Ext, centred on (x, y).
    void HeaderLoad(const std::string& stem, float x, float y, int precache);

    // The screen owns the widget from now on; the reference stays valid until the
    // widgets are dropped (Kill, DropWidgets).
    template <class W> W& AddWidget(std::unique_ptr<W> widget) {
        W& w = *widget;
        Widgets.push_back(std::move(widget));
        return w;
    }
    // Kills every widget and drops it.
    void DropWidgets();
    std::size_t WidgetCount() const { return Widgets.size(); }

    // Current screen: its widgets take up the pointer without sounds, then the input is forgotten.
    void CoreStart() override;
    // Drops the background, the title picture and the widgets.
    void Kill() override;
    // Captures the tick's input and hands it to Manage.
    int Logic() override;
    // One tick of a panel a screen owns (the hint scroll, the level result), on the screen's
    // snapshot of the tick instead of a capture of its own: the input is taken once a tick,
    // and what the panel takes is gone for the screen too. True when its Logic answered 1
    // (the hint scroll: its OK was clicked).
    bool LogicWith(TInputSnapshot& input);
    // One tick with the given input: by default the widgets are managed in order. A screen
    // with more to do each tick replaces it (tests call it with input of their own).
    virtual void Manage(TInputSnapshot& input);
    // Background (or black), title picture, widgets.
    void Draw() override;

  protected:
    // The tick's input, unless the owning screen handed its snapshot down (LogicWith).
    void CaptureInput() {
        if (!HandedDown) Input.Capture();
    }
    // The start of a screen's own Draw: the renderer's state reset, the background at
    // (0, 0) without blending (nothing where the screen has none), then alpha blending
    // for what the screen draws over it.
    void DrawBackground();
    void DrawWidgets();

  private:
    std::vector<std::unique_ptr<TWidget>> Widgets;
    bool HandedDown = false;
};
