#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace CombatAI {

class TargetScript;

/// Moves a target to another team after a wait, once.
class TeamChanger : public Behaviour {
public:
    Ref<TargetScript> targetScriptToChange;
    float timeToWait = 5.0f;
    int newTeam = 10;

    void Update() override;
};

}  // namespace CombatAI
