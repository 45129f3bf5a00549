/*
 * Holds the scene-wide light and fog settings and picks the directional light to draw with. Lights
 * join a shared registry while enabled, and the pick scans that list afresh on each call, so a
 * changed intensity counts at once. The settings hook their own reset into the engine at start-up.
 */
#include "platform/render/Light.h"

#include "platform/core/StaticReset.h"
#include "platform/render/RenderRegistry.h"

Color RenderSettings::ambientLight{0.25f, 0.25f, 0.28f, 1.0f};
bool RenderSettings::fog = false;
FogMode RenderSettings::fogMode = FogMode::ExponentialSquared;
Color RenderSettings::fogColor{0.5f, 0.5f, 0.5f, 1.0f};
float RenderSettings::fogDensity = 0.01f;
float RenderSettings::fogStartDistance = 0.0f;
float RenderSettings::fogEndDistance = 300.0f;

namespace {
// Initialising this constant is what runs the registration, before any call into this code is
// needed.
const bool registered = [] {
    StaticReset::Register("RenderSettings", [] { RenderSettings::Reset(); });
    return true;
}();
}  // namespace

// Repeats the initial values above; a default must be changed in both places.
void RenderSettings::Reset() {
    ambientLight = Color(0.25f, 0.25f, 0.28f, 1.0f);
    fog = false;
    fogMode = FogMode::ExponentialSquared;
    fogColor = Color(0.5f, 0.5f, 0.5f, 1.0f);
    fogDensity = 0.01f;
    fogStartDistance = 0.0f;
    fogEndDistance = 300.0f;
}

Light* Light::Active() {
    Light* best = nullptr;
    // The strict comparison keeps the earlier light on a tie: intensities 1, 2, 2 pick the second.
    for (Light* light : RenderRegistry::Lights())
        if (light->type == LightType::Directional && (!best || light->intensity > best->intensity))
            best = light;
    return best;
}

void Light::OnEnable() {
    RenderRegistry::Add(RenderRegistry::Lights(), this);
}

void Light::OnDisable() {
    RenderRegistry::Remove(RenderRegistry::Lights(), this);
}
