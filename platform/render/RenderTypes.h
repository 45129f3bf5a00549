#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"

class Light;
class Mesh;
class RenderTexture;
class Texture;

/// A vertex built on the CPU each frame (lines, trails, particles, sprites, text and UI).
struct DynamicVertex {
    /// World position (pixels for the screen overlay).
    Vector3 position;
    /// Texture coordinate.
    Vector2 uv;
    /// Colour, already tinted by the material.
    Color32 color;
};

/// What a list of dynamic vertices makes.
enum class Topology { Triangles, Points };

/// How fog thickens with distance.
enum class FogMode { Linear, Exponential, ExponentialSquared };

/// The light a camera pass draws with: one directional light, the ambient light and the fog.
struct LightingState {
    /// Whether a directional light shines.
    bool hasLight = false;
    /// Unit direction towards the light (the opposite of the way its light travels).
    Vector3 towardLight{0, 1, 0};
    /// Light colour times intensity.
    Color lightColor = Color::white;
    /// Light that reaches every surface.
    Color ambient{0.2f, 0.2f, 0.2f, 1.0f};
    /// Fog: on or off, mode, colour and its numbers.
    bool fog = false;
    FogMode fogMode = FogMode::ExponentialSquared;
    Color fogColor = Color::gray;
    float fogDensity = 0.01f;
    float fogStart = 0.0f;
    float fogEnd = 300.0f;
};

/// One camera's drawing, as the backend needs it.
struct CameraPass {
    /// World to view, view to clip.
    Matrix4x4 view;
    Matrix4x4 projection;
    /// Camera position in the world.
    Vector3 position;
    /// Area drawn, in pixels of the target (bottom-left origin).
    Rect viewport;
    CameraClearFlags clear = CameraClearFlags::SolidColor;
    Color background = Color::black;
    /// The texture drawn into, or nullptr for the screen.
    RenderTexture* target = nullptr;
};

/// A point or spot light as one draw is shaded by it.
struct LocalLight {
    /// The light it came from (tests and logs; the backend reads only the values below).
    const Light* source = nullptr;
    /// World position and the distance at which it has faded out.
    Vector3 position;
    float range = 1.0f;
    /// Colour times intensity.
    Color color = Color::white;
    /// Spot lights: unit direction the light travels, and the cosines of the cone's edge and of the
    /// inner cone at full strength. Point lights have cosines below -1, so every direction is inside.
    Vector3 direction{0, 0, 1};
    float cosOuter = -2.0f;
    float cosInner = -1.0f;
    /// How much of it reaches the object's bounds centre, 0..1: the fall-off times the spot cone there.
    float weight = 0.0f;
};

/// The few point and spot lights one draw is shaded by, nearest first.
struct LocalLightSet {
    static constexpr int kMax = 4;
    LocalLight items[kMax];
    int count = 0;
};

/// A mesh drawn with a material at a pose: the triangles of one sub-mesh.
struct MeshDraw {
    const Mesh* mesh = nullptr;
    /// Object to world.
    Matrix4x4 model;
    const Material* material = nullptr;
    /// The sub-mesh's range in the mesh's triangle list (indices, not triangles).
    std::size_t firstIndex = 0;
    std::size_t indexCount = 0;
    /// Point and spot lights near the object.
    LocalLightSet lights;
};

/// Vertices built this frame, drawn with a texture and a blend mode.
struct VertexDraw {
    const DynamicVertex* vertices = nullptr;
    std::size_t count = 0;
    /// nullptr: plain colour.
    const Texture* texture = nullptr;
    BlendMode blend = BlendMode::Transparent;
    Topology topology = Topology::Triangles;
    /// Size in pixels of each point (Topology::Points).
    float pointSize = 4.0f;
    /// Whether fog applies.
    bool fog = true;
};
