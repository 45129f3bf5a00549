#pragma once
#include "platform/navigation/NavMeshAgent.h"

namespace CoverStrike {

/// Sends `agent` to `point` unless it already has a path there: asking again every frame would plan the
/// path afresh each time, and an agent that is always planning never arrives.
inline void HeadFor(NavMeshAgent& agent, const Vector3& point) {
    constexpr float kSamePoint = 0.5f;
    if ((agent.hasPath() || agent.pathPending()) &&
        Vector3::Distance(agent.destination(), point) < kSamePoint)
        return;
    agent.SetDestination(point);
}

}  // namespace CoverStrike
