#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace CombatAI {

class BaseScript;
class TargetScript;

/// Brings in a friendly soldier at its own place and makes him the soldiers' shared target: the
/// enemies chase him, and losing him loses the level.
class AllySpawner : public Behaviour {
public:
    /// Where the ally walks once he is in.
    Ref<Transform> patrolPoint;
    /// Name of the ally's template.
    std::string AllyPrefab;
    /// The ally's core and senses once made.
    Ref<BaseScript> baseScript;
    Ref<TargetScript> tScript;

    void Start() override;
};

}  // namespace CombatAI
