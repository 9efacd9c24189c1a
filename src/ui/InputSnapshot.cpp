#include "ui/InputSnapshot.h"

#include "app/Game.h"
#include "app/Input.h"

void TInputSnapshot::Capture() {
    Clear();
    Live = true;
    const TMousePointer& m = Game.Mouse;
    MouseX = m.x;
    MouseY = m.y;
    MouseZ = m.z;
    PointerActive = m.Active != 0;
    ButtonsHeld = {m.b1 != 0, m.b2 != 0, m.b3 != 0};
    ButtonHits = {m.h1, m.h2, m.h3};
    for (int code = 0; code < KeyCount; ++code) {
        KeyHits[std::size_t(code)] = KeyHitCounts[code];
        KeysHeld[std::size_t(code)] = KeyHeldStates[code] != 0;
    }
    // The ring is read without moving its read counter: characters nobody takes stay queued.
    for (int i = CharRingRead; i != CharRingWrite; ++i)
        Chars.push_back(CharRing[i & 255]);
}

void TInputSnapshot::Clear() {
    *this = TInputSnapshot();
}

bool TInputSnapshot::KeyHit(int code) {
    if (code < 0 || code >= KeyCount || KeyHits[std::size_t(code)] == 0) return false;
    KeyHits[std::size_t(code)] = 0;
    // Someone outside the widgets may have taken it since the capture.
    if (Live) return GameKeyHit(code) != 0;
    return true;
}

bool TInputSnapshot::KeyDown(int code) const {
    return code >= 0 && code < KeyCount && KeysHeld[std::size_t(code)];
}

bool TInputSnapshot::MouseHit() {
    if (MouseHits() == 0) return false;
    ButtonHits = {};
    if (Live) return Game.Mouse.GetMh(1) > 0;
    return true;
}

int TInputSnapshot::MouseHits() const {
    return ButtonHits[0] + ButtonHits[1] + ButtonHits[2];
}

bool TInputSnapshot::MouseHeld() const {
    return ButtonsHeld[0] || ButtonsHeld[1] || ButtonsHeld[2];
}

int TInputSnapshot::GetChar() {
    if (NextChar >= Chars.size()) return 0;
    const int c = Chars[NextChar++];
    if (Live) return GameGetChar();
    return c;
}

void TInputSnapshot::TakeAll() {
    ButtonHits = {};
    KeyHits = {};
    NextChar = Chars.size();
    if (Live) FlushInput();
}

bool TInputSnapshot::PointerIn(float x, float y, float w, float h) const {
    const float px = float(MouseX), py = float(MouseY);
    return px >= x && px < x + w && py >= y && py < y + h;
}
