#pragma once
// The one image helper of the tests: pictures of one colour, written as PNG files or held
// as the image bank holds them.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "app/GameImage.h"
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

// A white strip of `frames` frames of w by h, as the image bank holds it under `name`;
// `centred` puts its handle in the middle of a frame.
inline TGameImagePtr MakeImage(int w, int h, int frames = 1, bool centred = false,
                               const std::string& name = "TEST") {
    auto img = std::make_shared<plat::Image>(SolidPixels(w * frames, h, 0xFFFFFFFFu), w, h, 0, frames, 0);
    return TGameImage::CreateFromImage(img, name, centred ? 1 : 0);
}

// A strip of the board's pieces: `frames` frames of 48 by 48, centred.
inline TGameImagePtr MakePieceStrip(int frames, const std::string& name) {
    return MakeImage(48, 48, frames, true, name);
}

} // namespace testsupport
