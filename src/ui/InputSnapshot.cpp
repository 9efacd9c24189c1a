/*
 * Holds one tick's input and hands each hit or character out once. Capture merges what the last
 * tick left with the framework's new input, the getters then take from it, and TakeAll drops the
 * rest. Characters are read through the index NextChar instead of being erased, so Capture must
 * start it again at 0.
 */
#include "ui/InputSnapshot.h"

#include <iterator>

namespace {

constexpr std::size_t kCharsKept = 256;

} // namespace

void TInputSnapshot::Capture() {
    // What the last tick left untaken is still pending, unless a flush forgot it.
    const bool carry = Captured && FlushesSeen == InputFlushCount();
    // Copied out first, because the assignment from TakeTickInput below overwrites the tables.
    const std::array<int, KeyCount> pendingKeys = carry ? KeyHits : std::array<int, KeyCount>{};
    std::vector<int> pendingChars;
    if (carry && NextChar < Chars.size())
        pendingChars.assign(Chars.begin() + std::ptrdiff_t(NextChar), Chars.end());
    static_cast<TTickInput&>(*this) = TakeTickInput();
    // Counts add up: one pending hit and two new ones make 3, which KeyHit still reports as a
    // single hit.
    for (std::size_t code = 0; code < pendingKeys.size(); ++code)
        KeyHits[code] += pendingKeys[code];
    // Older characters go in front, so text is read in the order it was typed.
    Chars.insert(Chars.begin(), std::make_move_iterator(pendingChars.begin()),
                 std::make_move_iterator(pendingChars.end()));
    // As in the framework's ring: once 256 wait, later characters are dropped.
    if (Chars.size() > kCharsKept) Chars.resize(kCharsKept);
    NextChar = 0;
    Captured = true;
    FlushesSeen = InputFlushCount();
}

void TInputSnapshot::Clear() {
    *this = TInputSnapshot();
}

TInputSnapshot TInputSnapshot::Still() {
    TInputSnapshot still;
    static_cast<TTickInput&>(still) = StillPointer();
    return still;
}

bool TInputSnapshot::KeyHit(int code) {
    if (code < 0 || code >= KeyCount || KeyHits[std::size_t(code)] == 0) return false;
    KeyHits[std::size_t(code)] = 0;
    return true;
}

bool TInputSnapshot::KeyDown(int code) const {
    return code >= 0 && code < KeyCount && KeysHeld[std::size_t(code)];
}

bool TInputSnapshot::MouseHit() {
    if (MouseHits() == 0) return false;
    ButtonHits = {};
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
    return Chars[NextChar++];
}

void TInputSnapshot::TakeAll() {
    ButtonHits = {};
    KeyHits = {};
    NextChar = Chars.size();
    // A snapshot made by hand or by Still leaves the framework alone. The count is read again
    // after the flush, so Capture does not mistake this flush for someone else's.
    if (Captured) {
        FlushInput();
        FlushesSeen = InputFlushCount();
    }
}

bool TInputSnapshot::PointerIn(float x, float y, float w, float h) const {
    const float px = float(MouseX), py = float(MouseY);
    return px >= x && px < x + w && py >= y && py < y + h;
}
