#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "tests/support/TestWorld.h"

// Internal linkage, so each test file has its own copy.
namespace {

/// A test world drawn through the null renderer, which records what each frame asked it to draw.
class NullRenderTest : public ::testing::Test {
protected:
    NullRenderTest() {
        auto backend = std::make_unique<NullRenderBackend>();
        null = backend.get();
        render = std::make_unique<RenderSystem>(std::move(backend));
    }

    /// A camera at `at` looking along +z.
    Camera& AddCamera(const Vector3& at, const std::string& name = "Camera") {
        GameObject& object = GameObject::Create(name);
        object.transform().SetPosition(at);
        return object.AddComponent<Camera>();
    }

    TestWorld world;
    NullRenderBackend* null = nullptr;
    std::unique_ptr<RenderSystem> render;
};

}  // namespace
