/*
 * Feeds a wave from a timed check in Update: Begin lifts the start pause, and Spawn then runs
 * whenever fewer than maxActiveNpcs live, the wave is not used up and spawnDelay has passed. Each
 * enemy gets a spawn point, a destination and a link back to the spawner. Its death comes back
 * through UnregisterSpawnedNPC, which frees the destination and the place in npcs_CS, and after
 * the last one asks the player for the next wave.
 */
#include "cover/CS_Spawner.h"

#include <algorithm>

#include "campaign/GameManager.h"
#include "cover/CS_Enemy.h"
#include "cover/Player.h"
#include "foundation/services/AnalyticsManager.h"
#include "platform/math/Random.h"
#include "platform/scene/Templates.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/time/Time.h"

namespace CoverStrike {

namespace {
constexpr float kStartPause = 0.1f;
// Puts the first spawn due on the frame after the start pause.
constexpr float kLongAgo = -1024.0f;
constexpr float kNextWaveDelay = 1.0f;
// The levels with bosses, and which enemy of each wave is one there.
constexpr int kLastEnemyBossLevel = 5;
constexpr int kThirdEnemyBossLevel = 10;
constexpr int kThirdEnemy = 2;
}  // namespace

void CS_Spawner::Start() {
    StartCoroutine("Begin", Begin());
}

Routine CS_Spawner::Begin() {
    pauseSpawning = true;
    co_await WaitForSeconds(kStartPause);
    pauseSpawning = false;
    spawnTime = kLongAgo;
}

void CS_Spawner::Update() {
    // An enemy removed without dying no longer holds a place.
    std::erase_if(npcs_CS, [](const Ref<CS_Enemy>& e) { return !e; });
    // With the defaults of 3 alive and 5 in all, a fourth enemy waits for a death, and after the
    // fifth nothing more is made.
    if (pauseSpawning || static_cast<int>(npcs_CS.size()) >= maxActiveNpcs || spawnedNpcAmt >= npcsToSpawn)
        return;
    if (Time::time > spawnTime + spawnDelay) Spawn();
}

const std::vector<std::string>& CS_Spawner::TemplatesForNext() const {
    const GameManager* manager = GameManager::Instance.get();
    const int level = manager ? manager->sniperLevelIndex : 0;
    if (bossPrefabs.empty()) return npcPrefabs;
    // spawnedNpcAmt counts those already made, so with npcsToSpawn at 5 the value 4 means the
    // fifth and last enemy is next.
    if (level == kLastEnemyBossLevel && spawnedNpcAmt == npcsToSpawn - 1) return bossPrefabs;
    if (level == kThirdEnemyBossLevel && spawnedNpcAmt == kThirdEnemy) return bossPrefabs;
    return npcPrefabs;
}

void CS_Spawner::Spawn() {
    // Only npcPrefabs needs this check: TemplatesForNext returns bossPrefabs only when it has
    // entries, so the draw below has at least one name.
    if (npcPrefabs.empty() || _spawnTransforms.empty()) return;
    const std::vector<std::string>& set = TemplatesForNext();
    const std::string& name = set[static_cast<std::size_t>(Random::Range(0, static_cast<int>(set.size())))];
    _spawnTransformIndex %= static_cast<int>(_spawnTransforms.size());
    const Transform* place = _spawnTransforms[static_cast<std::size_t>(_spawnTransformIndex)].get();
    if (!place) return;
    GameObject* npc = Instantiate(name, place->position(), place->rotation());
    if (!npc) return;
    npcInstance = npc;
    auto* enemy = npc->GetComponent<CS_Enemy>();
    if (!enemy) return;
    if (!_destTransforms.empty()) {
        const int count = static_cast<int>(_destTransforms.size());
        // With three points the first three enemies go to 0, 1 and 2. If the enemy at point 1 then
        // dies, UnregisterSpawnedNPC sets the index to 1 and the next enemy goes there.
        _destTransformIndex = std::clamp(_destTransformIndex, 0, count - 1);
        enemy->destinationPoint = _destTransforms[static_cast<std::size_t>(_destTransformIndex)];
        // Past the last point the next enemy goes where the last death left a point free.
        if (++_destTransformIndex >= count) _destTransformIndex = _lastSpawnTransformIndex;
    }
    enemy->spawner = this;
    npcs_CS.emplace_back(enemy);
    spawnTime = Time::time;
    ++spawnedNpcAmt;
    if (++_spawnTransformIndex >= static_cast<int>(_spawnTransforms.size())) _spawnTransformIndex = 0;
}

void CS_Spawner::UnregisterSpawnedNPC(GameObject& npcAI) {
    auto* enemy = npcAI.GetComponent<CS_Enemy>();
    if (!enemy) return;
    const auto found = std::find_if(npcs_CS.begin(), npcs_CS.end(),
                                    [enemy](const Ref<CS_Enemy>& e) { return e.get() == enemy; });
    if (found != npcs_CS.end()) {
        for (std::size_t i = 0; i < _destTransforms.size(); ++i)
            if (_destTransforms[i] && _destTransforms[i].get() == enemy->destinationPoint.get())
                _lastSpawnTransformIndex = static_cast<int>(i);
        _destTransformIndex = _lastSpawnTransformIndex;
        npcs_CS.erase(found);
    }
    if (!npcs_CS.empty()) return;
    const int waves = PlayerPrefs::GetInt("TotalWaves") + 1;
    PlayerPrefs::SetInt("TotalWaves", waves);
    AnalyticsManager::SendAnalytics(
        "CSWave",
        EventDictionary{{"level_index", std::int64_t{PlayerPrefs::GetInt("CoverStrikeCurrentLevel")}},
                        {"Count", std::int64_t{waves}}});
    const Player* player = Player::Instance.get();
    // The list can be empty between spawns, so the next wave is called only when all npcsToSpawn
    // have been made as well.
    if (player && player->waveObjectcurrentIndex != 0 && spawnedNpcAmt == npcsToSpawn)
        StartCoroutine("StartNextWave", StartNextWave());
}

Routine CS_Spawner::StartNextWave() {
    co_await WaitForSeconds(kNextWaveDelay);
    // Looked up again because the player may be gone after the wait.
    if (Player* player = Player::Instance.get()) player->StartNextWave();
}

}  // namespace CoverStrike
