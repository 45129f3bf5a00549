#pragma once
#include <type_traits>

class Component;

namespace detail {
/// A fresh dense class id (0, 1, 2... in the order classes are first used).
int NewComponentTypeId();
}  // namespace detail

/// How many component classes IsComponentOf remembers its answers for.
constexpr int kRememberedComponentTypes = 512;

/// The dense id of component class T, the same for the whole run.
template <class T>
int ComponentTypeId() {
    static const int id = detail::NewComponentTypeId();
    return id;
}

/// Whether `component` is a T (its own class or a subclass). The answer for each pair of classes is worked
/// out once with a cast of the first instance met, and remembered: later lookups cast nothing.
template <class T>
bool IsComponentOf(const Component& component);

/// `component` as a T; only for a component IsComponentOf<T> accepted.
template <class T>
T* ComponentAs(Component* component) {
    if constexpr (std::is_base_of_v<Component, T>)
        return static_cast<T*>(component);
    else
        return dynamic_cast<T*>(component);  // an interface beside Component: a cross cast
}
