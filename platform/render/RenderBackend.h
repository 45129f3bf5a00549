#pragma once
#include "platform/render/DrawList2D.h"
#include "platform/render/Picture.h"
#include "platform/render/RenderTypes.h"

/// The drawing API a frame is sent through: the OpenGL renderer in a window, the null renderer headless
/// and in tests. A frame is BeginFrame, camera passes (BeginPass, draws, EndPass), the screen overlay,
/// EndFrame. Presenting the picture is the window's job.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    /// A short name for logs ("OpenGL", "null").
    virtual const char* name() const = 0;
    /// Starts a frame of a screen this size in pixels; the screen starts black.
    virtual void BeginFrame(int width, int height) = 0;
    /// Starts one camera's drawing (clearing its area as it asks).
    virtual void BeginPass(const CameraPass& pass, const LightingState& lighting) = 0;
    /// Draws a mesh in the current pass.
    virtual void DrawMesh(const MeshDraw& draw) = 0;
    /// Draws vertices built this frame in the current pass (world space).
    virtual void DrawVertices(const VertexDraw& draw) = 0;
    virtual void EndPass() = 0;
    /// Draws the flat screen overlay (pixels) over the whole screen.
    virtual void DrawOverlay(const DrawList2D& list) = 0;
    virtual void EndFrame() = 0;
    /// The screen as drawn this frame; false when the backend keeps no picture.
    virtual bool ReadScreen(Picture& out) = 0;
    /// The contents of a render texture; false when the backend keeps no picture.
    virtual bool ReadTexture(const RenderTexture& texture, Picture& out) = 0;
};
