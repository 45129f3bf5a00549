/*
 * Runs once per engine Render phase: it orders the cameras, draws each one as a backend pass, then
 * draws the screen overlays on top. All cameras share one queue, which is cleared, filled by the
 * renderers that survive culling, and submitted within each pass. The lighting is read afresh from
 * the active light and the render settings for each pass.
 */
#include "platform/render/RenderSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/device/LayerCullDistances.h"
#include "platform/device/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"
#include "platform/render/Light.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/Renderer.h"

namespace {
RenderSystem* current = nullptr;
}

LightingState CurrentLighting() {
    LightingState state;
    if (Light* light = Light::Active()) {
        state.hasLight = true;
        // A light shines along its forward axis, so the direction towards it is the negated one.
        state.towardLight = -light->transform().forward();
        state.lightColor = light->color * light->intensity;
    }
    state.ambient = RenderSettings::ambientLight;
    state.fog = RenderSettings::fog;
    state.fogMode = RenderSettings::fogMode;
    state.fogColor = RenderSettings::fogColor;
    state.fogDensity = RenderSettings::fogDensity;
    state.fogStart = RenderSettings::fogStartDistance;
    state.fogEnd = RenderSettings::fogEndDistance;
    return state;
}

RenderSystem::RenderSystem(std::unique_ptr<RenderBackend> backend)
    : drawer(std::move(backend)), engine(&Engine::Current()) {
    // The hook captures `this`, so the object must stay at one address and unhook itself when
    // destroyed.
    hookId = engine->AddPhaseHook(FramePhase::Render, [this] { RenderFrame(); });
    current = this;
}

RenderSystem::~RenderSystem() {
    // The stored engine pointer is only compared until it is known to be the current engine, since
    // the engine may already be gone.
    if (Engine::HasCurrent() && &Engine::Current() == engine) engine->RemovePhaseHook(hookId);
    if (current == this) current = nullptr;
}

RenderSystem* RenderSystem::Current() {
    return current;
}

int RenderSystem::AddOverlay(int order, std::function<void(DrawList2D&)> draw) {
    const int id = nextOverlayId++;
    // Finds the first overlay with a higher order, so equal orders draw in the order added: a new
    // 0 among 0, 0, 10 lands third.
    auto at = std::upper_bound(overlays.begin(), overlays.end(), order,
                               [](int o, const Overlay& existing) { return o < existing.order; });
    overlays.insert(at, Overlay{id, order, std::move(draw)});
    return id;
}

void RenderSystem::RemoveOverlay(int id) {
    std::erase_if(overlays, [id](const Overlay& o) { return o.id == id; });
}

void RenderSystem::RenderFrame() {
    drawer->BeginFrame(Screen::width, Screen::height);
    // Reset once before all cameras, because any one of them may set the flag again.
    for (Renderer* renderer : RenderRegistry::Renderers())
        renderer->visible = false;
    Camera::GetAllCameras(cameras);
    localLights.Gather();
    // The comparison looks only at having a target texture; the stable sort keeps the order from
    // GetAllCameras within each group.
    RenderRegistry::SortStable(cameras, [](const Camera* a, const Camera* b) {
        return a->targetTexture != nullptr && b->targetTexture == nullptr;
    });
    for (Camera* camera : cameras)
        RenderCamera(*camera);
    overlayList.Clear();
    for (std::size_t i = 0; i < overlays.size(); ++i)
        overlays[i].draw(overlayList);
    if (!overlayList.vertices().empty()) drawer->DrawOverlay(overlayList);
    drawer->EndFrame();
}

void RenderSystem::RenderCamera(Camera& camera) {
    const Rect viewport = camera.pixelRect();
    // Returns before BeginPass, so a view under a pixel wide or high opens no pass that would need
    // an EndPass.
    if (viewport.width < 1.0f || viewport.height < 1.0f) return;
    CameraPass pass;
    pass.view = camera.worldToCameraMatrix();
    pass.projection = camera.projectionMatrix();
    pass.position = camera.transform().position();
    pass.viewport = viewport;
    pass.clear = camera.clearFlags;
    pass.background = camera.backgroundColor;
    pass.target = camera.targetTexture.get();
    drawer->BeginPass(pass, CurrentLighting());

    const Transform& t = camera.transform();
    ViewInfo view{pass.position, t.forward(), t.right(), t.up(), 1.0f, viewport.height};
    // Replaces the 1.0 given above. A 60 degree field of view gives 2 * tan(30°), about 1.155; an
    // orthographic size of 5 gives 10.
    view.unitHeight = camera.orthographic ? 2.0f * camera.orthographicSize
                                          : 2.0f * Mathf::Tan(camera.fieldOfView * Mathf::Deg2Rad * 0.5f);
    // The view matrix applies first, so the frustum is tested against bounds in world space.
    const Frustum frustum(pass.projection * pass.view);
    // The quality tier's per-layer distances, when the camera has them (measured to the bounds' centre).
    const LayerCullDistances* distances = camera.GetComponent<LayerCullDistances>();
    queue.Clear();
    for (Renderer* renderer : RenderRegistry::Renderers()) {
        const int layer = renderer->gameObject().layer;
        // The range test comes first because shifting a 32-bit value by a negative count or by 32
        // or more is undefined. Layer 3 tests mask bit 8.
        if (layer < 0 || layer > 31 || !(camera.cullingMask & (1u << layer))) continue;
        const Bounds box = renderer->bounds();
        if (!frustum.Intersects(box)) continue;
        if (distances &&
            distances->IsCulled(layer, view.position, view.forward, box.center, camera.farClipPlane))
            continue;
        // Must come before Collect: AddMesh copies the queue's current lights into each draw it
        // stores.
        localLights.Pick(box, queue.currentLights());
        renderer->Collect(queue, view);
        renderer->visible = true;
    }
    queue.Submit(*drawer);
    drawer->EndPass();
}
