#pragma once
#include <vector>

class Component;

/// Every live component by its own class, each list in object order then component order, so lookups by
/// type visit only the instances of the classes that match.
class ComponentRegistry {
public:
    /// Tells whether a component is of the class looked for (IsComponentOf<T>).
    using Match = bool (*)(const Component&);

    void Add(Component& component);
    /// Notes that a component was destroyed; its class's list is compacted at the next RemoveDead.
    void OnDied(const Component& component);
    /// Drops destroyed components from the lists of the classes that lost some.
    void RemoveDead();

    /// The first matching component of a live object (active in the hierarchy unless `includeInactive`),
    /// in object order then component order; nullptr when there is none. Allocates nothing.
    Component* First(Match match, bool includeInactive) const;
    /// Every such component, in the same order, appended to `out`.
    void All(Match match, bool includeInactive, std::vector<Component*>& out) const;

private:
    std::vector<std::vector<Component*>> byType;
    std::vector<int> presentTypes;  // classes that ever had an instance here
    std::vector<int> typesWithDead;
    std::vector<bool> hasDead;  // by class
};
