/*
 * Turns a command centre's request into at most one order per squad member, and calls those orders
 * off again. The command centre calls AskForCaptain first and EndOrders later; the death message
 * can end the orders sooner.
 */
#include "ai/spawners/CaptainScript.h"

#include "ai/core/BaseScript.h"
#include "ai/spawners/CommandCenter.h"
#include "ai/spawners/FlankingRoute.h"
#include "ai/spawners/FormationFollower.h"
#include "platform/math/Random.h"

namespace CombatAI {

const MessageTable& CaptainScript::Messages() const {
    static const MessageTable table(Behaviour::Messages(),
                                    {MessageEntry::Of("OnAIDeath", &CaptainScript::OnAIDeath)});
    return table;
}

void CaptainScript::Awake() {
    if (!baseScript) baseScript = GetComponent<BaseScript>();
}

bool CaptainScript::AskForCaptain(CommandCenter& c, const std::vector<Ref<FlankingRoute>>& flankingRoutes,
                                  const std::vector<Ref<Transform>>& suppressingPositions) {
    const BaseScript* agent = baseScript.get();
    // Refusing here changes nothing, so the command centre can go on to ask another captain.
    if (!agent || !agent->CanStartCommand()) return false;
    currentCommandCenter = &c;
    DistributeOrders(flankingRoutes, suppressingPositions);
    return true;
}

void CaptainScript::DistributeOrders(const std::vector<Ref<FlankingRoute>>& flankingRoutes,
                                     const std::vector<Ref<Transform>>& suppressingPositions) {
    int flankers = 0;
    int suppressors = 0;
    for (const Ref<FormationFollower>& ref : squadMembers) {
        FormationFollower* member = ref.get();
        if (!member || !member->canAcceptCommands) continue;
        // Suppressors are placed only while flankers outnumber them. With six members fit for
        // both, routes at hand and two positions, the orders run flank, suppress, flank, suppress,
        // flank, flank: the sixth finds both positions taken.
        if (flankers > suppressors && suppressors < static_cast<int>(suppressingPositions.size())) {
            if (!member->canSuppress) continue;
            member->Suppress(suppressingPositions[suppressors]);
            ++suppressors;
        } else if (member->canFlank && !flankingRoutes.empty()) {
            const FlankingRoute* route =
                flankingRoutes[Random::Range(0, static_cast<int>(flankingRoutes.size()))].get();
            if (!route) continue;
            member->Flank(route->GetRoute());
            ++flankers;
        }
    }
}

void CaptainScript::EndOrders() {
    // Members who got no order are told too, since nothing records who did.
    for (const Ref<FormationFollower>& ref : squadMembers)
        if (FormationFollower* member = ref.get()) member->EndOrders();
}

void CaptainScript::OnAIDeath() {
    if (shouldCancelOrdersOnDeath) EndOrders();
}

}  // namespace CombatAI
