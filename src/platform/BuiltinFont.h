#pragma once
// The drawing layer's own text font: Latin-1 glyphs of 5 by 7 pixels (descenders
// two more) in cells of 6 by 12, from our own glyph table. Every character
// advances one cell; characters below 32 draw nothing and take no room.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/Image.h"

namespace plat {

class BuiltinFont {
  public:
    static constexpr int kCellW = 6;
    static constexpr int kCellH = 12;

    // The glyph sheet: 256 frames of one cell, frame = Latin-1 code. Built on first use.
    static const Image& sheet();

    // Rows of one glyph, bit 4 the leftmost pixel of the 5; kCellH rows.
    static void glyphRows(unsigned code, std::uint8_t (&rows)[kCellH]);

    // UTF-8 to Latin-1 codes: code points above 255 and broken sequences become '?'.
    static std::vector<std::uint32_t> decode(std::string_view utf8);
    static int advance(std::uint32_t code) { return code < 32 ? 0 : kCellW; }
    static int measure(std::string_view utf8);
    static int lineHeight() { return kCellH; }
};

} // namespace plat
