#pragma once
// Test pictures written with libpng and libjpeg themselves, so the decoders are
// checked against files made by an independent writer rather than by our own code.
#include <cstdint>
#include <vector>

namespace mediatest {

struct PngLayout {
    int w = 1, h = 1;
    int colourType = 0; // PNG_COLOR_TYPE_*
    int depth = 8;
    bool interlaced = false;
    // Samples row by row, channel by channel (palette: indices), each within `depth` bits;
    // none at all means every sample is 0.
    std::vector<std::uint16_t> samples;
    std::vector<std::uint8_t> paletteRgb;   // 3 bytes per entry
    std::vector<std::uint8_t> paletteAlpha; // tRNS for palette pictures
    bool hasTrnsColour = false;             // tRNS for grey or RGB pictures
    std::uint16_t trnsGrey = 0, trnsR = 0, trnsG = 0, trnsB = 0;
};

std::vector<std::uint8_t> makePng(const PngLayout& layout);

// A grey (1 channel), RGB (3) or CMYK (4) JPEG at the given quality.
std::vector<std::uint8_t> makeJpeg(int w, int h, int channels, const std::vector<std::uint8_t>& samples,
                                   int quality);

} // namespace mediatest
