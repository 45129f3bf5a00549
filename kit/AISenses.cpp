// What a kit character sees and hears: the player, his leaning head, and the characters it fights.
#include "kit/AI.h"
#include "kit/CharacterDamage.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/time/Time.h"
#include "player/motor/FPSRigidBodyWalker.h"
#include "player/weapons/PlayerWeapons.h"
#include "player/weapons/WeaponBehavior.h"

namespace {
constexpr float kBlindAfterSpawn = 1.0f;
constexpr float kHearAfterDrop = 2.5f;
constexpr float kHeardShotAge = 2.0f;
constexpr float kLeanNear = 2.0f;
constexpr float kLeaning = 0.1f;
// Cosine of about 117 degrees: a player farther than that from straight ahead counts as behind.
constexpr float kBehindDot = -0.45f;
constexpr int kPlayerLayer = 11;
constexpr int kLeanLayer = 20;
}  // namespace

float AI::PlayerEyeHeight() const {
    return FPSWalker ? FPSWalker->capsuleHeight * kPlayerEyeShare : 0.0f;
}

Transform* AI::LeanObject() const {
    return playerTransform ? playerTransform->Find("Lean Collider") : nullptr;
}

bool AI::TargetIsPlayer() const {
    return target && playerTransform && target.get() == playerTransform.get();
}

// The null test matters when there is no lean collider: without it, a null target would equal a
// null LeanObject.
bool AI::TargetIsLeanObject() const {
    return target && target.get() == LeanObject();
}

bool AI::TargetIsLiveAndEnabled() const {
    if (!target) return false;
    if (TargetIsPlayer() || TargetIsLeanObject()) return true;
    return TargetAIComponent && TargetAIComponent->enabled() && TargetAIComponent->isActiveAndEnabled();
}

Vector3 AI::EyePoint() const {
    return transform().position() + transform().up() * eyeHeight;
}

// TargetAIComponent has to be cleared, or CanSeeTarget would drop the player as soon as a former
// opponent's AI was disabled.
void AI::TargetPlayer() {
    if (!playerTransform) return;
    target = playerTransform;
    TargetAIComponent = nullptr;
    TargetCharacterDamageComponent = nullptr;
    targetEyeHeight = PlayerEyeHeight();
}

void AI::DropTarget() {
    target = nullptr;
    TargetAIComponent = nullptr;
    TargetCharacterDamageComponent = nullptr;
    targetVisible = false;
    heardTarget = false;
}

// A shot counts for 2 seconds, so one begun at 10 can be heard until just before 12. Silent shots,
// the first 2.5 seconds after dropTime and a target other than the player all make him inaudible.
void AI::HearPlayer(float distance) {
    const FPSRigidBodyWalker* walker = FPSWalker.get();
    const WeaponBehavior* weapon =
        PlayerWeaponsComponent ? PlayerWeaponsComponent->CurrentWeaponBehaviorComponent.get() : nullptr;
    if (!walker || !weapon) return;
    if (Time::time <= walker->dropTime + kHearAfterDrop || distance >= listenRange) return;
    if (target && !TargetIsPlayer() && !TargetIsLeanObject()) return;
    if (weapon->shootStartTime + kHeardShotAge <= Time::time || weapon->silentShots) return;
    // Calling TargetPlayer here would undo an aim already set on the lean collider.
    if (TargetIsLeanObject()) {
        targetEyeHeight = 0.0f;
        pursueTarget = true;
    } else {
        TargetPlayer();
    }
    timeout = Time::time + kAlertTime;
    heardPlayer = true;
}

// The lean collider is swapped in only for an alerted character that targets the player from
// beyond 2 units. Coming nearer or straightening up restores the player. At exactly 2 units with a
// lean above 0.1, neither branch applies and the target stays.
void AI::HandleLeaning(float distance) {
    const float lean = FPSWalker ? Mathf::Abs(FPSWalker->leanAmt) : 0.0f;
    Transform* leanObject = LeanObject();
    if (distance > kLeanNear && lean > kLeaning) {
        const bool alerted = attackedTime + kAlertTime > Time::time || heardPlayer;
        if (alerted && TargetIsPlayer() && leanObject) {
            target = leanObject;
            targetEyeHeight = 0.0f;
        }
    } else if ((distance < kLeanNear || lean < kLeaning) && TargetIsLeanObject()) {
        TargetPlayer();
    }
}

bool AI::HitBelongsTo(const RaycastHit& hit, const Transform& owner) const {
    const Transform* struck = hit.transform();
    return struck && (struck == &owner || struck->IsChildOf(owner));
}

// True when something stands between the character and its target.
bool AI::ExamineHits() {
    const Transform* aimed = target.get();
    // The player's lean collider is part of him when the target is the player, and the reverse.
    const Transform* targetRoot = TargetIsLeanObject() ? playerTransform.get() : aimed;
    // The first hit outside the character's own body decides, and a list without one means a clear
    // view.
    for (const RaycastHit& hit : hits) {
        if (HitBelongsTo(hit, transform())) continue;
        const int layer = hit.layer();
        // Tested before the target check, so for faction 1 the player blocks the line of fire
        // until playerAttacked is set.
        if (factionNum == 1 && !playerAttacked && (layer == kPlayerLayer || layer == kLeanLayer)) return true;
        if (targetRoot && HitBelongsTo(hit, *targetRoot)) {
            attackHit = hit;
            return false;
        }
        return true;
    }
    return false;
}

// Refreshes targetVisible and the flags around it. A stale target is dropped first, then the
// player may be heard or his lean followed, and last come the range, rear and ray checks. In the
// first second after spawnTime nothing is changed.
void AI::CanSeeTarget() {
    if (Time::time < spawnTime + kBlindAfterSpawn) return;
    const bool targetGone = (TargetAIComponent && !TargetAIComponent->enabled()) ||
                            (target && !target->gameObject().activeInHierarchy());
    if (targetGone) DropTarget();
    if (playerTransform && (factionNum == 2 || factionNum == 3 || playerAttacked)) {
        const Vector3 playerEye = playerTransform->position() + playerTransform->up() * PlayerEyeHeight();
        const float distance = Vector3::Distance(EyePoint(), playerEye);
        if (!heardPlayer && !huntPlayer) {
            HearPlayer(distance);
            // targetVisible keeps its previous value here; callers react to heardPlayer instead.
            if (heardPlayer) return;
        }
        if (huntPlayer && !TargetIsLeanObject()) TargetPlayer();
        if (distance < attackRangeAmt) HandleLeaning(distance);
    }
    if (!TargetIsLiveAndEnabled()) {
        targetVisible = false;
        return;
    }
    targetPos = target->position() + target->up() * targetEyeHeight;
    const Vector3 eye = EyePoint();
    targetDistance = Vector3::Distance(eye, targetPos);
    targetDirection = (targetPos - eye).normalized();
    if (targetDistance > attackRangeAmt) {
        sightBlocked = true;
        targetVisible = false;
        return;
    }
    // The ray ends at the aim point, so whatever stands beyond the target does not count as cover.
    Physics::RaycastAll(eye, targetDirection, hits, targetDistance, searchMask);
    sightBlocked = false;
    const bool sprinting = FPSWalker && FPSWalker->sprintActive;
    const Vector3 toTarget = (targetPos - transform().position()).normalized();
    // An unalerted character misses a player at its back unless he sprints or has been heard.
    // Backstab later reads playerIsBehind to decide whether a melee blow is multiplied.
    if (!huntPlayer && timeout < Time::time && attackedTime + kAlertTime < Time::time && TargetIsPlayer() &&
        !heardPlayer && !sprinting && Vector3::Dot(transform().forward(), toTarget) < kBehindDot) {
        sightBlocked = true;
        playerIsBehind = true;
        targetVisible = false;
        return;
    }
    playerIsBehind = false;
    if (!ExamineHits()) {
        targetVisible = true;
        lastVisibleTime = Time::time;
        // Tells AttackTarget and RotateTowards whether to aim at the lean collider.
        pursueTarget = TargetIsLeanObject();
        return;
    }
    targetVisible = false;
    // An opponent behind cover still gives itself away while its attackTime lies ahead, provided
    // it is within listenRange.
    if (!huntPlayer && TargetAIComponent && TargetAIComponent->attackTime > Time::time &&
        targetDistance < listenRange) {
        heardTarget = true;
        timeout = Time::time + kAlertTime;
    }
}
