#include "scenes/SquadTestLevel.h"

#include <string>
#include <vector>

#include "ai/core/BaseScript.h"
#include "ai/senses/TargetScript.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/navigation/NavMeshLevel.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Templates.h"
#include "scenes/SoldierTemplates.h"
#include "scenes/TestLevel.h"

namespace {

// Each soldier walks its own east-west line along the far wall, more than 26 m from the spawn point.
constexpr float kRouteHalfLength = 8.0f;
constexpr float kRouteDepths[SquadTestLevel::kSquadSize] = {14.5f, 16.0f, 17.5f};
// On watch a soldier notices within 20 m (squared), so from the far side it does not see the spawn point.
constexpr float kWatchDistance = 400.0f;

/// Brings the squad in once the level's mesh is built (their own bodies must not carve it).
class SquadSpawner : public Behaviour {
public:
    void Start() override {
        for (int i = 0; i < SquadTestLevel::kSquadSize; ++i)
            Spawn(i);
    }

private:
    void Spawn(int i) {
        const float z = kRouteDepths[i];
        std::vector<Ref<Transform>> route;
        for (const float x : {-kRouteHalfLength, kRouteHalfLength}) {
            GameObject& node = GameObject::Create("Patrol Node " + std::to_string(i));
            node.transform().SetPosition(Vector3(x, 0, z));
            route.emplace_back(&node.transform());
        }
        const Vector3 at(-4.0f + 4.0f * float(i), 0, z);
        GameObject* soldier =
            Instantiate(SoldierTemplates::kCampaignSoldier, at, Quaternion::Euler(0, 90, 0));
        if (!soldier) return;
        if (auto* agent = soldier->GetComponent<CombatAI::BaseScript>()) {
            agent->patrolNodes = route;
            agent->closeEnoughToPatrolNodeDist = 1.5f;
        }
        if (auto* senses = soldier->GetComponent<CombatAI::TargetScript>())
            senses->maxDistToNoticeTarget = kWatchDistance;
    }
};

}  // namespace

void SquadTestLevel::Build() {
    TestLevel::Build();
    GameObject::Create("Navigation").AddComponent<NavMeshLevel>().levelFile = kScene;
    GameObject::Create("Squad").AddComponent<SquadSpawner>();
}

void SquadTestLevel::Register() {
    SoldierTemplates::Register();
    SceneManager::RegisterScene(kScene, Build);
}
