/*
 * Times engine frames for a scene of box props, one camera and a varying number of lights, with a
 * null backend in place of a real one. The RenderSystem is never called directly: it has to exist
 * before Boot and stay alive while the engine steps. Being declared after the engine, it is
 * destroyed first.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticReset.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/PrefsStore.h"

namespace {

// One headless frame of a 500-prop level drawn by one camera with `lights` point lights scattered over it:
// culling, choosing each prop's nearest lights and queueing, without a GPU.
void BM_RenderFrameWithPointLights(benchmark::State& state) {
    const int lights = static_cast<int>(state.range(0));
    StaticReset::ResetAll();
    Engine engine;
    auto backend = std::make_unique<NullRenderBackend>();
    // Must be set before the move below, which leaves this pointer null.
    backend->record = false;
    RenderSystem render(std::move(backend));
    SceneManager::RegisterScene("Bench", [lights] {
        GameObject& camera = GameObject::Create("Camera");
        camera.transform().SetPosition({0, 20, -60});
        camera.transform().LookAt(Vector3::zero);
        camera.AddComponent<Camera>();
        for (int i = 0; i < 500; ++i) {
            GameObject& prop = CreatePrimitiveObject(PrimitiveType::Box, Color::gray, "Prop");
            // A grid of 25 columns and 20 rows, 4 m apart: prop 499 is in column 24, row 19, at x
            // 46, z 36.
            prop.transform().SetPosition(
                {static_cast<float>(i % 25) * 4 - 50, 0, static_cast<float>(i / 25) * 4 - 40});
        }
        for (int i = 0; i < lights; ++i) {
            GameObject& bulb = GameObject::Create("Flash");
            // Eight lights to a row: light 9 is in column 1, row 1, at x -33, z -15.
            bulb.transform().SetPosition(
                {static_cast<float>(i % 8) * 12 - 45, 2, static_cast<float>(i / 8) * 20 - 35});
            Light& light = bulb.AddComponent<Light>();
            // Even indices give point lights and odd ones spots.
            light.type = i % 2 ? LightType::Spot : LightType::Point;
            light.range = 10;
        }
    });
    engine.Boot("Bench");
    for (auto _ : state)
        engine.Step(1.0 / 60.0);
    state.SetLabel("500 props, " + std::to_string(lights) + " lights");
}
BENCHMARK(BM_RenderFrameWithPointLights)->Arg(0)->Arg(16)->Arg(64);

}  // namespace
