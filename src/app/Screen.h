#pragma once
#include <string>

// Base of every screen: one is current at a time and screens change behind a fade
// (TGame::ChangeScreen). Each screen object is made once and reused for every visit;
// its pictures and widgets belong to the screen bases above this layer.
class TScreen {
  public:
    TScreen() = default;
    TScreen(const TScreen&) = delete;
    TScreen& operator=(const TScreen&) = delete;
    virtual ~TScreen() = default;

    std::string name;               // "game" marks the game screen
    bool StopKill = false;          // 1: the next screen change does not kill this screen
    bool StopInit = false;          // 1: the next start skips Load and Start and runs CoreStart only
    TScreen* Destination = nullptr; // a screen the subclass keeps as its usual target

    // With StopInit 1, CoreStart only; otherwise Load, then Start.
    virtual void PreStart();
    // StopKill and StopInit back to 0.
    virtual void ResetStops();
    // Loads the screen's pictures, widgets and sounds; nothing here.
    virtual void Load();
    // Shows the pointer, gives Esc back to the framework, then CoreStart; subclasses then fade in.
    virtual void Start();
    // Makes this screen current, forgets all pending input and restarts the logic timer.
    virtual void CoreStart();
    // Called when this screen's fade-in ends; nothing here.
    virtual void PostFadeIn();
    // Releases what Load made; nothing here.
    virtual void Kill();
    // One logic tick; nothing here.
    virtual int Logic();
    // One frame; clears the back buffer here.
    virtual void Draw();
    // Where Esc leads: starts that change with Game.EscapeChange; here to the exit screen.
    // Only called while the screen leaves Esc to the framework (Game.IgnoreEscapeKey unset).
    virtual void SetEscDestination();
    // The screen's own keys, once a tick after the framework's; nothing here.
    virtual void SpecificKeys();
};
