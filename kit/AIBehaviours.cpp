// The kit character's behaviour loops: standing watch, patrolling, attacking and shooting.
#include "kit/AI.h"
#include "kit/NPCAttack.h"
#include "kit/NPCRegistry.h"
#include "kit/WaypointGroup.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Transform.h"
#include "platform/math/Random.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/time/Time.h"

namespace {
constexpr float kPassInterval = 0.3f;
constexpr float kWalkAfterRun = 2.0f;
// Added to the clock when a shot is fired. While attackTime lies ahead, StandWatch and Patrol give
// no travel orders, SetSpeed holds back the idle pose, and a character that has this one as its
// target can hear it.
constexpr float kAttackHold = 2.0f;
constexpr float kLevelSettle = 1.0f;
constexpr float kShotTail = 0.75f;
constexpr float kAimTurnSpeed = 20.0f;
constexpr float kAimTurnTime = 2.0f;
}  // namespace

// animInit is shared by StandWatch, Patrol and AttackTarget, so whichever asks first uses up the
// single zero. Callers turn zero into NextFrame instead of a timed wait.
float AI::PassDelay() {
    // The first pass after start-up repeats on the next frame.
    if (animInit) return kPassInterval;
    animInit = true;
    return 0.0f;
}

// The flag is set only once the player's capsule has been found, so the attempt is repeated each
// pass until the player is active. Colliders added to the list afterwards are not paired.
void AI::IgnorePlayerCollisionsOnce() {
    if (playerCollisionsIgnored || !playerObj || !playerObj->activeInHierarchy()) return;
    Collider* capsule = playerObj->GetComponent<CapsuleCollider>();
    if (!capsule) return;
    for (const Ref<Collider>& own : colliders)
        if (Collider* each = own.get()) Physics::IgnoreCollision(*each, *capsule);
    playerCollisionsIgnored = true;
}

// Works in three distance bands. With pickNextDestDist at 2, the character runs beyond 4, stops at
// 2 or nearer, and in between walks only if its last run was more than 2 seconds ago; until then
// speedAmt keeps its earlier value.
void AI::FollowPlayer() {
    if (!playerTransform) return;
    const float distance = Vector3::Distance(transform().position(), playerTransform->position());
    if (distance > pickNextDestDist) {
        if (distance > 2.0f * pickNextDestDist) {
            speedAmt = runSpeed;
            lastRunTime = Time::time;
        } else if (lastRunTime + kWalkAfterRun < Time::time) {
            speedAmt = walkSpeed;
        }
        TravelToPoint(playerTransform->position());
        return;
    }
    speedAmt = 0.0f;
    if (NavMeshAgent* walker = agent.get(); walker && walker->isActiveAndEnabled()) walker->isStopped = true;
    SetSpeed(0.0f);
}

namespace {
void Stop(AI& ai) {
    ai.speedAmt = 0.0f;
    if (NavMeshAgent* walker = ai.agent.get(); walker && walker->isActiveAndEnabled())
        walker->isStopped = true;
    ai.SetSpeed(0.0f);
}
}  // namespace

Routine AI::StandWatch() {
    while (true) {
        if (huntPlayer) {
            BeginSpawn();
            co_return;
        }
        // For kAlertTime seconds after a hit the range is six times as wide, so an attackRange of
        // 10 reaches 60 and a distant shooter can be noticed.
        attackRangeAmt = attackedTime + kAlertTime > Time::time ? 6.0f * attackRange : attackRange;
        IgnorePlayerCollisionsOnce();
        CanSeeTarget();
        // Awaiting suspends this loop until AttackTarget gives up, so the walk back to
        // startPosition does not compete with the fight.
        if (targetVisible || heardPlayer || heardTarget)
            co_await AttackTarget();
        else if (NPCRegistry* registry = NPCRegistryComponent.get())
            registry->FindClosestTarget(&gameObject(), *this, transform().position(), attackRangeAmt,
                                        factionNum);
        if (attackTime < Time::time) {
            if (!followPlayer || orderedMove) {
                if (Vector3::Distance(transform().position(), startPosition) > pickNextDestDist) {
                    speedAmt = orderedMove ? runSpeed : walkSpeed;
                    TravelToPoint(startPosition);
                } else {
                    Stop(*this);
                }
            } else {
                FollowPlayer();
            }
        }
        if (const float delay = PassDelay(); delay > 0.0f)
            co_await WaitForSeconds(delay);
        else
            co_await NextFrame();
    }
}

// Follows the route until it ends, is lost, or an ordered move reaches its goal. Each of these
// starts StandWatch and ends this loop, which keeps two loops from steering one agent.
Routine AI::Patrol() {
    while (true) {
        if (huntPlayer) {
            BeginSpawn();
            co_return;
        }
        const WaypointGroup* route = waypointGroup.get();
        if (!curWayPoint || !route) {
            StartCoroutine("StandWatch", StandWatch());
            co_return;
        }
        if (Vector3::Distance(transform().position(), curWayPoint->position()) <= pickNextDestDist) {
            const int index = route->IndexOf(curWayPoint.get());
            const int last = static_cast<int>(route->wayPoints.size()) - 1;
            // A lone waypoint gives last == 0 and is treated like the final point of a patrolOnce
            // route. startPosition is moved there before StandWatch begins, because that is the
            // place StandWatch returns to.
            if ((patrolOnce && index == last) || last == 0) {
                speedAmt = 0.0f;
                startPosition = curWayPoint->position();
                StartCoroutine("StandWatch", StandWatch());
                co_return;
            }
            curWayPoint = route->wayPoints[static_cast<std::size_t>(PickNextWaypoint(index))];
            if (spawned) walkOnPatrol = true;
        }
        attackRangeAmt = attackedTime + kAlertTime > Time::time ? 6.0f * attackRange : attackRange;
        IgnorePlayerCollisionsOnce();
        CanSeeTarget();
        if (targetVisible || heardPlayer || heardTarget) co_await AttackTarget();
        if (NPCRegistry* registry = NPCRegistryComponent.get())
            registry->FindClosestTarget(&gameObject(), *this, transform().position(), attackRangeAmt,
                                        factionNum);
        // curWayPoint is tested again because the awaited fight may have let many frames go by
        // since the check at the top.
        if (attackTime < Time::time && curWayPoint) {
            // followPlayer alone trails the player. With neither flag or with both, the route goes
            // on. orderedMove alone runs to startPosition and switches to StandWatch on arrival.
            if (!orderedMove && followPlayer) {
                FollowPlayer();
            } else if (!orderedMove || followPlayer) {
                speedAmt = walkOnPatrol ? walkSpeed : runSpeed;
                TravelToPoint(curWayPoint->position());
            } else if (Vector3::Distance(transform().position(), startPosition) <= pickNextDestDist) {
                Stop(*this);
                StartCoroutine("StandWatch", StandWatch());
                co_return;
            } else {
                speedAmt = runSpeed;
                TravelToPoint(startPosition);
            }
        }
        if (const float delay = PassDelay(); delay > 0.0f)
            co_await WaitForSeconds(delay);
        else
            co_await NextFrame();
    }
}

void AI::AttackVoice() {
    // An alert that is still owed suppresses the taunt, so one call does not start both voices.
    const bool alertDue = !alertTaunt && !alertSnds.empty();
    if (lastTauntTime + tauntDelay < Time::time && Random::value() < tauntChance && !alertDue &&
        !tauntSnds.empty()) {
        PlayVoice(tauntSnds[static_cast<std::size_t>(Random::Range(0, static_cast<int>(tauntSnds.size())))],
                  tauntVol);
        lastTauntTime = Time::time;
    }
    if (!alertTaunt) {
        if (!alertSnds.empty()) {
            PlayVoice(
                alertSnds[static_cast<std::size_t>(Random::Range(0, static_cast<int>(alertSnds.size())))],
                alertVol);
            lastTauntTime = Time::time;
        }
        alertTaunt = true;
    }
}

// Awaited by StandWatch and Patrol. It returns when the target is gone, disabled, out of range, or
// unseen until timeout has passed. While huntPlayer is set, only a missing target ends it.
Routine AI::AttackTarget() {
    if (Time::timeSinceLevelLoad < kLevelSettle) co_await WaitForSeconds(kLevelSettle);
    while (true) {
        if (!target || (TargetAIComponent && !TargetAIComponent->enabled() && !huntPlayer)) {
            TargetAIComponent = nullptr;
            timeout = 0.0f;
            // Clearing the heard flags keeps an old noise from sending the caller straight back
            // in, and clearing damaged lets Retaliate choose a target again.
            heardPlayer = heardTarget = damaged = false;
            co_return;
        }
        AttackVoice();
        const float distance = Vector3::Distance(transform().position(), target->position());
        if (!huntPlayer) {
            if ((heardPlayer && (TargetIsPlayer() || TargetIsLeanObject())) || heardTarget) {
                speedAmt = runSpeed;
                SearchTarget();
            }
            // This loop does not recompute attackRangeAmt, so the width the caller set before the
            // fight is the one compared here.
            if (distance > attackRangeAmt) {
                DropTarget();
                speedAmt = walkSpeed;
                co_return;
            }
        } else {
            TargetPlayer();
            speedAmt = runSpeed;
            TravelToPoint(target->position());
        }
        Transform* leanObject = LeanObject();
        lastVisibleTargetPosition = pursueTarget && leanObject
                                        ? leanObject->position()
                                        : target->position() + target->up() * targetEyeHeight;
        CanSeeTarget();
        // CanSeeTarget can drop the target. Going back to the top lets the null check there clean
        // up and return before target is used below.
        if (!target) continue;
        if (!targetVisible) {
            if (!huntPlayer && attackFinished) {
                // An unseen target is chased until timeout, which each sighting pushes kAlertTime
                // ahead. Resetting alertTaunt lets the next encounter open with an alert sound
                // again.
                if (timeout < Time::time) {
                    heardPlayer = heardTarget = alertTaunt = false;
                    Stop(*this);
                    target = nullptr;
                    TargetAIComponent = nullptr;
                    co_return;
                }
                speedAmt = runSpeed;
                SearchTarget();
            }
        } else {
            timeout = Time::time + kAlertTime;
            // Measured anew because CanSeeTarget may have swapped the player for his lean
            // collider, or the reverse.
            const float near = Vector3::Distance(transform().position(), target->position());
            if (near < shootRange) {
                if (NavMeshAgent* walker = agent.get(); walker && walker->isActiveAndEnabled())
                    walker->isStopped = true;
                // A turn in progress follows a live target by itself each frame, so it need not be
                // restarted every pass.
                if (!turning)
                    StartRotateTowards(lastVisibleTargetPosition, kAimTurnSpeed, kAimTurnTime, true);
            } else if (!huntPlayer) {
                speedAmt = runSpeed;
                SearchTarget();
            }
            Vector3 facing = transform().forward();
            Vector3 toAim = lastVisibleTargetPosition - EyePoint();
            // Dropping the height leaves only the sideways angle, so a target straight ahead but
            // far above still passes the shootAngle test.
            facing.y = toAim.y = 0.0f;
            if (near < shootRange && Vector3::Angle(facing, toAim) < shootAngle) {
                if (attackFinished)
                    co_await Shoot();
                else
                    Stop(*this);
            }
        }
        if (const float delay = PassDelay(); delay > 0.0f)
            co_await WaitForSeconds(delay);
        else
            co_await NextFrame();
    }
}

// attackFinished doubles as a movement lock: TravelToPoint and SearchTarget return at once while
// it is false. With delayShootTime 0.5 and shotDuration 1, the shot falls at 0.5 seconds and the
// lock opens between 2 and 2.75.
Routine AI::Shoot() {
    attackFinished = false;
    speedAmt = 0.0f;
    if (NavMeshAgent* walker = agent.get(); walker && walker->isActiveAndEnabled()) walker->isStopped = true;
    SetAnimState(Attack);
    if (Animator* animator = AnimatorComponent.get(); animator && animator->HasParameter("Attack"))
        animator->SetTrigger("Attack");
    co_await WaitForSeconds(delayShootTime);
    if (NPCAttack* gun = NPCAttackComponent.get()) gun->Fire();
    if (cancelAttackTaunt && vocalFx) vocalFx->Stop();
    attackTime = Time::time + kAttackHold;
    co_await WaitForSeconds(delayShootTime + Random::Range(shotDuration, shotDuration + kShotTail));
    attackFinished = true;
    SetAnimState(Idle);
}
