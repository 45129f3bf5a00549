// How a kit character moves: travel on the mesh, its gait, waypoints, turning and its steps.
#include "kit/AI.h"
#include "kit/CharacterDamage.h"
#include "kit/WaypointGroup.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Random.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/time/Time.h"
#include "player/motor/FPSRigidBodyWalker.h"

namespace {
constexpr float kModelYawSpeed = 180.0f;
}

void AI::SetAnimState(int state) {
    if (Animator* animator = AnimatorComponent.get(); animator && animator->HasParameter("AnimState"))
        animator->SetInteger("AnimState", state);
}

// speedAmt must be set before the call, because it is read here for both the agent and the gait.
// Nothing happens while an attack is unfinished, which keeps the character planted for its shot.
void AI::TravelToPoint(const Vector3& position) {
    if (!attackFinished) return;
    NavMeshAgent* walker = agent.get();
    if (!walker || !walker->isActiveAndEnabled()) return;
    walker->SetDestination(position);
    walker->isStopped = false;
    walker->speed = speedAmt;
    SetSpeed(speedAmt);
}

// PlayFootSteps and UpdateModelYaw take a positive stepInterval as the sign of movement; -1 means
// standing. A pending path counts too, since a destination just set may not have its path yet.
// With walkSpeed 1, a speed of 4 runs and a speed of 1 walks.
void AI::SetSpeed(float speed) {
    const NavMeshAgent* walker = agent.get();
    const bool withPath =
        walker && walker->isActiveAndEnabled() && (walker->hasPath() || walker->pathPending());
    if (speed > walkSpeed && withPath) {
        SetAnimState(Run);
        stepInterval = runStepTime;
    } else if (speed > 0.0f && withPath) {
        SetAnimState(Walk);
        stepInterval = walkStepTime;
    } else {
        stepInterval = -1.0f;
        if (attackFinished && attackTime < Time::time) SetAnimState(Idle);
    }
}

void AI::SearchTarget() {
    if (!attackFinished) return;
    if (TargetIsLiveAndEnabled()) {
        if (!huntPlayer) {
            speedAmt = runSpeed;
            TravelToPoint(target->position());
        }
    } else {
        // A zero timeout lets AttackTarget give up the next time it finds the target out of sight.
        timeout = 0.0f;
        damaged = false;
    }
}

// Goes to and fro along the route: with four points the indices run 0, 1, 2, 3, 2, 1, 0, 1.
// countBackwards carries the direction between calls, and a route of one point or none yields 0.
int AI::PickNextWaypoint(int index) {
    const int count = waypointGroup ? static_cast<int>(waypointGroup->wayPoints.size()) : 0;
    if (count <= 1) return 0;
    if (!countBackwards) {
        if (index + 1 < count) return index + 1;
        countBackwards = true;
        return index - 1;
    }
    if (index - 1 >= 0) return index - 1;
    countBackwards = false;
    return index + 1;
}

void AI::StartRotateTowards(const Vector3& position, float rotationSpeed, float turnTimer, bool attacking) {
    StopCoroutine("RotateTowards");
    StartCoroutine("RotateTowards", RotateTowards(position, rotationSpeed, turnTimer, attacking));
}

// position is taken by value because the coroutine outlives the caller's argument.
Routine AI::RotateTowards(Vector3 position, float rotationSpeed, float turnTimer, bool attacking) {
    const float start = Time::time;
    SetSpeed(0.0f);
    if (NavMeshAgent* walker = agent.get(); walker && walker->isActiveAndEnabled()) walker->isStopped = true;
    while (Time::time < start + turnTimer && !cancelRotate) {
        turning = true;
        Vector3 aim = position;
        // The lean collider is not the player's own transform and has no TargetAIComponent, so it
        // fails this test and is aimed at through the pursueTarget branch.
        const bool liveTarget =
            target && (TargetIsPlayer() || (TargetAIComponent && TargetAIComponent->enabled()));
        if (attacking && liveTarget)
            aim = target->position() + Vector3::up * targetEyeHeight;
        else if (pursueTarget && LeanObject())
            aim = LeanObject()->position();
        Vector3 flat = aim - transform().position();
        flat.y = 0.0f;
        // Standing on the point there is nothing to turn toward.
        if (flat.x == 0.0f && flat.z == 0.0f) break;
        const Quaternion wanted = Quaternion::LookRotation(flat);
        // At a rotationSpeed of 20 and a frame of 0.02 seconds, each step covers 0.4 of the
        // remaining turn. Only the yaw is kept, so the character stays upright.
        const Quaternion turned =
            Quaternion::Slerp(transform().rotation(), wanted, rotationSpeed * Time::deltaTime);
        transform().SetRotation(Quaternion::Euler(0.0f, turned.eulerAngles().y, 0.0f));
        co_await NextFrame();
    }
    turning = false;
    cancelRotate = false;
}

Routine AI::UpdateModelYaw() {
    while (true) {
        const float wanted = stepInterval > 0.0f ? movingYaw : idleYaw;
        // At 180 degrees a second, a swing of 90 between idleYaw and movingYaw takes half a
        // second.
        yawAmt = Mathf::MoveTowards(yawAmt, wanted, kModelYawSpeed * Time::deltaTime);
        if (Transform* model = objectWithAnims.get())
            model->SetLocalRotation(Quaternion::Euler(0.0f, yawAmt, 0.0f));
        co_await NextFrame();
    }
}

Routine AI::PlayFootSteps() {
    while (true) {
        if (stepInterval > 0.0f && !footSteps.empty()) {
            if (AudioSource* steps = footstepsFx.get()) {
                steps->SetPitch(1.0f);
                const int pick = Random::Range(0, static_cast<int>(footSteps.size()));
                steps->PlayOneShot(footSteps[static_cast<std::size_t>(pick)], footStepVol);
            }
            // The wait is fixed when it begins, so a change of gait or a stop takes effect only
            // after it ends.
            co_await WaitForSeconds(stepInterval);
        } else {
            co_await NextFrame();
        }
    }
}
