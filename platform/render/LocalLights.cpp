#include "platform/render/LocalLights.h"

#include "platform/core/Transform.h"
#include "platform/render/Light.h"
#include "platform/render/RenderRegistry.h"

namespace {
// The inner cone, at full strength, spans this share of a spot light's half-angle.
constexpr float kInnerConeShare = 0.8f;

// Whether a ball of `radius` at `offset` from a spot light can be inside its cone: the cone widened by
// the angle the ball spans, cos(a + b) from the cosines and sines of both (no trigonometry per object).
bool ConeCanReach(const LocalLight& light, const Vector3& offset, float radius) {
    const float distance = offset.magnitude();
    if (distance <= radius) return true;
    const float sinBall = radius / distance;
    const float cosBall = Mathf::Sqrt(1.0f - sinBall * sinBall);
    const float sinCone = Mathf::Sqrt(Mathf::Max(0.0f, 1.0f - light.cosOuter * light.cosOuter));
    const float cosWidened = light.cosOuter * cosBall - sinCone * sinBall;
    return Vector3::Dot(offset, light.direction) >= cosWidened * distance;
}
}  // namespace

float LocalLightFalloff(float distance, float range) {
    if (range <= 0.0f || distance >= range) return 0.0f;
    const float x = distance / range;
    const float fade = 1.0f - x * x;
    return fade * fade;
}

float SpotConeFactor(const LocalLight& light, const Vector3& towardPoint) {
    const float cosine = Vector3::Dot(towardPoint, light.direction);
    return Mathf::Clamp01((cosine - light.cosOuter) / Mathf::Max(light.cosInner - light.cosOuter, 1e-4f));
}

void LocalLightPicker::Gather() {
    lights.clear();
    for (const Light* light : RenderRegistry::Lights()) {
        if (light->type == LightType::Directional || light->intensity <= 0.0f || light->range <= 0.0f)
            continue;
        LocalLight l;
        l.source = light;
        l.position = light->transform().position();
        l.range = light->range;
        l.color = light->color * light->intensity;
        if (light->type == LightType::Spot) {
            const float half = Mathf::Clamp(light->spotAngle, 0.1f, 179.0f) * 0.5f * Mathf::Deg2Rad;
            l.direction = light->transform().forward();
            l.cosOuter = Mathf::Cos(half);
            l.cosInner = Mathf::Cos(half * kInnerConeShare);
        }
        lights.push_back(l);
    }
}

void LocalLightPicker::Pick(const Bounds& box, LocalLightSet& out) const {
    out.count = 0;
    float distances[LocalLightSet::kMax];
    const float radius = box.extents.magnitude();
    for (const LocalLight& light : lights) {
        if (box.SqrDistance(light.position) >= light.range * light.range) continue;
        const Vector3 offset = box.center - light.position;
        if (light.cosOuter > -1.0f && !ConeCanReach(light, offset, radius)) continue;
        const float distance = offset.magnitude();
        // Insertion into the short sorted list; a light farther than all of a full list is dropped.
        int at = out.count;
        while (at > 0 && distances[at - 1] > distance)
            --at;
        if (at >= LocalLightSet::kMax) continue;
        const int last = Mathf::Min(out.count, LocalLightSet::kMax - 1);
        for (int i = last; i > at; --i) {
            out.items[i] = out.items[i - 1];
            distances[i] = distances[i - 1];
        }
        out.items[at] = light;
        const Vector3 toward = distance > 1e-6f ? offset / distance : light.direction;
        out.items[at].weight = LocalLightFalloff(distance, light.range) * SpotConeFactor(light, toward);
        distances[at] = distance;
        out.count = Mathf::Min(out.count + 1, LocalLightSet::kMax);
    }
}
