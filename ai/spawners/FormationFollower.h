#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace CombatAI {

class BaseScript;
class FlankBehaviour;
class SuppressBehaviour;

/// A squad member: takes its captain's flanking and suppressing orders as tactical behaviours.
class FormationFollower : public Behaviour {
public:
    bool canAcceptCommands = true;
    bool canFlank = true;
    bool canSuppress = true;
    Ref<BaseScript> baseScript;
    Ref<FlankBehaviour> flankBehave;
    Ref<SuppressBehaviour> suppressBehave;

    void Awake() override;
    /// Holds at `t` and fires from there.
    void Suppress(Ref<Transform> t);
    /// Walks the route round the enemy.
    void Flank(const std::vector<Ref<Transform>>& t);
    /// Ends the order in hand: the flanking one, else the suppressing one.
    void EndOrders();
};

}  // namespace CombatAI
