#pragma once
// A one-line text field typed at the keyboard: a player's name, or a number or name the
// level editor asks for. It takes at most one typed character a tick, keeps the text
// within a length (in characters) and a pixel width, ends on Enter or Esc, and draws
// the text with a flashing underscore cursor and optional dots for the free places.
// The text is UTF-8; characters from 127 up are taken only with AllowExtendedChars.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/BitmapFont.h"
#include "app/Color.h"
#include "app/GameSound.h"
#include "app/Shadow.h"
#include "app/TextDraw.h"
#include "ui/KeyHold.h"

class TInputSnapshot;

class TTextInput {
  public:
    std::string Text;
    int MaxLength = 10;    // characters
    int MaxPixelWidth = 0; // 0: no width limit
    int CurrentChar = 0;   // 1-based place after the last character
    bool Active = false;
    bool Done = false;
    bool ForceDraw = false; // drawn also when not active
    int X = 0, Y = 0;
    TColorPtr TextCol = TColor::Create(0, 0, 0, 1.0f);
    TShadowPtr TextShadow = TShadow::Create(1.0f, 1.0f, 0.5f); // null: no shadow
    TColorPtr DotCol;
    TColorPtr CursorCol;
    int CursorYOffset = 0;
    std::shared_ptr<TImageFont> Font; // used without a bitmap font
    std::shared_ptr<TBitmapFont> BitmapFont;
    bool DrawDots = false;
    bool DrawUnderscore = true;
    float CursorFlashCounter = 0.0f;
    int CursorFlashSpeed = 0; // ticks
    bool CursorOn = true;
    bool AllowEscToAbort = true;
    bool AllowNull = true;           // Enter accepts an empty or blank text
    std::string BannedChars;         // UTF-8; never accepted
    bool AllowExtendedChars = false; // codes from 127 up are taken too
    // Null: every character the rules above let through is taken; else only those it
    // accepts (the letters the fonts the text is shown in can draw, say).
    std::function<bool(std::uint32_t code)> CanTake;
    // The last typed character that was refused (banned, not taken, or not drawable), in
    // UTF-8; the owner shows why and clears it.
    std::string Refused;
    bool NumbersOnly = false;
    TGameSoundPtr TypingSound;
    bool PlayTypingSoundOnEnter = true;
    float OffsetX = 0.0f, OffsetY = 0.0f; // set by the owning dialog while it slides
    bool ClearTextOnEscape = false;

    void Init(std::shared_ptr<TImageFont> font, const std::string& text, int x, int y,
              std::shared_ptr<TBitmapFont> bitmapFont);
    // Active again, with the framework's own key handling off while typing.
    void Reset();
    // Gives the framework its hot keys back (as they were at Reset) without ending the
    // entry; Finish, Kill and the end of the field do it too.
    void FreeKeys() { Keys.ReleaseKeys(); }
    // Ends the entry, giving the keys back.
    void Kill();
    void SetCursorFlashSpeed(int ms);
    // One tick: 1 when accepted with Enter, -1 when abandoned with Esc, else 0.
    int Manage(TInputSnapshot& input);
    void PlayTypingSound();
    // The characters that cannot stand in a file name are refused from now on.
    void MakeCharsFileNameSafe();
    void Finish();
    int GetWidth(const std::string& s) const;
    void Draw();

    // Characters in Text.
    int Length() const;

  private:
    void DrawPart(const std::string& s, float x, float y, const TColor& colour) const;
    float Width(const std::string& s) const;
    TKeyHold Keys;
};
