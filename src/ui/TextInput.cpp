/*
 * Edits a line of UTF-8 text at its end only: each tick one typed code is filtered, then appended,
 * used to delete, or taken as the end of the entry. Init or Reset opens the entry and holds the
 * framework's keys; Finish and Kill close it and release them. CurrentChar has to stay one above
 * the number of characters in Text, so code that assigns Text directly must update it too.
 */
#include "ui/TextInput.h"

#include <algorithm>

#include "app/ChannelArray.h"
#include "app/Game.h"
#include "app/Input.h"
#include "platform/Files.h"
#include "ui/InputSnapshot.h"

namespace {

constexpr int Backspace = 8, Enter = 13, Escape = 27;

std::string Utf8(std::uint32_t cp) {
    std::string s;
    plat::appendUtf8(s, cp);
    return s;
}

// The text without its last character (a whole UTF-8 sequence).
std::string DropLast(const std::string& s) {
    // Steps back over continuation bytes (10xxxxxx) to the lead byte: for the bytes 61 C3 A9, n
    // goes from 3 to 1 and only 61 is kept.
    std::size_t n = s.size();
    if (n == 0) return s;
    --n;
    while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80)
        --n;
    return s.substr(0, n);
}

// An empty text counts as blank too.
bool Blank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\t'; });
}

// A code outside Unicode or a surrogate is no character at all.
bool ValidCodePoint(int c) {
    return c >= 0 && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
}

} // namespace

void TTextInput::Init(std::shared_ptr<TImageFont> font, const std::string& text, int x, int y,
                      std::shared_ptr<TBitmapFont> bitmapFont) {
    Font = std::move(font);
    BitmapFont = std::move(bitmapFont);
    Text = text;
    X = x;
    Y = y;
    // Depends on Text being set above, as Length counts its characters.
    CurrentChar = Length() + 1;
    TextCol = TColor::Create(255, 255, 255, 1.0f);
    DotCol = TColor::Create(150, 150, 150, 1.0f);
    CursorCol = TColor::Create(0, 255, 255, 1.0f);
    SetCursorFlashSpeed(250);
    Reset();
}

void TTextInput::Reset() {
    Active = 1;
    Done = false;
    Keys.HoldKeys();
    GameFlushKeys();
}

void TTextInput::SetCursorFlashSpeed(int ms) {
    CursorFlashSpeed = int(Game.CalcAnimLength(ms));
    CursorFlashCounter = 0.0f;
    CursorOn = true;
}

int TTextInput::Length() const {
    // Counts code points, not bytes, so a two-byte letter uses one place of MaxLength.
    return int(DecodeCodePoints(Text).size());
}

int TTextInput::Manage(TInputSnapshot& input) {
    if (Active != 1) return 0;
    int c = input.GetChar();
    // A printable character the field does not take is said, never dropped unseen.
    const bool printable = ValidCodePoint(c) && ((c >= 32 && c <= 126) || c >= 160);
    // The range check comes first, so only a valid code is encoded for the search. A refused code
    // becomes 0, which the steps below ignore, while printable still describes what was typed.
    if (c != 0 && (!ValidCodePoint(c) || BannedChars.find(Utf8(std::uint32_t(c))) != std::string::npos)) {
        if (printable && !NumbersOnly) Refused = Utf8(std::uint32_t(c));
        c = 0;
    }
    if (printable && !NumbersOnly &&
        ((c >= 127 && !AllowExtendedChars) || (c != 0 && CanTake && !CanTake(std::uint32_t(c))))) {
        Refused = Utf8(std::uint32_t(c));
        c = 0;
    }
    if (c == Backspace) {
        if (CurrentChar > 1) {
            --CurrentChar;
            Text = DropLast(Text);
            PlayTypingSound();
        }
    }
    // Backspace has already acted by now, so digits can still be deleted.
    if (NumbersOnly && c != Enter && !(c >= '0' && c <= '9')) c = 0;
    if ((c >= 32 && c <= 126) || (c >= 127 && AllowExtendedChars)) {
        const std::string ch = Utf8(std::uint32_t(c));
        // CurrentChar is the place the new character would take: with MaxLength 10 the tenth is
        // accepted at 10, and at 11 the field is full. The width test measures the whole text with
        // the new character added.
        if (CurrentChar <= MaxLength && (MaxPixelWidth == 0 || GetWidth(ch) <= MaxPixelWidth)) {
            Text += ch;
            ++CurrentChar;
            PlayTypingSound();
        }
    }
    if (c == Enter) {
        if (PlayTypingSoundOnEnter) PlayTypingSound();
        // When an empty text is not allowed, Enter on a blank one is swallowed and the entry stays
        // open.
        if (AllowNull == 1 || !Blank(Text)) {
            Finish();
            input.TakeAll();
            return 1;
        }
        FlushInput();
        input.TakeAll();
    }
    if (c == Escape && AllowEscToAbort) {
        if (ClearTextOnEscape) {
            Text.clear();
            CurrentChar = 1;
        }
        Finish();
        input.TakeAll();
        return -1;
    }
    CursorFlashCounter += Delta;
    // Each toggle takes CursorFlashSpeed ticks, so a full on and off cycle lasts twice that.
    if (CursorFlashCounter >= float(CursorFlashSpeed)) {
        CursorOn = CursorOn ? 0 : 1;
        CursorFlashCounter = 0.0f;
    }
    return 0;
}

void TTextInput::PlayTypingSound() {
    if (TypingSound && Game.Audio.Channels)
        Game.Audio.Channels->PlayGameSound(*TypingSound, nullptr, 1.0f, 0.0f);
}

void TTextInput::MakeCharsFileNameSafe() {
    BannedChars = "\"|*\\/:;~?<>,+=%";
}

// Unlike Kill, this also sets Done and flushes pending input, marking an entry that ended through
// Enter or Esc.
void TTextInput::Finish() {
    Active = 0;
    Done = true;
    Keys.ReleaseKeys();
    FlushInput();
}

void TTextInput::Kill() {
    Active = 0;
    Keys.ReleaseKeys();
}

float TTextInput::Width(const std::string& s) const {
    if (BitmapFont) return float(BitmapFont->StringWidth(s));
    return float(Font ? Font->Width(s) : CurrentImageFont().Width(s));
}

// The width of the existing text followed by s, not of s alone.
int TTextInput::GetWidth(const std::string& s) const {
    return int(Width(Text + s));
}

void TTextInput::DrawPart(const std::string& s, float x, float y, const TColor& colour) const {
    colour.Apply();
    if (TextShadow) {
        TextShadow->ApplyToText();
        TextAlpha = colour.Alpha;
        if (BitmapFont)
            BitmapFont->DrawAlignedWithShadow(s, x, y, 0);
        else
            DrawTextAt(s, x, y, 1, 0);
    } else if (BitmapFont) {
        BitmapFont->DrawAligned(s, x, y, 0);
    } else {
        DrawTextAt(s, x, y, 0, 0);
    }
}

void TTextInput::Draw() {
    if (Active != 1 && !ForceDraw) return;
    if (!BitmapFont) SelectImageFont(Font);
    const float tx = float(X) + OffsetX, ty = float(Y) + OffsetY;
    if (TextCol) DrawPart(Text, tx, ty, *TextCol);
    float e = tx + Width(Text);
    int counted = Length();
    // The cursor stands in for the next free place and the dots fill the rest: 4 characters of 10
    // leave one underscore and 5 dots. Its width is added even while it is flashed off, so the
    // dots do not jump.
    if (DrawUnderscore && counted < MaxLength) {
        if (CursorOn && CursorCol) DrawPart("_", e, ty + float(CursorYOffset), *CursorCol);
        e += Width("_");
        ++counted;
    }
    if (DrawDots && DotCol && counted < MaxLength)
        DrawPart(std::string(std::size_t(MaxLength - counted), '.'), e, ty, *DotCol);
    TColor().Restore();
}
