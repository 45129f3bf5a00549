/*
 * Detaches what is stuck in a pickup before the pickup disappears, either at once or when a
 * timer's deadline passes. Marks return to the pool, while arrows become loose physics objects.
 */
#include "player/pickups/PickupRemoval.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/time/Time.h"
#include "player/weapons/ArrowObject.h"
#include "player/weapons/OrvikObjectPool.h"
#include "player/weapons/PoolSlots.h"

namespace {
// Bullet marks are the pool's ring of marks; anything of that ring parented below goes back.
void ReturnMarks(GameObject& pickup) {
    OrvikObjectPool* pool = OrvikObjectPool::instance.get();
    // The registry may be shorter than the marks' slot number, so its size is checked before
    // indexing.
    if (!pool || static_cast<int>(pool->objRegistry.size()) <= PoolSlots::kBulletMarks) return;
    for (const Ref<GameObject>& mark : pool->objRegistry[PoolSlots::kBulletMarks].pooledObjs) {
        if (!mark || mark.get() == &pickup) continue;
        // Climbs through all ancestors, since a mark may hang on a nested part of the pickup.
        for (Transform* up = mark->transform().parent(); up; up = up->parent())
            if (&up->gameObject() == &pickup) {
                pool->RecyclePooledObj(PoolSlots::kBulletMarks, *mark);
                break;
            }
    }
}
}  // namespace

void FreePooledObjects(GameObject& pickup) {
    ReturnMarks(pickup);
    std::vector<ArrowObject*> arrows;
    pickup.GetComponentsInChildren(arrows, true);
    for (ArrowObject* arrow : arrows) {
        // The search also covers the pickup's own object, which must not be released from itself.
        if (&arrow->gameObject() == &pickup) continue;
        arrow->transform().SetParent(nullptr, true);
        if (Rigidbody* body = arrow->myRigidbody ? arrow->myRigidbody : arrow->GetComponent<Rigidbody>())
            body->SetIsKinematic(false);
        if (BoxCollider* box = arrow->myBoxCol ? arrow->myBoxCol : arrow->GetComponent<BoxCollider>())
            box->SetIsTrigger(false);
        arrow->gameObject().tag = "Usable";
        // Keeps ArrowObject::Update from dropping the arrow a second time; its wait since the hit
        // still runs.
        arrow->falling = true;
    }
}

void PickupRemovalTimer::Update() {
    if (Time::time <= deadline) return;
    FreePooledObjects(gameObject());
    Destroy(&gameObject());
}
