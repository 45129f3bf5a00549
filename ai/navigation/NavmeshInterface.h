#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

class GameObject;
class NavMeshAgent;

namespace CombatAI {

/// The one door from the tactical AI to the engine's navigation: orders and queries of the agent's
/// navigation agent, the measured velocity and the mesh's corners.
class NavmeshInterface : public Behaviour {
public:
    Ref<NavMeshAgent> agent;
    Vector3 lastPos;
    /// Velocity measured from the object's motion over the last frame.
    Vector3 returnVel;

    void Update() override;

    /// Takes `g`'s navigation agent.
    virtual void Initialize(GameObject& g);
    /// False when the agent is disabled or the point is off the mesh.
    virtual bool SetDestination(const Vector3& v);
    /// Enabled, no path pending, and nothing left to walk.
    virtual bool ReachedDestination() const;
    virtual bool PathPartial() const;
    /// The measured velocity.
    virtual Vector3 GetDesiredVelocity() const { return returnVel; }
    virtual bool PathPending() const;
    virtual bool HasPath() const;
    /// The corners of the whole mesh (the mesh's cached triangulation).
    virtual const std::vector<Vector3>& GetNavmeshVertices() const;
    virtual void SetSpeed(float speed);
    virtual float GetSpeed() const;
    virtual void SetAcceleration(float acceleration);
    virtual float GetAcceleration() const;
    virtual void SetStoppingDistance(float distance);
    virtual float GetStoppingDistance() const;
    /// 0 while the agent is disabled.
    virtual float GetRemainingDistance() const;
    virtual bool OnNavmeshLink() const;
    virtual void CompleteOffMeshLink();
    virtual void DisableAgent();
    virtual void EnableAgent();
    virtual bool HaveOffMeshLinkInPath() const;
    /// Whether the navigation agent is present and enabled.
    bool AgentEnabled() const;
};

}  // namespace CombatAI
