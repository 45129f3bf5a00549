/*
 * Wraps the navigation agent so that callers need no null checks of their own: without an agent,
 * orders do nothing and queries give false or 0. Initialize has to run first to supply the agent.
 * Separately, Update measures velocity from the object's real movement, whatever the agent
 * reports.
 */
#include "ai/navigation/NavmeshInterface.h"

#include <cmath>
#include "platform/core/Transform.h"

#include "platform/core/GameObject.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/time/Time.h"

namespace CombatAI {

void NavmeshInterface::Initialize(GameObject& g) {
    // Without this starting point, the first measured velocity would span the distance from the
    // default lastPos.
    lastPos = transform().position();
    agent = g.GetComponent<NavMeshAgent>();
}

void NavmeshInterface::Update() {
    // Paused: the last measured velocity stands.
    if (Time::timeScale <= 0.0f || Time::deltaTime <= 0.0f) return;
    const Vector3 now = transform().position();
    // Moving 0.1 units in a 0.02 s frame gives 5 units per second. The pause check above also
    // keeps this from dividing by zero.
    returnVel = (now - lastPos) / Time::deltaTime;
    lastPos = now;
}

bool NavmeshInterface::AgentEnabled() const {
    const NavMeshAgent* a = agent.get();
    return a && a->isActiveAndEnabled();
}

// AgentEnabled also proves the agent is present, so the call after it needs no null check.
bool NavmeshInterface::SetDestination(const Vector3& v) {
    return AgentEnabled() && agent->SetDestination(v);
}

bool NavmeshInterface::ReachedDestination() const {
    if (!AgentEnabled()) return false;
    const float left = agent->remainingDistance();
    // An infinite distance means the length is unknown, and a pending path can still show 0 left;
    // neither counts as arrival. An agent that halts with 0.5 left has not reached its destination
    // by this test either.
    return std::isfinite(left) && left <= 0.0f && !agent->pathPending();
}

// Needs only a present agent, unlike the queries that go through AgentEnabled and give up on a
// disabled one.
bool NavmeshInterface::PathPartial() const {
    return agent && agent->pathStatus() == NavMeshPathStatus::Partial;
}

bool NavmeshInterface::PathPending() const {
    return agent && agent->pathPending();
}

bool NavmeshInterface::HasPath() const {
    return agent && agent->hasPath();
}

const std::vector<Vector3>& NavmeshInterface::GetNavmeshVertices() const {
    return NavMesh::CalculateTriangulation().vertices;
}

// Written to a disabled agent too, so the speed can be set before EnableAgent.
void NavmeshInterface::SetSpeed(float speed) {
    if (agent) agent->speed = speed;
}

float NavmeshInterface::GetSpeed() const {
    return agent ? agent->speed : 0.0f;
}

void NavmeshInterface::SetAcceleration(float acceleration) {
    if (agent) agent->acceleration = acceleration;
}

float NavmeshInterface::GetAcceleration() const {
    return agent ? agent->acceleration : 0.0f;
}

void NavmeshInterface::SetStoppingDistance(float distance) {
    if (agent) agent->stoppingDistance = distance;
}

float NavmeshInterface::GetStoppingDistance() const {
    return agent ? agent->stoppingDistance : 0.0f;
}

// 0 can mean arrived, disabled or no agent; ReachedDestination tells these apart.
float NavmeshInterface::GetRemainingDistance() const {
    return AgentEnabled() ? agent->remainingDistance() : 0.0f;
}

bool NavmeshInterface::OnNavmeshLink() const {
    return AgentEnabled() && agent->isOnOffMeshLink();
}

void NavmeshInterface::CompleteOffMeshLink() {
    if (AgentEnabled()) agent->CompleteOffMeshLink();
}

// From here until EnableAgent, SetDestination is refused and ReachedDestination stays false.
void NavmeshInterface::DisableAgent() {
    if (agent) agent->SetEnabled(false);
}

void NavmeshInterface::EnableAgent() {
    if (agent) agent->SetEnabled(true);
}

bool NavmeshInterface::HaveOffMeshLinkInPath() const {
    return AgentEnabled() && agent->nextOffMeshLinkData().valid;
}

}  // namespace CombatAI
