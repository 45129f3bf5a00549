/*
 * Component side of an agent: it owns the AgentMotion record that the runtime and the crowd work
 * on. OnEnable registers the record, OnDisable and the destructor unregister it, commands go to
 * the active crowd, and most getters read the record directly. Without a crowd, commands that
 * return a bool give false and link data is empty.
 */
#include "platform/navigation/NavMeshAgent.h"

#include "platform/core/GameObject.h"
#include "platform/navigation/NavCrowd.h"
#include "platform/navigation/NavigationRuntime.h"

namespace {
NavCrowd* ActiveCrowd() {
    NavigationRuntime* runtime = NavigationRuntime::Find();
    return runtime ? runtime->crowd() : nullptr;
}
}  // namespace

// The header only declares AgentMotion, so constructor and destructor must be defined here, where
// the type is complete.
NavMeshAgent::NavMeshAgent() : motion(std::make_unique<AgentMotion>()) {
    motion->agent = this;
}

NavMeshAgent::~NavMeshAgent() {
    // Must come before the record is freed. An agent disabled earlier gets here a second time, so
    // Unregister has to accept a record that is no longer registered.
    if (NavigationRuntime* runtime = NavigationRuntime::Find()) runtime->Unregister(*motion);
}

void NavMeshAgent::OnEnable() {
    if (NavigationRuntime* runtime = NavigationRuntime::Attach()) runtime->Register(*motion);
}

void NavMeshAgent::OnDisable() {
    if (NavigationRuntime* runtime = NavigationRuntime::Find()) runtime->Unregister(*motion);
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
    NavCrowd* crowd = ActiveCrowd();
    return isActiveAndEnabled() && crowd && crowd->SetDestination(*motion, target);
}

Vector3 NavMeshAgent::destination() const {
    return motion->hasDestination ? motion->destination.position : nextPosition();
}

void NavMeshAgent::ResetPath() {
    // Without a slot there is nothing in the crowd to halt, so clearing the record is enough.
    if (NavCrowd* crowd = ActiveCrowd(); crowd && motion->slot >= 0)
        crowd->ResetPath(*motion);
    else
        motion->ForgetPath();
}

float NavMeshAgent::remainingDistance() const {
    return motion->remaining;
}

bool NavMeshAgent::pathPending() const {
    return motion->planWanted || motion->awaitingPath;
}

bool NavMeshAgent::hasPath() const {
    return motion->hasPath;
}

NavMeshPathStatus NavMeshAgent::pathStatus() const {
    return motion->status;
}

Vector3 NavMeshAgent::desiredVelocity() const {
    return motion->desiredVelocity;
}

Vector3 NavMeshAgent::velocity() const {
    return motion->velocity;
}

Vector3 NavMeshAgent::nextPosition() const {
    // Without a slot the crowd does not move the agent, so the object's own position is the
    // answer.
    return motion->slot >= 0 ? motion->position : transform().position();
}

bool NavMeshAgent::isOnNavMesh() const {
    return motion->slot >= 0;
}

bool NavMeshAgent::isOnOffMeshLink() const {
    return motion->stage == AgentStage::OnLink;
}

OffMeshLinkData NavMeshAgent::currentOffMeshLinkData() const {
    NavCrowd* crowd = ActiveCrowd();
    return crowd ? crowd->LinkData(*motion, true) : OffMeshLinkData{};
}

OffMeshLinkData NavMeshAgent::nextOffMeshLinkData() const {
    NavCrowd* crowd = ActiveCrowd();
    return crowd ? crowd->LinkData(*motion, false) : OffMeshLinkData{};
}

void NavMeshAgent::CompleteOffMeshLink() {
    if (NavCrowd* crowd = ActiveCrowd()) crowd->CompleteLink(*motion);
}

bool NavMeshAgent::Warp(const Vector3& position) {
    NavCrowd* crowd = ActiveCrowd();
    return crowd && crowd->Warp(*motion, position);
}
