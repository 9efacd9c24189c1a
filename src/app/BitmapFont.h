#pragma once
// A bitmap font: one PNG sheet of glyphs and its ".fnt" glyph descriptor. Codes 0 to
// 255 sit in the slot of that number; up to 150 further code points follow in
// slots 256 and up, in the order of the descriptor.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/ErrorReport.h"

#include "platform/Image.h"

// How DrawAligned places a line beyond its alignment.
struct TAlignedTextOptions {
    bool RoundX = false; // the start rounded to a whole pixel across
    bool RoundY = false; // and down
    bool Shadow = false; // the shadow pass instead of the text
};

class TBitmapFont {
  public:
    static constexpr int kSlots = 406;
    static constexpr int kFirstExtra = 256;
    static constexpr int kMaxExtra = kSlots - kFirstExtra;

    double CharGap = 0.0; // extra advance after every glyph
    // 0: glyphs are placed by moving the drawing position; 1: by moving the sheet's
    // handle, so that the whole text turns and scales about the drawing position.
    bool ChangeHandle = false;
    double HandleX = 0.0, HandleY = 0.0;
    double ScaleFactor = 1.0;
    std::array<int, kSlots> ID{};
    plat::ImagePtr Image;
    std::uint16_t NumChars = 0;
    std::uint16_t NumExtraChars = 0;
    double TextureH = 0.0, TextureW = 0.0;
    std::array<double, kSlots> width{}, height{};                // fractions of the sheet's size
    std::array<double, kSlots> xAdvance{}, xOffset{}, yOffset{}; // pixels
    std::array<double, kSlots> xPos{}, yPos{};                   // fractions of the sheet's size

    // Loads path + ".png" and path + ".fnt"; a missing or unreadable file is fatal.
    static std::shared_ptr<TBitmapFont> Create(const std::string& path, int imageFlags);
    // The same without the report: false with `error` naming the file.
    bool Load(const std::string& path, int imageFlags, std::string& error);
    // Reads the glyph table from the descriptor's 8-bit lines (CR already dropped).
    void ReadDescriptor(const std::vector<std::string>& lines);
    // ReadDescriptor, then the game's checks of a whole descriptor: a sheet size, at least
    // one glyph, each glyph line complete up to its advance, and as many glyph lines as a
    // "chars count=" line announces. False with `error` when the font is unusable.
    bool ReadCheckedDescriptor(const std::vector<std::string>& lines, TFileError& error);

    int CalcVRAM() const;
    void Draw(std::string_view text, double x, double y, bool centre, bool right, int roundX, int roundY,
              int shadow);
    // Alignment 0 left, 1 centre, 2 right; any other value draws nothing.
    int DrawAligned(std::string_view text, double x, double y, int alignment,
                    const TAlignedTextOptions& how = {});
    // The shadow pass and then the text (the options' Shadow is not asked).
    int DrawAlignedWithShadow(std::string_view text, double x, double y, int alignment,
                              const TAlignedTextOptions& how = {});
    // lineGap 0: the truncated StringHeight of "ABCXYZ".
    void DrawStringArray(const std::vector<std::string>& lines, double x, double y, bool centre, bool right,
                         int roundX, int roundY, int withShadow, int lineGap, int centreVertically);
    // The extra slot holding `code`, or 0.
    int FindChar(std::uint32_t code) const;
    int FindChar(std::string_view oneCharacter) const;
    void Kill();
    void Precache();
    void ResetHandle();
    double StringHeight(std::string_view text) const;
    // How far below the drawing position the lowest glyph of the text reaches (its
    // descenders and baked outline included), at the font's own scale.
    double StringBottom(std::string_view text) const;
    double StringWidth(std::string_view text) const;
    std::string TruncateString(std::string_view text, int maxWidth) const;

    // Whether the sheet has a glyph for the code point (a space counts).
    bool HasGlyph(std::uint32_t code) const;
    // The slot a code point is drawn from (-1: none).
    int SlotOf(std::uint32_t code) const;

  private:
    std::size_t firstGlyph_ = 0; // the descriptor's first glyph line, as ReadDescriptor found it
};

// UTF-8 to code points; a byte that does not start a valid sequence stands for itself.
std::vector<std::uint32_t> DecodeCodePoints(std::string_view utf8);

using TBitmapFontPtr = std::shared_ptr<TBitmapFont>;
