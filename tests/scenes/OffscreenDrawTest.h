#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/ui/UiRenderer.h"
#include "tests/support/OffscreenRenderer.h"
#include "tests/support/TestWorld.h"

/// A test that draws a scene with the real renderer offscreen, its UI included (skipped where no OpenGL
/// 3.3 context can be made).
class OffscreenDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        if (!offscreen.Open(640, 360, error)) GTEST_SKIP() << error;
        render = offscreen.render.get();
        ui = std::make_unique<UiRenderer>(*render);
    }
    void TearDown() override {
        ui.reset();
        offscreen.Close();
    }

    TestWorld world;
    OffscreenRenderer offscreen;
    RenderSystem* render = nullptr;
    std::unique_ptr<UiRenderer> ui;
};
