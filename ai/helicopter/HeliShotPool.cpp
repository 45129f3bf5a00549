/*
 * Keeps rings of ready-made copies, one ring per template name, and hands them out in turn. Fill
 * builds them switched off under the pool; Take moves to the next slot without searching for an
 * idle one, so it always reuses the copy taken longest ago.
 */
#include "ai/helicopter/HeliShotPool.h"

#include "ai/helicopter/HeliShotEffect.h"
#include "ai/helicopter/Heli_Bullet.h"
#include "platform/core/Log.h"
#include "platform/scene/Templates.h"

HeliShotPool::Ring* HeliShotPool::RingOf(std::string_view templateName) {
    for (Ring& ring : rings)
        if (ring.templateName == templateName) return &ring;
    return nullptr;
}

int HeliShotPool::RingSize(std::string_view templateName) const {
    for (const Ring& ring : rings)
        if (ring.templateName == templateName) return static_cast<int>(ring.copies.size());
    return 0;
}

void HeliShotPool::Fill(const std::string& templateName, int count) {
    if (templateName.empty() || count <= 0) return;
    Ring* ring = RingOf(templateName);
    // Adding a ring may move the others in memory, so a Ring pointer must not be kept across a
    // Fill.
    if (!ring) ring = &rings.emplace_back(Ring{templateName, {}, 0});
    ring->copies.reserve(ring->copies.size() + static_cast<std::size_t>(count));
    Ref<HeliShotPool> self = this;
    for (int i = 0; i < count; ++i) {
        GameObject* copy = Instantiate(templateName, transform().position(), Quaternion::identity,
                                       &transform(), [self](GameObject& root) {
                                           // Copies wait switched off; they wake when first taken.
                                           root.SetActive(false);
                                           if (auto* bullet = root.GetComponent<Heli_Bullet>())
                                               bullet->pool = self;
                                       });
        // A template that cannot be made ends the fill, leaving the ring with what it has,
        // possibly nothing.
        if (!copy) return;
        ring->copies.emplace_back(copy);
    }
}

GameObject* HeliShotPool::Take(std::string_view templateName, const Vector3& position,
                               const Quaternion& rotation) {
    Ring* ring = RingOf(templateName);
    if (!ring || ring->copies.empty()) return nullptr;
    // One round at most, so a ring whose copies have all been destroyed ends in nullptr rather
    // than looping.
    for (std::size_t tries = 0; tries < ring->copies.size(); ++tries) {
        GameObject* copy = ring->copies[ring->next].get();
        ring->next = (ring->next + 1) % ring->copies.size();
        if (!copy) continue;
        // A copy still in use is switched off first, so it starts its new use afresh.
        if (copy->activeSelf()) copy->SetActive(false);
        // Placed before it is switched on, so whatever runs on enabling already sees the new pose.
        copy->transform().SetPositionAndRotation(position, rotation);
        copy->SetActive(true);
        return copy;
    }
    return nullptr;
}
