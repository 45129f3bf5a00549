#include "player/motor/WorldRecenter.h"

#include "platform/core/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"

namespace {
constexpr int kFadeLayer = 14;
}

void WorldRecenter::LateUpdate() {
    const Vector3 p = transform().position();
    if (p.x * p.x + p.z * p.z <= threshold * threshold) return;
    worldRecenterTime = Time::time;
    Shift(-p);
}

void WorldRecenter::Shift(const Vector3& offset) {
    // Rare (once per 700 m walked), so the lists are gathered when needed.
    for (Transform* t : FindObjectsOfType<Transform>(true)) {
        // Screen overlays (canvases, such as the fade's) have no place in the world.
        if (t->parent() || t->gameObject().layer == kFadeLayer || t->gameObject().GetComponent<Canvas>())
            continue;
        t->SetPosition(t->position() + offset);
    }
    for (ParticleSystem* system : FindObjectsOfType<ParticleSystem>()) {
        if (system->simulationSpace != ParticleSystem::SimulationSpace::World) continue;
        emitterParticles.resize(static_cast<std::size_t>(system->particleCount()));
        numParticlesAlive = system->GetParticles(emitterParticles);
        for (int i = 0; i < numParticlesAlive; ++i)
            emitterParticles[static_cast<std::size_t>(i)].position += offset;
        system->SetParticles(emitterParticles, numParticlesAlive);
    }
}
