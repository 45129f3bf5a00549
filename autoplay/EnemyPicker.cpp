#include "autoplay/EnemyPicker.h"

#include "ai/HealthScript.h"
#include "ai/health/HitBox.h"
#include "ai/helicopter/Heli_Health.h"
#include "ai/senses/TargetScript.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "player/FPSPlayer.h"

namespace {
// A soldier's chest, when it names no sight point.
constexpr float kChestHeight = 1.3f;
// The line past the player's own capsule: enough passes for its near and far side.
constexpr int kOwnBodyPasses = 3;
constexpr float kPastOwnBody = 0.01f;

// The first thing on the line from `eye` to `point` that is not the player's own body, which the camera
// looks past (at close range, looking down, the line starts in it).
bool FirstStruck(const Vector3& eye, const Vector3& point, RaycastHit& hit) {
    Vector3 from = eye;
    for (int pass = 0; pass < kOwnBodyPasses; ++pass) {
        if (!Physics::Linecast(from, point, hit, Physics::DefaultRaycastLayers)) return false;
        if (!hit.collider->gameObject().GetComponentInParent<FPSPlayer>()) return true;
        from = hit.point + (point - eye).normalized() * kPastOwnBody;
    }
    return true;
}
}  // namespace

bool EnemyPicker::Alive(const CombatAI::TargetScript& target) {
    if (!target.gameObject().activeInHierarchy()) return false;
    const GameObject* holder = target.healthScriptHolder.get();
    if (!holder) holder = &target.gameObject();
    const auto* health = holder->GetComponentInParent<CombatAI::HealthScript>();
    return !health || health->health > 0.0f;
}

Vector3 EnemyPicker::AimPoint(const CombatAI::TargetScript& target) {
    // A target whose sight point is its own transform has it at its feet.
    const Transform* sight = target.myLOSTarget.get();
    if (sight && sight != &target.transform()) return sight->position();
    return target.transform().position() + Vector3{0.0f, kChestHeight, 0.0f};
}

bool EnemyPicker::InClearSight(const Vector3& eye, const Vector3& point, CombatAI::TargetScript& target) {
    RaycastHit hit;
    if (!FirstStruck(eye, point, hit)) return true;
    const GameObject& hitObject = hit.collider->gameObject();
    const Transform& mine = target.transform().root();
    if (&hitObject.transform().root() == &mine) return true;
    // A soldier's body walks apart from his agent: a hit box of his own is in sight too.
    const auto* box = hitObject.GetComponentInParent<CombatAI::HitBox>();
    const CombatAI::HealthScript* owner = box ? box->myScript.get() : nullptr;
    return owner && &owner->transform().root() == &mine;
}

std::optional<EnemyChoice> EnemyPicker::Pick(const Vector3& eye) const {
    const auto& shared = CombatAI::TargetScript::commonTarget;
    const CombatAI::TargetScript* camera = shared ? shared->targetScript.get() : nullptr;
    std::optional<EnemyChoice> nearestSeen;
    std::optional<EnemyChoice> nearest;
    // The helicopter in sight is shot down first: it leaves with the level's last soldier.
    std::optional<EnemyChoice> helicopter;
    for (CombatAI::TargetScript* target : FindObjectsOfType<CombatAI::TargetScript>()) {
        if (target == camera || target->myTeamID == playerTeam || !Alive(*target)) continue;
        EnemyChoice choice;
        choice.target = Ref<CombatAI::TargetScript>(target);
        choice.aimPoint = AimPoint(*target);
        choice.position = target->transform().position();
        choice.distance = Vector3::Distance(eye, choice.aimPoint);
        if (choice.distance > maxDistance) continue;
        if (target->GetComponent<Heli_Health>()) {
            // Shot at while in sight, never walked to: it hovers wherever the player goes.
            if (InClearSight(eye, choice.aimPoint, *target)) {
                choice.visible = true;
                choice.airborne = true;
                helicopter = choice;
            }
            continue;
        }
        if (!nearest || choice.distance < nearest->distance) nearest = choice;
        if ((!nearestSeen || choice.distance < nearestSeen->distance) &&
            InClearSight(eye, choice.aimPoint, *target)) {
            choice.visible = true;
            nearestSeen = choice;
        }
    }
    if (helicopter) return helicopter;
    return nearestSeen ? nearestSeen : nearest;
}
