/*
 * Tracks the player's motor through the water trigger and switches the scene's underwater look by
 * camera position. Trigger contacts set the motor's swim and breath state from the water level,
 * while Update decides separately whether the camera is under and starts or stops the effects.
 * effectsState guards each switch, so the effects change on transitions rather than every frame.
 * Start must run before the first dive, because it stores the settings that StopEffects puts back.
 */
#include "player/world/WaterZone.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/time/Time.h"
#include "player/world/PlayerContact.h"

namespace {
constexpr float kSwimDepth = 0.95f;
constexpr float kBelowDepth = 0.9f;
constexpr float kCameraProbe = 0.2f;
constexpr float kUnderwaterVolume = 0.8f;
}  // namespace

void WaterZone::Start() {
    volume = GetComponent<Collider>();
    auto& source = gameObject().AddComponent<AudioSource>();
    source.playOnAwake = false;
    source.SetLoop(true);
    source.SetVolume(kUnderwaterVolume);
    if (underwaterSound) source.SetClip(underwaterSound);
    underwaterSource = &source;
    // Surfacing returns to these values, taken once here, not to whatever was in force at the
    // moment of the dive.
    savedFog = RenderSettings::fog;
    savedFogMode = RenderSettings::fogMode;
    savedFogColor = RenderSettings::fogColor;
    savedFogDensity = RenderSettings::fogDensity;
    savedFogStart = RenderSettings::fogStartDistance;
    savedFogEnd = RenderSettings::fogEndDistance;
    savedAmbient = RenderSettings::ambientLight;
    if (SunlightObj) origSunightColor = SunlightObj->color;
    if (Light* caustics = causticsLight.get()) {
        // NextFrame rewrites the light's intensity on each step, so the original is kept as the
        // base to scale from.
        causticsIntensity = caustics->intensity;
        caustics->SetEnabled(false);
    }
    for (ParticleSystem* effect :
         {rippleEffect.get(), splashTrail.get(), bubblesEffect.get(), waterSplash.get()})
        if (effect) effect->Stop(true);
}

void WaterZone::OnEnable() {
    // An fps of zero or less leaves the caustics still and avoids the division; 30 gives a step
    // about every 0.033 s.
    if (fps > 0.0f) InvokeRepeating("NextFrame", 0.0f, 1.0f / fps);
}

float WaterZone::WaterTop() const {
    // Without a collider the object's own height stands in for the surface.
    return volume ? volume->bounds().max().y : transform().position().y;
}

void WaterZone::Update() {
    if (!motor || !volume) return;
    // A motor whose object was deactivated is released here, without relying on a trigger exit to
    // end its swimming and the underwater look.
    if (!motor->gameObject().activeInHierarchy()) {
        motor->LeaveWater();
        motor = nullptr;
        if (effectsState) StopEffects();
        return;
    }
    Camera* camera = Camera::main();
    // The probe sits 0.2 above the camera, so with the surface at 5.0 the look switches on once
    // the camera is down to about 4.8.
    const bool under =
        camera && volume->bounds().Contains(camera->transform().position() + Vector3::up * kCameraProbe);
    if (under && !effectsState) StartEffects();
    if (!under && effectsState) StopEffects();
}

void WaterZone::OnDisable() {
    // Pairs with OnEnable, so enabling the zone again does not stack a second repeat.
    CancelInvoke("NextFrame");
    if (effectsState) StopEffects();
}

void WaterZone::OnTriggerEnter(Collider& other) {
    if (MotorOf(other)) {
        Track(other);
        return;
    }
    if (SplashesOnEntry(other.gameObject())) {
        // The splash takes the object's horizontal centre but the water's height, wherever the
        // object was first touched.
        const Vector3 at = other.bounds().center;
        SplashAt({at.x, WaterTop(), at.z});
    }
}

void WaterZone::OnTriggerStay(Collider& other) {
    Track(other);
}

void WaterZone::OnTriggerExit(Collider& other) {
    FPSRigidBodyWalker* walker = MotorOf(other);
    if (!walker) return;
    // The motor clears its own water state; dropping the reference then stops Update from checking
    // the camera for it.
    walker->LeaveWater();
    motor = nullptr;
    if (effectsState) StopEffects();
}

void WaterZone::Track(Collider& other) {
    FPSRigidBodyWalker* walker = MotorOf(other);
    if (!walker) return;
    motor = walker;
    const float now = Time::time;
    const float top = WaterTop();
    const float bodyTop = other.bounds().max().y;
    walker->inWater = true;
    // Depth is measured down from the top of the collider: with that top at 1.8, swimming starts
    // when the surface reaches 0.85 and belowWater follows at 0.9.
    const bool swim = top >= bodyTop - kSwimDepth;
    if (swim && !walker->swimming) walker->swimStartTime = now;
    walker->swimming = swim;
    walker->belowWater = swim && top >= bodyTop - kBelowDepth;
    const bool breath = walker->eyePosition.y <= top;
    // Stamped on the change alone, since restamping on every contact step would keep the dive's
    // elapsed time at zero.
    if (breath && !walker->holdingBreath) walker->diveStartTime = now;
    walker->holdingBreath = breath;
    MarkSurface(*walker, top);
}

void WaterZone::StartEffects() {
    effectsState = true;
    if (underwaterSource && underwaterSource->clip()) underwaterSource->Play();
    if (underwaterFogEnabled) {
        RenderSettings::fog = true;
        RenderSettings::fogMode = underwaterFogMode;
        RenderSettings::fogColor = underwaterFogColor;
        RenderSettings::fogDensity = underwaterFogDensity;
        RenderSettings::fogStartDistance = underwaterLinearFogStart;
        RenderSettings::fogEndDistance = underwaterLinearFogEnd;
    }
    if (underwaterLightEnabled) RenderSettings::ambientLight = underwaterLightColor;
    if (changeSunlightColor && SunlightObj) SunlightObj->color = underwaterSunightColor;
    if (Light* caustics = causticsLight.get()) caustics->SetEnabled(true);
    if (ParticleSystem* bubbles = bubblesEffect.get()) bubbles->Play();
}

void WaterZone::StopEffects() {
    // Undoes StartEffects from the stored values. The fog and ambient light are restored even when
    // their underwater options are off, which then rewrites the values from Start.
    effectsState = false;
    if (underwaterSource) underwaterSource->Stop();
    RenderSettings::fog = savedFog;
    RenderSettings::fogMode = savedFogMode;
    RenderSettings::fogColor = savedFogColor;
    RenderSettings::fogDensity = savedFogDensity;
    RenderSettings::fogStartDistance = savedFogStart;
    RenderSettings::fogEndDistance = savedFogEnd;
    RenderSettings::ambientLight = savedAmbient;
    if (changeSunlightColor && SunlightObj) SunlightObj->color = origSunightColor;
    if (Light* caustics = causticsLight.get()) caustics->SetEnabled(false);
    if (ParticleSystem* bubbles = bubblesEffect.get()) bubbles->Stop(true);
}
