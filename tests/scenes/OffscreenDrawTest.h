#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/render/RenderSystem.h"
#include "platform/render/gl/GlRenderBackend.h"
#include "platform/ui/UiRenderer.h"
#include "platform/window/Window.h"
#include "tests/support/TestWorld.h"

/// A test that draws with the real renderer on SDL's offscreen driver (skipped where no OpenGL 3.3
/// context can be made).
class OffscreenDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        WindowOptions options;
        options.width = 640;
        options.height = 360;
        std::string error;
        window = Window::Open(options, error);
        if (!window) GTEST_SKIP() << "no OpenGL context can be made here: " << error;
        auto backend = GlRenderBackend::Create(&Window::GetProcAddress, error);
        if (!backend) GTEST_SKIP() << "no OpenGL 3.3 renderer here: " << error;
        render = std::make_unique<RenderSystem>(std::move(backend));
        ui = std::make_unique<UiRenderer>(*render);
    }
    void TearDown() override {
        ui.reset();
        render.reset();
        window.reset();
    }

    TestWorld world;
    std::unique_ptr<Window> window;
    std::unique_ptr<RenderSystem> render;
    std::unique_ptr<UiRenderer> ui;
};
