#pragma once
#include <DetourCrowd.h>

#include <memory>
#include <span>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/navigation/NavMeshQuery.h"

class NavMeshAgent;
class OffMeshLink;

/// Where an agent is in getting to its destination.
enum class AgentStage {
    /// No destination, or waiting for its route.
    Idle,
    /// Steered by the crowd along its path.
    Walking,
    /// In sight of where it stops: the agent brakes onto that point itself.
    Approaching,
    /// Within the stopping distance; remainingDistance is 0.
    Arrived,
    /// Halted at a link's start until the game completes the link.
    OnLink,
};

/// One agent's navigation state, kept by its NavMeshAgent and driven by the crowd.
struct AgentMotion {
    /// The component this state belongs to.
    NavMeshAgent* agent = nullptr;
    /// Crowd slot, -1 while the agent is off the mesh.
    int slot = -1;
    /// How far along it is.
    AgentStage stage = AgentStage::Idle;
    /// Whether it has a destination.
    bool hasDestination = false;
    /// The destination, projected onto the mesh.
    NavPoint destination;
    /// A route is wanted (new destination, link completed, agent moved by hand).
    bool planWanted = false;
    /// The crowd is computing the path of the current stretch.
    bool awaitingPath = false;
    /// What the agent reports: a path exists, its status, the route it follows.
    bool hasPath = false;
    NavMeshPathStatus status = NavMeshPathStatus::Invalid;
    NavRoute route;
    /// Path length of the current stretch: exact near its end and in turns, carried on in between.
    float legRemaining = Mathf::Infinity;
    /// Whether the stretch's end is in straight sight (known near the end only).
    bool direct = false;
    /// The stretch's length must be worked out along the whole corridor at the next step.
    bool lengthUnknown = true;
    /// Where the agent was when its length was last tracked.
    Vector3 trackedAt;
    /// Path length to the destination, as remainingDistance reports it.
    float remaining = Mathf::Infinity;
    /// Position, velocity and wanted velocity after the last step.
    Vector3 position;
    Vector3 velocity;
    Vector3 desiredVelocity;
    /// Where the agent last put its object, to notice the object being moved by hand.
    Vector3 lastWritten;
    /// Whether it did put its object there in the last step.
    bool wrote = false;
    /// Where placement was last tried, so an agent off the mesh retries only after moving.
    Vector3 lastPlacementTry;
    /// Whether placement was tried at lastPlacementTry.
    bool triedPlacement = false;
    /// The crowd parameters last handed to Detour.
    dtCrowdAgentParams pushed{};

    /// Drops destination and path: the agent has nowhere to go.
    void ForgetPath();
};

/// The Detour crowd of the active mesh: places agents, turns destinations into routes, steers them
/// (agents avoid one another), brakes them onto their stopping points and halts them at links.
class NavCrowd {
public:
    /// A crowd on the query's mesh; `links` maps authored link indices to their components.
    NavCrowd(NavMeshQuery& query, const std::vector<Ref<OffMeshLink>>& links);
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    /// Most agents on the mesh at once.
    static constexpr int kMaxAgents = 128;

    /// Adds the agent at the mesh point nearest `near`; false when none is near or the crowd is full.
    bool Place(AgentMotion& motion, const Vector3& near);
    /// Takes the agent out of the crowd (its slot is free again).
    void Remove(AgentMotion& motion);
    /// The agent's SetDestination, ResetPath, Warp and CompleteOffMeshLink.
    bool SetDestination(AgentMotion& motion, const Vector3& target);
    /// Forgets the path; the agent stops where it is.
    void ResetPath(AgentMotion& motion);
    /// Moves the agent to the mesh point nearest `position`, forgetting its path.
    bool Warp(AgentMotion& motion, const Vector3& position);
    /// Puts an agent halted at a link at the link's end.
    void CompleteLink(AgentMotion& motion);
    /// The link the agent waits at (`current`), or the next one on its path.
    OffMeshLinkData LinkData(const AgentMotion& motion, bool current) const;
    /// One navigation step of `dt` seconds for every agent.
    void Update(std::span<AgentMotion* const> agents, float dt);

private:
    void PreUpdate(AgentMotion& motion, float dt);
    void PostUpdate(AgentMotion& motion, float dt);
    void Plan(AgentMotion& motion);
    void Steer(AgentMotion& motion, float dt);
    void TrackPath(AgentMotion& motion, float dt);
    float ExactLengthRange(const AgentMotion& motion, float dt) const;
    void CheckArrival(AgentMotion& motion);
    void Arrive(AgentMotion& motion);
    void HaltAtLink(AgentMotion& motion);
    void Still(AgentMotion& motion);
    void SyncParams(AgentMotion& motion);
    dtCrowdAgentParams ParamsFor(const AgentMotion& motion) const;
    void WriteTransform(AgentMotion& motion, float dt);

    NavMeshQuery& query;
    const std::vector<Ref<OffMeshLink>>& links;
    std::unique_ptr<dtCrowd, void (*)(dtCrowd*)> crowd;
    bool warnedFull = false;
    // Counts steps, so agents take turns at working out their whole corridor's length.
    unsigned steps = 0;
};
