/*
 * Decides whether a point lies beyond its layer's draw distance, which can shorten the far clip
 * plane but not extend it.
 */
#include "platform/device/LayerCullDistances.h"

float LayerCullDistances::CullDistance(int layer, float farClipPlane) const {
    if (layer < 0 || layer >= kLayers) return farClipPlane;
    const float own = layerCullDistances[static_cast<std::size_t>(layer)];
    // With a far plane of 100, a layer distance of 30 gives 30, while 0 or 250 gives 100.
    return own > 0.0f && own < farClipPlane ? own : farClipPlane;
}

bool LayerCullDistances::IsCulled(int layer, const Vector3& eye, const Vector3& forward, const Vector3& point,
                                  float farClipPlane) const {
    const Vector3 offset = point - eye;
    const float distance =
        layerCullSpherical ? offset.magnitude() : Vector3::Dot(offset, forward.normalized());
    return distance > CullDistance(layer, farClipPlane);
}
