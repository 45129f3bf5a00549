/*
 * Walks from an object up through its ancestors, combining the groups it meets; nothing is cached,
 * so each query sees the current hierarchy.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/GameObject.h"

namespace {
// The visitor returns false to stop early. A group that ignores its parents is still visited
// before the walk ends, while a disabled one is skipped along with its ignoreParentGroups flag.
template <class F>
void ForEachGroup(const GameObject& object, F&& visit) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        const CanvasGroup* group = t->gameObject().GetComponent<CanvasGroup>();
        if (!group || !group->isActiveAndEnabled()) continue;
        if (!visit(*group) || group->ignoreParentGroups) return;
    }
}
}  // namespace

float CanvasGroup::AlphaOf(const GameObject& object) {
    float alpha = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        alpha *= Mathf::Clamp01(g.alpha);
        return true;
    });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    bool allowed = true;
    // The lambda assigns and returns the flag, so the first group that forbids ends the walk.
    ForEachGroup(object, [&](const CanvasGroup& g) { return allowed = g.interactable; });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { return allowed = g.blocksRaycasts; });
    return allowed;
}
