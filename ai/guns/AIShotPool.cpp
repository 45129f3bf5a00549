/*
 * Keeps a ring of ready-made copies per template name, so that a shot switches a copy on instead
 * of building it. Reserve must run before Spawn for a name, since Spawn only draws from rings that
 * exist. Spawn walks a ring by its next index, and Release merely switches a pooled copy off,
 * leaving it to wait for its turn.
 */
#include "ai/guns/AIShotPool.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/scene/Templates.h"

namespace CombatAI {

Ref<AIShotPool> AIShotPool::instance;

AIShotPool& AIShotPool::Get() {
    if (AIShotPool* pool = instance.get()) return *pool;
    return GameObject::Create("AI Shot Pool").AddComponent<AIShotPool>();
}

void AIShotPool::Awake() {
    instance = this;
}

void AIShotPool::OnDestroy() {
    // A pool that has already been replaced leaves its successor's reference alone.
    if (instance == this) instance = nullptr;
}

AIShotPool::Ring* AIShotPool::FindRing(std::string_view templateName) {
    for (Ring& ring : rings)
        if (ring.templateName == templateName) return &ring;
    return nullptr;
}

const AIShotPool::Ring* AIShotPool::FindRing(std::string_view templateName) const {
    for (const Ring& ring : rings)
        if (ring.templateName == templateName) return &ring;
    return nullptr;
}

int AIShotPool::RingSize(std::string_view templateName) const {
    const Ring* ring = FindRing(templateName);
    return ring ? int(ring->copies.size()) : 0;
}

const GameObject* AIShotPool::FirstCopy(std::string_view templateName) const {
    const Ring* ring = FindRing(templateName);
    return ring && !ring->copies.empty() ? ring->copies.front().get() : nullptr;
}

bool AIShotPool::Reserve(std::string_view templateName, int count) {
    const Template* from = Templates::Find(templateName);
    if (!from) {
        Debug::LogError("AI shot pool: no template \"" + std::string(templateName) + "\"");
        return false;
    }
    Ring* ring = FindRing(templateName);
    if (!ring) {
        rings.push_back(Ring{std::string(templateName), 0, {}});
        ring = &rings.back();
    }
    // A negative count adds nothing, and the cap limits the total: 2000 copies plus 100 under a
    // cap of 2048 gives 2048, so 48 are made.
    const int target = std::min(int(ring->copies.size()) + std::max(count, 0), maxRingSize);
    Transform& home = transform();
    ring->copies.reserve(std::size_t(target));
    while (int(ring->copies.size()) < target) {
        GameObject& copy = Instantiate(*from, home.position(), home.rotation(), &home);
        // Release tells pooled copies from other objects by this component.
        copy.AddComponent<PooledShot>();
        copy.SetActive(false);
        ring->copies.emplace_back(copy);
    }
    return true;
}

GameObject* AIShotPool::Spawn(std::string_view templateName, const Vector3& position,
                              const Quaternion& rotation) {
    Ring* ring = FindRing(templateName);
    if (!ring || ring->copies.empty()) return nullptr;
    // A copy the scene destroyed keeps its place in the ring and is skipped.
    for (std::size_t tries = 0; tries < ring->copies.size(); ++tries) {
        GameObject* shot = ring->copies[std::size_t(ring->next)].get();
        // The index moves on before the null check, so a destroyed copy is passed over; in a ring
        // of 3, index 2 leads back to 0.
        ring->next = (ring->next + 1) % int(ring->copies.size());
        if (!shot) continue;
        // No idle copy is looked for: the next one is used even while active, and switching it off
        // first makes the later switch-on a real one.
        if (shot->activeSelf()) shot->SetActive(false);
        shot->transform().SetPositionAndRotation(position, rotation);
        shot->SetActive(true);
        return shot;
    }
    return nullptr;
}

void AIShotPool::Release(GameObject& shot) {
    if (!shot.GetComponent<PooledShot>()) {
        Object::Destroy(shot);
        return;
    }
    shot.SetActive(false);
}

}  // namespace CombatAI
