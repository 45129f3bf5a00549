/*
 * Tallies the draws of a frame and, when recording, files copies under the pass they came in.
 * BeginFrame wipes the last frame's results, so they stay readable after EndFrame until the next
 * frame starts.
 */
#include "platform/render/NullRenderBackend.h"

void NullRenderBackend::BeginFrame(int w, int h) {
    width = w;
    height = h;
    passes.clear();
    passCount = meshDrawCount = vertexDrawCount = 0;
    overlayVertices = 0;
    overlayBatches = 0;
    overlay.Clear();
}

void NullRenderBackend::BeginPass(const CameraPass& pass, const LightingState& lighting) {
    ++passCount;
    if (record) passes.push_back({pass, lighting, {}, {}});
}

void NullRenderBackend::DrawMesh(const MeshDraw& draw) {
    ++meshDrawCount;
    // A draw before the frame's first pass is counted but not recorded.
    if (record && !passes.empty()) passes.back().meshes.push_back(draw);
}

void NullRenderBackend::DrawVertices(const VertexDraw& draw) {
    ++vertexDrawCount;
    if (record && !passes.empty())
        passes.back().vertexDraws.push_back({draw.count, draw.topology, draw.blend, draw.texture});
}

void NullRenderBackend::DrawOverlay(const DrawList2D& list) {
    // Totals add up over several calls, while the recorded list is the latest one.
    overlayVertices += list.vertices().size();
    overlayBatches += list.batches().size();
    if (record) overlay = list;
}
