#pragma once
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/render/RenderTypes.h"

/// How a point or spot light fades with distance: (1 - (d / range)^2)^2, full at the light and smoothly
/// nothing from `range` on. The shader uses the same curve per pixel.
float LocalLightFalloff(float distance, float range);

/// How much of a spot light goes along `towardPoint` (unit, from the light): 1 inside the inner cone, 0
/// outside the edge, a straight ramp between. Always 1 for a point light.
float SpotConeFactor(const LocalLight& light, const Vector3& towardPoint);

/// Chooses the point and spot lights each object is shaded by. The enabled lights are gathered once per
/// frame; each object then takes the nearest LocalLightSet::kMax whose range reaches its bounds (and,
/// for spot lights, whose cone can reach them), ordered by distance from the light to the bounds' centre.
class LocalLightPicker {
public:
    /// Takes the enabled point and spot lights with some intensity and range, in the order enabled.
    void Gather();
    /// The lights for an object with these world bounds.
    void Pick(const Bounds& box, LocalLightSet& out) const;
    /// Lights gathered this frame.
    std::size_t size() const { return lights.size(); }

private:
    std::vector<LocalLight> lights;
};
