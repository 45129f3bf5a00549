#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/render/Light.h"

class AudioSource;
class Collider;
class FPSRigidBodyWalker;
class Light;

/// A water volume (a trigger box): the player in it wades, swims, dives and holds its breath; with the
/// camera under the surface the scene takes its underwater fog, ambient light and sound.
class WaterZone : public Behaviour {
public:
    /// Underwater look.
    bool underwaterFogEnabled = true;
    FogMode underwaterFogMode = FogMode::Exponential;
    Color underwaterFogColor = Color(0.15f, 0.32f, 0.38f, 1.0f);
    float underwaterFogDensity = 0.12f;
    float underwaterLinearFogStart = 0.0f;
    float underwaterLinearFogEnd = 15.0f;
    bool underwaterLightEnabled = true;
    Color underwaterLightColor = Color(0.25f, 0.45f, 0.5f, 1.0f);
    bool changeSunlightColor = false;
    Ref<Light> SunlightObj;
    Color underwaterSunightColor = Color(0.4f, 0.6f, 0.7f, 1.0f);
    AudioClipRef underwaterSound;
    float rippleEmitDelay = 0.5f;
    /// The underwater effects are on.
    bool effectsState = false;

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    /// The top of the volume.
    float WaterTop() const;

private:
    Ref<FPSRigidBodyWalker> motor;
    Ref<Collider> volume;
    Ref<AudioSource> underwaterSource;
    bool savedFog = false;
    FogMode savedFogMode = FogMode::Exponential;
    Color savedFogColor;
    float savedFogDensity = 0.0f;
    float savedFogStart = 0.0f;
    float savedFogEnd = 0.0f;
    Color savedAmbient;
    Color origSunightColor;

    void Track(Collider& other);
    void StartEffects();
    void StopEffects();
};
