#include "kit/RemoveBody.h"

#include <vector>

#include "platform/core/Transform.h"
#include "platform/time/Time.h"
#include "player/weapons/ArrowObject.h"
#include "player/weapons/effects/FadeOutDecals.h"

void RemoveBody::OnEnable() {
    startTime = Time::time;
}

void RemoveBody::ReleaseAttachments() {
    // Pooled marks and arrows go back to the level; a gun the body holds becomes a loose pickup.
    std::vector<FadeOutDecals*> marks;
    gameObject().GetComponentsInChildren(marks, true);
    for (FadeOutDecals* mark : marks) {
        mark->transform().SetParent(nullptr);
        mark->gameObject().SetActive(false);
    }
    std::vector<ArrowObject*> arrows;
    gameObject().GetComponentsInChildren(arrows, true);
    for (ArrowObject* arrow : arrows) {
        arrow->transform().SetParent(nullptr);
        arrow->gameObject().SetActive(false);
    }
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
