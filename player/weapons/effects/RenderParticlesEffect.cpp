/*
 * Creates a render texture of the set size and makes it the camera's target; an assigned camera
 * wins over the object's own.
 */
#include "player/weapons/effects/RenderParticlesEffect.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture.h"

void RenderParticlesEffect::Awake() {
    if (!particlesCamera) particlesCamera = GetComponent<Camera>();
    Camera* camera = particlesCamera.get();
    if (!camera) return;
    renderTexture = std::make_shared<RenderTexture>(imageWidth, imageHeight);
    camera->targetTexture = renderTexture;
}
