#pragma once
// A headless backend with a recording renderer, Delta 1, and small pictures.
#include <gtest/gtest.h>

#include "app/Game.h"
#include "app/GameImage.h"
#include "platform/Backend.h"

namespace toolkit_test {

constexpr int Ms(int ticks) {
    return ticks * 5;
}

inline TGameImagePtr MakeImage(int w, int h, int frames = 1, bool mid = false) {
    plat::Pixels px;
    px.w = w * frames;
    px.h = h;
    px.rgba.assign(std::size_t(px.w) * px.h * 4, 255);
    auto img = std::make_shared<plat::Image>(px, w, h, 0, frames, 0);
    return TGameImage::CreateFromImage(img, "TEST", mid ? 1 : 0);
}

struct HeadlessTest : ::testing::Test {
    void SetUp() override {
        Delta = 1.0f;
        if (!plat::hasBackend()) plat::setBackend(plat::createHeadlessBackend());
        renderer().resetState();
        renderer().clearRecords();
        renderer().setRecording(true);
    }
    void TearDown() override { renderer().setRecording(false); }
    static plat::Renderer& renderer() { return plat::backend().renderer(); }
};

} // namespace toolkit_test
