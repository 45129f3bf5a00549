#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class AI;
class WaveManager;
class WaypointGroup;

/// Keeps a few of the kit's characters alive at its place: a new one every `spawnDelay` while fewer than
/// `maxActiveNpcs` live, without end or up to `NpcsToSpawn`. In a wave it reports each death to the wave.
class NPCSpawner : public Behaviour {
public:
    Ref<WaveManager> waveManager;
    /// The character template, by name.
    std::string NPCPrefab;
    float spawnDelay = 30.0f;
    float spawnTime = 0.0f;
    Ref<GameObject> NPCInstance;
    /// Its live characters.
    std::vector<Ref<AI>> Npcs;
    Ref<WaypointGroup> waypointGroup;
    int firstWaypoint = 1;
    bool unlimitedSpawning = true;
    bool huntPlayer = false;
    int maxActiveNpcs = 3;
    int NpcsToSpawn = 5;
    int spawnedNpcAmt = 0;
    bool pauseSpawning = false;

    void Update() override;
    /// A character of this spawner died.
    void UnregisterSpawnedNPC(AI* NpcAI);

private:
    void Spawn();
};
