/*
 * Gives the plant its own positional audio source at start, then plays a random clip from the
 * scene's Footsteps component on each qualifying entry. The volume is copied once at start, while
 * the clip list is read afresh at each entry.
 */
#include "player/weapons/destructibles/FoliageRustle.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/math/Random.h"
#include "player/effects/Footsteps.h"
#include "player/weapons/destructibles/RustleLayers.h"

namespace {
constexpr float kMaxDistance = 10.0f;
}  // namespace

void FoliageRustle::Start() {
    if (!FootstepsComponent) FootstepsComponent = FindObjectOfType<Footsteps>();
    Footsteps* steps = FootstepsComponent.get();
    // Without a Footsteps component no source is added, and the trigger handler returns early on
    // the same missing reference.
    if (!steps) return;
    AudioSource& source = gameObject().AddComponent<AudioSource>();
    source.spatialBlend = 1.0f;
    source.SetVolume(steps->foliageRustleVol);
    source.SetPitch(1.0f);
    source.dopplerLevel = 0.0f;
    source.maxDistance = kMaxDistance;
    source.rolloffMode = AudioRolloffMode::Linear;
    rustleFx = &source;
}

void FoliageRustle::OnTriggerEnter(Collider& other) {
    Footsteps* steps = FootstepsComponent.get();
    AudioSource* source = rustleFx.get();
    if (!RustleLayers::Rustles(other) || !steps || !source || steps->foliageRustles.empty()) return;
    const auto count = static_cast<int>(steps->foliageRustles.size());
    source->PlayOneShot(steps->foliageRustles[static_cast<std::size_t>(Random::Range(0, count))]);
}
