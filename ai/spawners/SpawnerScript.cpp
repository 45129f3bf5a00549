/*
 * Runs waves from a countdown and a count of living soldiers. Update starts a wave once the
 * countdown is below zero and nobody is left; SpawnOne raises the count, each AgentDied message
 * lowers it, and the death that empties it moves on to the next wave and restarts the countdown.
 * The StartWave and EndWave messages trigger the same steps from outside. In Sniper mode the
 * soldiers' shot reactions are also added to GameManager's two bullet delegates.
 */
#include "ai/spawners/SpawnerScript.h"

#include "ai/core/BaseScript.h"
#include "ai/guns/GunScript.h"
#include "campaign/GameManager.h"
#include "menu/LevelSelectionNew.h"
#include "platform/math/Random.h"
#include "platform/scene/Templates.h"
#include "platform/time/Time.h"

namespace CombatAI {

namespace {
// The handler a shot reaction adds: the soldier's order, while the soldier lives.
std::function<void()> ReactionHandler(Ref<BaseScript> soldier, SniperOrders::Reaction reaction) {
    switch (reaction) {
        case SniperOrders::Reaction::run:
            return [soldier] {
                if (soldier) soldier->Runaway();
            };
        case SniperOrders::Reaction::retaliate:
            return [soldier] {
                if (soldier) soldier->Retaliate();
            };
        case SniperOrders::Reaction::alert:
            return [soldier] {
                if (soldier) soldier->AlertAnim();
            };
        case SniperOrders::Reaction::none:
            break;
    }
    // An empty function tests false, which is how GiveSniperOrders knows to add no handler.
    return {};
}
}  // namespace

const MessageTable& SpawnerScript::Messages() const {
    static const MessageTable table(Behaviour::Messages(),
                                    {MessageEntry::Of("AgentDied", &SpawnerScript::AgentDied),
                                     MessageEntry::Of("StartWave", &SpawnerScript::StartWave),
                                     MessageEntry::Of("EndWave", &SpawnerScript::EndWave)});
    return table;
}

void SpawnerScript::OnEnable() {
    // Restarts only the countdown; the wave number and the living count keep their values when the
    // spawner is enabled again.
    timeTilNextWave = timeBeforeFirstWave;
}

void SpawnerScript::Update() {
    // The countdown also runs during a fight, but AdvanceWave sets it anew, so the pause is
    // measured from the wave's last death.
    if (spawnerActive && timeTilNextWave < 0.0f && enemiesLeft < 1 && !Finished()) StartWave();
    timeTilNextWave -= Time::deltaTime;
}

void SpawnerScript::StartWave() {
    if (Finished() || spawnPoints.empty()) return;
    const Wave& wave = waves[currentWave];
    // The entries set how many soldiers come, not which: three entries mean three independent
    // draws, so one template may appear three times.
    for (std::size_t i = 0; i < wave.agents.size(); ++i)
        SpawnOne(wave);
}

void SpawnerScript::SpawnOne(const Wave& wave) {
    const Transform* point = spawnPoints[Random::Range(0, static_cast<int>(spawnPoints.size()))].get();
    if (!point) return;
    // The offset is centred on the point: a draw of 0.9 with a side of 10 moves the soldier by 4.
    const float dx = (Random::value() - 0.5f) * spawnPointDiameter;
    const float dz = (Random::value() - 0.5f) * spawnPointDiameter;
    const std::string& name = wave.agents[Random::Range(0, static_cast<int>(wave.agents.size()))];
    GameObject* soldier = Instantiate(name, point->position() + Vector3(dx, 0.0f, dz), point->rotation());
    if (!soldier) return;
    baseScript = soldier->GetComponent<BaseScript>();
    if (BaseScript* agent = baseScript.get();
        agent && LevelSelectionNew::modeSelection == LevelSelectionNew::SNIPER)
        GiveSniperOrders(*agent);
    if (isGernadeScene)
        if (auto* gun = soldier->GetComponent<GunScript>()) gun->FireOneGrenade();
    soldier->SendMessage("SetWaveSpawner", MessageArg(&gameObject()));
    // Counted only after the soldier exists, so a failed spawn does not leave the wave waiting for
    // a death that cannot come.
    ++enemiesLeft;
}

void SpawnerScript::GiveSniperOrders(BaseScript& soldier) {
    const SniperOrders& start = levelInfo;
    if (start.isStatic) soldier.isStatic = true;
    if (start.isWalking || start.isRunning) soldier.SetMoveTarget(patrolPoint);
    if (start.isSitting) soldier.ForceSit();
    if (start.isDelayedRetaliate) soldier.SetMoveWithDelayedRetaliate(patrolPoint, start.retaliateDelay);
    if (auto first = ReactionHandler(&soldier, start.firstBullet))
        GameManager::firstBulletDelegate.Add(first);
    // Only a runner of the later shots is told where to flee first.
    if (start.secondBullet == SniperOrders::Reaction::run) soldier.escapeLocation = escapePoint;
    if (auto second = ReactionHandler(&soldier, start.secondBullet))
        GameManager::secondBulletDelegate.Add(second);
}

void SpawnerScript::AgentDied() {
    --enemiesLeft;
    if (enemiesLeft <= 0) AdvanceWave();
}

void SpawnerScript::EndWave() {
    AdvanceWave();
}

void SpawnerScript::AdvanceWave() {
    ++currentWave;
    timeTilNextWave = timeBetweenWaves;
}

}  // namespace CombatAI
