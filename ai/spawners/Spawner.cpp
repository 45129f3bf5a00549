#include "ai/spawners/Spawner.h"

#include <algorithm>

#include "ai/HealthScript.h"
#include "ai/core/BaseScript.h"
#include "foundation/AutoQualityChooser.h"
#include "menu/LevelSelectionNew.h"
#include "platform/core/Log.h"
#include "platform/math/Random.h"
#include "platform/scene/Templates.h"
#include "platform/time/Routine.h"
#include "platform/time/Time.h"

namespace CombatAI {

namespace {
// Alive at once in Assault, by device tier 0, 1, 2: a weak phone carries one soldier at a time.
constexpr int kAssaultAliveByTier[] = {1, 2, 3};
// Puts the first spawn due at once when the start delay ends.
constexpr float kLongAgo = -1024.0f;
}  // namespace

void Spawner::Start() {
    StartCoroutine("Begin", Begin());
}

Routine Spawner::Begin() {
    if (LevelSelectionNew::modeSelection == LevelSelectionNew::ASSAULT) {
        const int tier = std::clamp(AutoQualityChooser::finalResult, 0, 2);
        maxActiveNpcs = kAssaultAliveByTier[tier];
    }
    pauseSpawning = true;
    co_await WaitForSeconds(startSpawnDelay);
    pauseSpawning = false;
    spawnTime = kLongAgo;
}

void Spawner::Update() {
    // A soldier removed without dying leaves an empty entry: it no longer holds a place.
    std::erase_if(npcs, [](const Ref<HealthScript>& h) { return !h; });
    if (pauseSpawning) return;
    if (static_cast<int>(npcs.size()) >= maxActiveNpcs || spawnedNpcAmt >= npcsToSpawn) return;
    if (Time::time > spawnTime + spawnDelay) Spawn();
}

void Spawner::Spawn() {
    if (npcPrefabs.empty() || _spawnTransforms.empty()) return;
    _spawnTransformIndex %= static_cast<int>(_spawnTransforms.size());
    const Transform* place = _spawnTransforms[_spawnTransformIndex].get();
    if (!place) return;
    const std::string& name = npcPrefabs[Random::Range(0, static_cast<int>(npcPrefabs.size()))];
    GameObject* npc = Instantiate(name, place->position(), place->rotation());
    if (!npc) return;
    npcInstance = npc;
    if (!_destTransforms.empty()) {
        _destTransformIndex %= static_cast<int>(_destTransforms.size());
        if (auto* agent = npc->GetComponent<BaseScript>())
            agent->keyTransform = _destTransforms[_destTransformIndex];
        _destTransformIndex = (_destTransformIndex + 1) % static_cast<int>(_destTransforms.size());
    }
    if (auto* health = npc->GetComponent<HealthScript>()) {
        // The soldier's death frees its place; one removed without dying is dropped in `Update`.
        health->spawner = [owner = Ref<Spawner>(this)](HealthScript& dead) {
            if (Spawner* spawner = owner.get()) spawner->UnregisterSpawnedNPC(&dead);
        };
        npcs.emplace_back(health);
    } else {
        Debug::LogWarning("Spawner " + gameObject().name + ": template " + name + " has no health");
    }
    spawnTime = Time::time;
    ++spawnedNpcAmt;
    _spawnTransformIndex = (_spawnTransformIndex + 1) % static_cast<int>(_spawnTransforms.size());
}

void Spawner::UnregisterSpawnedNPC(HealthScript* npcAI) {
    const auto it = std::find_if(npcs.begin(), npcs.end(),
                                 [npcAI](const Ref<HealthScript>& h) { return h.get() == npcAI; });
    if (it != npcs.end()) npcs.erase(it);
}

}  // namespace CombatAI
