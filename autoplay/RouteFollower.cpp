#include "autoplay/RouteFollower.h"

#include "platform/navigation/NavMesh.h"

namespace {
Vector3 Flat(const Vector3& v) {
    return {v.x, 0.0f, v.z};
}
// A goal that moved this far since the last plan is planned for at once.
constexpr float kGoalMoved = 3.0f;
}  // namespace

void RouteFollower::Reset() {
    path.ClearCorners();
    plannedAt = -1e9f;
}

void RouteFollower::Plan(const Vector3& feet, const Vector3& goal, float now) {
    plannedAt = now;
    plannedGoal = goal;
    nextCorner = 1;
    if (!NavMesh::CalculatePath(feet, goal, path)) path.ClearCorners();
}

Vector3 RouteFollower::Heading(const Vector3& feet, const Vector3& goal, float now) {
    if (now - plannedAt >= replanInterval || Vector3::Distance(goal, plannedGoal) > kGoalMoved)
        Plan(feet, goal, now);
    if (Flat(goal - feet).magnitude() <= cornerReach) return Vector3::zero;
    const auto corners = path.corners();
    for (; nextCorner < corners.size(); ++nextCorner) {
        const Vector3 way = Flat(corners[nextCorner] - feet);
        if (way.magnitude() > cornerReach) return way.normalized();
    }
    // No path: head straight for the goal.
    return Flat(goal - feet).normalized();
}
