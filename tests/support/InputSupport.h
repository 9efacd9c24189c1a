#pragma once
// The one way tests make a tick's input: the pointer somewhere, a button press, key hits
// or typed characters, with no link to the framework's tables.
#include <initializer_list>

#include "ui/InputSnapshot.h"

namespace testsupport {

// The pointer at (x, y) and, optionally, button 1 pressed or held.
inline TInputSnapshot PointerAt(float x, float y, bool press = false, bool held = false) {
    TInputSnapshot in;
    in.MouseX = int(x);
    in.MouseY = int(y);
    if (press) in.ButtonHits[0] = 1;
    in.ButtonsHeld[0] = held || press;
    return in;
}
inline TInputSnapshot KeysHit(std::initializer_list<int> hits) {
    TInputSnapshot in = PointerAt(-100, -100);
    for (int k : hits)
        in.KeyHits[std::size_t(k)] = 1;
    return in;
}
inline TInputSnapshot TypedChars(std::initializer_list<int> chars) {
    TInputSnapshot in = PointerAt(-100, -100);
    in.Chars.assign(chars);
    return in;
}

} // namespace testsupport
