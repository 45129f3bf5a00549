#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/render/ParticleSystem.h"

/// Shifts the whole world back to the origin when the player has walked `threshold` metres from it,
/// so far-off positions keep their precision. The fade overlay (layer 14) stays where it is.
class WorldRecenter : public Behaviour {
public:
    float threshold = 700.0f;
    bool refreshTerrain = true;
    /// Game time of the last shift (the camera treats it as a snap).
    float worldRecenterTime = -10.0f;
    int numParticlesAlive = 0;

    void LateUpdate() override;
    /// Moves every root object (but the overlay's layer) and every live particle by `offset`.
    void Shift(const Vector3& offset);

private:
    std::vector<ParticleSystem::Particle> emitterParticles;
};
