#pragma once
#include <string>
#include <vector>

#include "ai/core/BaseScript.h"
#include "ai/core/ControllerScript.h"
#include "ai/senses/TargetScript.h"
#include "menu/LevelSelectionNew.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"

// A small level for the AI's tests: a floor, walls, soldiers with hit boxes and the player's rig, all
// on real physics colliders.
namespace ai_test {

constexpr int kPlayerLayer = 11;

inline GameObject& Wall(const Vector3& center, const Vector3& size) {
    GameObject& wall = GameObject::Create("Wall");
    wall.transform().SetPosition(center);
    wall.AddComponent<BoxCollider>().SetSize(size);
    return wall;
}

inline void Floor() {
    Wall(Vector3(0, -0.5f, 0), Vector3(400, 1, 400));
}

inline CombatAI::ControllerScript& Controller(int mode) {
    LevelSelectionNew::modeSelection = mode;
    GameObject& object = GameObject::Create("AI Controller");
    return object.AddComponent<CombatAI::ControllerScript>();
}

inline GameObject& Child(GameObject& parent, const std::string& name, const Vector3& local) {
    GameObject& child = GameObject::Create(name);
    child.transform().SetParent(&parent.transform(), false);
    child.transform().SetLocalPosition(local);
    return child;
}

inline void HitBox(GameObject& part) {
    part.tag = "HitBox";
}

/// How a soldier is set up before it wakes.
struct SoldierSetup {
    std::string name = "Soldier";
    int team = 1;
    std::vector<int> enemies{2};
    std::vector<int> allies{1};
    Vector3 position{};
    /// Facing, degrees about the vertical (0 looks along +z).
    float yaw = 0.0f;
    /// A box held in front of the eyes, across the soldier's own line of sight.
    bool armInFrontOfEyes = false;
    /// Divides this soldier's distance in its enemies' choice.
    float priority = 1.0f;
};

/// A soldier: its body capsule and head box are hit boxes, its eye sits inside the head, and its root
/// (the point others aim and look at) is the middle of the body, 1 m above the floor.
inline CombatAI::TargetScript& Soldier(const SoldierSetup& setup) {
    GameObject& root = GameObject::Create(setup.name);
    root.SetActive(false);
    root.transform().SetPosition(setup.position + Vector3(0, 1, 0));
    root.transform().SetEulerAngles(Vector3(0, setup.yaw, 0));
    GameObject& body = Child(root, "Body", Vector3::zero);
    HitBox(body);
    auto& capsule = body.AddComponent<CapsuleCollider>();
    capsule.SetRadius(0.4f);
    capsule.SetHeight(1.8f);
    GameObject& head = Child(root, "Head", Vector3(0, 0.7f, 0));
    HitBox(head);
    head.AddComponent<BoxCollider>().SetSize(Vector3(0.3f, 0.3f, 0.3f));
    GameObject& eye = Child(root, "Eye", Vector3(0, 0.7f, 0.05f));
    if (setup.armInFrontOfEyes) {
        GameObject& arm = Child(root, "Arm", Vector3(0, 0.7f, 0.45f));
        HitBox(arm);
        arm.AddComponent<BoxCollider>().SetSize(Vector3(0.2f, 0.2f, 0.4f));
    }
    root.AddComponent<CombatAI::BaseScript>();
    auto& senses = root.AddComponent<CombatAI::TargetScript>();
    senses.myTeamID = setup.team;
    senses.enemyTeamsIDs = setup.enemies;
    senses.alliedTeamsIDs = setup.allies;
    senses.targetPriority = setup.priority;
    senses.eyeTransform = eye.transform();
    root.SetActive(true);
    Physics::SyncTransforms();
    return senses;
}

/// The player's rig: the capsule on the player's layer, a registered target with the player's team,
/// and the camera whose senses make the shared target.
inline CombatAI::TargetScript& PlayerRig(int team, const Vector3& position) {
    GameObject& rig = GameObject::Create("FPS Player");
    rig.SetActive(false);
    rig.tag = "Player";
    rig.layer = kPlayerLayer;
    rig.transform().SetPosition(position + Vector3(0, 1, 0));
    auto& capsule = rig.AddComponent<CapsuleCollider>();
    capsule.SetRadius(0.4f);
    capsule.SetHeight(1.8f);
    auto& registration = rig.AddComponent<CombatAI::TargetScript>();
    registration.myTeamID = team;
    GameObject& camera = Child(rig, "Main Camera", Vector3(0, 0.7f, 0));
    camera.AddComponent<CombatAI::TargetScript>();
    rig.SetActive(true);
    Physics::SyncTransforms();
    return registration;
}

inline CombatAI::BaseScript& Agent(CombatAI::TargetScript& senses) {
    return *senses.myAIBaseScript;
}

/// Moves a soldier's (or the player's) body and lets physics see it there.
inline void MoveTo(CombatAI::TargetScript& who, const Vector3& floorPoint) {
    who.transform().SetPosition(floorPoint + Vector3(0, 1, 0));
    Physics::SyncTransforms();
}

inline bool Knows(const CombatAI::TargetScript& looker, const CombatAI::TargetScript& other) {
    for (const CombatAI::Target& t : looker.listOfCurrentlyNoticedTargets)
        if (t.targetScript == &other) return true;
    return false;
}

inline bool Aims(const CombatAI::TargetScript& looker, const CombatAI::TargetScript& other) {
    return looker.myAIBaseScript->targetTransform == &other.transform();
}

}  // namespace ai_test
