// Key tables, the character ring and the polled input used outside the frame loop.
#include "app/Input.h"

#include <cstring>
#include <deque>

#include "app/Game.h"
#include "app/HeldBackPress.h"
#include "platform/Backend.h"

// While this is 1, the GameKey functions and GameGetChar read the polled state instead of the
// framework tables. UsePolledInput sets it and UseFrameworkInput clears it.
int PolledInputActive = 0;
int PolledCloseRequested = 0;

int HotkeyPause = 80, HotkeyVolumeDown = 189, HotkeyVolumeUp = 187, HotkeyQuit = 88, HotkeyFullScreen = 70,
    HotkeyMinimise = 66, HotkeyMusic = 77, HotkeySound = 83, HotkeyFast = 84, HotkeySlowMotion = 76,
    HotkeyScreenshot = 123, HotkeyFlipSync = 73, HotkeyNoTiming = 78, HotkeyVSync = 86, HotkeyDriver = 71,
    HotkeySoundDriver = 72, HotkeyDebug = 68;

namespace {

int KeyHitCounts[256];  // key-down events not yet taken, by virtual-key code
int KeyHeldStates[256]; // 1 between a key-down and its key-up
int CharRing[256];      // typed characters; slot = counter modulo 256
int CharRingRead = 0;
int CharRingWrite = 0;
// Lets a caller notice a flush by comparing two readings. FlushInput raises it by 2 in framework
// mode, but by 1 in the polled phase, where GameFlushKeys returns early.
unsigned FlushCount = 0;

// What the platform's own polling keeps while a modal box runs.
struct PolledState {
    int hits[256] = {};
    int held[256] = {};
    std::deque<int> chars;
    int mouseHeld[3] = {};
    int mouseHits[3] = {};
    int x = 0, y = 0;
};
PolledState polled;

bool validCode(int code) {
    return code >= 0 && code < 256;
}

// Drains the event queue into the polled state.
void pumpPolled() {
    if (!plat::hasBackend()) return;
    plat::Window& win = plat::backend().window();
    plat::Event ev;
    while (win.pollEvent(ev)) {
        switch (ev.type) {
        case plat::Event::KeyDown:
            if (validCode(ev.key)) {
                polled.held[ev.key] = 1;
                // Repeats keep the key held but add no hit, so one long press counts once.
                if (!ev.repeat) polled.hits[ev.key]++;
            }
            break;
        case plat::Event::KeyUp:
            if (validCode(ev.key)) polled.held[ev.key] = 0;
            break;
        case plat::Event::Char:
            polled.chars.push_back(int(ev.ch));
            break;
        case plat::Event::MouseDown:
            if (ev.button >= 1 && ev.button <= 3) {
                polled.mouseHeld[ev.button - 1] = 1;
                polled.mouseHits[ev.button - 1]++;
            }
            // A press carries its own position, so the pointer is right even if no move event came
            // before it.
            polled.x = int(ev.x);
            polled.y = int(ev.y);
            break;
        case plat::Event::MouseUp:
            if (ev.button >= 1 && ev.button <= 3) polled.mouseHeld[ev.button - 1] = 0;
            break;
        case plat::Event::MouseMove:
            polled.x = int(ev.x);
            polled.y = int(ev.y);
            break;
        case plat::Event::CloseRequested:
            PolledCloseRequested = 1;
            break;
        default:
            break;
        }
    }
}

// Drops the input that is waiting. A close request is not input: the frame loop still
// gets it, or a stop signal that arrives while a screen opens would be lost.
void discardEvents() {
    if (!plat::hasBackend()) return;
    plat::Event ev;
    while (plat::backend().window().pollEvent(ev)) {
        if (ev.type == plat::Event::CloseRequested) Game.TerminatedEvent = true;
    }
}

} // namespace

void InputKeyDown(int code) {
    if (!validCode(code)) return;
    KeyHeldStates[code] = 1;
    KeyHitCounts[code]++;
}

void InputKeyUp(int code) {
    if (validCode(code)) KeyHeldStates[code] = 0;
}

void InputChar(int ch) {
    if (CharRingWrite - CharRingRead >= 256) return; // full: dropped until one is taken
    // The counters run on unmasked, so their difference is the number of characters waiting. With
    // write at 300 and read at 100, 200 are waiting and the next goes into slot 300 & 255 = 44.
    CharRing[CharRingWrite & 255] = ch;
    CharRingWrite++;
}

bool AltHeld() {
    return KeyHeldStates[164] != 0 || KeyHeldStates[165] != 0;
}

int PendingKeyHits(int code) {
    return validCode(code) ? KeyHitCounts[code] : 0;
}

// Sets the count to one instead of adding, so several waiting hits also shrink to one.
void PutBackKeyHit(int code) {
    if (validCode(code)) KeyHitCounts[code] = 1;
}

// Leaves the flush count, the mouse and the polled state alone, unlike the flush functions.
void ResetInputTables() {
    std::memset(KeyHitCounts, 0, sizeof KeyHitCounts);
    std::memset(KeyHeldStates, 0, sizeof KeyHeldStates);
    std::memset(CharRing, 0, sizeof CharRing);
    CharRingRead = CharRingWrite = 0;
}

void InputMouseDown(int button) {
    TMousePointer& m = Game.Mouse;
    // Only the last press of a tick counts.
    m.ClearMouseHit();
    if (button == 1) {
        m.b1 = 1;
        m.h1++;
    } else if (button == 2) {
        m.b2 = 1;
        m.h2++;
    } else if (button == 3) {
        m.b3 = 1;
        m.h3++;
    }
    // The totals must follow the button changes, because InputMouseUp decides by mh and mb.
    m.CalcButtonTotals();
}

// True when a press is still untaken and no button remains down, which means a whole click
// happened within this tick. This is the situation HeldBackPress exists for.
bool InputMouseUp(int button) {
    TMousePointer& m = Game.Mouse;
    if (button == 1) m.b1 = 0;
    if (button == 2) m.b2 = 0;
    if (button == 3) m.b3 = 0;
    m.CalcButtonTotals();
    return m.mh > 0 && m.mb == 0;
}

void InputMouseMove(int x, int y) {
    Game.Mouse.x = x;
    Game.Mouse.y = y;
}

// The steps add up, and TakeTickInput copies the sum without resetting it, so a reader has to
// compare two values to see movement.
void InputWheel(int steps) {
    Game.Mouse.z += steps;
}

// Hands one tick its input and uses up the hits and characters, while held states and the position
// stay. A key pressed and released between two ticks still arrives, with a hit count of 1 and its
// held flag false. The mouse hits must be copied before ClearMouseHit.
TTickInput TakeTickInput() {
    TTickInput in;
    TMousePointer& m = Game.Mouse;
    in.MouseX = m.x;
    in.MouseY = m.y;
    in.MouseZ = m.z;
    in.PointerActive = m.Active != 0;
    in.ButtonsHeld = {m.b1 != 0, m.b2 != 0, m.b3 != 0};
    in.ButtonHits = {m.h1, m.h2, m.h3};
    m.ClearMouseHit();
    for (int code = 0; code < TTickInput::KeyCount; ++code) {
        in.KeyHits[std::size_t(code)] = KeyHitCounts[code];
        in.KeysHeld[std::size_t(code)] = KeyHeldStates[code] != 0;
        KeyHitCounts[code] = 0;
    }
    for (; CharRingRead != CharRingWrite; ++CharRingRead)
        in.Chars.push_back(CharRing[CharRingRead & 255]);
    return in;
}

TTickInput StillPointer() {
    TTickInput in;
    in.MouseX = Game.Mouse.x;
    in.MouseY = Game.Mouse.y;
    return in;
}

unsigned InputFlushCount() {
    return FlushCount;
}

// Takes the waiting hits. After three presses the polled branch returns 3, while the framework
// branch returns 1 and drops the other two.
int GameKeyHit(int code) {
    if (!validCode(code)) return 0;
    if (PolledInputActive) {
        pumpPolled();
        int n = polled.hits[code];
        polled.hits[code] = 0;
        return n;
    }
    if (KeyHitCounts[code] != 0) {
        KeyHitCounts[code] = 0;
        return 1;
    }
    return 0;
}

int GameKeyDown(int code) {
    if (!validCode(code)) return 0;
    if (PolledInputActive) {
        pumpPolled();
        return polled.held[code];
    }
    return KeyHeldStates[code];
}

// Takes the oldest typed character; 0 means that none is waiting.
int GameGetChar() {
    if (PolledInputActive) {
        pumpPolled();
        if (polled.chars.empty()) return 0;
        int c = polled.chars.front();
        polled.chars.pop_front();
        return c;
    }
    if (CharRingRead == CharRingWrite) return 0;
    int c = CharRing[CharRingRead & 255];
    CharRingRead++;
    return c;
}

// Only looks at the framework table and takes nothing, unlike AnyKeyHit.
int IsAnyKeyHit() {
    return FirstKeyHit() >= 0 ? 1 : 0;
}

int FirstKeyHit() {
    for (int i = 0; i < 256; ++i)
        if (KeyHitCounts[i] == 1) return i;
    return -1;
}

void GameFlushKeys() {
    if (PolledInputActive) {
        // Pumping first moves queued events into the state being cleared; otherwise they would
        // turn up as fresh input on the next read.
        pumpPolled();
        std::memset(polled.hits, 0, sizeof polled.hits);
        std::memset(polled.held, 0, sizeof polled.held);
        polled.chars.clear();
        return;
    }
    std::memset(KeyHitCounts, 0, sizeof KeyHitCounts);
    std::memset(KeyHeldStates, 0, sizeof KeyHeldStates);
    FlushCount++;
    Game.AltEnterHit = false;
    CharRingRead = 0;
    CharRingWrite = 0;
}

// Drops the held state too, so in framework mode GameKeyDown gives 0 until InputKeyDown is called
// for the key again.
void ClearKey(int code) {
    if (!validCode(code)) return;
    KeyHitCounts[code] = 0;
    KeyHeldStates[code] = 0;
}

void GameFlushMouse() {
    FlushCount++;
    if (PolledInputActive) {
        pumpPolled();
        for (int i = 0; i < 3; ++i)
            polled.mouseHeld[i] = polled.mouseHits[i] = 0;
    }
    Game.Mouse.ClearButtons();
    // A held-back event belongs to the input being flushed and would otherwise arrive on the next
    // tick.
    HeldBackPress().reset();
}

void FlushInput() {
    GameFlushKeys();
    GameFlushMouse();
}

// Starts the polled phase with empty tables. The pointer position is fetched at once, because
// pumpPolled learns it only from events and PolledMouse would report 0, 0 until the first one. A
// button already down is not carried over as held.
void UsePolledInput() {
    polled = PolledState{};
    if (plat::hasBackend()) {
        float fx = 0, fy = 0;
        int buttons = 0;
        plat::backend().window().pointerState(fx, fy, buttons);
        polled.x = int(fx);
        polled.y = int(fy);
    }
    PolledCloseRequested = 0;
    PolledInputActive = 1;
}

void UseFrameworkInput() {
    PolledInputActive = 0;
    // A close request made while the modal phase ran still ends the program.
    if (PolledCloseRequested) Game.TerminatedEvent = true;
    // Cleared once passed on, so that a later call, such as the one in GraphicsCreate, does not
    // end the program on an old request.
    PolledCloseRequested = 0;
    // Input made while the modal phase ran must not reach the framework tables.
    discardEvents();
}

// Both arrays need room for three values, with button 1 at index 0. Hits are used up by the call
// and held states are not. It pumps without testing PolledInputActive, so outside the polled phase
// it would take events from the frame loop.
void PolledMouse(int& x, int& y, int held[3], int hits[3]) {
    pumpPolled();
    x = polled.x;
    y = polled.y;
    for (int i = 0; i < 3; ++i) {
        held[i] = polled.mouseHeld[i];
        hits[i] = polled.mouseHits[i];
        polled.mouseHits[i] = 0;
    }
}

// Stops at the first key with a hit and takes that one only; hits on higher codes stay waiting.
bool AnyKeyHit() {
    for (int i = 0; i < 256; ++i)
        if (GameKeyHit(i)) return true;
    return false;
}

bool AnyMouseHit() {
    return CountMouseHits() > 0;
}

int CountMouseHits() {
    // In the polled phase events do not pass through the InputMouse functions, so Game.Mouse is
    // updated here before its hits are read.
    if (PolledInputActive) Game.Mouse.Update();
    return Game.Mouse.GetMh(1);
}
