#pragma once
#include <functional>
#include <string>
#include <vector>

#include "ai/core/BaseScript.h"
#include "ai/core/ControllerScript.h"
#include "ai/navigation/NavmeshInterface.h"
#include "ai/senses/TargetScript.h"
#include "menu/LevelSelectionNew.h"
#include "platform/core/GameObject.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshLevel.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/SceneManager.h"
#include "tests/ai/AiTestLevel.h"
#include "tests/support/TestWorld.h"

// A small walled level with a real navigation mesh, for the behaviours' tests: the floor and walls are
// physics boxes (navigation takes static colliders as level geometry), the controller comes first, and
// soldiers and the player join after the load so their bodies never carve the mesh.
namespace ai_nav {

/// Loads a scene of `mode` holding a 40 x 40 m floor, the given walls (centre, size) and the controller.
inline CombatAI::ControllerScript& LoadLevel(TestWorld& world, int mode,
                                             const std::vector<std::pair<Vector3, Vector3>>& walls = {}) {
    SceneManager::RegisterScene("AgentNav", [mode, walls] {
        ai_test::Controller(mode);
        ai_test::Wall(Vector3(0, -0.5f, 0), Vector3(40, 1, 40));
        for (const auto& [centre, size] : walls)
            ai_test::Wall(centre, size);
        GameObject::Create("Navigation").AddComponent<NavMeshLevel>().levelFile = "agent-nav";
    });
    world.Boot("AgentNav");
    return *CombatAI::ControllerScript::currentController;
}

/// How a walking soldier is set up before it wakes.
struct WalkerSetup {
    std::string name = "Soldier";
    int team = 2;
    std::vector<int> enemies{1};
    Vector3 position{};
    float yaw = 0.0f;
    CombatAI::BaseScript::AIType type = CombatAI::BaseScript::AIType::Tactical;
    CombatAI::BaseScript::IdleBehaviour idle = CombatAI::BaseScript::IdleBehaviour::Search;
    /// Applied to the core before it wakes (speeds, patrol nodes, ranges).
    std::function<void(CombatAI::BaseScript&)> tune;
};

/// A soldier standing on the floor: navigation agent, core and senses; body and head hit boxes above
/// the root, the eye at 1.7 m.
inline CombatAI::BaseScript& Walker(const WalkerSetup& setup) {
    GameObject& root = GameObject::Create(setup.name);
    root.SetActive(false);
    root.transform().SetPosition(setup.position);
    root.transform().SetEulerAngles(Vector3(0, setup.yaw, 0));
    GameObject& body = ai_test::Child(root, "Body", Vector3(0, 1, 0));
    ai_test::HitBox(body);
    auto& capsule = body.AddComponent<CapsuleCollider>();
    capsule.SetRadius(0.4f);
    capsule.SetHeight(1.8f);
    GameObject& eye = ai_test::Child(root, "Eye", Vector3(0, 1.7f, 0.05f));
    root.AddComponent<NavMeshAgent>();
    auto& agent = root.AddComponent<CombatAI::BaseScript>();
    agent.myAIType = setup.type;
    agent.myIdleBehaviour = setup.idle;
    if (setup.tune) setup.tune(agent);
    auto& senses = root.AddComponent<CombatAI::TargetScript>();
    senses.myTeamID = setup.team;
    senses.enemyTeamsIDs = setup.enemies;
    senses.alliedTeamsIDs = {setup.team};
    senses.eyeTransform = eye.transform();
    root.SetActive(true);
    Physics::SyncTransforms();
    return agent;
}

/// A point in the level (a patrol node, a key transform).
inline Transform& Marker(const std::string& name, const Vector3& at) {
    GameObject& marker = GameObject::Create(name);
    marker.transform().SetPosition(at);
    return marker.transform();
}

inline float Flat(const Vector3& a, const Vector3& b) {
    return Vector3::Distance(Vector3(a.x, 0, a.z), Vector3(b.x, 0, b.z));
}

}  // namespace ai_nav
