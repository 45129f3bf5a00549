#include "scenes/GameEnvironment.h"

#include "campaign/environment/EnvironmentScript.h"
#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"

namespace {
// Dust drifting slowly through the air of the whole play area, lit by the level's light.
void AddDrift(GameObject& effects) {
    auto& dust = GameObject::Create("Drifting Dust").AddComponent<ParticleSystem>();
    dust.transform().SetParent(&effects.transform(), false);
    dust.transform().SetLocalPosition({0.0f, 0.5f, 0.0f});
    dust.transform().SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
    dust.simulationSpace = ParticleSystem::SimulationSpace::World;
    dust.radius = 45.0f;
    dust.angle = 20.0f;
    dust.startLifetime = 14.0f;
    dust.startSpeed = 0.25f;
    dust.startSize = 0.06f;
    dust.startColor = Color(1.0f, 0.96f, 0.85f, 0.45f);
    dust.endColor = Color(1.0f, 0.96f, 0.85f, 0.0f);
    dust.rateOverTime = 14.0f;
    dust.maxParticles = 220;
    dust.gravityModifier = -0.002f;
}
}  // namespace

void GameEnvironment::Build() {
    GameObject& effects = GameObject::Create("Environment Effects");
    AddDrift(effects);
    // Switched on, or removed, by the controller as the level starts.
    effects.SetActive(false);
    auto& environment = GameObject::Create("Environment").AddComponent<Environment::EnvironmentScript>();
    environment.EnvironmentEffects = &effects;
}
