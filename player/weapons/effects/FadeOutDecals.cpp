/*
 * Runs the life of a pooled bullet mark. Awake caches the renderer, its material and the holder;
 * InitializeDecal begins each use by restoring full alpha and setting the end of the visible time;
 * Update then fades the mark and finally recycles it. The live flag keeps Update idle between
 * uses.
 */
#include "player/weapons/effects/FadeOutDecals.h"

#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/time/Time.h"
#include "player/weapons/OrvikObjectPool.h"

void FadeOutDecals::Awake() {
    myTransform = &transform();
    restScale = transform().localScale();
    RendererComponent = GetComponent<Renderer>();
    // The mark's own material, copied now while the level loads, so fading allocates nothing later.
    if (RendererComponent) RendererComponent->material();
    if (Transform* holder = transform().parent()) {
        parentObjTransform = holder;
        parentObj = &holder->gameObject();
    }
}

void FadeOutDecals::InitializeDecal() {
    // With the default 10 and a start at 100 s, fading begins after 110, is done by about 111, and
    // recycling comes after 120.
    startTime = Time::time + static_cast<float>(markDuration);
    live = true;
    if (!RendererComponent) return;
    Material& material = RendererComponent->material();
    tempColor = material.color;
    tempColor.a = 1.0f;
    material.color = tempColor;
}

void FadeOutDecals::Update() {
    if (!live) return;
    if (Time::time > startTime && RendererComponent && tempColor.a > 0.0f) {
        // Alpha starts at 1, so subtracting frame time empties it in one second; only the clamp's
        // lower bound comes into play.
        tempColor.a = Mathf::Clamp(tempColor.a - Time::deltaTime, 0.0f, 255.0f);
        RendererComponent->material().color = tempColor;
    }
    if (Time::time > startTime + static_cast<float>(markDuration)) Recycle();
}

void FadeOutDecals::Recycle() {
    // Cleared before the holder check, so a mark without a holder stops updating too.
    live = false;
    if (!parentObj || !parentObjTransform) return;
    // The mark goes home with its holder; the holder goes back under the pool, switched off.
    myTransform->SetParent(parentObjTransform.get(), true);
    OrvikObjectPool* pool = OrvikObjectPool::instance.get();
    parentObjTransform->SetParent(pool ? pool->myTransform.get() : nullptr, true);
    parentObj->SetActive(false);
}
