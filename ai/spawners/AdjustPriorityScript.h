#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace CombatAI {

class TargetScript;

/// Makes its object a target only while agents of the watched teams stand near it: its priority
/// rises by a step for each of them and is −1 (hidden) when none is near.
class AdjustPriorityScript : public Behaviour {
public:
    float cycleTime = 2.0f;
    float curCycleTime = 0.0f;
    /// Empty: the object's own team.
    std::vector<int> teamNumbersToLookFor;
    float radiusToIncreasePriority = 5.0f;
    float amountToIncreasePerTargetFound = 2.0f;
    Ref<TargetScript> targetScript;
    float newPriority = -1.0f;
    /// Drawn in the editor's view only.
    bool showRadius = false;
    bool alwaysShow = false;

    void Awake() override;
    void Update() override;
    /// A new radius (stored squared).
    void SetRadiusToIncrease(float r) { radiusSquared = r * r; }
    /// One count of the agents near and the priority that follows.
    void Recount();

private:
    float radiusSquared = 25.0f;
    std::vector<Ref<Transform>> agents;  // kept between counts
};

}  // namespace CombatAI
