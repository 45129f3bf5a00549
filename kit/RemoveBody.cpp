#include "kit/RemoveBody.h"

#include "platform/core/Transform.h"
#include "platform/time/Time.h"
#include "player/pickups/PickupRemoval.h"

void RemoveBody::OnEnable() {
    startTime = Time::time;
}

void RemoveBody::ReleaseAttachments() {
    // Marks go back to their pool and stuck arrows fall free; a gun the body holds becomes a loose pickup.
    FreePooledObjects(gameObject());
    if (GameObject* gun = GunPickup.get()) {
        if (gun->transform().IsChildOf(transform())) gun->transform().SetParent(nullptr);
        gun->tag = "Usable";
    }
}

void RemoveBody::Update() {
    if (Time::time < startTime + bodyStayTime) return;
    ReleaseAttachments();
    Object::Destroy(&gameObject());
    SetEnabled(false);
}
