#pragma once
// The framework's input state, filled once per tick from the event queue. Its key
// tables and character ring are this file's own: the framework's key handling reads them
// through the functions below, everything above the framework through the value
// TakeTickInput hands out once a tick. While a modal box runs outside the frame loop,
// the same functions read the polled state instead.
#include <array>
#include <vector>

extern int PolledInputActive; // 1: the functions below read the polled state

// Framework hotkeys (virtual-key codes; 0 or -1 switches one off).
extern int HotkeyPause, HotkeyVolumeDown, HotkeyVolumeUp, HotkeyQuit, HotkeyFullScreen, HotkeyMinimise,
    HotkeyMusic, HotkeySound, HotkeyFast, HotkeySlowMotion, HotkeyScreenshot, HotkeyFlipSync, HotkeyNoTiming,
    HotkeyVSync, HotkeyDriver, HotkeySoundDriver, HotkeyDebug;

int GameKeyHit(int code);
int GameKeyDown(int code);
int GameGetChar();
int IsAnyKeyHit();
int FirstKeyHit();
void GameFlushKeys();
void ClearKey(int code);
void GameFlushMouse();
void FlushInput();

// Counts a key-down (or a key-up) and queues a typed character: what the event
// queue does, also usable by tests.
void InputKeyDown(int code);
void InputKeyUp(int code);
void InputChar(int ch);
// The mouse events of the queue: a press, a release (true when it let go of this tick's
// last press), a move and wheel steps.
void InputMouseDown(int button);
bool InputMouseUp(int button);
void InputMouseMove(int x, int y);
void InputWheel(int steps);
// Either Alt key held, as the event queue has counted them (never the polled state).
bool AltHeld();
// The hits waiting for the key, looked at without taking them (0 for a code out of range).
int PendingKeyHits(int code);
// Gives the key one pending hit again: Esc left to the screen's own logic.
void PutBackKeyHit(int code);
// Every table back to nothing pending and nothing held: the framework's start.
void ResetInputTables();

// What the player did in one tick, as a value: the pointer, the mouse buttons, the keys
// hit and held and the characters typed.
struct TTickInput {
    static constexpr int KeyCount = 256;

    int MouseX = 0, MouseY = 0;
    int MouseZ = 0;                    // wheel steps so far
    bool PointerActive = true;         // the pointer takes part in the game
    std::array<bool, 3> ButtonsHeld{}; // buttons 1 (left), 2 (right), 3 (middle)
    std::array<int, 3> ButtonHits{};   // presses in this tick, by button
    std::array<int, KeyCount> KeyHits{};
    std::array<bool, KeyCount> KeysHeld{};
    std::vector<int> Chars; // typed characters, oldest first
};
// Takes the tick's input out of the tables: the pending key hits, this tick's mouse presses
// and the typed characters move into the value (the tables keep none of them); held keys,
// held buttons, the pointer and the wheel are copied.
TTickInput TakeTickInput();
// The pointer where it stands and nothing else: no button, no key, nothing taken.
TTickInput StillPointer();
// Counts the flushes: a taker that keeps hits across ticks drops them after one.
unsigned InputFlushCount();

void UsePolledInput();
void UseFrameworkInput();

// Shortcuts: any key hit (the hit found is taken), any mouse button hit (taken),
// the number of mouse hits (taken).
bool AnyKeyHit();
bool AnyMouseHit();
int CountMouseHits();

// Polled mouse state for TMousePointer::Update: position, held buttons and the
// presses since the last call (taken).
void PolledMouse(int& x, int& y, int held[3], int hits[3]);
// Set when the window was asked to close while input was polled.
extern int PolledCloseRequested;
