#pragma once
#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"
#include "platform/render/RenderTypes.h"

/// The kinds of light.
enum class LightType {
    /// The sun: shines along the transform's forward axis on everything, from no particular place.
    Directional,
    /// A bulb (muzzle flashes, explosions): shines every way from its position, fading out at `range`.
    Point,
    /// A torch (the weapon light): a cone of `spotAngle` along the forward axis, fading out at `range`.
    Spot,
};

/// A light. One directional light lights the whole scene: when several are enabled, the brightest (then
/// the first enabled) one. Point and spot lights light the objects near them: each object is shaded by
/// the few nearest whose range reaches it (see LocalLights.h).
class Light : public Behaviour {
public:
    LightType type = LightType::Directional;
    /// Colour of the light.
    Color color = Color::white;
    /// Brightness multiplier.
    float intensity = 1.0f;
    /// Point and spot lights: the distance at which their light has faded to nothing.
    float range = 10.0f;
    /// Spot lights: the full angle of the cone in degrees.
    float spotAngle = 30.0f;

    /// The directional light the scene is drawn with, or nullptr.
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
