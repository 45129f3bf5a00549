#pragma once
#include <cstddef>

#include "platform/math/Vector3.h"
#include "platform/navigation/NavMeshPath.h"

/// Walks the scripted player along the level's navigation mesh toward a goal: the path is asked again
/// now and then (the goal moves), and the next corner a step or more away is the way to go.
class RouteFollower {
public:
    /// Seconds between path queries.
    float replanInterval = 1.0f;
    /// A corner this close (flat distance) counts as reached.
    float cornerReach = 0.6f;

    /// The direction to walk (flat, unit length) from `feet` toward `goal` at time `now`; zero when the
    /// goal is reached or no path leads there (then the straight line is the best guess).
    Vector3 Heading(const Vector3& feet, const Vector3& goal, float now);
    /// Forgets the path (a new level, a new goal).
    void Reset();

private:
    NavMeshPath path;
    /// The corner walked toward (the first is where the path starts).
    std::size_t nextCorner = 1;
    float plannedAt = -1e9f;
    Vector3 plannedGoal;

    void Plan(const Vector3& feet, const Vector3& goal, float now);
};
