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
class ParticleSystem;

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
    /// Surface effects: rings round a swimmer, a trail while he moves, bubbles while the camera is under,
    /// and the splash (with `splashSound`) of something falling in. Any may be left unset.
    Ref<ParticleSystem> rippleEffect;
    Ref<ParticleSystem> splashTrail;
    Ref<ParticleSystem> bubblesEffect;
    Ref<ParticleSystem> waterSplash;
    AudioClipRef splashSound;
    /// The light thrown on the bottom while the camera is under, flickering through `frames` steps at `fps`.
    Ref<Light> causticsLight;
    int frames = 8;
    float fps = 30.0f;
    int causticsFrame = 0;
    /// The underwater effects are on.
    bool effectsState = false;

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    /// The top of the volume.
    float WaterTop() const;
    /// One step of the caustics animation (repeated at `fps`).
    void NextFrame();
    const MessageTable& Messages() const override;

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
    float causticsIntensity = 1.0f;
    float rippleTime = -10.0f;
    float trailTime = -10.0f;

    void Track(Collider& other);
    void StartEffects();
    void StopEffects();
    void MarkSurface(const FPSRigidBodyWalker& walker, float top);
    void SplashAt(const Vector3& where);
    static bool SplashesOnEntry(const GameObject& object);
};
