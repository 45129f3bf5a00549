/*
 * Dims directional lights and camera backgrounds once, on the first LateUpdate, then does nothing
 * more.
 */
#include "campaign/intros/NightLighting.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"

namespace {
const Color kMoonTint(0.62f, 0.7f, 1.0f, 1.0f);
}

// After the first frame's Start calls, so the layout's sun and sky are in place.
void NightLighting::LateUpdate() {
    if (applied) return;
    // The changes multiply what is already there, so a second pass would darken again: a share of
    // 0.45 would become 0.2025.
    applied = true;
    std::vector<Light*> lights = FindObjectsOfType<Light>();
    for (Light* light : lights) {
        if (light->type != LightType::Directional) continue;
        light->intensity *= moonShare;
        light->color = light->color * kMoonTint;
    }
    for (Camera* camera : FindObjectsOfType<Camera>(true)) {
        const Color sky = camera->backgroundColor;
        camera->backgroundColor = Color(sky.r * moonShare, sky.g * moonShare, sky.b * moonShare, sky.a);
    }
}
