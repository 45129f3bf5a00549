/*
 * Runs an arrow through flight, impact, an optional fall and its return to the pool.
 * InitializeProjectile must reset it before each flight, because pooled arrows keep their state.
 * Update then casts a ray ahead until Stick sets `hit`, and from there only waits for the time
 * limit or for the struck collider to go away. `falling` marks an arrow that has come loose, while
 * `hit` stays true so that it does not fly again.
 */
#include "player/weapons/ArrowObject.h"

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"
#include "platform/time/Time.h"
#include "player/weapons/OrvikObjectPool.h"

ArrowObject::ImpactHook ArrowObject::impactEffects = nullptr;

namespace {
constexpr int kCharacterLayer = 13;
constexpr float kBodyPartInset = 0.15f;
}  // namespace

void ArrowObject::Awake() {
    myRigidbody = GetComponent<Rigidbody>();
    myBoxCol = GetComponent<BoxCollider>();
    myMeshRenderer = GetComponentInChildren<Renderer>(true);
}

void ArrowObject::InitializeProjectile() {
    hit = falling = false;
    hitCol = nullptr;
    if (AmmoPickupComponent) AmmoPickupComponent->SetEnabled(false);
    if (myMeshRenderer) myMeshRenderer->SetEnabled(false);
    if (myBoxCol) {
        myBoxCol->SetSize(initialColSize);
        myBoxCol->SetIsTrigger(true);
    }
    startTime = Time::time;
    if (myRigidbody) myRigidbody->SetIsKinematic(false);
    gameObject().tag = "Untagged";
    // Leaving the old anchor comes before destroying it, or the arrow would be destroyed as its
    // child.
    if (OrvikObjectPool* pool = OrvikObjectPool::instance.get()) transform().SetParent(&pool->transform());
    transform().SetLocalScale(scale);
    if (GameObject* anchor = emptyObject.get()) Object::Destroy(anchor);
    emptyObject = nullptr;
}

void ArrowObject::Update() {
    if (myMeshRenderer && !myMeshRenderer->enabled() && Time::time - startTime >= visibleDelay)
        myMeshRenderer->SetEnabled(true);
    if (!hit) return Fly();
    // Tested before the drop, and measured from the hit, so falling loose does not extend the
    // arrow's stay.
    if (Time::time - hitTime > waitDuration) return Recycle();
    Collider* stuckIn = hitCol.get();
    if (!falling && (!stuckIn || !stuckIn->isActiveAndEnabled())) Drop();
}

void ArrowObject::Fly() {
    // With the default 0.5 the ray reaches 0.5 at strength 0 and 0.5 + 3 * 0.5 = 2 at full
    // strength.
    const float reach = hitCheckDist + 3 * hitCheckDist * velFactor;
    if (Physics::Raycast(transform().position(), transform().forward(), arrowRayHit, reach, rayMask)) {
        Stick(arrowRayHit);
        // Stick may refuse the target, for example the player's capsule or another arrow; the
        // flight then goes on.
        if (hit) return;
    }
    if (falling || !myRigidbody) return;
    const Vector3 velocity = myRigidbody->velocity();
    // A velocity near zero gives no usable direction, so the last rotation is kept.
    if (velocity.magnitude() > 0.01f) transform().SetRotation(Quaternion::LookRotation(velocity));
}

void ArrowObject::Stick(const RaycastHit& where) {
    Collider* collider = where.collider;
    OrvikObjectPool* pool = OrvikObjectPool::instance.get();
    if (!collider || (pool && pool->FPSWalkerCapsule.get() == collider)) return;
    GameObject& target = collider->gameObject();
    if (target.GetComponent<ArrowObject>()) return;  // arrows do not stick in arrows
    hitCol = collider;
    if (myRigidbody) myRigidbody->SetIsKinematic(true);
    gameObject().tag = "Usable";
    // Twice as wide and high but equally long, 0.05 x 0.05 x 0.6 becoming 0.1 x 0.1 x 0.6.
    if (myBoxCol) myBoxCol->SetSize(Vector3(initialColSize.x * 2, initialColSize.y * 2, initialColSize.z));
    if (AmmoPickupComponent) AmmoPickupComponent->SetEnabled(true);
    transform().SetPosition(where.point);
    Rigidbody* struck = target.GetComponent<Rigidbody>();
    // The collider may sit on a child of the physics body, so the direct parent is tried too.
    if (!struck && target.transform().parent())
        struck = target.transform().parent()->gameObject().GetComponent<Rigidbody>();
    if (struck) {
        struck->AddForce(transform().forward() * force, ForceMode::Impulse);
        // An anchor without scale of its own, so the arrow follows the body without being stretched by it.
        GameObject& anchor = GameObject::Create("ArrowAnchor");
        anchor.transform().SetPositionAndRotation(where.point, target.transform().rotation());
        anchor.transform().SetParent(&target.transform());
        transform().SetParent(&anchor.transform());
        emptyObject = anchor;
        // Outlives the arrow's wait by a second, so Recycle can detach the arrow before this timer
        // takes the anchor and its children.
        Object::Destroy(anchor, waitDuration + 1);
    }
    Damage(target, target.transform());
    if (impactEffects) impactEffects(*collider, where.point, where.normal);
    hitTime = Time::time;
    hit = true;
}

void ArrowObject::Damage(GameObject& target, Transform& part) {
    // Each receiver takes "ApplyDamage" with the damage; the characters' fuller hit routing (attacker,
    // direction, hit time) comes with the hit-routing layer.
    target.SendMessage("ApplyDamage", damage + damageAddAmt, SendMessageOptions::DontRequireReceiver);
    if (target.layer != kCharacterLayer) return;
    // Characters keep the arrow close to the pivot of the struck part: a hit 0.4 away is pulled in
    // to 0.15 along the same direction, while nearer hits stay put.
    const Vector3 pivot = part.position();
    const Vector3 toHit = transform().position() - pivot;
    if (toHit.magnitude() > kBodyPartInset)
        transform().SetPosition(pivot + toHit.normalized() * kBodyPartInset);
}

void ArrowObject::Drop() {
    transform().SetParent(nullptr);
    if (myRigidbody) myRigidbody->SetIsKinematic(false);
    if (myBoxCol) myBoxCol->SetIsTrigger(false);
    gameObject().tag = "Usable";
    falling = true;
}

void ArrowObject::Recycle() {
    OrvikObjectPool* pool = OrvikObjectPool::instance.get();
    if (pool) transform().SetParent(&pool->transform());
    // The arrow was moved under the pool first, so it does not go with its anchor.
    if (GameObject* anchor = emptyObject.get()) Object::Destroy(anchor);
    emptyObject = nullptr;
    if (pool) pool->RecyclePooledObj(objectPoolIndex, gameObject());
}
