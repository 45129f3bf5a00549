#pragma once
#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"
#include "platform/render/RenderTypes.h"

/// A directional light (the sun): it shines along its transform's forward axis on everything. When
/// several are enabled, the brightest (then the first enabled) lights the scene.
class Light : public Behaviour {
public:
    /// Colour of the light.
    Color color = Color::white;
    /// Brightness multiplier.
    float intensity = 1.0f;

    /// The light the scene is drawn with, or nullptr.
    static Light* Active();

    void OnEnable() override;
    void OnDisable() override;
};

/// Scene-wide lighting: the ambient light and the fog.
struct RenderSettings {
    /// Light reaching every surface, also those facing away from the sun.
    static Color ambientLight;
    /// Fog on or off, and its look.
    static bool fog;
    static FogMode fogMode;
    static Color fogColor;
    /// Thickness of exponential fog.
    static float fogDensity;
    /// Where linear fog begins and where it is complete, in world units from the camera.
    static float fogStartDistance;
    static float fogEndDistance;

    /// Back to no fog and a dim grey ambient light (the engine calls this between tests).
    static void Reset();
};
