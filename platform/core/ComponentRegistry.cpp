/*
 * Keeps components in one sorted list per exact class, indexed by type id. Add keeps each list in
 * order, OnDied only marks a class, and RemoveDead later compacts the marked lists. First and All
 * test one component per list to choose the matching classes, then skip entries that are dead or,
 * unless asked for, inactive.
 */
#include "platform/core/ComponentRegistry.h"

#include <algorithm>
#include <utility>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace {
// Object order is creation order, and so is component order on one object.
std::pair<std::int64_t, std::int64_t> OrderOf(const Component* component) {
    // Pairs compare the object's id first: (5, 9) comes before (6, 7), whatever the component ids
    // are.
    return {component->gameObject().GetInstanceID(), component->GetInstanceID()};
}

bool Before(const Component* a, const Component* b) {
    return OrderOf(a) < OrderOf(b);
}

bool Counts(const Component& component, bool includeInactive) {
    return component.Token()->alive && (includeInactive || component.gameObject().activeInHierarchy());
}
}  // namespace

void ComponentRegistry::Add(Component& component) {
    const auto type = static_cast<std::size_t>(component.TypeId());
    if (type >= byType.size()) byType.resize(type + 1);
    std::vector<Component*>& list = byType[type];
    // A list emptied by RemoveDead leaves its type in presentTypes, so the search prevents a
    // second entry, which would make All return components twice.
    if (list.empty() &&
        std::find(presentTypes.begin(), presentTypes.end(), component.TypeId()) == presentTypes.end())
        presentTypes.push_back(component.TypeId());
    // Nearly always an append: a new object's component comes after every other.
    if (list.empty() || Before(list.back(), &component))
        list.push_back(&component);
    else
        list.insert(std::upper_bound(list.begin(), list.end(), &component, Before), &component);
}

void ComponentRegistry::OnDied(const Component& component) {
    const auto type = static_cast<std::size_t>(component.TypeId());
    if (type >= hasDead.size()) hasDead.resize(byType.size());
    // The flag keeps each class in typesWithDead once, however many of its components die before
    // the next RemoveDead.
    if (hasDead[type]) return;
    hasDead[type] = true;
    typesWithDead.push_back(component.TypeId());
}

void ComponentRegistry::RemoveDead() {
    // Only the classes that lost components: bullets dying every frame cost their own list only.
    for (int type : typesWithDead) {
        // Reads each component's token, so dead components must stay in memory until this has run.
        std::erase_if(byType[static_cast<std::size_t>(type)],
                      [](const Component* c) { return !c->Token()->alive; });
        hasDead[static_cast<std::size_t>(type)] = false;
    }
    typesWithDead.clear();
}

Component* ComponentRegistry::First(Match match, bool includeInactive) const {
    Component* best = nullptr;
    for (int type : presentTypes) {
        const std::vector<Component*>& list = byType[static_cast<std::size_t>(type)];
        // Everything in a list has the same class, so the front entry answers for all, even if it
        // is dead.
        if (list.empty() || !match(*list.front())) continue;
        for (Component* component : list) {
            // The list is sorted, so once an entry doesn't precede the best so far, no later one
            // can.
            if (best && !Before(component, best)) break;
            if (Counts(*component, includeInactive)) {
                best = component;
                break;
            }
        }
    }
    return best;
}

void ComponentRegistry::All(Match match, bool includeInactive, std::vector<Component*>& out) const {
    const std::size_t begin = out.size();
    int lists = 0;
    for (int type : presentTypes) {
        const std::vector<Component*>& list = byType[static_cast<std::size_t>(type)];
        if (list.empty() || !match(*list.front())) continue;
        ++lists;
        for (Component* component : list)
            if (Counts(*component, includeInactive)) out.push_back(component);
    }
    // A single list is already in order. Sorting starts at `begin` to leave the caller's earlier
    // entries in place.
    if (lists > 1) std::sort(out.begin() + static_cast<std::ptrdiff_t>(begin), out.end(), Before);
}
