#pragma once
#include <array>
#include <cstddef>
#include <vector>

#include "app/Input.h"

// What the player did in one logic tick, as widgets see it: the pointer, the mouse
// buttons, the keys hit and held and the characters typed. The screen takes it from the
// framework once a tick; from then on it is a plain value: a widget that reacts to a hit
// takes it from the snapshot, so that no second widget reacts to the same hit, and the
// framework's tables are not touched again. Tests fill one by hand.
class TInputSnapshot : public TTickInput {
  public:
    // Takes the tick's input from the framework (TakeTickInput). The key hits and typed
    // characters nobody took in the last tick stay pending, as the framework keeps them,
    // unless the input was flushed since.
    void Capture();
    // No input at all.
    void Clear();
    // The pointer where it stands, no button and no key: widgets settle under it.
    static TInputSnapshot Still();

    // A pending hit of the key: true once, and the hit is taken.
    bool KeyHit(int code);
    bool KeyDown(int code) const;
    // Any mouse button pressed in this tick: true once, and the presses are taken.
    bool MouseHit();
    // The presses of this tick, looked at without taking them.
    int MouseHits() const;
    bool MouseHeld() const;
    // The next typed character, 0 when there is none; it is taken.
    int GetChar();
    // Every pending hit and typed character is taken; the framework forgets the input too
    // (FlushInput), so that a key or button still held acts again only once pressed anew.
    void TakeAll();
    // The pointer inside the box; its right and bottom edges lie outside.
    bool PointerIn(float x, float y, float w, float h) const;

  private:
    bool Captured = false; // taken from the framework: TakeAll reaches it too
    unsigned FlushesSeen = 0;
    std::size_t NextChar = 0;
};
