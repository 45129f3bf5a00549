#pragma once
#include <string>
#include <vector>

#include "ai/spawners/SniperOrders.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace CombatAI {

class BaseScript;

/// The wave spawner: brings its waves in one after another, each once the last soldier of the one
/// before has died and a pause has passed. In Sniper levels it also gives every soldier its opening
/// posture and its reactions to the player's shots.
class SpawnerScript : public Behaviour {
public:
    /// One wave: a soldier per entry, each drawn from the wave's templates.
    struct Wave {
        std::vector<std::string> agents;
    };

    /// Each soldier throws one grenade as it arrives.
    bool isGernadeScene = false;
    std::vector<Wave> waves;
    std::vector<Ref<Transform>> spawnPoints;
    /// Where Sniper soldiers walk to, and where runners flee.
    Ref<Transform> patrolPoint;
    Ref<Transform> escapePoint;
    int currentWave = 0;
    /// Soldiers of the current wave still alive.
    int enemiesLeft = 0;
    bool spawnerActive = false;
    float timeTilNextWave = 0.0f;
    float timeBeforeFirstWave = 1.0f;
    float timeBetweenWaves = 3.0f;
    /// Soldiers arrive anywhere in a square of this side round their spawn point.
    float spawnPointDiameter = 10.0f;
    /// The Sniper level's orders.
    SniperOrders levelInfo;
    /// The soldier being set up.
    Ref<BaseScript> baseScript;

    const MessageTable& Messages() const override;
    void OnEnable() override;
    void Update() override;

    /// Brings in the current wave.
    void StartWave();
    /// Ends the current wave at once: the next follows after the pause.
    void EndWave();
    /// One soldier of the current wave died.
    void AgentDied();
    /// Whether every wave has come.
    bool Finished() const { return currentWave >= static_cast<int>(waves.size()); }

private:
    void SpawnOne(const Wave& wave);
    void GiveSniperOrders(BaseScript& soldier);
    void AdvanceWave();
};

}  // namespace CombatAI
