#pragma once
#include <vector>

#include "platform/render/RenderBackend.h"

/// Draws nothing, and remembers what it was asked to draw in the last frame, so headless runs cost
/// nothing and tests can check what a frame would show.
class NullRenderBackend : public RenderBackend {
public:
    /// One vertex draw as asked.
    struct VertexRecord {
        std::size_t count;
        Topology topology;
        BlendMode blend;
        const Texture* texture;
    };
    /// What one camera pass was asked to draw.
    struct PassRecord {
        CameraPass pass;
        LightingState lighting;
        std::vector<MeshDraw> meshes;
        std::vector<VertexRecord> vertexDraws;
    };

    const char* name() const override { return "null"; }
    void BeginFrame(int width, int height) override;
    void BeginPass(const CameraPass& pass, const LightingState& lighting) override;
    void DrawMesh(const MeshDraw& draw) override;
    void DrawVertices(const VertexDraw& draw) override;
    void EndPass() override {}
    void DrawOverlay(const DrawList2D& list) override;
    void EndFrame() override { ++frames; }
    bool ReadScreen(Picture&) override { return false; }
    bool ReadTexture(const RenderTexture&, Picture&) override { return false; }

    /// Whether the passes are recorded (tests turn it on; headless runs only count).
    bool record = true;
    /// Frames ended so far.
    int frames = 0;
    /// Passes, mesh draws and vertex draws of the last frame.
    int passCount = 0;
    int meshDrawCount = 0;
    int vertexDrawCount = 0;
    /// The screen size of the last frame.
    int width = 0;
    int height = 0;
    /// The passes of the last frame, in drawing order (when recording).
    std::vector<PassRecord> passes;
    /// Overlay vertices and batches of the last frame.
    std::size_t overlayVertices = 0;
    std::size_t overlayBatches = 0;
    /// The overlay of the last frame as drawn (when recording; empty when nothing was drawn).
    DrawList2D overlay;
};
