#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

class AI;
class FPSRigidBodyWalker;
class Transform;

/// On the object named "NPC Manager": knows every kit character and picks each one's closest enemy.
class NPCRegistry : public Behaviour {
public:
    /// The scene object that carries the registry.
    static constexpr const char* kObjectName = "NPC Manager";

    Ref<FPSRigidBodyWalker> FPSWalker;
    std::vector<Ref<AI>> Npcs;
    Ref<GameObject> playerObj;
    Ref<Transform> playerTransform;
    float nearestNpcDist = 0.0f;
    float NpcDist = 0.0f;
    float playerDist = 0.0f;
    float playerDistMod = 0.0f;

    void Start() override;

    void RegisterNPC(AI* NpcAI);
    void UnregisterNPC(AI* NpcAI);
    /// Whether factions `a` and `b` fight: 1 and 2 each other, 3 everyone else.
    static bool Hostile(int a, int b);
    /// Sets `NpcAI`'s target to the player or the nearest hostile character within `distance`.
    void FindClosestTarget(GameObject* NPC, AI& NpcAI, const Vector3& myPos, float distance, int myFaction);
    /// Sends every following or ordered faction-1 character to `position`.
    void MoveFolowingNpcs(const Vector3& position);

private:
    void FindPlayer();
};
