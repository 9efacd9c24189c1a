#pragma once
#include <array>
#include <cstddef>
#include <vector>

// What the player did in one logic tick, as widgets see it: the pointer, the mouse
// buttons, the keys hit and held and the characters typed. A screen captures it once a
// tick from the framework's input state; a widget that reacts to a hit takes it, so that
// no second widget reacts to the same hit. Tests fill one by hand.
class TInputSnapshot {
  public:
    static constexpr int KeyCount = 256;

    int MouseX = 0, MouseY = 0;
    int MouseZ = 0;                    // wheel steps so far
    bool PointerActive = true;         // the pointer takes part in the game
    std::array<bool, 3> ButtonsHeld{}; // buttons 1 (left), 2 (right), 3 (middle)
    std::array<int, 3> ButtonHits{};   // presses in this tick, by button
    std::array<int, KeyCount> KeyHits{};
    std::array<bool, KeyCount> KeysHeld{};
    std::vector<int> Chars; // typed characters not yet read, oldest first

    // Fills the snapshot from the framework's key tables, character ring and Game.Mouse.
    // What widgets then take from it is taken from the framework too, so that a hit is
    // handled once whoever reads it; hits left untaken stay pending there, as the
    // framework keeps them.
    void Capture();
    // No input at all, and no link to the framework.
    void Clear();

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
    // Every pending hit and typed character is taken (and flushed from the framework).
    void TakeAll();
    // The pointer inside the box; its right and bottom edges lie outside.
    bool PointerIn(float x, float y, float w, float h) const;

  private:
    bool Live = false; // captured from the framework: taking goes through to it
    std::size_t NextChar = 0;
};
