#pragma once
#include <array>

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

/// Per-layer culling distances of the camera on the same object: an object of layer n farther than
/// distance n is not drawn (0 = the camera's far clip plane). With spherical culling the distance is
/// measured straight from the camera, else along its view direction. The renderer reads this component.
class LayerCullDistances : public Component {
public:
    /// Number of layers.
    static constexpr int kLayers = 32;
    /// Distance per layer, in world units; 0 means no limit beyond the far clip plane.
    std::array<float, kLayers> layerCullDistances{};
    /// Measure from the camera's position (true) or along its forward axis (false).
    bool layerCullSpherical = false;

    /// The distance that culls `layer`: its own, or `farClipPlane` when that is 0 or nearer.
    float CullDistance(int layer, float farClipPlane) const;
    /// Whether a point on `layer` is beyond its distance from a camera at `eye` looking along `forward`.
    bool IsCulled(int layer, const Vector3& eye, const Vector3& forward, const Vector3& point,
                  float farClipPlane) const;
};
