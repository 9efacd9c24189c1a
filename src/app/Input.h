#pragma once
// The framework's input state, filled once per tick from the event queue, and the
// free functions every screen and widget reads input through. While a modal box
// runs outside the frame loop, the same functions read the polled state instead.

extern int KeyHitCounts[256];  // key-down events not yet taken, by virtual-key code
extern int KeyHeldStates[256]; // 1 between a key-down and its key-up
extern int CharRing[256];      // typed characters; slot = counter modulo 256
extern int CharRingRead;
extern int CharRingWrite;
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
