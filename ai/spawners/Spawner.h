#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace CombatAI {

class HealthScript;

/// A trickle spawner: keeps a few soldiers alive at a time at its spawn places, sends each to the next
/// destination, and stops after its total. In Assault the number alive follows the device tier.
class Spawner : public Behaviour {
public:
    /// Spawn places, used in turn.
    std::vector<Ref<Transform>> _spawnTransforms;
    /// Destinations handed to the soldiers, in turn (none: they keep their own idea).
    std::vector<Ref<Transform>> _destTransforms;
    /// Names of the soldier templates, one drawn per spawn.
    std::vector<std::string> npcPrefabs;
    /// Seconds before the first spawn.
    float startSpawnDelay = 3.0f;
    /// Seconds between spawns.
    float spawnDelay = 10.0f;
    /// Soldiers alive at once.
    int maxActiveNpcs = 3;
    /// Soldiers in total.
    int npcsToSpawn = 5;
    int spawnedNpcAmt = 0;
    bool pauseSpawning = false;
    int _destTransformIndex = 0;
    int _spawnTransformIndex = 0;
    /// Game time of the last spawn.
    float spawnTime = 0.0f;
    /// The last soldier made.
    Ref<GameObject> npcInstance;
    /// Soldiers alive from this spawner.
    std::vector<Ref<HealthScript>> npcs;

    void Start() override;
    void Update() override;

    /// Makes one soldier now (nothing without templates or places).
    void Spawn();
    /// A soldier of this spawner died: it no longer counts as alive.
    void UnregisterSpawnedNPC(HealthScript* npcAI);

private:
    Routine Begin();
};

}  // namespace CombatAI
