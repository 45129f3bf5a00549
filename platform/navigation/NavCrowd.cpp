#include "platform/navigation/NavCrowd.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/navigation/DetourVector.h"
#include "platform/navigation/NavMeshAgent.h"

namespace {
// An agent counts as at a point within this distance (a stopping distance of 0 still needs a little).
constexpr float kArrivalTolerance = 0.02f;
// Below this ground speed the object keeps its facing instead of turning toward noise.
constexpr float kTurnSpeedFloor = 0.1f;
// No separation force: Detour's pushes agents apart across the whole avoidance range, bending the paths
// of agents metres apart; velocity sampling alone keeps them clear of one another.
constexpr unsigned char kSteerFlags =
    DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
constexpr unsigned char kAvoidanceQuality = 3;
// Far from its end, a stretch's length is walked out along the whole corridor once in this many steps
// (agents take turns); in between it is carried on from the agent's moves and the crowd's next corners.
constexpr int kExactLengthEvery = 8;

void SetAvoidanceQualities(dtCrowd& crowd) {
    // Coarse to fine sampling of candidate velocities; agents use the finest.
    const int divisions[] = {5, 5, 7, 7};
    const int rings[] = {2, 2, 2, 3};
    const int depths[] = {1, 2, 3, 3};
    for (int i = 0; i < 4; ++i) {
        dtObstacleAvoidanceParams params = *crowd.getObstacleAvoidanceParams(0);
        params.velBias = 0.5f;
        params.adaptiveDivs = static_cast<unsigned char>(divisions[i]);
        params.adaptiveRings = static_cast<unsigned char>(rings[i]);
        params.adaptiveDepth = static_cast<unsigned char>(depths[i]);
        crowd.setObstacleAvoidanceParams(i, &params);
    }
}

// How far from its stopping point an agent walking at full speed starts braking onto it.
float ApproachRange(const NavMeshAgent& agent, float dt) {
    const float topSpeed = std::max(agent.speed, 0.0f);
    const float accel = std::max(agent.acceleration, 1e-3f);
    const float braking = topSpeed * topSpeed / (2.0f * accel);
    return std::max(braking, 2.0f * agent.radius) + topSpeed * dt;
}

// Path length through the crowd's next corners, then straight on to the corridor's target: never less
// than the straight line to it, so an agent far from its stopping point cannot seem to have arrived.
float CornerLength(const dtCrowdAgent& ag, const Vector3& from, const Vector3& target) {
    float length = 0.0f;
    Vector3 at = from;
    for (int i = 0; i < ag.ncorners; ++i) {
        const Vector3 corner = FromDt(&ag.cornerVerts[i * 3]);
        length += Vector3::Distance(at, corner);
        at = corner;
    }
    return length + Vector3::Distance(at, target);
}

bool SameParams(const dtCrowdAgentParams& a, const dtCrowdAgentParams& b) {
    return a.radius == b.radius && a.height == b.height && a.maxAcceleration == b.maxAcceleration &&
           a.maxSpeed == b.maxSpeed && a.updateFlags == b.updateFlags;
}
}  // namespace

NavCrowd::NavCrowd(NavMeshQuery& navQuery, const std::vector<Ref<OffMeshLink>>& linkComponents)
    : query(navQuery), links(linkComponents), crowd(dtAllocCrowd(), dtFreeCrowd) {
    const float maxRadius = std::max(1.0f, query.mesh().settings().agentRadius * 2.0f);
    // Detour's crowd takes a mutable mesh but only reads it; the shared mesh stays unchanged.
    crowd->init(kMaxAgents, maxRadius, const_cast<dtNavMesh*>(&query.mesh().Detour()));
    *crowd->getEditableFilter(0) = query.GroundFilter();
    SetAvoidanceQualities(*crowd);
}

NavCrowd::~NavCrowd() = default;

dtCrowdAgentParams NavCrowd::ParamsFor(const AgentMotion& motion) const {
    const NavMeshAgent& agent = *motion.agent;
    dtCrowdAgentParams params{};
    params.radius = std::max(agent.radius, 0.05f);
    params.height = std::max(agent.height, 0.1f);
    params.maxAcceleration = std::max(agent.acceleration, 0.0f);
    params.maxSpeed = agent.isStopped ? 0.0f : std::max(agent.speed, 0.0f);
    params.collisionQueryRange = params.radius * 12.0f;
    params.pathOptimizationRange = params.radius * 30.0f;
    params.separationWeight = 2.0f;
    // Braking onto a point is exact only without the sampled avoidance velocities.
    params.updateFlags =
        kSteerFlags | (motion.stage == AgentStage::Approaching ? 0 : DT_CROWD_OBSTACLE_AVOIDANCE);
    params.obstacleAvoidanceType = kAvoidanceQuality;
    params.queryFilterType = 0;
    return params;
}

void NavCrowd::SyncParams(AgentMotion& motion) {
    const dtCrowdAgentParams params = ParamsFor(motion);
    if (SameParams(params, motion.pushed)) return;
    crowd->updateAgentParameters(motion.slot, &params);
    motion.pushed = params;
}

bool NavCrowd::Place(AgentMotion& motion, const Vector3& near) {
    const NavPoint point = query.Nearest(near);
    if (!point.valid()) return false;
    const dtCrowdAgentParams params = ParamsFor(motion);
    const int slot = crowd->addAgent(DtVec(point.position).get(), &params);
    if (slot < 0) {
        // A full crowd is no reason to wait for a move: the agent tries again next step.
        motion.triedPlacement = false;
        if (!std::exchange(warnedFull, true))
            Debug::LogWarning("navigation crowd is full: agent '" + motion.agent->name() +
                              "' stays off the mesh");
        return false;
    }
    motion.slot = slot;
    motion.pushed = params;
    motion.position = point.position;
    motion.velocity = motion.desiredVelocity = Vector3::zero;
    motion.stage = AgentStage::Idle;
    return true;
}

void NavCrowd::Remove(AgentMotion& motion) {
    if (motion.slot >= 0) crowd->removeAgent(motion.slot);
    motion.slot = -1;
    motion.velocity = motion.desiredVelocity = Vector3::zero;
}

void AgentMotion::ForgetPath() {
    hasDestination = planWanted = awaitingPath = hasPath = false;
    status = NavMeshPathStatus::Invalid;
    route = NavRoute{};
    remaining = legRemaining = Mathf::Infinity;
    stage = AgentStage::Idle;
}

// Stops the agent where it stands: no target, no velocity.
void NavCrowd::Still(AgentMotion& motion) {
    crowd->resetMoveTarget(motion.slot);
    dtCrowdAgent* ag = crowd->getEditableAgent(motion.slot);
    dtVset(ag->vel, 0, 0, 0);
    dtVset(ag->nvel, 0, 0, 0);
    dtVset(ag->dvel, 0, 0, 0);
    ag->state = DT_CROWDAGENT_STATE_WALKING;
    motion.velocity = motion.desiredVelocity = Vector3::zero;
}

bool NavCrowd::SetDestination(AgentMotion& motion, const Vector3& target) {
    if (motion.slot < 0) return false;
    const NavPoint point = query.Nearest(target);
    if (!point.valid()) return false;
    // Asked again for where it is already heading (decision cycles do that): the path stands.
    const bool heading = motion.stage == AgentStage::Walking || motion.stage == AgentStage::Approaching;
    if (heading && motion.hasDestination && point.position == motion.destination.position) return true;
    motion.destination = point;
    motion.hasDestination = motion.planWanted = true;
    motion.awaitingPath = motion.hasPath = false;
    motion.remaining = Mathf::Infinity;
    return true;
}

void NavCrowd::ResetPath(AgentMotion& motion) {
    motion.ForgetPath();
    if (motion.slot >= 0) Still(motion);
}

bool NavCrowd::Warp(AgentMotion& motion, const Vector3& position) {
    const NavPoint point = query.Nearest(position);
    if (!point.valid()) return false;
    motion.ForgetPath();
    Remove(motion);
    NavMeshAgent& agent = *motion.agent;
    if (agent.isActiveAndEnabled()) Place(motion, point.position);
    if (agent.updatePosition) agent.transform().SetPosition(point.position);
    motion.lastWritten = agent.transform().position();
    motion.wrote = agent.updatePosition;
    motion.triedPlacement = false;
    return true;
}

void NavCrowd::CompleteLink(AgentMotion& motion) {
    if (motion.stage != AgentStage::OnLink) return;
    const NavPoint end = motion.route.linkEnd;
    Remove(motion);
    if (!Place(motion, end.position)) return;
    motion.planWanted = motion.hasDestination;
    NavMeshAgent& agent = *motion.agent;
    if (agent.updatePosition) {
        agent.transform().SetPosition(motion.position);
        motion.lastWritten = agent.transform().position();
        motion.wrote = true;
    }
}

OffMeshLinkData NavCrowd::LinkData(const AgentMotion& motion, bool current) const {
    const bool onLink = motion.stage == AgentStage::OnLink;
    const bool ahead = motion.hasPath && motion.route.viaLink &&
                       (motion.stage == AgentStage::Walking || motion.stage == AgentStage::Approaching);
    if (current ? !onLink : !ahead) return {};
    OffMeshLinkData data;
    data.valid = true;
    data.startPos = motion.route.linkStart.position;
    data.endPos = motion.route.linkEnd.position;
    if (motion.route.linkIndex < links.size()) data.offMeshLink = links[motion.route.linkIndex];
    return data;
}

void NavCrowd::Update(std::span<AgentMotion* const> agents, float dt) {
    for (AgentMotion* motion : agents)
        PreUpdate(*motion, dt);
    crowd->update(dt, nullptr);
    ++steps;
    for (AgentMotion* motion : agents)
        PostUpdate(*motion, dt);
}

void NavCrowd::PreUpdate(AgentMotion& motion, float dt) {
    NavMeshAgent& agent = *motion.agent;
    const Vector3 here = agent.transform().position();
    if (motion.slot < 0) {
        // Off the mesh: try again only once the object has moved.
        if (motion.triedPlacement && here == motion.lastPlacementTry) return;
        motion.triedPlacement = true;
        motion.lastPlacementTry = here;
        if (!Place(motion, here)) return;
        motion.planWanted = motion.hasDestination;
    } else if (agent.updatePosition && motion.wrote && here != motion.lastWritten) {
        // Game code moved the object: the agent follows it and keeps its destination.
        Remove(motion);
        motion.triedPlacement = true;
        motion.lastPlacementTry = here;
        if (!Place(motion, here)) return;
        motion.planWanted = motion.hasDestination;
    }
    if (motion.planWanted && motion.stage != AgentStage::OnLink) Plan(motion);
    Steer(motion, dt);
    SyncParams(motion);
}

void NavCrowd::Plan(AgentMotion& motion) {
    motion.planWanted = false;
    const dtCrowdAgent* ag = crowd->getAgent(motion.slot);
    const NavPoint from{ag->corridor.getFirstPoly(), FromDt(ag->npos)};
    if (!query.PlanRoute(from, motion.destination, motion.route)) {
        motion.status = NavMeshPathStatus::Invalid;
        motion.awaitingPath = motion.hasPath = false;
        motion.remaining = Mathf::Infinity;
        motion.stage = AgentStage::Idle;
        Still(motion);
        return;
    }
    motion.status = motion.route.status;
    motion.awaitingPath = true;
    motion.hasPath = false;
    motion.stage = AgentStage::Walking;
    crowd->requestMoveTarget(motion.slot, motion.route.legEnd.ref, DtVec(motion.route.legEnd.position).get());
}

// Near its stopping point, in straight sight of it, the agent brakes onto it at its own acceleration
// (the crowd's steering would only creep up to it).
void NavCrowd::Steer(AgentMotion& motion, float dt) {
    if (motion.awaitingPath ||
        (motion.stage != AgentStage::Walking && motion.stage != AgentStage::Approaching))
        return;
    const NavMeshAgent& agent = *motion.agent;
    const float rest = motion.route.viaLink ? motion.route.restLength : 0.0f;
    const float toStop = std::max(0.0f, motion.legRemaining - std::max(0.0f, agent.stoppingDistance - rest));
    const float topSpeed = agent.isStopped ? 0.0f : std::max(agent.speed, 0.0f);
    const float accel = std::max(agent.acceleration, 1e-3f);
    if (motion.stage == AgentStage::Walking) {
        if (!motion.direct || toStop > ApproachRange(agent, dt)) return;
        motion.stage = AgentStage::Approaching;
    }
    const Vector3 toEnd = motion.route.legEnd.position - motion.position;
    const float distance = toEnd.magnitude();
    const float wanted = Mathf::Min(topSpeed, Mathf::Min(std::sqrt(2.0f * accel * toStop), toStop / dt));
    const Vector3 velocity = distance > 1e-6f ? toEnd * (wanted / distance) : Vector3::zero;
    crowd->requestMoveVelocity(motion.slot, DtVec(velocity).get());
}

void NavCrowd::PostUpdate(AgentMotion& motion, float dt) {
    if (motion.slot < 0) return;
    const dtCrowdAgent* ag = crowd->getAgent(motion.slot);
    motion.position = FromDt(ag->npos);
    motion.velocity = FromDt(ag->vel);
    motion.desiredVelocity = FromDt(ag->nvel);
    switch (motion.stage) {
        case AgentStage::Walking:
        case AgentStage::Approaching:
            TrackPath(motion, dt);
            break;
        case AgentStage::Arrived:
            motion.remaining = 0.0f;
            break;
        case AgentStage::OnLink:
            motion.velocity = motion.desiredVelocity = Vector3::zero;
            break;
        case AgentStage::Idle:
            break;
    }
    WriteTransform(motion, dt);
}

void NavCrowd::TrackPath(AgentMotion& motion, float dt) {
    const dtCrowdAgent* ag = crowd->getAgent(motion.slot);
    if (motion.awaitingPath) {
        if (ag->targetState == DT_CROWDAGENT_TARGET_FAILED) {
            motion.status = NavMeshPathStatus::Invalid;
            motion.ForgetPath();
            Still(motion);
            return;
        }
        if (ag->targetState != DT_CROWDAGENT_TARGET_VALID) return;
        motion.awaitingPath = false;
        motion.hasPath = true;
        motion.lengthUnknown = true;
    }
    const Vector3 legEnd = motion.route.legEnd.position;
    if (motion.stage == AgentStage::Approaching) {
        motion.legRemaining = Vector3::Distance(motion.position, legEnd);
        if (!query.InLineOfSight({ag->corridor.getFirstPoly(), motion.position}, legEnd)) {
            // Pushed out of sight of its stopping point: back to following the path.
            motion.stage = AgentStage::Walking;
            motion.lengthUnknown = true;
            crowd->requestMoveTarget(motion.slot, motion.route.legEnd.ref, DtVec(legEnd).get());
        }
    } else {
        // A long stretch may get a corridor ending short of it; the gap is walked in a straight line.
        const Vector3 target = FromDt(ag->corridor.getTarget());
        const float gap = Vector3::Distance(target, legEnd);
        const bool nearEnd = Vector3::Distance(motion.position, legEnd) <= ExactLengthRange(motion, dt);
        const bool turn = (steps + static_cast<unsigned>(motion.slot)) % kExactLengthEvery == 0;
        if (nearEnd || turn || motion.lengthUnknown) {
            motion.legRemaining = query.CorridorLength(motion.position, target, ag->corridor.getPath(),
                                                       ag->corridor.getPathCount(), motion.direct) +
                                  gap;
            motion.lengthUnknown = false;
        } else {
            // Far from any decision: the last length less the ground covered since, or the length through
            // the next corners when that is more (it is never less than the straight line).
            const float walked = Vector3::Distance(motion.trackedAt, motion.position);
            motion.legRemaining =
                std::max(CornerLength(*ag, motion.position, target) + gap, motion.legRemaining - walked);
            motion.direct = false;
        }
    }
    motion.trackedAt = motion.position;
    CheckArrival(motion);
}

float NavCrowd::ExactLengthRange(const AgentMotion& motion, float dt) const {
    // Arrival, a halt at a link and the start of braking all happen within this straight-line distance
    // of the stretch's end (next frame's step may be longer: twice this one's is allowed for).
    const NavMeshAgent& agent = *motion.agent;
    const float rest = motion.route.viaLink ? motion.route.restLength : 0.0f;
    return std::max(0.0f, agent.stoppingDistance - rest) + ApproachRange(agent, 2.0f * dt) +
           kArrivalTolerance;
}

void NavCrowd::CheckArrival(AgentMotion& motion) {
    const float rest = motion.route.viaLink ? motion.route.restLength : 0.0f;
    motion.remaining = motion.legRemaining + rest;
    if (motion.remaining <= std::max(motion.agent->stoppingDistance, 0.0f) + kArrivalTolerance)
        Arrive(motion);
    else if (motion.route.viaLink && motion.legRemaining <= kArrivalTolerance)
        HaltAtLink(motion);
}

void NavCrowd::Arrive(AgentMotion& motion) {
    Still(motion);
    motion.stage = AgentStage::Arrived;
    motion.remaining = 0.0f;
}

void NavCrowd::HaltAtLink(AgentMotion& motion) {
    Still(motion);
    // The halted agent is pinned at the link's start: the crowd moves only walking agents, while the
    // others still see it and walk round it.
    dtCrowdAgent* ag = crowd->getEditableAgent(motion.slot);
    const NavPoint start = motion.route.linkStart;
    ag->corridor.reset(start.ref, DtVec(start.position).get());
    ToDt(start.position, ag->npos);
    ag->state = DT_CROWDAGENT_STATE_OFFMESH;
    motion.position = start.position;
    motion.stage = AgentStage::OnLink;
    motion.remaining = motion.route.restLength;
}

void NavCrowd::WriteTransform(AgentMotion& motion, float dt) {
    NavMeshAgent& agent = *motion.agent;
    Transform& transform = agent.transform();
    motion.wrote = agent.updatePosition;
    if (agent.updatePosition) {
        transform.SetPosition(motion.position);
        motion.lastWritten = transform.position();
    }
    const Vector3 ground{motion.velocity.x, 0.0f, motion.velocity.z};
    const bool moving = motion.stage == AgentStage::Walking || motion.stage == AgentStage::Approaching;
    if (agent.updateRotation && moving && ground.sqrMagnitude() > kTurnSpeedFloor * kTurnSpeedFloor) {
        const Quaternion facing = Quaternion::LookRotation(ground);
        transform.SetRotation(
            Quaternion::RotateTowards(transform.rotation(), facing, agent.angularSpeed * dt));
    }
}
