/*
 * Plays one random rattle at the fence's position when a rustling collider enters its trigger,
 * then ignores further entries until the interval has passed.
 */
#include "player/weapons/destructibles/FenceRustle.h"

#include "platform/core/GameObject.h"
#include "platform/math/Random.h"
#include "platform/physics/Collider.h"
#include "platform/time/Time.h"
#include "player/weapons/PlayAudioAtPos.h"
#include "player/weapons/destructibles/RustleLayers.h"

namespace {
constexpr float kRustleInterval = 1.0f;
}  // namespace

void FenceRustle::OnTriggerEnter(Collider& other) {
    if (!RustleLayers::Rustles(other) || fenceRustles.empty()) return;
    if (Time::time - lastRustleTime <= kRustleInterval) return;
    // Stamped only when a clip is about to play, so entries turned away above do not prolong the
    // wait.
    lastRustleTime = Time::time;
    const auto pick = static_cast<std::size_t>(Random::Range(0, static_cast<int>(fenceRustles.size())));
    PlayAudioAtPos::PlayClipAt(fenceRustles[pick], transform().position(), rustleVol);
}
