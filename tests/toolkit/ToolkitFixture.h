/*
 * Gives toolkit tests a clean renderer: state and records are reset before a test, and recording
 * stops after it.
 */
#pragma once
// A headless backend with a recording renderer, Delta 1, and small pictures.
#include <gtest/gtest.h>

#include "app/Game.h"
#include "app/GameImage.h"
#include "platform/Backend.h"
#include "support/ImageSupport.h"

namespace toolkit_test {

// A tick lasts 5 ms, so Ms(40) is 200.
constexpr int Ms(int ticks) {
    return ticks * 5;
}

using testsupport::MakeImage;

struct HeadlessTest : ::testing::Test {
    void SetUp() override {
        Delta = 1.0f;
        // The backend is created once and reused by later tests.
        if (!plat::hasBackend()) plat::setBackend(plat::createHeadlessBackend());
        renderer().resetState();
        renderer().clearRecords();
        renderer().setRecording(true);
    }
    void TearDown() override { renderer().setRecording(false); }
    static plat::Renderer& renderer() { return plat::backend().renderer(); }
};

} // namespace toolkit_test
