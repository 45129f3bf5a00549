#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace CoverStrike {

class CS_Enemy;

/// One wave of the cover mode, on its wave object: makes the wave's enemies one by one at its spawn points,
/// sends each to a destination, keeps at most a few alive, counts the wave when its living enemies are all
/// dead, and moves the player on 1 s after the whole wave is spent and another follows.
class CS_Spawner : public Behaviour {
public:
    std::vector<Ref<Transform>> _spawnTransforms;
    std::vector<Ref<Transform>> _destTransforms;
    /// Enemy template names: ordinary ones, and the bosses of levels 5 and 10 (may be empty).
    std::vector<std::string> npcPrefabs;
    std::vector<std::string> bossPrefabs;
    float spawnDelay = 10.0f;
    int maxActiveNpcs = 3;
    int npcsToSpawn = 5;
    int spawnedNpcAmt = 0;
    bool pauseSpawning = false;
    int _destTransformIndex = 0;
    /// Game time of the last spawn.
    float spawnTime = 0.0f;
    int _spawnTransformIndex = 0;
    /// The destination freed by the last enemy that died.
    int _lastSpawnTransformIndex = 0;
    Ref<GameObject> npcInstance;
    /// The wave's living enemies.
    std::vector<Ref<CS_Enemy>> npcs_CS;

    /// Makes one enemy now.
    void Spawn();
    /// An enemy of this wave died.
    void UnregisterSpawnedNPC(GameObject& npcAI);

    void Start() override;
    void Update() override;

private:
    Routine Begin();
    Routine StartNextWave();
    const std::vector<std::string>& TemplatesForNext() const;
};

}  // namespace CoverStrike
