#pragma once
#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"

class Camera;
class Image;
class RenderTexture;

/// Renders a particle camera into a texture of its own for an interface picture.
class RenderParticlesEffect : public Behaviour {
public:
    Ref<Camera> particlesCamera;
    int imageWidth = 256;
    int imageHeight = 256;
    /// The picture meant to show it (the interface cannot show a render texture yet).
    Ref<Image> targetImage;
    std::shared_ptr<RenderTexture> renderTexture;

    void Awake() override;
};
