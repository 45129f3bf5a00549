// The water's surface effects: ripples and a trail round the swimmer, splashes, the caustics flicker.
#include <array>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/time/Time.h"
#include "player/motor/FPSRigidBodyWalker.h"
#include "player/weapons/PlayAudioAtPos.h"
#include "player/world/WaterZone.h"

namespace {
// Marks sit just above the surface so they do not flicker into it.
constexpr float kSurfaceLift = 0.0005f;
constexpr float kTrailInterval = 0.075f;
constexpr int kSplashParticles = 12;
constexpr float kSplashVolume = 1.0f;
constexpr float kCausticsDepth = 0.3f;
constexpr float kPi = 3.14159265f;

// An unset effect is skipped here, so callers need no check of their own. The system is moved
// first so that the burst comes out at the requested spot.
void EmitAt(ParticleSystem* effect, const Vector3& where, int count) {
    if (!effect) return;
    effect->transform().SetPosition(where);
    effect->Emit(count);
}
}  // namespace

const MessageTable& WaterZone::Messages() const {
    // The name must match the string that OnEnable repeats and OnDisable cancels.
    static const MessageTable table(Behaviour::Messages(),
                                    {MessageEntry::Of("NextFrame", &WaterZone::NextFrame)});
    return table;
}

void WaterZone::NextFrame() {
    // The step wraps from frames - 1 to 0, and the test keeps a zero count out of the modulo.
    causticsFrame = frames > 0 ? (causticsFrame + 1) % frames : 0;
    Light* caustics = causticsLight.get();
    if (!caustics || frames <= 0) return;
    const float phase = 2.0f * kPi * static_cast<float>(causticsFrame) / static_cast<float>(frames);
    // The light swings between 70% and 100% of its base. With 8 frames, step 0 gives 0.85, step 2
    // gives 0.7 and step 6 gives 1.0.
    caustics->intensity = causticsIntensity * (1.0f - kCausticsDepth * 0.5f * (1.0f + std::sin(phase)));
}

void WaterZone::MarkSurface(const FPSRigidBodyWalker& walker, float top) {
    const float now = Time::time;
    const Vector3 at = walker.transform().position();
    const Vector3 surface(at.x, top + kSurfaceLift, at.z);
    // Ripples come at their interval even from a motionless player, while the trail below also
    // needs movement. Each keeps its own timer, so neither delays the other.
    if (now - rippleTime >= rippleEmitDelay) {
        rippleTime = now;
        EmitAt(rippleEffect.get(), surface, 1);
    }
    if (walker.moving && now - trailTime >= kTrailInterval) {
        trailTime = now;
        EmitAt(splashTrail.get(), surface, 1);
    }
}

void WaterZone::SplashAt(const Vector3& where) {
    EmitAt(waterSplash.get(), where, kSplashParticles);
    // The sound does not depend on the particles, so a zone without a splash effect is still
    // heard.
    if (splashSound) PlayAudioAtPos::PlayClipAt(splashSound, where, kSplashVolume);
}

bool WaterZone::SplashesOnEntry(const GameObject& object) {
    static constexpr std::array<const char*, 5> kTags = {"Usable", "Metal", "Wood", "Glass", "Flesh"};
    for (const char* tag : kTags)
        if (object.CompareTag(tag)) return true;
    // A chest is recognised by its exact object name, not by a tag.
    return object.name == "Chest";
}
