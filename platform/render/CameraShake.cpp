/*
 * Keeps a packed array of running shakes, oldest first, and adds their summed noise to the local
 * pose once per frame. LateUpdate removes the previous offset, advances each shake, closes the
 * gaps left by finished ones and applies the new sum. The hook registered in Awake removes that
 * offset again in the next input phase. The applied flag links PutOffset and TakeOffset: an offset
 * must be off before the rest pose is read, and the sums it was made from must stay unchanged
 * until then.
 */
#include "platform/render/CameraShake.h"

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/render/EffectRandom.h"
#include "platform/time/Time.h"

namespace {
// Exact comparisons: the pose counts as untouched only when not one bit of it changed.
bool Same(const Vector3& a, const Vector3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
bool Same(const Quaternion& a, const Quaternion& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
}  // namespace

float CameraShake::NextRandom() {
    return NextEffectRandom(randomState, randomSeed);
}

ShakeHandle CameraShake::ShakeOnce(float magnitude, float roughness, float fadeInTime, float fadeOutTime) {
    return ShakeOnce(magnitude, roughness, fadeInTime, fadeOutTime, defaultPositionInfluence,
                     defaultRotationInfluence);
}

ShakeHandle CameraShake::ShakeOnce(float magnitude, float roughness, float fadeInTime, float fadeOutTime,
                                   const Vector3& positionInfluence, const Vector3& rotationInfluence) {
    // The empty handle has id 0, which no shake gets at first because nextId starts at 1.
    if (!isActiveAndEnabled()) return {};
    if (count == kMaxShakes) {
        // The oldest is first: drop it and keep the order.
        for (int i = 1; i < count; ++i)
            shakes[static_cast<std::size_t>(i - 1)] = shakes[static_cast<std::size_t>(i)];
        --count;
    }
    Shake& s = shakes[static_cast<std::size_t>(count++)];
    s.id = nextId++;
    s.magnitude = magnitude;
    s.roughness = roughness;
    s.fadeInTime = fadeInTime;
    s.fadeOutTime = fadeOutTime;
    s.fade = 0.0f;
    s.fadingIn = true;
    s.tick = 0.0f;
    // Each axis reads its own line through the noise, far from the others.
    s.seed = Vector3(NextRandom(), NextRandom(), NextRandom()) * 1000.0f;
    s.positionInfluence = positionInfluence;
    s.rotationInfluence = rotationInfluence;
    return {s.id};
}

CameraShake::Shake* CameraShake::Find(ShakeHandle shake) {
    // Only the first count slots are live; those beyond may still hold ended shakes with their old
    // ids.
    for (int i = 0; i < count; ++i)
        if (shakes[static_cast<std::size_t>(i)].id == shake.id) return &shakes[static_cast<std::size_t>(i)];
    return nullptr;
}

void CameraShake::StartFadeOut(ShakeHandle shake, float fadeOutTime) {
    if (Shake* s = Find(shake)) {
        s->fadingIn = false;
        s->fadeOutTime = fadeOutTime;
    }
}

bool CameraShake::IsShaking(ShakeHandle shake) const {
    return shake && const_cast<CameraShake*>(this)->Find(shake) != nullptr;
}

bool CameraShake::Advance(Shake& s, float dt) {
    if (s.fadingIn) {
        // With a fadeInTime of 0.2 s, a 0.05 s frame adds 0.25 to the fade; a time of zero or less
        // jumps straight to full strength.
        s.fade = s.fadeInTime > 0.0f ? s.fade + dt / s.fadeInTime : 1.0f;
        if (s.fade >= 1.0f) {
            s.fade = 1.0f;
            // The fade-out starts with the next call, so this frame is still drawn at full
            // strength.
            s.fadingIn = false;
        }
    } else {
        s.fade = s.fadeOutTime > 0.0f ? s.fade - dt / s.fadeOutTime : 0.0f;
        if (s.fade <= 0.0f) return false;
    }
    s.tick += dt * s.roughness;
    // Subtracting 0.5 centres the noise on zero, so the pose swings both ways instead of drifting
    // to one side.
    const Vector3 noise(Mathf::PerlinNoise(s.tick, s.seed.x) - 0.5f,
                        Mathf::PerlinNoise(s.tick, s.seed.y) - 0.5f,
                        Mathf::PerlinNoise(s.tick, s.seed.z) - 0.5f);
    // Noise 0.3 at magnitude 2 and fade 0.5 gives 0.3, which a position influence of 0.15 turns
    // into 0.045 metres.
    const Vector3 amount = noise * (s.magnitude * s.fade);
    positionShake += Vector3::Scale(amount, s.positionInfluence);
    rotationShake += Vector3::Scale(amount, s.rotationInfluence);
    return true;
}

void CameraShake::LateUpdate() {
    // This must run before the sums are reset, since it may need them to subtract the old offset.
    TakeOffset();
    positionShake = rotationShake = Vector3::zero;
    const float dt = Time::deltaTime;
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        Shake& s = shakes[static_cast<std::size_t>(i)];
        // Survivors move down in place. kept never passes i, so no unread shake is overwritten,
        // and the age order ShakeOnce relies on for dropping the oldest is preserved.
        if (Advance(s, dt)) shakes[static_cast<std::size_t>(kept++)] = s;
    }
    count = kept;
    if (count > 0) PutOffset();
}

void CameraShake::PutOffset() {
    Transform& t = transform();
    restPosition = t.localPosition();
    restRotation = t.localRotation();
    shakenPosition = restPosition + positionShake;
    // Multiplying on the right turns the camera about its own axes; TakeOffset therefore puts the
    // inverse on the right as well.
    shakenRotation = restRotation * Quaternion::Euler(rotationShake);
    t.SetLocalPosition(shakenPosition);
    t.SetLocalRotation(shakenRotation);
    applied = true;
}

void CameraShake::TakeOffset() {
    if (!applied) return;
    // Clearing the flag makes a second call harmless, such as LateUpdate's after the input hook
    // has already run.
    applied = false;
    Transform& t = transform();
    // Restoring the saved value avoids the rounding error that adding and subtracting each frame
    // would build up. Position and rotation are checked separately, so moving one still restores
    // the other exactly.
    t.SetLocalPosition(Same(t.localPosition(), shakenPosition) ? restPosition
                                                               : t.localPosition() - positionShake);
    t.SetLocalRotation(Same(t.localRotation(), shakenRotation)
                           ? restRotation
                           : t.localRotation() * Quaternion::Inverse(Quaternion::Euler(rotationShake)));
}

void CameraShake::Awake() {
    // Taken off first thing each frame, before any game code runs.
    engine = &Engine::Current();
    // The callback captures this, so OnDestroy has to remove it before the object goes away.
    hookId = engine->AddPhaseHook(FramePhase::Input, [this] { TakeOffset(); });
}

void CameraShake::OnDisable() {
    TakeOffset();
    count = 0;
    positionShake = rotationShake = Vector3::zero;
}

void CameraShake::OnDestroy() {
    // The hook is removed only while the engine that issued its id is still current; HasCurrent is
    // tested first so that Current is not asked for without one.
    if (engine && Engine::HasCurrent() && &Engine::Current() == engine) engine->RemovePhaseHook(hookId);
    engine = nullptr;
}
