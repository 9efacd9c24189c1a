#pragma once
// The one image helper of the tests: pictures of one colour, written as PNG files.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/Image.h"

namespace testsupport {

// A w by h picture of one colour (0xRRGGBBAA).
inline plat::Pixels SolidPixels(int w, int h, std::uint32_t rrggbbaa) {
    plat::Pixels px;
    px.w = w;
    px.h = h;
    px.rgba.resize(std::size_t(w) * std::size_t(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px.set(x, y, rrggbbaa);
    return px;
}

// Writes the picture as a PNG file, making its folder; the test fails when it cannot.
inline void WritePng(const std::filesystem::path& path, const plat::Pixels& px) {
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    std::string error;
    ASSERT_TRUE(plat::savePng(path.string(), px, error)) << path << ": " << error;
}

// A w by h PNG file of one colour.
inline void WriteSolidPng(const std::filesystem::path& path, int w, int h, std::uint32_t rrggbbaa) {
    WritePng(path, SolidPixels(w, h, rrggbbaa));
}

} // namespace testsupport
