#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"

namespace CombatAI {

class TargetScript;

/// The core of an agent (a campaign soldier or a match bot): its settings by mode and what its senses
/// tell it: engage, drop the engagement, aim at a target, investigate a sound, flee a grenade. The
/// decision cycle, movement and behaviours build on these.
class BaseScript : public Behaviour {
public:
    /// Battle royale only: this bot keeps near its spot (a quarter of them).
    bool isCamper = false;
    /// Set at wake in Assault.
    bool isAssault = false;
    /// What the agent is engaging, and the point its line of sight is tested against.
    Ref<Transform> targetTransform;
    Ref<Transform> losTargetTransform;
    /// The agent's own senses.
    Ref<TargetScript> myTargetScript;
    float sprintSpeed = 6.0f;
    float runSpeed = 5.0f;
    float alertSpeed = 4.0f;
    float idleSpeed = 3.0f;
    /// The speed the agent asks of navigation now.
    float currentSpeed = 0.0f;
    bool engaging = false;
    /// Whether the agent may react to targets at all.
    bool canEngage = true;
    /// Where the last sound it reacted to came from.
    Vector3 lastHeardNoisePos;
    bool inCover = false;
    bool canSprint = false;
    bool isSprinting = false;
    float wanderDiameter = 50.0f;
    /// The grenade the agent is fleeing, and how far it runs from it.
    Ref<Transform> transformToRunFrom;
    float distToRunFromGrenades = 10.0f;
    bool shouldRunFromGrenades = true;

    void Awake() override;
    void Start() override;

    /// Present and switched on: the senses only work for an active agent.
    bool isCurrentlyActive() const { return enabled(); }
    /// Aims at `currentEnemyTransform`, testing sight against `losTargetTransform`.
    void SetMyTarget(Ref<Transform> currentEnemyTransform, Ref<Transform> losTarget);
    void RemoveMyTarget();
    void StartEngage();
    void EndEngage();
    /// Walks at the alert pace (after hearing something).
    void SetAlertSpeed();
    void SetProperSpeed();
    /// Routine "HearSound": goes to look where a sound came from, a moment after hearing it.
    Routine HearSound(Vector3 s);
    /// A grenade landed near this agent's cover: flee it.
    void WarnOfGrenade(Ref<Transform> t, float d);

private:
    void ApplyModeSettings();
};

}  // namespace CombatAI
