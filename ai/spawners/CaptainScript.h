#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace CombatAI {

class BaseScript;
class CommandCenter;
class FlankingRoute;
class FormationFollower;

/// A squad's captain: when a command centre asks, hands its members flanking and suppressing orders in
/// turn, and ends them when the command ends (or he dies, if told to).
class CaptainScript : public Behaviour {
public:
    std::vector<Ref<FormationFollower>> squadMembers;
    Ref<BaseScript> baseScript;
    Ref<CommandCenter> currentCommandCenter;
    bool shouldCancelOrdersOnDeath = false;

    const MessageTable& Messages() const override;
    void Awake() override;
    /// Takes the command when his agent is free to (true), and hands out the orders.
    bool AskForCaptain(CommandCenter& c, const std::vector<Ref<FlankingRoute>>& flankingRoutes,
                       const std::vector<Ref<Transform>>& suppressingPositions);
    /// First a flanker, then a suppressor, and so on while suppressing positions remain.
    void DistributeOrders(const std::vector<Ref<FlankingRoute>>& flankingRoutes,
                          const std::vector<Ref<Transform>>& suppressingPositions);
    /// Every live member ends its orders.
    void EndOrders();
    /// The agent's death message.
    void OnAIDeath();
};

}  // namespace CombatAI
