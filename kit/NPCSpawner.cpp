/*
 * Creates characters over time, limited by how many are alive, by the total and by a delay. Update
 * checks these limits, Spawn makes and records one character, and UnregisterSpawnedNPC frees its
 * place at death and reports the kill to the wave.
 */
#include "kit/NPCSpawner.h"

#include <algorithm>

#include "kit/AI.h"
#include "kit/WaveManager.h"
#include "platform/core/Transform.h"
#include "platform/scene/Templates.h"
#include "platform/time/Time.h"

void NPCSpawner::Update() {
    if (pauseSpawning) return;
    // A character removed without dying no longer holds a place.
    std::erase_if(Npcs, [](const Ref<AI>& npc) { return !npc; });
    if (static_cast<int>(Npcs.size()) >= maxActiveNpcs) return;
    if (!unlimitedSpawning && spawnedNpcAmt >= NpcsToSpawn) return;
    if (Time::time < spawnTime + spawnDelay) return;
    Spawn();
}

void NPCSpawner::Spawn() {
    // Set before anything can fail, so a failed attempt also waits out the delay.
    spawnTime = Time::time;
    if (NPCPrefab.empty()) return;
    // Its characters join the spawner's own group, so hiding the group takes them along.
    GameObject* npc = Instantiate(NPCPrefab, transform().position(), transform().rotation(),
                                  transform().parent(), [this](GameObject& root) {
                                      if (AI* brain = root.GetComponent<AI>()) {
                                          brain->waypointGroup = waypointGroup;
                                          brain->firstWaypoint = firstWaypoint;
                                          brain->huntPlayer = huntPlayer;
                                          brain->spawned = true;
                                          brain->NPCSpawnerComponent = this;
                                      }
                                  });
    if (!npc) return;
    NPCInstance = npc;
    // Counts towards the total even without an AI, though only characters with one occupy an
    // active place.
    ++spawnedNpcAmt;
    AI* brain = npc->GetComponent<AI>();
    if (!brain) return;
    Npcs.emplace_back(brain);
    brain->BeginSpawn();
}

void NPCSpawner::UnregisterSpawnedNPC(AI* NpcAI) {
    const auto it =
        std::find_if(Npcs.begin(), Npcs.end(), [NpcAI](const Ref<AI>& npc) { return npc.get() == NpcAI; });
    // A character not in the list counts no kill, so a repeated call cannot count it twice.
    if (it == Npcs.end()) return;
    Npcs.erase(it);
    if (WaveManager* wave = waveManager.get()) wave->CountKill();
}
