#include "scenes/SquadTestLevel.h"

#include <string>
#include <vector>

#include "ai/core/BaseScript.h"
#include "ai/senses/TargetScript.h"
#include "menu/LevelSelectionNew.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticReset.h"
#include "platform/navigation/NavMeshLevel.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Templates.h"
#include "scenes/SoldierTemplates.h"
#include "scenes/TestLevel.h"

namespace {

using CombatAI::BaseScript;

// Each soldier walks its own line, more than 26 m from the spawn point for the far squad.
constexpr float kRouteHalfLength = 8.0f;
constexpr float kRouteDepths[SquadTestLevel::kSquadSize] = {14.5f, 16.0f, 17.5f};
// On watch a soldier notices within 20 m (squared), so from the far side it does not see the spawn point.
constexpr float kWatchDistance = 400.0f;

/// Where a squad patrols: lines along x at the depths above (the far side, facing east), or along z at
/// those distances east of the middle (the east side, facing north).
struct Squad {
    const char* kind;
    bool alongX;
    float yaw;
};
constexpr Squad kFarSquad{SoldierTemplates::kCampaignSoldier, true, 90.0f};
constexpr Squad kEastSquad{SoldierTemplates::kRifleBotTeam1, false, 0.0f};

Vector3 OnLine(const Squad& squad, float along, float depth) {
    return squad.alongX ? Vector3(along, 0, depth) : Vector3(depth, 0, along);
}

/// Brings both squads in once the level's mesh is built (their own bodies must not carve it).
class SquadSpawner : public Behaviour {
public:
    void Start() override {
        for (const Squad* squad : {&kFarSquad, &kEastSquad}) {
            if (squad == &kEastSquad && !SquadTestLevel::withEastSquad) continue;
            for (int i = 0; i < SquadTestLevel::kSquadSize; ++i)
                Spawn(*squad, i);
        }
    }

private:
    static void Spawn(const Squad& squad, int i) {
        const float depth = kRouteDepths[i];
        std::vector<Ref<Transform>> route;
        for (const float along : {-kRouteHalfLength, kRouteHalfLength}) {
            GameObject& node = GameObject::Create("Patrol Node " + std::to_string(i));
            node.transform().SetPosition(OnLine(squad, along, depth));
            route.emplace_back(&node.transform());
        }
        const Vector3 at = OnLine(squad, -4.0f + 4.0f * float(i), depth);
        GameObject* soldier = Instantiate(squad.kind, at, Quaternion::Euler(0, squad.yaw, 0));
        if (!soldier) return;
        // Every soldier patrols its line, whatever its kind does when idle (its behaviours start later).
        if (auto* agent = soldier->GetComponent<BaseScript>()) {
            agent->myIdleBehaviour = BaseScript::IdleBehaviour::Patrol;
            agent->patrolNodes = route;
            agent->closeEnoughToPatrolNodeDist = 1.5f;
        }
        if (auto* senses = soldier->GetComponent<CombatAI::TargetScript>())
            senses->maxDistToNoticeTarget = kWatchDistance;
    }
};

const bool registered =
    (StaticReset::Register("SquadTestLevel", [] { SquadTestLevel::withEastSquad = true; }), true);

}  // namespace

bool SquadTestLevel::withEastSquad = true;

void SquadTestLevel::Build() {
    (void)registered;
    // Soldiers fight soldiers only in the bot matches: the level is a team match.
    LevelSelectionNew::modeSelection = LevelSelectionNew::MULTIPLAYER;
    TestLevel::Build();
    GameObject::Create("Navigation").AddComponent<NavMeshLevel>().levelFile = kScene;
    GameObject::Create("Squads").AddComponent<SquadSpawner>();
}

void SquadTestLevel::Register() {
    SoldierTemplates::Register();
    SceneManager::RegisterScene(kScene, Build);
}
