#pragma once
#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/math/Vector3.h"
#include "platform/navigation/NavMeshTypes.h"

struct AgentMotion;

/// Walks its object over the navigation mesh to a destination, steering round other agents (they share
/// one crowd). Moves happen in the frame's navigation pass, after Update and routines, before LateUpdate.
///
/// An agent halts at the start of an off-mesh link on its way (isOnOffMeshLink) until game code, having
/// played the jump or vault, calls CompleteOffMeshLink; it then stands at the link's end and walks on.
/// Disabling the agent stops it, forgets its path and frees its crowd slot; enabling it again places it
/// at the nearest mesh point to its object. Moving the object by hand re-places the agent there.
class NavMeshAgent : public Behaviour {
public:
    /// An agent with the default walker settings.
    NavMeshAgent();
    ~NavMeshAgent() override;

    /// Top travel speed, metres per second.
    float speed = 3.5f;
    /// Largest change of velocity per second.
    float acceleration = 8.0f;
    /// How fast the object turns toward its travel, degrees per second.
    float angularSpeed = 120.0f;
    /// Arrival happens this far (along the path) from the destination.
    float stoppingDistance = 0.0f;
    /// Radius the other agents keep clear of.
    float radius = 0.5f;
    /// Height the other agents keep clear of.
    float height = 2.0f;
    /// Whether the agent moves its object's position.
    bool updatePosition = true;
    /// Whether the agent turns its object toward its travel.
    bool updateRotation = true;
    /// Holds the agent where it is (braking at its acceleration) while keeping its destination and path;
    /// clearing it walks on. SetDestination leaves it as it is.
    bool isStopped = false;

    /// Heads for the mesh point nearest `target` (within the mesh's sample extents). False, with the old
    /// path kept, when there is no such point, the agent is disabled or not on the mesh. The destination
    /// it is already walking to keeps its path.
    bool SetDestination(const Vector3& target);
    /// The destination as projected onto the mesh (the agent's position when it has none).
    Vector3 destination() const;
    /// Forgets the path; the agent stops.
    void ResetPath();
    /// Path length still to walk: infinity while unknown (no path, or pending), exactly 0 on arrival.
    float remainingDistance() const;
    /// True from SetDestination until its path is computed.
    bool pathPending() const;
    /// True once a path for the current destination exists (also after arrival).
    bool hasPath() const;
    /// Whether that path reaches the destination.
    NavMeshPathStatus pathStatus() const;
    /// The velocity the agent wants this frame, after avoiding others.
    Vector3 desiredVelocity() const;
    /// The velocity it moves with.
    Vector3 velocity() const;
    /// The agent's simulated position (the object follows it while updatePosition is set).
    Vector3 nextPosition() const;
    /// Whether the agent stands on the mesh (has a crowd slot).
    bool isOnNavMesh() const;
    /// True while it waits at a link's start for CompleteOffMeshLink.
    bool isOnOffMeshLink() const;
    /// The link it waits at.
    OffMeshLinkData currentOffMeshLinkData() const;
    /// The next link on its path, while it walks toward one.
    OffMeshLinkData nextOffMeshLinkData() const;
    /// Puts the agent at the end of the link it waits at, and lets it walk on.
    void CompleteOffMeshLink();
    /// Moves the object and the agent to the mesh point nearest `position`, forgetting the path. False
    /// (nothing moved) when no mesh point is near.
    bool Warp(const Vector3& position);

    /// Joins the crowd at the mesh point nearest the object.
    void OnEnable() override;
    /// Stops, forgets the path and leaves the crowd.
    void OnDisable() override;

private:
    friend class NavCrowd;
    friend class NavigationRuntime;
    std::unique_ptr<AgentMotion> motion;
};
