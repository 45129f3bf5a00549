#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace CombatAI {

/// A place in the level that invites a nearby soldier to walk up, play an animation and set something
/// going (a table pushed over). It serves one soldier, then waits to be enabled again.
class DynamicObjectScript : public Behaviour {
public:
    std::vector<int> teamsToAlert;
    float lookForTeamsRadius = 20.0f;
    float timeBetweenChecks = 1.0f;
    /// Where the soldier stands and faces.
    Ref<Transform> dynamicObjectTransform;
    std::string dynamicObjectAnimationClipKey = "DynamicObject";
    std::string dynamicObjectMethod = "UseDynamicObject";
    bool requireEngaging = true;
    bool currentlyEnabled = true;
    float oddsToLookEachCycle = 0.1f;
    float timeToWait = 1.0f;

    void Start() override;
    void EnableDynamicObject() { currentlyEnabled = true; }
    void DisableDynamicObject() { currentlyEnabled = false; }
    /// One look for a taker (the routine's step); true when a soldier took the object.
    bool OfferToNearbyAgents();

private:
    Routine LookForUsers();
    std::vector<Ref<Transform>> nearby;  // reused by every look
};

}  // namespace CombatAI
