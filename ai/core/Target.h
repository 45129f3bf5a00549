#pragma once
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace CombatAI {

class TargetScript;

/// One registered target of the scene: an agent or the player, with its identifier and team.
struct Target {
    Target() = default;
    Target(int uniqueIdentifier, int teamID, Ref<Transform> transform, Ref<TargetScript> targetScript)
        : uniqueIdentifier(uniqueIdentifier),
          teamID(teamID),
          transform(transform),
          targetScript(targetScript) {}

    int uniqueIdentifier = 0;
    int teamID = 0;
    /// What others aim at; reads null once the target's object is gone.
    Ref<Transform> transform;
    /// The target's senses (or the player's registration).
    Ref<TargetScript> targetScript;
};

}  // namespace CombatAI
