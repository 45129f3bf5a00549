/*
 * Switches a character between animation and physics, and blends it back to its feet afterwards.
 * `SetRagdolled` moves `state` from animated to ragdolled and then to blending, where the fallen
 * pose is stored; `LateUpdate` mixes that pose with the get-up animation until the animator has
 * full control. `Start` must have run first, since it collects the bodies, bones and animator the
 * rest rely on.
 */
#include "ai/extras/RagdollHelper.h"

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/time/Time.h"

namespace CombatAI {

namespace {
constexpr float kGroundRayLength = 100.0f;

Transform* Bone(const Animator* anim, HumanBodyBones bone) {
    return anim ? anim->GetBoneTransform(bone) : nullptr;
}

Vector3 Flat(const Vector3& v) {
    return {v.x, 0.0f, v.z};
}
}  // namespace

void RagdollHelper::Start() {
    std::vector<Rigidbody*> found;
    gameObject().GetComponentsInChildren(found, true);
    bodies.assign(found.begin(), found.end());
    // Kinematic bodies follow the animated bones instead of falling, which suits the initial
    // animated state.
    SetKinematic(true);
    std::vector<Transform*> transforms;
    gameObject().GetComponentsInChildren(transforms, true);
    bodyParts.clear();
    // The object itself is no body part: blending it back would undo the turn that lays the get-up
    // animation where the body fell.
    for (Transform* part : transforms)
        if (part != &transform()) bodyParts.push_back({part, part->position(), part->rotation()});
    anim = GetComponent<Animator>();
}

void RagdollHelper::SetKinematic(bool kinematic) {
    for (const Ref<Rigidbody>& body : bodies)
        if (body) body->SetIsKinematic(kinematic);
}

void RagdollHelper::SetRagdolled(bool value) {
    // Each change is accepted only from its matching state, so calls made during the blend do
    // nothing.
    if (value && state == RagdollState::animated) {
        SetKinematic(false);
        if (anim) anim->SetEnabled(false);
        state = RagdollState::ragdolled;
    } else if (!value && state == RagdollState::ragdolled) {
        SetKinematic(true);
        ragdollingEndTime = Time::time;
        if (anim) anim->SetEnabled(true);
        state = RagdollState::blendToAnim;
        // Stored now, while the bones still lie as physics left them; the animator poses them only
        // later.
        StoreFallenPose();
    }
}

void RagdollHelper::StoreFallenPose() {
    for (BodyPart& part : bodyParts) {
        if (!part.transform) continue;
        part.storedPosition = part.transform->position();
        part.storedRotation = part.transform->rotation();
    }
    const Transform* left = Bone(anim.get(), HumanBodyBones::LeftFoot);
    const Transform* right = Bone(anim.get(), HumanBodyBones::RightFoot);
    if (left && right) ragdolledFeetPosition = (left->position() + right->position()) * 0.5f;
    if (const Transform* head = Bone(anim.get(), HumanBodyBones::Head))
        ragdolledHeadPosition = head->position();
    const Transform* hips = Bone(anim.get(), HumanBodyBones::Hips);
    if (!hips) return;
    ragdolledHipPosition = hips->position();
    if (anim) {
        // Relies on a rig whose hips' forward axis points out of the belly: pointing up, the body
        // lies on its back.
        const bool onBack = hips->forward().y > 0.0f;
        anim->SetBool(onBack ? "GetUpFromBack" : "GetUpFromBelly", true);
    }
}

bool RagdollHelper::IsOwnBone(const Transform& other) const {
    return other.IsChildOf(transform());
}

// Returns the highest surface under `from` that is not part of this character. From a hip at 3,
// floors at 2 and 0 give 2; with nothing hit the result is 0.
float RagdollHelper::GroundHeight(const Vector3& from) {
    Physics::RaycastAll(from, Vector3::down, groundHits, kGroundRayLength);
    float highest = 0.0f;
    bool found = false;
    for (const RaycastHit& hit : groundHits) {
        if (!hit.collider || IsOwnBone(hit.collider->transform())) continue;
        if (!found || hit.point.y > highest) highest = hit.point.y;
        found = true;
    }
    return found ? highest : 0.0f;
}

void RagdollHelper::PlaceOnFallenSpot(Transform& hips) {
    // Moves the root by the gap between fallen and animated hips: root at x 10, animated hips at
    // 10.5 and fallen hips at 12 put the root at 11.5.
    Vector3 position = transform().position() + (ragdolledHipPosition - hips.position());
    // The ground is looked for from the fallen hip down: from the feet the ray could start inside it.
    position.y = GroundHeight({position.x, ragdolledHipPosition.y, position.z});
    transform().SetPosition(position);
    const Transform* head = Bone(anim.get(), HumanBodyBones::Head);
    const Transform* left = Bone(anim.get(), HumanBodyBones::LeftFoot);
    const Transform* right = Bone(anim.get(), HumanBodyBones::RightFoot);
    if (!head || !left || !right) return;
    const Vector3 animatedFeet = (left->position() + right->position()) * 0.5f;
    const Vector3 fallen = Flat(ragdolledFeetPosition - ragdolledHeadPosition);
    const Vector3 animated = Flat(animatedFeet - head->position());
    // A body whose head is straight above its feet has no direction on the ground, so the turn is
    // left out.
    if (fallen.sqrMagnitude() < 1e-8f || animated.sqrMagnitude() < 1e-8f) return;
    // Both directions are flat, so this turns the character to lie along the line from its fallen
    // head to its feet.
    transform().SetRotation(Quaternion::FromToRotation(animated, fallen) * transform().rotation());
}

// Runs after the animator has posed the bones for the frame, so the blend is laid over a fresh
// pose each time.
void RagdollHelper::LateUpdate() {
    if (state != RagdollState::blendToAnim) return;
    Transform* hips = Bone(anim.get(), HumanBodyBones::Hips);
    const float sinceEnd = Time::time - ragdollingEndTime;
    if (hips && sinceEnd <= animatorToGetUpTransitionTime) PlaceOnFallenSpot(*hips);
    // The weight of the fallen pose. With a transition of 0.1 and a blend time of 0.5, it is 1 up
    // to 0.1 seconds, 0.5 at 0.35 and 0 from 0.6 on.
    const float amount =
        ragdollToAnimatorBlendTime > 0.0f
            ? Mathf::Clamp01(1.0f - (sinceEnd - animatorToGetUpTransitionTime) / ragdollToAnimatorBlendTime)
            : 0.0f;
    for (BodyPart& part : bodyParts) {
        if (!part.transform) continue;
        // Only the hips have their position blended; the other bones just turn, which keeps their
        // distances to their parents.
        if (part.transform.get() == hips)
            hips->SetPosition(Vector3::Lerp(hips->position(), part.storedPosition, amount));
        part.transform->SetRotation(
            Quaternion::Slerp(part.transform->rotation(), part.storedRotation, amount));
    }
    // The clamp yields exactly 0 once the blend time is over, so the equality test is reliable.
    if (amount == 0.0f) state = RagdollState::animated;
}

void RagdollHelper::SlowMotion(float targetTimeScale, float duration) {
    StartCoroutine("SlowMotion", SlowMotionRoutine(targetTimeScale, duration));
}

// Real frame time, so slowing all the way to a stop still arrives.
Routine RagdollHelper::SlowMotionRoutine(float target, float duration) {
    // Each step is `duration` times the real frame time: going from 1 to 0.2 with a `duration` of
    // 2 takes 0.4 real seconds. `MoveTowards` stops exactly on the target, which ends the loop.
    while (Time::timeScale != target) {
        Time::timeScale = Mathf::MoveTowards(Time::timeScale, target, duration * Time::unscaledDeltaTime);
        co_await NextFrame();
    }
}

}  // namespace CombatAI
