#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/render/DrawList2D.h"
#include "platform/render/LocalLights.h"
#include "platform/render/Picture.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderQueue.h"

class Camera;
class Engine;

/// Draws every frame: hooked into the running engine's Render phase, it sends each enabled camera's view
/// and then the screen overlay (UI, text) to its backend. Cameras that draw into textures go first, so a
/// screen camera shows this frame's picture of them; within each group, lower depth first.
class RenderSystem {
public:
    /// Starts drawing the running engine's frames through `backend`. Destroy it before the engine.
    explicit RenderSystem(std::unique_ptr<RenderBackend> backend);
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    /// The drawing system of the running program, or nullptr (headless code paths still work).
    static RenderSystem* Current();
    RenderBackend& backend() { return *drawer; }

    /// Adds a drawer of the screen overlay, called each frame with the list to fill; lower orders are
    /// drawn first (under higher ones). Returns an id for RemoveOverlay.
    int AddOverlay(int order, std::function<void(DrawList2D&)> draw);
    void RemoveOverlay(int id);

    /// Draws one frame now (the Render phase calls this).
    void RenderFrame();
    /// The picture of the last frame; false when the backend keeps none.
    bool ReadScreen(Picture& out) { return drawer->ReadScreen(out); }

private:
    struct Overlay {
        int id;
        int order;
        std::function<void(DrawList2D&)> draw;
    };
    void RenderCamera(Camera& camera);

    std::unique_ptr<RenderBackend> drawer;
    Engine* engine;
    int hookId = 0;
    int nextOverlayId = 1;
    std::vector<Overlay> overlays;
    std::vector<Camera*> cameras;
    RenderQueue queue;
    LocalLightPicker localLights;
    DrawList2D overlayList;
};

/// The lighting the scene is drawn with now: the active light, the ambient light and the fog.
LightingState CurrentLighting();
